#include "base/fileops.h"
#include "common/rawnames.h"
#include "common/tempfolder.h"
#include "shell/clioutput.h"
#include "shell/commandline.h"
#include "shell/editlist.h"
#include "shell/frmmainfixture.h"
#include "shell/modglobal.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Paths of the test below "root/": "root/<name>" stands for root's path.
QStringList expand(const QStringList& arguments, const QString& root)
{
    QStringList out {u"torvane"_s};
    for (const QString& argument : arguments)
        out << (argument.startsWith(u"root/") ? root + argument.mid(5) : argument);
    return out;
}
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window_data();
    void window();
    void refused_data();
    void refused();
    void ruleSet_data();
    void ruleSet();
    void ruleSetRefused_data();
    void ruleSetRefused();
    void severalFolders_data();
    void severalFolders();
    void helpAndVersion_data();
    void helpAndVersion();
    void listRuleSets_data();
    void listRuleSets();
    void unlistableFolderIsRefused();
    void folderOpensForThisRunOnly();
    void filesAreTheOnlyChecked();
    void windowStartsOnTheFolderOfThisRun();
    void escaping_data();
    void escaping();
    void unescapingRefuses_data();
    void unescapingRefuses();
    void editAndNames_data();
    void editAndNames();
    void editorWords_data();
    void editorWords();
};

// root holds photos/ (a.jpg, b.jpg, c.png), docs/ (d.txt), "with space/" and
// link -> photos.
void TestCommandLine::window_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder"); // below root; "-": none
    QTest::addColumn<QStringList>("files");

    QTest::newRow("none/startup-folder") << QStringList() << u"-"_s << QStringList();
    QTest::newRow("folder/absolute") << QStringList {u"root/photos"_s} << u"photos"_s << QStringList();
    QTest::newRow("folder/trailing-slash") << QStringList {u"root/photos/"_s} << u"photos"_s << QStringList();
    QTest::newRow("folder/relative-to-current") << QStringList {u"docs"_s} << u"docs"_s << QStringList();
    QTest::newRow("folder/dot-is-current") << QStringList {u"."_s} << QString() << QStringList();
    QTest::newRow("folder/symbolic-link-resolved") << QStringList {u"root/link"_s} << u"photos"_s << QStringList();
    QTest::newRow("folder/space-in-name") << QStringList {u"root/with space"_s} << u"with space"_s << QStringList();
    QTest::newRow("folder/after-double-dash") << QStringList {u"--"_s, u"-dash"_s} << u"-dash"_s << QStringList();
    QTest::newRow("files/one") << QStringList {u"root/photos/b.jpg"_s} << u"photos"_s << QStringList {u"b.jpg"_s};
    QTest::newRow("files/two-in-order-given") << QStringList {u"root/photos/c.png"_s, u"photos/a.jpg"_s} << u"photos"_s
                                              << QStringList {u"c.png"_s, u"a.jpg"_s};
    QTest::newRow("files/same-twice") << QStringList {u"photos/a.jpg"_s, u"root/photos/a.jpg"_s} << u"photos"_s
                                      << QStringList {u"a.jpg"_s};
    QTest::newRow("files/through-link") << QStringList {u"root/link/a.jpg"_s, u"root/photos/b.jpg"_s} << u"photos"_s
                                        << QStringList {u"a.jpg"_s, u"b.jpg"_s};
    QTest::newRow("files/utf8-name") << QStringList {u"root/docs/Grüße €.txt"_s} << u"docs"_s
                                     << QStringList {u"Grüße €.txt"_s};
    // raw\xff/\xfeb.txt on disk: bytes that are not UTF-8 are found by
    // themselves, as the program names them (one escape character a byte).
    const QString raw = u"raw"_s + QChar(0xDCFF);
    const QString rawFile = QChar(0xDCFE) + u"b.txt"_s;
    QTest::newRow("folder/not-utf8-name") << QStringList {u"root/"_s + raw} << raw << QStringList();
    QTest::newRow("files/not-utf8-names") << QStringList {u"root/"_s + raw + u'/' + rawFile, raw + u"/c.txt"_s} << raw
                                          << QStringList {rawFile, u"c.txt"_s};
}

