#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class Prompter;
class QApplication;
class QWidget;
class dlgAbout;

// What the "&Help" menu hands to the platform, and the one About box.
class HelpActions : public QObject {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // urlOpener defaults to QDesktopServices::openUrl; sysInfoRoot to
    // dlgAbout::DefaultSystemRoot().
    HelpActions(
        QWidget* mainWindow, Prompter& prompter, UrlOpener urlOpener = {}, const QString& sysInfoRoot = QString());

    static QUrl SupportPage();
    static QUrl BugReportFile();
    static QUrl HelpFile();

    // The open About box, or null.
    dlgAbout* About() const;

public Q_SLOTS:
    void OpenSupportPage();
    void OpenBugReport();
    void OpenHelp();
    // Shows the About box without blocking the main window; while it is
    // open, brings it to the front instead of opening a second one.
    void ShowAbout();

private:
    QPointer<QWidget> m_mainWindow;
    Prompter& m_prompter;
    UrlOpener m_openUrl;
    QString m_sysInfoRoot;
    QPointer<dlgAbout> m_about;
};

namespace modGlobal {
// The program's start: settings from SettingsFile(), real message boxes.
int StartRoutine(QApplication& app);

// Loads the settings at settingsPath (on failure returns 1 at once, no window
// shown), prepares the main window hidden, shows the splash modally until its
// timer shows the main window, then runs until the program's windows close.
int StartRoutine(QApplication& app, const QString& settingsPath, Prompter& prompter);
} // namespace modGlobal
