#include "settings/globalsettings.h"

#include "base/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString UserSettingsFile()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/torvane/Settings.ini");
}

QString SettingsFileFor(const QString& programFolder)
{
    // A copy that carries its own writable Settings folder keeps its settings
    // with it; an installed copy cannot write beside itself.
    const QFileInfo portable(programFolder + QStringLiteral("/Settings"));
    if (portable.isDir() && portable.isWritable())
        return portable.filePath() + QStringLiteral("/Settings.ini");
    return UserSettingsFile();
}

QString PortableFolderOf(const QString& settingsFilePath)
{
    const QString folder = QFileInfo(settingsFilePath).absolutePath();
    return folder == QFileInfo(UserSettingsFile()).absolutePath() ? QString() : folder;
}

QString SettingsFile()
{
    return SettingsFileFor(ProgramFolder());
}

void PrepareSettingsFolder(const QString& filePath)
{
    // Only the per-user folder is made (for the settings file or any file
    // kept beside it); a portable Settings folder that has gone stays gone,
    // so nothing appears beside the program.
    const QString folder = QFileInfo(filePath).absolutePath();
    if (folder == QFileInfo(UserSettingsFile()).absolutePath())
        QDir().mkpath(folder);
}
