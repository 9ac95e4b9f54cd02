#pragma once

#include <QString>
#include <QStringList>

// A saved rule set run on one folder without any window: the files the
// window would list there (with the set's filter pattern, every one checked,
// in the listing order), previewed by the same driver, and with Apply renamed
// by the same batch renamer. Nothing here creates a widget.
struct HeadlessRun {
    QString SettingsFilePath; // RuleSets.ini is beside it
    QString RuleSetName;
    QString Folder;
    bool Apply = false;
    bool SubFolders = false; // Apply renames in the sub-folders too
};

struct HeadlessResult {
    // 0: nothing conflicts (preview) or every file was renamed (Apply);
    // 1: something conflicts or a file was not renamed; 2: nothing was done.
    int ExitCode = 2;
    QStringList Output; // lines for standard output
    QString Error; // one line for standard error ("" when none)
};

HeadlessResult RunRuleSetHeadless(const HeadlessRun& run);
