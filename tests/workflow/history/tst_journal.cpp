#include "base/batchplan.h"
#include "common/journalheader.h"
#include "common/rootguards.h"
#include "common/workflowbench.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QtTest>

#include <QDirIterator>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

quint64 inodeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

int modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The commands' fixture with a history in its own state folder.
struct HistoryBench : WorkflowBench {
    TempFolder stateRoot; // beside the work root, so its snapshots see only the user's files
    QString state = stateRoot.Path() + QStringLiteral("state");
    Journal journal;
    BatchJournal history {journal};

    HistoryBench()
    {
        qputenv("XDG_STATE_HOME", state.toUtf8());
        session.SetHistory(&history);
    }
    bool AddFiles(const QStringList& names)
    {
        for (const QString& name : names)
            if (!root.AddFileWithText(QStringLiteral("work/") + name, name.toUtf8()))
                return false;
        return LoadAndCheckAll();
    }
};

// Every entry under root with its kind, mode, owner and contents (or link
// target): what a refused history must leave exactly as it was.
QStringList treeState(const QString& root)
{
    QStringList out;
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        QString what;
        if (S_ISLNK(st.st_mode)) {
            what = QStringLiteral("-> ") + QFile::symLinkTarget(path);
        } else if (S_ISREG(st.st_mode)) {
            QFile f(path);
            what = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QStringLiteral("?");
        }
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(path.mid(root.size()), QString::number(st.st_mode, 8), QString::number(st.st_uid), what);
    }
    out.sort();
    return out;
}

// The file at path becomes uid 1234's with the given mode; "" or why not.
QString giveAway(const QString& path, mode_t mode)
{
    const QByteArray p = QFile::encodeName(path);
    if (::lchown(p.constData(), 1234, 1234) != 0)
        return QStringLiteral("giving a file to another user needs root: ") + SystemErrorText(errno);
    if (::chmod(p.constData(), mode) != 0)
        return QStringLiteral("cannot set the mode: ") + SystemErrorText(errno);
    return QString();
}

JournalFile file(const char* oldName, const char* newName, quint64 inode)
{
    return JournalFile {QByteArray(oldName), QByteArray(newName), QByteArray(), inode};
}

} // namespace

class tst_Journal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultPath_followsXdgStateHome_data();
    void defaultPath_followsXdgStateHome();
    void open_createsPrivateFolderAndFile();
    void origin_isTheWindowsUnlessSaidOtherwise();
    void databaseOfVersion1_opensAndGainsTheOrigin();
    void batch_roundTripsRawNamesAndEnding();
    void unfinished_isEveryBatchWithoutEndOldestFirst();
    void end_keepsEachFailedFilesReason();
    void corruptFile_isMovedAsideAndANewOneStarted();
    void open_keepsTheNewest1000Batches();
    void batchOf100000Files_fits_data();
    void batchOf100000Files_fits();
    void apply_journalsEveryFileWithItsInodeBeforeRenaming();
    void undo_isABatchThatMarksTheApplyUndone();
    void apply_journalsNoTemporaryName();
    void lockedHistory_asksAndNoRenamesNothing_data();
    void lockedHistory_asksAndNoRenamesNothing();
    void fullDisk_asksBeforeRenaming();
    void corruptFileThatCannotBeMoved_asksBeforeRenaming();
    void foreignOrLinkedHistory_isRefusedAndLeftAsItWas_data();
    void foreignOrLinkedHistory_isRefusedAndLeftAsItWas();
    void linkedHistory_applyAsksAndRenamesWithoutIt();
};

void tst_Journal::defaultPath_followsXdgStateHome_data()
{
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << QByteArray("/srv/state") << QStringLiteral("/srv/state/torvane/history.sqlite3");
    QTest::newRow("unset") << QByteArray()
                           << QDir::homePath() + QStringLiteral("/.local/state/torvane/history.sqlite3");
    QTest::newRow("relative-ignored") << QByteArray("rel/state")
                                      << QDir::homePath() + QStringLiteral("/.local/state/torvane/history.sqlite3");
    QTest::newRow("portable-beside-its-settings")
        << QByteArray("/srv/state") << QStringLiteral("/opt/torvane/Settings/history.sqlite3");
}

