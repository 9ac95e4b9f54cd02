#include "frmmainfixture.h"

#include "shell/filegridview.h"
#include "workflow/folderitem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

class TestFrmMainStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultTexts_data();
    void defaultTexts();
    void defaultChoices();
    void windowAndMenus();
    void helpMenuSignals();
    void settingsDialogsOpenModally();
    void accessibleNames_data();
    void accessibleNames();
    void gridLayout();
    void regionsPlacedBeforeShown();
    void folderChangeFillsAndChecks();
    void emptyFolder();
    void sameFolderAgainRereads();
    void reloadKeyRereadsTheFolder();
    void folderThatCannotBeOpened();
    void unusableStartupFolderOpensHome();
    void patternCommitOnEnter();
    void invalidPatternKeepsRows();
    void focusLossCommitsAndRechecks();
    void filesPanelDateToolTip();
    void clockPanelShowsTime();
};

void TestFrmMainStartup::defaultTexts_data()
{
    // clang-format off
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("steps") << "txtSteps" << "0";
    QTest::newRow("start-from") << "txtStartStepsFrom" << "1";
    QTest::newRow("start-with") << "txtStartWith" << "0";
    QTest::newRow("increment") << "txtIncrement" << "1";
    QTest::newRow("padding") << "txtPadding" << "";
    QTest::newRow("insert-text") << "txtInsText" << "";
    QTest::newRow("insert-position") << "txtInsCharPos" << "1";
    QTest::newRow("delete-from") << "txtDelFromChar" << "1";
    QTest::newRow("delete-count") << "txtDelNoOfChars" << "";
    QTest::newRow("replace-this") << "txtReplaceThis" << "";
    QTest::newRow("replace-with") << "txtReplaceWith" << "";
    QTest::newRow("start-occurrence") << "txtStartOnOccurance" << "";
    QTest::newRow("occurrence-count") << "txtOccuranceCount" << "";
    QTest::newRow("prefix") << "txtPrefix" << "";
    QTest::newRow("suffix") << "txtSuffix" << "";
    QTest::newRow("date-step") << "txtDtIncrementBy" << "1";
    QTest::newRow("separator-1") << "txtSep1" << "";
    QTest::newRow("separator-2") << "txtSep2" << "";
    QTest::newRow("date-prefix") << "txtDtPrefix" << "";
    QTest::newRow("date-suffix") << "txtDtSuffix" << "";
    // clang-format on
}

void TestFrmMainStartup::defaultTexts()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")}, false);
    QCOMPARE(f.Text(box.toLatin1().constData()), text);
}

void TestFrmMainStartup::defaultChoices()
{
    MainWindowFixture f;
    f.settings.MinNumVal = 3;
    f.Start({QStringLiteral("a.txt")}, false);
    frmMain& w = *f.window;

    QCOMPARE(w.SelectedTabKey(), QStringLiteral("AlphaNumeric"));
    QCOMPARE(f.Find<QTabWidget>("tabFN")->currentWidget()->objectName(), QStringLiteral("fmeTab0"));
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("3"));
    for (const char* on : {"optNumeric", "optIncrement", "optInsert", "optReplace", "optDtIncrement"})
        QVERIFY2(f.Find<QRadioButton>(on)->isChecked(), on);
    for (const char* off : {"optAlphabetic", "optDecrement", "optDelete", "optRemove", "optDtDecrement"})
        QVERIFY2(!f.Find<QRadioButton>(off)->isChecked(), off);
    for (const char* off : {"chkInsertBefore", "chkInsertAfter", "chkCaseSensitive", "chkAllOccurance",
             "chkRemoveExtension", "chkReverseFileName"})
        QVERIFY2(!f.Find<QCheckBox>(off)->isChecked(), off);
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("cmdUndo")->isEnabled());
    QVERIFY(f.Find<QPushButton>("cmdPreview")->isEnabled());

    QCOMPARE(f.Find<QComboBox>("cmbDtPart1")->currentText(), QStringLiteral("DD"));
    QCOMPARE(f.Find<QComboBox>("cmbDtPart2")->currentText(), QStringLiteral("MMM"));
    QCOMPARE(f.Find<QComboBox>("cmbDtPart3")->currentText(), QStringLiteral("YYYY"));
    QCOMPARE(f.Find<QComboBox>("cmbDtPart1")->count(), 13);
    QCOMPARE(f.Find<QComboBox>("cmbDtPart3")->itemText(12), QStringLiteral("YYYY"));
    QCOMPARE(f.Find<QComboBox>("cmbPeriod")->currentText(), QStringLiteral("Day"));
    QCOMPARE(f.Find<QComboBox>("cmbPeriod")->count(), 3);
    QCOMPARE(f.Find<QComboBox>("cmbNewFileNameFormat")->currentText(), QStringLiteral("None"));
    QCOMPARE(f.Find<QComboBox>("cmbExtensionFormat")->itemText(3), QStringLiteral("Proper Case"));
    QCOMPARE(f.Find<QComboBox>("cmbFilterPattern")->currentText(), QStringLiteral("*.*"));
    QCOMPARE(f.Find<QComboBox>("cmbFilterPattern")->count(), 1);
    QCOMPARE(f.Find<QDateTimeEdit>("dtpStartDate")->date(), QDate::currentDate());
    QCOMPARE(f.Find<QLabel>("lblIncrementDecrement")->text(), QStringLiteral("Increment &By"));
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Increment &By"));
    QCOMPARE(w.ReadRuleControls().Tab, RuleTabKey::AlphaNumeric);
}

