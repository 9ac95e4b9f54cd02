// The folder session without a window: the listing keeps the folder's names
// and a watch on it, so that the check of new names knows what changed since
// the listing without reading the folder again.

#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "common/workflowbench.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"
#include "workflow/selection.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestFolderSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void watch_marksWhatChangedSinceTheListing();
    void watchOverflow_readsTheFolderAgain();
    void ownRenames_areNoNewFiles();
    void safeNamesSetting_reachesPreviewAndSubFolders();
    void largeBatch_isRenamedUnwatchedAndTheCheckReadsAgain();
    void historyHoldsTheInodesTheNamesHoldAtApply_data();
    void historyHoldsTheInodesTheNamesHoldAtApply();
    void reorderedAfterPreview_outcomesStayWithTheirFiles_data();
    void reorderedAfterPreview_outcomesStayWithTheirFiles();
    void twoFolders_oneCommandOfTwoBatches();
};

namespace {

struct Session {
    TempFolder root;
    FileGridModel grid;
    GlobalSettingsRecord settings = WorkflowSettings();
    FolderSession folder {grid, settings};
    ScriptedPrompter ask;
    RecordingWorkflowView view;

    bool Open(const QStringList& names)
    {
        for (const QString& name : names)
            if (!root.AddFileWithText(name, name.toUtf8()))
                return false;
        if (!folder.Open(root.Path()))
            return false;
        SelectAll(grid);
        return true;
    }
    void Prefix(const QString& prefix)
    {
        RuleControls controls;
        controls.Tab = RuleTabKey::PrefixSuffix;
        controls.TxtPrefix = prefix;
        folder.Preview(ask, view, controls);
    }
    // Per row: its conflict reason, "" for none.
    QStringList Reasons() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.ConflictReason(r);
        return out;
    }
};

} // namespace

void TestFolderSession::watch_marksWhatChangedSinceTheListing()
{
    // After the listing another program takes a.txt's new name, removes
    // b.txt and adds new.txt and a hidden file.
    Session s;
    QVERIFY(s.Open({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}));
    QVERIFY(s.root.AddFileWithText(u"xa.txt"_s, "intruder"));
    QVERIFY(s.root.AddFileWithText(u"new.txt"_s, "new"));
    QVERIFY(s.root.AddFileWithText(u".hidden"_s, "hidden"));
    QVERIFY(QFile::remove(s.root.PathOf(u"b.txt"_s)));
    QVERIFY(s.folder.Folder()->KnowsNames());

    s.Prefix(u"x"_s);
    QCOMPARE(s.Reasons(), (QStringList {u"xa.txt already exists"_s, u"b.txt no longer exists"_s, QString()}));
    QCOMPARE(s.grid.ConflictLevelOf(2), FileGridModel::ConflictLevel::Blocks);
    // xa.txt and new.txt would be listed by F5; the hidden file would not.
    QCOMPARE(s.view.message, u"Done. 2 new file(s) appeared (F5 shows them)."_s);
    QVERIFY(s.folder.Folder()->KnowsNames());

    // F5 reads the folder again: the same names are no longer new.
    QVERIFY(s.folder.Reload());
    SelectAll(s.grid);
    s.Prefix(u"y"_s);
    QCOMPARE(s.view.message, u"Done."_s);
    QCOMPARE(s.Reasons(), QStringList(4, QString()));
}

