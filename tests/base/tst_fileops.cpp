#include "base/fileops.h"
#include "common/storefixture.h"
#include "common/tempfolder.h"
#include "rules/generators.h"
#include "rules/names.h"

#include <QtTest>

#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The code point an undecodable byte stands for.
QString esc(unsigned char byte)
{
    return QString(QChar(char16_t(0xDC00 + byte)));
}

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void encodeLoneSurrogate();
    void renames();
    void identicalNameSucceeds();
    void caseOnlyChange();
    void neverReplaces();
    void targetCreatedAfterPlan();
    void hardLinkDifferingInCaseIsNotReplaced();
    void invalidNewName_data();
    void invalidNewName();
    void missingSource();
    void sameNameChecksTheFile();
    void folderRenamerNeitherMovesNorReplaces();
    void renamesUndecodableName();
    void plainFileName_data();
    void plainFileName();
    void entriesReadInSeveralBlocks();
    void folderEntriesTellInodesAndKinds_data();
    void folderEntriesTellInodesAndKinds();
};

void TestFileOps::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("a.txt") << u"a.txt"_s;
    QTest::newRow("utf8") << QByteArray("caf\xC3\xA9") << u"caf\u00e9"_s;
    QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << u"\U0001F600"_s;
    QTest::newRow("stray-byte") << QByteArray("a\xFF") << u"a"_s + esc(0xFF);
    QTest::newRow("truncated") << QByteArray("a\xC3") << u"a"_s + esc(0xC3);
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << esc(0xC0) + esc(0xAF);
    QTest::newRow("encoded-surrogate") << QByteArray("\xED\xA0\x80") << esc(0xED) + esc(0xA0) + esc(0x80);
    QTest::newRow("latin1") << QByteArray("\xE9t\xE9") << esc(0xE9) + u"t"_s + esc(0xE9);
}

void TestFileOps::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeFileName(bytes), text);
    QCOMPARE(EncodeFileName(text), bytes);
}

void TestFileOps::encodeLoneSurrogate()
{
    QCOMPARE(EncodeFileName(u"a"_s + QChar(0xD83D)), QByteArray("a\xEF\xBF\xBD"));
}

void TestFileOps::renames()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QString error;
    QVERIFY(RenameFileNoReplace(dir.PathOf(u"a.txt"_s), dir.PathOf(u"\u00e9t\u00e9.txt"_s), &error));
    QCOMPARE(dir.Names(), QStringList {u"\u00e9t\u00e9.txt"_s});
    QCOMPARE(dir.Contents(u"\u00e9t\u00e9.txt"_s), QByteArray("A"));
}

void TestFileOps::identicalNameSucceeds()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QVERIFY(RenameFileNoReplace(dir.PathOf(u"a.txt"_s), dir.PathOf(u"a.txt"_s), nullptr));
    QCOMPARE(dir.Contents(u"a.txt"_s), QByteArray("A"));
}

void TestFileOps::caseOnlyChange()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"photo.jpg"_s, "P"));
    QVERIFY(RenameFileNoReplace(dir.PathOf(u"photo.jpg"_s), dir.PathOf(u"PHOTO.jpg"_s), nullptr));
    QCOMPARE(dir.Names(), QStringList {u"PHOTO.jpg"_s});
}

void TestFileOps::neverReplaces()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QVERIFY(dir.AddFileWithText(u"b.txt"_s, "B"));
    QString error;
    QVERIFY(!RenameFileNoReplace(dir.PathOf(u"a.txt"_s), dir.PathOf(u"b.txt"_s), &error));
    QCOMPARE(error, QString::fromLocal8Bit(strerror(EEXIST)));
    QCOMPARE(dir.Contents(u"a.txt"_s), QByteArray("A"));
    QCOMPARE(dir.Contents(u"b.txt"_s), QByteArray("B"));
}

void TestFileOps::targetCreatedAfterPlan()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"photo.jpg"_s, "P"));
    const FileStore store = StoreOf({u"photo.jpg"_s}, dir.Path());
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, PrefixSuffixArgs {u"new_"_s, QString()}));
    const CFile planned = made.Plan.Item(1);
    QVERIFY(dir.AddFileWithText(planned.NewFile, "someone else's"));
    QVERIFY(!RenameFileNoReplace(dir.PathOf(store.Name(planned.File)), dir.PathOf(planned.NewFile), nullptr));
    QCOMPARE(dir.Contents(u"new_photo.jpg"_s), QByteArray("someone else's"));
    QCOMPARE(dir.Contents(u"photo.jpg"_s), QByteArray("P"));
}

