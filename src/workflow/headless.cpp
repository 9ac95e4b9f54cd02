#include "workflow/headless.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"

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
// --sub-folders) the user wants the renames of the files free of conflicts.
// Nothing is renamed with the risk of replacing a file, nor without its
// history, unless a person says so. The first message of any other kind is
// kept (the settings' or the preview's failure).
class CommandLinePrompter : public Prompter {
public:
    Answer Message(const QString& text, const QString&, Icon, Buttons buttons) override
    {
        if (m_first.isEmpty())
            m_first = oneLine(text);
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    Answer Ask(Question id, const QString&, const QString&, Icon, Buttons) override
    {
        switch (id) {
        case Question::BlockedNames:
        case Question::SubFolders: return Answer::Yes;
        default: return Answer::No;
        }
    }
    // A stopped batch keeps what it renamed; a command line is not stopped.
    int ChooseAnswer(Question, const QString&, Icon, const QStringList&, int) override { return 1; }
    std::optional<QString> OpenFile(const QString&) override { return std::nullopt; }
    std::optional<qint32> PickColor() override { return std::nullopt; }

    QString First() const { return m_first; }
    void Forget() { m_first.clear(); }

private:
    QString m_first;
};

// The commands' running feedback: a command line shows none of it.
class SilentView : public WorkflowView {
public:
    void ShowStatusMessage(const QString&, const QString&) override { }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }
};

HeadlessResult failed(const QString& what)
{
    HeadlessResult result;
    result.Error = QStringLiteral("torvane: ") + what;
    return result;
}

} // namespace

HeadlessResult ApplyResultOf(const CommandReport& report)
{
    switch (report.Refused) {
    case Refusal::None: break;
    case Refusal::NothingToDo: {
        HeadlessResult nothing;
        nothing.ExitCode = 1;
        return nothing;
    }
    case Refusal::FolderChanged: return failed(oneLine(report.Error));
    case Refusal::BlockedDeclined:
        return failed(
            QCoreApplication::translate("CommandLine", "some new names cannot be applied; nothing was renamed"));
    case Refusal::UnsafeDeclined:
        return failed(QCoreApplication::translate("CommandLine",
            "this file system cannot rename without risking to replace a file that appears meanwhile; nothing "
            "was renamed"));
    case Refusal::NoHistory:
        return failed(
            QCoreApplication::translate("CommandLine", "the rename history cannot be written (%1); nothing was renamed")
                .arg(report.HistoryReason));
    case Refusal::Failed: {
        const std::vector<ReportMessage> messages = ReportMessages(report);
        return failed(messages.empty() ? QString() : oneLine(messages.front().Text));
    }
    }
    HeadlessResult result;
    if (const QString summary = SummaryText(report); !summary.isEmpty())
        result.Output.append(summary);
    const std::vector<ReportMessage> messages = ReportMessages(report);
    if (!messages.empty())
        result.Error = QStringLiteral("torvane: ") + oneLine(messages.front().Text);
    // Every planned file has its new name: 0; anything blocked, failed or
    // not tried: 1.
    const bool complete = report.Count(RecordOutcome::Renamed) + report.Count(RecordOutcome::Unchanged)
            == qint64(report.Outcomes.size())
        && report.SubFolders.Failed + report.SubFolders.NotTried == 0 && messages.empty();
    result.ExitCode = complete ? 0 : 1;
    return result;
}

HeadlessResult RunRuleSetHeadless(const HeadlessRun& run)
{
    CommandLinePrompter ask;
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

    FileGridModel grid;
    // The same session as the window's: each folder opened once, listed,
    // checked and renamed through that one descriptor.
    FolderSession session(grid, settings);
    SilentView view;
    if (session.CommitPattern(set->FilterPattern, view) == FolderSession::PatternChange::Invalid)
        return failed(QCoreApplication::translate("CommandLine", "the rule set \"%1\" has an invalid filter pattern")
                          .arg(set->Name));
    QString error;
    session.SetIncludeFolders(run.Folders);
    if (!run.Paths.isEmpty()) {
        const std::vector<FileId> named = session.OpenItems(run.Paths, &error);
        if (!error.isEmpty())
            return failed(QCoreApplication::translate("CommandLine", "cannot read '%1'").arg(oneLine(error)));
        grid.CheckOnly(named);
    } else if (!session.Open(run.Folder, &error)) {
        return failed(
            QCoreApplication::translate("CommandLine", "cannot read the folder '%1': %2").arg(run.Folder, error));
    } else {
        SelectAll(grid);
    }
    session.Preview(ask, view, controls);
    if (!ask.First().isEmpty())
        return failed(ask.First());

    if (!run.Apply) {
        HeadlessResult result;
        bool conflicts = false;
        for (const FolderSession::PlannedName& name : session.PlannedNames()) {
            // Files of several folders by their paths below the folder they share.
            const QString folder = name.Folder.isEmpty() ? QString() : name.Folder + QLatin1Char('/');
            result.Rows.push_back(HeadlessRow {folder + name.OldName, folder + name.NewName, name.Reason});
            result.Output.append(folder + name.OldName + QLatin1Char('\t') + folder + name.NewName
                + (name.Reason ? QLatin1Char('\t') + *name.Reason : QString()));
            conflicts = conflicts || name.Blocks;
        }
        if (run.SubFolders) {
            // The walk as Apply would make it, each file by its path below FOLDER.
            qint64 total = 0;
            std::vector<std::pair<QString, QString>> lines;
            try {
                lines = session.SubFolderRenames(std::numeric_limits<qint64>::max(), &total);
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

    if (!session.CanApply()) {
        CommandReport nothing;
        nothing.Refused = Refusal::NothingToDo;
        return ApplyResultOf(nothing);
    }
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
    session.SetHistory(&history);
    return ApplyResultOf(session.Apply(ask, view, run.SubFolders));
}
