// What the user picked, renamed: folders as rows of the grid, the files of
// the folders below the listed one, and files of several folders, each
// renamed as a batch of its folder through the one engine, files first and
// folders from the deepest up, undone in one step.

#include "common/tempfolder.h"
#include "common/workflowbench.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/selection.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The bench with a history of its own.
struct RowsBench : WorkflowBench {
    TempFolder state;
    Journal journal;
    std::unique_ptr<BatchJournal> history;

    RowsBench()
    {
        qputenv("XDG_STATE_HOME", state.Path().toUtf8());
        journal.Open(Journal::DefaultPath());
        history = std::make_unique<BatchJournal>(journal);
        session.SetHistory(history.get());
    }
    // Files (their own paths as contents) and folders ("name/") below work/.
    bool Make(const QStringList& paths)
    {
        for (const QString& path : paths) {
            if (path.endsWith(u'/') ? !root.AddFolder(u"work/"_s + path)
                                    : !(root.AddFolder(u"work/"_s + QFileInfo(path).path())
                                        && root.AddFileWithText(u"work/"_s + path, path.toUtf8())))
                return false;
        }
        return true;
    }
    // Every entry below work/ as "path" (folders "path/") with "=contents"
    // for a file, sorted.
    QStringList Tree() const
    {
        QStringList out;
        QDirIterator it(
            work, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(work.size());
            const QFileInfo info(path);
            if (info.isSymLink())
                out << relative + u"@"_s;
            else if (info.isDir())
                out << relative + u'/';
            else
                out << relative + u'=' + QString::fromUtf8(root.Contents(u"work/"_s + relative));
        }
        out.sort();
        return out;
    }
    // Rows as "Folder|File Name|Size|Extension" ("Folder" only while shown).
    QStringList Rows() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) {
            QString row = grid.TextMatrix(r, FileGridModel::ColFileName) + u'|'
                + grid.TextMatrix(r, FileGridModel::ColSize) + u'|' + grid.TextMatrix(r, FileGridModel::ColExtension);
            if (grid.ShowsFolders())
                row.prepend(grid.TextMatrix(r, FileGridModel::ColFolder) + u'|');
            out << row;
        }
        return out;
    }
    bool Open(bool includeFolders, bool subFolders)
    {
        session.SetIncludeFolders(includeFolders);
        session.SetListSubFolders(subFolders);
        return LoadAndCheckAll();
    }
    // Per row: its conflict reason, "" for none.
    QStringList Reasons() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.ConflictReason(r);
        return out;
    }
    // Checks the rows whose names are given, and only those.
    void CheckOnly(const QStringList& names)
    {
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetCheckState(r,
                names.contains(grid.TextMatrix(r, FileGridModel::ColFileName)) ? FileGridModel::Checked
                                                                               : FileGridModel::Unchecked);
    }
};

} // namespace

class TestFolderRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void includeFolders_listsTheFoldersAsRows_data();
    void includeFolders_listsTheFoldersAsRows();
    void folderRenamed_keepsItsContentsAndIsUndone();
    void twoFolders_exchangeTheirNames();
    void folderAndAFileInside_renamedInOneApply();
    void fileOntoAFolderNameFreedLater_isBlocked();
    void listSubFolders_listsEveryFolderBelow();
    void listSubFolders_previewedAppliedAndUndone();
    void listSubFolders_runsNoSubFolderPass();
    void listSubFolders_stopped_keepsTheFolderOwnFiles();
    void folderMetTwice_isListedOnce();
    void openItems_filesOfSeveralFolders();
    void openItems_nameTakenAfterTheListing_isFound_data();
    void openItems_nameTakenAfterTheListing_isFound();
    void addItems_keepsTheRowsAndTheirChecks();
    void historyUndoOfFolderRows_putsBackFromTheTopDown();
    void filesOwnValues_areReadInEachFilesFolder();
    void addItems_withSidecars_addsNoSidecarRow();
    void folderRowEdited_isRenamedAsAFolder();
};

void TestFolderRows::includeFolders_listsTheFoldersAsRows_data()
{
    QTest::addColumn<bool>("includeFolders");
    QTest::addColumn<QStringList>("rows");
    // A folder's whole name is its base name: no size, no extension. A
    // hidden folder is left out, a link to a folder listed as the link.
    QTest::newRow("off/files-only") << false << QStringList {u"a.txt|1 KB|txt"_s};
    QTest::newRow("on/folders-too") << true << QStringList {u"a.txt|1 KB|txt"_s, u"link|0 KB|link"_s, u"pics.2024||"_s};
}

