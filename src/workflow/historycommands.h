#pragma once

#include "base/prompter.h"
#include "workflow/commands.h"
#include "workflow/history/batchjournal.h"

#include <QString>

#include <memory>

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
// Each batch is planned and journaled on the walk's thread, in the walk's
// order, so that every question is asked there and a walk that stops hands
// over no folder after the one it stopped in; with more than one thread the
// renames then run on a small pool, a few folders at once (folders do not
// share a lock; the files of one folder do), and the ends are recorded on the
// walk's thread as the folders finish.
class SubFolderBatches : public FolderBatchRunner {
public:
    // checkBeforeEach: as FolderBatchRequest's, for every folder of the walk.
    // threads: how many folders are renamed at once; 1 renames each folder
    // before the walk goes on.
    SubFolderBatches(BatchJournal* history, Prompter& ask, const QString& ruleTab, bool checkBeforeEach = false,
        int threads = DefaultThreads());
    ~SubFolderBatches() override;
    SubFolderBatches(const SubFolderBatches&) = delete;
    SubFolderBatches& operator=(const SubFolderBatches&) = delete;

    std::optional<BatchResult> RunFolderBatch(
        int folderFd, const QString& folderPath, std::vector<BatchMove> moves) override;
    void Finish(RenameSession& session) override;
    // A folder's end could not be recorded in the history.
    bool EndNotRecorded() const { return m_endNotRecorded; }

    // Up to four, never more than the machine's cores.
    static int DefaultThreads();

private:
    struct Pool;
    // Waits until no more than idleAt batches are still renaming, then
    // records the end of every batch renamed so far.
    void settle(qsizetype idleAt = 0);

    BatchJournal* m_history;
    Prompter& m_ask;
    QString m_ruleTab;
    bool m_checkBeforeEach;
    bool m_endNotRecorded = false;
    int m_threads;
    std::unique_ptr<Pool> m_pool; // with more than one thread
    BatchResult m_counts; // of the batches renamed and not yet given to a session
};

// The buttons of the recovery question.
inline const QString kRecoveryUndo = QStringLiteral("Undo");
inline const QString kRecoveryKeep = QStringLiteral("Keep");