void TestFrmMainStartup::windowAndMenus()
{
    MainWindowFixture f;
    f.Start({}, false);
    frmMain& w = *f.window;
    QVERIFY(!w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane - ") + f.folder.Path().chopped(1));

    struct Item {
        const char* name;
        const char* text;
        QKeySequence keys;
    };
    const Item items[] = {
        {"mnuPreferences", "&Preferences", {}},
        {"mnuHistory", "Rename &History...", {}},
        {"mnuGoToFolder", "&Go to Folder...", QKeySequence(QStringLiteral("Ctrl+L"))},
        {"mnuAddFiles", "&Add Files...", {}},
        {"mnuSaveRuleSet", "&Save Rule Set...", {}},
        {"mnuDeleteRuleSet", "&Delete Rule Set...", {}},
        {"mnuExit", "E&xit", QKeySequence(QStringLiteral("Ctrl+X"))},
        {"mnuSupport", "Internet &Support Page", {}},
        {"mnuBug", "&Report Torvane bug", {}},
        {"mnuHelp1", "Torvane &Help", QKeySequence(QStringLiteral("Ctrl+H"))},
        {"mnuAbout", "&About...", {}},
    };
    for (const Item& item : items) {
        auto* action = w.findChild<QAction*>(QString::fromLatin1(item.name));
        QVERIFY2(action, item.name);
        QCOMPARE(action->text(), QString::fromLatin1(item.text));
        QCOMPARE(action->shortcut(), item.keys);
    }
    const QList<QAction*> top = w.menuBar()->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top.at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(top.at(1)->text(), QStringLiteral("&Help"));
    const QList<QAction*> file = top.at(0)->menu()->actions();
    // Preferences, Rename History, Go to Folder, Add Files, the rule-set
    // items between two separators, Exit.
    QCOMPARE(file.size(), 10);
    QCOMPARE(file.at(1)->objectName(), QStringLiteral("mnuHistory"));
    QCOMPARE(file.at(2)->objectName(), QStringLiteral("mnuGoToFolder"));
    QCOMPARE(file.at(3)->objectName(), QStringLiteral("mnuAddFiles"));
    QVERIFY(file.at(4)->isSeparator());
    QCOMPARE(file.at(5)->objectName(), QStringLiteral("mnuSaveRuleSet"));
    QCOMPARE(file.at(6)->menu()->objectName(), QStringLiteral("mnuRuleSets"));
    QCOMPARE(file.at(7)->objectName(), QStringLiteral("mnuDeleteRuleSet"));
    QVERIFY(file.at(8)->isSeparator());
    QCOMPARE(file.at(9)->objectName(), QStringLiteral("mnuExit"));
    QCOMPARE(file.at(6)->text(), QStringLiteral("&Rule Sets"));
    // Each item of the File menu has an access key, none the same.
    QSet<QChar> accessKeys;
    for (QAction* item : file) {
        if (item->isSeparator())
            continue;
        const QString text = item->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
        const QChar key = text.at(amp + 1).toLower();
        QVERIFY2(!accessKeys.contains(key), qPrintable(text));
        accessKeys.insert(key);
    }
    QCOMPARE(accessKeys.size(), 8);
    const QList<QAction*> help = top.at(1)->menu()->actions();
    QCOMPARE(help.size(), 5);
    QCOMPARE(help.at(3)->objectName(), QStringLiteral("mnuSeparator"));
    QVERIFY(help.at(3)->isSeparator());

    const QStringList captions
        = QStringLiteral("AlphaNumeric Insert/Delete Replace/Remove Prefix/Suffix Date General Template List")
              .split(QLatin1Char(' '));
    const QStringList keys
        = QStringLiteral("AlphaNumeric InsertDelete ReplaceRemove PrefixSuffix Date General Template List")
              .split(QLatin1Char(' '));
    auto* tabs = f.Find<QTabWidget>("tabFN");
    QCOMPARE(tabs->count(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(tabs->tabText(i), captions.at(i));
        QCOMPARE(tabs->tabBar()->tabData(i).toString(), keys.at(i));
        QCOMPARE(tabs->widget(i)->objectName(), i < 7 ? QStringLiteral("fmeTab%1").arg(i) : QStringLiteral("tabList"));
    }
    const std::pair<const char*, const char*> buttons[]
        = {{"cmdPreview", "&Preview"}, {"cmdApply", "&Apply"}, {"cmdUndo", "&Undo"}, {"cmdReset", "&Reset"},
            {"cmdExit", "E&xit"}, {"cmdSelectAll", "S&elect All"}, {"cmdDeselectAll", "&Deselect All"},
            {"cmdInvertSelection", "In&vert Selection"}, {"cmdSettings", "&Settings..."}};
    for (const auto& [name, text] : buttons)
        QCOMPARE(f.Find<QPushButton>(name)->text(), QString::fromLatin1(text));
    QCOMPARE(f.Find<QLabel>("lblFilter")->text(), QStringLiteral("Fi&lter"));
    QCOMPARE(f.Find<QLabel>("lblSelectionSteps")->text(), QStringLiteral("Selection Steps"));
    QCOMPARE(f.Find<QLabel>("lblStartStepFrom")->text(), QStringLiteral("Start From"));
    QCOMPARE(f.Find<QLabel>("lblInsText")->text(), QStringLiteral("*In&sert "));
    QCOMPARE(f.Find<QCheckBox>("chkAllOccurance")->text(), QStringLiteral("All &Occurance"));
    QVERIFY(f.Find<QWidget>("imgSpliter"));
    QVERIFY(f.Find<QWidget>("fmeInsert"));
    QVERIFY(f.Find<QWidget>("fmeDelete"));
    QVERIFY(f.Find<QCheckBox>("chkIncludeExtension"));
}

void TestFrmMainStartup::helpMenuSignals()
{
    MainWindowFixture f;
    f.Start({}, false);
    frmMain& w = *f.window;
    QSignalSpy support(&w, &frmMain::SupportRequested);
    QSignalSpy bug(&w, &frmMain::BugReportRequested);
    QSignalSpy help(&w, &frmMain::HelpRequested);
    QSignalSpy about(&w, &frmMain::AboutRequested);
    w.findChild<QAction*>(QStringLiteral("mnuHelp1"))->trigger();
    QCOMPARE(help.count(), 1);
    QCOMPARE(support.count() + bug.count() + about.count(), 0);
    w.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    w.findChild<QAction*>(QStringLiteral("mnuBug"))->trigger();
    w.findChild<QAction*>(QStringLiteral("mnuSupport"))->trigger();
    QCOMPARE(about.count(), 1);
    QCOMPARE(bug.count(), 1);
    QCOMPARE(support.count(), 1);
}

void TestFrmMainStartup::settingsDialogsOpenModally()
{
    MainWindowFixture f;
    f.Start({});
    const std::pair<const char*, const char*> openers[]
        = {{"mnuPreferences", "dlgPreferences"}, {"cmdSettings", "dlgSettings"}};
    for (const auto& [opener, dialogClass] : openers) {
        QString shown;
        // Cancels the dialog as soon as it runs; the second timer only ends a
        // dialog that the first one missed, so that a failure cannot hang.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                static_cast<QDialog*>(modal)->reject();
            }
        });
        QTimer::singleShot(5000, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        if (auto* action = f.window->findChild<QAction*>(QString::fromLatin1(opener)))
            action->trigger();
        else
            f.Click(opener);
        QCOMPARE(shown, QString::fromLatin1(dialogClass));
        QVERIFY(!QApplication::activeModalWidget());
    }
}

