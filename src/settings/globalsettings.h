#pragma once

#include "workflow/prompter.h"

#include <QString>
#include <QtGlobal>

// Everything that outlives a run. One record is owned by the start routine and
// lent to the windows; before LoadSettings every field is zero, empty or off.
struct GlobalSettingsRecord {
    qint16 MinNumVal = 0;
    qint16 MaxNumVal = 0;
    QString MinAlphVal;
    QString MaxAlphVal;
    quint8 Style = 0;
    qint32 ForeColor = 0;
    qint32 ForeColorSel = 0;
    qint32 BackColor = 0;
    qint32 BackColorSel = 0;
    qint32 GridColor = 0;
    QString BackPicture;
    QString StartupFolder;
    bool ApplyInSubFolder = false;
};

// "Settings/Settings.ini" in the folder of the executable.
QString SettingsFile();

// Reads all thirteen keys into record. On the first value that does not
// convert, shows "Error occured while reading setting parameters." and a
// description through prompter and returns false.
bool LoadSettings(GlobalSettingsRecord& record, Prompter& prompter, const QString& filePath = SettingsFile());
