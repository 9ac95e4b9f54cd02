#include "shell/modglobal.h"

#include "settings/globalsettings.h"
#include "shell/dlgabout.h"
#include "shell/frmmain.h"
#include "shell/frmsplash.h"
#include "shell/messageboxprompter.h"
#include "shell/programicon.h"

#include <QApplication>
#include <QDesktopServices>

HelpActions::HelpActions(QWidget* mainWindow, Prompter& prompter, UrlOpener urlOpener, const QString& sysInfoRoot)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_prompter(prompter)
    , m_openUrl(
          urlOpener ? std::move(urlOpener) : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
    , m_sysInfoRoot(sysInfoRoot.isEmpty() ? dlgAbout::DefaultSystemRoot() : sysInfoRoot)
{
}

QUrl HelpActions::SupportPage()
{
    return QUrl(QStringLiteral("https://torvane.example.org/"));
}

QUrl HelpActions::BugReportFile()
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/bug.msg"));
}

QUrl HelpActions::HelpFile()
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/help.chm"));
}

// The platform reports its own failures; nothing is examined here.
void HelpActions::OpenSupportPage()
{
    m_openUrl(SupportPage());
}

void HelpActions::OpenBugReport()
{
    m_openUrl(BugReportFile());
}

void HelpActions::OpenHelp()
{
    m_openUrl(HelpFile());
}

dlgAbout* HelpActions::About() const
{
    return m_about;
}

void HelpActions::ShowAbout()
{
    if (!m_about) {
        m_about = new dlgAbout(m_prompter, m_mainWindow, m_sysInfoRoot);
        m_about->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

namespace modGlobal {

int StartRoutine(QApplication& app)
{
    MessageBoxPrompter prompter;
    return StartRoutine(app, SettingsFile(), prompter);
}

int StartRoutine(QApplication& app, const QString& settingsPath, Prompter& prompter)
{
    app.setApplicationName(QStringLiteral("Torvane"));
    app.setWindowIcon(ProgramIcon());

    // GlobalSettings: lives for the whole run, lent to the windows.
    GlobalSettingsRecord GlobalSettings;
    if (!LoadSettings(GlobalSettings, prompter, settingsPath))
        return 1;

    frmMain mainWindow(GlobalSettings, prompter, settingsPath);
    HelpActions help(&mainWindow, prompter);
    QObject::connect(&mainWindow, &frmMain::SupportRequested, &help, &HelpActions::OpenSupportPage);
    QObject::connect(&mainWindow, &frmMain::BugReportRequested, &help, &HelpActions::OpenBugReport);
    QObject::connect(&mainWindow, &frmMain::HelpRequested, &help, &HelpActions::OpenHelp);
    QObject::connect(&mainWindow, &frmMain::AboutRequested, &help, &HelpActions::ShowAbout);

    {
        frmSplash splash(&mainWindow);
        splash.exec();
    }
    if (!mainWindow.isVisible())
        return 1;
    return app.exec();
}

} // namespace modGlobal
