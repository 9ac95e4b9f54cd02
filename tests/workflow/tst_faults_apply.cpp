// Apply and Undo when the disk changes under them, on plans whose names
// collide, and on file systems that refuse: every failure is marked and
// counted, and no file is lost, replaced or moved out of its folder.

#include "base/batchthread.h"
#include "common/disksnapshot.h"
#include "common/rootguards.h"
#include "common/workflowbench.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QtTest>

#include <functional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What happens on disk between the preview and Apply.
enum class Race {
    None,
    TargetAppears, // another program creates x_b.txt
    TargetDanglingLink, // x_b.txt appears as a link to nothing
    SourceVanishes, // b.txt is deleted
    SourceBecomesFolder, // b.txt is deleted and a folder b.txt made
    FileImmutable, // chattr +i b.txt
    FolderImmutable, // chattr +i on the current folder
    ReadOnlyMount, // the current folder is a tmpfs, remounted read-only
    FullDisk, // the current folder is a full tmpfs
};

// With guards that make the current folder refuse; they end before the root goes.
struct Bench : WorkflowBench {
    MountGuard mount;
    ImmutableGuard immutable;

    bool Write(const QString& relative, const QByteArray& text) const
    {
        QFile f(root.Path() + relative);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }
    // Files named as given, each holding its own name.
    bool AddFiles(const QStringList& names) const
    {
        for (const QString& n : names)
            if (!Write(QStringLiteral("work/") + n, n.toUtf8()))
                return false;
        return true;
    }
    // Apply with ApplyInSubFolder on: the files of the sub-folders, two
    // levels deep, are renamed first; the questions (the conflicts, when the
    // preview marked any, and the sub-folders) are answered Yes.
    CommandReport ApplyInSubFolders()
    {
        ask.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
        return Apply(true);
    }
    // Rows whose "New File Name" cell is red.
    QList<int> RedRows() const
    {
        QList<int> out;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.CellForeColor(r, FileGridModel::ColNewFileName) == std::optional<qint32>(255))
                out << r;
        return out;
    }
};

const QString kOk = QStringLiteral("Rename File (OK)");
const QString kError = QStringLiteral("Rename File (Error)");
const QString kUndoOk = QStringLiteral("Undo (OK)");
const QString kUndoError = QStringLiteral("Undo (Error)");

} // namespace

class TestFaultsApply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void raceBetweenPreviewAndApply_data();
    void raceBetweenPreviewAndApply();
    void folderReplacedAfterListing_data();
    void folderReplacedAfterListing();
    void chainsAndCycles_data();
    void chainsAndCycles();
    void raceBetweenApplyAndUndo_data();
    void raceBetweenApplyAndUndo();
    void fatMountAsksForCheckedRenames_data();
    void fatMountAsksForCheckedRenames();
    void caseOnlyRenameOnAFatMount();
    void caseOnlySwapOnAFatMount();
    void unchangedNameChecksTheFile();
    void subFolderWalkFaults_data();
    void subFolderWalkFaults();
    void subFolderMovedAwayAfterThePreview();
    void folderTakesAFilesNameDuringTheBatch();
    void previewWithNothingToRename();
};

void TestFaultsApply::raceBetweenPreviewAndApply_data()
{
    QTest::addColumn<int>("race");
    QTest::addColumn<QStringList>("statuses"); // "New File Name" of rows a.txt, b.txt after Apply
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("moves"); // after Apply
    QTest::addColumn<QStringList>("afterUndo"); // "New File Name" after Undo

    const QStringList both {QStringLiteral("work/a.txt -> work/x_a.txt"), QStringLiteral("work/b.txt -> work/x_b.txt")};
    const QStringList onlyA {QStringLiteral("work/a.txt -> work/x_a.txt")};
    const auto bothRenamed = [&](const char* name, Race race) {
        QTest::newRow(name) << int(race) << QStringList {kOk, kOk} << QStringLiteral("2 file(s) renamed successfully.")
                            << both << QStringList {kUndoOk, kUndoOk};
    };
    const auto onlyBFails = [&](const char* name, Race race) {
        QTest::newRow(name) << int(race) << QStringList {kOk, kError}
                            << QStringLiteral("1 file(s) renamed successfully. Unable to rename 1 file(s)") << onlyA
                            << QStringList {kUndoOk, kError};
    };
    const auto bothFail = [&](const char* name, Race race) {
        QTest::newRow(name) << int(race) << QStringList {kError, kError}
                            << QStringLiteral(" Unable to rename 2 file(s)") << QStringList()
                            << QStringList {kError, kError};
    };

    bothRenamed("none/both renamed, Undo puts both back", Race::None);
    onlyBFails("target-appears/b marked Error, the newcomer x_b.txt kept", Race::TargetAppears);
    onlyBFails("target-appears-as-dangling-link/b marked Error, the link kept", Race::TargetDanglingLink);
    onlyBFails("source-vanishes/b marked Error", Race::SourceVanishes);
    onlyBFails("source-becomes-folder/b marked Error, the folder keeps its name", Race::SourceBecomesFolder);
    onlyBFails("file-immutable/b marked Error", Race::FileImmutable);
    bothFail("folder-immutable/both marked Error", Race::FolderImmutable);
    bothFail("read-only-mount/both marked Error", Race::ReadOnlyMount);
    bothRenamed("full-disk/renames need no space: both renamed", Race::FullDisk);
}

