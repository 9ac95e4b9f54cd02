#include "captioncheck.h"
#include "frmmainfixture.h"
#include "shell/dialogs/dlgpreferences.h"
#include "shell/dlgabout.h"
#include "shell/dlgproblems.h"
#include "shell/frmhistory.h"
#include "shell/mainstatusbar.h"
#include "shell/messageboxprompter.h"
#include "shell/translations.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"
#include "workflow/rulesets.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <functional>

// Every window of the program in every language it speaks, as a user opens
// it: each caption of a tab, button, menu and field has an access key of its
// own within its window, and each fits its control (CaptionCheck).
class TestAccessKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindow_data();
    void mainWindow();
    void menus_data();
    void menus();
    void dialogs_data();
    void dialogs();
    void historyWindows_data();
    void historyWindows();
    void messageBoxes_data();
    void messageBoxes();
    void keysReachTheirControls_data();
    void keysReachTheirControls();
    void checkFindsWhatIsWrong();
};

namespace {

const QString kProgramFolder = QStringLiteral(TORVANE_BIN_DIR);

void addLocales()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("de") << "de_DE";
    QTest::newRow("fr") << "fr_FR";
}

// The captions that go without an access key, by language, and why. The
// source texts' own keys (&Preview, &Apply, &Undo, &Reset, E&xit, &File,
// &Help, &Settings..., Re&gular Expression) and the window-wide captions
// leave too few letters on the busiest pages: eight letters for the nine
// captions of Replace/Remove. The selection steps row is the least used;
// Replace is the option chosen at the start, and the arrow keys reach it from
// Remove. German and French have letters for all the rule pages.
QSet<QString> withoutKeys(const QString& locale)
{
    // The date's separators follow their part lists with Tab; they have no caption.
    QSet<QString> without {QStringLiteral("txtSep1"), QStringLiteral("txtSep2")};
    // Every letter of the two check boxes beside the filter is the key of
    // another control of the window or of a rule tab, in each language:
    // Tab reaches them after the filter.
    without += {QStringLiteral("chkIncludeFolders"), QStringLiteral("chkListSubFolders")};
    // "Show Problems..." of the status bar, there only after a batch that
    // left files alone, finds every letter of its caption taken on some rule
    // page in each language; Tab reaches it, beside the message it explains.
    without += QStringLiteral("cmdShowProblems");
    if (locale == QStringLiteral("C"))
        without
            += {QStringLiteral("lblSelectionSteps"), QStringLiteral("lblStartStepFrom"), QStringLiteral("optReplace")};
    return without;
}

QString joined(const QStringList& problems)
{
    return QStringLiteral("\n") + problems.join(QLatin1Char('\n'));
}

// QtTest cuts a long message: each finding goes to the log on its own line.
bool reported(const QStringList& problems)
{
    for (const QString& problem : problems)
        qWarning("%s", qPrintable(problem));
    return problems.isEmpty();
}

// Runs open, which shows a modal window, and checks that window as it
// shows; then closes it. A window that never opens is a finding too.
QStringList problemsOfModal(const QString& where, const std::function<void()>& open)
{
    QStringList problems;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = true;
        problems = CaptionCheck::WindowProblems(modal, where);
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->escapeButton())
            box->escapeButton()->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && !qobject_cast<QMessageBox*>(modal))
            dialog->reject();
        else if (!box->buttons().isEmpty())
            box->buttons().first()->click();
    });
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
    if (!seen)
        problems << where + QStringLiteral(": did not open");
    return problems;
}

} // namespace

void TestAccessKeys::mainWindow_data()
{
    addLocales();
}

// The window at its first size, each rule tab in turn: the menu bar's
// titles, the tabs, the commands and the page's own captions share one set
// of keys, "Show Problems..." of the status bar among them.
void TestAccessKeys::mainWindow()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    f.Find<MainStatusBar>("sbGeneral")
        ->SetProblems(
            {{ProblemLine::Kind::Failed, QStringLiteral("a.txt"), QStringLiteral("/tmp"), QStringLiteral("why")}});
    QVERIFY(f.Find<QPushButton>("cmdShowProblems")->isVisible());
    auto* tabs = f.Find<QTabWidget>("tabFN");
    QStringList problems;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        problems << CaptionCheck::WindowProblems(
            f.window.get(), locale + QStringLiteral(" main window, tab ") + tabs->tabText(i), withoutKeys(locale));
    }
    QVERIFY2(reported(problems), "the findings are listed above");
}

void TestAccessKeys::menus_data()
{
    addLocales();
}

