#include "base/batchplan.h"

#include "base/batchthread.h"
#include "base/fileops.h"
#include "base/nameindex.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kTemporaryPrefix = QStringLiteral(".torvane-swap-");
const QString kTemporarySuffix = QStringLiteral(".tmp");

} // namespace

QString TemporaryName(qint32 number)
{
    return kTemporaryPrefix + QString::number(number) + kTemporarySuffix;
}

bool IsTemporaryName(const QByteArray& encodedName)
{
    static const QByteArray prefix = kTemporaryPrefix.toLatin1();
    static const QByteArray suffix = kTemporarySuffix.toLatin1();
    if (!encodedName.startsWith(prefix) || !encodedName.endsWith(suffix))
        return false;
    const QByteArray digits = encodedName.mid(prefix.size(), encodedName.size() - prefix.size() - suffix.size());
    return !digits.isEmpty()
        && std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

MoveName::MoveName(const QString& name)
    : MoveName(Held(EncodeFileName(name)))
{
}

MoveName MoveName::Held(QByteArrayView raw)
{
    auto* copy = new char[size_t(raw.size()) + 1];
    std::memcpy(copy, raw.data(), size_t(raw.size()));
    copy[raw.size()] = '\0';
    return MoveName(copy, raw.size(), true);
}

QString MoveName::Name() const
{
    return DecodeFileName(Bytes().toByteArray());
}

BatchPlan PlanBatch(std::vector<BatchMove> moves, const FolderFacts& folder)
{
    BatchPlan plan;
    plan.Moves = std::move(moves);
    const auto n = qint32(plan.Moves.size());
    const bool ci = folder.CaseInsensitive;
    static const QByteArray temporaryPrefix = kTemporaryPrefix.toLatin1();

    // A move onto or from a temporary name keeps that name from the parks.
    for (const BatchMove& m : plan.Moves)
        for (const MoveName* name : {&m.From, &m.To})
            if (name->Bytes().startsWith(temporaryPrefix))
                plan.ReservedTemporaries.push_back(name->Bytes().toByteArray());

    // Keys of the old names: their bytes, or folded texts where case does
    // not count.
    std::vector<QString> folded;
    if (ci) {
        folded.reserve(size_t(n));
        for (const BatchMove& m : plan.Moves)
            folded.push_back(m.From.Name().toCaseFolded());
    }
    NameIndex sources;
    const auto byteKey = [&](qint32 i) { return plan.Moves[size_t(i)].From.Bytes(); };
    const auto foldedKey = [&](qint32 i) -> const QString& { return folded[size_t(i)]; };
    if (ci)
        sources.Build(n, foldedKey);
    else
        sources.Build(n, byteKey);

    // next[i]: the move that must free move i's target first (-1: none). A
    // move onto its own name in another case is a cycle of its own on a
    // folder that ignores case.
    std::vector<qint32> next(size_t(n), -1);
    for (qint32 i = 0; i < n; ++i) {
        const BatchMove& m = plan.Moves[size_t(i)];
        if (m.To == m.From)
            continue;
        next[size_t(i)]
            = ci ? sources.Find(m.To.Name().toCaseFolded(), foldedKey) : sources.Find(m.To.Bytes(), byteKey);
    }
    // The walk needs only next: the index and the keys go before the steps grow.
    sources = NameIndex();
    folded = {};

    const auto addStep = [&](BatchStep::Kind kind, qint32 move, qint32 partner, qint32 cycle) {
        plan.Steps.push_back({kind, move, partner, cycle});
    };
    const auto addCycle = [&](const qint32* members, qint32 k) {
        const auto cycle = qint32(plan.Cycles.size());
        const auto first = qint32(plan.Steps.size());
        const BatchMove& a = plan.Moves[size_t(members[0])];
        if (k == 2) {
            const BatchMove& b = plan.Moves[size_t(members[1])];
            if (a.To == b.From && b.To == a.From) {
                addStep(BatchStep::Kind::Exchange, members[0], members[1], cycle);
                plan.Cycles.push_back({first, 1});
                return;
            }
        }
        // Park the first file; each later member then moves into the name
        // its successor has just left, the last one first; the parked file
        // takes the name the second member left.
        addStep(BatchStep::Kind::Park, members[0], -1, cycle);
        for (qint32 m = k - 1; m >= 1; --m)
            addStep(BatchStep::Kind::Rename, members[m], -1, cycle);
        addStep(BatchStep::Kind::Unpark, members[0], -1, cycle);
        plan.Cycles.push_back({first, qint32(plan.Steps.size()) - first});
    };

    // Walk each chain from the first move on; a chain's far end runs first,
    // so without chains the moves run in the order given.
    enum : quint8 { Unseen, OnPath, Done };
    std::vector<quint8> state(size_t(n), Unseen);
    std::vector<qint32> path;
    plan.Steps.reserve(size_t(n));
    for (qint32 s = 0; s < n; ++s) {
        if (state[size_t(s)] != Unseen)
            continue;
        path.clear();
        qint32 j = s;
        while (j >= 0 && state[size_t(j)] == Unseen) {
            state[size_t(j)] = OnPath;
            path.push_back(j);
            j = next[size_t(j)];
        }
        auto chainEnd = qint32(path.size());
        if (j >= 0 && state[size_t(j)] == OnPath) {
            qint32 p = chainEnd - 1;
            while (path[size_t(p)] != j)
                --p;
            addCycle(path.data() + p, chainEnd - p);
            chainEnd = p;
        }
        for (qint32 k = chainEnd - 1; k >= 0; --k)
            addStep(BatchStep::Kind::Rename, path[size_t(k)], -1, -1);
        for (qint32 i : path)
            state[size_t(i)] = Done;
    }
    return plan;
}

namespace {

// One rename of a cycle as it is run: a name of a move, or the cycle's parked
// name (park and unpark point at the runner's current temporary name).
struct Hop {
    const MoveName* from;
    const MoveName* to;
    quint64 inode; // what the source must hold; 0 for the parked file
    qint32 move; // whose file it moves
};

class Runner {
public:
    Runner(FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer, const BatchArrangement& arrangement)
        : m_folder(folder)
        , m_plan(plan)
        , m_observer(observer)
        , m_arrangement(arrangement)
    {
        m_result.Outcomes.assign(plan.Moves.size(), MoveOutcome::NotTried);
        m_result.Errors.assign(plan.Moves.size(), 0);
        // Where every move carries its inode, a step that found its source
        // found that inode: nothing needs to be kept of it.
        if (std::any_of(plan.Moves.cbegin(), plan.Moves.cend(), [](const BatchMove& m) { return m.Inode == 0; }))
            m_seen.assign(plan.Moves.size(), 0);
    }

    BatchResult Run();

private:
    void single(qint32 index, const BatchStep& step);
    void exchange(qint32 index, const BatchStep& step);
    void cycle(const BatchCycle& cycle);
    // Moves from (holding inode) to a free temporary name, trying the next
    // number while one is taken; the name goes into m_parked.
    int park(const MoveName& from, quint64 inode);
    // Runs the hops in order; when one fails, those made are turned back, the
    // last first. kRenameOk, or why the failing hop failed.
    template <class HopRun> int runHops(const std::vector<Hop>& hops, const HopRun& hopRun);
    bool reserved(QByteArrayView name) const;
    void fail(qint32 move, int error)
    {
        m_result.Outcomes[size_t(move)] = MoveOutcome::Failed;
        m_result.Errors[size_t(move)] = error;
    }
    // Compares every new name with the inode its source was checked under,
    // and renames back what took a listed name meanwhile.
    void checkNewNames();

    FolderRenamer& m_folder;
    const BatchPlan& m_plan;
    StepObserver* m_observer;
    BatchArrangement m_arrangement;
    BatchResult m_result;
    // Per move without an inode of its own, the inode its source held when
    // its step checked it (empty where every move has its inode).
    std::vector<quint64> m_seen;
    void see(qint32 move, quint64 inode)
    {
        if (!m_seen.empty())
            m_seen[size_t(move)] = inode;
    }
    quint64 seenOf(qint32 move) const
    {
        const quint64 listed = m_plan.Moves[size_t(move)].Inode;
        return listed != 0 || m_seen.empty() ? listed : m_seen[size_t(move)];
    }
    MoveName m_parked; // the temporary name of the cycle being run
    qint32 m_nextTemporary = 1;
};

bool Runner::reserved(QByteArrayView name) const
{
    // Temporary names are ASCII: case is folded byte by byte.
    return std::any_of(m_plan.ReservedTemporaries.cbegin(), m_plan.ReservedTemporaries.cend(),
        [&](const QByteArray& r) { return r.compare(name, Qt::CaseInsensitive) == 0; });
}

int Runner::park(const MoveName& from, quint64 inode)
{
    // A few names taken by strangers are skipped; a folder full of them is
    // not searched for ever.
    for (int tries = 0; tries < 1000; ++tries) {
        const QByteArray name = TemporaryName(m_nextTemporary++).toLatin1();
        if (reserved(name))
            continue;
        const int error = m_folder.RenameChecked(from.Bytes(), name, inode);
        if (error != EEXIST) {
            if (error == kRenameOk)
                m_parked = MoveName::Held(name);
            return error;
        }
    }
    return EEXIST;
}

template <class HopRun> int Runner::runHops(const std::vector<Hop>& hops, const HopRun& hopRun)
{
    for (size_t h = 0; h < hops.size(); ++h) {
        const bool parks = hops[h].to == &m_parked;
        const int error = parks ? park(*hops[h].from, hops[h].inode)
                                : m_folder.RenameChecked(hops[h].from->Bytes(), hops[h].to->Bytes(), hops[h].inode);
        if (error == kRenameOk && hops[h].from != &m_parked)
            see(hops[h].move, m_folder.LastSourceInode());
        hopRun(h, error == kRenameOk);
        if (error == kRenameOk)
            continue;
        for (size_t back = h; back-- > 0;) {
            const bool putBack = m_folder.Rename(hops[back].to->Bytes(), hops[back].from->Bytes());
            if (m_observer)
                m_observer->PutBack(hops[back].to->Bytes(), hops[back].from->Bytes(), putBack);
        }
        return error;
    }
    return kRenameOk;
}

void Runner::single(qint32 index, const BatchStep& step)
{
    const BatchMove& m = m_plan.Moves[size_t(step.Move)];
    const int error = m_folder.RenameChecked(m.From.Bytes(), m.To.Bytes(), m.Inode);
    if (error == kRenameOk) {
        see(step.Move, m_folder.LastSourceInode());
        m_result.Outcomes[size_t(step.Move)] = m.From == m.To ? MoveOutcome::Unchanged : MoveOutcome::Renamed;
    } else {
        fail(step.Move, error);
    }
    if (m_observer)
        m_observer->StepRun(index, step, error == kRenameOk);
}

void Runner::exchange(qint32 index, const BatchStep& step)
{
    const BatchMove& a = m_plan.Moves[size_t(step.Move)];
    const BatchMove& b = m_plan.Moves[size_t(step.PartnerMove)];
    int error = kRenameOk;
    const FolderRenamer::ExchangeResult exchanged
        = m_folder.Exchange(a.From.Bytes(), b.From.Bytes(), a.Inode, b.Inode, &error);
    if (exchanged == FolderRenamer::ExchangeResult::Exchanged) {
        see(step.Move, m_folder.LastSourceInode());
        see(step.PartnerMove, m_folder.LastOtherSourceInode());
    } else if (exchanged == FolderRenamer::ExchangeResult::NotOffered) {
        const std::vector<Hop> hops = {{&a.From, &m_parked, a.Inode, step.Move},
            {&b.From, &b.To, b.Inode, step.PartnerMove}, {&m_parked, &a.To, a.Inode, step.Move}};
        error = runHops(hops, [](size_t, bool) {});
    }
    for (const qint32 move : {step.Move, step.PartnerMove}) {
        if (error == kRenameOk)
            m_result.Outcomes[size_t(move)] = MoveOutcome::Renamed;
        else
            fail(move, error);
    }
    if (m_observer)
        m_observer->StepRun(index, step, error == kRenameOk);
}

void Runner::cycle(const BatchCycle& cycle)
{
    std::vector<Hop> hops;
    hops.reserve(size_t(cycle.StepCount));
    for (qint32 k = 0; k < cycle.StepCount; ++k) {
        const BatchStep& s = m_plan.Steps[size_t(cycle.FirstStep + k)];
        const BatchMove& m = m_plan.Moves[size_t(s.Move)];
        switch (s.StepKind) {
        case BatchStep::Kind::Park: hops.push_back({&m.From, &m_parked, m.Inode, s.Move}); break;
        case BatchStep::Kind::Unpark: hops.push_back({&m_parked, &m.To, m.Inode, s.Move}); break;
        default: hops.push_back({&m.From, &m.To, m.Inode, s.Move}); break;
        }
    }
    const int error = runHops(hops, [&](size_t hop, bool hopOk) {
        if (m_observer)
            m_observer->StepRun(cycle.FirstStep + qint32(hop), m_plan.Steps[size_t(cycle.FirstStep) + hop], hopOk);
    });
    for (qint32 k = 0; k < cycle.StepCount; ++k) {
        const qint32 move = m_plan.Steps[size_t(cycle.FirstStep + k)].Move;
        if (error == kRenameOk)
            m_result.Outcomes[size_t(move)] = MoveOutcome::Renamed;
        else
            fail(move, error);
    }
}

void Runner::checkNewNames()
{
    // The renamed moves in the order their files took their new names (a
    // cycle's parked file last), so that going through them the last first,
    // each name given back is free again where the batch had freed it.
    std::vector<qint32> order;
    for (const BatchStep& s : m_plan.Steps) {
        if (s.StepKind == BatchStep::Kind::Park)
            continue;
        for (const qint32 move : {s.Move, s.PartnerMove})
            if (move >= 0 && m_result.Outcomes[size_t(move)] == MoveOutcome::Renamed && seenOf(move) != 0)
                order.push_back(move);
    }
    if (order.empty())
        return;
    FolderEntries after;
    const bool read = EntriesCarryInodes(m_folder.Descriptor())
        && after.Read(m_folder.Descriptor(), qint32(order.size()),
            [&](qint32 k) { return m_plan.Moves[size_t(order[size_t(k)])].To.Bytes(); });
    QByteArray name;
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        const BatchMove& m = m_plan.Moves[size_t(*it)];
        name = m.To.Bytes().toByteArray(); // a C string for the status call
        quint64 inode = 0;
        bool folder = false;
        const std::optional<FolderEntries::Entry> entry = read ? after.Find(name) : std::nullopt;
        if (entry && entry->Type != DT_UNKNOWN) {
            inode = entry->Inode;
            folder = entry->Type == DT_DIR;
        } else if (!read || entry) {
            struct stat st { };
            if (::fstatat(m_folder.Descriptor(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                inode = st.st_ino;
                folder = S_ISDIR(st.st_mode);
            }
        }
        // Gone since is not another file: the move was made.
        if (inode == 0 || inode == seenOf(*it))
            continue;
        const bool back = m_folder.RenameBack(m.To.Bytes(), m.From.Bytes(), inode) == kRenameOk;
        if (folder)
            fail(*it, back ? kFolderTakenAndPutBack : kFolderTakenAndKeptNewName);
        else
            fail(*it, back ? kTakenAndPutBack : kTakenAndKeptNewName);
        if (m_observer)
            m_observer->PutBack(m.To.Bytes(), m.From.Bytes(), back);
    }
}

BatchResult Runner::Run()
{
    // Freed before the read after the batch, so that the two never take
    // their room at once.
    auto before = std::make_unique<FolderEntries>();
    if (m_arrangement.FreshReads) {
        if (before->Read(m_folder.Descriptor(), qint32(m_plan.Moves.size()),
                [this](qint32 i) { return m_plan.Moves[size_t(i)].From.Bytes(); }))
            m_folder.CheckAgainst(before.get());
        else
            m_arrangement.FreshReads = false;
    }
    const auto stepCount = qint32(m_plan.Steps.size());
    for (qint32 i = 0; i < stepCount; ++i) {
        if (m_observer && m_observer->StopRequested()) {
            m_result.Stopped = true;
            break;
        }
        const BatchStep& step = m_plan.Steps[size_t(i)];
        if (step.Cycle < 0) {
            single(i, step);
        } else if (step.StepKind == BatchStep::Kind::Exchange) {
            exchange(i, step);
        } else {
            const BatchCycle& c = m_plan.Cycles[size_t(step.Cycle)];
            cycle(c);
            i = c.FirstStep + c.StepCount - 1;
        }
    }
    m_folder.CheckAgainst(nullptr);
    before.reset();
    checkNewNames();
    for (const MoveOutcome o : m_result.Outcomes) {
        switch (o) {
        case MoveOutcome::Renamed: ++m_result.RenamedCount; break;
        case MoveOutcome::Unchanged: ++m_result.UnchangedCount; break;
        case MoveOutcome::Failed: ++m_result.FailedCount; break;
        case MoveOutcome::NotTried: ++m_result.NotTriedCount; break;
        }
    }
    m_result.Arrangement = m_arrangement;
    return std::move(m_result);
}

} // namespace

BatchResult RunBatch(
    FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer, const BatchArrangement& arrangement)
{
    if (!arrangement.KernelRefusesFolders)
        return Runner(folder, plan, observer, arrangement).Run();
    BatchResult result;
    RunOnBatchThread(true, [&](bool refused) {
        BatchArrangement used = arrangement;
        if (!refused) {
            // Without the kernel's refusal only a status call right before
            // each step keeps folders out.
            used.KernelRefusesFolders = false;
            used.FreshReads = false;
        }
        result = Runner(folder, plan, observer, used).Run();
    });
    return result;
}

namespace {

const char* const kArrangementVariable = "TORVANE_BATCH_ARRANGEMENT";

} // namespace

BatchArrangement ChooseArrangement(int dirFd, BatchRows rows)
{
    BatchArrangement arrangement;
    if (rows == BatchRows::Folders)
        return arrangement;
    const bool landlock = Landlock().Abi >= 1;
    const QByteArray asked = qgetenv(kArrangementVariable);
    if (!asked.isEmpty()) {
        arrangement.KernelRefusesFolders = landlock && asked.startsWith("landlock");
        arrangement.FreshReads = asked.endsWith("fresh-reads");
        return arrangement;
    }
    arrangement.KernelRefusesFolders = landlock;
    arrangement.FreshReads = landlock && EntriesCarryInodes(dirFd);
    return arrangement;
}

QString ArrangementName(const BatchArrangement& arrangement)
{
    if (arrangement.KernelRefusesFolders)
        return arrangement.FreshReads ? QStringLiteral("landlock+fresh-reads") : QStringLiteral("landlock");
    return arrangement.FreshReads ? QStringLiteral("fresh-reads") : QStringLiteral("status-calls");
}