void TestFolderRows::includeFolders_listsTheFoldersAsRows()
{
    QFETCH(bool, includeFolders);
    QFETCH(QStringList, rows);
    RowsBench b;
    QVERIFY(b.Make({u"a.txt"_s, u"pics.2024/p.jpg"_s, u".cache/c"_s}));
    QVERIFY(b.root.AddLink(u"work/link"_s, b.work + u"pics.2024"_s));
    QVERIFY(b.Open(includeFolders, false));
    QCOMPARE(b.Rows(), rows);
    QCOMPARE(b.grid.columnCount(), 6); // one folder: no "Folder" column
}

void TestFolderRows::folderRenamed_keepsItsContentsAndIsUndone()
{
    RowsBench b;
    QVERIFY(b.Make({u"a.txt"_s, u"pics/p.jpg"_s, u"pics/deep/q.jpg"_s}));
    QVERIFY(b.Open(true, false));
    b.CheckOnly({u"pics"_s});
    b.Preview(PrefixSuffixArgs {u"old_"_s, u""_s});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {QString(), u"old_pics"_s}));

    const CommandReport report = b.Apply();
    QCOMPARE(report.Count(RecordOutcome::Renamed), 1);
    QCOMPARE(b.Tree(),
        (QStringList {u"a.txt=a.txt"_s, u"old_pics/"_s, u"old_pics/deep/"_s, u"old_pics/deep/q.jpg=pics/deep/q.jpg"_s,
            u"old_pics/p.jpg=pics/p.jpg"_s}));
    QCOMPARE(b.Column(FileGridModel::ColFileName), (QStringList {u"a.txt"_s, u"old_pics"_s}));
    QCOMPARE(b.Column(FileGridModel::ColExtension), (QStringList {u"txt"_s, QString()}));
    const std::vector<BatchSummary> batches = b.journal.Batches();
    QCOMPARE(int(batches.size()), 1);
    QVERIFY(batches.front().Header.Folders);

    b.Undo();
    QCOMPARE(b.Tree(),
        (QStringList {u"a.txt=a.txt"_s, u"pics/"_s, u"pics/deep/"_s, u"pics/deep/q.jpg=pics/deep/q.jpg"_s,
            u"pics/p.jpg=pics/p.jpg"_s}));
    QCOMPARE(b.view.message, u"1 file(s) renamed successfully."_s);
}

void TestFolderRows::twoFolders_exchangeTheirNames()
{
    // a <-> b is a cycle of folder names, solved as for files.
    // Their files listed too follow them, each to the other's name.
    RowsBench b;
    QVERIFY(b.Make({u"a/in-a.txt"_s, u"b/in-b.txt"_s}));
    QVERIFY(b.Open(true, true));
    b.CheckOnly({u"a"_s, u"b"_s});
    b.Preview(ListArgs {{u"b"_s, u"a"_s}, true});
    QCOMPARE(b.Reasons(), QStringList(4, QString()));
    const CommandReport report = b.Apply();
    QCOMPARE(report.Count(RecordOutcome::Renamed), 2);
    QCOMPARE(b.Tree(), (QStringList {u"a/"_s, u"a/in-b.txt=b/in-b.txt"_s, u"b/"_s, u"b/in-a.txt=a/in-a.txt"_s}));
    QVERIFY(!b.Tree().join(u' ').contains(u".torvane-"_s));
    QCOMPARE(b.Rows(), (QStringList {u"|b||"_s, u"|a||"_s, u"b|in-a.txt|1 KB|txt"_s, u"a|in-b.txt|1 KB|txt"_s}));
    b.Undo();
    QCOMPARE(b.Tree(), (QStringList {u"a/"_s, u"a/in-a.txt=a/in-a.txt"_s, u"b/"_s, u"b/in-b.txt=b/in-b.txt"_s}));
    QCOMPARE(b.Rows(), (QStringList {u"|a||"_s, u"|b||"_s, u"a|in-a.txt|1 KB|txt"_s, u"b|in-b.txt|1 KB|txt"_s}));
}

