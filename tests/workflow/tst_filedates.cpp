#include "workflow/filedates.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"

#include "common/fifowatchdog.h"
#include "common/jpegfixture.h"
#include "common/tempfolder.h"
#include "common/workflowbench.h"

#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString original = u"Exif.Photo.DateTimeOriginal Ascii 2024:01:01 12:03:05"_s;
const QString created = u"Exif.Photo.DateTimeDigitized Ascii 2023:05:06 07:08:09"_s;
const QDateTime modified(QDate(2021, 2, 3), QTime(4, 5, 6));

// The window's session over a folder, every file checked.
struct Listed {
    GlobalSettingsRecord settings = WorkflowSettings();
    FileGridModel grid;
    FolderSession session {grid, settings};
    ScriptedPrompter ask;
    RecordingWorkflowView view;
    explicit Listed(const QString& path)
    {
        QVERIFY(session.Open(path));
        grid.SetAllCheckStates(FileGridModel::Checked);
    }
    QString NewName(int row) const { return grid.TextMatrix(row, FileGridModel::ColNewFileName); }
};

RuleControls dateTakenControls(const QString& source)
{
    RuleControls c;
    c.Tab = RuleTabKey::Date;
    c.CmbDtSource = source;
    c.DtpStartDate = QDate(2003, 3, 5);
    c.TxtDtIncrementBy = QString(); // not read with a file's own date
    c.CmbDtPart1 = u"YYYY"_s;
    c.CmbDtPart2 = u"MM"_s;
    c.CmbDtPart3 = u"DD"_s;
    c.TxtDtPrefix = u"IMG_"_s;
    return c;
}

} // namespace

class TestFileDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dateTaken_data();
    void dateTaken();
    void folderDatesFallBackToModified();
    void previewNamesFilesByTheirOwnDates_data();
    void previewNamesFilesByTheirOwnDates();
    void sameDateGivesSameName();
    void fifoInPlaceOfAListedPhoto_fallsBackAtOnce();
    void largePhoto_dateTakenFromItsStart();
};

void TestFileDates::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    if (QStandardPaths::findExecutable(u"exiv2"_s).isEmpty())
        QFAIL("the exiv2 tool is needed to write the test images' tags (package exiv2)");
}

void TestFileDates::dateTaken_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QByteArray>("notAnImage"); // non-empty: the file holds these bytes instead
    QTest::addColumn<QDateTime>("expected"); // invalid: none

    QTest::newRow("original-before-created")
        << QStringList {original, created} << QByteArray() << QDateTime(QDate(2024, 1, 1), QTime(12, 3, 5));
    QTest::newRow("created-when-no-original")
        << QStringList {created} << QByteArray() << QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9));
    QTest::newRow("unset-original-falls-to-created")
        << QStringList {u"Exif.Photo.DateTimeOriginal Ascii 0000:00:00 00:00:00"_s, created} << QByteArray()
        << QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9));
    QTest::newRow("only-other-tags") << QStringList {u"Exif.Image.Make Ascii Camera"_s} << QByteArray() << QDateTime();
    QTest::newRow("no-tags") << QStringList() << QByteArray() << QDateTime();
    QTest::newRow("text-named-jpg") << QStringList() << QByteArray("just some words\n") << QDateTime();
    QTest::newRow("cut-jpeg-header") << QStringList()
                                     << QByteArray::fromHex("ffd8ffe10040457869660000"
                                                            "4d4d")
                                     << QDateTime();
}

void TestFileDates::dateTaken()
{
    QFETCH(QStringList, tags);
    QFETCH(QByteArray, notAnImage);
    QFETCH(QDateTime, expected);
    TempFolder folder;
    if (notAnImage.isEmpty())
        QVERIFY(MakeJpeg(folder, u"photo.jpg"_s, tags));
    else
        QVERIFY(folder.AddFileWithText(u"photo.jpg"_s, notAnImage));

    const std::optional<QDateTime> taken = ReadDateTaken(folder.PathOf(u"photo.jpg"_s));
    QCOMPARE(taken.has_value(), expected.isValid());
    if (taken)
        QCOMPARE(*taken, expected);
    QVERIFY(!ReadDateTaken(folder.PathOf(u"missing.jpg"_s)));
}

