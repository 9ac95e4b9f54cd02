#pragma once

#include "base/prompter.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Where a batch's file is now, found by its inode in one listing of the
// folder: under its old name, its new name, a temporary name (parked), or
// several of them at once (a rename cut off between link and unlink).
struct FileLocation {
    bool AtOld = false;
    bool AtNew = false;
    QList<QByteArray> Temporaries; // temporary names that hold it
    bool Elsewhere = false; // under a name that is none of those
    bool Missing() const { return !AtOld && !AtNew && Temporaries.isEmpty() && !Elsewhere; }
    // No longer (only) under its old name.
    bool Moved() const { return AtNew || !Temporaries.isEmpty(); }
};
FileLocation LocateFile(const JournalFile& file, const InodeListing& listing);

// A batch that never ended: K of its N files are no longer under their old
// name. Complete: every file is under its new name and nowhere else (only
// the end was not recorded).
struct InterruptedBatch {
    BatchSummary Batch;
    qint64 Moved = 0;
    qint64 Total = 0;
    QString FolderText; // the folder as the user reads it
    bool Complete = false;
};

// The result of putting files back.
struct UndoReport {
    bool Ran = false; // false: refused or cancelled, nothing renamed
    QString Refusal; // why it was refused, "" when it ran or the user said No
    qint64 Renamed = 0;
    qint64 Failed = 0;
    QStringList Skipped; // "name: reason" for each file left alone
    bool EndNotRecorded = false; // the history could not record how it ended
};

// Every batch that did not end and that no run is renaming now, oldest first,
// with what the disk shows of each; the first of them.
std::vector<InterruptedBatch> FindAllInterrupted(Journal& journal);
std::optional<InterruptedBatch> FindInterrupted(Journal& journal);

// A batch whose files all have their new names: its end is recorded as
// "Finished". False when the history could not record it.
bool RecordCompleted(Journal& journal, const InterruptedBatch& batch);
// "The rename in FOLDER had finished; its end is now recorded in the history."
QString CompletedText(const InterruptedBatch& batch);

// "The last rename in FOLDER stopped after K of N files."
QString InterruptedQuestion(const InterruptedBatch& batch);

// Recovery at start-up. Undo renames back every file that moved, by inode
// and never replacing a file; Keep leaves them and marks the batch ended.
// Either way a file under a temporary name goes back to its old name, and a
// file found under two names loses the extra link. Recovery works from the
// batch's own journal and the disk, so a recovery cut off is simply run again:
// the batch stays unended until its recovery has ended.
UndoReport UndoInterrupted(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch);
UndoReport KeepInterrupted(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch);

// "Undo Batch" of the history: a file goes back only if it still has the
// name and inode the batch gave it and its old name is free. A folder
// replaced since, a batch already undone, or a newer batch that renamed the
// same files refuses the whole undo.
UndoReport UndoHistoryBatch(BatchJournal& history, Prompter& ask, qint64 id);

// The text of a report for the user.
QString ReportText(const UndoReport& report);