void TestFrmMainStartup::accessibleNames_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("insert-star-trailing-space") << "txtInsText" << "Insert";
    QTest::newRow("replace-this-star") << "txtReplaceThis" << "This";
    QTest::newRow("start-with") << "txtStartWith" << "Start With";
    QTest::newRow("padding") << "txtPadding" << "Padding Mask";
    QTest::newRow("position") << "txtInsCharPos" << "At Character Position";
    QTest::newRow("part-2-trailing-space") << "cmbDtPart2" << "Part 2";
    QTest::newRow("separator-1") << "txtSep1" << "Separator 1";
    QTest::newRow("separator-2") << "txtSep2" << "Separator 2";
    QTest::newRow("steps-box") << "txtSteps" << "Selection Steps";
    QTest::newRow("steps-updown") << "udSteps" << "Selection steps up-down";
    QTest::newRow("move-updown") << "udMoveUpDown" << "Move selected rows";
    QTest::newRow("tree") << "ftv" << "Folders";
    QTest::newRow("grid") << "vsFiles" << "Files";
    QTest::newRow("filter") << "cmbFilterPattern" << "Filter pattern";
    QTest::newRow("date-picker") << "dtpStartDate" << "Start From";
    QTest::newRow("period") << "cmbPeriod" << "Period";
    QTest::newRow("general-combo") << "cmbNewFileNameFormat" << "Convert File Name to";
    // clang-format on
}

