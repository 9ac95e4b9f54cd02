#include "base/batchplan.h"

#include "base/fileops.h"
#include "base/nameindex.h"

#include <algorithm>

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

QString NameKey(const QString& name, bool caseInsensitive)
{
    return caseInsensitive ? name.toCaseFolded() : name;
}

namespace {

const QString& placeholderTemporary()
{
    static const QString name = TemporaryName(0);
    return name;
}

} // namespace

const QString& BatchPlan::StepFrom(const BatchStep& step) const
{
    return step.StepKind == BatchStep::Kind::Unpark ? placeholderTemporary() : Moves[size_t(step.Move)].From.Name();
}

const QString& BatchPlan::StepTo(const BatchStep& step) const
{
    switch (step.StepKind) {
    case BatchStep::Kind::Park: return placeholderTemporary();
    case BatchStep::Kind::Exchange: return Moves[size_t(step.PartnerMove)].From;
    default: return Moves[size_t(step.Move)].To;
    }
}

BatchPlan PlanBatch(std::vector<BatchMove> moves, const FolderFacts& folder)
{
    BatchPlan plan;
    plan.Moves = std::move(moves);
    const auto n = qint32(plan.Moves.size());
    const bool ci = folder.CaseInsensitive;

    // A move onto or from a temporary name keeps that name from the parks.
    for (const BatchMove& m : plan.Moves)
        for (const QString* name : {&m.From.Name(), &m.To.Name()})
            if (name->startsWith(kTemporaryPrefix))
                plan.ReservedTemporaries.push_back(ci ? name->toCaseFolded() : *name);

    // Keys of the old names: the names themselves, or folded copies where
    // case does not count.
    std::vector<QString> folded;
    if (ci) {
        folded.reserve(size_t(n));
        for (const BatchMove& m : plan.Moves)
            folded.push_back(m.From.Name().toCaseFolded());
    }
    const std::function<const QString&(qint32)> sourceKey
        = [&](qint32 i) -> const QString& { return ci ? folded[size_t(i)] : plan.Moves[size_t(i)].From.Name(); };
    NameIndex sources;
    sources.Build(n, sourceKey);

    // next[i]: the move that must free move i's target first (-1: none). A
    // move onto its own name in another case is a cycle of its own on a
    // folder that ignores case.
    std::vector<qint32> next(size_t(n), -1);
    for (qint32 i = 0; i < n; ++i) {
        const BatchMove& m = plan.Moves[size_t(i)];
        if (m.To.Name() != m.From.Name())
            next[size_t(i)] = sources.Find(ci ? m.To.Name().toCaseFolded() : m.To.Name(), sourceKey);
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
            if (a.To.Name() == b.From.Name() && b.To.Name() == a.From.Name()) {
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
    const QString* from;
    const QString* to;
    quint64 inode; // what the source must hold; 0 for the parked file
};

class Runner {
public:
    Runner(FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer)
        : m_folder(folder)
        , m_plan(plan)
        , m_observer(observer)
    {
        m_result.Outcomes.assign(plan.Moves.size(), MoveOutcome::NotTried);
        m_result.Errors.assign(plan.Moves.size(), 0);
    }

    BatchResult Run();

private:
    void single(qint32 index, const BatchStep& step);
    void exchange(qint32 index, const BatchStep& step);
    void cycle(const BatchCycle& cycle);
    // Moves from (holding inode) to a free temporary name, trying the next
    // number while one is taken; the name goes into m_parked.
    int park(const QString& from, quint64 inode);
    // Runs the hops in order; when one fails, those made are turned back, the
    // last first. kRenameOk, or why the failing hop failed.
    template <class HopRun> int runHops(const std::vector<Hop>& hops, const HopRun& hopRun);
    bool reserved(const QString& name) const;
    void fail(qint32 move, int error)
    {
        m_result.Outcomes[size_t(move)] = MoveOutcome::Failed;
        m_result.Errors[size_t(move)] = error;
    }

    FolderRenamer& m_folder;
    const BatchPlan& m_plan;
    StepObserver* m_observer;
    BatchResult m_result;
    QString m_parked; // the temporary name of the cycle being run
    qint32 m_nextTemporary = 1;
};

bool Runner::reserved(const QString& name) const
{
    return std::any_of(m_plan.ReservedTemporaries.cbegin(), m_plan.ReservedTemporaries.cend(),
        [&](const QString& r) { return r.compare(name, Qt::CaseInsensitive) == 0; });
}

int Runner::park(const QString& from, quint64 inode)
{
    // A few names taken by strangers are skipped; a folder full of them is
    // not searched for ever.
    for (int tries = 0; tries < 1000; ++tries) {
        const QString name = TemporaryName(m_nextTemporary++);
        if (reserved(name))
            continue;
        const int error = m_folder.RenameChecked(from, name, inode);
        if (error != EEXIST) {
            if (error == kRenameOk)
                m_parked = name;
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
                                : m_folder.RenameChecked(*hops[h].from, *hops[h].to, hops[h].inode);
        hopRun(h, error == kRenameOk);
        if (error == kRenameOk)
            continue;
        for (size_t back = h; back-- > 0;) {
            const bool putBack = m_folder.Rename(*hops[back].to, *hops[back].from);
            if (m_observer)
                m_observer->PutBack(*hops[back].to, *hops[back].from, putBack);
        }
        return error;
    }
    return kRenameOk;
}

void Runner::single(qint32 index, const BatchStep& step)
{
    const BatchMove& m = m_plan.Moves[size_t(step.Move)];
    const int error = m_folder.RenameChecked(m.From, m.To, m.Inode);
    if (error == kRenameOk)
        m_result.Outcomes[size_t(step.Move)]
            = m.From.Name() == m.To.Name() ? MoveOutcome::Unchanged : MoveOutcome::Renamed;
    else
        fail(step.Move, error);
    if (m_observer)
        m_observer->StepRun(index, step, error == kRenameOk);
}

void Runner::exchange(qint32 index, const BatchStep& step)
{
    const BatchMove& a = m_plan.Moves[size_t(step.Move)];
    const BatchMove& b = m_plan.Moves[size_t(step.PartnerMove)];
    int error = kRenameOk;
    const FolderRenamer::ExchangeResult exchanged = m_folder.Exchange(a.From, b.From, a.Inode, b.Inode, &error);
    if (exchanged == FolderRenamer::ExchangeResult::NotOffered) {
        const std::vector<Hop> hops = {{&a.From.Name(), &m_parked, a.Inode}, {&b.From.Name(), &b.To.Name(), b.Inode},
            {&m_parked, &a.To.Name(), a.Inode}};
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
        case BatchStep::Kind::Park: hops.push_back({&m.From.Name(), &m_parked, m.Inode}); break;
        case BatchStep::Kind::Unpark: hops.push_back({&m_parked, &m.To.Name(), m.Inode}); break;
        default: hops.push_back({&m.From.Name(), &m.To.Name(), m.Inode}); break;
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

BatchResult Runner::Run()
{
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
    for (const MoveOutcome o : m_result.Outcomes) {
        switch (o) {
        case MoveOutcome::Renamed: ++m_result.RenamedCount; break;
        case MoveOutcome::Unchanged: ++m_result.UnchangedCount; break;
        case MoveOutcome::Failed: ++m_result.FailedCount; break;
        case MoveOutcome::NotTried: ++m_result.NotTriedCount; break;
        }
    }
    return std::move(m_result);
}

} // namespace

BatchResult RunBatch(FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer)
{
    return Runner(folder, plan, observer).Run();
}
