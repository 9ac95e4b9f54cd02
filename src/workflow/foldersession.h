#pragma once

#include "base/cfiles.h"
#include "base/fileops.h"
#include "base/filestore.h"
#include "base/prompter.h"
#include "rules/generators.h"
#include "workflow/commandreport.h"
#include "workflow/conflicts.h"
#include "workflow/filelist.h"
#include "workflow/rulecontrols.h"
#include "workflow/treelisting.h"
#include "workflow/workflowview.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class BatchJournal;
class FileGridModel;
class ProgressClock;
class ProgressView;
struct FolderBatchReport;
struct FolderBatchRequest;
struct GlobalSettingsRecord;
struct SubFolderWalk;

// What an Apply renamed, to put back: per file its folder (in the store's
// table of folders), its inode, its name now and its name before, and its id
// while the store is the listing it was renamed from.
class RenamedFiles {
public:
    // Room for this many files and name bytes, so that the list grows once.
    void Reserve(qint32 files, qsizetype nameBytes);
    // sidecarOf: as CommandReport::SidecarOf, by index in this list;
    // isFolder: a folder row, renamed as a folder.
    void Add(qint32 folder, FileId file, quint64 inode, QByteArrayView before, qint32 sidecarOf = CommandReport::kRow,
        bool isFolder = false);
    qint32 Count() const { return qint32(m_files.size()); }
    qint32 Folder(qint32 i) const { return m_files[size_t(i)].Folder; }
    bool IsFolder(qint32 i) const { return m_files[size_t(i)].IsFolder; }
    FileId File(qint32 i) const { return m_files[size_t(i)].Id; }
    quint64 Inode(qint32 i) const { return m_files[size_t(i)].Inode; }
    // The name the file has now: the store's while the ids hold, then the
    // one it had when they were forgotten.
    QByteArrayView Now(qint32 i, const FileStore& store) const;
    QByteArrayView Before(qint32 i) const;
    qint32 SidecarOf(qint32 i) const { return m_files[size_t(i)].SidecarOf; }
    bool HasSidecars() const { return m_sidecars; }
    // The store is listed again: the names the files have now are kept, the
    // ids go.
    void ForgetIds(const FileStore& store);
    void Clear() { *this = RenamedFiles(); }

private:
    struct Entry {
        qint32 Folder;
        FileId Id; // kNoFile once forgotten
        quint64 Inode;
        quint32 BeforeAt;
        quint32 NowAt; // once the id is forgotten
        quint16 BeforeLength;
        quint16 NowLength;
        qint32 SidecarOf;
        bool IsFolder;
    };
    std::vector<Entry> m_files;
    QByteArray m_names;
    bool m_sidecars = false;
};

// What the window holds of the files it lists and their renaming, without a
// widget: the store of listed files (each folder opened once, when it is
// listed), the filter pattern, the plan with its check, the undo list, the
// rename history and where progress is shown. The main window and the
// command line both drive it through these commands; they differ only in
// the prompter and the view they hand in, and show what the commands return.
class FolderSession {
public:
    FolderSession(FileGridModel& grid, const GlobalSettingsRecord& settings);
    ~FolderSession();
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
    // Asked between two steps of a batch (and while a long preview runs)
    // whether to stop; none: commands run to their end.
    void SetStop(BatchStop* stop) { m_stop = stop; }
    // The kind Apply journals its batch as: Apply, or EditList for the
    // command line's list of names edited in the user's editor.
    void SetApplyKind(BatchKind kind) { m_applyKind = kind; }
    // How many sub-folders Apply renames at once; 0: as many as suits the
    // machine (SubFolderThreads).
    void SetSubFolderThreads(int threads) { m_subFolderThreads = threads; }
    // For a listing that is never shown (the command line's): no rule reads
    // a file's size or time from the listing, so none is read where the
    // folder's own entries tell a regular file and its inode
    // (FileList::SetNamesOnly); the Size and Modified columns stay 0.
    void SetListNamesOnly(bool on) { m_file1.SetNamesOnly(on); }
    // Whether folders listed whole beside the first one are watched (the
    // window). A run that ends in a moment (the command line) reads them
    // afresh when they are checked instead: each watch holds an inotify
    // instance, and closing one waits for the kernel's grace period, about
    // 16 ms, at the latest when the process exits.
    void SetWatchAddedFolders(bool on) { m_watchAdded = on; }

