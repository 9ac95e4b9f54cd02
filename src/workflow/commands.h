#pragma once

#include "base/fileops.h"
#include "base/prompter.h"
#include "rules/generators.h"
#include "workflow/filegridmodel.h"
#include "workflow/folderitem.h"
#include "workflow/history/batchjournal.h"
#include "workflow/progress.h"
#include "workflow/subfolderwalk.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// The keyed panels of the status bar, in their order on it.
enum class StatusPanel { Message, Files, Conflicts, Clock };
// Their keys, "Message", "Files", "Conflicts" and "Clock", in the order of
// StatusPanel, which is their order on the status bar.
const QStringList& StatusPanelKeys();
// The panel with that key (matched exactly), if any.
std::optional<StatusPanel> StatusPanelFromKey(const QString& key);
QString StatusPanelKey(StatusPanel panel);

// What Preview, Apply and Undo need of the main window besides the grid.
class WorkflowView {
public:
    virtual ~WorkflowView() = default;
    virtual void ShowStatusMessage(const QString& sData, const QString& sPanelKey) = 0;
    virtual void SetBusy(bool busy) = 0; // busy pointer on / default pointer
    virtual void SetApplyEnabled(bool enabled) = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
};

// Asked between two steps of a running batch whether the user wants it to
// stop (Esc, or the "Stop" button). The window sets it; a batch takes it only
// between cycles, never inside one.
class BatchStop {
public:
    virtual ~BatchStop() = default;
    virtual bool Requested() = 0;
    // Around the steps of each batch: only then is a stop taken.
    virtual void Started() { }
    virtual void Ended() { }
};

// What Apply or Undo did, record by record (by plan or undo-list position -
// 1), made from the batch's own report: the grid's statuses, the summary, the
// history's outcomes and the command line's exit status all come from it.
struct CommandReport {
    enum class Outcome : quint8 { NotTried, Renamed, Unchanged, Blocked, Failed };
    bool Ran = false; // false: refused, cancelled or failed before the batch ran
    std::vector<Outcome> Outcomes;
    std::vector<qint32> Errors; // a RenameError code per failed record, else 0
    bool Stopped = false; // the user stopped the batch
    bool EndNotRecorded = false; // the history could not record its end
    qint64 HistoryId = 0;

    qint64 Count(Outcome o) const { return qint64(std::count(Outcomes.cbegin(), Outcomes.cend(), o)); }
};

// "Stopped after K of N files."
QString StoppedQuestion(qint64 done, qint64 total);
// Asked before Apply in a folder whose file system cannot rename without the
// risk of replacing a file: "... Rename with a check before each file instead?"
QString UnsafeRenameQuestion();

// The main window's renaming state, lent to the commands.
struct Workbench {
    FileGridModel& Grid;
    RenameSession& Session;
    Prompter& Ask;
    WorkflowView& View;
    QString CurrentFolderPath; // ends in "/"
    qint32 ForeColor = 0; // the grid text colour of the settings
    // Progress of the long loops; none shown without a view. The clock runs
    // from the start of the command (nullptr: the command starts its own).
    ProgressView* Progress = nullptr;
    ProgressClock* Clock = nullptr;
    // The current folder as it was opened when it was listed. Apply and Undo
    // rename through it and refuse when the path now leads elsewhere; when it
    // is null or not open they open CurrentFolderPath themselves.
    const ListedFolder* Folder = nullptr;
    // The rename history, told about every batch before its first rename;
    // none in tests that do not look at it.
    BatchJournal* History = nullptr;
    QString RuleTab {}; // the key of the active rule tab, for the history
    BatchStop* Stop = nullptr; // none: a batch runs to its end
    // A preview while typing: it keeps the undo list and Undo as they are.
    bool LivePreview = false;
    // Files that appeared in the folder since it was listed, which the grid
    // shows only after F5: the preview says so.
    qint64 NewFiles = 0;
};

