// The store of listed files: each file's values by its id, its name's bytes
// as the folder holds them, found by name within its folder, and the same id
// after a rename.

#include "base/fileops.h"
#include "base/filestore.h"

#include <QtTest>

#include <vector>

class TestFileStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesByFileId();
    void foldersKeepTheirFiles();
    void renameKeepsTheIdAndIsFoundByItsNewName_data();
    void renameKeepsTheIdAndIsFoundByItsNewName();
    void manyRenamesKeepEveryName();
    void listingTakenWholeOrAdded();
    void clearFilesKeepsTheFolders();
};

void TestFileStore::valuesByFileId()
{
    FileStore store;
    const qint32 f = store.AddFolder(QStringLiteral("/music"));
    QCOMPARE(store.FolderPath(f), QStringLiteral("/music/"));
    QCOMPARE(store.Folder(f), nullptr);
    QCOMPARE(store.FolderFd(f), -1);
    const FileId a = store.Add(f, "a.mp3", FileKind::File, 11, 1234, 1700000000000);
    const FileId b = store.Add(f, "caf\xe9", FileKind::Link, 12);
    QCOMPARE(a, FileId(0));
    QCOMPARE(b, FileId(1));
    QCOMPARE(store.Count(), 2);
    QVERIFY(store.Has(b));
    QVERIFY(!store.Has(2));
    QCOMPARE(store.RawName(a).toByteArray(), QByteArray("a.mp3"));
    QCOMPARE(QByteArray(store.RawNameZ(a)), QByteArray("a.mp3"));
    QCOMPARE(store.Name(a), QStringLiteral("a.mp3"));
    QCOMPARE(store.Inode(a), quint64(11));
    QCOMPARE(store.Size(a), qint64(1234));
    QCOMPARE(store.ModifiedMs(a), qint64(1700000000000));
    QCOMPARE(store.Kind(b), FileKind::Link);
    // A name that is not UTF-8 reads without loss and goes back to its bytes.
    QCOMPARE(store.Name(b), DecodeFileName("caf\xe9"));
    QCOMPARE(EncodeFileName(store.Name(b)), QByteArray("caf\xe9"));
    QCOMPARE(store.Extension(a), QString());
    store.SetExtension(a, QStringLiteral("mp3"));
    store.SetExtension(b, QStringLiteral("mp3"));
    QCOMPARE(store.Extension(a), QStringLiteral("mp3"));
    QCOMPARE(store.Extension(b), QStringLiteral("mp3"));
}

void TestFileStore::foldersKeepTheirFiles()
{
    // The same name in two folders is two files; each is found in its own.
    FileStore store;
    const qint32 one = store.AddFolder(QStringLiteral("/one/"));
    const qint32 two = store.AddFolder(QStringLiteral("/two"));
    const FileId inOne = store.Add(one, "x.txt");
    const FileId inTwo = store.Add(two, "x.txt");
    QCOMPARE(store.FolderOf(inOne), one);
    QCOMPARE(store.FolderOf(inTwo), two);
    QCOMPARE(store.Find(one, "x.txt"), std::optional<FileId>(inOne));
    QCOMPARE(store.Find(two, "x.txt"), std::optional<FileId>(inTwo));
    QCOMPARE(store.Find(one, "y.txt"), std::nullopt);
    QCOMPARE(store.Find(one, "x.tx"), std::nullopt);
    QCOMPARE(store.FolderOfPath(QStringLiteral("/two/")), std::optional<qint32>(two));
    QCOMPARE(store.FolderOfPath(QStringLiteral("/one")), std::optional<qint32>(one));
    QCOMPARE(store.FolderOfPath(QStringLiteral("/three/")), std::nullopt);
}

void TestFileStore::renameKeepsTheIdAndIsFoundByItsNewName_data()
{
    QTest::addColumn<QByteArray>("newName");
    QTest::newRow("shorter, in place") << QByteArray("b");
    QTest::newRow("as long") << QByteArray("bbbbb");
    QTest::newRow("longer, appended") << QByteArray("a much longer name.txt");
}

