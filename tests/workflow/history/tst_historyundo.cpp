#include "common/journalheader.h"
#include "common/rootguards.h"
#include "common/scriptedprompter.h"
#include "common/workflowbench.h"
#include "workflow/history/batchfilesmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/historycommands.h"
#include "workflow/subfolderwalk.h"

#include <QtTest>

#include <memory>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The commands' fixture with a history; files hold their first name.
struct HistoryBench : WorkflowBench {
    TempFolder stateRoot; // beside the work root, so its snapshots see only the user's files
    QString state = stateRoot.Path() + QStringLiteral("state");
    Journal journal;
    BatchJournal history {journal};

    HistoryBench()
    {
        qputenv("XDG_STATE_HOME", state.toUtf8());
        journal.Open(Journal::DefaultPath());
        session.SetHistory(&history);
    }
    bool AddFiles(const QStringList& names)
    {
        for (const QString& name : names)
            if (!root.AddFileWithText(QStringLiteral("work/") + name, name.toUtf8()))
                return false;
        return LoadAndCheckAll();
    }
    // Loads the folder again, previews and applies a prefix: one batch.
    qint64 ApplyPrefix(const QString& prefix)
    {
        LoadAndCheckAll();
        Preview(PrefixSuffixArgs {prefix, QString()});
        Apply();
        return journal.Batches(1).front().Id;
    }
    QStringList Names(const QString& sub = QString()) const
    {
        return root.Names(sub.isEmpty() ? QStringLiteral("work") : QStringLiteral("work/") + sub);
    }
    bool AddTree(const QStringList& paths)
    {
        for (const QString& p : paths) {
            if (!QDir().mkpath(QFileInfo(work + p).path())
                || !root.AddFileWithText(QStringLiteral("work/") + p, p.toUtf8()))
                return false;
        }
        return LoadAndCheckAll();
    }
    // Apply with the sub-folders (answered Yes), each folder journaled.
    CommandReport ApplyWithSubFolders(const QString& prefix)
    {
        return ApplyWithSubFolders(PrefixSuffixArgs {prefix, QString()}, SubFolderThreads());
    }
    // The same with any rule, threads folders renamed at once.
    CommandReport ApplyWithSubFolders(const RuleArgs& args, int threads)
    {
        session.SetSubFolderThreads(threads);
        Preview(args);
        ask.answers.prepend(Prompter::Answer::Yes);
        return Apply(true);
    }
    bool Rename(const QString& from, const QString& to) const { return QFile::rename(work + from, work + to); }
};

} // namespace

class tst_HistoryUndo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoBatch_putsBackAnOlderBatchAfterARestart();
    void undoBatch_leavesChangedFilesAloneWithTheirReason_data();
    void undoBatch_leavesChangedFilesAloneWithTheirReason();
    void undoBatch_asksToUndoTheNewerBatchFirst();
    void undoBatch_refusesAReplacedFolder();
    void undoBatch_refusesABatchAlreadyUndone();
    void undoBatch_isItselfABatchThatCanBeUndone();
    void undoBatch_putsBackChainsAndCycles();
    void interrupted_isFoundWithWhatTheDiskShows();
    void interrupted_notWhileAnotherRunStillRenames();
    void interrupted_undoAndKeep_data();
    void interrupted_undoAndKeep();
    void interrupted_keepClosesAnOpenCycle();
    void subFolderWalk_isOneEntryUndoneTogether();
    void subFolderWalk_afterTheWindowsUndo_undoesTheSubFolders();
    void subFolderWalk_journalsEachFilesOwnInode();
    void subFolderWalk_withoutHistoryAnsweredNo_renamesNothing();
    void subFolderWalk_foldersAtOnceEndAsOneAtATime_data();
    void subFolderWalk_foldersAtOnceEndAsOneAtATime();
    void historyFullMidBatch_isReportedAndFinishedAtTheNextStart();
    void recoveryThatPutsNothingBack_saysSo_data();
    void recoveryThatPutsNothingBack_saysSo();
};

