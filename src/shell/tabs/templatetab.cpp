#include "shell/tabs/templatetab.h"

#include "rules/nametemplate.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TemplateTab::TemplateTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    m_template = addLabelledBox(
        layout, 0, 0, "txtTemplate", "lblTemplate", QCoreApplication::translate("TemplateTab", "&Template"))
                     .Box;
    m_template->setAccessibleName(QCoreApplication::translate("TemplateTab", "Template"));
    m_insertToken
        = named<QPushButton>("cmdInsertToken", QCoreApplication::translate("TemplateTab", "&Insert Token"), this);
    auto* menu = new QMenu(m_insertToken);
    menu->setObjectName(QStringLiteral("mnuInsertToken"));
    for (const QString& token : TemplateTokenSamples()) {
        QAction* action = menu->addAction(token);
        // Typed in, as if at the keyboard: the box's handlers and the live preview follow.
        connect(action, &QAction::triggered, m_template, [box = m_template, token] {
            box->insert(token);
            box->setFocus();
        });
    }
    m_insertToken->setMenu(menu);
    layout->addWidget(m_insertToken, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    SetBindings({
        {m_template, QString()},
    });
}
