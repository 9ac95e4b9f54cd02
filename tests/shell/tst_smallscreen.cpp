#include "frmmainfixture.h"
#include "shell/dialogs/dlgpreferences.h"
#include "shell/dialogs/dlgsettings.h"
#include "shell/dlgabout.h"
#include "shell/filegridview.h"
#include "shell/frmhistory.h"
#include "shell/frmsplash.h"
#include "shell/messageboxprompter.h"
#include "shell/translations.h"
#include "shell/widgets/screenfit.h"
#include "workflow/history/journal.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {
// The controls the layout places, by object name.
const char* const kPlaced[]
    = {"ftv", "vsFiles", "imgBandSplitter", "lblFilter", "cmbFilterPattern", "lblSelectionSteps", "txtSteps", "udSteps",
        "lblStartStepFrom", "txtStartStepsFrom", "udStartStepsFrom", "udMoveUpDown", "cmdSelectAll", "cmdDeselectAll",
        "cmdInvertSelection", "tabFN", "cmdPreview", "cmdApply", "cmdUndo", "cmdReset", "cmdExit"};

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window's shown controls (and menu and status bar) that lie, in screen
// coordinates, outside the available area or outside the window itself.
QStringList offScreen(QMainWindow& window)
{
    QStringList out;
    const QRect area = availableArea();
    if (!area.contains(window.frameGeometry()))
        out << QStringLiteral("the window");
    QList<QWidget*> controls {window.menuBar(), window.statusBar()};
    for (const char* name : kPlaced)
        controls << window.findChild<QWidget*>(QString::fromLatin1(name));
    for (QWidget* w : std::as_const(controls)) {
        if (!w || !w->isVisible())
            continue;
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!area.contains(global) || !window.rect().contains(inWindow))
            out << w->objectName();
    }
    return out;
}

// Whole rows the grid shows below its heading.
int rowsInSight(const FileGridView* grid)
{
    return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
}

// Runs open (which shows a modal dialog), checks the dialog that opens with
// check and closes it; a dialog that does not open fails the test.
void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& check)
{
    bool seen = false;
    // After the dialog's own sizing and the fit that follows it.
    QTimer::singleShot(100, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = true;
            check(modal);
            modal->close();
        }
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
    QVERIFY2(seen, "no dialog opened");
}
} // namespace

// The real main window on a screen of 1024 x 600 pixels (the test's own
// offscreen screen), in the three languages: it opens within the screen, and
// at its smallest every control shows and the grid keeps five rows.
class TestSmallScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowFits_data();
    void windowFits();
    void dialogsFit();
    void rulePanelHeightIsKept();

private:
    ScreenFit m_fit;
};

void TestSmallScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
    // As the program's start does.
    qApp->installEventFilter(&m_fit);
}

void TestSmallScreen::windowFits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("smallest");
    for (const char* locale : {"C", "de_DE", "fr_FR"}) {
        QTest::addRow("%s opened", locale) << QString::fromLatin1(locale) << false;
        QTest::addRow("%s smallest", locale) << QString::fromLatin1(locale) << true;
    }
}

void TestSmallScreen::windowFits()
{
    QFETCH(QString, locale);
    QFETCH(bool, smallest);
    ProgramTranslations translations(QLocale(locale), QStringLiteral(TORVANE_BIN_DIR));
    QCOMPARE(translations.ProgramLoaded(), locale != QLatin1String("C"));
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d.txt"),
        QStringLiteral("e.txt"), QStringLiteral("f.txt"), QStringLiteral("g.txt")});
    QMainWindow& window = *f.window;
    if (smallest) {
        window.resize(100, 100);
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), window.minimumSize());
    } else {
        // Not the designed 1100 x 720: the screen holds less.
        QVERIFY(window.frameGeometry().width() <= 1024);
        QVERIFY(window.frameGeometry().height() <= 600);
        QVERIFY(window.width() >= 1000);
    }
    const QStringList outside = offScreen(window);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
    QVERIFY2(rowsInSight(f.window->GridView()) >= 5,
        qPrintable(QStringLiteral("%1 rows in sight").arg(rowsInSight(f.window->GridView()))));

    // The rule panel's page scrolls where its controls do not fit; scrolled
    // to its end, its last control shows.
    auto* tabs = f.Find<QTabWidget>("tabFN");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto* scroll = tabs->widget(i)->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QWidget* content = scroll->widget();
        const bool fits = content->minimumSizeHint().height() <= scroll->viewport()->height();
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), !fits);
        QCOMPARE(content->height(), std::max(content->minimumSizeHint().height(), scroll->viewport()->height()));
    }
}

