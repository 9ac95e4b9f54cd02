#include "workflow/headless.h"

#include "settings/globalsettings.h"
#include "workflow/commands.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"
#include "workflow/filelistloader.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/historycommands.h"
#include "workflow/rulerun.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"
#include "workflow/subfolderwalk.h"

namespace {

// A message of the program on one line: its line breaks become spaces.
QString oneLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

// The questions a command line has answered already: with --apply (and
// --sub-folders) the user wants the renames, so every Yes/No is a Yes. The
// first message of any other kind is kept as the run's error.
class AnsweringPrompter : public Prompter {
public:
    Answer Message(const QString& text, const QString&, Icon, Buttons buttons) override
    {
        // Nothing is renamed without its history unless a person says so.
        if (BatchJournal::IsCannotWriteQuestion(text)) {
            if (m_first.isEmpty())
                m_first = oneLine(text);
            return Answer::No;
        }
        if (buttons != Buttons::Ok)
            return Answer::Yes;
        if (m_first.isEmpty())
            m_first = oneLine(text);
        return Answer::Ok;
    }
    std::optional<QString> OpenFile(const QString&) override { return std::nullopt; }
    std::optional<qint32> PickColor() override { return std::nullopt; }

    QString First() const { return m_first; }

private:
    QString m_first;
};

// The status bar of the window, as far as the command line reports it.
class RecordingView : public WorkflowView {
public:
    void ShowStatusMessage(const QString& sData, const QString& sPanelKey) override
    {
        if (sPanelKey == StatusPanelKey(StatusPanel::Message))
            Message = sData;
    }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool enabled) override { ApplyEnabled = enabled; }
    void SetUndoEnabled(bool) override { }

    QString Message;
    bool ApplyEnabled = false;
};

HeadlessResult failed(const QString& what)
{
    HeadlessResult result;
    result.Error = QStringLiteral("torvane: ") + what;
    return result;
}

SequenceLimits limitsOf(const GlobalSettingsRecord& s)
{
    SequenceLimits l;
    l.MinNumVal = s.MinNumVal;
    l.MaxNumVal = s.MaxNumVal;
    l.MinAlphVal = s.MinAlphVal;
    l.MaxAlphVal = s.MaxAlphVal;
    return l;
}

} // namespace

HeadlessResult RunRuleSetHeadless(const HeadlessRun& run)
{
    AnsweringPrompter ask;
    GlobalSettingsRecord settings;
    if (!LoadSettings(settings, ask, run.SettingsFilePath))
        return failed(ask.First());

    const RuleSetList sets = ReadRuleSets(RuleSetsFilePath(run.SettingsFilePath));
    const RuleSet* set = FindRuleSet(sets, run.RuleSetName);
    if (!set) {
        const bool skipped = std::any_of(sets.Skipped.cbegin(), sets.Skipped.cend(),
            [&](const QString& name) { return name.compare(run.RuleSetName, Qt::CaseInsensitive) == 0; });
        return failed(skipped ? QStringLiteral("the rule set \"%1\" could not be read").arg(run.RuleSetName)
                              : QStringLiteral("there is no rule set named \"%1\"").arg(run.RuleSetName));
    }
    RuleControls controls = set->Controls;
    if (const QString message = ValidateRuleInput(controls); !message.isEmpty())
        return failed(oneLine(message));

    QString folderPath = run.Folder;
    if (!folderPath.endsWith(QLatin1Char('/')))
        folderPath += QLatin1Char('/');
    FileGridModel grid;
    FileList file1;
    FileList subFolderFiles;
    if (!file1.SetPattern(set->FilterPattern))
        return failed(QStringLiteral("the rule set \"%1\" has an invalid filter pattern").arg(set->Name));
    QString error;
    if (!LoadFileList(grid, file1, folderPath, &error))
        return failed(QStringLiteral("cannot read the folder '%1': %2").arg(run.Folder, error));
    SelectAll(grid);

    RenameSession session;
    RecordingView view;
    Workbench bench {grid, session, ask, view, folderPath, settings.ForeColor};
    const SequenceLimits limits = limitsOf(settings);
    RunPreviewCommand(bench,
        [&](const RowSource& rows) { return RunRulePreview(session, rows, grid, limits, controls, folderPath); });
    if (!ask.First().isEmpty())
        return failed(ask.First());

    HeadlessResult result;
    if (!run.Apply) {
        bool conflicts = false;
        for (int r = 1; r < grid.Rows(); ++r) {
            QString line = grid.TextMatrix(r, FileGridModel::ColFileName) + QLatin1Char('\t')
                + grid.TextMatrix(r, FileGridModel::ColNewFileName);
            if (grid.ConflictLevelOf(r) != FileGridModel::ConflictLevel::None)
                line += QLatin1Char('\t') + grid.ConflictReason(r);
            conflicts = conflicts || grid.ConflictLevelOf(r) == FileGridModel::ConflictLevel::Blocks;
            result.Output.append(line);
        }
        result.ExitCode = conflicts ? 1 : 0;
        return result;
    }

    const int files = grid.Rows() - 1;
    if (view.ApplyEnabled) {
        // The batches go into the user's rename history, as the window's do.
        Journal journal;
        journal.Open(Journal::DefaultPath());
        // A batch cut off in an earlier run is the window's to undo or keep:
        // a newer batch would hide it from the question at start-up.
        if (const std::optional<InterruptedBatch> cut = FindInterrupted(journal))
            return failed(InterruptedQuestion(*cut) + QStringLiteral(" Start the program to undo or keep it."));
        BatchJournal history(journal);
        bench.History = &history;
        bench.RuleTab = controls.TabKey;
        SubFolderHistory log(history, ask, controls.TabKey);
        RunApplyCommand(bench, run.SubFolders, [&] {
            return RunSubFolderPass(
                folderPath, subFolderFiles, session, limits, [&controls] { return RuleArgsOf(controls); }, &log);
        });
    }
    int renamed = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, FileGridModel::ColNewFileName) == QLatin1String("Rename File (OK)"))
            ++renamed;
    }
    if (!view.Message.isEmpty())
        result.Output.append(view.Message);
    if (!ask.First().isEmpty())
        result.Error = QStringLiteral("torvane: ") + ask.First();
    result.ExitCode = renamed == files && session.FailedCount == 0 && ask.First().isEmpty() ? 0 : 1;
    return result;
}
