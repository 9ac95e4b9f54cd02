#include "shell/tabs/templatetab.h"

#include "workflow/filegridmodel.h"

#include "rules/names.h"
#include "rules/nametemplate.h"
#include "rules/rulesteps.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "workflow/filevalues.h"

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
    m_tokens = new QMenu(m_insertToken);
    m_tokens->setObjectName(QStringLiteral("mnuInsertToken"));
    for (const TemplateTokenSample& sample : TemplateTokenSamples()) {
        QAction* action = m_tokens->addAction(sample.Token);
        action->setData(sample.Token);
        // Typed in, as if at the keyboard: the box's handlers and the live preview follow.
        connect(action, &QAction::triggered, m_template, [box = m_template, token = sample.Token] {
            box->insert(token);
            box->setFocus();
        });
    }
    connect(m_tokens, &QMenu::aboutToShow, this, &TemplateTab::fillTokenMenu);
    m_insertToken->setMenu(m_tokens);
    layout->addWidget(m_insertToken, 1, 1, Qt::AlignLeft);

    m_syntax = named<QLabel>("lblTemplateSyntax",
        QCoreApplication::translate("TemplateTab",
            "[Token:parameters|modifier], fallbacks [Artist?Title], [[ ]] for brackets; with [Ext] the template "
            "makes the whole name. <a href=\"%1\">Help</a>")
            .arg(HelpPage()),
        this);
    m_syntax->setTextFormat(Qt::RichText);
    m_syntax->setWordWrap(true);
    m_syntax->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_syntax->setAccessibleName(QCoreApplication::translate("TemplateTab", "Template syntax"));
    connect(m_syntax, &QLabel::linkActivated, this, &TemplateTab::HelpPageRequested);
    layout->addWidget(m_syntax, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    fillTokenMenu();

    SetBindings({
        {m_template, QString()},
    });
}

std::optional<TemplateSampleFile> TemplateTab::FirstChecked(const FileGridModel& grid)
{
    const FileStore* store = grid.Store();
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.IsRowChecked(r))
            continue;
        const FileId file = grid.FileAt(r);
        const qint32 folder = store->FolderOf(file);
        return TemplateSampleFile {
            store->FolderPath(folder), store->FolderFd(folder), store->Name(file), store->Extension(file)};
    }
    return std::nullopt;
}

void TemplateTab::fillTokenMenu()
{
    const std::optional<TemplateSampleFile> sample = m_sample ? m_sample() : std::nullopt;
    std::shared_ptr<const FileValueSource> values;
    FileNameParts file;
    if (sample) {
        values = std::make_shared<const FolderFileValues>(
            sample->FolderPath, sample->FolderFd, (FileValueSet(1) << kFileValueCount) - 1);
        const std::optional<QString> base = BaseName(sample->Name);
        file = base ? FileNameParts {sample->Name, *base, sample->Extension, true}
                    : FileNameParts {sample->Name, sample->Name, QString(), false};
    }
    const std::vector<TemplateTokenSample> samples = TemplateTokenSamples();
    const QList<QAction*> actions = m_tokens->actions();
    for (qsizetype i = 0; i < actions.size() && size_t(i) < samples.size(); ++i) {
        QString text = samples[size_t(i)].Token + QStringLiteral(" \u2014 ") + samples[size_t(i)].Description;
        if (sample) {
            QString why;
            const std::optional<QString> out = TemplateSampleOutput(samples[size_t(i)].Token, file, values, &why);
            // A long value (a title, a folder) is cut short: the menu stays within the screen.
            const QString example = out ? m_tokens->fontMetrics().elidedText(
                                        *out, Qt::ElideRight, 40 * m_tokens->fontMetrics().averageCharWidth())
                                        : QString();
            text = out ? QCoreApplication::translate("TemplateTab", "%1: %2").arg(text, example)
                       : QCoreApplication::translate("TemplateTab", "%1 (%2)").arg(text, why);
        }
        // A value's "&" is no access key.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        actions[i]->setText(text);
    }
}