void TestAccessKeys::menus()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    QStringList problems;
    const QList<QMenu*> menus = f.window->findChildren<QMenu*>();
    QVERIFY(menus.size() >= 2);
    for (QMenu* menu : menus) {
        // The saved sets' names are the user's own words, the tokens the
        // template's syntax.
        const bool names = menu->objectName() == QStringLiteral("mnuRuleSets")
            || menu->objectName() == QStringLiteral("mnuInsertToken");
        Q_EMIT menu->aboutToShow();
        problems << CaptionCheck::MenuProblems(menu, locale + QStringLiteral(" menu ") + menu->title(), names);
    }
    QVERIFY2(reported(problems), "the findings are listed above");
}

void TestAccessKeys::dialogs_data()
{
    addLocales();
}

// The dialogs the main window opens, through the commands a user gives.
void TestAccessKeys::dialogs()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    QStringList problems;
    problems << problemsOfModal(locale + QStringLiteral(" Preferences"),
        [&] { f.window->findChild<QAction*>(QStringLiteral("mnuPreferences"))->trigger(); });
    f.window->SelectTab(QStringLiteral("AlphaNumeric"));
    problems << problemsOfModal(locale + QStringLiteral(" Settings"), [&] { f.Click("cmdSettings"); });

    problems << problemsOfModal(locale + QStringLiteral(" Problems"), [&] {
        dlgProblems dialog({{ProblemLine::Kind::Failed, QStringLiteral("a.txt"), QStringLiteral("/tmp"),
                                QStringLiteral("Permission denied")},
                               {ProblemLine::Kind::FolderSkipped, QString(), QStringLiteral("/tmp/sub"),
                                   QStringLiteral("changed since it was read")}},
            f.window.get());
        dialog.exec();
    });

    MessageBoxPrompter prompter;
    dlgAbout about(prompter, f.window.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    problems << CaptionCheck::WindowProblems(&about, locale + QStringLiteral(" About"));

    const QString ruleSets = f.settingsDir.filePath(QStringLiteral("RuleSets.ini"));
    problems << problemsOfModal(locale + QStringLiteral(" Save Rule Set"),
        [&] { RunSaveRuleSetCommand(prompter, ruleSets, RuleControls(), QStringLiteral("*.*"), QDateTime()); });
    QVERIFY(SaveRuleSet(ruleSets, QStringLiteral("Holiday"), RuleControls(), QStringLiteral("*.*"), QDateTime()));
    problems << problemsOfModal(
        locale + QStringLiteral(" Delete Rule Set"), [&] { RunDeleteRuleSetCommand(prompter, ruleSets); });
    QVERIFY2(reported(problems), "the findings are listed above");
}

void TestAccessKeys::historyWindows_data()
{
    addLocales();
}