void TestCommandLine::window()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);

    TempFolder root;
    for (const QString& name : {u"photos"_s, u"docs"_s, u"with space"_s, u"-dash"_s})
        QVERIFY(root.AddFolder(name));
    for (const QString& name : {u"photos/a.jpg"_s, u"photos/b.jpg"_s, u"photos/c.png"_s, u"docs/Grüße €.txt"_s})
        QVERIFY(root.AddFile(name));
    QVERIFY(QFile::link(root.PathOf(u"photos"_s), root.PathOf(u"link"_s)));
    const QByteArray rawFolder = QFile::encodeName(root.Path()) + "raw\xff";
    QVERIFY(::mkdir(rawFolder.constData(), 0755) == 0);
    QVERIFY(AddRawFile(root.Path(),
        "raw\xff/\xfe"
        "b.txt"));
    QVERIFY(AddRawFile(root.Path(), "raw\xff/c.txt"));
    const QString canonicalRoot = QFileInfo(root.Path()).canonicalFilePath() + u'/';
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.Path()));

    const CommandLine line = ParseCommandLine(expand(arguments, root.Path()));
    QDir::setCurrent(previous);

    QCOMPARE(line.mode, CommandLine::Mode::Window);
    QCOMPARE(line.ExitCode(), 0);
    QCOMPARE(line.folder, folder == u"-" ? QString() : QDir::cleanPath(canonicalRoot + folder));
    QCOMPARE(line.files, files);
    QCOMPARE(line.text, QString());
}

void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // the first line on standard error

    QTest::newRow("missing/folder") << QStringList {u"root/nowhere"_s}
                                    << u"torvane: cannot open 'root/nowhere': there is no such file or folder"_s;
    QTest::newRow("missing/file-among-files") << QStringList {u"root/photos/a.jpg"_s,
        u"root/photos/z.jpg"_s} << u"torvane: cannot open 'root/photos/z.jpg': there is no such file or folder"_s;
    QTest::newRow("missing/empty-argument")
        << QStringList {QString()} << u"torvane: cannot open '': there is no such file or folder"_s;
    QTest::newRow("missing/file-of-another-folder") << QStringList {u"root/photos/a.jpg"_s,
        u"root/docs/z.txt"_s} << u"torvane: cannot open 'root/docs/z.txt': there is no such file or folder"_s;
    QTest::newRow("kind/device") << QStringList {u"/dev/null"_s}
                                 << u"torvane: cannot open '/dev/null': it is neither a file nor a folder"_s;
    QTest::newRow("option/unknown") << QStringList {u"--recursive"_s} << u"torvane: Unknown option 'recursive'."_s;
    QTest::newRow("option/apply-without-rule-set")
        << QStringList {u"--apply"_s, u"root/photos"_s} << u"torvane: --apply works only with --rule-set or --names"_s;
    QTest::newRow("option/sub-folders-without-rule-set")
        << QStringList {u"--sub-folders"_s, u"root/photos"_s} << u"torvane: --sub-folders works only with --rule-set"_s;
    QTest::newRow("option/folders-without-rule-set")
        << QStringList {u"--folders"_s, u"root/photos"_s} << u"torvane: --folders works only with --rule-set"_s;
    QTest::newRow("option/null-without-rule-set") << QStringList {
        u"-z"_s, u"root/photos"_s} << u"torvane: --null works only with --rule-set, --names or --list-rule-sets"_s;
    QTest::newRow("edit/with-apply") << QStringList {u"--edit"_s, u"--apply"_s, u"root/photos"_s}
                                     << u"torvane: --edit goes with no other option"_s;
    QTest::newRow("edit/with-names") << QStringList {u"--edit"_s, u"--names=-"_s, u"root/photos"_s}
                                     << u"torvane: --edit goes with no other option"_s;
    QTest::newRow("edit/missing-file") << QStringList {u"--edit"_s,
        u"root/photos/z.jpg"_s} << u"torvane: cannot open 'root/photos/z.jpg': there is no such file or folder"_s;
    QTest::newRow("edit/two-folders") << QStringList {u"--edit"_s, u"root/photos"_s, u"root/docs"_s}
                                      << u"torvane: give one folder, or files that lie in one folder"_s;
    QTest::newRow("list/with-a-folder") << QStringList {u"--list-rule-sets"_s, u"root/photos"_s}
                                        << u"torvane: --list-rule-sets takes no FOLDER"_s;
    QTest::newRow("list/with-rule-set") << QStringList {u"--list-rule-sets"_s, u"--rule-set"_s, u"W"_s,
        u"root/photos"_s} << u"torvane: --list-rule-sets goes with no other option but --null"_s;
    QTest::newRow("list/with-apply") << QStringList {u"--apply"_s, u"--list-rule-sets"_s}
                                     << u"torvane: --list-rule-sets goes with no other option but --null"_s;
}

