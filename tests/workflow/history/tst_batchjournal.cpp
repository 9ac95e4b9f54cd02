// The folder listing the history finds files by, and the packed rows a
// batch is journaled with.

#include "common/journalheader.h"
#include "common/tempfolder.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_BatchJournal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inodeListing_findsEveryNameByItsStatusInode();
    void rows_roundTripThroughTheJournal();
};

namespace {

quint64 inodeOf(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

} // namespace

void tst_BatchJournal::inodeListing_findsEveryNameByItsStatusInode()
{
    // Enough names that many share a slot of the table, names that differ in
    // one byte, a name that is not UTF-8, a link and a folder (not listed).
    TempFolder root;
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("file%1.txt").arg(i);
    names << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("ab") << QStringLiteral("ba");
    for (const QString& name : names)
        QVERIFY(root.AddFileWithText(name, name.toUtf8()));
    const QByteArray raw("caf\xe9.txt");
    const QByteArray rawPath = QFile::encodeName(root.Path()) + raw;
    const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    QVERIFY(QFile::link(QStringLiteral("a"), root.Path() + QStringLiteral("link")));
    QVERIFY(QDir().mkdir(root.Path() + QStringLiteral("sub")));

    InodeListing listing;
    QString error;
    QVERIFY2(listing.Read(root.Path(), &error), qPrintable(error));
    QCOMPARE(listing.Count(), qsizetype(names.size() + 2));
    for (const QString& name : names)
        QCOMPARE(listing.InodeOf(name.toUtf8()), inodeOf(root.Path() + name));
    struct stat st { };
    QCOMPARE(::lstat(rawPath.constData(), &st), 0);
    QCOMPARE(listing.InodeOf(raw), quint64(st.st_ino));
    QCOMPARE(listing.InodeOf("link"), inodeOf(root.Path() + QStringLiteral("link")));
    QCOMPARE(listing.InodeOf("sub"), quint64(0));
    QCOMPARE(listing.InodeOf("file3000.txt", 7), quint64(7));
    QCOMPARE(listing.InodeOf(""), quint64(0));
    const quint64 a = inodeOf(root.Path() + QStringLiteral("a"));
    QCOMPARE(listing.NamesOf(a), QList<QByteArray> {"a"});
    QVERIFY(listing.HasInode(a));
    QVERIFY(!listing.HasInode(1));
}

void tst_BatchJournal::rows_roundTripThroughTheJournal()
{
    TempFolder root;
    Journal journal;
    QVERIFY2(journal.Open(root.Path() + QStringLiteral("history.sqlite3")), qPrintable(journal.Error()));
    const std::vector<JournalFile> files = {{"a", "b", "", 11}, {"c\xff", "d", ".park", 12}, {"e", "e", "", 0}};
    JournalRows rows;
    for (const JournalFile& f : files)
        rows.Add(f);
    QCOMPARE(rows.Count, qint64(3));
    const std::optional<qint64> id = journal.BeginRows(ApplyHeader(QByteArray("/x/"), 1, 2), rows);
    QVERIFY2(id, qPrintable(journal.Error()));
    const std::vector<JournalFile> back = journal.Files(*id);
    QCOMPARE(back.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        QCOMPARE(back[i].OldName, files[i].OldName);
        QCOMPARE(back[i].NewName, files[i].NewName);
        QCOMPARE(back[i].TempName, files[i].TempName);
        QCOMPARE(back[i].Inode, files[i].Inode);
    }
    QCOMPARE(journal.Batch(*id)->FileCount, qint64(3));
}

QTEST_GUILESS_MAIN(tst_BatchJournal)
#include "tst_batchjournal.moc"