void TestFaultsApply::raceBetweenPreviewAndApply()
{
    QFETCH(int, race);
    QFETCH(QStringList, statuses);
    QFETCH(QString, summary);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, afterUndo);

    Bench b;
    const auto r = Race(race);
    if (r == Race::ReadOnlyMount || r == Race::FullDisk) {
        const QString reason = b.mount.MountTmpfs(b.work, r == Race::FullDisk ? "size=64k" : "size=1m");
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
    }
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(PrefixSuffixArgs {QStringLiteral("x_"), QString()});
    QCOMPARE(
        b.Column(FileGridModel::ColNewFileName), (QStringList {QStringLiteral("x_a.txt"), QStringLiteral("x_b.txt")}));
    QVERIFY(b.view.applyEnabled);

    QString skip;
    switch (r) {
    case Race::None: break;
    case Race::TargetAppears: QVERIFY(b.Write(QStringLiteral("work/x_b.txt"), "another program's file")); break;
    case Race::TargetDanglingLink:
        QVERIFY(QFile::link(b.root.Path() + QStringLiteral("nothing"), b.work + QStringLiteral("x_b.txt")));
        break;
    case Race::SourceVanishes: QVERIFY(QFile::remove(b.work + QStringLiteral("b.txt"))); break;
    case Race::SourceBecomesFolder:
        QVERIFY(QFile::remove(b.work + QStringLiteral("b.txt")));
        QVERIFY(QDir().mkdir(b.work + QStringLiteral("b.txt")));
        QVERIFY(b.Write(QStringLiteral("work/b.txt/inner.txt"), "inner"));
        break;
    case Race::FileImmutable: skip = b.immutable.Set(b.work + QStringLiteral("b.txt")); break;
    case Race::FolderImmutable: skip = b.immutable.Set(b.work); break;
    case Race::ReadOnlyMount: skip = b.mount.RemountReadOnly(); break;
    case Race::FullDisk: QVERIFY2(fillUp(b.work + QStringLiteral(".filler")), "the tmpfs did not fill up"); break;
    }
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));

    const DiskSnapshot before = b.Snapshot();
    b.Apply();
    const DiskSnapshot applied = b.Snapshot();

    QCOMPARE(b.Column(FileGridModel::ColNewFileName), statuses);
    // Each row shows the name its file has now.
    QCOMPARE(b.Column(FileGridModel::ColFileName),
        (QStringList {statuses.at(0) == kOk ? QStringLiteral("x_a.txt") : QStringLiteral("a.txt"),
            statuses.at(1) == kOk ? QStringLiteral("x_b.txt") : QStringLiteral("b.txt")}));
    QList<int> red;
    for (int i = 0; i < statuses.size(); ++i)
        if (statuses.at(i) == kError)
            red << i + 1;
    QCOMPARE(b.RedRows(), red);
    QCOMPARE(b.view.message, summary);
    QVERIFY(b.ask.messages.isEmpty());
    QVERIFY(!b.view.applyEnabled);
    QVERIFY(b.view.undoEnabled);
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, applied), QString());
    QCOMPARE(DiskSnapshot::Moves(before, applied), moves);

    b.Undo();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), afterUndo);
    QCOMPARE(b.RedRows(), QList<int>());
    const DiskSnapshot undone = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, undone), QString());
    QCOMPARE(DiskSnapshot::Moves(before, undone), QStringList());
}