void tst_HistoryUndo::undoBatch_putsBackAnOlderBatchAfterARestart()
{
    qint64 first = 0;
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    first = b.ApplyPrefix(QStringLiteral("x"));
    QVERIFY(b.root.AddFileWithText(QStringLiteral("work/other.txt"), "other"));
    b.ApplyPrefix(QStringLiteral("y")); // renames yother.txt only: xa, xb take a y too
    QCOMPARE(
        b.Names(), QStringList({QStringLiteral("yother.txt"), QStringLiteral("yxa.txt"), QStringLiteral("yxb.txt")}));
    // Undo the second batch first: it renamed the files of the first.
    Journal restarted;
    QVERIFY(restarted.Open(Journal::DefaultPath()));
    BatchJournal history(restarted);
    ScriptedPrompter ask;
    UndoReport second = UndoHistoryBatch(history, ask, restarted.Batches().front().Id);
    QVERIFY2(second.Ran, qPrintable(second.Refusal));
    QCOMPARE(second.Renamed, qint64(3));
    const UndoReport report = UndoHistoryBatch(history, ask, first);
    QVERIFY2(report.Ran, qPrintable(report.Refusal));
    QCOMPARE(report.Renamed, qint64(2));
    QVERIFY(report.Skipped.isEmpty());
    QCOMPARE(b.Names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("other.txt")}));
    QCOMPARE(b.root.Contents(QStringLiteral("work/a.txt")), QByteArray("a.txt"));
    QCOMPARE(restarted.Batch(first)->UndoneBy, restarted.Batches().front().Id);
    QCOMPARE(restarted.Batches().front().Header.Kind, BatchKind::HistoryUndo);
}

void tst_HistoryUndo::undoBatch_leavesChangedFilesAloneWithTheirReason_data()
{
    QTest::addColumn<QString>("change"); // what happens to xb.txt after the batch
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::newRow("renamed-since") << QStringLiteral("rename") << QStringLiteral("xb.txt: renamed since")
                                   << QStringList({QStringLiteral("a.txt"), QStringLiteral("by-hand.txt")});
    QTest::newRow("missing") << QStringLiteral("delete") << QStringLiteral("xb.txt: missing")
                             << QStringList({QStringLiteral("a.txt")});
    QTest::newRow("old-name-taken") << QStringLiteral("take") << QStringLiteral("xb.txt: old name taken")
                                    << QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                           QStringLiteral("xb.txt")});
    QTest::newRow("replaced-under-its-name") << QStringLiteral("replace") << QStringLiteral("xb.txt: missing")
                                             << QStringList({QStringLiteral("a.txt"), QStringLiteral("xb.txt")});
}

void tst_HistoryUndo::undoBatch_leavesChangedFilesAloneWithTheirReason()
{
    QFETCH(QString, change);
    QFETCH(QString, skipped);
    QFETCH(QStringList, namesAfter);
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    const qint64 id = b.ApplyPrefix(QStringLiteral("x"));
    if (change == QLatin1String("rename"))
        QVERIFY(b.Rename(QStringLiteral("xb.txt"), QStringLiteral("by-hand.txt")));
    else if (change == QLatin1String("delete"))
        QVERIFY(QFile::remove(b.work + QStringLiteral("xb.txt")));
    else if (change == QLatin1String("take"))
        QVERIFY(b.root.AddFileWithText(QStringLiteral("work/b.txt"), "new b"));
    else if (change == QLatin1String("replace")) {
        // The new file exists before the old one goes, so it cannot reuse its inode.
        QVERIFY(b.root.AddFileWithText(QStringLiteral("work/new"), "another file"));
        QVERIFY(QFile::remove(b.work + QStringLiteral("xb.txt")));
        QVERIFY(b.Rename(QStringLiteral("new"), QStringLiteral("xb.txt")));
    }
    ScriptedPrompter ask;
    const UndoReport report = UndoHistoryBatch(b.history, ask, id);
    QVERIFY2(report.Ran, qPrintable(report.Refusal));
    QCOMPARE(report.Renamed, qint64(1));
    QCOMPARE(report.Skipped, QStringList({skipped}));
    QCOMPARE(b.Names(), namesAfter);
    QCOMPARE(ReportText(report), QStringLiteral("1 file(s) renamed back. 1 file(s) left alone:\r\n\r\n") + skipped);
}

void tst_HistoryUndo::undoBatch_asksToUndoTheNewerBatchFirst()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    const qint64 first = b.ApplyPrefix(QStringLiteral("x"));
    const qint64 second = b.ApplyPrefix(QStringLiteral("y"));
    ScriptedPrompter ask;
    const UndoReport report = UndoHistoryBatch(b.history, ask, first);
    QVERIFY(!report.Ran);
    // The later batch is named by its time, as the history list shows it.
    const std::optional<BatchSummary> later = b.history.History().Batch(second);
    QVERIFY(later);
    const QString time = later->Started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(report.Refusal,
        QStringLiteral("The batch of %1 renamed the same files later in this folder. Undo it first.").arg(time));
    QVERIFY(!report.Refusal.contains(QString::number(second)) || time.contains(QString::number(second)));
    QCOMPARE(b.Names(), QStringList({QStringLiteral("yxa.txt")}));
}

