#include "settings/globalsettings.h"

#include <QCoreApplication>

QString SettingsFile()
{
    // Built afresh for every read or write, as the folder may come and go.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Settings/Settings.ini");
}
