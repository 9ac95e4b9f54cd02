#pragma once

#include "rules/records/prompter.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where a batch's file is now, found by its inode in one listing of the
// folder.
enum class FilePlace { AtOld, AtNew, AtTemp, Elsewhere, Missing };
FilePlace LocateFile(const JournalFile& file, const InodeListing& listing);

// A batch that never ended: K of its N files are no longer under their old
// name.
struct InterruptedBatch {
    BatchSummary Batch;
    qint64 Moved = 0;
    qint64 Total = 0;
    QString FolderText; // the folder as the user reads it
};

// The result of putting files back.
struct UndoReport {
    bool Ran = false; // false: refused or cancelled, nothing renamed
    QString Refusal; // why it was refused, "" when it ran or the user said No
    qint64 Renamed = 0;
    qint64 Failed = 0;
    QStringList Skipped; // "name: reason" for each file left alone
};

// The newest batch that did not end, with what the disk shows of it.
std::optional<InterruptedBatch> FindInterrupted(Journal& journal);

// "The last rename in FOLDER stopped after K of N files."
QString InterruptedQuestion(const InterruptedBatch& batch);

// Recovery at start-up. Undo renames back every file that moved, by inode
// and never replacing a file; Keep leaves them and marks the batch ended.
// Either way a file under a temporary name goes back to its old name first.
UndoReport UndoInterrupted(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch);
UndoReport KeepInterrupted(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch);

// "Undo Batch" of the history: a file goes back only if it still has the
// name and inode the batch gave it and its old name is free. A folder
// replaced since, a batch already undone, or a newer batch that renamed the
// same files refuses the whole undo.
UndoReport UndoHistoryBatch(BatchJournal& history, Prompter& ask, qint64 id);

// The text of a report for the user.
QString ReportText(const UndoReport& report);
