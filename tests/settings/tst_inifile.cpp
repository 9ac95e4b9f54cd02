#include "settings/inifile.h"

#include "common/tempfolder.h"

#include <QFile>

using namespace Qt::StringLiterals;
#include <QtTest>

namespace {

// Bytes of a literal, NULs included.
template <qsizetype N> QByteArray raw(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void readMissingFile();
    void readFolderInsteadOfFile();
    void readLongLine();
    void write_data();
    void write();
    void writeCreatesMissingFile();
    void writeNeverCreatesFolder();
    void writeLeavesReadOnlyFile();
    void writeLeavesFolderAlone();
    void writeKeepsLongLineAndJunk();
    void writeKeepsPermissions();
    void writeSequenceGivesPlainFile();
    void sections_data();
    void sections();
    void readSections();
    void sectionWriteLeavesReadOnlyFile();
};

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("expected");

    const QByteArray grid = "[Grid]\nStyle=12\nBackPicture=/pics/a.bmp\n[General]\nStartupFolder=/home/\n";
    QTest::newRow("present") << grid << "Grid"
                             << "Style" << 3 << "12";
    QTest::newRow("other-section") << grid << "General"
                                   << "StartupFolder" << 500 << "/home/";
    QTest::newRow("missing-section") << grid << "Settings"
                                     << "Style" << 18 << "dflt";
    QTest::newRow("missing-key") << grid << "Grid"
                                 << "ForeColor" << 18 << "dflt";
    QTest::newRow("key-of-other-section") << grid << "General"
                                          << "Style" << 18 << "dflt";
    QTest::newRow("present-empty") << QByteArray("[Grid]\nBackPicture=\n") << "Grid"
                                   << "BackPicture" << 500 << "";
    QTest::newRow("capacity/2-takes-1") << grid << "Grid"
                                        << "Style" << 2 << "1";
    QTest::newRow("capacity/1-takes-none") << grid << "Grid"
                                           << "Style" << 1 << "";
    QTest::newRow("capacity/cuts-long-value") << grid << "Grid"
                                              << "BackPicture" << 6 << "/pics";
    QTest::newRow("case/section-and-key") << QByteArray("[gRID]\nstyle=4\n") << "Grid"
                                          << "STYLE" << 3 << "4";
    QTest::newRow("case/names-beyond-ascii")
        << QByteArray("[gr\xC3\x96sse]\n\xC3\xA4rger=7\n") << QStringLiteral("GR\u00F6SSE")
        << QStringLiteral("\u00C4RGER") << 3 << "7";
    QTest::newRow("spaces/around-names-and-equals") << QByteArray("  [ Grid ]  \n   Style   =   6   \n") << "Grid"
                                                    << "Style" << 3 << "6";
    QTest::newRow("spaces/tabs-around-names") << QByteArray("\t[Grid]\n\tStyle\t=5\n") << "Grid"
                                              << "Style" << 3 << "5";
    QTest::newRow("spaces/tab-in-value-stays") << QByteArray("[Grid]\nStyle=\t5\n") << "Grid"
                                               << "Style" << 3 << "\t5";
    QTest::newRow("crlf") << QByteArray("[Grid]\r\nStyle=9\r\nForeColor=255\r\n") << "Grid"
                          << "Style" << 3 << "9";
    QTest::newRow("crlf/last-key") << QByteArray("[Grid]\r\nStyle=9\r\nForeColor=255\r\n") << "Grid"
                                   << "ForeColor" << 18 << "255";
    QTest::newRow("no-trailing-newline") << QByteArray("[Grid]\nStyle=1\nForeColor=255") << "Grid"
                                         << "ForeColor" << 18 << "255";
    QTest::newRow("no-trailing-newline/cut-crlf") << QByteArray("[Grid]\nStyle=1\nForeColor=255\r") << "Grid"
                                                  << "ForeColor" << 18 << "255";
    QTest::newRow("duplicate/key-first-wins") << QByteArray("[Grid]\nStyle=2\nStyle=3\n") << "Grid"
                                              << "Style" << 3 << "2";
    QTest::newRow("duplicate/section-first-wins")
        << QByteArray("[Grid]\nStyle=2\n[Grid]\nStyle=3\nForeColor=7\n") << "Grid"
        << "Style" << 3 << "2";
    QTest::newRow("duplicate/second-section-ignored") << QByteArray("[Grid]\nStyle=2\n[Grid]\nForeColor=7\n") << "Grid"
                                                      << "ForeColor" << 18 << "dflt";
    QTest::newRow("comment/semicolon") << QByteArray("[Grid]\n;Style=3\n") << "Grid"
                                       << "Style" << 18 << "dflt";
    QTest::newRow("comment/hash") << QByteArray("[Grid]\n# Style=3\nStyle=4\n") << "Grid"
                                  << "Style" << 3 << "4";
    QTest::newRow("quotes-kept") << QByteArray("[General]\nStartupFolder=\"/a b/\"\n") << "General"
                                 << "StartupFolder" << 500 << "\"/a b/\"";
    QTest::newRow("equals-in-value") << QByteArray("[Grid]\nBackPicture=/p/a=b.bmp\n") << "Grid"
                                     << "BackPicture" << 500 << "/p/a=b.bmp";
    QTest::newRow("key-above-first-section") << QByteArray("Style=3\n[Grid]\n") << "Grid"
                                             << "Style" << 18 << "dflt";
    QTest::newRow("utf8-value") << QByteArray("[General]\nStartupFolder=/home/j\xC3\xBCrgen/\n") << "General"
                                << "StartupFolder" << 500 << QStringLiteral("/home/j\u00FCrgen/");
    QTest::newRow("utf8-bom") << QByteArray("\xEF\xBB\xBF[Grid]\nStyle=8\n") << "Grid"
                              << "Style" << 3 << "8";
    QTest::newRow("utf8-bom/starting-a-later-line") << QByteArray("[Grid]\n\xEF\xBB\xBFStyle=7\n") << "Grid"
                                                    << "Style" << 3 << "7";
    QTest::newRow("utf8-bom/inside-a-value-is-kept")
        << QByteArray("[General]\nStartupFolder=  \xEF\xBB\xBF/x\n") << "General"
        << "StartupFolder" << 500 << QStringLiteral("\uFEFF/x");
    QTest::newRow("binary-junk") << raw("\x00\xFF\xFE\x01garbage\n\x80\x81[\n[Grid]\nStyle=5\n\xFF=\x00\n") << "Grid"
                                 << "Style" << 3 << "5";
    QTest::newRow("section-without-bracket-is-no-section") << QByteArray("[Grid\nStyle=5\n") << "Grid"
                                                           << "Style" << 18 << "dflt";
}

void TestIniFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, capacity);
    QFETCH(QString, expected);

    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), content));
    QCOMPARE(ReadProfileString(
                 section, key, QStringLiteral("dflt"), capacity, folder.PathOf(QStringLiteral("Settings.ini"))),
        expected);
}

void TestIniFile::readMissingFile()
{
    TempFolder folder;
    QCOMPARE(ReadProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("1"), 3,
                 folder.PathOf(QStringLiteral("Settings/Settings.ini"))),
        QStringLiteral("1"));
    // The default is seen through the same buffer as a stored value.
    QCOMPARE(ReadProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("abc"), 2,
                 folder.PathOf(QStringLiteral("none.ini"))),
        QStringLiteral("a"));
}

void TestIniFile::readFolderInsteadOfFile()
{
    TempFolder folder;
    QVERIFY(folder.AddFolder(QStringLiteral("Settings.ini")));
    QCOMPARE(ReadProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("1"), 3,
                 folder.PathOf(QStringLiteral("Settings.ini"))),
        QStringLiteral("1"));
}

void TestIniFile::readLongLine()
{
    TempFolder folder;
    const QByteArray content
        = "[Grid]\nBackPicture=" + QByteArray(100000, 'p') + "\nStyle=6\n;" + QByteArray(100000, 'c');
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), content));
    const QString path = folder.PathOf(QStringLiteral("Settings.ini"));
    QCOMPARE(ReadProfileString(QStringLiteral("Grid"), QStringLiteral("BackPicture"), QString(), 500, path),
        QString(499, u'p'));
    QCOMPARE(
        ReadProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QString(), 3, path), QStringLiteral("6"));
}