    // Opens folderPath (it gets a trailing "/") and lists it with the current
    // pattern through that one descriptor: every rename of its files goes
    // through it. False when the folder cannot be opened or read; the grid is
    // then emptied. The plan and the undo list are gone: their files are not
    // this listing's.
    bool Open(const QString& folderPath, QString* error = nullptr);
    // Lists the open folder again with its pattern (F5).
    bool Reload(QString* error = nullptr);
    // Lists another folder's files (with the current pattern) into the same
    // store, through a descriptor of its own: a plan over both is renamed as
    // one batch per folder, one command. The plan is gone; the grid shows
    // every listed file, none checked. False when the folder cannot be
    // opened or read; the files listed before stay.
    bool AddFolder(const QString& folderPath, QString* error = nullptr);

    enum class PatternChange { Unchanged, Relisted, Invalid, NoFolder };
    // A new filter pattern. Relisted: the grid holds the folder's files for it
    // and the plan is gone (the undo list names its files and stays).
    PatternChange CommitPattern(const QString& pattern, WorkflowView& view);
    QString Pattern() const { return m_file1.Pattern(); }

    // What the grid lists beside each folder's files, from the next listing
    // on: with includeFolders the folder's sub-folders as rows ("Include
    // Folders"), with subFolders the files of every folder below each listed
    // one, to any depth ("List Sub-Folders"; Apply then runs no sub-folder
    // pass of its own). Both off by default.
    void SetIncludeFolders(bool on);
    bool IncludesFolders() const { return m_file1.IncludesFolders(); }
    void SetListSubFolders(bool on) { m_listSubFolders = on; }
    bool ListsSubFolders() const { return m_listSubFolders; }
    // Lists every folder again for the options as they are now, as a new
    // pattern does (Relisted: the plan is gone, the undo list stays).
    PatternChange Relist(WorkflowView& view);

    // The window's arguments FILE...: the folder of each file (or the
    // folder itself without "Include Folders", or with a single argument)
    // listed, the first one's folder first, as Open lists one. Returns the
    // rows the arguments name (every row of a folder given), which are the
    // ones to check; a file that the filter leaves out is listed anyway.
    // Empty, with *error, when the first cannot be listed; a later path that
    // cannot be listed is left out and named in *error.
    std::vector<FileId> OpenItems(const QStringList& paths, QString* error = nullptr);
    // "Add Files..." and a drop: each path's row added to the grid after
    // those it has (their checks and order kept), in a folder the grid holds
    // or a new one; a folder without "Include Folders" adds its files. Rows
    // the grid has already are not added again. Returns the rows the paths
    // name; the plan is gone. A path that cannot be listed is named in
    // *error.
    std::vector<FileId> AddItems(const QStringList& paths, WorkflowView& view, QString* error = nullptr);
    // Folders below a listed one that the last listing could not read
    // ("PATH: why").
    const QStringList& UnreadableFolders() const { return m_unreadable; }
    // The last listing's walk below a folder was stopped (Esc, "Stop"):
    // the folders below it are not listed.
    bool ListingStopped() const { return m_treeStopped; }
    // The grid holds folders the user picked beside the first one (the
    // folders listed below a folder are not counted).
    bool ListsSeveralFolders() const;

    // The folder of the first listed files: ends in "/"; "" before Open.
    QString FolderPath() const;
    const FileStore& Store() const { return m_store; }
    FileGridModel& Grid() { return m_grid; }
    // The listed folder, opened when it was listed; null before Open.
    const ListedFolder* Folder() const;
    // Files that appeared in the listed folder since it was listed and that
    // the grid would list after F5 (not hidden, matching the filter).
    qint64 NewFilesSinceListing() const;

    // The preview of the rule in controls over the checked rows, in the
    // grid's order: the controls are validated, the old preview dropped, the
    // rule converted once (and kept for the sub-folder walk of the Apply
    // that follows), the plan checked against the folders and itself, and
    // the grid shown the new names and marks. A message goes to ask (a
    // failure, or the validation's, which may also shorten the sequence boxes
    // of controls to their mask). live: a preview while typing, which keeps
    // the undo list and Undo.
    void Preview(Prompter& ask, WorkflowView& view, RuleControls& controls, bool live = false);
    // The same for a rule converted already (ruleTab: its tab's key, for the
    // history).
    void Preview(
        Prompter& ask, WorkflowView& view, const RuleArgs& args, const QString& ruleTab = QString(), bool live = false);
    // The plan as the preview left it, with the check's marks: one entry per
    // record whose name changes or that is marked.
    struct PlannedName {
        FileId File = kNoFile;
        QString OldName;
        QString NewName;
        std::optional<QString> Reason; // why it cannot be applied, or a warning
        bool Blocks = false;
        // Its folder below the one the grid's rows share ("Folder"); "" there.
        QString Folder;
    };
    std::vector<PlannedName> PlannedNames() const;
    // A plan is waiting for Apply (something to rename).
    bool CanApply() const { return m_canApply; }
    bool CanUndo() const { return m_undo.Count() > 0; }

