// The command line against the window: for one fixture folder and a rule
// set of each tab, saved in the window, `torvane --rule-set` prints the
// window's preview row by row, and `--apply` leaves the disk as the
// window's Apply does. The program runs as a script would run it, with no
// display at all.

#include "common/jpegfixture.h"
#include "common/rawnames.h"
#include "common/rootguards.h"
#include "frmmainfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>

#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <sqlite3.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kModified(QDate(2021, 2, 3), QTime(4, 5, 6));

// Names with digits, several dots, a capital extension, accents, two files
// that one rule gives the same name, and a photo with the date it was taken.
const QStringList kFiles
    = {u"IMG_2024_0101.jpg"_s, u"a1.txt"_s, u"a2.txt"_s, u"notes.final.txt"_s, u"scan 12.PNG"_s, u"été.txt"_s};
const QString kPhoto = u"photo.jpg"_s;

// Every file holds its own name, so a renamed file shows where it came from.
void fillFolder(const TempFolder& folder)
{
    for (const QString& name : kFiles)
        QVERIFY(folder.AddFileWithText(name, name.toUtf8()));
    QVERIFY(MakeJpeg(folder, kPhoto, {u"Exif.Photo.DateTimeOriginal Ascii 2024:01:01 12:03:05"_s}));
    QVERIFY(folder.AddFolder(u"inner"_s));
    QVERIFY(folder.AddFileWithText(u"inner/deep 7.txt"_s, "deep"));
    for (const QString& name : kFiles + QStringList {kPhoto, u"inner/deep 7.txt"_s})
        QVERIFY(folder.SetModified(name, kModified));
}

// Names and contents of the folder and its sub-folder, sorted.
QStringList disk(const TempFolder& folder)
{
    QStringList out;
    for (const QString& sub : {QString(), u"inner"_s}) {
        for (const QString& name : folder.Names(sub)) {
            const QString path = sub.isEmpty() ? name : sub + u'/' + name;
            out << path + u'=' + QString::fromUtf8(folder.Contents(path).left(40).toHex());
        }
    }
    return out;
}

// The window's preview as the command line prints it.
// The window's preview as the command line prints it: a line per file whose
// name changes or that is marked; none for a name that stays as it is.
QStringList windowRows(const MainWindowFixture& f)
{
    QStringList rows;
    const FileGridModel& grid = f.Grid();
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.ConflictLevelOf(r) == FileGridModel::ConflictLevel::None
            && grid.TextMatrix(r, FileGridModel::ColNewFileName) == grid.TextMatrix(r, FileGridModel::ColFileName))
            continue;
        QString line = grid.TextMatrix(r, FileGridModel::ColFileName) + u'\t'
            + grid.TextMatrix(r, FileGridModel::ColNewFileName);
        if (grid.ConflictLevelOf(r) != FileGridModel::ConflictLevel::None)
            line += u'\t' + grid.ConflictReason(r);
        rows << line;
    }
    return rows;
}

// A copy of the program with a Settings folder of its own beside it, so it
// keeps its settings and history there; ruleSets, when given, is its
// RuleSets.ini.
bool MakePortableCopy(const QTemporaryDir& app, const QByteArray& ruleSets = {})
{
    if (!QDir(app.path()).mkdir(u"Settings"_s) || !QFile::copy(QStringLiteral(TORVANE_EXE), app.path() + u"/torvane"_s))
        return false;
    if (ruleSets.isEmpty())
        return true;
    QFile sets(app.path() + u"/Settings/RuleSets.ini"_s);
    return sets.open(QIODevice::WriteOnly) && sets.write(ruleSets) == ruleSets.size();
}