void tst_HistoryUndo::undoBatch_refusesAReplacedFolder()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    const qint64 id = b.ApplyPrefix(QStringLiteral("x"));
    // Same path, another folder, holding a file of the batch's new name.
    QVERIFY(QDir(b.root.Path()).rename(QStringLiteral("work"), QStringLiteral("moved")));
    QVERIFY(b.root.AddFolder(QStringLiteral("work")));
    QVERIFY(b.root.AddFileWithText(QStringLiteral("work/xa.txt"), "stranger"));
    ScriptedPrompter ask;
    const UndoReport report = UndoHistoryBatch(b.history, ask, id);
    QVERIFY(!report.Ran);
    QCOMPARE(report.Refusal,
        QStringLiteral("The folder %1 is not the folder this batch renamed in: it has been replaced or removed since. "
                       "Nothing was renamed.")
            .arg(b.work));
    QCOMPARE(b.Names(), QStringList({QStringLiteral("xa.txt")}));
    QCOMPARE(b.root.Names(QStringLiteral("moved")), QStringList({QStringLiteral("xa.txt")}));
}

void tst_HistoryUndo::undoBatch_refusesABatchAlreadyUndone()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    const qint64 id = b.ApplyPrefix(QStringLiteral("x"));
    b.Undo();
    ScriptedPrompter ask;
    const UndoReport report = UndoHistoryBatch(b.history, ask, id);
    QVERIFY(!report.Ran);
    // Named by its time, as the history list shows it, not by a number shown nowhere.
    const std::optional<BatchSummary> undo = b.journal.Batch(id + 1);
    QVERIFY(undo);
    QCOMPARE(report.Refusal,
        QStringLiteral("This batch has already been undone (by the batch of %1).").arg(HistoryModel::TimeText(*undo)));
    QCOMPARE(b.Names(), QStringList({QStringLiteral("a.txt")}));
}

void tst_HistoryUndo::undoBatch_isItselfABatchThatCanBeUndone()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    const qint64 id = b.ApplyPrefix(QStringLiteral("x"));
    ScriptedPrompter ask;
    QVERIFY(UndoHistoryBatch(b.history, ask, id).Ran);
    const qint64 undo = b.journal.Batches(1).front().Id;
    QCOMPARE(b.journal.Batch(undo)->Header.Undoes, id);
    QVERIFY(UndoHistoryBatch(b.history, ask, undo).Ran);
    QCOMPARE(b.Names(), QStringList({QStringLiteral("xa.txt")}));
}

void tst_HistoryUndo::undoBatch_putsBackChainsAndCycles()
{
    // A batch written as the planner's steps would be: a chain 1->2->3 and a
    // swap of x and y through a temporary name.
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("y")}));
    InodeListing before;
    QVERIFY(before.Read(b.work, nullptr));
    QVERIFY(b.Rename(QStringLiteral("2"), QStringLiteral("3")));
    QVERIFY(b.Rename(QStringLiteral("1"), QStringLiteral("2")));
    QVERIFY(b.Rename(QStringLiteral("x"), QStringLiteral(".t")));
    QVERIFY(b.Rename(QStringLiteral("y"), QStringLiteral("x")));
    QVERIFY(b.Rename(QStringLiteral(".t"), QStringLiteral("y")));
    const BatchHeader header = ApplyHeader(QFile::encodeName(b.work), before.Device, before.Inode);
    const qint64 id = *b.journal.Begin(header,
        {JournalFile {"2", "3", "", before.InodeOf("2")}, JournalFile {"1", "2", "", before.InodeOf("1")},
            JournalFile {"x", "y", ".t", before.InodeOf("x")}, JournalFile {"y", "x", "", before.InodeOf("y")}});
    QVERIFY(b.journal.End(id, QStringLiteral("Finished"), QByteArray(4, '\1'), 4, 0));

    ScriptedPrompter ask;
    const UndoReport report = UndoHistoryBatch(b.history, ask, id);
    QVERIFY2(report.Ran, qPrintable(report.Refusal));
    QCOMPARE(report.Renamed, qint64(4));
    QVERIFY(report.Skipped.isEmpty());
    for (const char* name : {"1", "2", "x", "y"})
        QCOMPARE(b.root.Contents(QStringLiteral("work/") + QLatin1String(name)), QByteArray(name));
    QCOMPARE(b.Names().size(), 4);
}

void tst_HistoryUndo::interrupted_isFoundWithWhatTheDiskShows()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    InodeListing listing;
    QVERIFY(listing.Read(b.work, nullptr));
    const BatchHeader header = ApplyHeader(QFile::encodeName(b.work), listing.Device, listing.Inode);
    QVERIFY(b.journal.Begin(header,
        {JournalFile {"c", "c2", "", listing.InodeOf("c")}, JournalFile {"b", "b2", "", listing.InodeOf("b")},
            JournalFile {"a", "a2", "", listing.InodeOf("a")}}));
    QVERIFY(b.Rename(QStringLiteral("c"), QStringLiteral("c2"))); // the program died after one rename
    const std::optional<InterruptedBatch> found = FindInterrupted(b.journal);
    QVERIFY(found);
    QCOMPARE(found->Moved, qint64(1));
    QCOMPARE(found->Total, qint64(3));
    QCOMPARE(
        InterruptedQuestion(*found), QStringLiteral("The last rename in %1 stopped after 1 of 3 files.").arg(b.work));
}