void tst_Journal::defaultPath_followsXdgStateHome()
{
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    if (xdg.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", xdg);
    const QString path = QTest::currentDataTag() == QByteArray("portable-beside-its-settings")
        ? Journal::DefaultPath(QStringLiteral("/opt/torvane/Settings/"))
        : Journal::DefaultPath();
    qputenv("XDG_STATE_HOME", saved);
    QCOMPARE(path, expected);
}

void tst_Journal::open_createsPrivateFolderAndFile()
{
    TempFolder root;
    Journal j;
    QVERIFY2(j.Open(root.PathOf(QStringLiteral("state/torvane/history.sqlite3"))), qPrintable(j.Error()));
    QCOMPARE(modeOf(root.PathOf(QStringLiteral("state/torvane"))), 0700);
    QCOMPARE(modeOf(root.PathOf(QStringLiteral("state/torvane/history.sqlite3"))), 0600);
    QVERIFY(j.Batches().empty());
}

// Each batch says where it was started: the window, unless the run without
// a window set the journal's origin, or the header names one itself.
void tst_Journal::origin_isTheWindowsUnlessSaidOtherwise()
{
    TempFolder root;
    Journal j;
    QVERIFY(j.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    BatchHeader header = ApplyHeader(QByteArray("/data/"), 1, 2, QStringLiteral("Date"));
    const std::optional<qint64> window = j.Begin(header, {file("a", "b", 3)});
    j.SetOrigin(kOriginCommandLine);
    const std::optional<qint64> script = j.Begin(header, {file("b", "c", 3)});
    header.Origin = kOriginWindow;
    const std::optional<qint64> named = j.Begin(header, {file("c", "d", 3)});
    QVERIFY(window && script && named);

    Journal reopened;
    QVERIFY(reopened.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    QCOMPARE(reopened.Batch(*window)->Header.Origin, QStringLiteral("Window"));
    QCOMPARE(reopened.Batch(*script)->Header.Origin, QStringLiteral("Command line"));
    QCOMPARE(reopened.Batch(*named)->Header.Origin, QStringLiteral("Window"));
}

// A history written before batches kept their origin (schema version 1, as
// the program made it) opens with its batches, each of unknown origin, and
// takes new batches with theirs.
void tst_Journal::databaseOfVersion1_opensAndGainsTheOrigin()
{
    TempFolder root;
    const QString path = root.PathOf(QStringLiteral("old.sqlite3"));
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const char* const old = R"sql(
CREATE TABLE batches(id INTEGER PRIMARY KEY, started_ms INTEGER NOT NULL, kind TEXT NOT NULL,
    rule_tab TEXT NOT NULL, folder BLOB NOT NULL, folder_dev INTEGER NOT NULL, folder_ino INTEGER NOT NULL,
    file_count INTEGER NOT NULL, undoes INTEGER, ended_ms INTEGER, ending TEXT,
    renamed INTEGER NOT NULL DEFAULT 0, failed INTEGER NOT NULL DEFAULT 0, outcomes BLOB, undone_by INTEGER);
CREATE TABLE batch_files(batch INTEGER PRIMARY KEY, names BLOB NOT NULL, inodes BLOB NOT NULL);
CREATE INDEX batches_by_folder ON batches(folder_dev, folder_ino);
PRAGMA user_version = 1;
INSERT INTO batches(id, started_ms, kind, rule_tab, folder, folder_dev, folder_ino, file_count, ended_ms, ending,
    renamed, outcomes) VALUES(7, 1766600000000, 'Apply', 'Date', X'2F6F6C642F', 1, 2, 1, 1766600000500,
    'Finished', 1, X'01');
INSERT INTO batch_files(batch, names, inodes) VALUES(7, X'610062000000', X'0300000000000000');
)sql";
        QCOMPARE(sqlite3_exec(db, old, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    Journal j;
    QVERIFY2(j.Open(path), qPrintable(j.Error()));
    QVERIFY(j.MovedAside().isEmpty());
    const std::optional<BatchSummary> before = j.Batch(7);
    QVERIFY(before);
    QCOMPARE(before->Header.Kind, BatchKind::Apply);
    QCOMPARE(before->Header.Folder, QByteArray("/old/"));
    QCOMPARE(before->Renamed, qint64(1));
    QCOMPARE(before->Header.Origin, QString());
    QCOMPARE(before->Header.Folders, false);
    QCOMPARE(j.Files(7).at(0).NewName, QByteArray("b"));
    const std::optional<qint64> id = j.Begin(ApplyHeader(QByteArray("/old/"), 1, 2), {file("b", "c", 3)});
    QVERIFY2(id, qPrintable(j.Error()));
    QCOMPARE(j.Batch(*id)->Header.Origin, QStringLiteral("Window"));

    // Opened again, it is the database of today and keeps both.
    Journal again;
    QVERIFY(again.Open(path));
    QCOMPARE(again.Batches().size(), size_t(2));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
    QCOMPARE(sqlite3_step(version), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(version, 0), 5);
    sqlite3_finalize(version);
    sqlite3_close(db);
}

void tst_Journal::batch_roundTripsRawNamesAndEnding()
{
    TempFolder root;
    Journal j;
    QVERIFY(j.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    const BatchHeader header = ApplyHeader(QByteArray("/data/f\xff/"), 41, 42, QStringLiteral("Date"));
    const std::vector<JournalFile> files {file("a\xfe.txt", "b.txt", 7),
        JournalFile {QByteArray("c.txt"), QByteArray("d.txt"), QByteArray(".tmp1"), 8}, file("", "e", 9)};
    const std::optional<qint64> id = j.Begin(header, files);
    QVERIFY2(id, qPrintable(j.Error()));

    Journal reopened;
    QVERIFY(reopened.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    const std::vector<JournalFile> back = reopened.Files(*id);
    QCOMPARE(back.size(), size_t(3));
    QCOMPARE(back[0].OldName, QByteArray("a\xfe.txt"));
    QCOMPARE(back[0].NewName, QByteArray("b.txt"));
    QCOMPARE(back[0].Inode, quint64(7));
    QCOMPARE(back[1].TempName, QByteArray(".tmp1"));
    QCOMPARE(back[2].OldName, QByteArray());
    std::optional<BatchSummary> b = reopened.Batch(*id);
    QVERIFY(b);
    QCOMPARE(b->Header.Folder, QByteArray("/data/f\xff/"));
    QCOMPARE(b->Header.FolderDevice, quint64(41));
    QCOMPARE(b->Header.FolderInode, quint64(42));
    QCOMPARE(b->Header.RuleTab, QStringLiteral("Date"));
    QCOMPARE(b->FileCount, qint64(3));
    QVERIFY(!b->Ended);

    QVERIFY(reopened.End(*id, QStringLiteral("Finished"), QByteArray("\1\2\1", 3), 2, 1));
    b = reopened.Batch(*id);
    QVERIFY(b->Ended);
    QCOMPARE(b->Ending, QStringLiteral("Finished"));
    QCOMPARE(b->Renamed, qint64(2));
    QCOMPARE(b->Failed, qint64(1));
    QCOMPARE(reopened.Outcomes(*id), QByteArray("\1\2\1", 3));
}

void tst_Journal::unfinished_isEveryBatchWithoutEndOldestFirst()
{
    TempFolder root;
    Journal j;
    QVERIFY(j.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    const BatchHeader header = ApplyHeader(QByteArray("/x/"), 1, 2);
    const qint64 first = *j.Begin(header, {file("a", "b", 1)});
    QCOMPARE(j.Unfinished().size(), size_t(1));
    QCOMPARE(j.Unfinished().front().Id, first);
    // A newer batch that ends does not hide the older one that did not.
    const qint64 second = *j.Begin(header, {file("b", "c", 1)});
    QVERIFY(j.End(second, QStringLiteral("Finished"), QByteArray("\1"), 1, 0));
    const qint64 third = *j.Begin(header, {file("c", "d", 1)});
    // A recovery cut off is finished by recovering its batch again, never
    // offered itself.
    BatchHeader recovery = header;
    recovery.Kind = BatchKind::Recovery;
    recovery.Recovers = first;
    const qint64 fourth = *j.Begin(recovery, {file("b", "a", 1)});
    std::vector<qint64> ids;
    for (const BatchSummary& b : j.Unfinished())
        ids.push_back(b.Id);
    QCOMPARE(ids, (std::vector<qint64> {first, third}));
    QCOMPARE(j.UnendedRecoveriesOf(first), std::vector<qint64> {fourth});
    QVERIFY(j.End(first, QStringLiteral("Interrupted"), QByteArray(), 0, 0));
    QCOMPARE(j.Unfinished().front().Id, third);
    // An end that names no batch is no end.
    QVERIFY(!j.End(9999, QStringLiteral("Finished"), QByteArray(), 0, 0));
    const std::vector<BatchSummary> list = j.Batches();
    QCOMPARE(list.size(), size_t(4));
    QCOMPARE(list[0].Id, fourth);
    QCOMPARE(list[0].Header.Recovers, first);
}

void tst_Journal::end_keepsEachFailedFilesReason()
{
    TempFolder root;
    Journal j;
    QVERIFY(j.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    const qint64 id = *j.Begin(ApplyHeader(QByteArray("/x/"), 1, 2), {file("a", "b", 1), file("c", "d", 2)});
    QVERIFY(j.End(
        id, QStringLiteral("Finished"), QByteArray("\1\2", 2), 1, 1, {QString(), QStringLiteral("Permission denied")}));
    QCOMPARE(j.Reasons(id), (QStringList {QString(), QStringLiteral("Permission denied")}));
}

void tst_Journal::corruptFile_isMovedAsideAndANewOneStarted()
{
    TempFolder root;
    const QString path = root.PathOf(QStringLiteral("torvane/history.sqlite3"));
    QVERIFY(root.AddFolder(QStringLiteral("torvane")));
    const QByteArray garbage = QByteArray("this is not a database ").repeated(200);
    QVERIFY(root.AddFileWithText(QStringLiteral("torvane/history.sqlite3"), garbage));

    Journal j;
    QVERIFY2(j.Open(path), qPrintable(j.Error()));
    QVERIFY(j.MovedAside().startsWith(path + QStringLiteral(".corrupt-")));
    QFile aside(j.MovedAside());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), garbage);
    QVERIFY(j.Begin(ApplyHeader(QByteArray("/x/"), 1, 2), {}));
    QCOMPARE(j.Batches().size(), size_t(1));
}

void tst_Journal::open_keepsTheNewest1000Batches()
{
    TempFolder root;
    const QString path = root.PathOf(QStringLiteral("h.sqlite3"));
    {
        Journal j;
        QVERIFY(j.Open(path));
        // One transaction keeps the set-up quick; Begin commits each batch.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                     "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1004) "
                     "INSERT INTO batches(id, started_ms, kind, rule_tab, folder, folder_dev, folder_ino, file_count, "
                     "ended_ms) SELECT i, i, 'Apply', '', x'2f', 1, 1, 1, i FROM n; "
                     "INSERT INTO batch_files SELECT id, x'6100620000', x'0700000000000000' FROM batches; COMMIT;",
                     nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
        QCOMPARE(j.Batches(5000).size(), size_t(1004));
    }
    Journal j;
    QVERIFY(j.Open(path));
    const std::vector<BatchSummary> list = j.Batches(5000);
    QCOMPARE(list.size(), size_t(1000));
    QCOMPARE(list.front().Id, qint64(1004));
    QCOMPARE(list.back().Id, qint64(5));
    QVERIFY(j.Files(4).empty());
    QCOMPARE(j.Files(5).size(), size_t(1));
    QCOMPARE(j.Files(5).front().OldName, QByteArray("a"));
    QCOMPARE(j.Files(5).front().NewName, QByteArray("b"));
    QCOMPARE(j.Files(5).front().TempName, QByteArray());
    QCOMPARE(j.Files(5).front().Inode, quint64(7));
}

void tst_Journal::batchOf100000Files_fits_data()
{
    // Streamed, the rows are written into the blob in blocks (2.4 MB of
    // names here, four blocks and a rest): every file must come back whole
    // across each block's edge.
    QTest::addColumn<bool>("streamed");
    QTest::newRow("bound") << false;
    QTest::newRow("streamed") << true;
}

void tst_Journal::batchOf100000Files_fits()
{
    QFETCH(bool, streamed);
    TempFolder root;
    Journal j;
    QVERIFY(j.Open(root.PathOf(QStringLiteral("h.sqlite3"))));
    std::vector<JournalFile> files;
    for (int i = 0; i < 100000; ++i)
        files.push_back(JournalFile {QByteArray("IMG_") + QByteArray::number(i) + ".JPG",
            QByteArray::number(i).rightJustified(6, '0') + ".JPG", QByteArray(), quint64(1000 + i)});
    std::optional<qint64> id;
    if (streamed) {
        JournalRows rows;
        rows.Count = qint64(files.size());
        rows.Streamed = [&](qint64 i) {
            const JournalFile& f = files[size_t(i)];
            return JournalRows::FileView {f.OldName, f.NewName, f.TempName, f.Inode};
        };
        id = j.BeginRows(ApplyHeader("/x/", 1, 2), rows);
    } else {
        id = j.Begin(ApplyHeader("/x/", 1, 2), files);
    }
    QVERIFY2(id, qPrintable(j.Error()));
    QVERIFY(j.End(*id, QStringLiteral("Finished"), QByteArray(100000, '\1'), 100000, 0));
    const std::vector<JournalFile> back = j.Files(*id);
    QCOMPARE(back.size(), size_t(100000));
    for (size_t i = 0; i < files.size(); ++i)
        if (back[i].OldName != files[i].OldName || back[i].NewName != files[i].NewName
            || back[i].Inode != files[i].Inode)
            QFAIL(qPrintable(QStringLiteral("file %1 came back as %2 -> %3 (%4)")
                                 .arg(i)
                                 .arg(QString::fromLatin1(back[i].OldName), QString::fromLatin1(back[i].NewName))
                                 .arg(back[i].Inode)));
    QCOMPARE(back.back().OldName, QByteArray("IMG_99999.JPG"));
    QCOMPARE(j.Batch(*id)->FileCount, qint64(100000));
}

void tst_Journal::apply_journalsEveryFileWithItsInodeBeforeRenaming()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    const quint64 inodeA = inodeOf(b.work + QStringLiteral("a.txt"));
    const quint64 inodeB = inodeOf(b.work + QStringLiteral("b.txt"));
    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    b.Apply();
    QCOMPARE(b.view.message, QStringLiteral("2 file(s) renamed successfully."));

    Journal reader;
    QVERIFY(reader.Open(Journal::DefaultPath()));
    const std::vector<BatchSummary> list = reader.Batches();
    QCOMPARE(list.size(), size_t(1));
    QCOMPARE(list[0].Header.Kind, BatchKind::Apply);
    QCOMPARE(list[0].Header.RuleTab, QStringLiteral("PrefixSuffix"));
    QCOMPARE(list[0].Header.Folder, QFile::encodeName(b.work));
    QCOMPARE(list[0].Header.FolderInode, inodeOf(b.work));
    QCOMPARE(list[0].Ending, QStringLiteral("Finished"));
    QCOMPARE(list[0].Renamed, qint64(2));
    // One row per planned move, in the order they run (the last record
    // first), none parked.
    const std::vector<JournalFile> files = reader.Files(list[0].Id);
    QCOMPARE(files.size(), size_t(2));
    QCOMPARE(files[1].OldName, QByteArray("a.txt"));
    QCOMPARE(files[1].NewName, QByteArray("xa.txt"));
    QCOMPARE(files[1].Inode, inodeA);
    QCOMPARE(files[1].TempName, QByteArray());
    QCOMPARE(files[0].OldName, QByteArray("b.txt"));
    QCOMPARE(files[0].Inode, inodeB);
    QCOMPARE(reader.Outcomes(list[0].Id), QByteArray("\1\1"));
    QVERIFY(b.ask.messages.isEmpty());
}

void tst_Journal::undo_isABatchThatMarksTheApplyUndone()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    b.Apply();
    b.Undo();
    QCOMPARE(b.root.Names(QStringLiteral("work")), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));

    Journal reader;
    QVERIFY(reader.Open(Journal::DefaultPath()));
    const std::vector<BatchSummary> list = reader.Batches();
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[0].Header.Kind, BatchKind::Undo);
    QCOMPARE(list[0].Header.Undoes, list[1].Id);
    QCOMPARE(list[1].UndoneBy, list[0].Id);
    const std::vector<JournalFile> files = reader.Files(list[0].Id);
    QCOMPARE(files.size(), size_t(2));
    // The undo list back, from the first to the last.
    QCOMPARE(files[0].OldName, QByteArray("xa.txt"));
    QCOMPARE(files[0].NewName, QByteArray("a.txt"));
    QCOMPARE(files[1].OldName, QByteArray("xb.txt"));
    QCOMPARE(files[1].NewName, QByteArray("b.txt"));
}

// A cycle and a swap go through a temporary name (or one exchange) taken when
// the park runs: no row carries one, since a batch cut off while a file waits
// there finds it by the temporary names' form and the file's inode.
void tst_Journal::apply_journalsNoTemporaryName()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("e"), QStringLiteral("f")}));
    const QStringList plan {QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>a"), QStringLiteral("d>e"),
        QStringLiteral("e>d"), QStringLiteral("f>f2")};
    b.PlanRenames(plan);
    b.Apply();
    QCOMPARE(b.view.message, QStringLiteral("6 file(s) renamed successfully."));
    QCOMPARE(b.root.Contents(QStringLiteral("work/b")), QByteArray("a"));
    QCOMPARE(b.root.Contents(QStringLiteral("work/d")), QByteArray("e"));

    const std::vector<BatchSummary> list = b.journal.Batches();
    const std::vector<JournalFile> files = b.journal.Files(list[0].Id);
    QCOMPARE(files.size(), size_t(6));
    // The records run from the last to the first, and are journaled so.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(files[size_t(i)].OldName, plan[5 - i].section(QLatin1Char('>'), 0, 0).toUtf8());
        QCOMPARE(files[size_t(i)].TempName, QByteArray());
    }
    QVERIFY(!b.root.Exists(QStringLiteral("work/") + TemporaryName(1)));
    QCOMPARE(b.journal.Outcomes(list[0].Id), QByteArray(6, '\1'));
}