// An error that ends a command (a rule box that does not convert, a folder
// that cannot be listed); its text is the description shown to the user.
class WorkflowError : public std::runtime_error {
public:
    explicit WorkflowError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }
    QString Description() const { return m_description; }

private:
    QString m_description;
};

// Preview after ValidateRuleInput passed. On success the planned names are
// checked against the folder and each other (MarkPlanConflicts); on any
// failure the plan is emptied and Apply disabled, Undo keeps its state. runGenerator converts the rule
// inputs and calls the tab's preview generator; it returns the generator's
// result, or throws WorkflowError when an input does not convert.
void RunPreviewCommand(Workbench& bench, const std::function<bool()>& runGenerator);
// The same, handing runGenerator the grid to read: through it the preview
// shows how far the generator got.
void RunPreviewCommand(Workbench& bench, const std::function<bool(const RowSource& rows)>& runGenerator);

// Apply. subFolderPass is asked for only when applyInSubFolder is on and the
// user agreed; it returns RenameSubFolderFiles's result or throws WorkflowError.
// Records marked as conflicts are not renamed: when there are any, the user
// is asked first, and on No nothing happens. The batch is planned as a graph
// (PlanBatch), so chains, swaps and cycles succeed; each row then shows the
// name its file really has.
// When the user stops the batch, asks "Stopped after K of N files." with
// "Undo" and "Keep".
// The sub-folder question is asked only when there is a sub-folder to walk;
// subFolderDetails, when given, lists what the walk would rename for its
// "Show Details..." area.
CommandReport RunApplyCommand(Workbench& bench, bool applyInSubFolder, const std::function<bool()>& subFolderPass,
    const std::function<QString()>& subFolderDetails = {});

// The details of the sub-folder question: "FOLDER/OLD -> FOLDER/NEW" per
// line, the first kSubFolderDetailLines of total, then "and N more".
inline constexpr qint64 kSubFolderDetailLines = 1000;
QString SubFolderDetailsText(const std::vector<std::pair<QString, QString>>& lines, qint64 total);

// Renames the undo list back, cycles included; each status goes on the row
// that shows the file now (none when no row does).
CommandReport RunUndoCommand(Workbench& bench);

// Checks the plan against the current folder's entries and against itself,
// marks the "New File Name" cell of every record that cannot be applied (or
// deserves a warning) and shows the count in the "Conflicts" panel. Returns
// the number of records that cannot be applied.
qint32 MarkPlanConflicts(Workbench& bench);
// The same, its progress timed by clock (that of the command it is part of).
qint32 MarkPlanConflicts(Workbench& bench, ProgressClock& clock);

// The grid was refilled (a pattern commit): its rows no longer match the
// plan, so the plan is emptied and Apply disabled; Undo keeps its state.
void PlanInvalidated(Workbench& bench);

// Forgets the last preview: the plan is emptied, "New File Name" cleared and
// Apply disabled; the undo list and Undo keep their state. For a rule that
// can plan nothing at all, such as a regular expression that does not compile.
void DropPreview(Workbench& bench);

// The in-place edit of the name in row: renames the file within folderPath
// from original to the row's new "File Name" text, which must be a bare file
// name, and on success brings the row's "Extension" up to date. On failure
// the cell gets original back and error the reason. The rename is a batch of
// one file, through the listed folder's descriptor when folder is given (and
// refused when the path no longer leads to it); with a history it is
// journaled, and error is then empty when the user chose not to rename
// without history.
bool RenameEditedName(FileGridModel& grid, int row, const QString& folderPath, const QString& original, QString* error,
    BatchJournal* history = nullptr, Prompter* ask = nullptr, const ListedFolder* folder = nullptr);

// "N file(s) renamed successfully." and " Unable to rename M file(s)", as
// Apply and Undo report them.
QString RenameSummary(qint64 renamed, qint64 failed);
