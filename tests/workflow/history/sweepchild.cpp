// The crash sweep's child: one command of the program on a small folder, in
// a process of its own that the crash shim may kill at any step.
//   sweep_child apply FOLDER/ PLAN      Apply of PLAN (lines "old<TAB>new")
//   sweep_child apply-together FOLDER/ PLAN   the same with sidecars (xmp, pp3)
//                                       and pairs following the files PLAN names
//   sweep_child recover undo|keep       the start-up question, answered
//   sweep_child undo-batch              Undo Batch of the newest batch
//   sweep_child edit FOLDER/ FROM TO    the in-place edit of one name
//   sweep_child apply-tree FOLDER/ PLAN Apply of PLAN over the folder's
//                                      rows, its folders and the files of
//                                      every folder below (lines
//                                      "path/old<TAB>new", paths below FOLDER)
// Exit 0 when the command ran to its end.
#include "common/scriptedprompter.h"
#include "common/silentview.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/historycommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int apply(const QString& folder, const QString& planFile, bool together)
{
    QFile plan(planFile);
    if (!plan.open(QIODevice::ReadOnly))
        return 3;
    QHash<QString, QString> newNameOf;
    for (const QByteArray& line : plan.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            newNameOf.insert(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]));
    }
    GlobalSettingsRecord settings;
    settings.RenameSidecars = settings.KeepPairsTogether = together;
    settings.SidecarExtensions = QStringLiteral("xmp;pp3");
    FileGridModel grid;
    FolderSession session(grid, settings);
    if (!session.Open(folder))
        return 3;
    // The planned files checked, named by the list of their new names; a
    // click checks a pair's other files too.
    QStringList names;
    grid.SetAllCheckStates(FileGridModel::Unchecked);
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString name = grid.TextMatrix(r, FileGridModel::ColFileName);
        if (newNameOf.contains(name)) {
            grid.SetGroupCheckState(r, FileGridModel::Checked);
            names << newNameOf.value(name);
        }
    }
    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    session.SetHistory(&history);
    ScriptedPrompter ask; // answers No: without history nothing is renamed
    SilentView view;
    session.Preview(ask, view, ListArgs {names, true}, QStringLiteral("AlphaNumeric"));
    const CommandReport report = session.Apply(ask, view, false);
    std::printf("%lld %lld\n", static_cast<long long>(report.Count(RecordOutcome::Renamed)),
        static_cast<long long>(report.Count(RecordOutcome::Failed) + report.Count(RecordOutcome::Blocked)));
    return report.Ran() && ask.messages.isEmpty() ? 0 : 4;
}

int applyTree(const QString& folder, const QString& planFile)
{
    QFile plan(planFile);
    if (!plan.open(QIODevice::ReadOnly))
        return 3;
    QHash<QString, QString> newNameOf;
    for (const QByteArray& line : plan.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            newNameOf.insert(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]));
    }
    GlobalSettingsRecord settings;
    FileGridModel grid;
    FolderSession session(grid, settings);
    session.SetIncludeFolders(true);
    session.SetListSubFolders(true);
    if (!session.Open(folder))
        return 3;
    // The planned rows checked, in the grid's order, named by a list.
    const FileStore& store = session.Store();
    QStringList names;
    for (int r = 1; r < grid.Rows(); ++r) {
        const FileId f = grid.FileAt(r);
        const QString path = store.FolderPath(store.FolderOf(f)).mid(folder.size()) + store.Name(f);
        grid.SetCheckState(r, newNameOf.contains(path) ? FileGridModel::Checked : FileGridModel::Unchecked);
        if (newNameOf.contains(path))
            names << newNameOf.value(path);
    }
    if (names.size() != newNameOf.size())
        return 3;
    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    session.SetHistory(&history);
    ScriptedPrompter ask;
    SilentView view;
    session.Preview(ask, view, ListArgs {names, true}, QStringLiteral("List"));
    const CommandReport report = session.Apply(ask, view, false);
    std::printf("%lld %lld\n", static_cast<long long>(report.Count(RecordOutcome::Renamed)),
        static_cast<long long>(report.Count(RecordOutcome::Failed) + report.Count(RecordOutcome::Blocked)));
    return report.Ran() && ask.messages.isEmpty() && report.Count(RecordOutcome::Renamed) == names.size() ? 0 : 4;
}

int recover(bool undo)
{
    Journal journal;
    if (!journal.Open(Journal::DefaultPath()))
        return 3;
    BatchJournal history(journal);
    ScriptedPrompter ask;
    for (int i = 0; i < 100; ++i)
        ask.choiceAnswers.append(undo ? 0 : 1);
    SilentView view;
    RunRecoveryCommand(history, ask, view, QString());
    for (const ScriptedPrompter::Shown& shown : std::as_const(ask.messages))
        std::printf("%s\n", qPrintable(shown.text));
    return 0;
}

int undoNewest()
{
    Journal journal;
    if (!journal.Open(Journal::DefaultPath()) || journal.Batches(1).empty())
        return 3;
    BatchJournal history(journal);
    ScriptedPrompter ask;
    const UndoReport report = UndoHistoryBatch(history, ask, journal.Batches(1).front().Id);
    std::printf("%s\n", qPrintable(ReportText(report)));
    return report.Ran ? 0 : 5;
}

int edit(const QString& folder, const QString& from, const QString& to)
{
    GlobalSettingsRecord settings;
    FileGridModel grid;
    FolderSession session(grid, settings);
    if (!session.Open(folder))
        return 3;
    const std::optional<FileId> file = session.Store().Find(0, QFile::encodeName(from));
    if (!file)
        return 3;
    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    session.SetHistory(&history);
    ScriptedPrompter ask;
    const CommandReport report = session.RenameEdited(*file, to, ask);
    std::printf("%s\n", qPrintable(report.Error));
    return report.Ran() ? 0 : 5;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("apply"))
        return apply(args[2], args[3], false);
    if (args.size() == 4 && args[1] == QLatin1String("apply-together"))
        return apply(args[2], args[3], true);
    if (args.size() == 3 && args[1] == QLatin1String("recover"))
        return recover(args[2] == QLatin1String("undo"));
    if (args.size() == 2 && args[1] == QLatin1String("undo-batch"))
        return undoNewest();
    if (args.size() == 4 && args[1] == QLatin1String("apply-tree"))
        return applyTree(args[2], args[3]);
    if (args.size() == 5 && args[1] == QLatin1String("edit"))
        return edit(args[2], args[3], args[4]);
    return 2;
}