void TestFaultsApply::folderReplacedAfterListing_data()
{
    QTest::addColumn<int>("replacement"); // 0: renamed away, 1: a link to "other", 2: a new empty folder
    QTest::addColumn<bool>("afterApply"); // replaced between Apply and Undo instead of before Apply

    QTest::newRow("renamed-away/Apply renames nothing") << 0 << false;
    QTest::newRow("replaced-by-a-link/Apply renames nothing in the link's folder") << 1 << false;
    QTest::newRow("replaced-by-a-new-folder/Apply renames nothing") << 2 << false;
    QTest::newRow("replaced-by-a-link-before-undo/Undo renames nothing") << 1 << true;
}

void TestFaultsApply::folderReplacedAfterListing()
{
    QFETCH(int, replacement);
    QFETCH(bool, afterApply);

    Bench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(b.root.AddFolder(QStringLiteral("other")));
    QVERIFY(b.Write(QStringLiteral("other/a.txt"), "other a"));
    QVERIFY(b.Write(QStringLiteral("other/b.txt"), "other b"));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(PrefixSuffixArgs {QStringLiteral("x_"), QString()});
    if (afterApply) {
        b.Apply();
        QCOMPARE(b.view.message, QStringLiteral("2 file(s) renamed successfully."));
    }
    const QString folder = b.root.Path() + QStringLiteral("work");
    QVERIFY(QDir().rename(folder, b.root.Path() + QStringLiteral("moved")));
    if (replacement == 1)
        QVERIFY(QFile::link(b.root.Path() + QStringLiteral("other"), folder));
    else if (replacement == 2)
        QVERIFY(QDir().mkdir(folder));
    const QStringList columnBefore = b.Column(FileGridModel::ColNewFileName);
    const DiskSnapshot before = b.Snapshot();

    if (afterApply)
        b.Undo();
    else
        b.Apply();

    QCOMPARE(b.ask.LastText(), QStringLiteral("The folder %1 has changed since it was listed.").arg(folder));
    QCOMPARE(b.ask.messages.size(), 1);
    QCOMPARE(b.ask.messages.first().icon, Prompter::Icon::Critical);
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after), QStringList());
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), columnBefore);
    QCOMPARE(b.view.applyEnabled, !afterApply);
    QCOMPARE(b.view.undoEnabled, afterApply);
}

