#include "shell/tabs/listtab.h"

#include "base/prompter.h"
#include "rules/names.h"
#include "workflow/namelist.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ListTab::ListTab(Prompter& prompter, QWidget* parent)
    : RuleTab(parent)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("tabList"));
    auto* layout = new QGridLayout(this);
    m_newNames = named<QPlainTextEdit>("txtNewNames", this);
    // One name a line, as the lines are read: no wrapping, and Tab leaves the box.
    m_newNames->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_newNames->setTabChangesFocus(true);
    layout->addWidget(
        newLabel("lblNewNames", QCoreApplication::translate("ListTab", "&New Names"), m_newNames, this), 0, 0);
    layout->addWidget(m_newNames, 1, 0, 4, 1);

    m_includeExtension = named<QCheckBox>(
        "chkLinesIncludeExtension", QCoreApplication::translate("ListTab", "Lines &include the extension"), this);
    auto* copyOldNames
        = named<QPushButton>("cmdCopyOldNames", QCoreApplication::translate("ListTab", "&Copy Old Names"), this);
    auto* loadNames = named<QPushButton>("cmdLoadNames", QCoreApplication::translate("ListTab", "L&oad..."), this);
    layout->addWidget(m_includeExtension, 1, 1);
    layout->addWidget(copyOldNames, 2, 1);
    layout->addWidget(loadNames, 3, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(4, 1);

    connect(copyOldNames, &QPushButton::clicked, this, &ListTab::CopyOldNames);
    connect(loadNames, &QPushButton::clicked, this, &ListTab::LoadNames);

    SetBindings({
        {m_includeExtension, false},
        {m_newNames, QString()},
    });
}

void ListTab::SetOldNames(std::function<QStringList()> oldNames)
{
    m_oldNames = std::move(oldNames);
}

void ListTab::CopyOldNames()
{
    if (!m_oldNames)
        return;
    // The lines as they are read: whole names, or the base names when each
    // file keeps its extension.
    QStringList lines = m_oldNames();
    if (!m_includeExtension->isChecked())
        for (QString& name : lines)
            name = BaseName(name).value_or(name);
    setPlainBoxText(m_newNames, lines.join(QLatin1Char('\n')));
    m_newNames->setFocus();
}

void ListTab::LoadNames()
{
    const std::optional<QString> path
        = m_prompter.OpenFile(QCoreApplication::translate("ListTab", "Text Files|*.txt|All Files|*"));
    if (!path)
        return;
    QString error;
    const std::optional<QString> text = ReadNameListFile(*path, &error);
    if (!text) {
        m_prompter.Message(error, kAppTitle, Prompter::Icon::Critical);
        return;
    }
    setPlainBoxText(m_newNames, *text);
}