struct Run {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The program copied into a folder of its own with a Settings folder, so it
// reads the rule sets given here and no settings of the build or the user.
Run runProgram(const QString& appDir, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.start(appDir + u"/torvane"_s, arguments);
    Run run;
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// A batch of an earlier run that journaled b.txt -> xb.txt, then a.txt ->
// xa.txt, in folder and ended no more (the caller renames what it got to);
// its id, 0 when it could not be journaled.
qint64 journalEarlierBatch(const QString& historyPath, const TempFolder& folder)
{
    ScriptedPrompter prompter;
    Journal earlier;
    if (!earlier.Open(historyPath))
        return 0;
    BatchJournal run(earlier);
    run.StartCommand();
    const BatchJournal::Go went = run.Begin(prompter, BatchKind::Apply, u"PrefixSuffix"_s, folder.Path(),
        {JournalStep {u"b.txt"_s, u"xb.txt"_s, {}}, JournalStep {u"a.txt"_s, u"xa.txt"_s, {}}});
    return went == BatchJournal::Go::WithHistory ? run.Current() : 0;
}

void setUpTab(MainWindowFixture& f, const QString& tab, const QString& pattern)
{
    auto type = [&f](const char* box, const QString& text) {
        f.Box(box)->clear();
        QTest::keyClicks(f.Box(box), text);
    };
    QVERIFY(f.window->SelectTab(tab));
    if (tab == u"AlphaNumeric"_s) {
        type("txtPadding", u"000"_s);
        type("txtStartWith", u"5"_s);
        f.Find<QCheckBox>("chkInsertAfter")->click();
    } else if (tab == u"InsertDelete"_s) {
        type("txtInsText", u"x_"_s);
        type("txtInsCharPos", u"2"_s);
    } else if (tab == u"ReplaceRemove"_s) {
        // a1 and a2 both become a#: the two conflict.
        f.Find<QCheckBox>("chkRegularExpression")->click();
        f.Find<QCheckBox>("chkAllOccurance")->click();
        type("txtReplaceThis", u"\\d+"_s);
        type("txtReplaceWith", u"#"_s);
    } else if (tab == u"PrefixSuffix"_s) {
        type("txtPrefix", u"new_"_s);
        type("txtSuffix", u"_v2"_s);
    } else if (tab == u"Date"_s) {
        f.Find<QComboBox>("cmbDtSource")->setCurrentText(u"Date Taken"_s);
        f.Find<QComboBox>("cmbDtPart1")->setCurrentText(u"YYYY"_s);
        type("txtSep1", u"MM"_s);
        f.Find<QComboBox>("cmbDtPart2")->setCurrentText(u"DD"_s);
        type("txtSep2", u"_hhnn"_s);
        f.Find<QComboBox>("cmbDtPart3")->setCurrentText(u"ss"_s);
        type("txtDtPrefix", u"IMG_"_s);
    } else if (tab == u"General"_s) {
        f.Find<QComboBox>("cmbNewFileNameFormat")->setCurrentText(u"Upper Case"_s);
        f.Find<QComboBox>("cmbExtensionFormat")->setCurrentText(u"Lower Case"_s);
    } else if (tab == u"Template"_s) {
        type("txtTemplate", pattern);
    }
}

} // namespace

class TestCliParity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void errorsRenameNothing();
    void applyGoesIntoTheHistoryAndNeverWithoutIt();
    void applyOnAFatMount_renamesNothingAndSaysWhy();
    void applyLeavesABatchCutOffForTheWindow();
    void bytesThatAreNotUtf8GoInAndOutAsThemselves();
    void namesAreEscapedOrWithNullRaw();
    void unchangedNamesAreNoRenames();
    void subFoldersArePreviewedFileByFile();
    void safeNamesSettingHoldsForTheCommandLine();
    void sidecarsFollowOnTheCommandLine();
    void listRuleSetsPrintsTheSavedNames();
    void previewWithAWarningExits1();
    void applyInSubFoldersWalksWhereTheFolderHasNothing_data();
    void applyInSubFoldersWalksWhereTheFolderHasNothing();
    void applyRecordsTheEndOfAFinishedBatchFirst();
    void applySaysTheDamagedHistoryWasMovedAside();
};

void TestCliParity::sameAsTheWindow_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("subFolders");
    QTest::addColumn<int>("previewExit");
    QTest::addColumn<int>("applyExit");
    QTest::addColumn<QString>("pattern"); // the template tab's
    QTest::newRow("AlphaNumeric") << u"AlphaNumeric"_s << false << 0 << 0 << QString();
    QTest::newRow("InsertDelete") << u"InsertDelete"_s << false << 0 << 0 << QString();
    QTest::newRow("ReplaceRemove/conflict") << u"ReplaceRemove"_s << false << 1 << 1 << QString();
    QTest::newRow("PrefixSuffix/sub-folders") << u"PrefixSuffix"_s << true << 0 << 0 << QString();
    // The files without a date taken share their modification time.
    QTest::newRow("Date/taken") << u"Date"_s << false << 1 << 1 << QString();
    QTest::newRow("General") << u"General"_s << false << 0 << 0 << QString();
    // The counter starts again in the sub-folder.
    QTest::newRow("Template/sub-folders") << u"Template"_s << true << 0 << 0 << u"[N:1,1,2]_[Name|ascii|upper]"_s;
    // Only the photo has a date taken: the other rows are blocked.
    QTest::newRow("Template/taken") << u"Template"_s << false << 1 << 1 << u"[Taken:YYYYMMDD]_[Name]"_s;
}