void TestFolderRows::folderAndAFileInside_renamedInOneApply()
{
    // The file first, through its folder's own descriptor, then the folder:
    // one command of the history, undone in one step.
    RowsBench b;
    QVERIFY(b.Make({u"top.txt"_s, u"sub/in.txt"_s}));
    QVERIFY(b.Open(true, true));
    QCOMPARE(b.Rows(), (QStringList {u"|sub||"_s, u"|top.txt|1 KB|txt"_s, u"sub|in.txt|1 KB|txt"_s}));
    b.CheckOnly({u"sub"_s, u"in.txt"_s});
    b.Preview(PrefixSuffixArgs {u"x_"_s, u""_s});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {u"x_sub"_s, QString(), u"x_in.txt"_s}));

    const CommandReport report = b.Apply();
    QCOMPARE(report.Count(RecordOutcome::Renamed), 2);
    QCOMPARE(b.Tree(), (QStringList {u"top.txt=top.txt"_s, u"x_sub/"_s, u"x_sub/x_in.txt=sub/in.txt"_s}));
    // The grid's folder follows its folder.
    QCOMPARE(b.grid.TextMatrix(3, FileGridModel::ColFolder), u"x_sub"_s);
    const std::vector<BatchSummary> entries = GroupCommands(b.journal.Batches());
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(int(entries.front().Members.size()), 2);
    QCOMPARE(QString::fromUtf8(entries.front().Header.Folder), b.work);

    b.Undo();
    QCOMPARE(b.Tree(), (QStringList {u"sub/"_s, u"sub/in.txt=sub/in.txt"_s, u"top.txt=top.txt"_s}));
    QCOMPARE(b.view.message, u"2 file(s) renamed successfully."_s);
    QVERIFY(GroupCommands(b.journal.Batches()).back().UndoneBy != 0);
}

void TestFolderRows::fileOntoAFolderNameFreedLater_isBlocked()
{
    // Files run before folders: "b" is still a folder when the file's turn
    // comes. The folder's move onto the file's old name is free.
    RowsBench b;
    QVERIFY(b.Make({u"a"_s, u"b/x.txt"_s, u"c"_s}));
    QVERIFY(b.Open(true, false));
    b.Preview(ListArgs {{u"b"_s, u"c2"_s, u"a"_s}, true});
    QCOMPARE(b.Column(FileGridModel::ColFileName), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
    QCOMPARE(b.grid.ConflictReason(1), u"b already exists"_s);
    QCOMPARE(b.grid.ConflictReason(2), QString());
    QCOMPARE(b.grid.ConflictLevelOf(3), FileGridModel::ConflictLevel::Blocks);
}

void TestFolderRows::listSubFolders_listsEveryFolderBelow()
{
    RowsBench b;
    QVERIFY(b.Make({u"r.txt"_s, u"a/1.txt"_s, u"a/b/2.txt"_s, u"a/b/c/3.txt"_s, u".hidden/h.txt"_s, u"z/9.txt"_s}));
    QVERIFY(b.root.AddFolder(u"outside"_s));
    QVERIFY(b.root.AddFileWithText(u"outside/o.txt"_s, "o"));
    QVERIFY(b.root.AddLink(u"work/a/link"_s, b.root.PathOf(u"outside"_s)));
    QVERIFY(b.Open(false, true));
    // Depth first, each folder's files in name order; the folders' paths
    // below the listed one in the last column.
    QCOMPARE(b.Rows(),
        (QStringList {u"|r.txt|1 KB|txt"_s, u"a|1.txt|1 KB|txt"_s, u"a/b|2.txt|1 KB|txt"_s, u"a/b/c|3.txt|1 KB|txt"_s,
            u"z|9.txt|1 KB|txt"_s}));
    QCOMPARE(b.grid.TextMatrix(0, FileGridModel::ColFolder), u"Folder"_s);
    QCOMPARE(b.grid.columnCount(), 7);
    // Sorted like the other columns.
    b.grid.SortByColumn(FileGridModel::ColFolder, Qt::DescendingOrder);
    QCOMPARE(b.Column(FileGridModel::ColFileName).first(), u"9.txt"_s);
    QVERIFY(b.session.UnreadableFolders().isEmpty());
}

void TestFolderRows::listSubFolders_previewedAppliedAndUndone()
{
    RowsBench b;
    QVERIFY(b.Make({u"r.txt"_s, u"a/1.txt"_s, u"a/b/2.txt"_s}));
    QVERIFY(b.Open(false, true));
    b.Preview(NumericArgs {Decimal::FromInt(1), Decimal::FromInt(1), QString(), false, false, false});
    // One counter in grid order across the folders.
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {u"1.txt"_s, u"2.txt"_s, u"3.txt"_s}));
    const CommandReport report = b.Apply();
    QCOMPARE(report.Count(RecordOutcome::Renamed), 3);
    QCOMPARE(
        b.Tree(), (QStringList {u"1.txt=r.txt"_s, u"a/"_s, u"a/2.txt=a/1.txt"_s, u"a/b/"_s, u"a/b/3.txt=a/b/2.txt"_s}));
    QCOMPARE(int(GroupCommands(b.journal.Batches()).size()), 1);
    b.Undo();
    QCOMPARE(
        b.Tree(), (QStringList {u"a/"_s, u"a/1.txt=a/1.txt"_s, u"a/b/"_s, u"a/b/2.txt=a/b/2.txt"_s, u"r.txt=r.txt"_s}));
}

