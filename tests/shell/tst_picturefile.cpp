// The grid's background picture is read only from a regular file of a sane
// size: a named pipe, a device, a folder or a huge file gives no picture, at
// once, instead of holding the program.

#include "common/fifowatchdog.h"
#include "common/tempfolder.h"
#include "shell/picturefile.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

class TestPictureFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
};

void TestPictureFile::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("png/an 8 x 8 picture is read") << u"png"_s << true;
    QTest::newRow("png-named-bmp/the contents tell the format") << u"png-named-bmp"_s << true;
    QTest::newRow("missing/no picture") << u"missing"_s << false;
    QTest::newRow("folder/no picture") << u"folder"_s << false;
    QTest::newRow("text/a file that is no picture") << u"text"_s << false;
    QTest::newRow("fifo/a named pipe: no picture, no wait for a writer") << u"fifo"_s << false;
    QTest::newRow("link-to-fifo/a link to a named pipe: the same") << u"link-to-fifo"_s << false;
    QTest::newRow("device/a link to /dev/zero: never read") << u"zero"_s << false;
    QTest::newRow("too-large/a picture followed by 64 MB: refused unread") << u"large"_s << false;
}

void TestPictureFile::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, loaded);
    TempFolder dir;
    const QString fifo = dir.PathOf(u"pipe"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString path = dir.PathOf(u"back.png"_s);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    if (kind == u"png" || kind == u"large") {
        QVERIFY(picture.save(path, "PNG"));
        // A PNG decoder stops at its end marker: the bytes after it would
        // not stop the picture from loading, only the size does.
        if (kind == u"large")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() + 64 * 1024 * 1024));
    } else if (kind == u"png-named-bmp") {
        path = dir.PathOf(u"back.bmp"_s);
        QVERIFY(picture.save(path, "PNG"));
    } else if (kind == u"missing") {
        path = dir.PathOf(u"gone.png"_s);
    } else if (kind == u"folder") {
        QVERIFY(dir.AddFolder(u"back.png"_s));
    } else if (kind == u"text") {
        QVERIFY(dir.AddFileWithText(u"back.png"_s, "not a picture\n"));
    } else if (kind == u"fifo") {
        path = fifo;
    } else if (kind == u"link-to-fifo") {
        QVERIFY(QFile::link(fifo, path));
    } else {
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    }

    FifoWatchdog watchdog(QFile::encodeName(fifo), std::chrono::seconds(10));
    const QImage image = ReadPictureFile(path);
    QVERIFY2(!watchdog.Stop(), "the read waited for a writer of the pipe");
    QCOMPARE(!image.isNull(), loaded);
    if (loaded)
        QCOMPARE(image.pixelColor(3, 3), QColor(0, 200, 0));
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