void TestCommandLine::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    TempFolder root;
    QVERIFY(root.AddFolder(u"photos"_s));
    QVERIFY(root.AddFolder(u"docs"_s));
    QVERIFY(root.AddFile(u"photos/a.jpg"_s));
    QVERIFY(root.AddFile(u"docs/d.txt"_s));

    const CommandLine line = ParseCommandLine(expand(arguments, root.Path()));
    QCOMPARE(line.mode, CommandLine::Mode::Error);
    QCOMPARE(line.ExitCode(), 2);
    QCOMPARE(line.folder, QString());
    const QStringList lines = line.text.split(u'\n');
    QCOMPARE(lines.value(0), QString(message).replace(u"root/"_s, root.Path()));
    QCOMPARE(lines.value(1), u"Try 'torvane --help' for more information."_s);
}

void TestCommandLine::ruleSet_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("subFolders");
    QTest::addColumn<bool>("nullTerminated");

    QTest::newRow("preview") << QStringList {u"--rule-set"_s, u"Weekly"_s, u"root/photos"_s} << u"Weekly"_s << false
                             << false << false;
    QTest::newRow("equals-form-and-spaces")
        << QStringList {u"--rule-set=My photos"_s, u"root/photos/"_s} << u"My photos"_s << false << false << false;
    QTest::newRow("apply-before-name") << QStringList {u"--apply"_s, u"--rule-set"_s, u"W"_s, u"root/photos"_s}
                                       << u"W"_s << true << false << false;
    QTest::newRow("apply-in-sub-folders")
        << QStringList {u"--rule-set"_s, u"W"_s, u"--apply"_s, u"--sub-folders"_s, u"root/link"_s} << u"W"_s << true
        << true << false;
    // Without --apply the walk is previewed, file by file.
    QTest::newRow("preview-sub-folders") << QStringList {u"--rule-set"_s, u"W"_s, u"--sub-folders"_s, u"root/photos"_s}
                                         << u"W"_s << false << true << false;
    QTest::newRow("null-long") << QStringList {u"--rule-set"_s, u"W"_s, u"--null"_s, u"root/photos"_s} << u"W"_s
                               << false << false << true;
    QTest::newRow("null-short-with-apply")
        << QStringList {u"-z"_s, u"--apply"_s, u"--rule-set"_s, u"W"_s, u"root/photos"_s} << u"W"_s << true << false
        << true;
}

void TestCommandLine::ruleSet()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(bool, apply);
    QFETCH(bool, subFolders);
    QFETCH(bool, nullTerminated);
    TempFolder root;
    QVERIFY(root.AddFolder(u"photos"_s));
    QVERIFY(QFile::link(root.PathOf(u"photos"_s), root.PathOf(u"link"_s)));
    const CommandLine line = ParseCommandLine(expand(arguments, root.Path()));
    QCOMPARE(line.mode, CommandLine::Mode::RuleSet);
    QCOMPARE(line.ruleSet, name);
    QCOMPARE(line.apply, apply);
    QCOMPARE(line.subFolders, subFolders);
    QCOMPARE(line.nullTerminated, nullTerminated);
    QCOMPARE(line.folder, QFileInfo(root.PathOf(u"photos"_s)).canonicalFilePath());
    QVERIFY(line.files.isEmpty());
}