void TestFolderSession::watchOverflow_readsTheFolderAgain()
{
    // More changes than the kernel queues: the watch loses track, and the
    // check reads the folder afresh, with the same marks.
    QFile limit(u"/proc/sys/fs/inotify/max_queued_events"_s);
    QVERIFY(limit.open(QIODevice::ReadOnly));
    const int queued = limit.readAll().trimmed().toInt();
    if (queued <= 0 || queued > 100000)
        QSKIP("the kernel queues too many events to overflow here in a test's time");
    Session s;
    QVERIFY(s.Open({u"a.txt"_s, u"b.txt"_s}));
    QVERIFY(s.root.AddFileWithText(u"xa.txt"_s, "intruder"));
    QVERIFY(QFile::remove(s.root.PathOf(u"b.txt"_s)));
    for (int i = 0; i <= queued; ++i) {
        QFile f(s.root.PathOf(u".filler%1"_s.arg(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(!s.folder.Folder()->KnowsNames());

    s.Prefix(u"x"_s);
    QCOMPARE(s.Reasons(), (QStringList {u"xa.txt already exists"_s, u"b.txt no longer exists"_s}));
    QCOMPARE(s.view.message, u"Done."_s); // what appeared is not known
    // The check's read watches the folder again, with nothing of the full
    // queue left over to lose track at once.
    QVERIFY(s.folder.Folder()->KnowsNames());
    QVERIFY(s.root.AddFileWithText(u"late.txt"_s, "late"));
    s.Prefix(u"y"_s);
    QCOMPARE(s.view.message, u"Done. 1 new file(s) appeared (F5 shows them)."_s);

    // An overflow nobody read before F5 is the old watch's, not the new one's.
    for (int i = 0; i <= queued; ++i)
        QVERIFY(QFile::remove(s.root.PathOf(u".filler%1"_s.arg(i))));
    QVERIFY(s.folder.Reload());
    SelectAll(s.grid);
    QVERIFY(s.root.AddFileWithText(u"later.txt"_s, "later"));
    s.Prefix(u"z"_s);
    QCOMPARE(s.view.message, u"Done. 1 new file(s) appeared (F5 shows them)."_s);
}

void TestFolderSession::ownRenames_areNoNewFiles()
{
    // The names an Apply gave are in the grid already, and the check sees
    // the folder as the batch left it.
    Session s;
    QVERIFY(s.Open({u"a.txt"_s, u"b.txt"_s}));
    s.Prefix(u"x"_s);
    s.folder.Apply(s.ask, s.view, false);
    QCOMPARE(s.root.Names(), (QStringList {u"xa.txt"_s, u"xb.txt"_s}));
    SelectAll(s.grid);
    s.Prefix(u"a"_s);
    QCOMPARE(s.view.message, u"Done."_s);
    QCOMPARE(s.Reasons(), QStringList(2, QString()));
}

void TestFolderSession::safeNamesSetting_reachesPreviewAndSubFolders()
{
    // The setting as Preferences leaves it in the record: the next preview,
    // the sub-folders' list in Apply's question and their renames follow it.
    Session s;
    QVERIFY(s.root.AddFolder(u"sub"_s));
    QVERIFY(s.root.AddFileWithText(u"sub/b.txt"_s, "b"));
    QVERIFY(s.Open({u"a.txt"_s}));
    s.Prefix(u"10:30-"_s);
    QCOMPARE(s.grid.TextMatrix(1, FileGridModel::ColNewFileName), u"10:30-a.txt"_s);
    s.settings.SafeNames = true;
    s.Prefix(u"10:30-"_s);
    QCOMPARE(s.grid.TextMatrix(1, FileGridModel::ColNewFileName), u"10_30-a.txt"_s);
    s.ask.answers = {Prompter::Answer::Yes};
    s.folder.Apply(s.ask, s.view, true);
    QCOMPARE(s.ask.details, u"sub/b.txt -> sub/10_30-b.txt"_s);
    QCOMPARE(s.root.Names(), (QStringList {u"10_30-a.txt"_s}));
    QCOMPARE(s.root.Names(u"sub"_s), (QStringList {u"10_30-b.txt"_s}));
}

void TestFolderSession::largeBatch_isRenamedUnwatchedAndTheCheckReadsAgain()
{
    // A batch too large for the watch to follow renames without it; the
    // next check reads the folder and still sees what another program did.
    Session s;
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names << u"f%1.txt"_s.arg(i, 4, 10, QLatin1Char('0'));
    QVERIFY(s.Open(names));
    s.Prefix(u"x"_s);
    s.folder.Apply(s.ask, s.view, false);
    QCOMPARE(s.view.message, u"5000 file(s) renamed successfully."_s);
    QVERIFY(!s.folder.Folder()->KnowsNames());
    QVERIFY(s.root.AddFileWithText(u"yxf0000.txt"_s, "intruder"));
    SelectAll(s.grid);
    s.Prefix(u"y"_s);
    QCOMPARE(s.grid.ConflictReason(1), u"yxf0000.txt already exists"_s);
    QCOMPARE(s.grid.ConflictLevelOf(2), FileGridModel::ConflictLevel::None);
    QVERIFY(s.folder.Folder()->KnowsNames());
}

void TestFolderSession::historyHoldsTheInodesTheNamesHoldAtApply_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing changed since the listing") << QString();
    QTest::newRow("a file replaced after the listing") << u"replace"_s;
    QTest::newRow("a link among the files") << u"link"_s;
}

void TestFolderSession::historyHoldsTheInodesTheNamesHoldAtApply()
{
    // Whether the inodes come from the listing (nothing changed since) or
    // from a fresh read, each renamed file is journaled by its own inode,
    // a link by the link's, and every file is renamed.
    QFETCH(QString, change);
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    Journal journal;
    QVERIFY(journal.Open(Journal::DefaultPath()));
    BatchJournal history(journal);
    Session s;
    s.folder.SetHistory(&history);
    QVERIFY(s.root.AddFileWithText(u"target"_s, "target")); // hidden from the list by its pattern below
    if (change == u"link"_s)
        QVERIFY(::symlink("target", QFile::encodeName(s.root.PathOf(u"c.txt"_s)).constData()) == 0);
    QVERIFY(s.folder.CommitPattern(u"*.txt"_s, s.view) != FolderSession::PatternChange::Invalid);
    QVERIFY(s.Open({u"a.txt"_s, u"b.txt"_s}));
    s.Prefix(u"x"_s);
    if (change == u"replace"_s) {
        QVERIFY(s.root.AddFileWithText(u"new.tmp"_s, "replacement"));
        QVERIFY(::rename(QFile::encodeName(s.root.PathOf(u"new.tmp"_s)).constData(),
                    QFile::encodeName(s.root.PathOf(u"b.txt"_s)).constData())
            == 0);
    }
    s.folder.Apply(s.ask, s.view, false);
    const int files = change == u"link"_s ? 3 : 2;
    QCOMPARE(s.view.message, u"%1 file(s) renamed successfully."_s.arg(files));
    const std::vector<JournalFile> journaled = journal.Files(journal.Batches(1).front().Id);
    QCOMPARE(int(journaled.size()), files);
    for (const JournalFile& f : journaled) {
        struct stat st { };
        QVERIFY(::lstat(QFile::encodeName(s.root.PathOf(QString::fromUtf8(f.NewName))).constData(), &st) == 0);
        QCOMPARE(f.Inode, quint64(st.st_ino));
    }
}

void TestFolderSession::reorderedAfterPreview_outcomesStayWithTheirFiles_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("sorted by name, descending") << u"sort"_s;
    QTest::newRow("a row moved") << u"move"_s;
}

void TestFolderSession::reorderedAfterPreview_outcomesStayWithTheirFiles()
{
    // After the preview the rows take another order, and one file's new name
    // is taken before Apply: every row, tooltip and history record still
    // speaks of its own file.
    QFETCH(QString, change);
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    Journal journal;
    QVERIFY(journal.Open(Journal::DefaultPath()));
    BatchJournal history(journal);
    Session s;
    s.folder.SetHistory(&history);
    QVERIFY(s.Open({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}));
    s.Prefix(u"x"_s);
    if (change == u"sort"_s)
        s.grid.SortByColumn(FileGridModel::ColFileName, Qt::DescendingOrder);
    else
        s.grid.MoveRow(1, 4);
    QVERIFY(s.root.AddFileWithText(u"xc.txt"_s, "taken"));

    s.folder.Apply(s.ask, s.view, false);

    QCOMPARE(s.root.Names(), (QStringList {u"c.txt"_s, u"xa.txt"_s, u"xb.txt"_s, u"xc.txt"_s, u"xd.txt"_s}));
    for (int r = 1; r < s.grid.Rows(); ++r) {
        const QString name = s.grid.TextMatrix(r, FileGridModel::ColFileName);
        const bool failed = name == u"c.txt"_s;
        QCOMPARE(s.grid.TextMatrix(r, FileGridModel::ColNewFileName),
            failed ? u"Rename File (Error)"_s : u"Rename File (OK)"_s);
        QCOMPARE(s.grid.OutcomeReason(r), failed ? u"xc.txt already exists"_s : QString());
        QCOMPARE(s.grid.data(s.grid.index(r - 1, FileGridModel::ColNewFileName), Qt::ToolTipRole).toString(),
            failed ? u"xc.txt already exists"_s : QString());
        if (!failed)
            QCOMPARE(QFile(s.root.PathOf(name)).size(), qint64(5)); // its own content: "a.txt"
    }
    QCOMPARE(s.grid.TextMatrix(1, FileGridModel::ColFileName), change == u"sort"_s ? u"xd.txt"_s : u"xb.txt"_s);
    // The history: each record's old and new name, and its outcome.
    const qint64 id = journal.Batches(1).front().Id;
    const std::vector<JournalFile> files = journal.Files(id);
    const QByteArray outcomes = journal.Outcomes(id);
    const QStringList reasons = journal.Reasons(id);
    QCOMPARE(int(files.size()), 4);
    for (size_t i = 0; i < files.size(); ++i) {
        QCOMPARE(files[i].NewName, "x" + files[i].OldName);
        const bool failed = files[i].OldName == "c.txt";
        QCOMPARE(FileOutcome(outcomes.at(qsizetype(i))), failed ? FileOutcome::Failed : FileOutcome::Renamed);
        QCOMPARE(reasons.value(qsizetype(i)), failed ? u"xc.txt already exists"_s : QString());
    }

    // Undo puts back the three renamed, each on its own row.
    s.folder.Undo(s.ask, s.view);
    QCOMPARE(s.root.Names(), (QStringList {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"xc.txt"_s}));
    for (int r = 1; r < s.grid.Rows(); ++r) {
        const QString name = s.grid.TextMatrix(r, FileGridModel::ColFileName);
        QCOMPARE(s.grid.TextMatrix(r, FileGridModel::ColNewFileName),
            name == u"c.txt"_s ? u"Rename File (Error)"_s : u"Undo (OK)"_s);
        QCOMPARE(s.root.Contents(name), name.toUtf8());
    }
}

void TestFolderSession::twoFolders_oneCommandOfTwoBatches()
{
    // Files of two folders in one store: the plan over both is checked per
    // folder, renamed as one batch per folder through each folder's own
    // descriptor, journaled as one command, and undone in one step.
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    Journal journal;
    QVERIFY(journal.Open(Journal::DefaultPath()));
    BatchJournal history(journal);
    Session s;
    s.folder.SetHistory(&history);
    QVERIFY(s.root.AddFolder(u"one"_s));
    QVERIFY(s.root.AddFolder(u"two"_s));
    for (const QString& name : {u"one/a.txt"_s, u"one/b.txt"_s, u"two/a.txt"_s, u"two/c.txt"_s})
        QVERIFY(s.root.AddFileWithText(name, name.toUtf8()));
    QVERIFY(s.folder.Open(s.root.PathOf(u"one"_s)));
    QVERIFY(s.folder.AddFolder(s.root.PathOf(u"two"_s)));
    QCOMPARE(s.folder.Store().FolderCount(), 2);
    QCOMPARE(s.grid.Rows(), 5);
    SelectAll(s.grid);
    // Both folders' a.txt become xa.txt: no conflict, they lie apart.
    s.Prefix(u"x"_s);
    QCOMPARE(s.Reasons(), QStringList(4, QString()));
    QVERIFY(s.view.applyEnabled);

    const CommandReport report = s.folder.Apply(s.ask, s.view, false);

    QCOMPARE(report.Count(RecordOutcome::Renamed), 4);
    QCOMPARE(s.root.Names(u"one"_s), (QStringList {u"xa.txt"_s, u"xb.txt"_s}));
    QCOMPARE(s.root.Names(u"two"_s), (QStringList {u"xa.txt"_s, u"xc.txt"_s}));
    QCOMPARE(s.root.Contents(u"two/xa.txt"_s), QByteArray("two/a.txt"));
    QCOMPARE(s.view.message, u"4 file(s) renamed successfully."_s);
    const std::vector<BatchSummary> batches = journal.Batches(10);
    QCOMPARE(int(batches.size()), 2);
    QCOMPARE(batches[0].Header.Group, batches[1].Id); // the second joins the first's command
    QStringList folders;
    for (const BatchSummary& b : batches)
        folders << QString::fromUtf8(b.Header.Folder).mid(s.root.Path().size()) + u':' + QString::number(b.FileCount);
    // Newest first: the records run from the last to the first, so the
    // second folder's batch ran first.
    QCOMPARE(folders, (QStringList {u"one/:2"_s, u"two/:2"_s}));

    s.folder.Undo(s.ask, s.view);
    QCOMPARE(s.root.Names(u"one"_s), (QStringList {u"a.txt"_s, u"b.txt"_s}));
    QCOMPARE(s.root.Names(u"two"_s), (QStringList {u"a.txt"_s, u"c.txt"_s}));
    QCOMPARE(s.root.Contents(u"two/a.txt"_s), QByteArray("two/a.txt"));
    QCOMPARE(s.view.message, u"4 file(s) renamed successfully."_s);
}

QTEST_GUILESS_MAIN(TestFolderSession)
#include "tst_foldersession.moc"