void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("replace/in-place") << QByteArray("[Grid]\nStyle=1\nForeColor=5\n") << "Grid"
                                      << "Style"
                                      << "10" << QByteArray("[Grid]\nStyle=10\nForeColor=5\n");
    QTest::newRow("replace/keeps-comments-blank-lines-other-sections")
        << QByteArray("; my settings\n[Settings]\nMinNumVal=0\n\n[Grid]\n; style below\nStyle=1\n\n[General]\nX=1\n")
        << "Grid"
        << "Style"
        << "3"
        << QByteArray("; my settings\n[Settings]\nMinNumVal=0\n\n[Grid]\n; style below\nStyle=3\n\n[General]\nX=1\n");
    QTest::newRow("replace/case-insensitive") << QByteArray("[grid]\nSTYLE=1\n") << "Grid"
                                              << "Style"
                                              << "4" << QByteArray("[grid]\nStyle=4\n");
    QTest::newRow("replace/spaces-around-equals") << QByteArray("[Grid]\n  Style  =  1  \nA=2\n") << "Grid"
                                                  << "Style"
                                                  << "5" << QByteArray("[Grid]\nStyle=5\nA=2\n");
    QTest::newRow("replace/crlf-kept") << QByteArray("[Grid]\r\nStyle=1\r\nForeColor=5\r\n") << "Grid"
                                       << "Style"
                                       << "2" << QByteArray("[Grid]\r\nStyle=2\r\nForeColor=5\r\n");
    QTest::newRow("replace/last-line-without-newline") << QByteArray("[Grid]\nStyle=1") << "Grid"
                                                       << "Style"
                                                       << "2" << QByteArray("[Grid]\nStyle=2");
    QTest::newRow("replace/with-empty") << QByteArray("[Grid]\nBackPicture=/a.bmp\n") << "Grid"
                                        << "BackPicture"
                                        << "" << QByteArray("[Grid]\nBackPicture=\n");
    QTest::newRow("replace/first-duplicate-key") << QByteArray("[Grid]\nStyle=1\nStyle=2\n") << "Grid"
                                                 << "Style"
                                                 << "9" << QByteArray("[Grid]\nStyle=9\nStyle=2\n");
    QTest::newRow("replace/first-duplicate-section") << QByteArray("[Grid]\nStyle=1\n[Grid]\nStyle=2\n") << "Grid"
                                                     << "Style"
                                                     << "9" << QByteArray("[Grid]\nStyle=9\n[Grid]\nStyle=2\n");
    QTest::newRow("append-key/after-last-key-of-section")
        << QByteArray("[Settings]\nMinNumVal=0\n\n; limits end\n[Grid]\nStyle=1\n") << "Settings"
        << "MaxNumVal"
        << "9" << QByteArray("[Settings]\nMinNumVal=0\nMaxNumVal=9\n\n; limits end\n[Grid]\nStyle=1\n");
    QTest::newRow("append-key/empty-section") << QByteArray("[Grid]\n[General]\n") << "Grid"
                                              << "Style"
                                              << "1" << QByteArray("[Grid]\nStyle=1\n[General]\n");
    QTest::newRow("append-key/first-of-duplicate-sections") << QByteArray("[Grid]\nA=1\n[Grid]\nB=2\n") << "Grid"
                                                            << "Style"
                                                            << "1" << QByteArray("[Grid]\nA=1\nStyle=1\n[Grid]\nB=2\n");
    QTest::newRow("append-key/crlf") << QByteArray("[Grid]\r\nStyle=1\r\n") << "Grid"
                                     << "ForeColor"
                                     << "255" << QByteArray("[Grid]\r\nStyle=1\r\nForeColor=255\r\n");
    QTest::newRow("append-key/no-trailing-newline") << QByteArray("[Grid]\nStyle=1") << "Grid"
                                                    << "ForeColor"
                                                    << "255" << QByteArray("[Grid]\nStyle=1\nForeColor=255\n");
    QTest::newRow("append-section/after-cut-crlf") << QByteArray("[Settings]\nMinNumVal=3\r") << "Grid"
                                                   << "Style"
                                                   << "1" << QByteArray("[Settings]\nMinNumVal=3\r\n[Grid]\nStyle=1\n");
    QTest::newRow("append-key/cr-only-file-gets-whole-line-ends") << QByteArray("[Grid]\r") << "Grid"
                                                                  << "Style"
                                                                  << "1" << QByteArray("[Grid]\r\nStyle=1\n");
    QTest::newRow("append-section/at-end") << QByteArray("[Settings]\nMinNumVal=0\n") << "Grid"
                                           << "Style"
                                           << "1" << QByteArray("[Settings]\nMinNumVal=0\n[Grid]\nStyle=1\n");
    QTest::newRow("append-section/no-trailing-newline")
        << QByteArray("[Settings]\nMinNumVal=0") << "Grid"
        << "Style"
        << "1" << QByteArray("[Settings]\nMinNumVal=0\n[Grid]\nStyle=1\n");
    QTest::newRow("append-section/crlf") << QByteArray("[Settings]\r\nMinNumVal=0\r\n") << "Grid"
                                         << "Style"
                                         << "1" << QByteArray("[Settings]\r\nMinNumVal=0\r\n[Grid]\r\nStyle=1\r\n");
    QTest::newRow("append-section/empty-file") << QByteArray() << "General"
                                               << "ApplyInSubFolder"
                                               << "N" << QByteArray("[General]\nApplyInSubFolder=N\n");
    QTest::newRow("value/utf8") << QByteArray("[General]\nStartupFolder=\n") << "General"
                                << "StartupFolder" << QStringLiteral("/home/j\u00FCrgen/")
                                << QByteArray("[General]\nStartupFolder=/home/j\xC3\xBCrgen/\n");
    QTest::newRow("value/line-break-cut") << QByteArray("[Grid]\nBackPicture=\n") << "Grid"
                                          << "BackPicture"
                                          << "/a.bmp\n[Grid]\nStyle=3" << QByteArray("[Grid]\nBackPicture=/a.bmp\n");
    QTest::newRow("binary-junk-kept") << raw("\x00\xFF junk\n[Grid]\nStyle=1\n\x80\x81\x00\n") << "Grid"
                                      << "Style"
                                      << "2" << raw("\x00\xFF junk\n[Grid]\nStyle=2\n\x80\x81\x00\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), before));
    WriteProfileString(section, key, value, folder.PathOf(QStringLiteral("Settings.ini")));
    QCOMPARE(folder.Contents(QStringLiteral("Settings.ini")), after);
    // Nothing but the file itself is left behind in the folder.
    QCOMPARE(folder.Names(), QStringList {QStringLiteral("Settings.ini")});
}

