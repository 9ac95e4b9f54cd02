// The command line against the window: for one fixture folder and a rule
// set of each tab, saved in the window, `torvane --rule-set` prints the
// window's preview row by row, and `--apply` leaves the disk as the
// window's Apply does. The program runs as a script would run it, with no
// display at all.

#include "common/jpegfixture.h"
#include "common/rawnames.h"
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
QStringList windowRows(const MainWindowFixture& f)
{
    QStringList rows;
    const FileGridModel& grid = f.Grid();
    for (int r = 1; r < grid.Rows(); ++r) {
        QString line = grid.TextMatrix(r, FileGridModel::ColFileName) + u'\t'
            + grid.TextMatrix(r, FileGridModel::ColNewFileName);
        if (grid.ConflictLevelOf(r) != FileGridModel::ConflictLevel::None)
            line += u'\t' + grid.ConflictReason(r);
        rows << line;
    }
    return rows;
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

void setUpTab(MainWindowFixture& f, const QString& tab)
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
    void applyLeavesABatchCutOffForTheWindow();
    void bytesThatAreNotUtf8GoInAndOutAsThemselves();
};

void TestCliParity::sameAsTheWindow_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("subFolders");
    QTest::addColumn<int>("previewExit");
    QTest::addColumn<int>("applyExit");
    QTest::newRow("AlphaNumeric") << u"AlphaNumeric"_s << false << 0 << 0;
    QTest::newRow("InsertDelete") << u"InsertDelete"_s << false << 0 << 0;
    QTest::newRow("ReplaceRemove/conflict") << u"ReplaceRemove"_s << false << 1 << 1;
    QTest::newRow("PrefixSuffix/sub-folders") << u"PrefixSuffix"_s << true << 0 << 0;
    // The files without a date taken share their modification time.
    QTest::newRow("Date/taken") << u"Date"_s << false << 1 << 1;
    QTest::newRow("General") << u"General"_s << false << 0 << 0;
}

void TestCliParity::sameAsTheWindow()
{
    QFETCH(QString, tab);
    QFETCH(bool, subFolders);
    QFETCH(int, previewExit);
    QFETCH(int, applyExit);

    MainWindowFixture f;
    f.settings.ApplyInSubFolder = subFolders;
    fillFolder(f.folder);
    f.Start({});
    setUpTab(f, tab);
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
    QCOMPARE(expected.size(), kFiles.size() + 1);

    QTemporaryDir app;
    QVERIFY(QDir(app.path()).mkdir(u"Settings"_s));
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), app.path() + u"/torvane"_s));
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
    QVERIFY(QDir(app.path()).mkdir(u"Settings"_s));
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), app.path() + u"/torvane"_s));
    QFile sets(app.path() + u"/Settings/RuleSets.ini"_s);
    QVERIFY(sets.open(QIODevice::WriteOnly));
    sets.write("[Bad pattern]\nTab=ReplaceRemove\nSaved=2026-12-21T09:00:00.000Z\nchkRegularExpression=1\n"
               "txtReplaceThis=\"(a\"\n"
               "[Damaged]\nTab=General\nSaved=2026-12-21T09:00:00.000Z\ncmbExtensionFormat=Shouting\n"
               "[No dot]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p\"\nFilter=\"*\"\n"
               "[Last "
               "day]\nTab=Date\nSaved=2026-12-21T09:00:00.000Z\ndtpStartDate=9999-12-31\ntxtDtIncrementBy="
               "\"1\"\ncmbPeriod=Day\n");
    sets.close();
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
    QVERIFY(QDir(app.path()).mkdir(u"Settings"_s));
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), app.path() + u"/torvane"_s));
    QFile sets(app.path() + u"/Settings/RuleSets.ini"_s);
    QVERIFY(sets.open(QIODevice::WriteOnly));
    sets.write("[Mark]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"x_\"\n");
    sets.close();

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

    const auto [previewExit, preview] = run({u"--rule-set"_s, u"Mark"_s});
    QCOMPARE(preview,
        QByteArray("\xfe"
                   "b.txt\tx_\xfe"
                   "b.txt\n"));
    QCOMPARE(previewExit, 0);
    const auto [applyExit, applied] = run({u"--rule-set"_s, u"Mark"_s, u"--apply"_s});
    QCOMPARE(applied, QByteArray("1 file(s) renamed successfully.\n"));
    QCOMPARE(applyExit, 0);
    const QByteArray renamed = folder
        + QByteArray("/x_\xfe"
                     "b.txt");
    struct stat st { };
    QVERIFY(::stat(renamed.constData(), &st) == 0);
}

