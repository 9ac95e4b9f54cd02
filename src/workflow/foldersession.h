#pragma once

#include "base/fileops.h"
#include "base/prompter.h"
#include "rules/generators.h"
#include "workflow/commands.h"
#include "workflow/filelist.h"
#include "workflow/rulecontrols.h"

#include <QString>

#include <functional>

class BatchJournal;
class FileGridModel;
struct GlobalSettingsRecord;

// What the window holds of one folder and its renaming, without a widget:
// the folder, opened once when it is listed, the file list with its
// pattern, the plan and the undo list, the rename history and where progress
// is shown. The main window and the command line both drive it; they differ
// only in the prompter and the view they hand in.
class FolderSession {
public:
    FolderSession(FileGridModel& grid, const GlobalSettingsRecord& settings);
    FolderSession(const FolderSession&) = delete;
    FolderSession& operator=(const FolderSession&) = delete;

    // The history every batch is journaled in; none renames without history.
    void SetHistory(BatchJournal* history) { m_history = history; }
    BatchJournal* History() const { return m_history; }
    // Where long steps show how far they got; none shows nothing. clock
    // nullptr: real time.
    void SetProgress(ProgressView* view, ProgressClock* clock)
    {
        m_progress = view;
        m_clock = clock;
    }

    // Opens folderPath (it gets a trailing "/") and lists it with the current
    // pattern through that one descriptor: every rename of the session goes
    // through it. False when the folder cannot be opened or read; the grid is
    // then emptied. The plan lives on until the next preview (the caller
    // disables Apply and Undo: their rows are gone).
    bool Open(const QString& folderPath, QString* error = nullptr);
    // Lists the open folder again with its pattern.
    bool Reload(QString* error = nullptr);

    enum class PatternChange { Unchanged, Relisted, Invalid, NoFolder };
    // A new filter pattern. Relisted: the grid holds the folder's files for it
    // and the plan is gone (the undo list names its files and stays).
    PatternChange CommitPattern(const QString& pattern, Prompter& ask, WorkflowView& view);
    QString Pattern() const { return m_file1.Pattern(); }

    QString FolderPath() const { return m_folderPath; } // ends in "/"; "" before the first Open
    const ListedFolder& Folder() const { return m_listed; }
    RenameSession& State() { return m_state; }
    const RenameSession& State() const { return m_state; }

    // The commands' view of the session, for a command run with ask and view.
    Workbench Bench(Prompter& ask, WorkflowView& view, const QString& ruleTab = QString(), BatchStop* stop = nullptr);

    // The preview of the rule in controls, whose inputs passed
    // ValidateRuleInput.
    // live: a preview while typing, which keeps the undo list and Undo.
    // Files that appeared in the folder since it was listed and that the
    // grid would list after F5 (not hidden, matching the filter).
    qint64 NewFilesSinceListing() const;
    void Preview(
        Prompter& ask, WorkflowView& view, const RuleControls& controls, bool live = false, BatchStop* stop = nullptr);
    // Apply of the plan; with applyInSubFolder (and the user's Yes) each
    // sub-folder's files first, with the rule ruleArgs gives when the walk
    // enters the folder.
    CommandReport Apply(Prompter& ask, WorkflowView& view, const QString& ruleTab, bool applyInSubFolder,
        const std::function<RuleArgs()>& ruleArgs, BatchStop* stop = nullptr);
    CommandReport Undo(Prompter& ask, WorkflowView& view, BatchStop* stop = nullptr);
    // The in-place edit of row's name, as RenameEditedName does it.
    bool RenameEdited(int row, const QString& original, QString* error, Prompter& ask);

private:
    // Lists the folder into the grid, keeping its names for the check.
    bool listWatched(QString* error);
    FileGridModel& m_grid;
    const GlobalSettingsRecord& m_settings;
    BatchJournal* m_history = nullptr;
    ProgressView* m_progress = nullptr;
    ProgressClock* m_clock = nullptr;
    ListedFolder m_listed;
    FileList m_file1;
    FileList m_subFolderFiles;
    QString m_folderPath;
    RenameSession m_state;
};
