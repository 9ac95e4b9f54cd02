#pragma once

#include "base/filestore.h"
#include "workflow/history/journal.h"

#include <QHash>
#include <QString>
#include <QStringList>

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

// A line of the problems list ("Show Problems..."): a file whose rename
// failed, one the user's answer left alone, or a folder of the sub-folder
// walk that was left out (File empty), with why in words.
struct ProblemLine {
    enum class Kind : quint8 { Failed, Skipped, FolderSkipped };
    Kind LineKind = Kind::Failed;
    QString File; // the name it has; "" for a folder
    QString Folder; // its folder's path, as the user writes it
    QString Reason;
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
    // Why each failed or blocked record was not renamed, in words
    // ("Permission denied", "same name as row 3"), by record index.
    QHash<qint32, QString> Reasons;
    SubFolderCounts SubFolders;
    // Problems that are no record of the plan: a sub-folder's file that
    // failed, a sub-folder the walk left out. ProblemLines lists them after
    // the records'.
    std::vector<ProblemLine> OtherProblems;
    bool Stopped = false; // the user stopped the batch between two steps
    // After a stop the user chose to put back what was renamed: that Undo.
    std::shared_ptr<const CommandReport> PutBack;
    bool EndNotRecorded = false; // the history could not record the end of a batch
    qint64 HistoryId = 0; // the command's first batch in the history; 0: none
    // Per record, when sidecars moved with their files (workflow/sidecars.h):
    // kRow for a row of its own, else the index of its file's record
    // (kSidecarAlone: that is not among the records). Empty: no sidecars.
    std::vector<qint32> SidecarOf;
    static constexpr qint32 kRow = -1;
    static constexpr qint32 kSidecarAlone = -2;

    bool Ran() const { return Refused == Refusal::None; }
    bool IsSidecar(qint32 record) const
    {
        return record >= 0 && size_t(record) < SidecarOf.size() && SidecarOf[size_t(record)] != kRow;
    }
    qint64 Count(RecordOutcome o) const { return qint64(std::count(Outcomes.cbegin(), Outcomes.cend(), o)); }
};

// What a command did, each outcome counted apart: the files renamed, those
// whose new name is their old name, those the user's answer left alone
// (blocked rows after "Rename the other files?"), those not tried (a stop)
// and those whose rename failed, the walk's files included.
struct SummaryCounts {
    qint64 Renamed = 0;
    qint64 Unchanged = 0;
    qint64 Skipped = 0;
    qint64 NotTried = 0;
    qint64 Failed = 0;
    // Sidecars renamed with their files, counted apart (a sidecar is no row);
    // one that failed counts as a file that failed, one blocked with its file
    // not at all.
    qint64 Sidecars = 0;
};
SummaryCounts SummaryCountsOf(const CommandReport& report);
// The status bar's summary: "N file(s) renamed successfully.", then
// " S sidecar file(s) renamed with them.", "U file(s) unchanged.", "S file(s)
// skipped.", "T file(s) not tried.", and
// last "Unable to rename F file(s)" (after a space; alone, with its leading
// space), each only when its count is not 0; then "1 folder skipped (Show
// Problems...)" when the walk skipped any; "" when nothing was counted.
QString SummaryText(const CommandReport& report);
QString SummaryText(const SummaryCounts& counts);
// "N file(s) renamed successfully." and " Unable to rename M file(s)", as
// Apply and Undo report them (with sidecars, their sentence between).
QString RenameSummary(qint64 renamed, qint64 failed);
// "1 folder skipped", "3 folders skipped": the sub-folders the walk left
// alone, which SummaryText follows with " (Show Problems...)".
QString SkippedFoldersText(qint64 skipped);

// The problems list of a report: every failed and every skipped record
// (named as the store holds it now, with its folder and why), then the
// OtherProblems, then those of the Undo that put a stopped batch back.
std::vector<ProblemLine> ProblemLines(const CommandReport& report, const FileStore& store);
// A folder's path as a problem line shows it: without its trailing "/".
QString ProblemFolderText(const QString& folderPath);
// The lines as text to copy: one a line, file, folder and reason separated
// by tabs, under a heading line.
QString ProblemLinesText(const std::vector<ProblemLine>& lines);

// What a preview planned, for the status bar's word on it.
struct PreviewCounts {
    qint64 Planned = 0; // records of the plan
    qint64 Changing = 0; // records whose new name is not the old name
    // Files that keep their names because the template needs a value they
    // lack, and the values' token names ("Artist"), in the order first met.
    qint64 Lacking = 0;
    QStringList LackedValues;
    qint64 WithoutLine = 0; // files the list of names has no usable line for
};
// "Done." or, where no name changes, "Nothing to rename: every new name is
// the old name."; files the rule could not name are counted after it
// ("Nothing to rename: 12 file(s) lack a value the template needs (Artist).").
QString PreviewSummaryText(const PreviewCounts& counts);

// Said once after a preview that renames names with more than one dot
// while the extension starts at the first: "Names with several dots keep
// everything after the first dot as their extension (File > Preferences)."
QString SeveralDotsHint();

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