void TestFolderRows::listSubFolders_runsNoSubFolderPass()
{
    // The rows of the sub-folders are the batch: the pass that renames them
    // unseen asks nothing and renames nothing more.
    RowsBench b;
    QVERIFY(b.Make({u"r.txt"_s, u"a/1.txt"_s}));
    QVERIFY(b.Open(false, true));
    b.CheckOnly({u"r.txt"_s});
    b.Preview(PrefixSuffixArgs {u"x_"_s, u""_s});
    const CommandReport report = b.Apply(true);
    QVERIFY(!report.SubFolders.Asked);
    QVERIFY(b.ask.questions.isEmpty());
    QCOMPARE(b.Tree(), (QStringList {u"a/"_s, u"a/1.txt=a/1.txt"_s, u"x_r.txt=r.txt"_s}));
}

// Esc or "Stop" while the folders below are listed: the grid holds the
// folder's own files, and the session says the tree was not listed whole.
void TestFolderRows::listSubFolders_stopped_keepsTheFolderOwnFiles()
{
    class StopAtOnce : public BatchStop {
    public:
        bool Requested() override { return running; }
        void Started() override { running = true; }
        void Ended() override { running = false; }
        bool running = false;
    };
    RowsBench b;
    QVERIFY(b.Make({u"r.txt"_s, u"s.txt"_s, u"a/1.txt"_s, u"a/b/2.txt"_s}));
    StopAtOnce stop;
    b.session.SetStop(&stop);
    QVERIFY(b.Open(false, true));
    QVERIFY(b.session.ListingStopped());
    QVERIFY(!stop.running);
    QCOMPARE(b.Rows(), (QStringList {u"r.txt|1 KB|txt"_s, u"s.txt|1 KB|txt"_s}));
    // What is listed is renamed as ever.
    b.session.SetStop(nullptr);
    b.Preview(PrefixSuffixArgs {u"x_"_s, u""_s});
    QCOMPARE(b.Apply().Count(RecordOutcome::Renamed), 2);
    QCOMPARE(b.Tree(),
        (QStringList {u"a/"_s, u"a/1.txt=a/1.txt"_s, u"a/b/"_s, u"a/b/2.txt=a/b/2.txt"_s, u"x_r.txt=r.txt"_s,
            u"x_s.txt=s.txt"_s}));
    // Read again without a stop, the tree is listed whole.
    QVERIFY(b.session.Reload());
    QVERIFY(!b.session.ListingStopped());
    QCOMPARE(b.Rows(),
        (QStringList {u"|x_r.txt|1 KB|txt"_s, u"|x_s.txt|1 KB|txt"_s, u"a|1.txt|1 KB|txt"_s, u"a/b|2.txt|1 KB|txt"_s}));
}

void TestFolderRows::folderMetTwice_isListedOnce()
{
    // A folder met a second time (as through a bind mount: here as the
    // first folder, then below the second) is listed once; a folder listed
    // already adds nothing.
    RowsBench b;
    QVERIFY(b.Make({u"r.txt"_s, u"a/1.txt"_s}));
    b.session.SetListSubFolders(true);
    QVERIFY(b.session.Open(b.work + u"a"_s));
    QVERIFY(b.session.AddFolder(b.work));
    QCOMPARE(b.Rows(), (QStringList {u"a|1.txt|1 KB|txt"_s, u"|r.txt|1 KB|txt"_s}));
    QVERIFY(b.session.AddFolder(b.work + u"a/"_s));
    QCOMPARE(b.grid.Rows(), 3);
}