void TestFrmMainStartup::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    MainWindowFixture f;
    f.Start({}, false);
    QCOMPARE(f.Find<QWidget>(control.toLatin1().constData())->accessibleName(), name);
}

void TestFrmMainStartup::gridLayout()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    auto* view = f.window->GridView();
    if (view->logicalDpiX() != 96)
        QSKIP("column widths are checked at 96 dots per inch");
    QCOMPARE(view->columnWidth(FileGridModel::ColSelect), 17);
    QCOMPARE(view->columnWidth(FileGridModel::ColSize), 67);
    QCOMPARE(view->columnWidth(FileGridModel::ColExtension), 67);
    // The two name columns are at least their layout widths and share the
    // rest of the grid, "File Name" never the narrower.
    const int name = view->columnWidth(FileGridModel::ColFileName);
    const int newName = view->columnWidth(FileGridModel::ColNewFileName);
    QVERIFY(newName >= 120);
    QVERIFY(name - newName == 0 || name - newName == 1);
    QCOMPARE(view->horizontalHeader()->length(), view->viewport()->width());
    // "Modified" is at least its layout width and wide enough for a time.
    QVERIFY(view->columnWidth(5) >= 80);
    QVERIFY(view->columnWidth(5) > view->fontMetrics().horizontalAdvance(QStringLiteral("28/08/2088 08:58 PM")));
    QCOMPARE(f.Grid().headerData(2, Qt::Horizontal).toString(), QStringLiteral("New File Name"));
}

void TestFrmMainStartup::regionsPlacedBeforeShown()
{
    MainWindowFixture f;
    f.Start({}, false);
    QVERIFY(!f.window->isVisible());
    auto at = [&f](const char* name) { return f.Find<QWidget>(name)->geometry(); };
    const QRect client = f.window->centralWidget()->rect();
    QVERIFY(client.width() > 700);
    const QRect tree = at("ftv"), splitter = at("imgSpliter"), grid = at("vsFiles"), tab = at("tabFN");
    // Tree left, the bar, the grid right.
    QVERIFY(tree.width() > 0 && tree.height() > 0);
    QCOMPARE(splitter.left(), tree.right() + 1);
    QVERIFY(grid.left() > splitter.right());
    QVERIFY(grid.width() > tree.width());
    // The two rows above the grid, the selection buttons below it.
    QVERIFY(at("cmbFilterPattern").bottom() < grid.top());
    QVERIFY(at("lblFilter").left() == grid.left());
    QVERIFY(at("udMoveUpDown").right() == grid.right());
    QVERIFY(at("txtSteps").right() < at("lblStartStepFrom").left());
    QVERIFY(at("cmdInvertSelection").top() > grid.bottom());
    QVERIFY(at("cmdInvertSelection").right() == grid.right());
    QVERIFY(at("cmdSelectAll").right() < at("cmdDeselectAll").left());
    // The bottom band: tab strip and command column, inside the window.
    QVERIFY(tab.top() > tree.bottom());
    QVERIFY(tab.bottom() <= client.bottom());
    QVERIFY(at("cmdPreview").left() > tab.right());
    QCOMPARE(at("cmdExit").bottom(), tab.bottom());
    QVERIFY(at("cmdPreview").bottom() < at("cmdApply").top());
    QVERIFY(at("cmdReset").bottom() < at("cmdExit").top());

    // A larger window moves the bottom band down and widens tree and grid.
    f.window->resize(f.window->width() + 200, f.window->height() + 100);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTRY_VERIFY(at("tabFN").top() > tab.top());
    QVERIFY(at("vsFiles").width() > grid.width());
    QVERIFY(at("ftv").width() > tree.width());
    QCOMPARE(at("cmdExit").bottom(), at("tabFN").bottom());
}