void TestFileOps::hardLinkDifferingInCaseIsNotReplaced()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QCOMPARE(::link(QFile::encodeName(dir.PathOf(u"a.txt"_s)).constData(),
                 QFile::encodeName(dir.PathOf(u"A.txt"_s)).constData()),
        0);
    QVERIFY(!RenameFileNoReplace(dir.PathOf(u"a.txt"_s), dir.PathOf(u"A.txt"_s), nullptr));
    QCOMPARE(dir.Names(), (QStringList {u"A.txt"_s, u"a.txt"_s}));
}

void TestFileOps::invalidNewName_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << u"."_s;
    QTest::newRow("dot-dot") << u".."_s;
    QTest::newRow("nul") << (u"a"_s + QChar(0) + u"b"_s);
    QTest::newRow("256-bytes") << QString(256, u'x');
    QTest::newRow("128-two-byte-letters") << QString(128, QChar(0x00e9));
}

void TestFileOps::invalidNewName()
{
    QFETCH(QString, newName);
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QString error;
    QVERIFY(!RenameFileNoReplace(dir.PathOf(u"a.txt"_s), dir.PathOf(newName), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(dir.Names(), QStringList {u"a.txt"_s});
}

void TestFileOps::missingSource()
{
    TempFolder dir;
    QString error;
    QVERIFY(!RenameFileNoReplace(dir.PathOf(u"gone.txt"_s), dir.PathOf(u"b.txt"_s), &error));
    QCOMPARE(error, QString::fromLocal8Bit(strerror(ENOENT)));
    // Keeping the name is no success either when the file is gone.
    error.clear();
    QVERIFY(!RenameFileNoReplace(dir.PathOf(u"x"_s), dir.PathOf(u"x"_s), &error));
    QCOMPARE(error, QString::fromLocal8Bit(strerror(ENOENT)));
}

void TestFileOps::sameNameChecksTheFile()
{
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QVERIFY(dir.AddFolder(u"sub"_s));
    QString error;
    QVERIFY(RenameFileNoReplace(dir.PathOf(u"a.txt"_s), dir.PathOf(u"a.txt"_s), &error));
    QVERIFY(!RenameFileNoReplace(dir.PathOf(u"sub"_s), dir.PathOf(u"sub"_s), &error));
    QCOMPARE(error, QString::fromLocal8Bit(strerror(EISDIR)));

    FolderRenamer folder(dir.Path());
    QVERIFY(folder.Rename("a.txt", "a.txt"));
    QVERIFY(!folder.Rename("sub", "sub"));
    QVERIFY(!folder.Rename("gone.txt", "gone.txt"));
    QCOMPARE(dir.Contents(u"a.txt"_s), QByteArray("A"));
}

void TestFileOps::folderRenamerNeitherMovesNorReplaces()
{
    // What a batch's renames refuse, whatever name a rule made: a name that
    // would move the file into a sub-folder, and a name another file holds.
    TempFolder dir;
    QVERIFY(dir.AddFolder(u"sub"_s));
    QVERIFY(dir.AddFileWithText(u"a.txt"_s, "A"));
    QVERIFY(dir.AddFileWithText(u"b.txt"_s, "B"));
    FolderRenamer folder(dir.Path());
    QCOMPARE(folder.RenameChecked("a.txt", "sub/a.txt"), int(kBadName));
    QCOMPARE(folder.RenameChecked("a.txt", "b.txt"), EEXIST);
    QCOMPARE(dir.Names(), (QStringList {u"a.txt"_s, u"b.txt"_s}));
    QCOMPARE(dir.Names(u"sub"_s), QStringList {});
    QCOMPARE(dir.Contents(u"a.txt"_s), QByteArray("A"));
    QCOMPARE(dir.Contents(u"b.txt"_s), QByteArray("B"));
}

void TestFileOps::renamesUndecodableName()
{
    TempFolder dir;
    const QByteArray raw = QFile::encodeName(dir.Path()) + QByteArray("caf\xE9.txt");
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    const QString decoded = DecodeFileName(raw);
    QVERIFY(RenameFileNoReplace(decoded, dir.PathOf(u"cafe.txt"_s), nullptr));
    QCOMPARE(dir.Names(), QStringList {u"cafe.txt"_s});
    QVERIFY(RenameFileNoReplace(dir.PathOf(u"cafe.txt"_s), decoded, nullptr));
    QVERIFY(::access(raw.constData(), F_OK) == 0);
}

void TestFileOps::plainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("ordinary") << u"a.txt"_s << true;
    QTest::newRow("leading-dot") << u".profile"_s << true;
    QTest::newRow("255-bytes") << QString(255, u'x') << true;
    QTest::newRow("slash") << u"sub/a.txt"_s << false;
    QTest::newRow("dot-dot") << u".."_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("256-bytes") << QString(256, u'x') << false;
}

void TestFileOps::plainFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainFileName(name), plain);
}

