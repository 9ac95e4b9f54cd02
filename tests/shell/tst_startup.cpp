#include "common/rootguards.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "settings/globalsettings.h"
#include "shell/dlgabout.h"
#include "shell/frmmain.h"
#include "shell/frmsplash.h"
#include "shell/modglobal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

namespace {
template <typename T> T* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(w))
            return found;
    return nullptr;
}

int visibleTopLevels()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ++count;
    return count;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadFailureEndsWithoutWindow_data();
    void loadFailureEndsWithoutWindow();
    void splashThenMainWindow();
    void withoutSplashTheWindowShowsAtOnce();
    void damagedOrFullHistoryDoesNotStopTheStart_data();
    void damagedOrFullHistoryDoesNotStopTheStart();
};

void TestStartup::loadFailureEndsWithoutWindow_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("settings/letter-as-min-digit") << QByteArray("[Settings]\nMinNumVal=x\n");
    QTest::newRow("settings/letter-as-max-digit") << QByteArray("[Settings]\nMinNumVal=0\nMaxNumVal=nine\n");
}

void TestStartup::loadFailureEndsWithoutWindow()
{
    QFETCH(QByteArray, settings);
    TempFolder folder;
    QVERIFY(folder.AddFolder(QStringLiteral("Settings")));
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings/Settings.ini"), settings));

    int windowsSeen = 0;
    // Counts any window that shows up while the start routine runs.
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&windowsSeen] { windowsSeen += visibleTopLevels(); });
    watch.start(0);

    ScriptedPrompter prompter;
    const int status = modGlobal::StartRoutine(*qApp, folder.PathOf(QStringLiteral("Settings/Settings.ini")), prompter);
    watch.stop();

    QVERIFY(status != 0);
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(
        prompter.messages.first().text.startsWith(QStringLiteral("Error occured while reading setting parameters.")));
    QCOMPARE(prompter.messages.first().title, QStringLiteral("Torvane"));
    QCOMPARE(windowsSeen, 0);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The whole start: the main window is prepared hidden while the splash shows
// modally and ignores keys, clicks and close requests; its timer then shows
// the main window; Exit with the About box open ends the routine and closes
// both.
void TestStartup::splashThenMainWindow()
{
    TempFolder files;
    QVERIFY(files.AddFile(QStringLiteral("a.txt"), 0));
    QVERIFY(files.AddFile(QStringLiteral("b.txt"), 1025));
    TempFolder app;
    QVERIFY(app.AddFolder(QStringLiteral("Settings")));
    QVERIFY(app.AddFileWithText(
        QStringLiteral("Settings/Settings.ini"), "[General]\nStartupFolder=" + QFile::encodeName(files.Path()) + "\n"));

    struct Seen {
        bool splashShown = false;
        bool splashModal = false;
        bool mainHiddenDuringSplash = false;
        bool splashSurvivedInput = false;
        bool mainShownAfterSplash = false;
        bool oneAboutBox = false;
        QString filesPanel;
        bool exitRequested = false;
    } seen;

    QTimer::singleShot(0, [&seen] {
        frmSplash* splash = topLevel<frmSplash>();
        frmMain* main = topLevel<frmMain>();
        seen.splashShown = splash && splash->isVisible();
        seen.splashModal = splash && QApplication::activeModalWidget() == splash;
        seen.mainHiddenDuringSplash = main && !main->isVisible();
        if (!splash)
            return;
        QTest::keyClick(splash, Qt::Key_Escape);
        QTest::keyClick(splash, Qt::Key_Return);
        QTest::mouseClick(splash, Qt::LeftButton);
        splash->close();
        QCoreApplication::processEvents();
        seen.splashSurvivedInput = splash->isVisible() && main && !main->isVisible();
    });

    QTimer poll;
    connect(&poll, &QTimer::timeout, [&seen, &poll] {
        frmMain* main = topLevel<frmMain>();
        if (!main || !main->isVisible() || QApplication::activeModalWidget())
            return;
        poll.stop();
        frmSplash* splash = topLevel<frmSplash>();
        seen.mainShownAfterSplash = !splash || !splash->isVisible();
        seen.filesPanel = main->PanelText(QStringLiteral("Files"));
        Q_EMIT main->AboutRequested();
        Q_EMIT main->AboutRequested();
        const QList<dlgAbout*> boxes = main->findChildren<dlgAbout*>();
        seen.oneAboutBox = boxes.size() == 1 && boxes.first()->isVisible();
        seen.exitRequested = true;
        QTimer::singleShot(100, main, &frmMain::Exit);
    });
    poll.start(50);

    // Ends a start that hangs instead of failing the whole run by timeout.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    safety.start(20000);

    ScriptedPrompter prompter;
    const int status = modGlobal::StartRoutine(*qApp, app.PathOf(QStringLiteral("Settings/Settings.ini")), prompter);
    safety.stop();
    poll.stop();

    QCOMPARE(status, 0);
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(seen.splashShown);
    QVERIFY(seen.splashModal);
    QVERIFY(seen.mainHiddenDuringSplash);
    QVERIFY(seen.splashSurvivedInput);
    QVERIFY(seen.mainShownAfterSplash);
    QCOMPARE(seen.filesPanel, QStringLiteral("2 file(s) found"));
    QVERIFY(seen.oneAboutBox);
    QVERIFY(seen.exitRequested);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(visibleTopLevels(), 0);
}