void TestFrmMainStartup::folderChangeFillsAndChecks()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("b.txt"), QStringLiteral("a.doc"), QStringLiteral("c")}, false);
    frmMain& w = *f.window;
    QCOMPARE(w.CurrentFolderPath(), f.folder.Path());
    QVERIFY(w.CurrentFolder());
    QCOMPARE(w.CurrentFolder()->FullPath() + QLatin1Char('/'), f.folder.Path());
    QCOMPARE(f.Names(), QStringLiteral("a.doc,b.txt,c"));
    QCOMPARE(f.Checks(), QStringLiteral("111"));
    QCOMPARE(w.PanelText(QStringLiteral("Files")), QStringLiteral("3 file(s) found"));
    QCOMPARE(w.PanelText(QStringLiteral("Message")), QString());
    auto* files = w.statusBar()->findChild<QLabel*>(QStringLiteral("Files"));
    QVERIFY(files);
    QCOMPARE(files->text(), QStringLiteral("3 file(s) found"));

    // A second folder chosen in the tree.
    QVERIFY(f.folder.AddFolder(QStringLiteral("sub")));
    QVERIFY(f.folder.AddFile(QStringLiteral("sub/x.txt")));
    QVERIFY(w.SelectFolder(f.folder.PathOf(QStringLiteral("sub"))));
    QCOMPARE(w.CurrentFolderPath(), f.folder.PathOf(QStringLiteral("sub/")));
    QCOMPARE(w.PanelText(QStringLiteral("Files")), QStringLiteral("1 file(s) found"));
    QCOMPARE(f.Names(), QStringLiteral("x.txt"));
}

void TestFrmMainStartup::emptyFolder()
{
    MainWindowFixture f;
    f.Start({}, false);
    QCOMPARE(f.Grid().Rows(), 1);
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("No file found"));
}

void TestFrmMainStartup::sameFolderAgainRereads()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")}, false);
    f.SetChecks(QStringLiteral("2"));
    QVERIFY(f.folder.AddFile(QStringLiteral("b.txt")));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    QCOMPARE(f.Names(), QStringLiteral("a.txt,b.txt"));
    QCOMPARE(f.Checks(), QStringLiteral("11"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("2 file(s) found"));
}