void TestCliParity::sameAsTheWindow()
{
    QFETCH(QString, tab);
    QFETCH(bool, subFolders);
    QFETCH(int, previewExit);
    QFETCH(int, applyExit);
    QFETCH(QString, pattern);

    MainWindowFixture f;
    f.settings.ApplyInSubFolder = subFolders;
    fillFolder(f.folder);
    f.Start({});
    setUpTab(f, tab, pattern);
    f.prompter.textAnswers = {u"Set of "_s + tab};
    f.Find<QAction>("mnuSaveRuleSet")->trigger();
    QVERIFY(f.prompter.messages.isEmpty());

    // Another tab in front with its defaults; the set brings everything back
    // through the menu, as a user would.
    QVERIFY(f.window->SelectTab(tab == u"General"_s ? u"Date"_s : u"General"_s));
    QMenu* sets = f.window->RuleSetsMenu();
    Q_EMIT sets->aboutToShow();
    QCOMPARE(sets->actions().size(), 1);
    f.window->ResetTab(tab);
    sets->actions().constFirst()->trigger();
    QCOMPARE(f.window->SelectedTabKey(), tab);
    f.Click("cmdPreview");
    QVERIFY(f.prompter.messages.isEmpty());
    const QStringList expected = windowRows(f);
    QVERIFY(!expected.isEmpty());

    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app));
    QVERIFY(QFile::copy(f.settingsDir.path() + u"/RuleSets.ini"_s, app.path() + u"/Settings/RuleSets.ini"_s));
    TempFolder other;
    fillFolder(other);

    const Run preview = runProgram(app.path(), {u"--rule-set"_s, u"set of "_s + tab, other.Path()});
    QCOMPARE(preview.err, QString());
    QCOMPARE(preview.out, expected);
    QCOMPARE(preview.exitCode, previewExit);
    QCOMPARE(disk(other), disk(f.folder)); // a preview renames nothing

    // Apply: the window renames what is free of conflicts when told to go on.
    f.prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    f.Click("cmdApply");
    const QString summary = f.window->PanelText(u"Message"_s);
    QStringList arguments {u"--rule-set"_s, u"Set of "_s + tab, u"--apply"_s};
    if (subFolders)
        arguments << u"--sub-folders"_s;
    const Run applied = runProgram(app.path(), arguments << other.Path());
    QCOMPARE(applied.out, QStringList {summary});
    QCOMPARE(applied.exitCode, applyExit);
    QCOMPARE(disk(other), disk(f.folder));
    QVERIFY(disk(other) != [] {
        TempFolder fresh;
        fillFolder(fresh);
        return disk(fresh);
    }());
}

void TestCliParity::errorsRenameNothing()
{
    TempFolder folder;
    fillFolder(folder);
    const QStringList before = disk(folder);
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app,
        "[Bad pattern]\nTab=ReplaceRemove\nSaved=2026-12-21T09:00:00.000Z\nchkRegularExpression=1\n"
        "txtReplaceThis=\"(a\"\n"
        "[Damaged]\nTab=General\nSaved=2026-12-21T09:00:00.000Z\ncmbExtensionFormat=Shouting\n"
        "[No dot]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p\"\nFilter=\"*\"\n"
        "[Last "
        "day]\nTab=Date\nSaved=2026-12-21T09:00:00.000Z\ndtpStartDate=9999-12-31\ntxtDtIncrementBy="
        "\"1\"\ncmbPeriod=Day\n"));
    QVERIFY(folder.AddFileWithText(u"README"_s, "no dot"));
    const QStringList withReadme = disk(folder);

    struct Case {
        QStringList arguments;
        QString error;
    };
    const Case cases[] = {
        {{u"--rule-set"_s, u"Missing"_s, u"--apply"_s, folder.Path()},
            u"torvane: there is no rule set named \"Missing\"\n"_s},
        {{u"--rule-set"_s, u"damaged"_s, u"--apply"_s, folder.Path()},
            u"torvane: the rule set \"damaged\" could not be read\n"_s},
        {{u"--rule-set"_s, u"Bad pattern"_s, u"--apply"_s, folder.Path()},
            u"torvane: The regular expression is not valid: missing closing parenthesis at position 3.\n"_s},
        {{u"--rule-set"_s, u"Last day"_s, u"--apply"_s, folder.Path()},
            u"torvane: Unable to generate new file name. The date lies outside 1 January 100 to 31 December 9999.\n"_s},
        {{u"--rule-set"_s, u"No dot"_s, u"--apply"_s, folder.PathOf(u"nowhere"_s)},
            u"torvane: cannot open '%1': there is no such file or folder\n"_s.arg(folder.PathOf(u"nowhere"_s))},
    };
    for (const Case& c : cases) {
        const Run run = runProgram(app.path(), c.arguments);
        QCOMPARE(run.err, c.error);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(disk(folder), withReadme);
    }
    QVERIFY(before != withReadme);
}

