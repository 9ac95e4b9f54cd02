#include "shell/livepreviewtrigger.h"

#include "workflow/filegridmodel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

LivePreviewTrigger::LivePreviewTrigger(
    QTabWidget* tabs, FileGridModel* grid, std::function<bool()> enabled, QObject* parent)
    : QObject(parent)
    , m_enabled(std::move(enabled))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(150);
    connect(&m_pause, &QTimer::timeout, this, &LivePreviewTrigger::Due);
    // Controls of a tab behind the active one change only by program.
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* tab = tabs->widget(i);
        auto onActive = [this, tabs, tab] {
            if (tabs->currentWidget() == tab)
                changed();
        };
        for (QLineEdit* box : tab->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(box->parentWidget()) && !qobject_cast<QDateTimeEdit*>(box->parentWidget()))
                connect(box, &QLineEdit::textChanged, this, onActive);
        for (QPlainTextEdit* box : tab->findChildren<QPlainTextEdit*>())
            connect(box, &QPlainTextEdit::textChanged, this, onActive);
        for (QAbstractButton* button : tab->findChildren<QAbstractButton*>())
            connect(button, &QAbstractButton::toggled, this, onActive);
        for (QComboBox* list : tab->findChildren<QComboBox*>())
            connect(list, &QComboBox::currentTextChanged, this, onActive);
        for (QDateTimeEdit* date : tab->findChildren<QDateTimeEdit*>())
            connect(date, &QDateTimeEdit::dateTimeChanged, this, onActive);
    }
    connect(tabs, &QTabWidget::currentChanged, this, &LivePreviewTrigger::changed);
    // The check marks and the row order; the preview's own "New File Name"
    // cells are neither.
    connect(grid, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (from.column() <= FileGridModel::ColSelect && to.column() >= FileGridModel::ColSelect)
            changed();
    });
    connect(grid, &QAbstractItemModel::layoutChanged, this, &LivePreviewTrigger::changed);
    connect(grid, &QAbstractItemModel::rowsMoved, this, &LivePreviewTrigger::changed);
}

void LivePreviewTrigger::changed()
{
    if (m_ownChanges == 0 && m_enabled())
        m_pause.start();
}

LivePreviewTrigger::OwnChanges::OwnChanges(LivePreviewTrigger& trigger)
    : m_trigger(trigger)
{
    ++m_trigger.m_ownChanges;
}

LivePreviewTrigger::OwnChanges::~OwnChanges()
{
    --m_trigger.m_ownChanges;
}