void TestFileDates::folderDatesFallBackToModified()
{
    TempFolder folder;
    QVERIFY(MakeJpeg(folder, u"tagged.jpg"_s, {original}));
    QVERIFY(MakeJpeg(folder, u"plain.jpg"_s));
    QVERIFY(folder.AddFileWithText(u"notes.txt"_s, "no image"));
    for (const QString& name : {u"tagged.jpg"_s, u"plain.jpg"_s, u"notes.txt"_s})
        QVERIFY(folder.SetModified(name, modified));

    const FolderFileDates taken(folder.Path(), DateSource::DateTaken);
    QCOMPARE(taken.FileDate(u"tagged.jpg"_s), QDateTime(QDate(2024, 1, 1), QTime(12, 3, 5)));
    QCOMPARE(taken.Note(u"tagged.jpg"_s), QString());
    QCOMPARE(taken.FileDate(u"plain.jpg"_s), modified);
    QCOMPARE(taken.Note(u"plain.jpg"_s), u"No date taken in this file: its modification time is used."_s);
    QCOMPARE(taken.FileDate(u"notes.txt"_s), modified);
    QVERIFY(!taken.Note(u"notes.txt"_s).isEmpty());
    QVERIFY(!taken.FileDate(u"gone.jpg"_s).isValid());

    const FolderFileDates mtimes(folder.Path(), DateSource::FileModified);
    QCOMPARE(mtimes.FileDate(u"tagged.jpg"_s), modified);
    QCOMPARE(mtimes.Note(u"tagged.jpg"_s), QString());
}

void TestFileDates::previewNamesFilesByTheirOwnDates_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected"); // by listing order: notes.txt, plain.jpg, tagged.jpg
    QTest::addColumn<QStringList>("toolTips");

    const QString note = u"No date taken in this file: its modification time is used."_s;
    QTest::newRow("date-taken") << u"Date Taken"_s
                                << QStringList {u"IMG_20210203_040506.txt"_s, u"IMG_20210203_040506.jpg"_s,
                                       u"IMG_20240101_120305.jpg"_s}
                                << QStringList {note, note, QString()};
    QTest::newRow("file-modified") << u"File Modified"_s
                                   << QStringList {u"IMG_20210203_040506.txt"_s, u"IMG_20210203_040506.jpg"_s,
                                          u"IMG_20210203_040506.jpg"_s}
                                   << QStringList {QString(), QString(), QString()};
    QTest::newRow("running-date-shows-no-time")
        << u"Running Date"_s
        << QStringList {u"IMG_20030305_hhnnss.txt"_s, u"IMG_20030306_hhnnss.jpg"_s, u"IMG_20030307_hhnnss.jpg"_s}
        << QStringList {QString(), QString(), QString()};
}

void TestFileDates::previewNamesFilesByTheirOwnDates()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, toolTips);
    TempFolder folder;
    QVERIFY(MakeJpeg(folder, u"tagged.jpg"_s, {original, created}));
    QVERIFY(MakeJpeg(folder, u"plain.jpg"_s));
    QVERIFY(folder.AddFileWithText(u"notes.txt"_s, "no image"));
    for (const QString& name : {u"tagged.jpg"_s, u"plain.jpg"_s, u"notes.txt"_s})
        QVERIFY(folder.SetModified(name, modified));

    Listed listed(folder.Path());
    // Three parts and two separators make six tokens, as separators are
    // written with the pattern too: YYYY, "MM", DD, "_hhnn", ss.
    RuleControls c = dateTakenControls(source);
    c.TxtSep1 = u"MM"_s;
    c.CmbDtPart2 = u"DD"_s;
    c.TxtSep2 = u"_hhnn"_s;
    c.CmbDtPart3 = u"ss"_s;
    c.TxtDtIncrementBy = u"1"_s;
    c.CmbPeriod = u"Day"_s;

    listed.session.Preview(listed.ask, listed.view, c);
    QVERIFY2(listed.ask.messages.isEmpty(), qPrintable(listed.ask.LastText()));
    QCOMPARE(listed.grid.Rows(), 4);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(listed.NewName(i), expected.at(i - 1));
        QCOMPARE(listed.grid.RowToolTip(i), toolTips.at(i - 1));
    }
}