// A folder named raw\xff holding \xfeb.txt: the folder is given as its own
// bytes, and each printed line shows the file's own bytes, as ls does.
void TestCliParity::bytesThatAreNotUtf8GoInAndOutAsThemselves()
{
    TempFolder root;
    const QByteArray folder = QFile::encodeName(root.Path()) + "raw\xff";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QVERIFY(AddRawFile(root.Path(),
        "raw\xff/\xfe"
        "b.txt"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Mark]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"x_\"\n"));

    // QProcess passes its arguments as text; the shell hands over the bytes.
    const auto run = [&](const QStringList& options) {
        QProcess program;
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        QStringList arguments {u"-c"_s, u"exec \"$0\" \"$@\" \"$(printf '%s\\377' \"$ROOT\")\""_s};
        arguments << app.path() + u"/torvane"_s << options;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(u"ROOT"_s, root.Path() + u"raw"_s);
        program.setProcessEnvironment(env);
        program.start(u"/bin/sh"_s, arguments);
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return std::pair {-1, QByteArray()};
        return std::pair {
            program.exitCode(), QByteArray(program.readAllStandardOutput() + program.readAllStandardError())};
    };

    // Printed escaped on a line, raw with --null.
    const auto [previewExit, preview] = run({u"--rule-set"_s, u"Mark"_s});
    QCOMPARE(preview, QByteArray("\\xfeb.txt\tx_\\xfeb.txt\n"));
    QCOMPARE(previewExit, 0);
    const auto [nullExit, raw] = run({u"--rule-set"_s, u"Mark"_s, u"--null"_s});
    QCOMPARE(raw,
        QByteArray("\xfe"
                   "b.txt\0x_\xfe"
                   "b.txt\0\0",
            17));
    QCOMPARE(nullExit, 0);
    const auto [applyExit, applied] = run({u"--rule-set"_s, u"Mark"_s, u"--apply"_s});
    QCOMPARE(applied, QByteArray("1 file(s) renamed successfully.\n"));
    QCOMPARE(applyExit, 0);
    const QByteArray renamed = folder
        + QByteArray("/x_\xfe"
                     "b.txt");
    struct stat st { };
    QVERIFY(::stat(renamed.constData(), &st) == 0);
}

// Names with a tab, a line break, a backslash, an escape sequence and a
// byte that is not UTF-8: each file is one line of two escaped fields, and
// the fields of --null are the names' own bytes, which name the files.
void TestCliParity::namesAreEscapedOrWithNullRaw()
{
    TempFolder folder;
    const QList<QByteArray> names {QByteArray("tab\there.txt"), QByteArray("line\nbreak.txt"),
        QByteArray("back\\slash.txt"), QByteArray("esc\x1b[31m.txt"), QByteArray("bad\xfe.txt")};
    for (const QByteArray& name : names)
        QVERIFY(AddRawFile(folder.Path(), name));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Mark]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"x_\"\n"));
    const auto run = [&](const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(env);
        program.start(app.path() + u"/torvane"_s, arguments);
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return std::pair {-1, QByteArray()};
        return std::pair {
            program.exitCode(), QByteArray(program.readAllStandardOutput() + program.readAllStandardError())};
    };

    const auto [lineExit, lines] = run({u"--rule-set"_s, u"Mark"_s, folder.Path()});
    QCOMPARE(lineExit, 0);
    QList<QByteArray> printed = lines.split('\n');
    QCOMPARE(printed.takeLast(), QByteArray());
    std::sort(printed.begin(), printed.end());
    QCOMPARE(printed,
        (QList<QByteArray> {"back\\\\slash.txt\tx_back\\\\slash.txt", "bad\\xfe.txt\tx_bad\\xfe.txt",
            "esc\\x1b[31m.txt\tx_esc\\x1b[31m.txt", "line\\nbreak.txt\tx_line\\nbreak.txt",
            "tab\\there.txt\tx_tab\\there.txt"}));

    const auto [nullExit, raw] = run({u"--rule-set"_s, u"Mark"_s, u"-z"_s, folder.Path()});
    QCOMPARE(nullExit, 0);
    QVERIFY(raw.endsWith('\0'));
    const QList<QByteArray> fields = raw.chopped(1).split('\0');
    QCOMPARE(fields.size(), 3 * names.size());
    QList<QByteArray> oldNames;
    for (qsizetype i = 0; i < fields.size(); i += 3) {
        QCOMPARE(fields.at(i + 1), "x_" + fields.at(i));
        QCOMPARE(fields.at(i + 2), QByteArray());
        // The field names the file as it is on disk.
        struct stat st { };
        QVERIFY2(::stat(QByteArray(QFile::encodeName(folder.Path()) + fields.at(i)).constData(), &st) == 0,
            fields.at(i).toHex().constData());
        oldNames.append(fields.at(i));
    }
    std::sort(oldNames.begin(), oldNames.end());
    QList<QByteArray> expected = names;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(oldNames, expected);
}