// F5 is a folder change to the same folder; the title names the folder.
void TestFrmMainStartup::reloadKeyRereadsTheFolder()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    QVERIFY(QDir(f.folder.Path()).mkdir(QStringLiteral("sub")));
    QVERIFY(f.folder.AddFile(QStringLiteral("sub/x.txt")));
    QVERIFY(f.window->SelectFolder(f.folder.PathOf(QStringLiteral("sub"))));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Torvane - ") + f.folder.PathOf(QStringLiteral("sub")));
    QCOMPARE(f.Names(), QStringLiteral("x.txt"));
    f.SetChecks(QStringLiteral("2"));
    QVERIFY(f.folder.AddFile(QStringLiteral("sub/y.txt")));
    f.window->GridView()->setFocus();
    QTest::keyClick(f.window->GridView(), Qt::Key_F5);
    QCOMPARE(f.Names(), QStringLiteral("x.txt,y.txt"));
    QCOMPARE(f.Checks(), QStringLiteral("11"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("2 file(s) found"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Torvane - ") + f.folder.PathOf(QStringLiteral("sub")));
}

void TestFrmMainStartup::folderThatCannotBeOpened()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(QStringLiteral("gone")));
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")}, false);
    frmMain& w = *f.window;
    QVERIFY(w.SelectFolder(f.folder.PathOf(QStringLiteral("gone"))));
    const QModelIndex gone = w.FolderTree()->currentIndex();
    QVERIFY(w.SelectFolder(f.folder.Path()));
    QTest::mouseClick(f.Find<QPushButton>("cmdPreview"), Qt::LeftButton);
    QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());

    QVERIFY(QDir(f.folder.PathOf(QStringLiteral("gone"))).removeRecursively());
    w.FolderTree()->setCurrentIndex(gone);
    QCOMPARE(w.CurrentFolderPath(), f.folder.PathOf(QStringLiteral("gone/")));
    QCOMPARE(f.Grid().Rows(), 1);
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("cmdUndo")->isEnabled());
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestFrmMainStartup::unusableStartupFolderOpensHome()
{
    MainWindowFixture f;
    f.settings.StartupFolder = f.folder.PathOf(QStringLiteral("missing/deeper"));
    f.window = std::make_unique<frmMain>(f.settings, f.prompter, f.settingsDir.path() + QStringLiteral("/s.ini"));
    QString home = QDir::homePath();
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    QCOMPARE(f.window->CurrentFolderPath(), home);
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestFrmMainStartup::patternCommitOnEnter()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.doc"), QStringLiteral("c.TXT")});
    f.window->ShowStatusMessage(QStringLiteral("Done."), QStringLiteral("Message"));
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("*.txt"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(f.Names(), QStringLiteral("a.txt,c.TXT"));
    QCOMPARE(f.Checks(), QStringLiteral("11"));
    // The status bar and the list of the combo box stay as they were.
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("3 file(s) found"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));
    QCOMPARE(combo->count(), 1);
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestFrmMainStartup::invalidPatternKeepsRows()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.doc")});
    f.SetChecks(QStringLiteral("21"));
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    combo->setFocus();
    combo->setEditText(QStringLiteral("x/*.txt"));
    QTest::keyClick(combo, Qt::Key_Enter);
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.at(0).text, QStringLiteral("Invalid filter pattern entered."));
    QCOMPARE(f.prompter.messages.at(0).title, QStringLiteral("Torvane"));
    QCOMPARE(f.prompter.messages.at(0).icon, Prompter::Icon::Information);
    QCOMPARE(f.Names(), QStringLiteral("a.txt,b.doc"));
    QCOMPARE(f.Checks(), QStringLiteral("21"));
}

void TestFrmMainStartup::focusLossCommitsAndRechecks()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.doc"), QStringLiteral("c.txt")});
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.SetChecks(QStringLiteral("212"));
    QVERIFY(f.folder.AddFile(QStringLiteral("d.txt"))); // a reload would show it
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    combo->setFocus();
    QVERIFY(combo->hasFocus());
    f.Box("txtPrefix")->window()->activateWindow();
    f.Find<QWidget>("txtSteps")->setFocus();
    // Left without a change: nothing is reloaded, the checks stay.
    QCOMPARE(f.Checks(), QStringLiteral("212"));
    QCOMPARE(f.Names(), QStringLiteral("a.txt,b.doc,c.txt"));

    combo->setFocus();
    combo->setEditText(QStringLiteral("*.txt"));
    f.Find<QWidget>("txtSteps")->setFocus();
    QCOMPARE(f.Names(), QStringLiteral("a.txt,c.txt,d.txt"));
    QCOMPARE(f.Checks(), QStringLiteral("111"));
}

void TestFrmMainStartup::filesPanelDateToolTip()
{
    MainWindowFixture f;
    f.Start({});
    auto* files = f.window->statusBar()->findChild<QLabel*>(QStringLiteral("Files"));
    QVERIFY(files);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), files->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(files, &move);

    // The test runs in the C locale: English names.
    const QStringList days
        = QStringLiteral("Monday Tuesday Wednesday Thursday Friday Saturday Sunday").split(QLatin1Char(' '));
    const QStringList months = QStringLiteral("January February March April May June July August September "
                                              "October November December")
                                   .split(QLatin1Char(' '));
    const QDate today = QDate::currentDate();
    const QString expected = days.at(today.dayOfWeek() - 1) + QStringLiteral(", ") + months.at(today.month() - 1)
        + QLatin1Char(' ') + QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')) + QStringLiteral(", ")
        + QString::number(today.year());
    QCOMPARE(files->toolTip(), expected);
}

void TestFrmMainStartup::clockPanelShowsTime()
{
    MainWindowFixture f;
    f.Start({}, false);
    const QString clock = f.window->PanelText(QStringLiteral("Clock"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}")).match(clock).hasMatch(), qPrintable(clock));
}

QTEST_MAIN(TestFrmMainStartup)
#include "tst_frmmain_startup.moc"