// A second copy of the program started while the first one renames must not
// offer to undo the batch that is still running.
void tst_HistoryUndo::interrupted_notWhileAnotherRunStillRenames()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a"), QStringLiteral("b")}));
    InodeListing listing;
    QVERIFY(listing.Read(b.work, nullptr));
    const BatchHeader header = ApplyHeader(QFile::encodeName(b.work), listing.Device, listing.Inode);
    auto running = std::make_unique<Journal>();
    QVERIFY(running->Open(Journal::DefaultPath()));
    const std::optional<qint64> id = running->Begin(
        header, {JournalFile {"b", "b2", "", listing.InodeOf("b")}, JournalFile {"a", "a2", "", listing.InodeOf("a")}});
    QVERIFY(id);
    QVERIFY(b.Rename(QStringLiteral("b"), QStringLiteral("b2"))); // half-way through

    Journal second;
    QVERIFY(second.Open(Journal::DefaultPath()));
    QVERIFY(!FindInterrupted(second));
    // Nor can its history window undo it meanwhile.
    BatchJournal secondHistory(second);
    ScriptedPrompter ask;
    const UndoReport refused = UndoHistoryBatch(secondHistory, ask, *id);
    QCOMPARE(refused.Refusal, QStringLiteral("This batch is still running in another window of the program."));
    QCOMPARE(b.Names(), (QStringList {QStringLiteral("a"), QStringLiteral("b2")}));

    // Once it has ended there is nothing to recover either; had it died, the
    // batch would be found.
    QVERIFY(b.Rename(QStringLiteral("a"), QStringLiteral("a2")));
    QVERIFY(running->End(*id, QStringLiteral("Finished"), QByteArray("\x01\x01", 2), 2, 0));
    QVERIFY(!FindInterrupted(second));
    QVERIFY(running->Begin(header, {JournalFile {"a2", "a3", "", listing.InodeOf("a")}}));
    QVERIFY(!FindInterrupted(second));
    running.reset(); // the program dies
    const std::optional<InterruptedBatch> found = FindInterrupted(second);
    QVERIFY(found);
    QCOMPARE(found->Total, qint64(1));
    QCOMPARE(found->Moved, qint64(0));
}

void tst_HistoryUndo::interrupted_undoAndKeep_data()
{
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::newRow("undo") << true << QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QTest::newRow("keep") << false << QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c2")});
}

void tst_HistoryUndo::interrupted_undoAndKeep()
{
    QFETCH(bool, undo);
    QFETCH(QStringList, namesAfter);
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    InodeListing listing;
    QVERIFY(listing.Read(b.work, nullptr));
    const BatchHeader header = ApplyHeader(QFile::encodeName(b.work), listing.Device, listing.Inode);
    // c is renamed, b sits under its temporary name when the program dies.
    const qint64 id = *b.journal.Begin(header,
        {JournalFile {"c", "c2", "", listing.InodeOf("c")}, JournalFile {"b", "b2", ".tmp-b", listing.InodeOf("b")},
            JournalFile {"a", "a2", "", listing.InodeOf("a")}});
    QVERIFY(b.Rename(QStringLiteral("c"), QStringLiteral("c2")));
    QVERIFY(b.Rename(QStringLiteral("b"), QStringLiteral(".tmp-b")));
    const std::optional<InterruptedBatch> found = FindInterrupted(b.journal);
    QVERIFY(found);
    QCOMPARE(found->Moved, qint64(2));
    ScriptedPrompter ask;
    const UndoReport report = undo ? UndoInterrupted(b.history, ask, *found) : KeepInterrupted(b.history, ask, *found);
    QVERIFY(report.Ran);
    QCOMPARE(report.Renamed, undo ? qint64(2) : qint64(1));
    QCOMPARE(b.Names(), namesAfter);
    QCOMPARE(b.root.Contents(QStringLiteral("work/b")), QByteArray("b"));
    QVERIFY(!FindInterrupted(b.journal));
    QCOMPARE(b.journal.Batch(id)->Ending, QStringLiteral("Interrupted"));
    QCOMPARE(b.journal.Batch(id)->UndoneBy != 0, undo);
}

