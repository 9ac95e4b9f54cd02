#include "workflow/headless.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "settings/globalsettings.h"
#include "workflow/commands.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"
#include "workflow/filelistloader.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/historycommands.h"
#include "workflow/rulerun.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"
#include "workflow/subfolderwalk.h"

#include <limits>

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
        // Nothing is renamed with the risk of replacing a file, nor without
        // its history, unless a person says so.
        if (text == UnsafeRenameQuestion()) {
            m_unsafeAsked = true;
            return Answer::No;
        }
        if (BatchJournal::IsCannotWriteQuestion(text)) {
            if (m_first.isEmpty()) {
                m_first = oneLine(text);
                m_firstFull = text;
            }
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
    QString FirstFull() const { return m_firstFull; }
    bool UnsafeAsked() const { return m_unsafeAsked; }

private:
    bool m_unsafeAsked = false;
    QString m_first;
    QString m_firstFull;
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
        return failed(skipped
                ? QCoreApplication::translate("CommandLine", "the rule set \"%1\" could not be read")
                      .arg(run.RuleSetName)
                : QCoreApplication::translate("CommandLine", "there is no rule set named \"%1\"").arg(run.RuleSetName));
    }
    RuleControls controls = set->Controls;
    if (const QString message = ValidateRuleInput(controls); !message.isEmpty())
        return failed(oneLine(message));

    QString folderPath = run.Folder;
    if (!folderPath.endsWith(QLatin1Char('/')))
        folderPath += QLatin1Char('/');
    FileGridModel grid;
    // The same session as the window's: the folder opened once, listed,
    // checked and renamed through that one descriptor.
    FolderSession folder(grid, settings);
    RecordingView view;
    if (folder.CommitPattern(set->FilterPattern, ask, view) == FolderSession::PatternChange::Invalid)
        return failed(QCoreApplication::translate("CommandLine", "the rule set \"%1\" has an invalid filter pattern")
                          .arg(set->Name));
    QString error;
    if (!folder.Open(folderPath, &error))
        return failed(
            QCoreApplication::translate("CommandLine", "cannot read the folder '%1': %2").arg(run.Folder, error));
    SelectAll(grid);
    folder.Preview(ask, view, controls);
    if (!ask.First().isEmpty())
        return failed(ask.First());
    const RenameSession& session = folder.State();

    HeadlessResult result;
    if (!run.Apply) {
        bool conflicts = false;
        for (int r = 1; r < grid.Rows(); ++r) {
            // A name that stays as it is is no rename: no line for it.
            if (grid.ConflictLevelOf(r) == FileGridModel::ConflictLevel::None
                && grid.TextMatrix(r, FileGridModel::ColNewFileName) == grid.TextMatrix(r, FileGridModel::ColFileName))
                continue;
            QString line = grid.TextMatrix(r, FileGridModel::ColFileName) + QLatin1Char('\t')
                + grid.TextMatrix(r, FileGridModel::ColNewFileName);
            HeadlessRow row {grid.TextMatrix(r, FileGridModel::ColFileName),
                grid.TextMatrix(r, FileGridModel::ColNewFileName), std::nullopt};
            if (grid.ConflictLevelOf(r) != FileGridModel::ConflictLevel::None) {
                line += QLatin1Char('\t') + grid.ConflictReason(r);
                row.Reason = grid.ConflictReason(r);
            }
            result.Rows.push_back(std::move(row));
            conflicts = conflicts || grid.ConflictLevelOf(r) == FileGridModel::ConflictLevel::Blocks;
            result.Output.append(line);
        }
        if (run.SubFolders) {
            // The walk as Apply would make it, each file by its path below FOLDER.
            qint64 total = 0;
            std::vector<std::pair<QString, QString>> lines;
            try {
                lines = PreviewSubFolderPass(
                    folderPath, LimitsOf(settings), [&controls] { return RuleArgsOf(controls); },
                    folder.Folder().Descriptor(), std::numeric_limits<qint64>::max(), &total, settings.SafeNames);
            } catch (const WorkflowError& e) {
                return failed(QCoreApplication::translate("CommandLine", "cannot read a sub-folder of '%1': %2")
                                  .arg(run.Folder, e.Description()));
            }
            for (const auto& [from, to] : lines) {
                result.Rows.push_back(HeadlessRow {from, to, std::nullopt});
                result.Output.append(from + QLatin1Char('\t') + to);
            }
        }
        result.ExitCode = conflicts ? 1 : 0;
        return result;
    }

    CommandReport report;
    if (view.ApplyEnabled) {
        // The batches go into the user's rename history, as the window's do.
        Journal journal;
        journal.Open(Journal::DefaultPath(PortableFolderOf(run.SettingsFilePath)));
        journal.SetOrigin(kOriginCommandLine);
        // A batch cut off in an earlier run is the window's to undo or keep:
        // a newer batch would hide it from the question at start-up.
        if (const std::optional<InterruptedBatch> cut = FindInterrupted(journal); cut && !cut->Complete)
            return failed(InterruptedQuestion(*cut)
                + QCoreApplication::translate("CommandLine", " Start the program to undo or keep it."));
        BatchJournal history(journal);
        folder.SetHistory(&history);
        report = folder.Apply(
            ask, view, RuleTabKeyText(controls.Tab), run.SubFolders, [&controls] { return RuleArgsOf(controls); });
        if (!report.Ran && BatchJournal::IsCannotWriteQuestion(ask.FirstFull()))
            return failed(QCoreApplication::translate(
                "CommandLine", "the rename history cannot be written (%1); nothing was renamed")
                              .arg(BatchJournal::CannotWriteReason(ask.FirstFull())));
        if (!report.Ran && ask.UnsafeAsked())
            return failed(QCoreApplication::translate("CommandLine",
                "this file system cannot rename without risking to replace a file that appears meanwhile; nothing "
                "was renamed"));
    }
    if (report.Ran && !view.Message.isEmpty())
        result.Output.append(view.Message);
    if (!ask.First().isEmpty())
        result.Error = QStringLiteral("torvane: ") + ask.First();
    // Every planned file has its new name: 0; anything blocked, failed or
    // not tried: 1.
    const bool complete = report.Ran
        && report.Count(CommandReport::Outcome::Renamed) + report.Count(CommandReport::Outcome::Unchanged)
            == qint64(report.Outcomes.size())
        && session.FailedCount == 0 && ask.First().isEmpty();
    result.ExitCode = complete ? 0 : 1;
    return result;
}