void tst_Journal::lockedHistory_asksAndNoRenamesNothing_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::newRow("no-nothing-renamed") << Prompter::Answer::No
                                        << QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    QTest::newRow("yes-renamed-without-history")
        << Prompter::Answer::Yes << QStringList({QStringLiteral("xa.txt"), QStringLiteral("xb.txt")});
}

void tst_Journal::lockedHistory_asksAndNoRenamesNothing()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(QStringList, namesAfter);
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(b.journal.Open(Journal::DefaultPath()));
    // Another program holds the database's write lock.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(Journal::DefaultPath()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    b.ask.answers = {answer};
    b.Apply();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    QCOMPARE(b.ask.messages.size(), 1);
    QVERIFY2(b.ask.messages[0].text.startsWith(QStringLiteral("The rename history cannot be written (")),
        qPrintable(b.ask.messages[0].text));
    QVERIFY(b.ask.messages[0].text.contains(QStringLiteral("locked")));
    QVERIFY(b.ask.messages[0].text.endsWith(QStringLiteral("). Rename without history?")));
    QCOMPARE(b.ask.messages[0].buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(b.root.Names(QStringLiteral("work")), namesAfter);
    QVERIFY(b.journal.Batches().empty());
}

void tst_Journal::fullDisk_asksBeforeRenaming()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(QDir().mkpath(b.state));
    MountGuard mount;
    const QString reason = mount.MountTmpfs(b.state, "size=256k,mode=0700");
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY2(b.journal.Open(Journal::DefaultPath()), qPrintable(b.journal.Error()));
    QVERIFY2(fillUp(b.state + QStringLiteral("/filler")), "the tmpfs did not fill up");

    // Enough files that the batch cannot fit into pages the database has.
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names.append(QStringLiteral("file-with-a-long-name-%1.txt").arg(i, 4, 10, QLatin1Char('0')));
    QVERIFY(b.AddFiles(names));
    const DiskSnapshot before = b.Snapshot();
    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    b.ask.answers = {Prompter::Answer::No};
    b.Apply();
    QCOMPARE(b.ask.messages.size(), 1);
    QVERIFY2(b.ask.messages[0].text.startsWith(QStringLiteral("The rename history cannot be written (")),
        qPrintable(b.ask.messages[0].text));
    QVERIFY2(b.ask.messages[0].text.contains(QStringLiteral("full")), qPrintable(b.ask.messages[0].text));
    QVERIFY(DiskSnapshot::Moves(before, b.Snapshot()).isEmpty());

    // With Yes the batch runs without history and loses nothing.
    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();
    QCOMPARE(b.ask.messages.size(), 2);
    QCOMPARE(b.view.message, QStringLiteral("1002 file(s) renamed successfully."));
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, b.Snapshot()), QString());
}