// A cycle a -> b -> c -> a cut off after a was parked and c took its name:
// Keep cannot put the parked file back while c holds a, so c goes back too.
void tst_HistoryUndo::interrupted_keepClosesAnOpenCycle()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    InodeListing listing;
    QVERIFY(listing.Read(b.work, nullptr));
    const BatchHeader header = ApplyHeader(QFile::encodeName(b.work), listing.Device, listing.Inode);
    QVERIFY(b.journal.Begin(header,
        {JournalFile {"d", "d2", "", listing.InodeOf("d")}, JournalFile {"a", "b", ".park", listing.InodeOf("a")},
            JournalFile {"b", "c", ".park", listing.InodeOf("b")},
            JournalFile {"c", "a", ".park", listing.InodeOf("c")}}));
    QVERIFY(b.Rename(QStringLiteral("d"), QStringLiteral("d2")));
    QVERIFY(b.Rename(QStringLiteral("a"), QStringLiteral(".park")));
    QVERIFY(b.Rename(QStringLiteral("c"), QStringLiteral("a")));
    const std::optional<InterruptedBatch> found = FindInterrupted(b.journal);
    QVERIFY(found);
    QCOMPARE(found->Moved, qint64(3));
    const UndoReport report = KeepInterrupted(b.history, b.ask, *found);
    QVERIFY(report.Ran);
    QVERIFY2(report.Skipped.isEmpty(), qPrintable(report.Skipped.join(QLatin1Char('\n'))));
    QCOMPARE(
        b.Names(), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d2")}));
    for (const char* name : {"a", "b", "c"})
        QCOMPARE(b.root.Contents(QStringLiteral("work/") + QLatin1String(name)), QByteArray(name));
    QVERIFY(!FindInterrupted(b.journal));
}

void tst_HistoryUndo::subFolderWalk_isOneEntryUndoneTogether()
{
    HistoryBench b;
    QVERIFY(b.AddTree({QStringLiteral("top.txt"), QStringLiteral("A/a1.txt"), QStringLiteral("A/a2.txt"),
        QStringLiteral("A/A1/deep.txt"), QStringLiteral("B/b.txt")}));
    b.ApplyWithSubFolders(QStringLiteral("x_"));
    QCOMPARE(b.view.message, QStringLiteral("5 file(s) renamed successfully."));

    const std::vector<BatchSummary> batches = b.journal.Batches();
    QStringList seen;
    for (const BatchSummary& batch : batches)
        seen << BatchKindText(batch.Header.Kind) + QLatin1Char(' ')
                + QFile::decodeName(batch.Header.Folder).mid(b.work.size()) + QLatin1Char(' ')
                + QString::number(batch.Renamed);
    QCOMPARE(seen,
        QStringList({QStringLiteral("Apply  1"), QStringLiteral("Sub-folder B/ 1"),
            QStringLiteral("Sub-folder A/A1/ 1"), QStringLiteral("Sub-folder A/ 2")}));
    QCOMPARE(batches.back().Header.RuleTab, QStringLiteral("PrefixSuffix"));

    // One command: one entry of the history, named by the top folder.
    const std::vector<BatchSummary> entries = GroupCommands(batches);
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries.front().Renamed, qint64(5));
    QCOMPARE(entries.front().FileCount, qint64(5));
    QCOMPARE(entries.front().Members.size(), size_t(4));
    QCOMPARE(entries.front().Header.Folder, QFile::encodeName(b.work));
    BatchFilesModel files(b.journal, entries.front().Members);
    QStringList listed;
    for (int r = 0; r < files.rowCount(); ++r)
        listed << files.index(r, BatchFilesModel::ColNewName).data().toString();
    listed.sort();
    QCOMPARE(listed,
        QStringList({QStringLiteral("A/A1/x_deep.txt"), QStringLiteral("A/x_a1.txt"), QStringLiteral("A/x_a2.txt"),
            QStringLiteral("B/x_b.txt"), QStringLiteral("x_top.txt")}));

    // Undo Batch on it, from any of its batches, puts back every folder, and
    // the undo is one entry too.
    const UndoReport report = UndoHistoryBatch(b.history, b.ask, batches.back().Id);
    QVERIFY2(report.Ran, qPrintable(report.Refusal));
    QCOMPARE(report.Renamed, qint64(5));
    QCOMPARE(b.Names(QStringLiteral("A")), QStringList({QStringLiteral("a1.txt"), QStringLiteral("a2.txt")}));
    QCOMPARE(b.Names(QStringLiteral("A/A1")), QStringList({QStringLiteral("deep.txt")}));
    QCOMPARE(b.Names(QStringLiteral("B")), QStringList({QStringLiteral("b.txt")}));
    QCOMPARE(b.Names(), QStringList({QStringLiteral("top.txt")}));
    const std::vector<BatchSummary> after = GroupCommands(b.journal.Batches());
    QCOMPARE(after.size(), size_t(2));
    QCOMPARE(after.front().Header.Kind, BatchKind::HistoryUndo);
    QCOMPARE(after.front().Renamed, qint64(5));
    QVERIFY(after.back().UndoneBy != 0);
    const std::optional<BatchSummary> command = CommandOf(b.journal, batches.front().Id);
    QVERIFY(command);
    QVERIFY(command->UndoneBy != 0);
    // Undone already: a second Undo Batch is refused and renames nothing.
    const UndoReport again = UndoHistoryBatch(b.history, b.ask, batches.front().Id);
    QVERIFY(!again.Ran);
    QVERIFY(again.Refusal.startsWith(QStringLiteral("This batch has already been undone")));
}

