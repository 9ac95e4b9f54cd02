#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

class FolderRenamer;

// A batch of renames inside one folder, planned before the first rename and
// then run step by step.
//
// The planner sees the batch as a graph: every move renames one file (From)
// to a new name (To), and a move whose To is another move's From must wait
// until that move has freed the name. Chains are ordered so that every target
// is free when its turn comes; where the order given
// already works, it is kept. A cycle is broken by parking one of its files
// under a temporary name, or, for two files that trade names, by one
// exchange. The steps are an explicit list, so that whoever keeps a journal
// of the batch can record them before the first rename.

// A name a move renames from or to, as the bytes the folder holds: either
// the caller's own bytes, borrowed (the caller keeps them alive and
// unchanged until the batch has run), or a copy the move holds. Sixteen
// bytes either way, so a batch of a million moves whose names stay in the
// caller's blocks (the store's names, the plan's) holds no name of its own.
class MoveName {
public:
    MoveName() = default;
    MoveName(const QString& name); // NOLINT: a name converts to a held copy of its bytes
    static MoveName Held(QByteArrayView raw);
    static MoveName Borrowed(QByteArrayView raw) { return MoveName(raw.data(), raw.size(), false); }
    MoveName(const MoveName& other)
        : MoveName(other.m_held ? Held(other.Bytes()) : Borrowed(other.Bytes()))
    {
    }
    MoveName(MoveName&& other) noexcept
        : m_data(std::exchange(other.m_data, ""))
        , m_size(std::exchange(other.m_size, 0))
        , m_held(std::exchange(other.m_held, false))
    {
    }
    MoveName& operator=(MoveName other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_held, other.m_held);
        return *this;
    }
    ~MoveName()
    {
        if (m_held)
            delete[] m_data;
    }

    QByteArrayView Bytes() const { return QByteArrayView(m_data, qsizetype(m_size)); }
    // The name as text (DecodeFileName), for what is shown.
    QString Name() const;
    bool operator==(const MoveName& other) const { return Bytes() == other.Bytes(); }

private:
    MoveName(const char* data, qsizetype size, bool held)
        : m_data(data)
        , m_size(quint32(size))
        , m_held(held)
    {
    }

    const char* m_data = "";
    quint32 m_size = 0;
    bool m_held = false;
};

// One rename the caller wants: a file's name now and its name afterwards.
struct BatchMove {
    MoveName From;
    MoveName To;
    qint32 Record = 0; // the caller's tag, e.g. the plan position of the record
    // The file's inode as it was listed or journaled: right before its step
    // the name must still hold that inode (0: not known, only its kind is
    // checked), so a file or folder that took the name meanwhile is left alone.
    quint64 Inode = 0;
};

// One step of a planned batch. Steps hold no names of their own: the names
// are the moves'; a park takes a temporary name when it runs.
struct BatchStep {
    enum class Kind : quint8 {
        Rename, // Move's From -> its To, without replacing anything
        Park, // Move's From -> a temporary name: opens a cycle
        Unpark, // that temporary name -> Move's To: closes the cycle
        // Move's From and PartnerMove's From trade names in one call. Where
        // the file system has no such call the runner goes through a
        // temporary name instead (park, rename the partner, unpark).
        Exchange,
    };
    Kind StepKind = Kind::Rename;
    qint32 Move = -1; // index into BatchPlan::Moves
    qint32 PartnerMove = -1; // Exchange only
    qint32 Cycle = -1; // index into BatchPlan::Cycles; -1 outside cycles
};

// The steps of one cycle: Steps[FirstStep] .. Steps[FirstStep + StepCount - 1].
struct BatchCycle {
    qint32 FirstStep = 0;
    qint32 StepCount = 0;
};

// The temporary names a batch parks files under: ".torvane-swap-N.tmp", hidden
// so that a listing never shows them. Each park takes the first free number
// (with no-replace, so a name taken meanwhile is skipped, never replaced).
QString TemporaryName(qint32 number);
// True for a name of that form (recovery finds parked files by it).
bool IsTemporaryName(const QByteArray& encodedName);

struct BatchPlan {
    std::vector<BatchMove> Moves; // as given to PlanBatch
    std::vector<BatchStep> Steps; // in the order they run
    std::vector<BatchCycle> Cycles;
    // Temporary names that moves of the batch rename from or to: a park
    // never takes one of them.
    std::vector<QByteArray> ReservedTemporaries;
};

