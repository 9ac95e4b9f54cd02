#pragma once

#include <QList>
#include <QString>

// The keys of the settings file, in the order LoadSettings reads them.
enum class SettingKey {
    MinNumVal,
    MaxNumVal,
    MinAlphVal,
    MaxAlphVal,
    Style,
    ForeColor,
    ForeColorSel,
    BackColor,
    BackColorSel,
    GridColor,
    BackPicture,
    StartupFolder,
    ApplyInSubFolder,
    PreviewWhileTyping,
    ExtensionAtLastDot,
    SafeNames,
    NumberDuplicates,
    RenameSidecars,
    SidecarExtensions,
    KeepPairsTogether,
    ShowSplash,
    RulePanelHeight,
};

// Where a key lives and what it holds when the file lacks it: its section
// ("Settings", "Grid" or "General"), its name as the file spells it, the
// default text, and the capacity of the read (at most capacity - 1
// characters of the value are kept).
struct SettingKeyInfo {
    SettingKey Key;
    QString Section;
    QString Name;
    QString DefaultText;
    int Capacity;
};

// Every key, in the order of SettingKey.
const QList<SettingKeyInfo>& SettingKeys();
const SettingKeyInfo& SettingKeyOf(SettingKey key);
