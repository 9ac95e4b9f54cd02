#include "base/fileops.h"
#include "workflow/filelist.h"

#include "common/tempfolder.h"

#include <QtTest>

#include <fcntl.h>
#include <linux/magic.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

class TestFileList : public QObject {
    Q_OBJECT

private:
    // The folder's files as list reads them into a store; empty when the
    // folder cannot be read (error says why).
    static FileStore listed(const FileList& list, const QString& path, bool* ok = nullptr, QString* error = nullptr)
    {
        FileStore store;
        const qint32 folder = store.AddFolder(path);
        const UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        bool read = fd.get() >= 0 && list.ListInto(fd.get(), store, folder, error);
        if (fd.get() < 0 && error)
            *error = SystemErrorText(errno);
        if (ok)
            *ok = read;
        return store;
    }
    static QStringList names(const FileStore& store)
    {
        QStringList out;
        for (FileId id = 0; id < FileId(store.Count()); ++id)
            out << store.Name(id);
        return out;
    }

private Q_SLOTS:
    void startsWithEveryFilePattern()
    {
        FileList list;
        QCOMPARE(list.Pattern(), QStringLiteral("*.*"));
    }

    void pattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        const QStringList all
            = {QStringLiteral("a.txt"), QStringLiteral("a.txt.bak"), QStringLiteral("B.TXT"), QStringLiteral("c.doc"),
                QStringLiteral("d1.log"), QStringLiteral("d22.log"), QStringLiteral("README"), QStringLiteral("x.y.z")};
        QTest::newRow("star-dot-star/every-file") << QStringLiteral("*.*") << all;
        QTest::newRow("star/every-file") << QStringLiteral("*") << all;
        QTest::newRow("empty/every-file") << QString() << all;
        QTest::newRow("extension/not-inner-extension")
            << QStringLiteral("*.txt") << QStringList {QStringLiteral("a.txt"), QStringLiteral("B.TXT")};
        QTest::newRow("extension/upper-case-pattern")
            << QStringLiteral("*.TXT") << QStringList {QStringLiteral("a.txt"), QStringLiteral("B.TXT")};
        QTest::newRow("extension/last-one") << QStringLiteral("*.bak") << QStringList {QStringLiteral("a.txt.bak")};
        QTest::newRow("semicolon/two-patterns") << QStringLiteral(
            "*.txt;*.doc") << QStringList {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("c.doc")};
        QTest::newRow("semicolon/empty-segment-is-star") << QStringLiteral("*.doc;") << all;
        QTest::newRow("question/one-character") << QStringLiteral("d?.log") << QStringList {QStringLiteral("d1.log")};
        QTest::newRow("question/two-characters")
            << QStringLiteral("d??.log") << QStringList {QStringLiteral("d22.log")};
        QTest::newRow("dot-star/name-without-dot")
            << QStringLiteral("readme.*") << QStringList {QStringLiteral("README")};
        QTest::newRow("dot-star/with-extension")
            << QStringLiteral("a.*") << QStringList {QStringLiteral("a.txt"), QStringLiteral("a.txt.bak")};
        QTest::newRow("star-inside") << QStringLiteral("x*z") << QStringList {QStringLiteral("x.y.z")};
        QTest::newRow("exact-name") << QStringLiteral("c.doc") << QStringList {QStringLiteral("c.doc")};
        QTest::newRow("nothing-matches") << QStringLiteral("*.jpg") << QStringList();
    }
    void pattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        TempFolder tmp;
        for (const char* n : {"a.txt", "a.txt.bak", "B.TXT", "c.doc", "d1.log", "d22.log", "README", "x.y.z"})
            QVERIFY(tmp.AddFile(QString::fromLatin1(n)));
        FileList list;
        QVERIFY(list.SetPattern(pattern));
        QCOMPARE(list.Pattern(), pattern);
        QCOMPARE(names(listed(list, tmp.Path())), expected);
        // The same names given as their bytes.
        for (const char* n : {"a.txt", "a.txt.bak", "B.TXT", "c.doc", "d1.log", "d22.log", "README", "x.y.z"})
            QCOMPARE(list.Matches(QByteArrayView(n)), expected.contains(QString::fromLatin1(n)));
    }

    void refusedPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("slash") << QStringLiteral("sub/*.txt");
        QTest::newRow("nul") << (QStringLiteral("*.txt") + QChar(0));
    }
    void refusedPattern()
    {
        QFETCH(QString, pattern);
        FileList list;
        QVERIFY(list.SetPattern(QStringLiteral("*.doc")));
        QString error;
        QVERIFY(!list.SetPattern(pattern, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(list.Pattern(), QStringLiteral("*.doc"));
        QVERIFY(list.Matches(QStringLiteral("x.doc")));
        QVERIFY(!list.Matches(QStringLiteral("x.txt")));
    }

    void nonAsciiLettersIgnoreCase()
    {
        FileList list;
        QVERIFY(list.SetPattern(QStringLiteral("ÉTÉ*")));
        QVERIFY(list.Matches(QStringLiteral("été 2003.jpg")));
        QVERIFY(list.Matches(QByteArrayView("\xc3\xa9t\xc3\xa9 2003.jpg")));
        QVERIFY(!list.Matches(QStringLiteral("ete.jpg")));
    }

    void onlyVisibleRegularFiles()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("plain.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral(".hidden")));
        QVERIFY(tmp.AddFile(QStringLiteral(".hidden.txt")));
        QVERIFY(tmp.AddFolder(QStringLiteral("folder")));
        QVERIFY(tmp.AddFolder(QStringLiteral("folder.txt")));
        QVERIFY(tmp.AddFolder(QStringLiteral(".hiddenfolder")));
        QVERIFY(tmp.AddLink(QStringLiteral("link-to-file"), QStringLiteral("plain.txt")));
        QVERIFY(tmp.AddLink(QStringLiteral("dangling"), QStringLiteral("missing")));
        QVERIFY(tmp.AddLink(QStringLiteral("link-to-folder"), QStringLiteral("folder")));
        const FileStore store = listed(FileList(), tmp.Path());
        QCOMPARE(names(store), (QStringList {QStringLiteral("link-to-file"), QStringLiteral("plain.txt")}));
        QCOMPARE(store.Kind(0), FileKind::Link);
        QCOMPARE(store.Kind(1), FileKind::File);
    }

    void namesOnlyListsTheSameFiles_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("temporary folder") << QDir::tempPath();
        QTest::newRow("tmpfs") << QStringLiteral("/dev/shm");
    }

    void namesOnlyListsTheSameFiles()
    {
        // The walk's list, made without status calls where the entries tell
        // enough, holds the same files with the same inodes; a link is still
        // followed to see what it leads to.
        QFETCH(QString, base);
        if (!QFileInfo(base).isDir())
            QSKIP("no such folder here");
        TempFolder tmp(base);
        QVERIFY(tmp.AddFile(QStringLiteral("plain.txt"), 1025));
        QVERIFY(tmp.AddFile(QStringLiteral("other.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral(".hidden")));
        QVERIFY(tmp.AddFolder(QStringLiteral("folder")));
        QVERIFY(tmp.AddLink(QStringLiteral("link-to-file"), QStringLiteral("plain.txt")));
        QVERIFY(tmp.AddLink(QStringLiteral("dangling"), QStringLiteral("missing")));
        QVERIFY(tmp.AddLink(QStringLiteral("link-to-folder"), QStringLiteral("folder")));
        QVERIFY(::mkfifo(QFile::encodeName(tmp.PathOf(QStringLiteral("fifo"))).constData(), 0600) == 0);
        FileList quickList;
        quickList.SetNamesOnly(true);
        const FileStore full = listed(FileList(), tmp.Path());
        const FileStore quick = listed(quickList, tmp.Path());
        const QStringList expected {
            QStringLiteral("link-to-file"), QStringLiteral("other.txt"), QStringLiteral("plain.txt")};
        QCOMPARE(names(full), expected);
        QCOMPARE(names(quick), expected);
        for (FileId i = 0; i < FileId(quick.Count()); ++i) {
            struct stat st { };
            QCOMPARE(::lstat(QFile::encodeName(tmp.PathOf(quick.Name(i))).constData(), &st), 0);
            const quint64 own = S_ISREG(st.st_mode) ? quint64(st.st_ino) : 0;
            QCOMPARE(quick.Inode(i), own);
            QCOMPARE(full.Inode(i), own);
        }
        QCOMPARE(full.Size(2), qint64(1025));
        struct statfs fs { };
        QCOMPARE(::statfs(QFile::encodeName(tmp.Path()).constData(), &fs), 0);
        if (fs.f_type == TMPFS_MAGIC)
            QCOMPARE(quick.Size(2), qint64(0)); // its entry was enough
    }

    void sortedWithoutRegardToCase()
    {
        TempFolder tmp;
        for (const char* n : {"beta", "Gamma", "alpha", "gamma2", "Alpha", "9", "10", "_under", "Zulu"})
            QVERIFY(tmp.AddFile(QString::fromLatin1(n)));
        QCOMPARE(names(listed(FileList(), tmp.Path())),
            (QStringList {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("_under"), QStringLiteral("Alpha"),
                QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("Gamma"), QStringLiteral("gamma2"),
                QStringLiteral("Zulu")}));
    }

    void sizeAndTimeOfEachEntry()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a"), 1025));
        QVERIFY(tmp.AddFile(QStringLiteral("b"), 0));
        QVERIFY(tmp.SetModified(QStringLiteral("a"), QDateTime(QDate(2026, 12, 4), QTime(19, 59), Qt::UTC)));
        const FileStore store = listed(FileList(), tmp.Path());
        QCOMPARE(store.Count(), 2);
        QCOMPARE(store.Name(0), QStringLiteral("a"));
        QCOMPARE(store.Size(0), qint64(1025));
        QCOMPARE(store.ModifiedMs(0), qint64(1796414340000LL));
        QCOMPARE(store.Size(1), qint64(0));
    }

    void unreadableFolder_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing-folder") << QStringLiteral("no-such-folder");
        QTest::newRow("file-instead-of-folder") << QStringLiteral("file.txt");
    }
    void unreadableFolder()
    {
        QFETCH(QString, relative);
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("file.txt")));
        QString error;
        QVERIFY(!ListFolderFiles(tmp.PathOf(relative), QStringLiteral("*.*"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(ListFolderFiles(tmp.Path())->Count(), 1);
    }

    void patternAppliesFromTheNextRead()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral("b.doc")));
        FileList list;
        QCOMPARE(names(listed(list, tmp.Path())), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.doc")}));
        QVERIFY(list.SetPattern(QStringLiteral("*.doc")));
        QCOMPARE(names(listed(list, tmp.Path())), QStringList {QStringLiteral("b.doc")});
    }

    void sameFolderReadAfresh()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("one")));
        FileList list;
        QCOMPARE(names(listed(list, tmp.Path())), QStringList {QStringLiteral("one")});
        QVERIFY(tmp.AddFile(QStringLiteral("two")));
        QVERIFY(QFile::remove(tmp.PathOf(QStringLiteral("one"))));
        QCOMPARE(names(listed(list, tmp.Path())), QStringList {QStringLiteral("two")});
    }

    void folderPathEndsInSlash_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing-slash") << QStringLiteral("/tmp/") << QStringLiteral("/tmp/");
        QTest::newRow("no-slash") << QStringLiteral("/tmp") << QStringLiteral("/tmp/");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    }
    void folderPathEndsInSlash()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        const std::optional<FileStore> store = ListFolderFiles(given);
        QVERIFY(store);
        QCOMPARE(store->FolderPath(0), stored);
        QCOMPARE(store->FolderOfPath(given), std::optional<qint32>(0));
    }

    void rawNamesSortAsTheirText_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::newRow("ascii/case") << QByteArray("Alpha") << QByteArray("alpha");
        QTest::newRow("ascii/prefix") << QByteArray("gamma") << QByteArray("Gamma2");
        QTest::newRow("ascii/underscore") << QByteArray("_x") << QByteArray("a");
        QTest::newRow("accent") << QByteArray("\xc3\xa9t\xc3\xa9") << QByteArray("ete");
        QTest::newRow("not-utf8") << QByteArray("caf\xe9") << QByteArray("cafe");
        QTest::newRow("emoji/after-ascii") << QByteArray("a\xf0\x9f\x98\x80") << QByteArray("ab");
    }
    void rawNamesSortAsTheirText()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        const auto sign = [](int c) { return (c > 0) - (c < 0); };
        const int text = sign(FileList::CompareNames(DecodeFileName(a), DecodeFileName(b)));
        QVERIFY(text != 0);
        QCOMPARE(sign(FileList::CompareRawNames(a, b)), text);
        QCOMPARE(sign(FileList::CompareRawNames(b, a)), -text);
        QCOMPARE(FileList::CompareRawNames(a, a), 0);
    }

    void nameThatIsNotUtf8KeepsItsBytes()
    {
        TempFolder tmp;
        const QByteArray raw = QFile::encodeName(tmp.Path()) + QByteArray("caf\xe9.txt");
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        bool ok = false;
        const FileStore store = listed(FileList(), tmp.Path(), &ok);
        // The temporary folder cannot remove a name it cannot decode.
        QCOMPARE(::unlink(raw.constData()), 0);
        QVERIFY(ok);
        QCOMPARE(store.Count(), 1);
        QCOMPARE(store.RawName(0).toByteArray(), QByteArray("caf\xe9.txt"));
        QCOMPARE(EncodeFileName(store.Name(0)), QByteArray("caf\xe9.txt"));
    }

    // 12,000 entries of twelve kinds, numbered so that the listing's order
    // is the numbering: far more than the listing handles on one thread, so
    // their status is read and they are sorted on several. Kinds listed: 0
    // plain, 1 capitals, 2 spaces, 3 a byte that is not UTF-8, 4 accents and
    // an emoji, 7 a link to the plain file, 10 a newline, 11 no extension.
    // Not listed: 5 hidden, 6 a folder, 8 a dangling link, 9 a link to the
    // folder.
    void largeFolderListsAsOneReadWould_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("every file") << QStringLiteral("*.*") << QList<int> {0, 1, 2, 3, 4, 7, 10, 11};
        QTest::newRow("*.jpg, case ignored") << QStringLiteral("*.jpg") << QList<int> {1, 2, 3, 4, 7, 10};
    }
    void largeFolderListsAsOneReadWould()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<int>, kinds);
        TempFolder tmp;
        const QByteArray dir = QFile::encodeName(tmp.Path());
        const auto nameOf = [](int i) -> QByteArray {
            const QByteArray n = QByteArray::number(i).rightJustified(5, '0');
            switch (i % 12) {
            case 0: return n + " plain.txt";
            case 1: return n + " UPPER.JPG";
            case 2: return n + "  spaced  name .jpg";
            case 3: return n + " caf\xe9.jpg";
            case 4: return n + " \xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80.jpg";
            case 5: return "." + n + " hidden.jpg";
            case 6: return n + " folder.jpg";
            case 7: return n + " link.jpg";
            case 8: return n + " dangling.jpg";
            case 9: return n + " folderlink.jpg";
            case 10: return n + " new\nline.jpg";
            default: return n + "NoExtension";
            }
        };
        const qint64 base = 1700000000; // seconds since the epoch
        for (int i = 0; i < 12000; ++i) {
            const QByteArray path = dir + nameOf(i);
            switch (i % 12) {
            case 6: QCOMPARE(::mkdir(path.constData(), 0755), 0); break;
            case 7: QCOMPARE(::symlink(nameOf(i - 7).constData(), path.constData()), 0); break;
            case 8: QCOMPARE(::symlink("nothing here", path.constData()), 0); break;
            case 9: QCOMPARE(::symlink(nameOf(i - 3).constData(), path.constData()), 0); break;
            default: {
                const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
                QVERIFY(fd >= 0);
                QCOMPARE(::write(fd, "abcd", size_t(i % 5)), ssize_t(i % 5));
                const timespec times[2] = {{base + i, 0}, {base + i, 250000000}};
                QCOMPARE(::futimens(fd, times), 0);
                ::close(fd);
            }
            }
        }
        FileList list;
        QVERIFY(list.SetPattern(pattern));
        QString error;
        bool ok = false;
        const FileStore store = listed(list, tmp.Path(), &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        FileId k = 0;
        for (int i = 0; i < 12000; ++i) {
            if (!kinds.contains(i % 12))
                continue;
            QVERIFY(k < store.Count());
            const FileId e = k++;
            const int file = i % 12 == 7 ? i - 7 : i; // a link shows its file's size and time
            QCOMPARE(store.RawName(e).toByteArray(), nameOf(i));
            QCOMPARE(store.Size(e), qint64(file % 5));
            QCOMPARE(store.ModifiedMs(e), (base + file) * 1000 + 250);
        }
        QCOMPARE(store.Count(), qsizetype(k));
        QCOMPARE(int(k), 1000 * int(kinds.size()));
    }
};

QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