// --list-rule-sets prints what the Rule Sets menu offers, newest first: the
// names escaped on lines of their own, or raw with --null; a set that
// cannot be read is named on standard error and the status says so.
void TestCliParity::listRuleSetsPrintsTheSavedNames()
{
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app,
        "[Holiday photos]\nTab=PrefixSuffix\nSaved=2026-12-20T09:00:00.000Z\ntxtPrefix=\"x_\"\n"
        "[back\\slash]\nTab=PrefixSuffix\nSaved=2026-12-22T09:00:00.000Z\ntxtPrefix=\"y_\"\n"
        "[Stra\xc3\x9f"
        "e]\nTab=General\nSaved=2026-12-21T09:00:00.000Z\nchkReverseFileName=1\n"));
    const auto run = [&](const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(env);
        program.start(app.path() + u"/torvane"_s, arguments);
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return std::tuple {-1, QByteArray(), QByteArray()};
        return std::tuple {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
    };

    const auto [exit, out, err] = run({u"--list-rule-sets"_s});
    QCOMPARE(err, QByteArray());
    QCOMPARE(out,
        QByteArray("back\\\\slash\nStra\xc3\x9f"
                   "e\nHoliday photos\n"));
    QCOMPARE(exit, 0);

    const auto [nullExit, raw, nullErr] = run({u"--list-rule-sets"_s, u"--null"_s});
    QByteArray rawNames;
    for (const char* name : {"back\\slash",
             "Stra\xc3\x9f"
             "e",
             "Holiday photos"})
        rawNames.append(name).append('\0');
    QCOMPARE(raw, rawNames);
    QCOMPARE(nullExit, 0);

    // A set with a key its tab does not have is skipped and named.
    QFile sets(app.path() + u"/Settings/RuleSets.ini"_s);
    QVERIFY(sets.open(QIODevice::Append));
    QVERIFY(sets.write("[Broken]\nTab=General\nSaved=2026-12-23T09:00:00.000Z\ntxtNoSuchBox=\"1\"\n") > 0);
    sets.close();
    const auto [skippedExit, listed, skipped] = run({u"--list-rule-sets"_s});
    QCOMPARE(listed,
        QByteArray("back\\\\slash\nStra\xc3\x9f"
                   "e\nHoliday photos\n"));
    QCOMPARE(skipped, QByteArray("torvane: These rule sets could not be read and were skipped: \"Broken\".\n"));
    QCOMPARE(skippedExit, 1);

    // No set saved yet: nothing to print.
    QVERIFY(QFile::remove(app.path() + u"/Settings/RuleSets.ini"_s));
    const auto [emptyExit, none, noError] = run({u"--list-rule-sets"_s});
    QCOMPARE(none, QByteArray());
    QCOMPARE(noError, QByteArray());
    QCOMPARE(emptyExit, 0);
}

QTEST_MAIN(TestCliParity)
#include "tst_cli_parity.moc"

