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
#include "workflow/namelist.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"

#include <QHash>
#include <QStringDecoder>

#include <cerrno>
#include <limits>

#include <unistd.h>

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

HeadlessResult failed(const QString& what, const QStringList& notes = {})
{
    HeadlessResult result;
    result.Notes = notes;
    result.Error = QStringLiteral("torvane: ") + what;
    return result;
}

QString cannotReadFolder(const QString& folder, const QString& error)
{
    return QCoreApplication::translate("CommandLine", "cannot read the folder '%1': %2").arg(folder, error);
}

// A list of names fits only when it has a line for every file.
QString linesForFiles(qsizetype lines, qsizetype files)
{
    return QCoreApplication::translate(
        "CommandLine", "%1 line(s) for %n file(s); nothing was renamed", nullptr, int(files))
        .arg(lines);
}

// The preview's lines: one per file whose name changes or that is marked,
// with its reason; exit 1 when any line has one (a warning too).
HeadlessResult previewResult(const FolderSession& session)
{
    HeadlessResult result;
    bool reasons = false;
    for (const FolderSession::PlannedName& name : session.PlannedNames()) {
        // Files of several folders by their paths below the folder they share.
        const QString folder = name.Folder.isEmpty() ? QString() : name.Folder + QLatin1Char('/');
        result.Rows.push_back(HeadlessRow {folder + name.OldName, folder + name.NewName, name.Reason});
        result.Output.append(folder + name.OldName + QLatin1Char('\t') + folder + name.NewName
            + (name.Reason ? QLatin1Char('\t') + *name.Reason : QString()));
        reasons = reasons || name.Reason.has_value();
    }
    result.ExitCode = reasons ? 1 : 0;
    return result;
}

// The rename history of a command that renames, opened as the window's
// start opens it: a damaged history moved aside is said; a batch whose files
// all have their new names but whose end could not be recorded gets its end
// now, and that is said (notes gets the lines). A batch cut off is the
// window's to undo or keep: a newer batch would hide it from the question at
// start-up, so the command is refused with the returned line.
std::optional<QString> openHistory(Journal& journal, const QString& settingsPath, QStringList& notes)
{
    journal.Open(Journal::DefaultPath(PortableFolderOf(settingsPath)));
    journal.SetOrigin(kOriginCommandLine);
    if (!journal.MovedAside().isEmpty())
        notes.append(QStringLiteral("torvane: ")
            + QCoreApplication::translate(
                "CommandLine", "the rename history was damaged and is kept as %1; a new one was started")
                  .arg(journal.MovedAside()));
    if (!journal.IsOpen())
        return std::nullopt; // the first batch asks whether to rename without it
    for (const InterruptedBatch& batch : FindAllInterrupted(journal)) {
        if (!batch.Complete)
            return InterruptedQuestion(batch)
                + QCoreApplication::translate("CommandLine", " Start the program to undo or keep it.");
        // Where the end cannot be written now, the next batch's start cannot
        // be either, and that batch is refused.
        if (RecordCompleted(journal, batch))
            notes.append(QStringLiteral("torvane: ") + CompletedText(batch));
    }
    return std::nullopt;
}

// Apply of the session's preview, into the user's rename history.
HeadlessResult applyHeadless(
    FolderSession& session, CommandLinePrompter& ask, WorkflowView& view, const QString& settingsPath, bool subFolders)
{
    Journal journal;
    QStringList notes;
    if (const std::optional<QString> refusal = openHistory(journal, settingsPath, notes))
        return failed(*refusal, notes);
    BatchJournal history(journal);
    session.SetHistory(&history);
    HeadlessResult result = ApplyResultOf(session.Apply(ask, view, subFolders));
    session.SetHistory(nullptr);
    result.Notes = notes + result.Notes;
    return result;
}