void TestIniFile::writeCreatesMissingFile()
{
    TempFolder folder;
    WriteProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("1"),
        folder.PathOf(QStringLiteral("Settings.ini")));
    QCOMPARE(folder.Contents(QStringLiteral("Settings.ini")), QByteArray("[Grid]\nStyle=1\n"));
}

void TestIniFile::writeNeverCreatesFolder()
{
    TempFolder folder;
    WriteProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("1"),
        folder.PathOf(QStringLiteral("Settings/Settings.ini")));
    QVERIFY(!folder.Exists(QStringLiteral("Settings")));
    QVERIFY(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

void TestIniFile::writeLeavesReadOnlyFile()
{
    TempFolder folder;
    const QByteArray content = "[Grid]\nStyle=1\n";
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), content));
    const QString path = folder.PathOf(QStringLiteral("Settings.ini"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    WriteProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("5"), path);
    QCOMPARE(folder.Contents(QStringLiteral("Settings.ini")), content);
    QCOMPARE(folder.Names(), QStringList {QStringLiteral("Settings.ini")});
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

void TestIniFile::writeLeavesFolderAlone()
{
    TempFolder folder;
    QVERIFY(folder.AddFolder(QStringLiteral("Settings.ini")));
    WriteProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("5"),
        folder.PathOf(QStringLiteral("Settings.ini")));
    QVERIFY(QFileInfo(folder.PathOf(QStringLiteral("Settings.ini"))).isDir());
    QVERIFY(folder.Names(QStringLiteral("Settings.ini")).isEmpty());
    QVERIFY(folder.Names().isEmpty());
}