void TestCliParity::applyGoesIntoTheHistoryAndNeverWithoutIt()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    // A copy with its own Settings folder keeps its history there.
    const QString historyPath = app.path() + u"/Settings/history.sqlite3"_s;

    const Run applied = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(folder.Names(), QStringList {u"p_a.txt"_s});
    {
        Journal journal;
        QVERIFY(journal.Open(historyPath));
        const std::vector<BatchSummary> batches = journal.Batches();
        QCOMPARE(batches.size(), size_t(1));
        QCOMPARE(batches[0].Header.Kind, BatchKind::Apply);
        QCOMPARE(batches[0].Header.RuleTab, u"PrefixSuffix"_s);
        QCOMPARE(batches[0].Header.Origin, u"Command line"_s);
        QCOMPARE(batches[0].Renamed, qint64(1));
    }
    QVERIFY(!QFileInfo::exists(state.PathOf(u"torvane"_s)));

    // Another program holds the history's write lock: no one is there to say
    // Yes, so nothing is renamed, and the one line says so.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(historyPath).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Run refused = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(
        refused.err, u"torvane: the rename history cannot be written (database is locked); nothing was renamed\n"_s);
    QCOMPARE(refused.out, QStringList());
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(folder.Names(), QStringList {u"p_a.txt"_s});
}

// A file whose new name is its old one gets no line, is not renamed, is
// counted apart and does not count against the exit status.
void TestCliParity::unchangedNamesAreNoRenames()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"A.TXT"_s, "A"));
    QVERIFY(folder.AddFileWithText(u"b.txt"_s, "b"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app,
        "[Upper]\nTab=General\nSaved=2026-12-21T09:00:00.000Z\ncmbNewFileNameFormat=Upper Case\n"
        "cmbExtensionFormat=Upper Case\nchkRemoveExtension=0\nchkReverseFileName=0\n"));
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const Run preview = runProgram(app.path(), {u"--rule-set"_s, u"Upper"_s, folder.Path()});
    QCOMPARE(preview.exitCode, 0);
    QCOMPARE(preview.out, QStringList {u"b.txt\tB.TXT"_s});
    const Run applied = runProgram(app.path(), {u"--rule-set"_s, u"Upper"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(applied.out, QStringList {u"1 file(s) renamed successfully. 1 file(s) unchanged."_s});
    QCOMPARE(folder.Names(), (QStringList {u"A.TXT"_s, u"B.TXT"_s}));
    Journal journal;
    QVERIFY(journal.Open(app.path() + u"/Settings/history.sqlite3"_s));
    QCOMPARE(journal.Batches().front().FileCount, qint64(1)); // the unchanged file is not journaled
}

// --sub-folders without --apply prints the walk's renames, each file by its
// path below FOLDER, after the folder's own; nothing is renamed.
void TestCliParity::subFoldersArePreviewedFileByFile()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFolder(u"s1/deep"_s));
    QVERIFY(folder.AddFileWithText(u"s1/b.txt"_s, "b"));
    QVERIFY(folder.AddFileWithText(u"s1/deep/c.txt"_s, "c"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const Run preview = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--sub-folders"_s, folder.Path()});
    QCOMPARE(preview.err, QString());
    QCOMPARE(preview.exitCode, 0);
    QCOMPARE(preview.out,
        (QStringList {u"a.txt\tp_a.txt"_s, u"s1/b.txt\ts1/p_b.txt"_s, u"s1/deep/c.txt\ts1/deep/p_c.txt"_s}));
    QCOMPARE(folder.Names(), QStringList {u"a.txt"_s});
    QCOMPARE(folder.Names(u"s1"_s), QStringList {u"b.txt"_s});
}

// With SafeNames in the settings, the command line's names are made safe
// as the window's are: the folder's own and the sub-folders'.
void TestCliParity::safeNamesSettingHoldsForTheCommandLine()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFolder(u"s1"_s));
    QVERIFY(folder.AddFileWithText(u"s1/b.txt"_s, "b"));
    QTemporaryDir app;
    QVERIFY(
        MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"10:30-\"\n"));
    QFile settings(app.path() + u"/Settings/Settings.ini"_s);
    QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write("[General]\nSafeNames=Y\n") > 0);
    settings.close();
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const Run preview = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--sub-folders"_s, folder.Path()});
    QCOMPARE(preview.err, QString());
    QCOMPARE(preview.exitCode, 0);
    QCOMPARE(preview.out, (QStringList {u"a.txt\t10_30-a.txt"_s, u"s1/b.txt\ts1/10_30-b.txt"_s}));
    const Run applied
        = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--sub-folders"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(folder.Names(), QStringList {u"10_30-a.txt"_s});
    QCOMPARE(folder.Names(u"s1"_s), QStringList {u"10_30-b.txt"_s});
}