void TestFaultsApply::chainsAndCycles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("plan"); // "old>new" per grid row, top to bottom
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("afterUndo");

    QTest::newRow("chain/a->b above b->c: b moves first, both renamed, Undo reverses both")
        << QStringList {QStringLiteral("a"), QStringLiteral("b")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c")} << QStringList {kOk, kOk}
        << QStringLiteral("2 file(s) renamed successfully.")
        << QStringList {QStringLiteral("work/a -> work/b"), QStringLiteral("work/b -> work/c")}
        << QStringList {kUndoOk, kUndoOk};
    QTest::newRow("chain/b->c above a->b: ordered so that both are renamed")
        << QStringList {QStringLiteral("a"), QStringLiteral("b")}
        << QStringList {QStringLiteral("b>c"), QStringLiteral("a>b")} << QStringList {kOk, kOk}
        << QStringLiteral("2 file(s) renamed successfully.")
        << QStringList {QStringLiteral("work/a -> work/b"), QStringLiteral("work/b -> work/c")}
        << QStringList {kUndoOk, kUndoOk};
    QTest::newRow("shift-down/2->1, 3->2, 4->3: all renamed")
        << QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}
        << QStringList {QStringLiteral("2>1"), QStringLiteral("3>2"), QStringLiteral("4>3")}
        << QStringList {kOk, kOk, kOk} << QStringLiteral("3 file(s) renamed successfully.")
        << QStringList {QStringLiteral("work/2 -> work/1"), QStringLiteral("work/3 -> work/2"),
               QStringLiteral("work/4 -> work/3")}
        << QStringList {kUndoOk, kUndoOk, kUndoOk};
    QTest::newRow("cycle/a->b, b->a: swapped")
        << QStringList {QStringLiteral("a"), QStringLiteral("b")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>a")} << QStringList {kOk, kOk}
        << QStringLiteral("2 file(s) renamed successfully.")
        << QStringList {QStringLiteral("work/a -> work/b"), QStringLiteral("work/b -> work/a")}
        << QStringList {kUndoOk, kUndoOk};
    QTest::newRow("cycle/three names a->b->c->a: all renamed")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>a")}
        << QStringList {kOk, kOk, kOk} << QStringLiteral("3 file(s) renamed successfully.")
        << QStringList {QStringLiteral("work/a -> work/b"), QStringLiteral("work/b -> work/c"),
               QStringLiteral("work/c -> work/a")}
        << QStringList {kUndoOk, kUndoOk, kUndoOk};
    QTest::newRow("onto-a-folder/a->b where b is a folder: blocked, the folder keeps its name")
        << QStringList {QStringLiteral("a"), QStringLiteral("b/")} << QStringList {QStringLiteral("a>b")}
        << QStringList {kError} << QStringLiteral("1 file(s) skipped.") << QStringList() << QStringList {kError};
    QTest::newRow("chain-onto-a-folder/a->b->c where c is a folder: both blocked")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c/")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c")} << QStringList {kError, kError}
        << QStringLiteral("2 file(s) skipped.") << QStringList() << QStringList {kError, kError};
    QTest::newRow("many-to-one/a, b, c -> x: all blocked, none renamed")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList {QStringLiteral("a>x"), QStringLiteral("b>x"), QStringLiteral("c>x")}
        << QStringList {kError, kError, kError} << QStringLiteral("3 file(s) skipped.") << QStringList()
        << QStringList {kError, kError, kError};
    QTest::newRow("partial/the middle target is taken: Undo restores exactly the outer two")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("taken")}
        << QStringList {QStringLiteral("a>n1"), QStringLiteral("b>taken"), QStringLiteral("c>n3")}
        << QStringList {kOk, kError, kOk} << QStringLiteral("2 file(s) renamed successfully. 1 file(s) skipped.")
        << QStringList {QStringLiteral("work/a -> work/n1"), QStringLiteral("work/c -> work/n3")}
        << QStringList {kUndoOk, kError, kUndoOk};
    QTest::newRow("chain-through-a-failure/c->d fails, so b->c and a->b fail too")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>d")}
        << QStringList {kError, kError, kError} << QStringLiteral("3 file(s) skipped.") << QStringList()
        << QStringList {kError, kError, kError};
    QTest::newRow("same-name/a->a is no rename: not tried, counted apart, nothing to undo")
        << QStringList {QStringLiteral("a"), QStringLiteral("b")}
        << QStringList {QStringLiteral("a>a"), QStringLiteral("b>c")} << QStringList {QStringLiteral("Unchanged"), kOk}
        << QStringLiteral("1 file(s) renamed successfully. 1 file(s) unchanged.")
        << QStringList {QStringLiteral("work/b -> work/c")} << QStringList {QStringLiteral("Unchanged"), kUndoOk};
    QTest::newRow("swap-by-case/A->a with a present: fails, neither replaced")
        << QStringList {QStringLiteral("A"), QStringLiteral("a")} << QStringList {QStringLiteral("A>a")}
        << QStringList {kError} << QStringLiteral("1 file(s) skipped.") << QStringList() << QStringList {kError};
}

void TestFaultsApply::chainsAndCycles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, plan);
    QFETCH(QStringList, statuses);
    QFETCH(QString, summary);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, afterUndo);

    Bench b;
    for (const QString& name : files) {
        if (name.endsWith(QLatin1Char('/')))
            QVERIFY(b.root.AddFolder(QStringLiteral("work/") + name));
        else
            QVERIFY(b.AddFiles({name}));
    }
    b.PlanRenames(plan);
    const DiskSnapshot before = b.Snapshot();

    b.ask.answers = {Prompter::Answer::Yes}; // rename the others of blocked names
    const CommandReport report = b.Apply();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName).mid(0, statuses.size()), statuses);
    QCOMPARE(b.view.message, summary);
    const DiskSnapshot applied = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, applied), QString());
    QCOMPARE(DiskSnapshot::Moves(before, applied), moves);
    QCOMPARE(report.Count(RecordOutcome::Renamed), qint64(statuses.count(kOk))); // the undo list

    b.Undo();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName).mid(0, afterUndo.size()), afterUndo);
    const DiskSnapshot undone = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, undone), QString());
    QCOMPARE(DiskSnapshot::Moves(before, undone), QStringList());
}

