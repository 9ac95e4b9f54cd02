#include "workflow/batchplan.h"

#include "rules/records/fileops.h"
#include "workflow/nameindex.h"

namespace {

// One rename of a cycle as it is run.
struct Hop {
    const QString* from;
    const QString* to;
};

// The temporary name of a plan: hidden, so a listing never shows it, and
// free of every name of the folder and of the batch. Asked for once per plan,
// and the first candidate is nearly always free, so the scan of the moves
// keeps the planner linear.
QString chooseTemporary(const BatchPlan& plan, const FolderFacts& folder)
{
    const Qt::CaseSensitivity cs = folder.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral(".torvane-swap-%1.tmp").arg(n);
        bool used = folder.NameTaken && folder.NameTaken(name);
        for (size_t i = 0; i < plan.Moves.size() && !used; ++i)
            used = plan.Moves[i].To.Name().compare(name, cs) == 0 || plan.Moves[i].From.Name().compare(name, cs) == 0;
        if (!used)
            return name;
    }
}

} // namespace

QString NameKey(const QString& name, bool caseInsensitive)
{
    return caseInsensitive ? name.toCaseFolded() : name;
}

const QString& BatchPlan::StepFrom(const BatchStep& step) const
{
    return step.StepKind == BatchStep::Kind::Unpark ? Temporary : Moves[size_t(step.Move)].From.Name();
}

const QString& BatchPlan::StepTo(const BatchStep& step) const
{
    switch (step.StepKind) {
    case BatchStep::Kind::Park: return Temporary;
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
        if (plan.Temporary.isEmpty())
            plan.Temporary = chooseTemporary(plan, folder);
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

    // Walk each chain from the last move up; a chain's far end runs first,
    // so without chains the moves run from the last to the first.
    enum : quint8 { Unseen, OnPath, Done };
    std::vector<quint8> state(size_t(n), Unseen);
    std::vector<qint32> path;
    plan.Steps.reserve(size_t(n));
    for (qint32 s = n - 1; s >= 0; --s) {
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

// Runs the renames of one cycle in order. When one fails, those made are
// turned back, the last first, so every file of the cycle has its old name
// again; true when all were made.
template <class HopRun>
bool runHops(FolderRenamer& folder, const std::vector<Hop>& hops, StepObserver* observer, const HopRun& hopRun)
{
    for (size_t h = 0; h < hops.size(); ++h) {
        const bool ok = folder.Rename(*hops[h].from, *hops[h].to);
        hopRun(h, ok);
        if (ok)
            continue;
        for (size_t back = h; back-- > 0;) {
            const bool putBack = folder.Rename(*hops[back].to, *hops[back].from);
            if (observer)
                observer->PutBack(*hops[back].to, *hops[back].from, putBack);
        }
        return false;
    }
    return true;
}

} // namespace

BatchResult RunBatch(FolderRenamer& folder, const BatchPlan& plan, StepObserver* observer)
{
    BatchResult result;
    result.Renamed.assign(plan.Moves.size(), false);
    const auto stepCount = qint32(plan.Steps.size());
    std::vector<Hop> hops;
    for (qint32 i = 0; i < stepCount; ++i) {
        const BatchStep& step = plan.Steps[size_t(i)];
        if (step.Cycle < 0) {
            const BatchMove& m = plan.Moves[size_t(step.Move)];
            const bool ok = folder.Rename(m.From, m.To);
            result.Renamed[size_t(step.Move)] = ok;
            if (observer)
                observer->StepRun(i, step, ok);
            continue;
        }

        const BatchCycle& cycle = plan.Cycles[size_t(step.Cycle)];
        if (step.StepKind == BatchStep::Kind::Exchange) {
            const BatchMove& a = plan.Moves[size_t(step.Move)];
            const BatchMove& b = plan.Moves[size_t(step.PartnerMove)];
            const FolderRenamer::ExchangeResult exchanged = folder.Exchange(a.From, b.From);
            bool ok = exchanged == FolderRenamer::ExchangeResult::Exchanged;
            if (exchanged == FolderRenamer::ExchangeResult::NotOffered) {
                hops = {
                    {&a.From.Name(), &plan.Temporary}, {&b.From.Name(), &b.To.Name()}, {&plan.Temporary, &a.To.Name()}};
                ok = runHops(folder, hops, observer, [](size_t, bool) {});
            }
            result.Renamed[size_t(step.Move)] = ok;
            result.Renamed[size_t(step.PartnerMove)] = ok;
            if (observer)
                observer->StepRun(i, step, ok);
            continue;
        }

        hops.clear();
        for (qint32 k = 0; k < cycle.StepCount; ++k) {
            const BatchStep& s = plan.Steps[size_t(cycle.FirstStep + k)];
            hops.push_back({&plan.StepFrom(s), &plan.StepTo(s)});
        }
        const bool ok = runHops(folder, hops, observer, [&](size_t hop, bool hopOk) {
            if (observer)
                observer->StepRun(cycle.FirstStep + qint32(hop), plan.Steps[size_t(cycle.FirstStep) + hop], hopOk);
        });
        for (qint32 k = 0; k < cycle.StepCount; ++k)
            result.Renamed[size_t(plan.Steps[size_t(cycle.FirstStep + k)].Move)] = ok;
        i = cycle.FirstStep + cycle.StepCount - 1;
    }
    for (bool renamed : result.Renamed)
        ++(renamed ? result.RenamedCount : result.FailedCount);
    return result;
}