void TestCommandLine::ruleSetRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // the one line on standard error

    QTest::newRow("no-folder") << QStringList {u"--rule-set"_s, u"W"_s}
                               << u"torvane: --rule-set takes a FOLDER or FILE..."_s;
    QTest::newRow("empty-name") << QStringList {u"--rule-set="_s, u"root/photos"_s}
                                << u"torvane: --rule-set needs the name of a saved rule set"_s;
    QTest::newRow("missing-file") << QStringList {u"--rule-set"_s, u"W"_s, u"root/photos/a.jpg"_s, u"root/z.jpg"_s}
                                  << u"torvane: cannot open 'root/z.jpg': there is no such file or folder"_s;
    QTest::newRow("missing-folder") << QStringList {u"--rule-set"_s, u"W"_s, u"root/nowhere"_s}
                                    << u"torvane: cannot open 'root/nowhere': there is no such file or folder"_s;
    QTest::newRow("unknown-option") << QStringList {u"--rule-set"_s, u"W"_s, u"--dry-run"_s, u"root/photos"_s}
                                    << u"torvane: Unknown option 'dry-run'."_s;
    QTest::newRow("name-missing") << QStringList {u"root/photos"_s, u"--rule-set"_s}
                                  << u"torvane: Missing value after '--rule-set'."_s;
    QTest::newRow("names/no-folder") << QStringList {u"--names"_s, u"-"_s}
                                     << u"torvane: --names takes exactly one FOLDER"_s;
    QTest::newRow("names/a-file") << QStringList {u"--names"_s, u"-"_s, u"root/photos/a.jpg"_s}
                                  << u"torvane: 'root/photos/a.jpg' is not a folder"_s;
    QTest::newRow("names/empty-list") << QStringList {u"--names="_s, u"root/photos"_s}
                                      << u"torvane: --names needs a file of new names, or - for standard input"_s;
    QTest::newRow("names/with-rule-set") << QStringList {u"--names"_s, u"-"_s, u"--rule-set"_s, u"W"_s,
        u"root/photos"_s} << u"torvane: --names and --rule-set cannot go together"_s;
    QTest::newRow("names/with-sub-folders") << QStringList {u"--names"_s, u"-"_s, u"--sub-folders"_s, u"root/photos"_s}
                                            << u"torvane: --names takes no --sub-folders"_s;
    QTest::newRow("names/list-missing") << QStringList {u"root/photos"_s, u"--names"_s}
                                        << u"torvane: Missing value after '--names'."_s;
}

void TestCommandLine::ruleSetRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    TempFolder root;
    QVERIFY(root.AddFolder(u"photos"_s));
    QVERIFY(root.AddFile(u"photos/a.jpg"_s));
    const CommandLine line = ParseCommandLine(expand(arguments, root.Path()));
    QCOMPARE(line.mode, CommandLine::Mode::Error);
    QCOMPARE(line.ExitCode(), 2);
    QCOMPARE(line.text, QString(message).replace(u"root/"_s, root.Path()) + u'\n');
}

