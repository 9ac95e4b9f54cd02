// The preview, Apply and Undo on real FAT and exFAT mounts (through FUSE, as
// root): the folder's file system is known by its kind, a new name it cannot
// hold is blocked with its reason before Apply, names are compared without
// regard to case, and a case-only rename is made and undone.

#include "base/fileops.h"
#include "common/rootguards.h"
#include "common/workflowbench.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

enum class Mount { Fat, Exfat };

struct Bench : WorkflowBench {
    MountGuard mount;

    // Mounts the kind on work/; "" or why it cannot be mounted.
    QString MountOn(Mount kind)
    {
        const QString image = root.Path() + QStringLiteral("disk.img");
        return kind == Mount::Fat ? mount.MountFat(image, work) : mount.MountExfat(image, work);
    }
    QStringList OnDisk() const { return QDir(work).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QStringList Column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }
    // Every question Apply or Undo asks (the marked rows, checked renames on
    // a file system without a no-replace rename) is answered Yes.
    void AgreeToAll() { ask.answers = QList<Prompter::Answer>(4, Prompter::Answer::Yes); }
};

const QString kOk = QStringLiteral("Rename File (OK)");

void addMountColumns()
{
    QTest::addColumn<Mount>("mount");
}

#define MOUNT_OR_SKIP(b, kind)                                                                                         \
    do {                                                                                                               \
        const QString reason = (b).MountOn(kind);                                                                      \
        if (!reason.isEmpty())                                                                                         \
            QSKIP(qPrintable(QStringLiteral("no mount: ") + reason));                                                  \
    } while (false)

} // namespace

Q_DECLARE_METATYPE(Mount)

class TestForeignMounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kindKnownBeforeAnyLookup_data();
    void kindKnownBeforeAnyLookup();
    void nameTheFileSystemCannotHold_data();
    void nameTheFileSystemCannotHold();
    void caseOnlyRenameDoneAndUndone_data();
    void caseOnlyRenameDoneAndUndone();
    void namesDifferingInCaseClash_data();
    void namesDifferingInCaseClash();
};

void TestForeignMounts::kindKnownBeforeAnyLookup_data()
{
    addMountColumns();
    QTest::addColumn<FileSystemKind>("kind");
    QTest::newRow("fat/fuse.fusefat in the mount table") << Mount::Fat << FileSystemKind::Vfat;
    QTest::newRow("exfat/fuseblk, its device's signature") << Mount::Exfat << FileSystemKind::Exfat;
}

