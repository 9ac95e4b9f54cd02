#include "shell/tabs/ruletab.h"

#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// The spoken form of a caption: no access-key marks, no required-field star,
// no surrounding spaces.
QString spokenCaption(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('*'));
    return text.trimmed();
}
} // namespace

KeyFilteredLineEdit* newBox(const char* name, QWidget* parent)
{
    return named<KeyFilteredLineEdit>(name, parent);
}

UpDown* newUpDown(const char* name, KeyFilteredLineEdit* buddy, int start, int min, int max, const QString& spokenName,
    QWidget* parent)
{
    auto* ud = named<UpDown>(name, parent);
    ud->SetMin(min);
    ud->SetMax(max);
    if (buddy) {
        // The up-down's own writes are the program's, not typed text.
        ud->SetBuddy(buddy, [buddy](const QString& text) { buddy->setText(text); });
    }
    ud->SetValue(start);
    ud->SetSpokenName(spokenName);
    return ud;
}

QLabel* newLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = named<QLabel>(name, caption, parent);
    // Captions hold no access keys; a "&" would be shown as it stands.
    label->setTextFormat(Qt::PlainText);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(spokenCaption(caption));
    }
    return label;
}

void newOptionPair(QRadioButton*& first, const char* firstName, const QString& firstCaption, QRadioButton*& second,
    const char* secondName, const QString& secondCaption, QWidget* parent)
{
    first = named<QRadioButton>(firstName, firstCaption, parent);
    second = named<QRadioButton>(secondName, secondCaption, parent);
    auto* group = new QButtonGroup(parent);
    group->addButton(first);
    group->addButton(second);
}

QWidget* newOptionRow(QRadioButton*& first, const char* firstName, const QString& firstCaption, QRadioButton*& second,
    const char* secondName, const QString& secondCaption, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    newOptionPair(first, firstName, firstCaption, second, secondName, secondCaption, row);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return row;
}

void addBoxRow(QGridLayout* grid, int row, int column, QLabel* label, QWidget* box, QWidget* upDown, int boxSpan)
{
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1, 1, boxSpan);
    if (upDown)
        grid->addWidget(upDown, row, column + 2);
}

void setBoxText(KeyFilteredLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

void setChecked(QAbstractButton* button, bool checked)
{
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

void onChosen(QAbstractButton* button, QObject* context, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::toggled, context, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

RuleTab::RuleTab(QWidget* parent)
    : QFrame(parent)
{
}

RuleTab::~RuleTab()
{
    // The controls outlive the tab's own members; whatever they report while
    // they are taken down must not reach its handlers any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void RuleTab::Reset()
{
    for (const ControlDefault& d : Defaults()) {
        if (auto* box = qobject_cast<KeyFilteredLineEdit*>(d.Control))
            setBoxText(box, d.Value.toString());
        else if (auto* button = qobject_cast<QAbstractButton*>(d.Control))
            setChecked(button, d.Value.toBool());
        else if (auto* list = qobject_cast<QComboBox*>(d.Control))
            list->setCurrentText(d.Value.toString());
        else if (auto* date = qobject_cast<QDateTimeEdit*>(d.Control))
            date->setDateTime(d.Value.toDateTime());
        else
            Q_ASSERT_X(false, "RuleTab::Reset", "a control without a default kind");
    }
}