// "Show the splash window at start" off: no splash, and the main window is
// showing, with its folder listed, at the first turn of the event loop.
void TestStartup::withoutSplashTheWindowShowsAtOnce()
{
    TempFolder files;
    QVERIFY(files.AddFile(QStringLiteral("a.txt"), 0));
    TempFolder app;
    QVERIFY(app.AddFolder(QStringLiteral("Settings")));
    QVERIFY(app.AddFileWithText(QStringLiteral("Settings/Settings.ini"),
        "[General]\nShowSplash=N\nStartupFolder=" + QFile::encodeName(files.Path()) + "\n"));
    bool splashSeen = true;
    bool mainShown = false;
    QString filesPanel;
    QTimer::singleShot(0, [&] {
        frmMain* main = topLevel<frmMain>();
        splashSeen = topLevel<frmSplash>() != nullptr;
        mainShown = main && main->isVisible();
        if (main) {
            filesPanel = main->PanelText(QStringLiteral("Files"));
            QTimer::singleShot(0, main, &frmMain::Exit);
        }
    });
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    safety.start(20000);
    ScriptedPrompter prompter;
    const int status = modGlobal::StartRoutine(*qApp, app.PathOf(QStringLiteral("Settings/Settings.ini")), prompter);
    safety.stop();
    QCOMPARE(status, 0);
    QVERIFY(!splashSeen);
    QVERIFY(mainShown);
    QCOMPARE(filesPanel, QStringLiteral("1 file(s) found"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(visibleTopLevels(), 0);
}

void TestStartup::damagedOrFullHistoryDoesNotStopTheStart_data()
{
    QTest::addColumn<bool>("damaged");
    // The settings in a Settings folder beside the program (a portable copy,
    // whose history lies beside them) or in the per-user folder (history in
    // $XDG_STATE_HOME).
    QTest::addColumn<bool>("portable");
    QTest::newRow("damaged-file-moved-aside") << true << false;
    QTest::newRow("portable/damaged-file-beside-the-settings") << true << true;
    QTest::newRow("full-disk") << false << false;
}

// The history is opened at start-up: a damaged file is moved aside with the
// date (and said so in the "Message" panel), a full disk leaves the history
// closed until a batch asks; either way the main window shows, asking
// nothing.
void TestStartup::damagedOrFullHistoryDoesNotStopTheStart()
{
    QFETCH(bool, damaged);
    QFETCH(bool, portable);
    TempFolder state;
    TempFolder config;
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.Path().toUtf8());
    TempFolder app;
    QVERIFY(app.AddFolder(QStringLiteral("Settings")));
    const QString settingsFile = portable ? app.PathOf(QStringLiteral("Settings/Settings.ini")) : UserSettingsFile();
    QCOMPARE(settingsFile.startsWith(config.Path()), !portable);
    const QString folder = portable ? app.PathOf(QStringLiteral("Settings")) : state.PathOf(QStringLiteral("torvane"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    MountGuard mount;
    const QByteArray garbage(8192, 'z');
    if (damaged) {
        QFile file(folder + QStringLiteral("/history.sqlite3"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
    } else {
        if (const QString reason = mount.MountTmpfs(folder, "size=64k,mode=0700"); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QVERIFY(fillUp(folder + QStringLiteral("/filler")));
    }
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[General]\n") == 10);
    }

    bool shown = false;
    QString message;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        frmMain* main = topLevel<frmMain>();
        if (!main || !main->isVisible() || QApplication::activeModalWidget())
            return;
        poll.stop();
        shown = true;
        // After the check for a batch cut off, which runs once the window shows.
        QTimer::singleShot(50, main, [&message, main] {
            message = main->PanelText(QStringLiteral("Message"));
            main->Exit();
        });
    });
    poll.start(50);
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    safety.start(20000);

    ScriptedPrompter prompter;
    const int status = modGlobal::StartRoutine(*qApp, settingsFile, prompter);
    safety.stop();
    poll.stop();
    qputenv("XDG_STATE_HOME", oldState);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    QCOMPARE(status, 0);
    QVERIFY(shown);
    QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.LastText()));
    if (damaged) {
        const QStringList aside = QDir(folder).entryList({QStringLiteral("history.sqlite3.corrupt-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile movedAside(folder + QLatin1Char('/') + aside.first());
        QVERIFY(movedAside.open(QIODevice::ReadOnly));
        QCOMPARE(movedAside.readAll(), garbage);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/history.sqlite3")));
        // A portable copy leaves the user's state folder alone.
        QCOMPARE(QFileInfo::exists(state.PathOf(QStringLiteral("torvane"))), !portable);
        QCOMPARE(message, QStringLiteral("The damaged rename history was moved to %1/%2.").arg(folder, aside.first()));
    } else {
        QCOMPARE(message, QString());
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