void TestFaultsApply::raceBetweenApplyAndUndo_data()
{
    QTest::addColumn<int>("race"); // 1: a.txt re-created, 2: x_a.txt deleted, 3: folder immutable
    QTest::addColumn<QStringList>("afterUndo");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("moves"); // Undo's renames

    QTest::newRow("old-name-taken/a stays x_a.txt, Undo (Error), the newcomer kept")
        << 1 << QStringList {kUndoError, kUndoOk}
        << QStringLiteral("1 file(s) renamed successfully. Unable to rename 1 file(s)")
        << QStringList {QStringLiteral("work/x_b.txt -> work/b.txt")};
    QTest::newRow("renamed-file-deleted/Undo (Error) for it, b put back")
        << 2 << QStringList {kUndoError, kUndoOk}
        << QStringLiteral("1 file(s) renamed successfully. Unable to rename 1 file(s)")
        << QStringList {QStringLiteral("work/x_b.txt -> work/b.txt")};
    QTest::newRow("folder-immutable/both Undo (Error)")
        << 3 << QStringList {kUndoError, kUndoError} << QStringLiteral(" Unable to rename 2 file(s)") << QStringList();
}

void TestFaultsApply::raceBetweenApplyAndUndo()
{
    QFETCH(int, race);
    QFETCH(QStringList, afterUndo);
    QFETCH(QString, summary);
    QFETCH(QStringList, moves);

    Bench b;
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    b.PlanRenames({QStringLiteral("a.txt>x_a.txt"), QStringLiteral("b.txt>x_b.txt")});
    b.Apply();
    QCOMPARE(b.view.message, QStringLiteral("2 file(s) renamed successfully."));

    if (race == 1)
        QVERIFY(b.Write(QStringLiteral("work/a.txt"), "another program's file"));
    else if (race == 2)
        QVERIFY(QFile::remove(b.work + QStringLiteral("x_a.txt")));
    else if (const QString reason = b.immutable.Set(b.work); !reason.isEmpty())
        QSKIP(qPrintable(reason));

    const DiskSnapshot before = b.Snapshot();
    b.Undo();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), afterUndo);
    // A row whose Undo failed shows the name its file still has.
    QCOMPARE(b.Column(FileGridModel::ColFileName),
        (QStringList {afterUndo.at(0) == kUndoOk ? QStringLiteral("a.txt") : QStringLiteral("x_a.txt"),
            afterUndo.at(1) == kUndoOk ? QStringLiteral("b.txt") : QStringLiteral("x_b.txt")}));
    QCOMPARE(b.view.message, summary);
    QCOMPARE(b.RedRows().size(), qsizetype(afterUndo.count(kUndoError)));
    QVERIFY(!b.view.undoEnabled);
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after), moves);
}

void TestFaultsApply::fatMountAsksForCheckedRenames_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("answered No: nothing renamed") << false;
    QTest::newRow("answered Yes: each rename checked") << true;
}