void tst_HistoryUndo::subFolderWalk_journalsEachFilesOwnInode()
{
    // Each sub-folder's files are journaled by the inodes its listing read,
    // a link by its own; every file is found where the journal says.
    HistoryBench b;
    QVERIFY(b.AddTree({QStringLiteral("top.txt"), QStringLiteral("A/a1.txt"), QStringLiteral("A/a2.txt"),
        QStringLiteral("B/b.txt")}));
    QVERIFY(b.root.AddFileWithText(QStringLiteral("outside.txt"), "outside"));
    QVERIFY(::symlink(QFile::encodeName(b.root.PathOf(QStringLiteral("outside.txt"))).constData(),
                QFile::encodeName(b.work + QStringLiteral("B/link.txt")).constData())
        == 0);
    b.ApplyWithSubFolders(QStringLiteral("x_"));
    QCOMPARE(b.view.message, QStringLiteral("5 file(s) renamed successfully."));
    int checked = 0;
    for (const BatchSummary& batch : b.journal.Batches()) {
        const QString folder = QFile::decodeName(batch.Header.Folder);
        for (const JournalFile& f : b.journal.Files(batch.Id)) {
            struct stat st { };
            QVERIFY(::lstat(QFile::encodeName(folder + QString::fromUtf8(f.NewName)).constData(), &st) == 0);
            QCOMPARE(f.Inode, quint64(st.st_ino));
            ++checked;
        }
    }
    QCOMPARE(checked, 5);
}

void tst_HistoryUndo::subFolderWalk_afterTheWindowsUndo_undoesTheSubFolders()
{
    // The window's Undo puts back this folder's files only; the history's
    // Undo Batch of the command then puts back the sub-folders'.
    HistoryBench b;
    QVERIFY(b.AddTree({QStringLiteral("top.txt"), QStringLiteral("A/a1.txt")}));
    b.ApplyWithSubFolders(QStringLiteral("x_"));
    b.Undo();
    QCOMPARE(b.Names(), QStringList({QStringLiteral("top.txt")}));
    QCOMPARE(b.Names(QStringLiteral("A")), QStringList({QStringLiteral("x_a1.txt")}));
    const std::vector<BatchSummary> entries = GroupCommands(b.journal.Batches());
    QCOMPARE(entries.size(), size_t(2)); // the window's Undo, the command
    QCOMPARE(entries.back().UndoneBy, qint64(0)); // not all of it yet
    const UndoReport report = UndoHistoryBatch(b.history, b.ask, entries.back().Id);
    QVERIFY2(report.Ran, qPrintable(report.Refusal));
    QCOMPARE(report.Renamed, qint64(1));
    QCOMPARE(b.Names(QStringLiteral("A")), QStringList({QStringLiteral("a1.txt")}));
    QVERIFY(GroupCommands(b.journal.Batches()).back().UndoneBy != 0);
}