// With RenameSidecars in the settings the command line lists and renames a
// file's sidecars with it, as the window does.
void TestCliParity::sidecarsFollowOnTheCommandLine()
{
    TempFolder folder;
    for (const QString& name : {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"IMG_1.CR2.pp3"_s, u"IMG_2.CR2"_s})
        QVERIFY(folder.AddFileWithText(name, name.toUtf8()));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    QFile settings(app.path() + u"/Settings/Settings.ini"_s);
    QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write("[General]\nRenameSidecars=Y\n") > 0);
    settings.close();
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const Run preview = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, folder.Path()});
    QCOMPARE(preview.err, QString());
    QCOMPARE(preview.exitCode, 0);
    QCOMPARE(preview.out,
        (QStringList {u"IMG_1.CR2\tp_IMG_1.CR2"_s, u"IMG_2.CR2\tp_IMG_2.CR2"_s, u"IMG_1.CR2.pp3\tp_IMG_1.CR2.pp3"_s,
            u"IMG_1.xmp\tp_IMG_1.xmp"_s}));
    const Run applied = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(
        folder.Names(), (QStringList {u"p_IMG_1.CR2"_s, u"p_IMG_1.CR2.pp3"_s, u"p_IMG_1.xmp"_s, u"p_IMG_2.CR2"_s}));
}

// A batch cut off in an earlier run waits for the window's question (Undo or
// Keep); a run from a script must not bury it under a newer batch.
void TestCliParity::applyLeavesABatchCutOffForTheWindow()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFileWithText(u"b.txt"_s, "b"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    // A copy with its own Settings folder keeps its history there.
    const QString historyPath = app.path() + u"/Settings/history.sqlite3"_s;
    // An earlier run journaled two renames and died after the first.
    QVERIFY(journalEarlierBatch(historyPath, folder) != 0);
    QVERIFY(QFile::rename(folder.PathOf(u"b.txt"_s), folder.PathOf(u"xb.txt"_s)));

    const Run refused = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(refused.err,
        u"torvane: The last rename in %1 stopped after 1 of 2 files. Start the program to undo or keep it.\n"_s.arg(
            folder.Path()));
    QCOMPARE(refused.exitCode, 2);
    QVERIFY(refused.out.isEmpty());
    QCOMPARE(folder.Names(), (QStringList {u"a.txt"_s, u"xb.txt"_s}));
    // A preview renames nothing and still runs.
    const Run preview = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, folder.Path()});
    QCOMPARE(preview.exitCode, 0);
    {
        Journal journal;
        QVERIFY(journal.Open(historyPath));
        QVERIFY(!journal.Unfinished().empty());
        QCOMPARE(journal.Batches().size(), size_t(1));
    }
}

void TestCliParity::applyOnAFatMount_renamesNothingAndSaysWhy()
{
    // The window asks before renaming where no rename is safe from
    // replacing a file; no one can answer on the command line, so nothing
    // is renamed and the one line says why.
    TempFolder root;
    const QString work = root.Path() + u"work"_s;
    QVERIFY(QDir().mkpath(work));
    MountGuard mount;
    const QString reason = mount.MountFat(root.Path() + u"fat.img"_s, work);
    if (!reason.isEmpty())
        QSKIP(qPrintable(u"no FAT mount: "_s + reason));
    QFile file(work + u"/a.txt"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));

    const Run previewed = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, work});
    QCOMPARE(previewed.out,
        QStringList {
            u"a.txt\tp_a.txt\tthis file system cannot rename without risking to replace a file that appears meanwhile"_s});
    QCOMPARE(previewed.exitCode, 1); // a line with a reason
    const Run refused = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, work});
    QCOMPARE(refused.err,
        u"torvane: this file system cannot rename without risking to replace a file that appears meanwhile; nothing "
        "was renamed\n"_s);
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden), QStringList {u"a.txt"_s});
}

// A warning is a reason too: the preview's status is 1 when any line has one.
void TestCliParity::previewWithAWarningExits1()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFileWithText(u"b.txt"_s, "b"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app,
        "[Hide]\nTab=InsertDelete\nSaved=2026-12-21T09:00:00.000Z\noptInsert=1\ntxtInsText=\".\"\ntxtInsCharPos=\"1\"\n"
        "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    const Run hidden = runProgram(app.path(), {u"--rule-set"_s, u"Hide"_s, folder.Path()});
    QCOMPARE(hidden.err, QString());
    QCOMPARE(hidden.out,
        (QStringList {u"a.txt\t.a.txt\tstarts with \".\": the file becomes hidden and leaves the list"_s,
            u"b.txt\t.b.txt\tstarts with \".\": the file becomes hidden and leaves the list"_s}));
    QCOMPARE(hidden.exitCode, 1);
    const Run plain = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, folder.Path()});
    QCOMPARE(plain.out, (QStringList {u"a.txt\tp_a.txt"_s, u"b.txt\tp_b.txt"_s}));
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(folder.Names(), (QStringList {u"a.txt"_s, u"b.txt"_s}));
}

