#pragma once

#include "base/prompter.h"
#include "rules/generators.h"
#include "settings/settingkeys.h"

#include <QString>
#include <QtGlobal>

#include <optional>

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
    bool PreviewWhileTyping = false;
    bool ExtensionAtLastDot = false; // where names split into base and extension (SetExtensionAtLastDot)
    bool SafeNames = false; // every rule's new names made safe for Windows and memory cards (RenameSession::SafeNames)
    bool NumberDuplicates = false; // equal new names numbered " (2)", " (3)" (SequenceLimits::NumberDuplicates)
    // A sidecar (IMG_1.xmp, IMG_1.CR2.xmp: a listed file's base or whole name
    // and one of SidecarExtensions, ";"-separated) is no row of its own and is
    // renamed with its file (workflow/sidecars.h).
    bool RenameSidecars = false;
    QString SidecarExtensions;
    bool KeepPairsTogether = false; // files of one base name are named as one, by the first
    bool ShowSplash = false; // the splash window before the main window
    qint16 RulePanelHeight = 0; // twips; the rule panel's height as its splitter left it
};

// The sequence limits of the record, as the generators take them.
SequenceLimits LimitsOf(const GlobalSettingsRecord& record);

// The settings file of this copy of the program: "Settings/Settings.ini" in
// the program's folder when that Settings folder exists and is writable (a
// portable copy), otherwise the per-user file UserSettingsFile().
QString SettingsFile();
QString SettingsFileFor(const QString& programFolder);
// $XDG_CONFIG_HOME/torvane/Settings.ini (~/.config/torvane/ by default).
QString UserSettingsFile();
// The folder of a settings file kept outside the per-user folder (a portable
// copy's), where that copy keeps its rename history too; "" for the per-user
// file, whose history lies in the user's state folder.
QString PortableFolderOf(const QString& settingsFilePath);
// Creates the per-user folder before the first write of a file in it (the
// settings file or the rule sets beside it); any other path is left as it is.
void PrepareSettingsFolder(const QString& filePath);

// Reads all keys into record. On the first value that does not convert,
// shows "Error occured while reading setting parameters." and a description
// through prompter and returns false. The way names split into base and
// extension is set for the program from the record (SetExtensionAtLastDot).
bool LoadSettings(GlobalSettingsRecord& record, Prompter& prompter, const QString& filePath = SettingsFile());

// The system-colour numbers the grid colours default to: the top bit and the
// index of window text, highlighted text, window, highlight and button face.
inline constexpr qint32 kDefaultForeColor = -2147483640;
inline constexpr qint32 kDefaultForeColorSel = -2147483634;
inline constexpr qint32 kDefaultBackColor = -2147483643;
inline constexpr qint32 kDefaultBackColorSel = -2147483635;
inline constexpr qint32 kDefaultGridColor = -2147483633;

// A settings value as a whole number: optional surrounding spaces, an
// optional sign, decimal digits and an optional fraction after ".", rounded
// to the nearest integer with halves to the even neighbour. nullopt for an
// empty text or one that is no number; *outOfRange (when given) is set when
// the text is a number too long for any field.
std::optional<qint64> ParseSettingsNumber(const QString& text, bool* outOfRange = nullptr);

// Writes one key; a failed write is silent.
void WriteSetting(
    const QString& section, const QString& key, const QString& value, const QString& filePath = SettingsFile());
void WriteSetting(SettingKey key, const QString& value, const QString& filePath = SettingsFile());
