// The "List" tab through the real main window: its controls, "Copy Old
// Names" in the grid's order after a sort and a row move, short and long
// lists with the blocked rows' reasons, the extension kept or taken from the
// line, "Load..." and the files it refuses, a rule set, the sub-folder pass,
// the preview while typing and the history's "Rule Tab".

#include "frmmainfixture.h"
#include "shell/filegridview.h"
#include "shell/frmhistory.h"
#include "shell/tabs/ruletab.h"
#include "shell/widgets/updown.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/journal.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QStringList kFour {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s};

QPlainTextEdit* box(const MainWindowFixture& f)
{
    return f.Find<QPlainTextEdit>("txtNewNames");
}

QString lines(const MainWindowFixture& f)
{
    return plainBoxText(box(f));
}

void setLines(const MainWindowFixture& f, const QString& text)
{
    box(f)->setPlainText(text);
}

// The "New File Name" column from top to bottom, joined by ",".
QString newNames(const MainWindowFixture& f)
{
    QStringList out;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        out << f.Grid().TextMatrix(r, FileGridModel::ColNewFileName);
    return out.join(u',');
}

// The reason of each row that cannot be renamed, "row: reason", joined by "; ".
QString blockedReasons(const MainWindowFixture& f)
{
    QStringList out;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        if (f.Grid().ConflictLevelOf(r) == FileGridModel::ConflictLevel::Blocks)
            out << QString::number(r) + u": "_s + f.Grid().ConflictReason(r);
    return out.join(u"; "_s);
}

bool applyEnabled(const MainWindowFixture& f)
{
    return f.Find<QWidget>("cmdApply")->isEnabled();
}

void startOnList(MainWindowFixture& f, const QStringList& files)
{
    f.Start(files);
    QVERIFY(f.window->SelectTab(u"List"_s));
}

} // namespace

class TestFrmMainList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabAndControls();
    void copyFollowsTheGrid_data();
    void copyFollowsTheGrid();
    void previewOfTheLines_data();
    void previewOfTheLines();
    void tooManyLines_planNothing();
    void swapAppliedAndUndone();
    void load_data();
    void load();
    void loadRefuses_data();
    void loadRefuses();
    void ruleSetRoundTrip();
    void subFolderPassRefused();
    void previewWhileTyping();
    void historyNamesTheTab();
};

