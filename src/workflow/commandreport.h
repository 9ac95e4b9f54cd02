#pragma once

#include "base/filestore.h"
#include "workflow/history/journal.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// What became of one file of a command.
enum class RecordOutcome : quint8 {
    NotTried, // the batch stopped before its step
    Renamed,
    Unchanged, // its new name is its old name: no rename
    Blocked, // the check found that its new name cannot be applied; left alone
    Failed, // the rename was tried and refused (Errors says why)
};

// Why a command renamed nothing at all.
enum class Refusal : quint8 {
    None, // it ran
    NothingToDo, // no plan, or nothing to put back
    FolderChanged, // the listed folder's path now leads elsewhere
    BlockedDeclined, // the user would not rename the others of a plan with blocked names
    UnsafeDeclined, // nor rename with a look before each file where renames may replace one
    NoHistory, // nor without the rename history (HistoryReason: why it cannot be written)
    Failed, // a failure before the first rename (Error says why)
};

// A sub-folder the walk left alone, and why in words ("no longer the folder
// that was listed"). Path is the folder's path without a trailing "/".
struct SkippedFolder {
    QString Path;
    QString Reason;
};

// The sub-folder walk's part of an Apply: its batches' counts.
struct SubFolderCounts {
    bool Asked = false; // there were sub-folders and the user was asked
    bool Walked = false; // the user agreed and the walk ran
    qint64 Folders = 0; // batches run
    qint64 Renamed = 0;
    qint64 Unchanged = 0;
    qint64 Failed = 0;
    qint64 NotTried = 0;
    // The folders the walk skipped and renamed nothing in, in the walk's
    // order: a sub-folder that could no longer be opened as the folder that
    // was listed (a link or another folder in its place, or gone); the walk
    // went on with the others.
    std::vector<SkippedFolder> Skipped;
};

// What Apply, Undo or the in-place edit did, record by record: the grid's
// statuses and tooltips, the summary, the messages and the command line's
// lines and exit status are all made from it, each by one function.
struct CommandReport {
    BatchKind Kind = BatchKind::Apply;
    Refusal Refused = Refusal::None;
    QString Error; // a failure's description, shown after "Unable to rename files."
    QString FailureText; // a failure that has its own message (the rule's), shown as it is
    QString HistoryReason; // Refusal::NoHistory: why the history cannot be written
    // Per record of the plan (or undo list), by position - 1.
    std::vector<FileId> Files;
    std::vector<RecordOutcome> Outcomes;
    std::vector<qint32> Errors; // a RenameError code per failed record, else 0
    // Why each failed record failed, in words ("Permission denied"), by record index.
    QHash<qint32, QString> Reasons;
    SubFolderCounts SubFolders;
    bool Stopped = false; // the user stopped the batch between two steps
    // After a stop the user chose to put back what was renamed: that Undo.
    std::shared_ptr<const CommandReport> PutBack;
    bool EndNotRecorded = false; // the history could not record the end of a batch
    qint64 HistoryId = 0; // the command's first batch in the history; 0: none

    bool Ran() const { return Refused == Refusal::None; }
    qint64 Count(RecordOutcome o) const { return qint64(std::count(Outcomes.cbegin(), Outcomes.cend(), o)); }
};

// "N file(s) renamed successfully. Unable to rename M file(s)": the renamed
// files of the batch and the walk (an unchanged name of the walk counts as
// renamed), and those that failed or were blocked (a file of the walk not
// tried counts as failed); then "1 folder skipped (Show Problems...)" when
// the walk skipped any. "" when nothing was counted.
QString SummaryText(const CommandReport& report);
// "N file(s) renamed successfully." and " Unable to rename M file(s)", as
// Apply and Undo report them.
QString RenameSummary(qint64 renamed, qint64 failed);
// "1 folder skipped", "3 folders skipped": the sub-folders the walk left
// alone, which SummaryText follows with " (Show Problems...)".
QString SkippedFoldersText(qint64 skipped);

// The message box a report calls for, if any: a failure ("Unable to rename
// files." and why), a folder that changed, the history that could not record
// a batch's end.
struct ReportMessage {
    QString Text;
    bool Critical = true;
};
std::vector<ReportMessage> ReportMessages(const CommandReport& report);

// The texts of the questions the commands ask.
// "Stopped after K of N files."
QString StoppedQuestion(qint64 done, qint64 total);
// Asked before Apply in a folder whose file system cannot rename without the
// risk of replacing a file: "... Rename with a check before each file instead?"
QString UnsafeRenameQuestion();
// "The folder F has changed since it was listed."
QString FolderChangedText(const QString& folderPath);