// Paths of several folders: every one of them, absolute, in the order
// given, and the first one's folder for the tree; with --rule-set, files of
// one folder too. What used to be refused ("give one folder, or files that
// lie in one folder") opens them all.
void TestCommandLine::severalFolders_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("folders");
    const int window = int(CommandLine::Mode::Window);
    const int ruleSet = int(CommandLine::Mode::RuleSet);
    QTest::newRow("window/two-folders") << QStringList {u"root/photos"_s, u"root/docs"_s} << window << u"photos"_s
                                        << QStringList {u"photos"_s, u"docs"_s} << false;
    QTest::newRow("window/file-and-folder") << QStringList {u"root/photos/a.jpg"_s, u"root/docs"_s} << window
                                            << u"photos"_s << QStringList {u"photos/a.jpg"_s, u"docs"_s} << false;
    QTest::newRow("window/files-of-two-folders")
        << QStringList {u"root/docs/d.txt"_s, u"root/link/a.jpg"_s, u"root/docs/d.txt"_s} << window << u"docs"_s
        << QStringList {u"docs/d.txt"_s, u"photos/a.jpg"_s} << false;
    QTest::newRow("rule-set/files-of-two-folders")
        << QStringList {u"--rule-set"_s, u"W"_s, u"root/photos/a.jpg"_s, u"root/docs/d.txt"_s} << ruleSet << u"photos"_s
        << QStringList {u"photos/a.jpg"_s, u"docs/d.txt"_s} << false;
    QTest::newRow("rule-set/a-file") << QStringList {u"--rule-set"_s, u"W"_s, u"root/photos/a.jpg"_s} << ruleSet
                                     << u"photos"_s << QStringList {u"photos/a.jpg"_s} << false;
    QTest::newRow("rule-set/folders") << QStringList {u"--rule-set"_s, u"W"_s, u"--folders"_s, u"root/photos"_s}
                                      << ruleSet << u"photos"_s << QStringList() << true;
}

void TestCommandLine::severalFolders()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, folder);
    QFETCH(QStringList, paths);
    QFETCH(bool, folders);
    TempFolder root;
    QVERIFY(root.AddFolder(u"photos"_s));
    QVERIFY(root.AddFolder(u"docs"_s));
    QVERIFY(root.AddFile(u"photos/a.jpg"_s));
    QVERIFY(root.AddFile(u"docs/d.txt"_s));
    QVERIFY(QFile::link(root.PathOf(u"photos"_s), root.PathOf(u"link"_s)));
    const QString canonicalRoot = QFileInfo(root.Path()).canonicalFilePath() + u'/';
    const CommandLine line = ParseCommandLine(expand(arguments, root.Path()));
    QCOMPARE(int(line.mode), mode);
    QCOMPARE(line.folder, canonicalRoot + folder);
    QStringList expected;
    for (const QString& path : paths)
        expected << canonicalRoot + path;
    QCOMPARE(line.paths, expected);
    QVERIFY(line.files.isEmpty());
    QCOMPARE(line.folders, folders);
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("firstLine");

    const int help = int(CommandLine::Mode::Help);
    const int version = int(CommandLine::Mode::Version);
    QTest::newRow("help/long") << QStringList {u"--help"_s} << help << u"Usage: torvane [FOLDER | FILE...]"_s;
    QTest::newRow("help/short") << QStringList {u"-h"_s} << help << u"Usage: torvane [FOLDER | FILE...]"_s;
    QTest::newRow("help/wins-over-a-missing-folder")
        << QStringList {u"/nowhere"_s, u"--help"_s} << help << u"Usage: torvane [FOLDER | FILE...]"_s;
    QTest::newRow("version/long") << QStringList {u"--version"_s} << version << u"Torvane 1.0 Build 9 (1.0.9)"_s;
    QTest::newRow("version/short") << QStringList {u"-v"_s} << version << u"Torvane 1.0 Build 9 (1.0.9)"_s;
}

void TestCommandLine::listRuleSets_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("nullTerminated");
    QTest::newRow("alone") << QStringList {u"--list-rule-sets"_s} << false;
    QTest::newRow("null-short") << QStringList {u"--list-rule-sets"_s, u"-z"_s} << true;
    QTest::newRow("null-long-first") << QStringList {u"--null"_s, u"--list-rule-sets"_s} << true;
}

void TestCommandLine::listRuleSets()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, nullTerminated);
    const CommandLine line = ParseCommandLine(expand(arguments, QString()));
    QCOMPARE(line.mode, CommandLine::Mode::ListRuleSets);
    QCOMPARE(line.nullTerminated, nullTerminated);
    QCOMPARE(line.ExitCode(), 0);
    QVERIFY(line.folder.isEmpty());
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, firstLine);

    const CommandLine line = ParseCommandLine(expand(arguments, QString()));
    QCOMPARE(int(line.mode), mode);
    QCOMPARE(line.ExitCode(), 0);
    QCOMPARE(line.text.section(u'\n', 0, 0), firstLine);
    QVERIFY(line.text.endsWith(u'\n'));
}