void tst_Journal::corruptFileThatCannotBeMoved_asksBeforeRenaming()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    const QString folder = b.state + QStringLiteral("/torvane");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(b.stateRoot.AddFileWithText(QStringLiteral("state/torvane/history.sqlite3"), QByteArray(8192, 'z')));
    ImmutableGuard guard;
    const QString reason = guard.Set(folder);
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY(!b.journal.Open(Journal::DefaultPath()));

    const DiskSnapshot before = b.Snapshot();
    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    b.Apply();
    QCOMPARE(b.ask.messages.size(), 1);
    QVERIFY2(
        b.ask.messages[0].text.contains(QStringLiteral("cannot move the damaged")), qPrintable(b.ask.messages[0].text));
    QVERIFY(DiskSnapshot::Moves(before, b.Snapshot()).isEmpty());
    QCOMPARE(b.stateRoot.Contents(QStringLiteral("state/torvane/history.sqlite3")), QByteArray(8192, 'z'));
}

void tst_Journal::foreignOrLinkedHistory_isRefusedAndLeftAsItWas_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("refused"); // under the state folder
    QTest::addColumn<QString>("why");
    const QString file = QStringLiteral("torvane/history.sqlite3");
    const QString lock = QStringLiteral("torvane/history.sqlite3.lock");
    const QString link = QStringLiteral("is a link");
    const QString other = QStringLiteral("belongs to another user");
    QTest::newRow("file-links-to-a-foreign-file") << QStringLiteral("file-link-foreign") << file << link;
    QTest::newRow("file-links-to-another-database") << QStringLiteral("file-link-database") << file << link;
    QTest::newRow("folder-links-to-a-shared-folder")
        << QStringLiteral("folder-link-sticky") << QStringLiteral("torvane") << link;
    QTest::newRow("file-of-another-user") << QStringLiteral("file-foreign") << file << other;
    QTest::newRow("folder-of-another-user") << QStringLiteral("folder-foreign") << QStringLiteral("torvane") << other;
    QTest::newRow("file-hard-linked") << QStringLiteral("file-hardlink") << file << link;
    QTest::newRow("file-is-a-fifo") << QStringLiteral("file-fifo") << file << QStringLiteral("is not a regular file");
    QTest::newRow("lock-links-to-a-foreign-file") << QStringLiteral("lock-link-foreign") << lock << link;
    QTest::newRow("lock-of-another-user") << QStringLiteral("lock-foreign") << lock << other;
    QTest::newRow("wal-links-to-a-foreign-file")
        << QStringLiteral("wal-link-foreign") << QStringLiteral("torvane/history.sqlite3-wal") << link;
    QTest::newRow("shm-of-another-user") << QStringLiteral("shm-foreign")
                                         << QStringLiteral("torvane/history.sqlite3-shm") << other;
}