void TestCliParity::applyInSubFoldersWalksWhereTheFolderHasNothing_data()
{
    QTest::addColumn<QStringList>("files"); // below the folder
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("after"); // the sub-folder's names
    QTest::newRow("files-only-in-a-sub-folder")
        << QStringList {u"s1/b.txt"_s, u"s1/c.txt"_s} << u"2 file(s) renamed successfully."_s
        << QStringList {u"p_b.txt"_s, u"p_c.txt"_s};
    // A hidden file is not listed: nothing to rename.
    QTest::newRow("nothing-anywhere") << QStringList {u"s1/.hidden"_s} << u"0 file(s) renamed."_s
                                      << QStringList {u".hidden"_s};
}

// --apply --sub-folders walks the sub-folders although the folder itself has
// no file to rename; with nothing to rename anywhere it says so and exits 0.
void TestCliParity::applyInSubFoldersWalksWhereTheFolderHasNothing()
{
    QFETCH(QStringList, files);
    QFETCH(QString, summary);
    QFETCH(QStringList, after);
    TempFolder folder;
    QVERIFY(folder.AddFolder(u"s1"_s));
    for (const QString& file : files)
        QVERIFY(folder.AddFileWithText(file, file.toUtf8()));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const Run applied
        = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, u"--sub-folders"_s, folder.Path()});
    QCOMPARE(applied.err, QString());
    QCOMPARE(applied.out, QStringList {summary});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(folder.Names(u"s1"_s), after);
}

// An earlier run renamed every file of its batch but could not record the
// end: the next --apply records it first, and says so, before its own batch.
void TestCliParity::applyRecordsTheEndOfAFinishedBatchFirst()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFileWithText(u"b.txt"_s, "b"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    const QString historyPath = app.path() + u"/Settings/history.sqlite3"_s;
    const qint64 earlierId = journalEarlierBatch(historyPath, folder);
    QVERIFY(earlierId != 0);
    QVERIFY(QFile::rename(folder.PathOf(u"b.txt"_s), folder.PathOf(u"xb.txt"_s)));
    QVERIFY(QFile::rename(folder.PathOf(u"a.txt"_s), folder.PathOf(u"xa.txt"_s)));

    const Run applied = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.err,
        u"torvane: The rename in %1 had finished; its end is now recorded in the history.\n"_s.arg(folder.Path()));
    QCOMPARE(applied.out, QStringList {u"2 file(s) renamed successfully."_s});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(folder.Names(), (QStringList {u"p_xa.txt"_s, u"p_xb.txt"_s}));
    Journal journal;
    QVERIFY(journal.Open(historyPath));
    QVERIFY(journal.Unfinished().empty());
    const std::optional<BatchSummary> earlier = journal.Batch(earlierId);
    QVERIFY(earlier);
    QCOMPARE(earlier->Ending, u"Finished"_s);
    QCOMPARE(earlier->Renamed, qint64(2));
    QCOMPARE(journal.Batches().size(), size_t(2));
}

// A history that is no database is moved aside and a new one started; the
// command line says where the old one is kept.
void TestCliParity::applySaysTheDamagedHistoryWasMovedAside()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QTemporaryDir app;
    QVERIFY(MakePortableCopy(app, "[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"));
    const QString historyPath = app.path() + u"/Settings/history.sqlite3"_s;
    QFile damaged(historyPath);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    QVERIFY(damaged.write(QByteArray(8192, 'x')) == 8192);
    damaged.close();

    const Run applied = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.out, QStringList {u"1 file(s) renamed successfully."_s});
    QCOMPARE(applied.exitCode, 0);
    const QStringList aside = QDir(app.path() + u"/Settings"_s).entryList({u"history.sqlite3.corrupt-*"_s});
    QCOMPARE(aside.size(), qsizetype(1));
    QCOMPARE(applied.err,
        u"torvane: the rename history was damaged and is kept as %1/Settings/%2; a new one was started\n"_s.arg(
            app.path(), aside.first()));
    QFile kept(app.path() + u"/Settings/"_s + aside.first());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray(8192, 'x'));
    Journal journal;
    QVERIFY(journal.Open(historyPath));
    QCOMPARE(journal.Batches().size(), size_t(1));
}