void TestCommandLine::unlistableFolderIsRefused()
{
    if (::geteuid() == 0)
        QSKIP("root can list every folder; the installed-program test runs this as an unprivileged user");
    TempFolder root;
    QVERIFY(root.AddFolder(u"locked"_s));
    QVERIFY(root.AddFile(u"locked/a.jpg"_s));
    QVERIFY(QFile::setPermissions(root.PathOf(u"locked"_s), QFileDevice::WriteOwner));
    const CommandLine folder = ParseCommandLine({u"torvane"_s, root.PathOf(u"locked"_s)});
    const CommandLine file = ParseCommandLine({u"torvane"_s, root.PathOf(u"locked/a.jpg"_s)});
    QFile::setPermissions(
        root.PathOf(u"locked"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(folder.ExitCode(), 2);
    QVERIFY2(folder.text.contains(u"permission denied"), qPrintable(folder.text));
    QCOMPARE(file.ExitCode(), 2);
}

void TestCommandLine::folderOpensForThisRunOnly()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"other"_s));
    QVERIFY(f.folder.AddFile(u"other/x.txt"_s, 3));
    QVERIFY(f.folder.AddFile(u"other/y.txt"_s, 3));
    f.Start({u"startup.txt"_s}, false);
    const QString startup = f.settings.StartupFolder;
    QCOMPARE(f.Names(), u"startup.txt"_s);

    const CommandLine line = ParseCommandLine({u"torvane"_s, f.folder.PathOf(u"other"_s)});
    modGlobal::OpenCommandLineFolder(*f.window, line);
    QCOMPARE(f.Names(), u"x.txt,y.txt"_s);
    QCOMPARE(f.Checks(), u"11"_s);
    QCOMPARE(f.settings.StartupFolder, startup);
    QVERIFY(!QFileInfo::exists(f.settingsDir.path() + u"/Settings.ini"_s));
}

void TestCommandLine::filesAreTheOnlyChecked()
{
    MainWindowFixture f;
    f.Start({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}, false);
    const CommandLine line = ParseCommandLine({u"torvane"_s, f.folder.PathOf(u"d.txt"_s), f.folder.PathOf(u"b.txt"_s)});
    modGlobal::OpenCommandLineFolder(*f.window, line);
    QCOMPARE(f.Names(), u"a.txt,b.txt,c.txt,d.txt"_s);
    QCOMPARE(f.Checks(), u"2121"_s);
}