void tst_Journal::foreignOrLinkedHistory_isRefusedAndLeftAsItWas()
{
    QFETCH(QString, plant);
    QFETCH(QString, refused);
    QFETCH(QString, why);
    TempFolder root;
    const QString state = root.PathOf(QStringLiteral("state"));
    const QString elsewhere = root.PathOf(QStringLiteral("elsewhere"));
    QVERIFY(root.AddFolder(QStringLiteral("elsewhere")));
    QVERIFY(root.AddFolder(QStringLiteral("state")));
    const QByteArray passwd("root:x:0:0:root:/root:/bin/bash\n");
    QVERIFY(root.AddFileWithText(QStringLiteral("elsewhere/passwd"), passwd));
    const QString history = state + QStringLiteral("/torvane/history.sqlite3");
    QString reason;
    auto linkTo = [](const QString& target, const QString& at) {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
    };
    // The program's own folder, as it makes it.
    if (plant != QLatin1String("folder-link-sticky") && plant != QLatin1String("folder-foreign"))
        QCOMPARE(::mkdir(QFile::encodeName(state + QStringLiteral("/torvane")).constData(), 0700), 0);
    if (plant == QLatin1String("file-link-foreign")) {
        reason = giveAway(elsewhere + QStringLiteral("/passwd"), 0644);
        QVERIFY(linkTo(elsewhere + QStringLiteral("/passwd"), history));
    } else if (plant == QLatin1String("file-link-database")) {
        sqlite3* db = nullptr;
        const QByteArray other = QFile::encodeName(elsewhere + QStringLiteral("/other.sqlite3"));
        QCOMPARE(sqlite3_open(other.constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(
                     db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
        QVERIFY(linkTo(elsewhere + QStringLiteral("/other.sqlite3"), history));
    } else if (plant == QLatin1String("folder-link-sticky")) {
        QVERIFY(root.AddFolder(QStringLiteral("elsewhere/shared")));
        QCOMPARE(::chmod(QFile::encodeName(elsewhere + QStringLiteral("/shared")).constData(), 01777), 0);
        QVERIFY(linkTo(elsewhere + QStringLiteral("/shared"), state + QStringLiteral("/torvane")));
    } else if (plant == QLatin1String("file-foreign")) {
        QVERIFY(root.AddFileWithText(QStringLiteral("state/torvane/history.sqlite3"), "someone else's"));
        reason = giveAway(history, 0644);
    } else if (plant == QLatin1String("folder-foreign")) {
        QVERIFY(root.AddFolder(QStringLiteral("state/torvane")));
        reason = giveAway(state + QStringLiteral("/torvane"), 0755);
    } else if (plant == QLatin1String("file-hardlink")) {
        QCOMPARE(::link(QFile::encodeName(elsewhere + QStringLiteral("/passwd")).constData(),
                     QFile::encodeName(history).constData()),
            0);
    } else if (plant == QLatin1String("file-fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(history).constData(), 0644), 0);
    } else if (plant == QLatin1String("lock-link-foreign")) {
        reason = giveAway(elsewhere + QStringLiteral("/passwd"), 0644);
        QVERIFY(linkTo(elsewhere + QStringLiteral("/passwd"), history + QStringLiteral(".lock")));
    } else if (plant == QLatin1String("wal-link-foreign")) {
        reason = giveAway(elsewhere + QStringLiteral("/passwd"), 0644);
        QVERIFY(linkTo(elsewhere + QStringLiteral("/passwd"), history + QStringLiteral("-wal")));
    } else if (plant == QLatin1String("shm-foreign")) {
        QVERIFY(root.AddFileWithText(QStringLiteral("state/torvane/history.sqlite3-shm"), QByteArray(32768, '\0')));
        reason = giveAway(history + QStringLiteral("-shm"), 0644);
    } else if (plant == QLatin1String("lock-foreign")) {
        QVERIFY(root.AddFileWithText(QStringLiteral("state/torvane/history.sqlite3.lock"), QByteArray()));
        reason = giveAway(history + QStringLiteral(".lock"), 0644);
    }
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    const QStringList before = treeState(root.Path());

    Journal j;
    QVERIFY(!j.Open(history));
    const QString expected = QStringLiteral("The rename history %1/%2 %3; it is not used.").arg(state, refused, why);
    QCOMPARE(j.Refusal(), expected);
    QCOMPARE(j.Error(), expected);
    QVERIFY(!j.IsOpen());
    QVERIFY(!j.Begin(ApplyHeader(QByteArray("/x/"), 1, 2), {}));
    QCOMPARE(treeState(root.Path()), before);
}

void tst_Journal::linkedHistory_applyAsksAndRenamesWithoutIt()
{
    HistoryBench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    QVERIFY(QDir().mkpath(b.state));
    QCOMPARE(::mkdir(QFile::encodeName(b.state + QStringLiteral("/torvane")).constData(), 0700), 0);
    QVERIFY(b.stateRoot.AddFileWithText(QStringLiteral("target"), "not the history"));
    QCOMPARE(::symlink(QFile::encodeName(b.stateRoot.PathOf(QStringLiteral("target"))).constData(),
                 QFile::encodeName(Journal::DefaultPath()).constData()),
        0);
    const QStringList before = treeState(b.stateRoot.Path());

    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    b.ask.answers = {Prompter::Answer::No};
    b.Apply();
    QCOMPARE(b.ask.messages.size(), 1);
    QCOMPARE(b.ask.messages[0].text,
        QStringLiteral("The rename history cannot be written (The rename history %1 is a link; it is not used.). "
                       "Rename without history?")
            .arg(Journal::DefaultPath()));
    QCOMPARE(b.root.Names(QStringLiteral("work")), QStringList({QStringLiteral("a.txt")}));

    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();
    QCOMPARE(b.root.Names(QStringLiteral("work")), QStringList({QStringLiteral("xa.txt")}));
    QCOMPARE(treeState(b.stateRoot.Path()), before);
}

QTEST_MAIN(tst_Journal)
#include "tst_journal.moc"
