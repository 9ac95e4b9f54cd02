#pragma once

#include "base/prompter.h"
#include "workflow/commands.h"
#include "workflow/history/batchjournal.h"

#include <QString>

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
bool RunEditRename(BatchJournal* history, Prompter& ask, int folderFd, const QString& folderPath,
    const QString& fromName, const QString& toName, QString* error);

// Runs each folder of the sub-folder walk as a batch of its own, kind
// "Sub-folder", journaled in the history's current command when there is one.
class SubFolderBatches : public FolderBatchRunner {
public:
    // checkBeforeEach: as FolderBatchRequest's, for every folder of the walk.
    SubFolderBatches(BatchJournal* history, Prompter& ask, const QString& ruleTab, bool checkBeforeEach = false);
    std::optional<BatchResult> RunFolderBatch(
        int folderFd, const QString& folderPath, std::vector<BatchMove> moves) override;
    // A folder's end could not be recorded in the history.
    bool EndNotRecorded() const { return m_endNotRecorded; }

private:
    BatchJournal* m_history;
    Prompter& m_ask;
    QString m_ruleTab;
    bool m_checkBeforeEach;
    bool m_endNotRecorded = false;
};

// The buttons of the recovery question.
inline const QString kRecoveryUndo = QStringLiteral("Undo");
inline const QString kRecoveryKeep = QStringLiteral("Keep");