void TestFaultsApply::fatMountAsksForCheckedRenames()
{
    // The FUSE FAT driver has neither the no-replace flag nor hard links: the
    // preview warns on every row, and Apply asks before renaming with a look
    // at each new name first. b.txt's new name is taken after the preview.
    // The history is on: the FUSE driver lists made-up inodes, and the
    // batch still finds its files by their real ones.
    QFETCH(bool, agree);
    Bench b;
    const QString reason = b.mount.MountFat(b.root.Path() + QStringLiteral("fat.img"), b.work);
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no FAT mount: ") + reason));
    TempFolder state;
    Journal journal;
    QVERIFY2(journal.Open(state.Path() + QStringLiteral("history.sqlite3")), qPrintable(journal.Error()));
    BatchJournal history(journal);
    b.session.SetHistory(&history);
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(PrefixSuffixArgs {QStringLiteral("x"), QString()});
    QCOMPARE(b.session.Folder()->KnownSafety(), RenameSafety::Unsafe);
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(b.grid.ConflictLevelOf(row), FileGridModel::ConflictLevel::Warning);
        QCOMPARE(b.grid.ConflictReason(row),
            QStringLiteral("this file system cannot rename without risking to replace a file that appears meanwhile"));
    }
    QVERIFY(b.view.applyEnabled);
    QVERIFY(b.Write(QStringLiteral("work/xb.txt"), "intruder"));
    const DiskSnapshot before = DiskSnapshot::Take(b.work);

    b.ask.answers = {agree ? Prompter::Answer::Yes : Prompter::Answer::No};
    b.Apply();

    QCOMPARE(b.ask.messages.size(), 1);
    QCOMPARE(b.ask.messages.at(0).text, UnsafeRenameQuestion());
    QVERIFY(b.ask.messages.at(0).text.endsWith(QStringLiteral("Rename with a check before each file instead?")));
    QCOMPARE(b.ask.messages.at(0).buttons, Prompter::Buttons::YesNoDefaultNo);
    const DiskSnapshot after = DiskSnapshot::Take(b.work);
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(b.root.Contents(QStringLiteral("work/xb.txt")), QByteArray("intruder"));
    const QStringList names = QDir(b.work).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (!agree) {
        QCOMPARE(names,
            (QStringList {
                QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("xb.txt")}));
        return;
    }
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {kOk, kError, kOk}));
    QCOMPARE(b.grid.OutcomeReason(2), QStringLiteral("xb.txt already exists"));
    QCOMPARE(names,
        (QStringList {
            QStringLiteral("b.txt"), QStringLiteral("xa.txt"), QStringLiteral("xb.txt"), QStringLiteral("xc.txt")}));
    QCOMPARE(b.root.Contents(QStringLiteral("work/xa.txt")), QByteArray("a.txt"));
    QCOMPARE(journal.Outcomes(history.LastApply()), QByteArray("\x01\x02\x01", 3)); // renamed, failed, renamed

    // Undo renames back the same way, without asking again.
    b.Undo();
    QCOMPARE(b.ask.messages.size(), 1);
    QCOMPARE(QDir(b.work).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList {
            QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("xb.txt")}));
}

void TestFaultsApply::caseOnlyRenameOnAFatMount()
{
    // The user asks for upper case on a FAT stick and agrees to checked
    // renames: the case really changes, and the file is never lost.
    Bench b;
    const QString reason = b.mount.MountFat(b.root.Path() + QStringLiteral("fat.img"), b.work);
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no case-insensitive mount: ") + reason));
    QVERIFY(b.AddFiles({QStringLiteral("a.txt")}));
    QVERIFY(QFileInfo::exists(b.work + QStringLiteral("A.TXT"))); // the mount ignores case
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(GeneralArgs {QStringLiteral("Upper Case"), QStringLiteral("Upper Case"), false, false});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), QStringList {QStringLiteral("A.TXT")});
    const DiskSnapshot before = DiskSnapshot::Take(b.work);

    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();

    const DiskSnapshot after = DiskSnapshot::Take(b.work);
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), QStringList {kOk});
    QCOMPARE(QDir(b.work).entryList(QDir::Files), QStringList {QStringLiteral("A.TXT")});
}

void TestFaultsApply::caseOnlySwapOnAFatMount()
{
    // a.txt -> B.TXT and b.txt -> A.TXT trade names on a folder that ignores
    // case: a cycle, run through a temporary name, each step checked.
    Bench b;
    const QString reason = b.mount.MountFat(b.root.Path() + QStringLiteral("fat.img"), b.work);
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no case-insensitive mount: ") + reason));
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    b.PlanRenames({QStringLiteral("a.txt>B.TXT"), QStringLiteral("b.txt>A.TXT")});
    QVERIFY(b.session.Folder()->IgnoresCase(QStringLiteral("a.txt")));
    // Each name is freed by the other: a warning only (renames may replace here).
    QCOMPARE(b.grid.ConflictLevelOf(1), FileGridModel::ConflictLevel::Warning);
    QCOMPARE(b.grid.ConflictLevelOf(2), FileGridModel::ConflictLevel::Warning);
    const DiskSnapshot before = DiskSnapshot::Take(b.work);

    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();
    const DiskSnapshot after = DiskSnapshot::Take(b.work);
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {kOk, kOk}));
    QCOMPARE(QDir(b.work).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList {QStringLiteral("A.TXT"), QStringLiteral("B.TXT")}));
    QCOMPARE(b.root.Contents(QStringLiteral("work/B.TXT")), QByteArray("a.txt"));
}

