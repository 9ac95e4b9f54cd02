#include "shell/modglobal.h"

#include "base/programfolder.h"
#include "settings/globalsettings.h"
#include "shell/commandline.h"
#include "shell/dlgabout.h"
#include "shell/frmmain.h"
#include "shell/frmsplash.h"
#include "shell/messageboxprompter.h"
#include "shell/programicon.h"
#include "shell/widgets/screenfit.h"
#include "version.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

HelpActions::HelpActions(QWidget* mainWindow, Prompter& prompter, UrlOpener urlOpener, const QString& sysInfoRoot,
    const QString& programFolder)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_prompter(prompter)
    , m_openUrl(urlOpener ? std::move(urlOpener) : UrlOpener(OpenWithDesktop))
    , m_sysInfoRoot(sysInfoRoot.isEmpty() ? dlgAbout::DefaultSystemRoot() : sysInfoRoot)
    , m_programFolder(programFolder.isEmpty() ? ProgramFolder() : programFolder)
{
}

bool OpenWithDesktop(const QUrl& url)
{
    // QDesktopServices hands the address to xdg-open and reports only that
    // xdg-open started; its exit status says whether anything took the address.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(url);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(xdgOpen);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // xdg-open ends at once on a desktop that has its own opener; on a bare
    // window manager it runs the browser itself and is still running then.
    if (!process->waitForFinished(3000))
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

QUrl HelpActions::SupportPage()
{
    return QUrl(QStringLiteral("https://torvane.example.org/"));
}

QString HelpActions::SupportAddress()
{
    return QStringLiteral("support@torvane.example.org");
}

QString HelpActions::BugReportFile() const
{
    return QDir::cleanPath(m_programFolder + QStringLiteral("/../share/torvane/bug.msg"));
}

QString HelpActions::HelpFile() const
{
    return HelpFile(QStringLiteral("index.html"));
}

QString HelpActions::HelpFile(const QString& page) const
{
    return QDir::cleanPath(m_programFolder + QStringLiteral("/../share/doc/torvane/html/") + page);
}

QUrl HelpActions::BugReportMail(const QByteArray& messageFile)
{
    // A mail message: header lines, an empty line, the text.
    QString text = QString::fromUtf8(messageFile);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype split = text.indexOf(QStringLiteral("\n\n"));
    const QStringList headers = text.left(split < 0 ? 0 : split).split(QLatin1Char('\n'));
    QString body = split < 0 ? text : text.mid(split + 2);
    QString address = SupportAddress();
    QString subject;
    for (const QString& header : headers) {
        if (header.startsWith(QLatin1String("To:"), Qt::CaseInsensitive)) {
            const QString value = header.mid(3).trimmed();
            const qsizetype open = value.indexOf(QLatin1Char('<'));
            const qsizetype close = value.indexOf(QLatin1Char('>'), open);
            address = open >= 0 && close > open ? value.mid(open + 1, close - open - 1) : value;
        } else if (header.startsWith(QLatin1String("Subject:"), Qt::CaseInsensitive)) {
            subject = header.mid(8).trimmed();
        }
    }
    body.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); // line breaks of a mailto: body
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(address, "@")
        + QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(subject) + QByteArrayLiteral("&body=")
        + QUrl::toPercentEncoding(body));
}

void HelpActions::tell(const QString& sentence, const QString& description)
{
    m_prompter.Message(sentence + kTwoBreaks + description, kAppTitle, Prompter::Icon::Critical);
}

void HelpActions::OpenSupportPage()
{
    if (!m_openUrl(SupportPage()))
        tell(QCoreApplication::translate("HelpActions", "Unable to open the Internet Support Page."),
            QCoreApplication::translate(
                "HelpActions", "No web browser could be started for %1. Open that address in a browser.")
                .arg(SupportPage().toString()));
}

void HelpActions::OpenBugReport()
{
    const QString file = BugReportFile();
    QFile message(file);
    if (!message.open(QIODevice::ReadOnly)) {
        tell(QCoreApplication::translate("HelpActions", "Unable to open the problem report."),
            QCoreApplication::translate("HelpActions", "The report form %1 cannot be read. Write to %2 instead.")
                .arg(file, SupportAddress()));
        return;
    }
    if (!m_openUrl(BugReportMail(message.readAll())))
        tell(QCoreApplication::translate("HelpActions", "Unable to open the problem report."),
            QCoreApplication::translate(
                "HelpActions", "No mail program could be started. Write to %1, answering the questions of %2.")
                .arg(SupportAddress(), file));
}

void HelpActions::OpenHelp()
{
    OpenHelpPage(QStringLiteral("index.html"));
}