// The rename history after one batch, and the files of that batch.
void TestAccessKeys::historyWindows()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    TempFolder state;
    Journal journal;
    BatchJournal history(journal);
    QVERIFY2(journal.Open(state.PathOf(QStringLiteral("history.sqlite3"))), qPrintable(journal.Error()));
    f.Start({QStringLiteral("a.txt")});
    f.window->SetHistory(&history);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->SetProgramText(QStringLiteral("x"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QCOMPARE(f.Names(), QStringLiteral("xa.txt"));

    frmHistory window(
        journal, [](qint64) {}, f.window.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList problems = CaptionCheck::WindowProblems(&window, locale + QStringLiteral(" Rename History"));
    QDialog* files = window.FilesOfSelected(false);
    QVERIFY(files);
    files->show();
    QVERIFY(QTest::qWaitForWindowExposed(files));
    problems << CaptionCheck::WindowProblems(files, locale + QStringLiteral(" Files of the Batch"));
    files->close();
    QVERIFY2(reported(problems), "the findings are listed above");
}

void TestAccessKeys::messageBoxes_data()
{
    addLocales();
}

// The kinds of message box the program shows: a notice, a question, one
// with details, and the questions answered by named buttons.
void TestAccessKeys::messageBoxes()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    MessageBoxPrompter prompter(f.window.get());
    const QString text = QCoreApplication::translate("frmMain", "Invalid filter pattern entered.");
    QStringList problems;
    problems << problemsOfModal(
        locale + QStringLiteral(" notice"), [&] { prompter.Message(text, kAppTitle, Prompter::Icon::Information); });
    problems << problemsOfModal(locale + QStringLiteral(" question"),
        [&] { prompter.Message(text, kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo); });
    problems << problemsOfModal(locale + QStringLiteral(" details"), [&] {
        prompter.MessageWithDetails(
            text, QStringLiteral("a -> b"), kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNo);
    });
    // The stopped batch's question and the start-up's question about a batch
    // cut off, with the buttons the commands give them.
    for (const char* context : {"Commands", "History"})
        problems << problemsOfModal(locale + QStringLiteral(" choice of ") + QLatin1StringView(context), [&] {
            prompter.Choose(StoppedQuestion(3, 10), kAppTitle, Prompter::Icon::Information,
                {QCoreApplication::translate(context, "Undo"), QCoreApplication::translate(context, "Keep")}, 0);
        });
    QVERIFY2(reported(problems), "the findings are listed above");
}

void TestAccessKeys::keysReachTheirControls_data()
{
    addLocales();
}

// The keys do what their captions promise: Ctrl+1 ... Ctrl+7 select the rule
// tabs, Preview's key previews (French Alt+A opened the Help menu instead),
// a field's caption takes the focus to its field, and Ctrl+Tab goes on to
// the next tab.
void TestAccessKeys::keysReachTheirControls()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    auto* tabs = f.Find<QTabWidget>("tabFN");
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QTest::keyClick(f.window.get(), Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), i);
    }
    const auto press = [&f](const QString& caption) {
        const std::optional<QChar> key = CaptionCheck::AccessKey(caption);
        QVERIFY2(key, qPrintable(caption));
        QTest::keyClick(f.window.get(), Qt::Key(key->unicode()), Qt::AltModifier);
    };

    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->SetProgramText(QStringLiteral("x"));
    press(f.Find<QPushButton>("cmdPreview")->text());
    QTRY_COMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), QStringLiteral("xa.txt"));

    press(f.Find<QLabel>("lblSuffix")->text());
    QTRY_COMPARE(QApplication::focusWidget(), f.Find<QWidget>("txtSuffix"));
    press(f.Find<QLabel>("lblPrefix")->text());
    QTRY_COMPARE(QApplication::focusWidget(), f.Find<QWidget>("txtPrefix"));

    // Qt's own keys of the tab strip work from a control of a tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f.window->SelectedTabKey(), QStringLiteral("Date"));
}

// The check itself on a window made wrong on purpose.
void TestAccessKeys::checkFindsWhatIsWrong()
{
    QDialog window;
    window.setWindowTitle(QStringLiteral("A title far too long for a dialog of this width"));
    auto* preview = new QPushButton(QStringLiteral("&Preview"), &window);
    preview->setGeometry(0, 0, 200, 30);
    auto* apply = new QPushButton(QStringLiteral("A&pply"), &window);
    apply->setGeometry(0, 40, 200, 30);
    auto* none = new QCheckBox(QStringLiteral("Keep going"), &window);
    none->setGeometry(0, 80, 200, 30);
    auto* cut = new QPushButton(QStringLiteral("&A caption far too long for its button"), &window);
    cut->setGeometry(0, 120, 60, 30);
    auto* field = new QLineEdit(&window);
    field->setObjectName(QStringLiteral("txtAlone"));
    field->setGeometry(0, 160, 200, 30);
    auto* one = new QLabel(QStringLiteral("One"), &window);
    one->setObjectName(QStringLiteral("lblOne"));
    one->setGeometry(210, 0, 60, 30);
    auto* two = new QLabel(QStringLiteral("Two"), &window);
    two->setObjectName(QStringLiteral("lblTwo"));
    two->setGeometry(240, 10, 60, 30);
    window.setFixedSize(320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList problems = CaptionCheck::WindowProblems(&window, QStringLiteral("w"));
    QVERIFY2(problems.size() == 6, qPrintable(joined(problems)));
    QVERIFY(problems.contains(QStringLiteral("w: Alt+P is shared by Preview, Apply")));
    QVERIFY(problems.contains(QStringLiteral("w: \"Keep going\" has no access key")));
    QCOMPARE(problems.filter(QStringLiteral("\"A caption far too long for its button\" is ")).size(), 1);
    QVERIFY(problems.contains(QStringLiteral("w: the field \"txtAlone\" has no caption with an access key")));
    QVERIFY(problems.contains(QStringLiteral("w: \"lblOne\" and \"lblTwo\" overlap")));
    QCOMPARE(
        problems.filter(QStringLiteral("\"A title far too long for a dialog of this width\" is a title")).size(), 1);
    // The same captions named as going without a key may do so; they still
    // may not share one.
    const QStringList allowed
        = CaptionCheck::WindowProblems(&window, QStringLiteral("w"), {QStringLiteral("txtAlone")});
    QVERIFY(!allowed.contains(QStringLiteral("w: the field \"txtAlone\" has no caption with an access key")));
    QVERIFY(allowed.contains(QStringLiteral("w: Alt+P is shared by Preview, Apply")));
}

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