void TestFileDates::sameDateGivesSameName()
{
    // Two files taken in the same second are planned with the same name; the
    // batch renamer refuses the second one at Apply, never replacing the first.
    TempFolder folder;
    QVERIFY(MakeJpeg(folder, u"a.jpg"_s, {original}));
    QVERIFY(MakeJpeg(folder, u"b.jpg"_s, {original}));
    Listed listed(folder.Path());
    RuleControls c = dateTakenControls(u"Date Taken"_s);
    listed.session.Preview(listed.ask, listed.view, c);
    QCOMPARE(listed.NewName(1), u"IMG_20240101.jpg"_s);
    QCOMPARE(listed.NewName(2), u"IMG_20240101.jpg"_s);
    QCOMPARE(listed.grid.ConflictLevelOf(2), FileGridModel::ConflictLevel::Blocks);
}

void TestFileDates::fifoInPlaceOfAListedPhoto_fallsBackAtOnce()
{
    TempFolder folder;
    QVERIFY(MakeJpeg(folder, u"a.jpg"_s, {original}));
    QVERIFY(MakeJpeg(folder, u"b.jpg"_s, {original}));
    Listed listed(folder.Path());
    // Listed as a photo, then replaced by a named pipe nobody writes to.
    const QByteArray fifo = QFile::encodeName(folder.PathOf(u"b.jpg"_s));
    QCOMPARE(::unlink(fifo.constData()), 0);
    QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);
    QVERIFY(folder.SetModified(u"b.jpg"_s, modified));

    FifoWatchdog watchdog(fifo, std::chrono::seconds(10));
    RuleControls c = dateTakenControls(u"Date Taken"_s);
    listed.session.Preview(listed.ask, listed.view, c);
    QVERIFY2(!watchdog.Stop(), "the preview waited in the pipe until the watchdog opened it");
    QVERIFY2(listed.ask.messages.isEmpty(), qPrintable(listed.ask.LastText()));
    QCOMPARE(listed.NewName(1), u"IMG_20240101.jpg"_s);
    QCOMPARE(listed.NewName(2), u"IMG_20210203.jpg"_s);
    QCOMPARE(listed.grid.RowToolTip(1), QString());
    QCOMPARE(listed.grid.RowToolTip(2),
        u"This is no longer a regular file, so no date taken is read: its modification time is used."_s);
}

void TestFileDates::largePhoto_dateTakenFromItsStart()
{
    // Image data far beyond the bounded read does not hide the EXIF block at
    // the start.
    TempFolder folder;
    QVERIFY(MakeJpeg(folder, u"big.jpg"_s, {original}));
    QFile big(folder.PathOf(u"big.jpg"_s));
    QVERIFY(big.open(QIODevice::ReadWrite));
    QByteArray bytes = big.readAll();
    QVERIFY(bytes.endsWith("\xff\xd9"));
    bytes.insert(bytes.size() - 2, QByteArray(4 * kDateTakenReadLimit, '\x55'));
    QVERIFY(big.seek(0));
    QCOMPARE(big.write(bytes), bytes.size());
    big.close();
    const std::optional<QDateTime> taken = ReadDateTaken(folder.PathOf(u"big.jpg"_s));
    QVERIFY(taken);
    QCOMPARE(*taken, QDateTime(QDate(2024, 1, 1), QTime(12, 3, 5)));
}

QTEST_GUILESS_MAIN(TestFileDates)
#include "tst_filedates.moc"