void TestFaultsApply::unchangedNameChecksTheFile()
{
    // Upper case for A.TXT and B.TXT changes nothing, so they are no renames:
    // after the preview A.TXT is deleted and B.TXT replaced by a folder, and
    // neither is touched or tried; they are counted as unchanged.
    Bench b;
    QVERIFY(b.AddFiles({QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("c.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(GeneralArgs {QStringLiteral("Upper Case"), QStringLiteral("Upper Case"), false, false});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("C.TXT")}));
    QVERIFY(QFile::remove(b.work + QStringLiteral("A.TXT")));
    QVERIFY(QFile::remove(b.work + QStringLiteral("B.TXT")));
    QVERIFY(QDir().mkdir(b.work + QStringLiteral("B.TXT")));

    const CommandReport report = b.Apply();
    QCOMPARE(b.view.message, QStringLiteral("1 file(s) renamed successfully. 2 file(s) unchanged."));
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {QStringLiteral("Unchanged"), QStringLiteral("Unchanged"), kOk}));
    QVERIFY(b.RedRows().isEmpty());
    QCOMPARE(report.Count(RecordOutcome::Renamed), 1); // only c.txt can be undone
    QVERIFY(QFileInfo(b.work + QStringLiteral("B.TXT")).isDir());
    b.Undo();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {QStringLiteral("Unchanged"), QStringLiteral("Unchanged"), kUndoOk}));
    QVERIFY(QFileInfo(b.work + QStringLiteral("c.txt")).isFile());
}

void TestFaultsApply::subFolderWalkFaults_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("lockFirst"); // chattr +i on folder "s1"
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("moves");

    // x_a.txt moves on first, then a.txt takes its name: a folder's batch is
    // planned as Apply's is.
    QTest::newRow("chain-in-a-sub-folder/x_a.txt then a.txt, s2 renamed")
        << QStringLiteral("x_") << false << QStringLiteral("5 file(s) renamed successfully.")
        << QStringList {QStringLiteral("work/main.txt -> work/x_main.txt"),
               QStringLiteral("work/s1/a.txt -> work/s1/x_a.txt"),
               QStringLiteral("work/s1/deep/d.txt -> work/s1/deep/x_d.txt"),
               QStringLiteral("work/s1/x_a.txt -> work/s1/x_x_a.txt"),
               QStringLiteral("work/s2/c.txt -> work/s2/x_c.txt")};
    QTest::newRow("slash-in-the-prefix/every file fails or is skipped, none leaves its folder") << QStringLiteral(
        "../") << false << QStringLiteral("1 file(s) skipped. Unable to rename 4 file(s)") << QStringList();
    QTest::newRow("immutable-sub-folder/its two files fail, the walk goes on")
        << QStringLiteral("x_") << true << QStringLiteral("3 file(s) renamed successfully. Unable to rename 2 file(s)")
        << QStringList {QStringLiteral("work/main.txt -> work/x_main.txt"),
               QStringLiteral("work/s1/deep/d.txt -> work/s1/deep/x_d.txt"),
               QStringLiteral("work/s2/c.txt -> work/s2/x_c.txt")};
}