void tst_HistoryUndo::subFolderWalk_withoutHistoryAnsweredNo_renamesNothing()
{
    HistoryBench b;
    QVERIFY(b.AddTree({QStringLiteral("top.txt"), QStringLiteral("A/a1.txt")}));
    const DiskSnapshot before = b.Snapshot();
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(Journal::DefaultPath()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    b.ask.answers = {Prompter::Answer::No};
    b.ApplyWithSubFolders(QStringLiteral("x_"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The sub-folder question, then the history's; no failure message.
    QCOMPARE(b.ask.messages.size(), 2);
    QVERIFY2(b.ask.messages[1].text.startsWith(QStringLiteral("The rename history cannot be written (")),
        qPrintable(b.ask.messages[1].text));
    QVERIFY(DiskSnapshot::Moves(before, b.Snapshot()).isEmpty());
    QVERIFY(b.journal.Batches().empty());
}

void tst_HistoryUndo::subFolderWalk_foldersAtOnceEndAsOneAtATime_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("failInS5"); // a name in s5 the rule cannot make
    QTest::newRow("one at a time") << 1 << false;
    QTest::newRow("four at once") << 4 << false;
    QTest::newRow("one at a time, fails in s5") << 1 << true;
    QTest::newRow("four at once, fails in s5") << 4 << true;
}

void tst_HistoryUndo::subFolderWalk_foldersAtOnceEndAsOneAtATime()
{
    // Folders renamed several at once leave the disk and the history as one
    // at a time does: every batch journaled in the walk's order and ended, a
    // walk that fails in a folder renames that folder's names made before the
    // failure and no folder after it, and Undo Batch puts everything back.
    QFETCH(int, threads);
    QFETCH(bool, failInS5);
    HistoryBench b;
    QStringList files {QStringLiteral("b0.txt")};
    for (int f = 1; f <= 8; ++f)
        for (int i = 1; i <= 3; ++i)
            files << QStringLiteral("s%1/b%2.txt").arg(f).arg(i);
    // The regular expression backtracks past its limit on this name only;
    // it sorts after the others of its folder.
    const QString tooComplex = QStringLiteral("z") + QString(40, QLatin1Char('a')) + QStringLiteral("_0000.txt");
    if (failInS5)
        files << QStringLiteral("s5/") + tooComplex;
    QVERIFY(b.AddTree(files));
    const DiskSnapshot before = b.Snapshot();
    ReplaceRemoveArgs rule;
    rule.Find = QStringLiteral("^b|(a+)+$");
    rule.Replacement = QStringLiteral("x");
    rule.RegularExpression = true;
    b.ApplyWithSubFolders(rule, threads);

    const int lastRenamed = failInS5 ? 5 : 8;
    QStringList moved;
    for (int f = 1; f <= lastRenamed; ++f)
        for (int i = 1; i <= 3; ++i)
            moved << QStringLiteral("work/s%1/b%2.txt -> work/s%1/x%2.txt").arg(f).arg(i);
    if (!failInS5)
        moved << QStringLiteral("work/b0.txt -> work/x0.txt");
    moved.sort();
    QStringList seen = DiskSnapshot::Moves(before, b.Snapshot());
    seen.sort();
    QCOMPARE(seen, moved);
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, b.Snapshot()), QString());
    if (failInS5)
        QVERIFY2(
            b.ask.LastText().contains(QStringLiteral("too complex for ") + tooComplex), qPrintable(b.ask.LastText()));
    else
        QCOMPARE(b.view.message, QStringLiteral("25 file(s) renamed successfully."));

    // Newest first: the folder's own batch, then the sub-folders from the
    // last walked back to s1, each ended with its count.
    QStringList journaled;
    for (const BatchSummary& batch : b.journal.Batches())
        journaled << QFile::decodeName(batch.Header.Folder).mid(b.work.size()) + QLatin1Char(' ') + batch.Ending
                + QLatin1Char(' ') + QString::number(batch.Renamed);
    QStringList expected;
    if (!failInS5)
        expected << QStringLiteral(" Finished 1");
    for (int f = lastRenamed; f >= 1; --f)
        expected << QStringLiteral("s%1/ Finished 3").arg(f);
    QCOMPARE(journaled, expected);

    const std::vector<BatchSummary> entries = GroupCommands(b.journal.Batches());
    QCOMPARE(entries.size(), size_t(1));
    const UndoReport undone = UndoHistoryBatch(b.history, b.ask, entries.front().Id);
    QVERIFY2(undone.Ran, qPrintable(undone.Refusal));
    QCOMPARE(undone.Renamed, qint64(failInS5 ? 15 : 25));
    QCOMPARE(DiskSnapshot::Moves(before, b.Snapshot()), QStringList());
}

QTEST_MAIN(tst_HistoryUndo)
namespace {

// Fills the history's disk when the batch asks, before its first step,
// whether to stop.
class FillBeforeFirstStep : public BatchStop {
public:
    explicit FillBeforeFirstStep(QString path)
        : m_path(std::move(path))
    {
    }
    bool Requested() override
    {
        if (!m_filled)
            m_filled = fillUp(m_path);
        return false;
    }
    bool Filled() const { return m_filled; }

private:
    QString m_path;
    bool m_filled = false;
};

class RecordingView : public WorkflowView {
public:
    void ShowStatusMessage(const QString& text, const QString& key) override
    {
        if (key == QStringLiteral("Message"))
            message = text;
    }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }
    QString message;
};

} // namespace