void TestFolderRows::openItems_filesOfSeveralFolders()
{
    // The folders of the files listed whole, the first one's first; only the
    // files given are named; one the filter leaves out is listed anyway.
    RowsBench b;
    QVERIFY(b.Make({u"one/a.txt"_s, u"one/b.txt"_s, u"two/deep/c.txt"_s, u"two/deep/d.jpg"_s}));
    QVERIFY(b.session.CommitPattern(u"*.txt"_s, b.view) == FolderSession::PatternChange::NoFolder);
    QString error;
    const std::vector<FileId> named
        = b.session.OpenItems({b.work + u"two/deep/d.jpg"_s, b.work + u"one/b.txt"_s}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(b.session.FolderPath(), b.work + u"two/deep/"_s);
    QCOMPARE(b.Rows(),
        (QStringList {u"two/deep|c.txt|1 KB|txt"_s, u"two/deep|d.jpg|1 KB|jpg"_s, u"one|a.txt|1 KB|txt"_s,
            u"one|b.txt|1 KB|txt"_s}));
    QStringList names;
    for (const FileId f : named)
        names << b.session.Store().Name(f);
    QCOMPARE(names, (QStringList {u"d.jpg"_s, u"b.txt"_s}));
}

void TestFolderRows::openItems_nameTakenAfterTheListing_isFound_data()
{
    QTest::addColumn<bool>("watchAdded");
    QTest::newRow("watched/the-window") << true;
    QTest::newRow("read-afresh/the-command-line") << false;
}

// A new name taken in either folder after the listing is found by the
// check, whether the folder beside the first is watched or read afresh.
void TestFolderRows::openItems_nameTakenAfterTheListing_isFound()
{
    QFETCH(bool, watchAdded);
    RowsBench b;
    QVERIFY(b.Make({u"one/a.txt"_s, u"two/b.txt"_s, u"two/c.txt"_s}));
    b.session.SetWatchAddedFolders(watchAdded);
    QString error;
    b.session.OpenItems({b.work + u"one/a.txt"_s, b.work + u"two/b.txt"_s, b.work + u"two/c.txt"_s}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    b.grid.SetAllCheckStates(FileGridModel::Checked);
    QVERIFY(b.root.AddFileWithText(u"work/one/p_a.txt"_s, "taken"));
    QVERIFY(b.root.AddFileWithText(u"work/two/p_c.txt"_s, "taken"));
    b.Preview(PrefixSuffixArgs {u"p_"_s, u""_s});
    const QStringList reasons = b.Reasons();
    QCOMPARE(reasons.size(), 3);
    QVERIFY2(!reasons.at(0).isEmpty() && reasons.at(1).isEmpty() && !reasons.at(2).isEmpty(),
        qPrintable(reasons.join(u" | ")));
    // Asked first whether to rename the others: yes.
    b.ask.answers = {Prompter::Answer::Yes};
    QCOMPARE(b.Apply().Count(RecordOutcome::Renamed), 1);
    QCOMPARE(b.ask.questions, (QList<Prompter::Question> {Prompter::Question::BlockedNames}));
    QCOMPARE(b.Tree(),
        (QStringList {u"one/"_s, u"one/a.txt=one/a.txt"_s, u"one/p_a.txt=taken"_s, u"two/"_s, u"two/c.txt=two/c.txt"_s,
            u"two/p_b.txt=two/b.txt"_s, u"two/p_c.txt=taken"_s}));
}

void TestFolderRows::addItems_keepsTheRowsAndTheirChecks()
{
    RowsBench b;
    QVERIFY(b.Make({u"a.txt"_s, u"b.txt"_s, u"other/c.txt"_s, u"other/d.txt"_s}));
    QVERIFY(b.Open(false, false));
    b.grid.SetCheckState(2, FileGridModel::Unchecked);
    QCOMPARE(b.grid.columnCount(), 6);
    QString error;
    const std::vector<FileId> added = b.session.AddItems({b.root.PathOf(u"work/other/d.txt"_s)}, b.view, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(added.size()), 1);
    // Only the picked file of the other folder is a row.
    QCOMPARE(b.Rows(), (QStringList {u"|a.txt|1 KB|txt"_s, u"|b.txt|1 KB|txt"_s, u"other|d.txt|1 KB|txt"_s}));
    QCOMPARE(b.grid.CheckState(1), int(FileGridModel::Checked));
    QCOMPARE(b.grid.CheckState(2), int(FileGridModel::Unchecked));
    // Added again, it is not listed twice.
    QCOMPARE(b.session.AddItems({b.work + u"other/d.txt"_s}, b.view).size(), size_t(1));
    QCOMPARE(b.grid.Rows(), 4);
    // F5 reads every folder again, the picked file included.
    QVERIFY(b.session.Reload());
    QCOMPARE(b.grid.Rows(), 4);
}

void TestFolderRows::historyUndoOfFolderRows_putsBackFromTheTopDown()
{
    // Undo Batch of the command: the folders from the top down, then the
    // files, each batch in the folder its journal names.
    RowsBench b;
    QVERIFY(b.Make({u"p/q/f.txt"_s}));
    QVERIFY(b.Open(true, true));
    b.Preview(PrefixSuffixArgs {u"n"_s, u""_s});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {u"np"_s, u"nq"_s, u"nf.txt"_s}));
    QCOMPARE(b.Apply().Count(RecordOutcome::Renamed), 3);
    QCOMPARE(b.Tree(), (QStringList {u"np/"_s, u"np/nq/"_s, u"np/nq/nf.txt=p/q/f.txt"_s}));
    const std::vector<BatchSummary> batches = b.journal.Batches();
    QCOMPARE(int(batches.size()), 3);
    const UndoReport undo = UndoHistoryBatch(*b.history, b.ask, batches.front().Id);
    QVERIFY2(undo.Ran, qPrintable(undo.Refusal));
    QCOMPARE(undo.Renamed, qint64(3));
    QVERIFY2(undo.Skipped.isEmpty(), qPrintable(undo.Skipped.join(u'\n')));
    QCOMPARE(b.Tree(), (QStringList {u"p/"_s, u"p/q/"_s, u"p/q/f.txt=p/q/f.txt"_s}));
}

