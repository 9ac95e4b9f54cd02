#pragma once

#include <QString>
#include <QStringList>

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

// A saved rule set run on one folder without any window: the files the
// window would list there (with the set's filter pattern, every one checked,
// in the listing order), previewed by the same driver, and with Apply renamed
// by the same batch renamer. Nothing here creates a widget.
struct HeadlessRun {
    QString SettingsFilePath; // RuleSets.ini is beside it
    QString RuleSetName;
    QString Folder;
    // FILE...: only these (absolute paths, of any folders) instead of every
    // file of Folder; each line then names its path below the deepest
    // folder they share.
    QStringList Paths;
    bool Apply = false;
    bool SubFolders = false; // Apply renames in the sub-folders too
    bool Folders = false; // the folder's sub-folders are rows too ("Include Folders")
};

// One file of a preview: its name, its new name and, where the new name
// conflicts, why.
struct HeadlessRow {
    QString OldName;
    QString NewName;
    std::optional<QString> Reason; // none when nothing conflicts
};

struct HeadlessResult {
    // 0: no line carries a reason (preview) or every file was renamed (Apply);
    // 1: a line carries a reason or a file was not renamed; 2: nothing was
    // done.
    int ExitCode = 2;
    QStringList Output; // lines for standard output
    std::vector<HeadlessRow> Rows; // the preview's files, as Output shows them
    // Lines for standard error before Error: what was done to the rename
    // history before the command (a damaged one moved aside, the end of a
    // finished batch recorded).
    QStringList Notes;
    QString Error; // one line for standard error ("" when none)
};

HeadlessResult RunRuleSetHeadless(const HeadlessRun& run);

// --names: the List rule on one folder's files (those the window would list,
// every one checked, in the listing order), each line the new base name of
// its file; previewed as RunRuleSetHeadless does, or applied.
struct NamesRun {
    QString SettingsFilePath;
    QString Folder;
    QString List; // a UTF-8 text file of one name a line; "-": standard input
    bool Apply = false;
};
HeadlessResult RunNamesHeadless(const NamesRun& run);

// --edit: the names of one folder's files (those the window would list, or
// only Files) handed to the user, one a line; each line changed renames its
// file to the line, as Apply does, in one batch of kind EditList.
struct EditListRun {
    QString SettingsFilePath;
    QString Folder;
    QStringList Files; // the only files named; empty: every listed file
};
// Gets the names as the folder holds them and gives the edited lines (the
// same bytes for a name that stays), or false with the one line that says
// why nothing is renamed.
using NameListEditor = std::function<bool(const QList<QByteArray>& names, QList<QByteArray>* lines, QString* refusal)>;
HeadlessResult RunEditListHeadless(const EditListRun& run, const NameListEditor& edit);

struct CommandReport;
// The command line's lines, message and exit status for what Apply did: a
// refusal renames nothing and exits 2 with its reason; a batch that ran
// prints its summary ("0 file(s) renamed." when there was nothing to rename
// anywhere) and exits 0 when every planned file has its new name, else 1.
HeadlessResult ApplyResultOf(const CommandReport& report);
