#pragma once

#include <QString>
#include <QStringList>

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
    // 0: nothing conflicts (preview) or every file was renamed (Apply);
    // 1: something conflicts or a file was not renamed; 2: nothing was done.
    int ExitCode = 2;
    QStringList Output; // lines for standard output
    std::vector<HeadlessRow> Rows; // the preview's files, as Output shows them
    QString Error; // one line for standard error ("" when none)
};

HeadlessResult RunRuleSetHeadless(const HeadlessRun& run);

struct CommandReport;
// The command line's lines, message and exit status for what Apply did: a
// refusal renames nothing and exits 2 with its reason; a batch that ran
// prints its summary and exits 0 when every planned file has its new name,
// else 1.
HeadlessResult ApplyResultOf(const CommandReport& report);