void TestFolderRows::filesOwnValues_areReadInEachFilesFolder()
{
    // Two files of one name in two folders: each template value is its own
    // file's, read through its own folder.
    RowsBench b;
    QVERIFY(b.Make({u"one/a.txt"_s, u"two/a.txt"_s}));
    QVERIFY(b.root.SetModified(u"work/one/a.txt"_s, QDateTime(QDate(2001, 1, 1), QTime(12, 0))));
    QVERIFY(b.root.SetModified(u"work/two/a.txt"_s, QDateTime(QDate(2002, 1, 1), QTime(12, 0))));
    QVERIFY(b.Open(false, true));
    b.Preview(TemplateArgs {u"[Folder] [Modified:YYYY] [Name]"_s});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {u"one 2001 a.txt"_s, u"two 2002 a.txt"_s}));
    QCOMPARE(b.Reasons(), QStringList(2, QString()));
}

void TestFolderRows::addItems_withSidecars_addsNoSidecarRow()
{
    // A folder added with its files keeps its sidecars off the rows, as a
    // listing does; they move with their files.
    RowsBench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    QVERIFY(b.Make({u"a.txt"_s, u"other/p.jpg"_s, u"other/p.xmp"_s}));
    FolderSession session(b.grid, b.settings);
    QVERIFY(session.Open(b.work));
    QString error;
    session.AddItems({b.work + u"other"_s}, b.view, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList names;
    for (int r = 1; r < b.grid.Rows(); ++r)
        names << b.grid.TextMatrix(r, FileGridModel::ColFileName);
    QCOMPARE(names, (QStringList {u"a.txt"_s, u"p.jpg"_s}));
}

void TestFolderRows::folderRowEdited_isRenamedAsAFolder()
{
    // The in-place edit of a folder's row renames the folder; the rows of
    // its files name it as it is now.
    RowsBench b;
    QVERIFY(b.Make({u"sub/in.txt"_s}));
    QVERIFY(b.Open(true, true));
    QCOMPARE(b.Rows(), (QStringList {u"|sub||"_s, u"sub|in.txt|1 KB|txt"_s}));
    const CommandReport report = b.session.RenameEdited(b.grid.FileAt(1), u"renamed"_s, b.ask);
    QVERIFY2(report.Ran(), qPrintable(report.Error));
    QCOMPARE(b.Tree(), (QStringList {u"renamed/"_s, u"renamed/in.txt=sub/in.txt"_s}));
    QCOMPARE(b.Rows(), (QStringList {u"|renamed||"_s, u"renamed|in.txt|1 KB|txt"_s}));
    QVERIFY(b.journal.Batches(1).front().Header.Folders);
    // Its files rename through the folder where it is now.
    b.CheckOnly({u"in.txt"_s});
    b.Preview(PrefixSuffixArgs {u"x_"_s, u""_s});
    QCOMPARE(b.Apply().Count(RecordOutcome::Renamed), 1);
    QCOMPARE(b.Tree(), (QStringList {u"renamed/"_s, u"renamed/x_in.txt=sub/in.txt"_s}));
}

QTEST_GUILESS_MAIN(TestFolderRows)
#include "tst_folderrows.moc"