    // Apply of the plan: with applyInSubFolder (and the user's Yes) each
    // sub-folder's files first, by the rule of the preview. Records marked
    // as conflicts are not renamed: when there are any, the user is asked
    // first, and on No nothing happens. Each row then shows what became of
    // its file, and the status bar the summary.
    CommandReport Apply(Prompter& ask, WorkflowView& view, bool applyInSubFolder);
    // Undo of the last Apply: its renames back, cycles included.
    CommandReport Undo(Prompter& ask, WorkflowView& view);
    // The in-place edit of a file's name: renamed to newName, which must be a
    // bare file name, as a batch of one file through its folder's
    // descriptor, journaled with the history; Apply then leaves the file
    // alone. Refused (Failed) with Error saying why, or NoHistory when the
    // user chose not to rename without history.
    CommandReport RenameEdited(FileId file, const QString& newName, Prompter& ask);

    // What Apply's sub-folder pass would rename with the rule of the
    // preview, without renaming: "FOLDER/OLD" and "FOLDER/NEW" per file, the
    // folder relative to the listed one, in the walk's order (the first
    // limit of them; total gets how many). Throws WorkflowError when a
    // sub-folder cannot be read.
    std::vector<std::pair<QString, QString>> SubFolderRenames(qint64 limit, qint64* total) const;

    // The plan's names depend on the rows' order: its rule numbers the
    // files in grid order (AlphaNumeric, a running Date, a Template with a
    // counter, List), or equal names were numbered in that order.
    bool PlanFollowsRowOrder() const { return m_plan && m_planFollowsOrder; }
    // The rows were sorted or moved: a plan that follows their order is
    // made again by its rule over the rows in their new order (with
    // "Preview while typing"), or else dropped, Apply disabled until the
    // next Preview. Any other plan stays, and so does one whose files are
    // still in their order.
    void RowOrderChanged(Prompter& ask, WorkflowView& view);

