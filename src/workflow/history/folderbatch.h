#pragma once

#include "base/batchplan.h"
#include "base/fileops.h"
#include "base/prompter.h"
#include "workflow/history/batchjournal.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The one way every command renames a batch in one folder: Apply, Undo, each
// folder of the sub-folder walk, the in-place edit, Undo Batch of the history
// and the recovery of a batch cut off. The caller opens the folder once and
// checks it; everything after goes through that descriptor: the fresh read
// of the names' inodes, the plan, the journal and the renames.
struct FolderBatchRequest {
    int FolderFd = -1; // the batch's folder, opened and checked by the caller
    QString FolderPath; // as the history names it, ends in "/"
    BatchHeader Header; // kind, rule tab, what it undoes or recovers (the folder is filled in)
    // A move's Inode 0 is filled from a fresh read of the folder, made only
    // when some move lacks its inode.
    std::vector<BatchMove> Moves;
    // The folder's listing when the caller has just read it through FolderFd;
    // else it is read here.
    const InodeListing* Listing = nullptr;
    // Per move, the name the journal gives the file it renames from, where
    // that is not its From ("" : From): a file moved back from a temporary
    // name is journaled under the name its batch was giving it, so that no
    // temporary name is ever journaled as a file's old name.
    std::vector<QByteArray> JournalOldNames;
    // Where the file system offers no rename that never replaces a file,
    // rename after a look that each new name is free (the user agreed).
    bool CheckBeforeEach = false;
    // What the moves rename: files and links, or folders (each source must
    // then be a folder; the batch runs without the kernel's refusal of
    // folders, checked per step). The journal keeps it (BatchHeader::Folders).
    BatchRows Rows = BatchRows::Files;
};

// A batch planned and journaled, not yet run.
struct PreparedBatch {
    std::unique_ptr<FolderRenamer> Renamer;
    BatchPlan Plan;
    QString FolderPath;
    qint64 HistoryId = 0; // 0 without history
    BatchRows Rows = BatchRows::Files;
};

// What a batch did: its plan and each move's outcome, and whether its end is
// in the history.
struct FolderBatchReport {
    BatchPlan Plan;
    BatchResult Result;
    qint64 HistoryId = 0;
    bool EndRecorded = true; // false: the history could not record the end
};

// Reads the inodes, plans the moves and journals the batch before its first
// rename. nullopt when the user chose not to rename without history, or when
// the folder cannot be read (*error then says why): nothing was renamed.
std::optional<PreparedBatch> PrepareFolderBatch(
    FolderBatchRequest request, BatchJournal* history, Prompter& ask, QString* error = nullptr);

// Runs a prepared batch and records how it ended ("Finished", or "Stopped"
// when the observer stopped it), with each failed file's reason.
FolderBatchReport RunPreparedBatch(PreparedBatch batch, BatchJournal* history, StepObserver* observer = nullptr);

// The two halves of RunPreparedBatch. RenamePreparedBatch touches no history
// and may run on a thread of its own, one batch per folder at a time;
// RecordBatchEnd then writes its end from the thread that owns the history
// and sets report.EndRecorded.
FolderBatchReport RenamePreparedBatch(PreparedBatch batch, StepObserver* observer = nullptr);
void RecordBatchEnd(BatchJournal& history, FolderBatchReport& report);

// Both in one go.
std::optional<FolderBatchReport> RunFolderBatch(FolderBatchRequest request, BatchJournal* history, Prompter& ask,
    StepObserver* observer = nullptr, QString* error = nullptr);

// The history's outcome bytes and reasons of a report, in move order.
QByteArray JournalOutcomes(const BatchResult& result);
QStringList JournalReasons(const BatchPlan& plan, const BatchResult& result);

// The text shown when the history could not record the end of a batch.
QString EndNotRecordedText();