void TestCommandLine::windowStartsOnTheFolderOfThisRun()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"startup"_s));
    QVERIFY(f.folder.AddFile(u"startup/s.txt"_s, 3));
    QVERIFY(f.folder.AddFolder(u"given"_s));
    QVERIFY(f.folder.AddFile(u"given/g1.txt"_s, 3));
    QVERIFY(f.folder.AddFile(u"given/g2.txt"_s, 3));
    f.settings.StartupFolder = f.folder.PathOf(u"startup"_s);
    const CommandLine line = ParseCommandLine({u"torvane"_s, f.folder.PathOf(u"given/g2.txt"_s)});

    f.window
        = std::make_unique<frmMain>(f.settings, f.prompter, f.settingsDir.path() + u"/Settings.ini"_s, line.folder);
    QCOMPARE(QDir(f.window->CurrentFolderPath()).canonicalPath(), line.folder);
    QCOMPARE(f.Names(), u"g1.txt,g2.txt"_s);
    modGlobal::OpenCommandLineFolder(*f.window, line);
    QCOMPARE(f.Names(), u"g1.txt,g2.txt"_s);
    QCOMPARE(f.Checks(), u"21"_s);
    QCOMPARE(f.settings.StartupFolder, f.folder.PathOf(u"startup"_s));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestCommandLine::escaping_data()
{
    QTest::addColumn<QByteArray>("name"); // the bytes on disk
    QTest::addColumn<QByteArray>("printed");

    QTest::newRow("plain") << QByteArray("IMG 0001.jpg") << QByteArray("IMG 0001.jpg");
    QTest::newRow("utf8-kept") << QByteArray("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.txt")
                               << QByteArray("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.txt");
    QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("a\\tb");
    QTest::newRow("line-break") << QByteArray("a\nb") << QByteArray("a\\nb");
    QTest::newRow("backslash") << QByteArray("a\\tb") << QByteArray("a\\\\tb");
    QTest::newRow("carriage-return") << QByteArray("a\rb") << QByteArray("a\\x0db");
    QTest::newRow("escape-sequence") << QByteArray("\x1b]0;owned\x07\x1b[31mred")
                                     << QByteArray("\\x1b]0;owned\\x07\\x1b[31mred");
    QTest::newRow("first-control") << QByteArray("\x01") << QByteArray("\\x01");
    QTest::newRow("delete") << QByteArray("a\x7f") << QByteArray("a\\x7f");
    QTest::newRow("c1-control-csi") << QByteArray("a\xc2\x9b"
                                                  "31m")
                                    << QByteArray("a\\xc2\\x9b"
                                                  "31m");
    QTest::newRow("first-after-c1") << QByteArray("\xc2\xa0") << QByteArray("\xc2\xa0");
    QTest::newRow("stray-byte") << QByteArray("a\xff"
                                              "b")
                                << QByteArray("a\\xffb");
    QTest::newRow("continuation-alone") << QByteArray("\x80") << QByteArray("\\x80");
    QTest::newRow("cut-sequence") << QByteArray("\xe2\x82x") << QByteArray("\\xe2\\x82x");
    QTest::newRow("cut-at-end") << QByteArray("x\xf0\x9f\x98") << QByteArray("x\\xf0\\x9f\\x98");
    QTest::newRow("overlong-slash") << QByteArray("\xc0\xaf") << QByteArray("\\xc0\\xaf");
    QTest::newRow("overlong-three") << QByteArray("\xe0\x80\xaf") << QByteArray("\\xe0\\x80\\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\\xed\\xa0\\x80");
    QTest::newRow("beyond-10ffff") << QByteArray("\xf4\x90\x80\x80") << QByteArray("\\xf4\\x90\\x80\\x80");
    QTest::newRow("last-code-point") << QByteArray("\xf4\x8f\xbf\xbf") << QByteArray("\xf4\x8f\xbf\xbf");
}

void TestCommandLine::escaping()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, printed);
    QCOMPARE(EscapedForOutput(QByteArrayView(name)), printed);
    // A name as the program holds it, decoded from the disk, prints the same.
    QCOMPARE(EscapedForOutput(DecodeFileName(name)), printed);
    // And what is printed reads back as the name (--edit's list).
    QCOMPARE(UnescapedFromOutput(QByteArrayView(printed)), std::optional<QByteArray>(name));
}

void TestCommandLine::unescapingRefuses_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("at"); // the offset of the backslash that starts no escape
    QTest::newRow("unknown-letter") << QByteArray("a\\qb") << 1;
    QTest::newRow("backslash-at-the-end") << QByteArray("ab\\") << 2;
    QTest::newRow("hex-cut-off") << QByteArray("ok\\x4") << 2;
    QTest::newRow("hex-not-hex") << QByteArray("\\xg0") << 0;
    QTest::newRow("nul") << QByteArray("a\\\\b\\x00") << 4;
}

void TestCommandLine::unescapingRefuses()
{
    QFETCH(QByteArray, line);
    QFETCH(int, at);
    qsizetype errorAt = -1;
    QCOMPARE(UnescapedFromOutput(QByteArrayView(line), &errorAt), std::optional<QByteArray>());
    QCOMPARE(errorAt, qsizetype(at));
    // What a person types in stays: capital hex digits, a raw tab, UTF-8.
    QCOMPARE(UnescapedFromOutput(QByteArrayView("\\xC3\\xA9\\xfe\t\xc3\xa9")),
        std::optional<QByteArray>("\xc3\xa9\xfe\t\xc3\xa9"));
}