void TestFileOps::entriesReadInSeveralBlocks()
{
    // 1,500 names of 200 bytes and more fill more than one block of the read:
    // each entry is seen once, folders and hidden names too, "." and ".." not.
    TempFolder dir;
    QStringList expected;
    for (int i = 0; i < 1500; ++i) {
        const QString name = QString(200, QLatin1Char('n')) + QString::number(i);
        QVERIFY(dir.AddFile(name));
        expected << name;
    }
    QVERIFY(dir.AddFolder(QStringLiteral("sub")));
    QVERIFY(dir.AddFile(QStringLiteral(".hidden")));
    expected << QStringLiteral("sub") << QStringLiteral(".hidden");
    const int fd = ::open(QFile::encodeName(dir.Path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QStringList seen;
    const bool read = ForEachEntryName(fd, [&](const char* name) { seen << QString::fromUtf8(name); });
    // A second read starts at the first entry again.
    int again = 0;
    const bool readAgain = ForEachEntryName(fd, [&](const char*) { ++again; });
    ::close(fd);
    QVERIFY(read);
    QVERIFY(readAgain);
    expected.sort();
    seen.sort();
    QCOMPARE(seen, expected);
    QCOMPARE(again, int(expected.size()));
}

void TestFileOps::folderEntriesTellInodesAndKinds_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("carry"); // EntriesCarryInodes
    QTest::newRow("tmpfs") << u"/dev/shm"_s << true;
    QTest::newRow("ext4") << QString() << true;
}

void TestFileOps::folderEntriesTellInodesAndKinds()
{
    // One read finds every name with the inode and kind a status call gives;
    // a name it does not hold is not found, "." and ".." are not held.
    QFETCH(QString, base);
    QFETCH(bool, carry);
    std::optional<TempFolder> dir;
    if (base.isEmpty())
        dir.emplace();
    else
        dir.emplace(base);
    QVERIFY(dir->AddFile(u"a.txt"_s));
    QVERIFY(dir->AddFile(u".hidden"_s));
    QVERIFY(dir->AddFolder(u"sub"_s));
    QVERIFY(dir->AddLink(u"link"_s, u"a.txt"_s));
    QVERIFY(dir->AddFile(QString::fromUtf8("caf\xC3\xA9")));
    QVERIFY(dir->AddFile(u"b.txt"_s));
    const UniqueFd fd(::open(QFile::encodeName(dir->Path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QVERIFY(fd.get() >= 0);
    QCOMPARE(EntriesCarryInodes(fd.get()), carry);
    // Asked for every entry but one, and for names the folder does not hold.
    const QByteArrayList asked {"a.txt", ".hidden", "sub", "link", "caf\xC3\xA9", "a.tx", ".", ".."};
    FolderEntries entries;
    QVERIFY(entries.Read(fd.get(), qint32(asked.size()), [&](qint32 i) { return QByteArrayView(asked[i]); }));
    QCOMPARE(entries.Count(), qsizetype(5));
    const std::pair<const char*, unsigned char> expected[]
        = {{"a.txt", DT_REG}, {".hidden", DT_REG}, {"sub", DT_DIR}, {"link", DT_LNK}, {"caf\xC3\xA9", DT_REG}};
    for (const auto& [name, type] : expected) {
        struct stat st { };
        QVERIFY(::fstatat(fd.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0);
        const std::optional<FolderEntries::Entry> entry = entries.Find(QByteArrayView(name));
        QVERIFY2(entry, name);
        QCOMPARE(entry->Inode, quint64(st.st_ino));
        QCOMPARE(entry->Type, type);
    }
    QVERIFY(!entries.Find("a.tx"));
    QVERIFY(!entries.Find("."));
    QVERIFY(!entries.Find(".."));
    QVERIFY(!entries.Find("b.txt")); // held, but not asked for
    QVERIFY(!entries.Read(-1, qint32(asked.size()), [&](qint32 i) { return QByteArrayView(asked[i]); }));
    QVERIFY(!entries.Find("a.txt"));
    const UniqueFd proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QVERIFY(!EntriesCarryInodes(proc.get()));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