// What the planner needs to know of the folder.
struct FolderFacts {
    // Names that differ only in letter case are one name.
    bool CaseInsensitive = false;
};

// The steps that carry out moves. A move whose To equals its From is kept as
// a step that only checks that the file is still there (it ends Unchanged).
// Moves are taken as they are: a target held by a file outside the batch,
// or two moves onto one name, simply fail when their step runs (the conflict
// check finds those before Apply). Without chains the moves run in the order
// given. Linear in the number of moves.
BatchPlan PlanBatch(std::vector<BatchMove> moves, const FolderFacts& folder);

// Told about every step as it ends, and about every rename the runner adds
// to put the files of a failed cycle back; asked before each step outside a
// cycle and before each cycle whether to stop there.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void StepRun(qint32 stepIndex, const BatchStep& step, bool succeeded) = 0;
    virtual void PutBack(QByteArrayView from, QByteArrayView to, bool succeeded) = 0;
    virtual bool StopRequested() { return false; }
};

// What became of one move.
enum class MoveOutcome : quint8 {
    NotTried, // the batch stopped before its step
    Renamed,
    Unchanged, // its new name is its old name; the file is still there
    Failed, // BatchResult::Errors says why
};

// How a batch keeps each step to the file it listed. Whatever the
// arrangement, after the last step every new name is compared with the inode
// its file had: another file found there took the listed name while the
// batch ran and was renamed in its place; it is renamed back (never
// replacing anything) and its move fails.
struct BatchArrangement {
    // The steps run on a thread made for the batch that the kernel forbids to
    // make, remove or move any folder (Landlock), so no step can move a
    // folder, whatever took a listed name and whenever.
    bool KernelRefusesFolders = false;
    // Each source is looked up in one read of the folder made right before
    // the first step, and each new name in one read after the last, instead
    // of a status call per file before its step and after the batch.
    bool FreshReads = false;

    bool operator==(const BatchArrangement&) const = default;
};

// What a batch holds.
enum class BatchRows : quint8 {
    Files, // files and links: a folder is never a source
    Folders, // folders: they run without the kernel's refusal, checked per step
};

// The arrangement for a batch in the folder open as dirFd: for files, the
// kernel's refusal wherever Landlock can be used, with fresh reads where the
// folder's entries carry inodes and kinds (EntriesCarryInodes) as well;
// elsewhere a status call per file. For measurements,
// TORVANE_BATCH_ARRANGEMENT ("status-calls", "fresh-reads", "landlock" or
// "landlock+fresh-reads") chooses one instead (the kernel's refusal only where
// Landlock can be used).
BatchArrangement ChooseArrangement(int dirFd, BatchRows rows = BatchRows::Files);
// The arrangement as that variable names it.
QString ArrangementName(const BatchArrangement& arrangement);

// Per move, what its step did; the counts of each outcome.
struct BatchResult {
    std::vector<MoveOutcome> Outcomes; // indexed like BatchPlan::Moves
    // Per move: 0, or for a failed one why (a RenameError code, see fileops.h).
    std::vector<qint32> Errors;
    qint32 RenamedCount = 0;
    qint32 UnchangedCount = 0;
    qint32 FailedCount = 0;
    qint32 NotTriedCount = 0;
    bool Stopped = false; // StopRequested said so before every move had run
    // What the batch ran with: as asked, or per-file status calls where the
    // thread could not be restricted or the folder not read.
    BatchArrangement Arrangement;

    // The file has its new name now (renamed, or unchanged and still there).
    bool HasNewName(size_t move) const
    {
        return Outcomes[move] == MoveOutcome::Renamed || Outcomes[move] == MoveOutcome::Unchanged;
    }
};

// Runs the steps through the folder renamer, which never replaces a file and
// checks each step's source before it (as the arrangement says). A failed
// step fails its move; a move that waits for a name that was not freed then
// fails on its own. When a step of a cycle fails, the cycle's renames made so
// far are turned back, the last first, and the parked file returns to its old
// name, so every file of the cycle keeps its old name and every move of the
// cycle fails. A stop is taken only between cycles, never inside one. After
// the last step each new name is compared with its file's inode, and another
// file found there is renamed back (kTakenAndPutBack, kTakenAndKeptNewName).
// With KernelRefusesFolders the steps, the observer's calls included, run on
// a thread of their own while this one waits (see RunOnBatchThread).
BatchResult RunBatch(FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer = nullptr,
    const BatchArrangement& arrangement = {});