void TestFrmMainList::tabAndControls()
{
    MainWindowFixture f;
    startOnList(f, {u"a.txt"_s});
    auto* tabs = f.Find<QTabWidget>("tabFN");
    QCOMPARE(tabs->tabText(7), u"List"_s);
    QCOMPARE(tabs->widget(7)->objectName(), u"tabList"_s);
    QCOMPARE(tabs->currentIndex(), 7);
    QCOMPARE(f.Find<QLabel>("lblNewNames")->text(), u"&New Names"_s);
    QCOMPARE(box(f)->accessibleName(), u"New Names"_s);
    QCOMPARE(box(f)->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(box(f)->tabChangesFocus());
    auto* includeExtension = f.Find<QCheckBox>("chkLinesIncludeExtension");
    QCOMPARE(includeExtension->text(), u"Lines &include the extension"_s);
    QVERIFY(!includeExtension->isChecked());
    QCOMPARE(f.Find<QPushButton>("cmdCopyOldNames")->text(), u"&Copy Old Names"_s);
    QCOMPARE(f.Find<QPushButton>("cmdLoadNames")->text(), u"L&oad..."_s);
    QCOMPARE(lines(f), QString());

    // Enter in the box starts a new line; Reset empties the box and clears the check.
    box(f)->setFocus();
    QTest::keyClicks(box(f), u"x "_s);
    QTest::keyClick(box(f), Qt::Key_Return);
    QTest::keyClicks(box(f), u"y"_s);
    QCOMPARE(lines(f), u"x \ny"_s);
    includeExtension->click();
    f.Click("cmdReset");
    QCOMPARE(lines(f), QString());
    QVERIFY(!includeExtension->isChecked());
}

void TestFrmMainList::copyFollowsTheGrid_data()
{
    QTest::addColumn<QString>("reorder");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<bool>("includeExtension");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("previewed"); // lines "1" to "n", top down
    // clang-format off
    QTest::newRow("as-listed/base-names") << u"none"_s << u"1111"_s << false
        << u"a\nb\nc\nd"_s << u"1.txt,2.txt,3.txt,4.txt"_s;
    QTest::newRow("as-listed/whole-names") << u"none"_s << u"1111"_s << true
        << u"a.txt\nb.txt\nc.txt\nd.txt"_s << u"1,2,3,4"_s;
    QTest::newRow("unchecked-left-out") << u"none"_s << u"1212"_s << false
        << u"a\nc"_s << u"1.txt,,2.txt,"_s;
    QTest::newRow("sorted-descending") << u"sort"_s << u"1111"_s << false
        << u"d\nc\nb\na"_s << u"1.txt,2.txt,3.txt,4.txt"_s;
    // a.txt and b.txt moved down one row: c.txt, a.txt, b.txt, d.txt.
    QTest::newRow("rows-moved") << u"move"_s << u"1122"_s << false
        << u"a\nb"_s << u",1.txt,2.txt,"_s;
    // clang-format on
}

// The lines name the checked rows in the grid's order as it is now: the
// copy follows it, and so does the preview of the lines "1" to "n".
void TestFrmMainList::copyFollowsTheGrid()
{
    QFETCH(QString, reorder);
    QFETCH(QString, checks);
    QFETCH(bool, includeExtension);
    QFETCH(QString, copied);
    QFETCH(QString, previewed);
    MainWindowFixture f;
    startOnList(f, kFour);
    f.SetChecks(checks);
    if (reorder == u"sort"_s) {
        f.window->GridView()->SortByHeading(FileGridModel::ColFileName);
        f.window->GridView()->SortByHeading(FileGridModel::ColFileName);
        QCOMPARE(f.Names(), u"d.txt,c.txt,b.txt,a.txt"_s);
    } else if (reorder == u"move"_s) {
        QTest::mouseClick(f.Find<UpDown>("udMoveUpDown")->DownButton(), Qt::LeftButton);
        QCOMPARE(f.Names(), u"c.txt,a.txt,b.txt,d.txt"_s);
    }
    if (includeExtension)
        f.Find<QCheckBox>("chkLinesIncludeExtension")->click();
    f.Click("cmdCopyOldNames");
    QCOMPARE(lines(f), copied);
    QVERIFY(box(f)->hasFocus());

    // The copy unchanged renames nothing.
    f.Click("cmdPreview");
    QCOMPARE(f.window->PanelText(u"Message"_s), u"Nothing to rename: every new name is the old name."_s);
    QVERIFY(!applyEnabled(f));

    QStringList numbers;
    for (qsizetype i = 1; i <= copied.count(u'\n') + 1; ++i)
        numbers << QString::number(i);
    setLines(f, numbers.join(u'\n'));
    f.Click("cmdPreview");
    QCOMPARE(newNames(f), previewed);
    QCOMPARE(f.prompter.messages.size(), 0);
    QVERIFY(applyEnabled(f));
}

void TestFrmMainList::previewOfTheLines_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("includeExtension");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("previewed");
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("conflicts");
    const QStringList three {u"a.txt"_s, u"b.tar.gz"_s, u"README"_s};
    // clang-format off
    QTest::newRow("extension-kept") << three << false << u"x\ny\nz"_s
        << u"x.txt,y.tar.gz,z"_s << QString() << QString();
    QTest::newRow("extension-from-the-line") << three << true << u"x.md\ny\nz.txt"_s
        << u"x.md,y,z.txt"_s << QString() << QString();
    QTest::newRow("trailing-spaces-kept") << three << false << u"x \ny  \nz "_s
        << u"x .txt,y  .tar.gz,z "_s << QString() << QString();
    QTest::newRow("final-empty-line-ignored") << three << false << u"x\ny\nz\n"_s
        << u"x.txt,y.tar.gz,z"_s << QString() << QString();
    QTest::newRow("short-list") << three << false << u"x"_s
        << u"x.txt,b.tar.gz,README"_s << u"2: no line for this file; 3: no line for this file"_s
        << u"2 conflict(s)"_s;
    QTest::newRow("empty-box") << three << false << QString()
        << u"a.txt,b.tar.gz,README"_s
        << u"1: no line for this file; 2: no line for this file; 3: no line for this file"_s << u"3 conflict(s)"_s;
    QTest::newRow("empty-line") << three << false << u"x\n\nz"_s
        << u"x.txt,b.tar.gz,z"_s << u"2: line 2 is empty"_s << u"1 conflict(s)"_s;
    QTest::newRow("folder-path") << three << true << u"x.txt\nsub/y\nz"_s
        << u"x.txt,b.tar.gz,z"_s << u"2: line 2 holds \"/\""_s << u"1 conflict(s)"_s;
    // A row that keeps its name for want of a line keeps that name taken.
    QTest::newRow("name-kept-stays-taken") << three << true << u"README\nb.zip"_s
        << u"README,b.zip,README"_s
        << u"1: README keeps its name (row 3 cannot be renamed); 3: no line for this file"_s << u"2 conflict(s)"_s;
    // clang-format on
}