QTEST_MAIN(TestCliParity)
#include "tst_cli_parity.moc"

void TestCliParity::applyGoesIntoTheHistoryAndNeverWithoutIt()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QTemporaryDir app;
    QVERIFY(QDir(app.path()).mkdir(u"Settings"_s));
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), app.path() + u"/torvane"_s));
    QFile sets(app.path() + u"/Settings/RuleSets.ini"_s);
    QVERIFY(sets.open(QIODevice::WriteOnly));
    sets.write("[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n");
    sets.close();
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const QString historyPath = state.PathOf(u"torvane/history.sqlite3"_s);

    const Run applied = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    QCOMPARE(applied.exitCode, 0);
    QCOMPARE(folder.Names(), QStringList {u"p_a.txt"_s});
    {
        Journal journal;
        QVERIFY(journal.Open(historyPath));
        const std::vector<BatchSummary> batches = journal.Batches();
        QCOMPARE(batches.size(), size_t(1));
        QCOMPARE(batches[0].Header.Kind, u"Apply"_s);
        QCOMPARE(batches[0].Header.RuleTab, u"PrefixSuffix"_s);
        QCOMPARE(batches[0].Renamed, qint64(1));
    }

    // Another program holds the history's write lock: no one is there to say
    // Yes, so nothing is renamed and the question is the error.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(historyPath).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Run refused = runProgram(app.path(), {u"--rule-set"_s, u"Prefix"_s, u"--apply"_s, folder.Path()});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QVERIFY2(refused.err.startsWith(u"torvane: The rename history cannot be written ("_s), qPrintable(refused.err));
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(folder.Names(), QStringList {u"p_a.txt"_s});
}

// A batch cut off in an earlier run waits for the window's question (Undo or
// Keep); a run from a script must not bury it under a newer batch.
void TestCliParity::applyLeavesABatchCutOffForTheWindow()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFileWithText(u"b.txt"_s, "b"));
    QTemporaryDir app;
    QVERIFY(QDir(app.path()).mkdir(u"Settings"_s));
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), app.path() + u"/torvane"_s));
    QFile sets(app.path() + u"/Settings/RuleSets.ini"_s);
    QVERIFY(sets.open(QIODevice::WriteOnly));
    sets.write("[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n");
    sets.close();
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const QString historyPath = state.PathOf(u"torvane/history.sqlite3"_s);
    QVERIFY(QDir().mkpath(state.PathOf(u"torvane"_s)));
    {
        // An earlier run journaled two renames and died after the first.
        ScriptedPrompter prompter;
        Journal earlier;
        QVERIFY(earlier.Open(historyPath));
        BatchJournal run(earlier);
        run.StartCommand();
        QCOMPARE(run.Begin(prompter, u"Apply"_s, u"PrefixSuffix"_s, folder.Path(),
                     {JournalStep {u"b.txt"_s, u"xb.txt"_s, {}}, JournalStep {u"a.txt"_s, u"xa.txt"_s, {}}}),
            BatchJournal::Go::WithHistory);
        QVERIFY(QFile::rename(folder.PathOf(u"b.txt"_s), folder.PathOf(u"xb.txt"_s)));
    }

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
        QVERIFY(journal.Unfinished());
        QCOMPARE(journal.Batches().size(), size_t(1));
    }
}