void HelpActions::OpenHelpPage(const QString& page)
{
    const QString file = HelpFile(page);
    if (!QFileInfo(file).isFile()) {
        tell(QCoreApplication::translate("HelpActions", "Unable to open Torvane Help."),
            QCoreApplication::translate("HelpActions", "The help page %1 is missing.").arg(file));
        return;
    }
    if (!m_openUrl(QUrl::fromLocalFile(file)))
        tell(QCoreApplication::translate("HelpActions", "Unable to open Torvane Help."),
            QCoreApplication::translate(
                "HelpActions", "No web browser could be started for %1. Open that file in a browser.")
                .arg(file));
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

int StartRoutine(QApplication& app, const CommandLine& commandLine)
{
    MessageBoxPrompter prompter;
    return StartRoutine(app, SettingsFile(), prompter, commandLine);
}

int StartRoutine(QApplication& app, const QString& settingsPath, Prompter& prompter)
{
    return StartRoutine(app, settingsPath, prompter, CommandLine());
}

void OpenCommandLineFolder(frmMain& mainWindow, const CommandLine& commandLine)
{
    // Files and folders of several folders: all of them in one grid.
    if (!commandLine.paths.isEmpty()) {
        mainWindow.OpenItems(commandLine.paths);
        return;
    }
    if (commandLine.folder.isEmpty())
        return;
    // A window made with the folder is on it already; listing it again would
    // cost a second read of the folder.
    const bool onIt = QDir(mainWindow.CurrentFolderPath()).canonicalPath() == commandLine.folder;
    if (!onIt && !mainWindow.SelectFolder(commandLine.folder))
        return;
    if (commandLine.files.isEmpty())
        return;
    FileGridModel& grid = mainWindow.Grid();
    for (int row = 1; row < grid.Rows(); ++row)
        grid.SetCheckState(row,
            commandLine.files.contains(grid.Store()->Name(grid.FileAt(row))) ? FileGridModel::Checked
                                                                             : FileGridModel::Unchecked);
}

int StartRoutine(QApplication& app, const QString& settingsPath, Prompter& prompter, const CommandLine& commandLine)
{
    app.setApplicationName(QStringLiteral("Torvane"));
    app.setDesktopFileName(QStringLiteral(TORVANE_APP_ID));
    app.setWindowIcon(ProgramIcon());
    // Every window and dialog opens within the screen's available area.
    ScreenFit screenFit;
    app.installEventFilter(&screenFit);

    // GlobalSettings: lives for the whole run, lent to the windows.
    GlobalSettingsRecord GlobalSettings;
    if (!LoadSettings(GlobalSettings, prompter, settingsPath))
        return 1;

    // The rename history. A history that cannot be opened does not stop the
    // program: the first batch asks whether to rename without it.
    Journal journal;
    journal.Open(Journal::DefaultPath(PortableFolderOf(settingsPath)));
    BatchJournal history(journal);

    frmMain mainWindow(GlobalSettings, prompter, settingsPath, commandLine.folder);
    OpenCommandLineFolder(mainWindow, commandLine);
    mainWindow.SetHistory(&history);
    HelpActions help(&mainWindow, prompter);
    QObject::connect(&mainWindow, &frmMain::SupportRequested, &help, &HelpActions::OpenSupportPage);
    QObject::connect(&mainWindow, &frmMain::BugReportRequested, &help, &HelpActions::OpenBugReport);
    QObject::connect(&mainWindow, &frmMain::HelpRequested, &help, &HelpActions::OpenHelp);
    QObject::connect(&mainWindow, &frmMain::HelpPageRequested, &help, &HelpActions::OpenHelpPage);
    QObject::connect(&mainWindow, &frmMain::AboutRequested, &help, &HelpActions::ShowAbout);

    if (GlobalSettings.ShowSplash) {
        frmSplash splash(&mainWindow);
        splash.exec();
    } else {
        // Without the splash the window shows as soon as it is ready.
        mainWindow.show();
    }
    if (!mainWindow.isVisible())
        return 1;
    if (!journal.MovedAside().isEmpty())
        mainWindow.ShowStatusMessage(
            QCoreApplication::translate("HelpActions", "The damaged rename history was moved to %1.")
                .arg(journal.MovedAside()),
            QStringLiteral("Message"));
    else if (!journal.Refusal().isEmpty())
        mainWindow.ShowStatusMessage(journal.Refusal(), QStringLiteral("Message"));
    QTimer::singleShot(0, &mainWindow, &frmMain::RecoverInterruptedBatch);
    return app.exec();
}

} // namespace modGlobal