// Standard input as a list of names: UTF-8 of at most kMaxNameListBytes.
std::optional<QString> readStandardInput(QString* error)
{
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = QCoreApplication::translate("CommandLine", "cannot read standard input: %1")
                         .arg(SystemErrorText(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        data.append(buffer, got);
        if (data.size() > kMaxNameListBytes) {
            *error = QCoreApplication::translate(
                "CommandLine", "standard input holds more than %1 MiB: it is not read as a list of names")
                         .arg(kMaxNameListBytes / (1024 * 1024));
            return std::nullopt;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(data);
    if (utf8.hasError()) {
        *error = QCoreApplication::translate(
            "CommandLine", "standard input is not a text in UTF-8: it is not read as a list of names");
        return std::nullopt;
    }
    return text;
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
    // The sub-folders skipped: counted after the summary (without the
    // window's pointer to its list) and each named on a line of its own. A
    // command that ran with nothing to rename anywhere (a walk of sub-folders
    // that found nothing either) says so, not a blank line.
    const std::vector<SkippedFolder>& skipped = report.SubFolders.Skipped;
    CommandReport counted = report;
    counted.SubFolders.Skipped.clear();
    QString summary = SummaryText(counted);
    if (!skipped.empty())
        summary += (summary.isEmpty() ? QString() : QStringLiteral(" ")) + SkippedFoldersText(qint64(skipped.size()))
            + QLatin1Char('.');
    result.Output.append(
        summary.isEmpty() ? QCoreApplication::translate("CommandLine", "0 file(s) renamed.") : summary);
    for (const SkippedFolder& folder : skipped)
        result.Output.append(folder.Path + QStringLiteral(": ") + folder.Reason);
    const std::vector<ReportMessage> messages = ReportMessages(report);
    if (!messages.empty())
        result.Error = QStringLiteral("torvane: ") + oneLine(messages.front().Text);
    // Every planned file has its new name: 0; anything blocked, failed or
    // not tried: 1.
    const bool complete = report.Count(RecordOutcome::Renamed) + report.Count(RecordOutcome::Unchanged)
            == qint64(report.Outcomes.size())
        && report.SubFolders.Failed + report.SubFolders.NotTried == 0 && skipped.empty() && messages.empty();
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
    session.SetListNamesOnly(true);
    session.SetWatchAddedFolders(false);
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
        return failed(cannotReadFolder(run.Folder, error));
    } else {
        SelectAll(grid);
    }
    session.Preview(ask, view, controls);
    if (!ask.First().isEmpty())
        return failed(ask.First());

    if (!run.Apply) {
        HeadlessResult result = previewResult(session);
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
        return result;
    }

    // With the sub-folders asked for, the walk runs even where this folder
    // has nothing to rename.
    if (!session.CanApply() && !run.SubFolders) {
        CommandReport nothing;
        nothing.Refused = Refusal::NothingToDo;
        return ApplyResultOf(nothing);
    }
    return applyHeadless(session, ask, view, run.SettingsFilePath, run.SubFolders);
}

HeadlessResult RunNamesHeadless(const NamesRun& run)
{
    CommandLinePrompter ask;
    GlobalSettingsRecord settings;
    if (!LoadSettings(settings, ask, run.SettingsFilePath))
        return failed(ask.First());
    QString error;
    const std::optional<QString> text
        = run.List == QLatin1String("-") ? readStandardInput(&error) : ReadNameListFile(run.List, &error);
    if (!text)
        return failed(oneLine(error));
    const QStringList lines = SplitNameLines(*text);

    FileGridModel grid;
    FolderSession session(grid, settings);
    SilentView view;
    if (!session.Open(run.Folder, &error))
        return failed(cannotReadFolder(run.Folder, error));
    SelectAll(grid);
    if (const qsizetype files = qsizetype(grid.CheckedFiles().size()); lines.size() != files)
        return failed(linesForFiles(lines.size(), files));
    session.Preview(ask, view, ListArgs {lines, false});
    if (!ask.First().isEmpty())
        return failed(ask.First());
    if (!run.Apply)
        return previewResult(session);
    if (!session.CanApply()) {
        CommandReport nothing;
        nothing.Refused = Refusal::NothingToDo;
        return ApplyResultOf(nothing);
    }
    return applyHeadless(session, ask, view, run.SettingsFilePath, false);
}

HeadlessResult RunEditListHeadless(const EditListRun& run, const NameListEditor& edit)
{
    CommandLinePrompter ask;
    GlobalSettingsRecord settings;
    if (!LoadSettings(settings, ask, run.SettingsFilePath))
        return failed(ask.First());
    FileGridModel grid;
    FolderSession session(grid, settings);
    SilentView view;
    QString error;
    if (!session.Open(run.Folder, &error))
        return failed(cannotReadFolder(run.Folder, error));
    if (run.Files.isEmpty()) {
        SelectAll(grid);
    } else {
        for (int row = 1; row < grid.Rows(); ++row)
            grid.SetCheckState(row,
                run.Files.contains(session.Store().Name(grid.FileAt(row))) ? FileGridModel::Checked
                                                                           : FileGridModel::Unchecked);
    }
    const std::vector<FileId> files = grid.CheckedFiles();
    QStringList notes;
    const auto nothingToRename = [&notes] {
        HeadlessResult nothing;
        nothing.ExitCode = 0;
        nothing.Output.append(QCoreApplication::translate("CommandLine", "Nothing to rename."));
        nothing.Notes = notes;
        return nothing;
    };
    if (files.empty())
        return nothingToRename();

    // The history is checked before the user spends any work on the list.
    Journal journal;
    if (const std::optional<QString> refusal = openHistory(journal, run.SettingsFilePath, notes))
        return failed(*refusal, notes);
    QList<QByteArray> names;
    names.reserve(qsizetype(files.size()));
    for (const FileId file : files)
        names.append(session.Store().RawName(file).toByteArray());
    QList<QByteArray> lines;
    QString refusal;
    if (!edit(names, &lines, &refusal))
        return failed(refusal, notes);
    if (lines.size() != names.size())
        return failed(linesForFiles(lines.size(), names.size()), notes);
    QHash<QByteArray, qsizetype> lineOf;
    bool changed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto seen = lineOf.constFind(lines.at(i)); seen != lineOf.cend())
            return failed(QCoreApplication::translate("CommandLine",
                              "lines %1 and %2 of the edited list hold the same name; nothing was renamed")
                              .arg(*seen + 1)
                              .arg(i + 1),
                notes);
        lineOf.insert(lines.at(i), i);
        changed = changed || lines.at(i) != names.at(i);
    }
    if (!changed)
        return nothingToRename();

    // Each line is its file's whole new name; the check of the names, the
    // order of the renames (shifts, swaps, cycles) and the journal are
    // Apply's.
    QStringList newNames;
    newNames.reserve(lines.size());
    for (const QByteArray& line : std::as_const(lines))
        newNames.append(DecodeFileName(line));
    session.Preview(ask, view, ListArgs {newNames, true});
    if (!ask.First().isEmpty())
        return failed(ask.First(), notes);
    if (!session.CanApply())
        return nothingToRename();
    BatchJournal history(journal);
    session.SetHistory(&history);
    session.SetApplyKind(BatchKind::EditList);
    HeadlessResult result = ApplyResultOf(session.Apply(ask, view, false));
    session.SetHistory(nullptr);
    result.Notes = notes + result.Notes;
    return result;
}