void TestFrmMainList::previewOfTheLines()
{
    QFETCH(QStringList, files);
    QFETCH(bool, includeExtension);
    QFETCH(QString, text);
    QFETCH(QString, previewed);
    QFETCH(QString, blocked);
    QFETCH(QString, conflicts);
    MainWindowFixture f;
    startOnList(f, files);
    if (includeExtension)
        f.Find<QCheckBox>("chkLinesIncludeExtension")->click();
    setLines(f, text);
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.messages.size(), 0);
    QCOMPARE(newNames(f), previewed);
    QCOMPARE(blockedReasons(f), blocked);
    QCOMPARE(f.window->PanelText(u"Conflicts"_s), conflicts);
}

// More lines than checked rows: a message, and nothing planned or shown.
void TestFrmMainList::tooManyLines_planNothing()
{
    MainWindowFixture f;
    startOnList(f, kFour);
    setLines(f, u"1\n2\n3\n4"_s);
    f.Click("cmdPreview");
    QCOMPARE(newNames(f), u"1.txt,2.txt,3.txt,4.txt"_s);
    QVERIFY(applyEnabled(f));

    f.SetChecks(u"1211"_s);
    setLines(f, u"1\n2\n3\n4\n5\n"_s);
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.LastText(), u"5 lines for 3 checked files."_s);
    QCOMPARE(newNames(f), u",,,"_s);
    QVERIFY(!applyEnabled(f));
    QCOMPARE(f.window->PanelText(u"Conflicts"_s), QString());
    QCOMPARE(f.folder.Names(), kFour);
}

// The engine's swap: two names traded in one Apply, and Undo trades them back.
void TestFrmMainList::swapAppliedAndUndone()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFileWithText(u"a.txt"_s, "first"));
    QVERIFY(f.folder.AddFileWithText(u"b.txt"_s, "second"));
    startOnList(f, {});
    f.Click("cmdCopyOldNames");
    QCOMPARE(lines(f), u"a\nb"_s);
    setLines(f, u"b\na"_s);
    f.Click("cmdPreview");
    QCOMPARE(blockedReasons(f), QString());
    f.Click("cmdApply");
    QCOMPARE(f.prompter.messages.size(), 0);
    QCOMPARE(f.folder.Contents(u"a.txt"_s), QByteArray("second"));
    QCOMPARE(f.folder.Contents(u"b.txt"_s), QByteArray("first"));
    f.Click("cmdUndo");
    QCOMPARE(f.folder.Contents(u"a.txt"_s), QByteArray("first"));
    QCOMPARE(f.folder.Contents(u"b.txt"_s), QByteArray("second"));
}

void TestFrmMainList::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("previewed");
    QTest::newRow("crlf-line-ends") << QByteArray("Intro \r\nOutro\r\n") << u"Intro \nOutro\n"_s
                                    << u"Intro .txt,Outro.txt"_s;
    QTest::newRow("byte-order-mark") << QByteArray("\xEF\xBB\xBF\xC3\x98rsted\nb") << u"Ørsted\nb"_s
                                     << u"Ørsted.txt,b.txt"_s;
}

void TestFrmMainList::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, previewed);
    MainWindowFixture f;
    TempFolder elsewhere;
    QVERIFY(elsewhere.AddFileWithText(u"titles.txt"_s, bytes));
    startOnList(f, {u"a.txt"_s, u"b.txt"_s});
    f.prompter.fileToOpen = elsewhere.PathOf(u"titles.txt"_s);
    f.Click("cmdLoadNames");
    QCOMPARE(f.prompter.fileFilters, QStringList {u"Text Files|*.txt|All Files|*"_s});
    QCOMPARE(f.prompter.messages.size(), 0);
    QCOMPARE(lines(f), shown);
    f.Click("cmdPreview");
    QCOMPARE(newNames(f), previewed);
}

void TestFrmMainList::loadRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // %1: the file's path
    QTest::newRow("larger-than-16-mib") << u"big.txt"_s
                                        << u"\"%1\" is larger than 16 MiB: it is not read as a list of names."_s;
    QTest::newRow("not-utf-8") << u"latin1.txt"_s
                               << u"\"%1\" is not a text in UTF-8: it is not read as a list of names."_s;
    QTest::newRow("cancelled") << QString() << QString();
}

// A refused file leaves the box as it was, with a message box saying why.
void TestFrmMainList::loadRefuses()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    MainWindowFixture f;
    TempFolder elsewhere;
    QVERIFY(elsewhere.AddFileWithText(u"latin1.txt"_s, "Caf\xE9\n"));
    QVERIFY(elsewhere.AddFileWithText(u"big.txt"_s, "x\n"));
    QVERIFY(QFile::resize(elsewhere.PathOf(u"big.txt"_s), 16 * 1024 * 1024 + 1));
    startOnList(f, {u"a.txt"_s});
    setLines(f, u"kept"_s);
    if (!file.isEmpty())
        f.prompter.fileToOpen = elsewhere.PathOf(file);
    f.Click("cmdLoadNames");
    QCOMPARE(f.prompter.fileFilters.size(), 1);
    if (message.isEmpty()) {
        QCOMPARE(f.prompter.messages.size(), 0);
    } else {
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.LastText(), message.arg(elsewhere.PathOf(file)));
        QCOMPARE(f.prompter.messages.last().icon, Prompter::Icon::Critical);
    }
    QCOMPARE(lines(f), u"kept"_s);
}

