#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class Prompter;
class QApplication;
struct CommandLine;
class QWidget;
class dlgAbout;

// Opens a file or address with the desktop's program for it (xdg-open);
// false when none could be started or xdg-open found no program for it.
bool OpenWithDesktop(const QUrl& url);

// What the "&Help" menu hands to the platform, and the one About box.
class HelpActions : public QObject {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // urlOpener defaults to OpenWithDesktop; sysInfoRoot to dlgAbout::DefaultSystemRoot();
    // programFolder, where the help and the report template are looked for,
    // to ProgramFolder(), the folder of the torvane command.
    HelpActions(QWidget* mainWindow, Prompter& prompter, UrlOpener urlOpener = {},
        const QString& sysInfoRoot = QString(), const QString& programFolder = QString());

    static QUrl SupportPage();
    // The mail address and template of a problem report.
    static QString SupportAddress();
    // "<programFolder>/../share/torvane/bug.msg": the same place in an
    // installed tree and in a build folder.
    QString BugReportFile() const;
    // The first page of the HTML help, "<programFolder>/../share/doc/torvane/html/index.html".
    QString HelpFile() const;
    // A page of the HTML help beside it, by its file name.
    QString HelpFile(const QString& page) const;
    // A mailto: address with the template's subject and its text as the body.
    static QUrl BugReportMail(const QByteArray& messageFile);

    // The open About box, or null.
    dlgAbout* About() const;

public Q_SLOTS:
    // Each tells the user, naming the page or file, when nothing could be
    // opened.
    void OpenSupportPage();
    void OpenBugReport();
    void OpenHelp();
    void OpenHelpPage(const QString& page);
    // Shows the About box without blocking the main window; while it is
    // open, brings it to the front instead of opening a second one.
    void ShowAbout();

private:
    void tell(const QString& sentence, const QString& description);

    QPointer<QWidget> m_mainWindow;
    Prompter& m_prompter;
    UrlOpener m_openUrl;
    QString m_sysInfoRoot;
    QString m_programFolder;
    QPointer<dlgAbout> m_about;
};

class frmMain;

namespace modGlobal {
// The program's start: settings from SettingsFile(), real message boxes, the
// folder and files of the command line.
int StartRoutine(QApplication& app, const CommandLine& commandLine);

// Loads the settings at settingsPath (on failure returns 1 at once, no window
// shown), prepares the main window hidden, shows the splash modally until its
// timer shows the main window (or, with ShowSplash off, the main window at
// once), then runs until the program's windows close.
int StartRoutine(QApplication& app, const QString& settingsPath, Prompter& prompter);
int StartRoutine(QApplication& app, const QString& settingsPath, Prompter& prompter, const CommandLine& commandLine);

// Points the prepared main window at the command line's folder in place of
// the start-up folder, for this run only (the settings keep theirs), unless
// it is on that folder already; with files named, only their rows stay
// checked. Nothing for a line without a folder.
void OpenCommandLineFolder(frmMain& mainWindow, const CommandLine& commandLine);
} // namespace modGlobal