// Every dialog opens within the available area, with its frame.
void TestSmallScreen::dialogsFit()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    const QRect area = availableArea();
    auto inside = [&area](QWidget* dialog) {
        QVERIFY2(area.contains(dialog->frameGeometry()),
            qPrintable(dialog->objectName() + QStringLiteral(" at ")
                + QStringLiteral("%1,%2 %3x%4")
                      .arg(dialog->frameGeometry().x())
                      .arg(dialog->frameGeometry().y())
                      .arg(dialog->frameGeometry().width())
                      .arg(dialog->frameGeometry().height())));
    };

    dlgPreferences preferences(f.settings, f.settingsDir.path() + QStringLiteral("/Settings.ini"), f.prompter,
        f.window->GridView(), f.window.get());
    dlgSettings limits(f.settings, f.settingsDir.path() + QStringLiteral("/Settings.ini"), f.prompter, f.window.get());
    dlgAbout about(f.prompter, f.window.get());
    Journal journal;
    QVERIFY(journal.Open(f.folder.PathOf(QStringLiteral("history.sqlite3"))));
    frmHistory history(
        journal, [](qint64) {}, f.window.get());
    frmSplash splash(f.window.get());
    for (QWidget* dialog : std::initializer_list<QWidget*> {&preferences, &limits, &about, &history, &splash}) {
        // Placed far off the screen first: showing brings it back.
        dialog->move(900, 500);
        dialog->show();
        QCoreApplication::processEvents();
        inside(dialog);
        dialog->hide();
    }
    // The history window is made as wide as its columns, but no wider than the screen.
    history.resize(3000, 900);
    history.show();
    QCoreApplication::processEvents();
    inside(&history);

    // The message boxes and the folder question of the real prompter.
    MessageBoxPrompter real(f.window.get());
    // A long message (a longer list goes into the box's details).
    QString longText;
    for (int i = 0; i < 8; ++i)
        longText += QStringLiteral("/home/user/Pictures/Holiday 2026/IMG_%1.jpg could not be renamed. ").arg(i);
    withModal([&] { real.Message(longText, kAppTitle, Prompter::Icon::Information); }, inside);
    withModal(
        [&] {
            real.AskFolder(QStringLiteral("dlgGoToFolder"), QStringLiteral("&Folder:"), QStringLiteral("Go to Folder"),
                QStringLiteral("/tmp"));
        },
        inside);
}

// The rule panel's height the splitter was left at comes from the settings;
// where the screen is too low for it, the grid still keeps five rows.
void TestSmallScreen::rulePanelHeightIsKept()
{
    MainWindowFixture f;
    f.settings.RulePanelHeight = 3600;
    f.Start({QStringLiteral("a.txt")});
    auto* tabs = f.Find<QTabWidget>("tabFN");
    QCOMPARE(tabs->height(), 240); // 3600 twips at 96 dpi
    f.settings.RulePanelHeight = 30000;
    MainWindowFixture tall;
    tall.settings.RulePanelHeight = 30000;
    tall.Start({QStringLiteral("a.txt")});
    QVERIFY(rowsInSight(tall.window->GridView()) >= 5);
    QVERIFY(offScreen(*tall.window).isEmpty());
}

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