void TestCommandLine::editAndNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("folder"); // below root
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("nameList");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("nullTerminated");
    const int edit = int(CommandLine::Mode::EditList);
    const int names = int(CommandLine::Mode::Names);
    QTest::newRow("edit/current-folder") << QStringList {u"--edit"_s} << edit << u"photos"_s << QStringList()
                                         << QString() << false << false;
    QTest::newRow("edit/folder") << QStringList {u"--edit"_s, u"root/photos/"_s} << edit << u"photos"_s << QStringList()
                                 << QString() << false << false;
    QTest::newRow("edit/files") << QStringList {u"root/photos/b.jpg"_s, u"--edit"_s, u"root/photos/a.jpg"_s} << edit
                                << u"photos"_s << QStringList {u"b.jpg"_s, u"a.jpg"_s} << QString() << false << false;
    QTest::newRow("names/standard-input") << QStringList {u"--names"_s, u"-"_s, u"root/photos"_s} << names
                                          << u"photos"_s << QStringList() << u"-"_s << false << false;
    QTest::newRow("names/file-applied-null")
        << QStringList {u"--names=list.txt"_s, u"--apply"_s, u"-z"_s, u"root/photos"_s} << names << u"photos"_s
        << QStringList() << u"list.txt"_s << true << true;
}

void TestCommandLine::editAndNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QString, nameList);
    QFETCH(bool, apply);
    QFETCH(bool, nullTerminated);
    TempFolder root;
    QVERIFY(root.AddFolder(u"photos"_s));
    QVERIFY(root.AddFile(u"photos/a.jpg"_s));
    QVERIFY(root.AddFile(u"photos/b.jpg"_s));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.PathOf(u"photos"_s)));
    const CommandLine line = ParseCommandLine(expand(arguments, root.Path()));
    QDir::setCurrent(previous);
    QCOMPARE(int(line.mode), mode);
    QCOMPARE(line.ExitCode(), 0);
    QCOMPARE(line.folder, QFileInfo(root.PathOf(folder)).canonicalFilePath());
    QCOMPARE(line.files, files);
    QCOMPARE(line.nameList, nameList);
    QCOMPARE(line.apply, apply);
    QCOMPARE(line.nullTerminated, nullTerminated);
}

void TestCommandLine::editorWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error");
    QTest::newRow("one") << u"vim"_s << QStringList {u"vim"_s} << QString();
    QTest::newRow("with-arguments") << u"  code  --wait -n "_s << QStringList {u"code"_s, u"--wait"_s, u"-n"_s}
                                    << QString();
    QTest::newRow("quotes-and-backslashes")
        << u"'/opt/my editor/bin/ed' \"--title=a b\" one\\ word '$HOME'"_s
        << QStringList {u"/opt/my editor/bin/ed"_s, u"--title=a b"_s, u"one word"_s, u"$HOME"_s} << QString();
    QTest::newRow("command-substitution-not-run")
        << u"vi $(touch /tmp/owned)"_s << QStringList() << u"it holds a command substitution, which is not run"_s;
    QTest::newRow("backquotes-not-run") << u"vi `id`"_s << QStringList()
                                        << u"it holds a command substitution, which is not run"_s;
    QTest::newRow("shell-operator") << u"vi; rm -rf ~"_s << QStringList()
                                    << u"it holds an unquoted |, &, ;, <, >, (, ), {, } or line break, which only a "
                                       "shell reads"_s;
    QTest::newRow("open-quote") << u"vi 'open"_s << QStringList() << u"a quote in it is not closed"_s;
}

void TestCommandLine::editorWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    QString why;
    QCOMPARE(SplitCommandWords(text, &why), words);
    QCOMPARE(why, error);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