void TestForeignMounts::kindKnownBeforeAnyLookup()
{
    // An empty folder: no name to look up, so only the kind can tell.
    QFETCH(Mount, mount);
    QFETCH(FileSystemKind, kind);
    Bench b;
    MOUNT_OR_SKIP(b, mount);
    const UniqueFd folder(::open(QFile::encodeName(b.work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QVERIFY(folder.get() >= 0);
    QCOMPARE(FileSystemKindOf(folder.get()), kind);
    QVERIFY(FolderIgnoresCase(folder.get(), QByteArray()));
    FolderRenamer renamer(folder.get());
    QVERIFY(renamer.CaseInsensitive());
    QVERIFY(b.LoadAndCheckAll());
    QCOMPARE(b.session.Folder()->Kind(), kind);
}

void TestForeignMounts::nameTheFileSystemCannotHold_data()
{
    addMountColumns();
    QTest::addColumn<QString>("replacement"); // for the "b" of b.txt
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fat/a colon") << Mount::Fat << QStringLiteral("b:") << QStringLiteral("b:.txt")
                                 << QStringLiteral("':' is not allowed on this file system");
    QTest::newRow("fat/a reserved name, which the driver would take")
        << Mount::Fat << QStringLiteral("con") << QStringLiteral("con.txt")
        << QStringLiteral("CON is a reserved name here");
    QTest::newRow("exfat/a question mark") << Mount::Exfat << QStringLiteral("b?") << QStringLiteral("b?.txt")
                                           << QStringLiteral("'?' is not allowed on this file system");
    QTest::newRow("exfat/a trailing dot, which the driver would take")
        << Mount::Exfat << QStringLiteral("b.txt.") << QStringLiteral("b.txt.")
        << QStringLiteral("a name may not end in a dot or a space here");
}

void TestForeignMounts::nameTheFileSystemCannotHold()
{
    // b.txt's new name is blocked with its reason in the preview, and Apply
    // leaves b.txt as it is.
    QFETCH(Mount, mount);
    QFETCH(QString, replacement);
    QFETCH(QString, newName);
    QFETCH(QString, reason);
    Bench b;
    MOUNT_OR_SKIP(b, mount);
    QVERIFY(b.AddFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    // "b" becomes the replacement; a trailing dot goes after the extension.
    const bool wholeName = replacement.endsWith(QLatin1Char('.'));
    b.Preview(ReplaceRemoveArgs {
        wholeName ? QStringLiteral("b.txt") : QStringLiteral("b"), replacement, 1, -1, false, false, wholeName});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {QStringLiteral("a.txt"), newName}));
    QCOMPARE(b.grid.ConflictLevelOf(2), FileGridModel::ConflictLevel::Blocks);
    QCOMPARE(b.grid.ConflictReason(2), reason);
    QVERIFY(b.grid.ConflictLevelOf(1) != FileGridModel::ConflictLevel::Blocks);

    b.AgreeToAll();
    b.Apply();
    QVERIFY2(b.ask.messages.size() >= 1, "Apply did not ask about the blocked row");
    QVERIFY(b.ask.messages.at(0).text.startsWith(
        QStringLiteral("1 of the planned names cannot be applied (see the marked rows).")));
    QCOMPARE(b.OnDisk(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

void TestForeignMounts::caseOnlyRenameDoneAndUndone_data()
{
    addMountColumns();
    QTest::newRow("fat") << Mount::Fat;
    QTest::newRow("exfat") << Mount::Exfat;
}

void TestForeignMounts::caseOnlyRenameDoneAndUndone()
{
    QFETCH(Mount, mount);
    Bench b;
    MOUNT_OR_SKIP(b, mount);
    QVERIFY(b.AddFiles({QStringLiteral("photo.jpg"), QStringLiteral("Notes.txt")}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(GeneralArgs {QStringLiteral("Upper Case"), QStringLiteral("Upper Case"), false, false});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {QStringLiteral("NOTES.TXT"), QStringLiteral("PHOTO.JPG")}));
    QVERIFY(b.grid.ConflictLevelOf(1) != FileGridModel::ConflictLevel::Blocks);
    QVERIFY(b.grid.ConflictLevelOf(2) != FileGridModel::ConflictLevel::Blocks);

    b.AgreeToAll();
    b.Apply();
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {kOk, kOk}));
    QCOMPARE(b.OnDisk(), (QStringList {QStringLiteral("NOTES.TXT"), QStringLiteral("PHOTO.JPG")}));
    QFile renamed(b.work + QStringLiteral("PHOTO.JPG"));
    QVERIFY(renamed.open(QIODevice::ReadOnly));
    QCOMPARE(renamed.readAll(), QByteArray("photo.jpg"));
    renamed.close();

    b.Undo();
    QCOMPARE(b.OnDisk(), (QStringList {QStringLiteral("Notes.txt"), QStringLiteral("photo.jpg")}));
}

void TestForeignMounts::namesDifferingInCaseClash_data()
{
    addMountColumns();
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("reasons"); // per row, after deleting each name's first character
    QTest::newRow("fat/two new names") << Mount::Fat
                                       << QStringList {QStringLiteral("1ab.txt"), QStringLiteral("2AB.txt")}
                                       << QStringList {QStringLiteral("same new name as row 2"),
                                              QStringLiteral("same new name as row 1")};
    QTest::newRow("fat/an existing name")
        << Mount::Fat << QStringList {QStringLiteral("1AB.txt"), QStringLiteral("ab.txt")}
        << QStringList {QStringLiteral("AB.txt already exists"), QString()};
    QTest::newRow("exfat/two new names") << Mount::Exfat
                                         << QStringList {QStringLiteral("1ab.txt"), QStringLiteral("2AB.txt")}
                                         << QStringList {QStringLiteral("same new name as row 2"),
                                                QStringLiteral("same new name as row 1")};
    QTest::newRow("exfat/an existing name")
        << Mount::Exfat << QStringList {QStringLiteral("1AB.txt"), QStringLiteral("ab.txt")}
        << QStringList {QStringLiteral("AB.txt already exists"), QString()};
}

void TestForeignMounts::namesDifferingInCaseClash()
{
    QFETCH(Mount, mount);
    QFETCH(QStringList, files);
    QFETCH(QStringList, reasons);
    Bench b;
    MOUNT_OR_SKIP(b, mount);
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    // Only the files whose name starts with a digit lose their first character.
    for (int r = 1; r < b.grid.Rows(); ++r)
        if (!b.grid.TextMatrix(r, FileGridModel::ColFileName).at(0).isDigit())
            b.grid.SetCheckState(r, FileGridModel::Unchecked);
    b.Preview(DeleteArgs {1, 1});
    QStringList shown;
    for (int r = 1; r < b.grid.Rows(); ++r)
        shown << b.grid.ConflictReason(r);
    QCOMPARE(shown, reasons);
    const DiskSnapshot before = b.Snapshot();
    b.AgreeToAll();
    b.Apply();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, b.Snapshot()), QString());
    QCOMPARE(b.OnDisk(), files);
}

QTEST_GUILESS_MAIN(TestForeignMounts)
#include "tst_foreignmounts.moc"
