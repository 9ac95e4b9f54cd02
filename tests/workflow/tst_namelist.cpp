// The lists of new names: how a text splits into lines, and which files
// "Load..." reads (UTF-8 up to 16 MiB, a regular file, never waiting on a pipe).
#include "common/fifowatchdog.h"
#include "common/tempfolder.h"
#include "workflow/namelist.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestNameList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitLines_data();
    void splitLines();
    void readsUtf8_data();
    void readsUtf8();
    void refusesOtherText_data();
    void refusesOtherText();
    void sizeLimit();
    void refusesWhatIsNoFile();
};

void TestNameList::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList {};
    QTest::newRow("one-line-without-end") << u"a"_s << QStringList {u"a"_s};
    QTest::newRow("final-empty-line-ignored") << u"a\nb\n"_s << QStringList {u"a"_s, u"b"_s};
    QTest::newRow("only-the-final-one") << u"a\n\n"_s << QStringList {u"a"_s, QString()};
    QTest::newRow("empty-line-inside") << u"a\n\nc"_s << QStringList {u"a"_s, QString(), u"c"_s};
    QTest::newRow("crlf-ends-lines") << u"a\r\nb\r\n"_s << QStringList {u"a"_s, u"b"_s};
    QTest::newRow("mixed-ends") << u"a\r\nb\nc"_s << QStringList {u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("trailing-spaces-kept") << u"a \n b  \n"_s << QStringList {u"a "_s, u" b  "_s};
    QTest::newRow("lone-cr-is-part-of-the-name") << u"a\rb\n"_s << QStringList {u"a\rb"_s};
    QTest::newRow("one-empty-line") << u"\n"_s << QStringList {QString()};
}

void TestNameList::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitNameLines(text), lines);
}

void TestNameList::readsUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("line-ends-as-they-stand") << QByteArray("Intro \r\nOutro\r\n") << u"Intro \r\nOutro\r\n"_s;
    QTest::newRow("byte-order-mark-dropped") << QByteArray::fromHex("efbbbf") + "a\n" << u"a\n"_s;
    QTest::newRow("non-ascii") << u"Ørsted\u00a0b\n"_s.toUtf8() << u"Ørsted\u00a0b\n"_s;
    QTest::newRow("empty-file") << QByteArray() << QString();
}

void TestNameList::readsUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"names.txt"_s, bytes));
    QString error;
    QCOMPARE(ReadNameListFile(folder.PathOf(u"names.txt"_s), &error), std::optional<QString>(text));
    QCOMPARE(error, QString());
}

void TestNameList::refusesOtherText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("latin-1") << QByteArray("Caf\xE9\n");
    QTest::newRow("sequence-cut-off-at-the-end") << QByteArray("a\nCaf\xC3");
    QTest::newRow("encoded-surrogate") << QByteArray("\xED\xA0\x80\n");
    QTest::newRow("utf-16") << QByteArray::fromHex("fffe61000a00");
}

void TestNameList::refusesOtherText()
{
    QFETCH(QByteArray, bytes);
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"names.txt"_s, bytes));
    const QString path = folder.PathOf(u"names.txt"_s);
    QString error;
    QCOMPARE(ReadNameListFile(path, &error), std::nullopt);
    QCOMPARE(error, u"\"%1\" is not a text in UTF-8: it is not read as a list of names."_s.arg(path));
}

// Sparse files: the limit itself is read, one byte more is not.
void TestNameList::sizeLimit()
{
    TempFolder folder;
    QVERIFY(folder.AddFile(u"limit.txt"_s));
    QVERIFY(QFile::resize(folder.PathOf(u"limit.txt"_s), kMaxNameListBytes));
    QString error;
    const std::optional<QString> atLimit = ReadNameListFile(folder.PathOf(u"limit.txt"_s), &error);
    QVERIFY2(atLimit, qPrintable(error));
    QCOMPARE(atLimit->size(), kMaxNameListBytes);

    QVERIFY(folder.AddFile(u"big.txt"_s));
    QVERIFY(QFile::resize(folder.PathOf(u"big.txt"_s), kMaxNameListBytes + 1));
    QCOMPARE(ReadNameListFile(folder.PathOf(u"big.txt"_s), &error), std::nullopt);
    QCOMPARE(
        error, u"\"%1\" is larger than 16 MiB: it is not read as a list of names."_s.arg(folder.PathOf(u"big.txt"_s)));
}

void TestNameList::refusesWhatIsNoFile()
{
    TempFolder folder;
    QString error;
    QCOMPARE(ReadNameListFile(folder.PathOf(u"missing.txt"_s), &error), std::nullopt);
    QCOMPARE(error, u"Unable to read \"%1\".\r\n\r\nNo such file or directory"_s.arg(folder.PathOf(u"missing.txt"_s)));

    QVERIFY(folder.AddFolder(u"sub"_s));
    QCOMPARE(ReadNameListFile(folder.PathOf(u"sub"_s), &error), std::nullopt);
    QCOMPARE(error, u"\"%1\" is not a file."_s.arg(folder.PathOf(u"sub"_s)));

    // A pipe with no writer: refused at once instead of waiting for one.
    const QByteArray fifo = QFile::encodeName(folder.PathOf(u"pipe"_s));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    FifoWatchdog watchdog(fifo, std::chrono::seconds(10));
    QCOMPARE(ReadNameListFile(folder.PathOf(u"pipe"_s), &error), std::nullopt);
    QVERIFY2(!watchdog.Stop(), "the read waited for a writer");
    QCOMPARE(error, u"\"%1\" is not a file."_s.arg(folder.PathOf(u"pipe"_s)));
}

QTEST_MAIN(TestNameList)
#include "tst_namelist.moc"
