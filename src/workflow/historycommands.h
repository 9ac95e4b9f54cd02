#pragma once

#include "base/batchplan.h"
#include "base/prompter.h"
#include "workflow/commandreport.h"
#include "workflow/history/batchjournal.h"
#include "workflow/subfolderwalk.h"
#include "workflow/workflowview.h"

#include <QString>

#include <memory>

class ProgressReporter;

// The commands of the rename history beside the main window's Apply and Undo.
// Each reports as Undo does, in the "Message" panel, and lists the files it
// left alone in a message box.

// At start-up, for every batch that never ended and that no run is renaming,
// oldest first: when its files all have their new names, its end is recorded
// with a line in "Message"; else asks "The last rename in FOLDER stopped after
// K of N files." with "Undo" and "Keep" and carries out the answer. True when
// it renamed anything in folderPath (the grid shows stale names then).
bool RunRecoveryCommand(BatchJournal& history, Prompter& ask, WorkflowView& view, const QString& folderPath);

// "Undo the renaming of N file(s) in FOLDER?", asked before a batch is undone
// from the history.
QString HistoryUndoQuestion(const BatchSummary& batch);
// "Undo Batch" of the history window for batch id: asks HistoryUndoQuestion
// (Yes/No, No the default) and on Yes undoes the batch. Returns whether any
// file of folderPath was renamed.
bool RunHistoryUndoCommand(
    BatchJournal& history, Prompter& ask, WorkflowView& view, qint64 id, const QString& folderPath);

// The in-place edit of one name in the folder open as folderFd (its path is
// folderPath), a batch of one file, journaled when there is a history. False
// with *error set when it failed, or with *error empty when the user chose
// not to rename without history.
// A folder row (rows Folders) is renamed as a folder.
bool RunEditRename(BatchJournal* history, Prompter& ask, int folderFd, const QString& folderPath,
    const QString& fromName, const QString& toName, QString* error, BatchRows rows = BatchRows::Files);

// Runs each folder of the sub-folder walk as a batch of its own, kind
// SubFolder, journaled in the history's current command when there is one.
// The caller's thread goes through the folders in the walk's order: a folder
// no longer named by its path (StillTheFolderListed: a link or another
// folder put in its place, or gone) is skipped with its reason, as are those
// the walk could not open as listed (Counts.Skipped), and the walk goes on;
// each other folder is handed to a small pool, a few folders at once
// (folders do not share a lock; the files of one folder do), where its batch
// is planned, journaled and renamed. The batches are journaled one after the
// other in the walk's order, and every question is asked on the caller's
// thread while the pool waits; a folder whose history is refused, or that
// cannot be read, is handed no folder after it, and stops no batch that is
// journaled already. The ends are recorded on the caller's thread in the
// walk's order. With one thread everything runs on the caller's thread.
// Every batch handed over has ended when it returns, also when a folder
// cannot be read (it then throws WorkflowError). progress, when given, is
// told the number of each folder of the walk (from 1) as the walk gets to
// it, right before it is checked.
struct SubFolderRun {
    SubFolderCounts Counts;
    bool Cancelled = false; // the user chose not to rename without history
    bool EndNotRecorded = false; // a folder's end could not be recorded
    std::vector<ProblemLine> Problems; // each file whose rename failed, with why
};
SubFolderRun RunSubFolderBatches(const SubFolderWalk& walk, BatchJournal* history, Prompter& ask,
    const QString& ruleTab, bool checkBeforeEach = false, int threads = SubFolderThreads(),
    ProgressReporter* progress = nullptr);

// The buttons of the recovery question.
inline const QString kRecoveryUndo = QStringLiteral("Undo");
inline const QString kRecoveryKeep = QStringLiteral("Keep");