void TestFrmMainList::ruleSetRoundTrip()
{
    MainWindowFixture f;
    startOnList(f, {u"a.txt"_s, u"b.txt"_s});
    f.Find<QCheckBox>("chkLinesIncludeExtension")->click();
    const QString text = u"01 Intro .mp3\n\\n\u00a0\"Outro\".flac\n"_s;
    setLines(f, text);
    f.prompter.textAnswers = {u"Album"_s};
    f.window->findChild<QAction*>(u"mnuSaveRuleSet"_qs)->trigger();
    f.Click("cmdReset");
    QCOMPARE(lines(f), QString());
    QVERIFY(f.window->SelectTab(u"General"_s));

    QVERIFY(f.window->LoadRuleSet(u"Album"_s));
    QCOMPARE(f.window->SelectedTabKey(), u"List"_s);
    QCOMPARE(lines(f), text);
    QVERIFY(f.Find<QCheckBox>("chkLinesIncludeExtension")->isChecked());
    f.Click("cmdPreview");
    QCOMPARE(newNames(f), u"01 Intro .mp3,\\n\u00a0\"Outro\".flac"_s);
}

// The lines name this folder's checked rows: the pass over the sub-folders
// refuses the rule when the user asks for it, and renames nothing; without
// it, the current folder is renamed and the sub-folders are left alone.
void TestFrmMainList::subFolderPassRefused()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"sub"_s));
    QVERIFY(f.folder.AddFile(u"sub/s.txt"_s, 1));
    f.settings.ApplyInSubFolder = true;
    startOnList(f, {u"a.txt"_s});
    setLines(f, u"x"_s);
    f.Click("cmdPreview");
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");
    QCOMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(f.prompter.messages.at(0).buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(f.prompter.LastText(),
        u"Unable to rename sub folder files.\r\n\r\nThe List rule names the checked files of this folder only: it "
        "renames no files in sub folders."_s);
    QCOMPARE(f.folder.Names(), QStringList {u"a.txt"_s});
    QCOMPARE(f.folder.Names(u"sub"_s), QStringList {u"s.txt"_s});

    f.prompter.messages.clear();
    f.Click("cmdPreview");
    f.prompter.answers = {Prompter::Answer::No};
    f.Click("cmdApply");
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.folder.Names(), QStringList {u"x.txt"_s});
    QCOMPARE(f.folder.Names(u"sub"_s), QStringList {u"s.txt"_s});
}

void TestFrmMainList::previewWhileTyping()
{
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = true;
    startOnList(f, {u"a.txt"_s, u"b.txt"_s});
    box(f)->setFocus();
    QTest::keyClicks(box(f), u"p"_s);
    QTRY_COMPARE(newNames(f), u"p.txt,b.txt"_s);
    QTest::keyClick(box(f), Qt::Key_Return);
    QTest::keyClicks(box(f), u"q"_s);
    QTRY_COMPARE(newNames(f), u"p.txt,q.txt"_s);
    QTest::keyClick(box(f), Qt::Key_Return);
    QTest::keyClicks(box(f), u"r"_s);
    QTRY_COMPARE(f.window->PanelText(u"Message"_s), u"3 lines for 2 checked files."_s);
    QCOMPARE(f.prompter.messages.size(), 0);
}

void TestFrmMainList::historyNamesTheTab()
{
    MainWindowFixture f;
    TempFolder state;
    Journal journal;
    BatchJournal history(journal);
    QVERIFY2(journal.Open(state.PathOf(u"history.sqlite3"_s)), qPrintable(journal.Error()));
    startOnList(f, {u"a.txt"_s});
    f.window->SetHistory(&history);
    setLines(f, u"x"_s);
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), QStringList {u"x.txt"_s});
    QCOMPARE(journal.Batches().front().Header.RuleTab, u"List"_s);
    frmHistory window(journal, [](qint64) {});
    auto* list = window.findChild<QTableView*>(u"lvwBatches"_s);
    QVERIFY(list);
    QCOMPARE(list->model()->index(0, HistoryModel::ColRuleTab).data().toString(), u"List"_s);
}

QTEST_MAIN(TestFrmMainList)
#include "tst_frmmain_list.moc"
