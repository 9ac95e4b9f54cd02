#pragma once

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
// is free when its turn comes; where the plain order (the last move first)
// already works, it is kept. A cycle is broken by parking one of its files
// under a temporary name, or, for two files that trade names, by one
// exchange. The steps are an explicit list, so that whoever keeps a journal
// of the batch can record them before the first rename.

// A name a move renames from or to: either the caller's own string, borrowed
// (the caller keeps it alive and unchanged until the batch has run), or a
// copy the move holds. Eight bytes either way, so a batch of a million moves
// whose names stay in the caller's records holds no string of its own.
class MoveName {
public:
    MoveName()
        : m_bits(reinterpret_cast<quintptr>(&empty()))
    {
    }
    MoveName(const QString& name) // NOLINT: a name converts to a held copy
        : m_bits(reinterpret_cast<quintptr>(new QString(name)) | kOwned)
    {
    }
    static MoveName Borrowed(const QString& name) { return MoveName(reinterpret_cast<quintptr>(&name)); }
    MoveName(const MoveName& other)
        : m_bits(other.owned() ? MoveName(other.Name()).release() : other.m_bits)
    {
    }
    MoveName(MoveName&& other) noexcept
        : m_bits(other.release())
    {
    }
    MoveName& operator=(MoveName other) noexcept
    {
        std::swap(m_bits, other.m_bits);
        return *this;
    }
    ~MoveName()
    {
        if (owned())
            delete &name();
    }

    const QString& Name() const { return name(); }
    operator const QString&() const { return name(); } // NOLINT: reads as the name it refers to

private:
    static constexpr quintptr kOwned = 1; // QString is pointer-aligned: the low bit is free
    explicit MoveName(quintptr bits)
        : m_bits(bits)
    {
    }
    bool owned() const { return (m_bits & kOwned) != 0; }
    const QString& name() const { return *reinterpret_cast<const QString*>(m_bits & ~kOwned); }
    // Hands over what this name holds and leaves an empty held name behind.
    quintptr release()
    {
        const quintptr bits = m_bits;
        m_bits = reinterpret_cast<quintptr>(&empty());
        return bits;
    }
    static const QString& empty()
    {
        static const QString none;
        return none;
    }

    quintptr m_bits;
};

// One rename the caller wants: a file's name now and its name afterwards.
struct BatchMove {
    MoveName From;
    MoveName To;
    qint32 Record = 0; // the caller's tag, e.g. the plan position of the record
    qint32 Row = 0; // the grid row showing the file
};

// One step of a planned batch. Steps hold no names of their own: the names
// are the moves' and the plan's temporary name (BatchPlan::StepFrom/StepTo).
struct BatchStep {
    enum class Kind : quint8 {
        Rename, // Move's From -> its To, without replacing anything
        Park, // Move's From -> the temporary name: opens a cycle
        Unpark, // the temporary name -> Move's To: closes the cycle
        // Move's From and PartnerMove's From trade names in one call. Where
        // the file system has no such call the runner goes through the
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

struct BatchPlan {
    std::vector<BatchMove> Moves; // as given to PlanBatch
    std::vector<BatchStep> Steps; // in the order they run
    std::vector<BatchCycle> Cycles;
    // A name the folder does not hold and no move uses, for parking; empty
    // when the batch has no cycle.
    QString Temporary;

    // The names a step renames from and to (for an exchange: the two names).
    const QString& StepFrom(const BatchStep& step) const;
    const QString& StepTo(const BatchStep& step) const;
};

// What the planner needs to know of the folder.
struct FolderFacts {
    // Names that differ only in letter case are one name.
    bool CaseInsensitive = false;
    // Whether a name exists in the folder; asked only to choose the temporary
    // name, so only when the batch has a cycle. May be empty.
    std::function<bool(const QString& name)> NameTaken;
};

// The steps that carry out moves. A move whose To equals its From is kept as
// a rename to the same name (which checks that the file is still there).
// Moves are taken as they are: a target held by a file outside the batch,
// or two moves onto one name, simply fail when their step runs (the conflict
// check finds those before Apply). Linear in the number of moves.
BatchPlan PlanBatch(std::vector<BatchMove> moves, const FolderFacts& folder);

// Told about every step as it ends, and about every rename the runner adds
// to put the files of a failed cycle back.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void StepRun(qint32 stepIndex, const BatchStep& step, bool succeeded) = 0;
    virtual void PutBack(const QString& from, const QString& to, bool succeeded) = 0;
};

// Per move: true when its file now has its new name.
struct BatchResult {
    std::vector<bool> Renamed; // indexed like BatchPlan::Moves
    qint32 RenamedCount = 0;
    qint32 FailedCount = 0;
};

// Runs the steps through the folder renamer, which never replaces a file.
// A failed step fails its move; a move that waits for a name that was not
// freed then fails on its own. When a step of a cycle fails, the cycle's
// renames made so far are turned back, the last first, and the parked file
// returns to its old name, so every file of the cycle keeps its old name and
// every move of the cycle fails.
BatchResult RunBatch(FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer = nullptr);

// The key under which the planner and the conflict check compare names:
// the name itself, or its case-folded form on a case-insensitive folder.
QString NameKey(const QString& name, bool caseInsensitive);