void TestFaultsApply::subFolderWalkFaults()
{
    QFETCH(QString, prefix);
    QFETCH(bool, lockFirst);
    QFETCH(QString, summary);
    QFETCH(QStringList, moves);

    Bench b;
    QVERIFY(QDir().mkpath(b.work + QStringLiteral("s1/deep")));
    QVERIFY(QDir().mkpath(b.work + QStringLiteral("s2")));
    QVERIFY(b.AddFiles({QStringLiteral("main.txt"), QStringLiteral("s1/a.txt"), QStringLiteral("s1/x_a.txt"),
        QStringLiteral("s1/deep/d.txt"), QStringLiteral("s2/c.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    const PrefixSuffixArgs args {prefix, QString()};
    b.Preview(args);
    if (lockFirst) {
        if (const QString reason = b.immutable.Set(b.work + QStringLiteral("s1")); !reason.isEmpty())
            QSKIP(qPrintable(reason));
    }

    const DiskSnapshot before = b.Snapshot();
    b.ApplyInSubFolders();

    QCOMPARE(b.view.message, summary);
    // Only the questions: a name holding "/" is first marked as a conflict.
    QCOMPARE(b.ask.messages.size(), prefix.contains(QLatin1Char('/')) ? 2 : 1);
    QCOMPARE(b.ask.messages.last().text.left(31), QStringLiteral("Files renamed in Sub Folders ca"));
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after), moves);
}

void TestFaultsApply::subFolderMovedAwayAfterThePreview()
{
    // s2 is moved out of the folder after the preview: the walk reads the
    // tree when Apply begins and renames what is there, nothing in s2.
    Bench b;
    for (const char* folder : {"s1", "s2", "s3"})
        QVERIFY(QDir().mkpath(b.work + QLatin1String(folder)));
    QVERIFY(b.AddFiles({QStringLiteral("main.txt"), QStringLiteral("s1/a.txt"), QStringLiteral("s2/b.txt"),
        QStringLiteral("s3/c.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(PrefixSuffixArgs {QStringLiteral("x_"), QString()});
    QVERIFY(QDir().rename(b.work + QStringLiteral("s2"), b.root.Path() + QStringLiteral("s2")));

    const DiskSnapshot before = b.Snapshot();
    const CommandReport report = b.ApplyInSubFolders();

    QCOMPARE(report.SubFolders.Folders, 2);
    QCOMPARE(b.ask.messages.size(), 1);
    QVERIFY(b.ask.messages.first().text.endsWith(QStringLiteral("This renames files in 2 sub folder(s).")));
    QCOMPARE(b.view.message, QStringLiteral("3 file(s) renamed successfully."));
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after),
        (QStringList {QStringLiteral("work/main.txt -> work/x_main.txt"),
            QStringLiteral("work/s1/a.txt -> work/s1/x_a.txt"), QStringLiteral("work/s3/c.txt -> work/s3/x_c.txt")}));
}

QTEST_GUILESS_MAIN(TestFaultsApply)
// Runs a step of its own when the batch asks, before its first step,
// whether to stop (and never stops it): on the test's thread, as another
// program would, since the batch's own thread may not make folders.
class BeforeFirstStep : public BatchStop {
public:
    explicit BeforeFirstStep(std::function<void()> action)
        : m_action(std::move(action))
    {
    }
    bool Requested() override
    {
        if (m_action)
            CallOnWaitingThread(std::exchange(m_action, nullptr));
        return false;
    }

private:
    std::function<void()> m_action;
};

// A folder takes the name of a listed file of a cycle after Apply has begun:
// the cycle's files are put back and the folder is left alone; each row
// says why it failed.
void TestFaultsApply::folderTakesAFilesNameDuringTheBatch()
{
    Bench b;
    for (const char* name : {"a", "b", "c", "d"})
        QVERIFY(b.root.AddFileWithText(QStringLiteral("work/") + QLatin1String(name), name));
    b.PlanRenames({QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>a"), QStringLiteral("d>d2")});
    BeforeFirstStep swap([&] {
        QVERIFY(QFile::remove(b.work + QStringLiteral("c")));
        QVERIFY(b.root.AddFolder(QStringLiteral("work/c")));
        QVERIFY(b.root.AddFileWithText(QStringLiteral("work/c/inside"), "kept"));
    });
    b.session.SetStop(&swap);
    b.Apply();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {kError, kError, kError, kOk}));
    QCOMPARE(b.view.message, QStringLiteral("1 file(s) renamed successfully. Unable to rename 3 file(s)"));
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(b.grid.OutcomeReason(row), QStringLiteral("a folder now has this name"));
    QCOMPARE(b.grid.OutcomeReason(4), QString());
    QCOMPARE(b.root.Contents(QStringLiteral("work/a")), QByteArray("a"));
    QCOMPARE(b.root.Contents(QStringLiteral("work/b")), QByteArray("b"));
    QCOMPARE(b.root.Contents(QStringLiteral("work/c/inside")), QByteArray("kept"));
    QCOMPARE(b.root.Contents(QStringLiteral("work/d2")), QByteArray("d"));
    QVERIFY(!b.root.Exists(QStringLiteral("work/.torvane-swap-1.tmp")));
}

// A preview in which every new name is the old one says so and leaves
// nothing to apply.
void TestFaultsApply::previewWithNothingToRename()
{
    Bench b;
    QVERIFY(b.AddFiles({QStringLiteral("A.TXT"), QStringLiteral("B.TXT")}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(GeneralArgs {QStringLiteral("Upper Case"), QStringLiteral("Upper Case"), false, false});
    QCOMPARE(b.view.message, QStringLiteral("Nothing to rename: every new name is the old name."));
    QVERIFY(!b.view.applyEnabled);
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {QStringLiteral("A.TXT"), QStringLiteral("B.TXT")}));
    QVERIFY(b.ask.messages.isEmpty());
}

#include "tst_faults_apply.moc"