void TestIniFile::writeKeepsLongLineAndJunk()
{
    TempFolder folder;
    QByteArray junk(256, '\0');
    for (int i = 0; i < 256; ++i)
        junk[i] = static_cast<char>(i);
    const QByteArray longLine = "; " + QByteArray(100000, 'x');
    const QByteArray before = longLine + "\r\n[Grid]\r\nStyle=1\r\n" + junk;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), before));
    const QString path = folder.PathOf(QStringLiteral("Settings.ini"));
    WriteProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("12"), path);
    QCOMPARE(folder.Contents(QStringLiteral("Settings.ini")), longLine + "\r\n[Grid]\r\nStyle=12\r\n" + junk);
    QCOMPARE(
        ReadProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QString(), 3, path), QStringLiteral("12"));
}

void TestIniFile::writeKeepsPermissions()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), "[Grid]\nStyle=1\n"));
    const QString path = folder.PathOf(QStringLiteral("Settings.ini"));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    WriteProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("2"), path);
    QCOMPARE(folder.Contents(QStringLiteral("Settings.ini")), QByteArray("[Grid]\nStyle=2\n"));
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(path).permissions() & modeBits, mode);
}

void TestIniFile::writeSequenceGivesPlainFile()
{
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Settings.ini"));
    const auto write = [&path](const char* section, const char* key, const char* value) {
        WriteProfileString(QLatin1StringView(section), QLatin1StringView(key), QLatin1StringView(value), path);
    };
    write("Settings", "MinNumVal", "0");
    write("Settings", "MaxNumVal", "9");
    write("Settings", "MinAlphVal", "a");
    write("Settings", "MaxAlphVal", "z");
    write("Grid", "BackPicture", "");
    write("Grid", "Style", "1");
    write("Grid", "ForeColor", "-2147483640");
    write("Grid", "ForeColorSel", "-2147483634");
    write("Grid", "BackColor", "-2147483643");
    write("Grid", "BackColorSel", "-2147483635");
    write("Grid", "GridColor", "-2147483633");
    write("General", "StartupFolder", "");
    write("General", "ApplyInSubFolder", "N");
    // Written a second time, every key stays where it is.
    write("Settings", "MinNumVal", "0");
    write("Grid", "Style", "1");
    QCOMPARE(folder.Contents(QStringLiteral("Settings.ini")),
        QByteArray("[Settings]\nMinNumVal=0\nMaxNumVal=9\nMinAlphVal=a\nMaxAlphVal=z\n"
                   "[Grid]\nBackPicture=\nStyle=1\nForeColor=-2147483640\nForeColorSel=-2147483634\n"
                   "BackColor=-2147483643\nBackColorSel=-2147483635\nGridColor=-2147483633\n"
                   "[General]\nStartupFolder=\nApplyInSubFolder=N\n"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

void TestIniFile::sections_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("remove"); // else: write keys a=1 and b= x
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("write/new-file") << QByteArray() << u"Set"_s << false << QByteArray("[Set]\na=1\nb= x\n");
    QTest::newRow("write/appended-after-cut-line")
        << QByteArray("[Other]\nk=v") << u"Set"_s << false << QByteArray("[Other]\nk=v\n[Set]\na=1\nb= x\n");
    QTest::newRow("write/replaces-whole-section-in-place")
        << QByteArray("[A]\nk=1\n[set]\nold=1\n; note\nb=2\n[B]\nk=2\n") << u"Set"_s << false
        << QByteArray("[A]\nk=1\n[Set]\na=1\nb= x\n[B]\nk=2\n");
    QTest::newRow("write/keeps-crlf") << QByteArray("[A]\r\nk=1\r\n") << u"Set"_s << false
                                      << QByteArray("[A]\r\nk=1\r\n[Set]\r\na=1\r\nb= x\r\n");
    QTest::newRow("remove/middle") << QByteArray("[A]\nk=1\n[Set]\na=1\n[B]\nk=2\n") << u"SET"_s << true
                                   << QByteArray("[A]\nk=1\n[B]\nk=2\n");
    QTest::newRow("remove/last") << QByteArray("[A]\nk=1\n[Set]\na=1") << u"Set"_s << true << QByteArray("[A]\nk=1\n");
    QTest::newRow("remove/every-copy") << QByteArray("[Set]\na=1\n[A]\nk=1\n[set]\nb=2\n") << u"Set"_s << true
                                       << QByteArray("[A]\nk=1\n");
    QTest::newRow("remove/absent") << QByteArray("[A]\nk=1\n") << u"Set"_s << true << QByteArray("[A]\nk=1\n");
}

void TestIniFile::sections()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(bool, remove);
    QFETCH(QByteArray, after);
    TempFolder folder;
    const QString path = folder.PathOf(u"RuleSets.ini"_s);
    if (!before.isEmpty())
        QVERIFY(folder.AddFileWithText(u"RuleSets.ini"_s, before));
    if (remove)
        QVERIFY(RemoveProfileSection(section, path));
    else
        QVERIFY(WriteProfileSection(section, {{u"a"_s, u"1"_s}, {u"b"_s, u" x\nsecond line"_s}}, path));
    QCOMPARE(folder.Contents(u"RuleSets.ini"_s), after);
    QCOMPARE(folder.Names(), QStringList {u"RuleSets.ini"_s});
}

void TestIniFile::readSections()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"RuleSets.ini"_s,
        "top=ignored\n[One]\n a = 1 \n; comment\nA=second\njunk line\n[Two]\n[one]\nb=repeated\n[Three]\nq=\"x\"\n"));
    const QList<ProfileSection> sections = ReadProfileSections(folder.PathOf(u"RuleSets.ini"_s));
    QCOMPARE(sections.size(), 3);
    QCOMPARE(sections.at(0).Name, u"One"_s);
    QCOMPARE(sections.at(0).Keys, (QList<QPair<QString, QString>> {{u"a"_s, u"1"_s}}));
    QCOMPARE(sections.at(1).Name, u"Two"_s);
    QVERIFY(sections.at(1).Keys.isEmpty());
    QCOMPARE(sections.at(2).Keys, (QList<QPair<QString, QString>> {{u"q"_s, u"\"x\""_s}}));
    QVERIFY(ReadProfileSections(folder.PathOf(u"missing.ini"_s)).isEmpty());
}

void TestIniFile::sectionWriteLeavesReadOnlyFile()
{
    TempFolder folder;
    const QByteArray content = "[Set]\na=1\n";
    QVERIFY(folder.AddFileWithText(u"RuleSets.ini"_s, content));
    const QString path = folder.PathOf(u"RuleSets.ini"_s);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(!WriteProfileSection(u"Set"_s, {{u"a"_s, u"2"_s}}, path));
    QVERIFY(!RemoveProfileSection(u"Set"_s, path));
    QCOMPARE(folder.Contents(u"RuleSets.ini"_s), content);
    QCOMPARE(folder.Names(), QStringList {u"RuleSets.ini"_s});
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}