void TestFileStore::renameKeepsTheIdAndIsFoundByItsNewName()
{
    QFETCH(QByteArray, newName);
    FileStore store;
    const qint32 f = store.AddFolder(QStringLiteral("/"));
    const FileId first = store.Add(f, "aaaaa", FileKind::File, 7, 99);
    const FileId next = store.Add(f, "next");
    QCOMPARE(store.Find(f, "aaaaa"), std::optional<FileId>(first)); // the index is built before the rename
    store.SetName(first, newName);
    QCOMPARE(store.RawName(first).toByteArray(), newName);
    QCOMPARE(QByteArray(store.RawNameZ(first)), newName);
    QCOMPARE(store.Inode(first), quint64(7));
    QCOMPARE(store.Size(first), qint64(99));
    QCOMPARE(store.RawName(next).toByteArray(), QByteArray("next"));
    QCOMPARE(store.Find(f, newName), std::optional<FileId>(first));
    QCOMPARE(store.Find(f, "aaaaa"), std::nullopt);
    QCOMPARE(store.Find(f, "next"), std::optional<FileId>(next));
}

void TestFileStore::manyRenamesKeepEveryName()
{
    // Names renamed back and forth, each time longer than before, until the
    // old names' bytes are given back: every file keeps its own name.
    FileStore store;
    const qint32 f = store.AddFolder(QStringLiteral("/"));
    const int n = 2000;
    for (int i = 0; i < n; ++i)
        store.Add(f, QByteArray(QByteArray("f") + QByteArray::number(i)));
    for (int round = 1; round <= 6; ++round)
        for (int i = 0; i < n; ++i)
            store.SetName(FileId(i), QByteArray(QByteArray(round * 3, 'x') + QByteArray::number(i)));
    for (int i = 0; i < n; ++i) {
        const QByteArray expected = QByteArray(18, 'x') + QByteArray::number(i);
        QCOMPARE(store.RawName(FileId(i)).toByteArray(), expected);
        QCOMPARE(QByteArray(store.RawNameZ(FileId(i))), expected);
        QCOMPARE(store.Find(f, expected), std::optional<FileId>(FileId(i)));
    }
    // The seven names each file had come to about 100 bytes a file, beside
    // its entry (40) and its index slots (16): the old ones were given back.
    QVERIFY2(store.BytesHeld() < qsizetype(n) * 120, qPrintable(QString::number(store.BytesHeld())));
}

void TestFileStore::listingTakenWholeOrAdded()
{
    // A block of NUL-terminated names, one entry each: an empty store takes
    // the block as it is, a store with files adds the names to its own.
    const std::vector<char> block {'b', '\0', 'a', 'b', 'c', '\0', 'x', '\0'};
    std::vector<FileStore::Listed> files(2);
    files[0].NameOffset = 0;
    files[0].NameLength = 1;
    files[0].Inode = 5;
    files[1].NameOffset = 2;
    files[1].NameLength = 3;
    files[1].Kind = FileKind::Link;
    for (const bool hasFiles : {false, true}) {
        FileStore store;
        const qint32 f = store.AddFolder(QStringLiteral("/"));
        if (hasFiles)
            store.Add(f, "first");
        store.AddListing(f, block, files);
        const FileId at = hasFiles ? 1 : 0;
        QCOMPARE(store.Count(), qsizetype(at + 2));
        QCOMPARE(store.RawName(at).toByteArray(), QByteArray("b"));
        QCOMPARE(store.Inode(at), quint64(5));
        QCOMPARE(store.RawName(at + 1).toByteArray(), QByteArray("abc"));
        QCOMPARE(QByteArray(store.RawNameZ(at + 1)), QByteArray("abc"));
        QCOMPARE(store.Kind(at + 1), FileKind::Link);
        QCOMPARE(store.Find(f, "abc"), std::optional<FileId>(at + 1));
        QCOMPARE(store.Find(f, "x"), std::nullopt); // in the block, but no entry's
        if (hasFiles)
            QCOMPARE(store.Find(f, "first"), std::optional<FileId>(0));
    }
}

void TestFileStore::clearFilesKeepsTheFolders()
{
    FileStore store;
    const qint32 f = store.AddFolder(QStringLiteral("/a/"));
    const FileId id = store.Add(f, "one.txt");
    store.SetExtension(id, QStringLiteral("txt"));
    store.ClearFiles();
    QCOMPARE(store.Count(), 0);
    QCOMPARE(store.FolderCount(), 1);
    QCOMPARE(store.Find(f, "one.txt"), std::nullopt);
    const FileId again = store.Add(f, "two.txt");
    QCOMPARE(again, FileId(0));
    QCOMPARE(store.Extension(again), QString());
    QCOMPARE(store.Find(f, "two.txt"), std::optional<FileId>(again));
    store.Clear();
    QCOMPARE(store.FolderCount(), 0);
    QCOMPARE(store.Count(), 0);
}

QTEST_GUILESS_MAIN(TestFileStore)
#include "tst_filestore.moc"