    // The names split another way ("Extension after the last dot"): the
    // "Extension" column shows it, and a plan made the old way is gone.
    void NamesSplitChanged(WorkflowView& view);
    // Forgets the plan (the rows changed under it: a pattern commit, names
    // split another way); Apply disabled, Undo kept. clearNames also empties
    // "New File Name".
    void Invalidate(WorkflowView& view, bool clearNames = false);

private:
    // How a folder of the store came to be listed.
    struct HeldFolder {
        enum class Way : quint8 {
            Whole, // its files as the filter lists them, and Names beside them
            Picked, // Names only (files added one by one)
            Below, // a folder of a tree below a Whole one
        };
        Way How = Way::Whole;
        std::vector<QByteArray> Names;
    };
    bool listWatched(QString* error);
    // Open without the listing: the store holds folderPath alone.
    bool openFirst(const QString& folderPath, QString* error);
    // Lists one Whole folder into the store (its tree too, with
    // ListsSubFolders); seen: the folders listed so far.
    bool listWhole(qint32 folder, std::set<FolderKey>& seen, QString* error);
    // The store's folder that is path's (same device and inode), if any.
    std::optional<qint32> heldFolder(const QString& path) const;
    // Adds a folder to the store to be listed as how: opened (watched only
    // when whole); nullopt with *error when it cannot be opened.
    std::optional<qint32> addHeld(const QString& path, HeldFolder::Way how, QString* error);
    // After a folder row of folder was renamed from one name to another:
    // every listed folder at or below it gets its path now.
    void folderRenamed(qint32 folder, const QString& from, const QString& to);
    void foldersRenamed(qint32 folder, const std::vector<std::pair<QString, QString>>& renamed);
    void forgetPlan();
    // A command's renames, record by record, before they run: each record's
    // folder, file, names and the inode it must have (0: read afresh), and
    // what is known of it already (blocked, unchanged; the others are to run).
    // The records of a command, read where they are (the store and the plan
    // for Apply, the undo list for Undo), never copied: a million files are
    // a lot to hold twice.
    struct Batches {
        BatchKind Kind = BatchKind::Apply;
        qint64 Undoes = 0;
        QString Caption;
        qint32 Count = 0;
        bool LastFirst = false; // run from the last record to the first
        std::function<qint32(qint32)> Folder;
        std::function<FileId(qint32)> File;
        // The names' bytes, which stay as they are until the batches have run.
        std::function<QByteArrayView(qint32)> From;
        std::function<QByteArrayView(qint32)> To;
        std::function<quint64(qint32)> Inode; // 0: not known
        // A folder row, renamed as a folder; unset: none is.
        std::function<bool(qint32)> FolderRow;
        std::vector<RecordOutcome> Known; // per record; NotTried: to be run
        // Told of each record renamed, with the inode its file had.
        std::function<void(qint32 record, quint64 inode)> Renamed;
    };
    // The records as batches, one per folder (and one more for its folder
    // rows), through the one engine: an Apply's files first, then folder
    // rows from the deepest folder up, so that no path goes stale; an
    // Undo's the other way round. The report of the records.
    CommandReport runBatches(Prompter& ask, Batches& batches);
    // The records of one batch: its folder, whether they are folder rows,
    // their indices (none listed when it is the whole of the store's one
    // folder: every record of its kind still to be run), their count.
    struct FolderMoves {
        qint32 Folder = 0;
        bool FolderRows = false;
        std::vector<qint32> Records;
        bool Whole = false;
        qint32 Count = 0;
        bool CarriesSkipped = false; // journals the records of its folder left out
    };
    // One batch, prepared and run here, its outcomes into report; false when
    // no more batches are to run (the user chose not to rename without
    // history, or stopped). Throws WorkflowError when the folder cannot be read.
    bool runOne(Prompter& ask, Batches& batches, const FolderMoves& moves, CommandReport& report, bool& anyRan);
    // Several batches of files, each planned and journaled here in turn and
    // renamed on a small pool, a few folders at once.
    bool runMany(Prompter& ask, Batches& batches, const std::vector<const FolderMoves*>& moves, CommandReport& report,
        bool& anyRan);
    FolderBatchRequest requestOf(
        const Batches& batches, const FolderMoves& moves, const std::vector<RecordOutcome>& known) const;
    // A batch's outcomes into the report; a batch of folder rows moves the
    // paths of the folders it renamed.
    void takeOutcomes(
        const Batches& batches, const FolderMoves& moves, const FolderBatchReport& ran, CommandReport& report);
    CommandReport undoRenamed(Prompter& ask, const RenamedFiles& renamed, qint64 undoes);
    // Each record's outcome in its file's "New File Name" cell, and the name
    // it has now (nameNow of its record) in the store.
    void showOutcomes(const CommandReport& report, const std::function<QByteArrayView(qint32 record)>& nameNow);
    // Why each record of the plan that Apply left alone (blocked) was not
    // renamed, in report.Reasons; the records of folder left alone, for its
    // batch's history.
    void noteSkippedReasons(CommandReport& report) const;
    std::vector<SkippedFile> skippedIn(
        const Batches& batches, const std::vector<RecordOutcome>& known, qint32 folder) const;
    QString skippedReason(qint32 position) const;
    SequenceLimits limits() const;

    FileGridModel& m_grid;
    const GlobalSettingsRecord& m_settings;
    BatchJournal* m_history = nullptr;
    ProgressView* m_progress = nullptr;
    ProgressClock* m_clock = nullptr;
    BatchStop* m_stop = nullptr;
    int m_subFolderThreads = 0;
    BatchKind m_applyKind = BatchKind::Apply;
    FileList m_file1;
    FileStore m_store;
    std::vector<HeldFolder> m_held; // by the store's folders
    bool m_listSubFolders = false;
    bool m_watchAdded = true;
    QStringList m_unreadable;
    bool m_treeStopped = false;
    // The plan of the last preview, its check and the rule it was made by.
    std::shared_ptr<const CFiles> m_plan;
    std::shared_ptr<const ConflictReport> m_check;
    std::optional<RuleArgs> m_rule;
    QString m_ruleTab;
    bool m_canApply = false;
    // Files renamed in their cells since the preview: their planned names
    // were made from the names they had.
    std::vector<FileId> m_editedSincePreview;
    // What the last Apply renamed, to put back; it outlives a relisting of
    // the same folders.
    RenamedFiles m_undo;
    // The batches of the history that renamed what m_undo puts back, and
    // those the last runBatches journaled.
    std::vector<qint64> m_undoBatches;
    std::vector<qint64> m_ranBatches;
    bool m_livePlanAfterApply = false;
    bool m_planFollowsOrder = false; // of m_plan: PlanFollowsRowOrder
    bool m_severalDotsHintShown = false; // SeveralDotsHint was said
    // The user agreed, at the last Apply, to renames each made right after a
    // look that the new name is free; Undo renames back the same way.
    bool m_checkBeforeEach = false;
};

// The check of a plan against the folders of store, as they are now, and
// against itself.
ConflictReport CheckPlan(const FileStore& store, const CFiles& plan,
    const std::vector<std::pair<qint32, QString>>& faults = {}, const BoundRecords* bound = nullptr);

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