// The history's disk fills up between the journal's first write and its end
// record: the summary is the batch's own, the failed end is said at once, and
// the next start records the batch as finished (its files all have their new
// names) with a line in "Message" instead of offering to undo it.
void tst_HistoryUndo::historyFullMidBatch_isReportedAndFinishedAtTheNextStart()
{
    WorkflowBench b;
    TempFolder stateRoot;
    qputenv("XDG_STATE_HOME", stateRoot.Path().toUtf8());
    const QString historyFolder = stateRoot.PathOf(QStringLiteral("torvane"));
    QVERIFY(QDir().mkpath(historyFolder));
    MountGuard mount;
    if (const QString reason = mount.MountTmpfs(historyFolder, "size=1m,mode=0700"); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(b.root.AddFileWithText(QStringLiteral("work/") + QLatin1String(name), name));
    QVERIFY(b.LoadAndCheckAll());
    {
        Journal journal;
        QVERIFY2(journal.Open(Journal::DefaultPath()), qPrintable(journal.Error()));
        BatchJournal history(journal);
        b.session.SetHistory(&history);
        b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
        FillBeforeFirstStep fill(historyFolder + QStringLiteral("/filler"));
        b.session.SetStop(&fill);
        b.Apply();
        QVERIFY(fill.Filled());
        QCOMPARE(b.view.message, QStringLiteral("3 file(s) renamed successfully."));
        QCOMPARE(b.ask.LastText(), QStringLiteral("The rename history could not record the end of this batch."));
        QCOMPARE(b.ask.messages.last().icon, Prompter::Icon::Critical);
        b.session.SetHistory(nullptr);
        b.session.SetStop(nullptr);
    }
    QVERIFY(QFile::remove(historyFolder + QStringLiteral("/filler")));
    QCOMPARE(b.root.Names(QStringLiteral("work")),
        (QStringList {QStringLiteral("xa.txt"), QStringLiteral("xb.txt"), QStringLiteral("xc.txt")}));

    Journal restarted;
    QVERIFY(restarted.Open(Journal::DefaultPath()));
    QCOMPARE(restarted.Unfinished().size(), size_t(1));
    BatchJournal history(restarted);
    ScriptedPrompter ask;
    RecordingView view;
    QVERIFY(!RunRecoveryCommand(history, ask, view, b.work));
    QVERIFY2(ask.messages.isEmpty(), qPrintable(ask.LastText()));
    QCOMPARE(view.message,
        QStringLiteral("The rename in %1 had finished; its end is now recorded in the history.").arg(b.work));
    QVERIFY(restarted.Unfinished().empty());
    QCOMPARE(restarted.Batches().front().Ending, QStringLiteral("Finished"));
    QCOMPARE(restarted.Batches().front().Renamed, qint64(3));
}

void tst_HistoryUndo::recoveryThatPutsNothingBack_saysSo_data()
{
    QTest::addColumn<int>("choice"); // 0 Undo, 1 Keep
    QTest::addColumn<bool>("windowOnIt"); // the window shows the batch's folder
    QTest::addColumn<QString>("message"); // "F" stands for the folder
    const QString nothing = QStringLiteral("Nothing to put back: every file already has its old name.");
    QTest::newRow("undo/other-folder") << 0 << false << QStringLiteral("F: ") + nothing;
    QTest::newRow("undo/window-on-it") << 0 << true << nothing;
    QTest::newRow("keep/other-folder") << 1 << false << QStringLiteral("F: ") + nothing;
}

// A batch journaled and cut off before its first rename: the recovery has
// nothing to put back, and the summary says so instead of staying empty.
void tst_HistoryUndo::recoveryThatPutsNothingBack_saysSo()
{
    QFETCH(int, choice);
    QFETCH(bool, windowOnIt);
    QFETCH(QString, message);
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a"), QStringLiteral("b")}));
    InodeListing listing;
    QVERIFY(listing.Read(b.work, nullptr));
    const BatchHeader header = ApplyHeader(QFile::encodeName(b.work), listing.Device, listing.Inode);
    QVERIFY(b.journal.Begin(header,
        {JournalFile {"b", "b2", "", listing.InodeOf("b")}, JournalFile {"a", "a2", "", listing.InodeOf("a")}}));
    const std::optional<InterruptedBatch> found = FindInterrupted(b.journal);
    QVERIFY(found);
    QCOMPARE(found->Moved, qint64(0));

    ScriptedPrompter ask;
    ask.choiceAnswers = {choice};
    RecordingView view;
    QVERIFY(!RunRecoveryCommand(b.history, ask, view, windowOnIt ? b.work : QString()));
    // The question, and no other message.
    QCOMPARE(ask.messages.size(), qsizetype(1));
    QCOMPARE(
        ask.LastText(), QStringLiteral("The last rename in %1 stopped after 0 of 2 files.").arg(found->FolderText));
    QCOMPARE(view.message, QString(message).replace(QStringLiteral("F"), found->FolderText));
    QCOMPARE(b.Names(), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(!FindInterrupted(b.journal));
}

#include "tst_historyundo.moc"
