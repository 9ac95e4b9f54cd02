// Apply: the plan renamed on disk, one batch per folder through the one
// engine, after the questions it calls for; the sub-folder walk first.

#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "base/batchplan.h"
#include "base/freedmemory.h"
#include "base/stagetimes.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/folderbatch.h"
#include "workflow/historycommands.h"
#include "workflow/progress.h"
#include "workflow/sidecars.h"
#include "workflow/subfolderwalk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

const QString kMessagePanel = StatusPanelKey(StatusPanel::Message);
const QString kConflictsPanel = StatusPanelKey(StatusPanel::Conflicts);

// Counts the steps of a batch for its progress, and passes a stop on.
class ProgressSteps : public StepObserver {
public:
    ProgressSteps(ProgressReporter& progress, BatchStop* stop)
        : m_progress(progress)
        , m_stop(stop)
    {
    }
    // Counts files that have their new name: an exchange moves two, a park
    // none until its file is unparked.
    void StepRun(qint32, const BatchStep& step, bool) override
    {
        switch (step.StepKind) {
        case BatchStep::Kind::Exchange: m_done += 2; break;
        case BatchStep::Kind::Park: break;
        default: ++m_done; break;
        }
        m_progress.Step(m_done);
    }
    void PutBack(QByteArrayView, QByteArrayView, bool) override { }
    bool StopRequested() override { return m_stop && m_stop->Requested(); }

private:
    ProgressReporter& m_progress;
    BatchStop* m_stop;
    qint64 m_done = 0;
};

// While it lives, the stop may be asked for (Esc, "Stop").
class StopWindow {
public:
    explicit StopWindow(BatchStop* stop)
        : m_stop(stop)
    {
        if (m_stop)
            m_stop->Started();
    }
    ~StopWindow()
    {
        if (m_stop)
            m_stop->Ended();
    }
    StopWindow(const StopWindow&) = delete;
    StopWindow& operator=(const StopWindow&) = delete;

private:
    BatchStop* m_stop;
};

RecordOutcome recordOutcome(MoveOutcome o)
{
    switch (o) {
    case MoveOutcome::Renamed: return RecordOutcome::Renamed;
    case MoveOutcome::Unchanged: return RecordOutcome::Unchanged;
    case MoveOutcome::Failed: return RecordOutcome::Failed;
    case MoveOutcome::NotTried: break;
    }
    return RecordOutcome::NotTried;
}

QString descriptionOf(const std::exception& e)
{
    if (const auto* w = dynamic_cast<const WorkflowError*>(&e))
        return w->Description();
    return QString::fromLocal8Bit(e.what());
}

// Visits the records of one batch in their order: those it lists, or, for
// the whole of a folder, every record of its kind still to be run.
void forEachRecord(const auto& batches, const auto& moves, const std::vector<RecordOutcome>& known,
    const std::function<void(qint32)>& visit)
{
    if (!moves.Whole) {
        for (const qint32 r : moves.Records)
            visit(r);
        return;
    }
    const qint32 n = batches.Count;
    for (qint32 k = 0; k < n; ++k) {
        const qint32 r = batches.LastFirst ? n - 1 - k : k;
        if (known[size_t(r)] == RecordOutcome::NotTried
            && (batches.FolderRow && batches.FolderRow(r)) == moves.FolderRows)
            visit(r);
    }
}

} // namespace

FolderBatchRequest FolderSession::requestOf(
    const Batches& batches, const FolderMoves& moves, const std::vector<RecordOutcome>& known) const
{
    const qint32 f = moves.Folder;
    ListedFolder* folder = m_store.Folder(f);
    FolderBatchRequest request;
    request.FolderFd = folder->Descriptor();
    request.FolderPath = m_store.FolderPath(f);
    request.Header.Kind = batches.Kind;
    request.Header.RuleTab = batches.Kind == BatchKind::Apply ? m_ruleTab : QString();
    request.Header.Undoes = batches.Undoes;
    if (moves.CarriesSkipped)
        request.Header.Skipped = skippedIn(batches, known, f);
    request.CheckBeforeEach = m_checkBeforeEach;
    request.Rows = moves.FolderRows ? BatchRows::Folders : BatchRows::Files;
    // Where nothing in the folder changed since the listing, its inodes
    // are the ones a fresh read would find: with all of them known, the
    // batch reads nothing before its first rename. A folder row, and a file
    // of a folder no watch follows (one of a tree or of picked files), is
    // renamed only while its name still holds the inode it was listed with.
    const bool listedInodes = batches.Kind == BatchKind::Apply
        && (moves.FolderRows || folder->Unwatched() || folder->UnchangedSinceListing());
    request.Moves.reserve(size_t(moves.Count));
    forEachRecord(batches, moves, known, [&](qint32 r) {
        quint64 inode = batches.Inode(r);
        if (inode == 0 && listedInodes)
            inode = m_store.Inode(batches.File(r));
        request.Moves.push_back({MoveName::Borrowed(batches.From(r)), MoveName::Borrowed(batches.To(r)), r + 1, inode});
    });
    // Watched, every rename costs the kernel two events, more than the
    // rename's own check, and a large batch overflows the queue anyway:
    // the batch runs unwatched, and the next check reads the folder once.
    folder->StopWatching();
    return request;
}

void FolderSession::takeOutcomes(
    const Batches& batches, const FolderMoves& moves, const FolderBatchReport& ran, CommandReport& report)
{
    for (size_t m = 0; m < ran.Plan.Moves.size(); ++m) {
        const auto at = size_t(ran.Plan.Moves[m].Record - 1);
        report.Outcomes[at] = recordOutcome(ran.Result.Outcomes[m]);
        report.Errors[at] = ran.Result.Errors[m];
        if (ran.Result.Outcomes[m] == MoveOutcome::Renamed && batches.Renamed)
            batches.Renamed(qint32(at), ran.Plan.Moves[m].Inode);
        if (ran.Result.Outcomes[m] == MoveOutcome::Failed)
            report.Reasons.insert(qint32(at), RenameErrorText(ran.Result.Errors[m], ran.Plan.Moves[m].To.Name()));
    }
    report.EndNotRecorded = report.EndNotRecorded || !ran.EndRecorded;
    if (ran.Result.Stopped)
        report.Stopped = true;
    if (!moves.FolderRows)
        return;
    // The folders below a renamed one are where it is now.
    std::vector<std::pair<QString, QString>> renamed;
    for (size_t m = 0; m < ran.Plan.Moves.size(); ++m)
        if (ran.Result.Outcomes[m] == MoveOutcome::Renamed)
            renamed.emplace_back(ran.Plan.Moves[m].From.Name(), ran.Plan.Moves[m].To.Name());
    foldersRenamed(moves.Folder, renamed);
}

bool FolderSession::runOne(
    Prompter& ask, Batches& batches, const FolderMoves& moves, CommandReport& report, bool& anyRan)
{
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;
    const ListedFolder* folder = m_store.Folder(moves.Folder);
    if (!folder || !folder->IsOpen())
        throw WorkflowError(SystemErrorText(ENOENT));
    FolderBatchRequest request = requestOf(batches, moves, report.Outcomes);
    QString error;
    std::optional<PreparedBatch> prepared = RunBeside(m_progress, *clock, batches.Caption, ask, [&](Prompter& asked) {
        const StageTimer timer("read, plan and journal begin");
        return PrepareFolderBatch(std::move(request), m_history, asked, &error);
    });
    if (!prepared) {
        if (!error.isEmpty())
            throw WorkflowError(error);
        // The user chose not to rename without history: nothing more.
        if (!anyRan) {
            report.Refused = Refusal::NoHistory;
            report.HistoryReason = m_history ? m_history->CannotWriteReason() : QString();
        }
        return false;
    }
    anyRan = true;
    if (!report.HistoryId)
        report.HistoryId = prepared->HistoryId;
    if (prepared->HistoryId)
        m_ranBatches.push_back(prepared->HistoryId);
    ProgressReporter progress(m_progress, clock, batches.Caption, qint64(prepared->Plan.Moves.size()));
    ProgressSteps steps(progress, m_stop);
    FolderBatchReport ran;
    {
        const StopWindow running(m_stop);
        const StageTimer timer("renames and journal end");
        ran = RunPreparedBatch(std::move(*prepared), m_history, &steps);
    }
    takeOutcomes(batches, moves, ran, report);
    return !ran.Result.Stopped;
}

namespace {

// Counts the steps of batches that run at once, for one progress, and passes
// a stop on to each.
class SharedSteps : public StepObserver {
public:
    SharedSteps(std::atomic<qint64>& done, BatchStop* stop)
        : m_done(done)
        , m_stop(stop)
    {
    }
    void StepRun(qint32, const BatchStep& step, bool) override
    {
        switch (step.StepKind) {
        case BatchStep::Kind::Exchange: m_done += 2; break;
        case BatchStep::Kind::Park: break;
        default: ++m_done; break;
        }
    }
    void PutBack(QByteArrayView, QByteArrayView, bool) override { }
    bool StopRequested() override { return m_stop && m_stop->Requested(); }

private:
    std::atomic<qint64>& m_done;
    BatchStop* m_stop;
};

// A batch handed to the pool, and what became of it.
struct PoolJob {
    PreparedBatch Batch;
    FolderBatchReport Report;
    std::exception_ptr Failure;
    const void* Moves = nullptr;
};

// Renames the batches handed to it on a few threads of its own; each job's
// report waits for the caller's thread, which records its end.
class BatchPool {
public:
    BatchPool(int threads, std::atomic<qint64>& done, BatchStop* stop)
        : m_done(done)
        , m_stop(stop)
    {
        for (int t = 0; t < threads; ++t) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break; // fewer threads; none: the caller renames
            }
        }
    }
    ~BatchPool() { Finish(); }
    BatchPool(const BatchPool&) = delete;
    BatchPool& operator=(const BatchPool&) = delete;

    void Add(PoolJob* job)
    {
        if (m_threads.empty()) {
            run(*job);
            return;
        }
        const std::lock_guard<std::mutex> guard(m_lock);
        m_queue.push_back(job);
        ++m_pending;
        m_changed.notify_all();
    }
    // Waits for every job, calling alive() on this thread about every 20 ms.
    void Wait(const std::function<void()>& alive)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (m_pending > 0) {
            lock.unlock();
            alive();
            lock.lock();
            m_changed.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_pending == 0; });
        }
    }
    void Finish()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_closed = true;
            m_changed.notify_all();
        }
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

private:
    void run(PoolJob& job)
    {
        SharedSteps steps(m_done, m_stop);
        try {
            job.Report = RenamePreparedBatch(std::move(job.Batch), &steps);
        } catch (...) {
            job.Failure = std::current_exception();
        }
    }
    void work()
    {
        for (;;) {
            PoolJob* job = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_changed.wait(lock, [this] { return m_closed || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                job = m_queue.front();
                m_queue.pop_front();
            }
            run(*job);
            const std::lock_guard<std::mutex> guard(m_lock);
            --m_pending;
            m_changed.notify_all();
        }
    }

    std::atomic<qint64>& m_done;
    BatchStop* m_stop;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<PoolJob*> m_queue;
    int m_pending = 0;
    bool m_closed = false;
};

} // namespace

bool FolderSession::runMany(
    Prompter& ask, Batches& batches, const std::vector<const FolderMoves*>& groups, CommandReport& report, bool& anyRan)
{
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;
    qint64 total = 0;
    for (const FolderMoves* moves : groups)
        total += qint64(moves->Count);
    std::atomic<qint64> done {0};
    ProgressReporter progress(m_progress, clock, batches.Caption, total);
    // Six folders at once where the machine has the cores: the renames of a
    // tree of 100 folders take 0.21 (ext4) and 0.28 (tmpfs) of a
    // single-threaded loop that way, against 0.27 and 0.36 with four
    // (bench_picked).
    const int threads = std::min(int(groups.size()), m_subFolderThreads > 0 ? m_subFolderThreads : SubFolderThreads());
    std::vector<std::unique_ptr<PoolJob>> jobs;
    QString failure;
    bool refused = false;
    {
        const StopWindow running(m_stop);
        BatchPool pool(threads, done, m_stop);
        // Each batch is planned and journaled here, in turn, while those
        // before it rename; every question is asked here.
        for (const FolderMoves* moves : groups) {
            const ListedFolder* folder = m_store.Folder(moves->Folder);
            if (!folder || !folder->IsOpen()) {
                failure = SystemErrorText(ENOENT);
                break;
            }
            FolderBatchRequest request = requestOf(batches, *moves, report.Outcomes);
            QString error;
            std::optional<PreparedBatch> prepared
                = RunBeside(m_progress, *clock, batches.Caption, ask, [&](Prompter& asked) {
                      const StageTimer timer("read, plan and journal begin");
                      return PrepareFolderBatch(std::move(request), m_history, asked, &error);
                  });
            progress.Step(done);
            if (!prepared) {
                failure = error;
                refused = error.isEmpty();
                break;
            }
            anyRan = true;
            if (!report.HistoryId)
                report.HistoryId = prepared->HistoryId;
            if (prepared->HistoryId)
                m_ranBatches.push_back(prepared->HistoryId);
            auto job = std::make_unique<PoolJob>();
            job->Batch = std::move(*prepared);
            job->Moves = moves;
            pool.Add(job.get());
            jobs.push_back(std::move(job));
        }
        const StageTimer timer("renames");
        pool.Wait([&] { progress.Step(done); });
        pool.Finish();
    }
    std::exception_ptr thrown;
    for (const std::unique_ptr<PoolJob>& job : jobs) {
        if (job->Failure) {
            thrown = job->Failure;
            continue;
        }
        if (m_history)
            RecordBatchEnd(*m_history, job->Report);
        takeOutcomes(batches, *static_cast<const FolderMoves*>(job->Moves), job->Report, report);
    }
    if (thrown)
        std::rethrow_exception(thrown);
    if (!failure.isEmpty())
        throw WorkflowError(failure);
    if (refused) {
        if (!anyRan) {
            report.Refused = Refusal::NoHistory;
            report.HistoryReason = m_history ? m_history->CannotWriteReason() : QString();
        }
        return false;
    }
    return !report.Stopped;
}

CommandReport FolderSession::runBatches(Prompter& ask, Batches& batches)
{
    CommandReport report;
    report.Kind = batches.Kind;
    const qint32 n = batches.Count;
    report.Files.resize(size_t(n));
    for (qint32 r = 0; r < n; ++r)
        report.Files[size_t(r)] = batches.File(r);
    report.Outcomes = std::move(batches.Known);
    report.Errors.assign(size_t(n), 0);
    m_ranBatches.clear();

    // One batch per folder, and one more for its folder rows, in the order
    // of their first records; all of them one entry of the history. Of a
    // store of one folder the batches read their records from the plan, with
    // no list of their own.
    const bool oneFolder = m_store.FolderCount() <= 1;
    std::vector<FolderMoves> groups;
    QHash<qint64, size_t> groupOf;
    for (qint32 k = 0; k < n; ++k) {
        const qint32 r = batches.LastFirst ? n - 1 - k : k;
        if (report.Outcomes[size_t(r)] != RecordOutcome::NotTried)
            continue;
        const bool folderRow = batches.FolderRow && batches.FolderRow(r);
        const qint32 f = oneFolder ? 0 : batches.Folder(r);
        const qint64 key = qint64(f) * 2 + (folderRow ? 1 : 0);
        auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            found = groupOf.insert(key, groups.size());
            groups.push_back(FolderMoves {f, folderRow, {}, oneFolder});
        }
        FolderMoves& g = groups[*found];
        ++g.Count;
        if (!oneFolder)
            g.Records.push_back(r);
    }
    // Files first, then the folders from the deepest up, so that no path a
    // later batch needs goes stale before it; putting back, the other way
    // round.
    const bool back = batches.Kind == BatchKind::Undo;
    const auto depth = [this](const FolderMoves& g) { return m_store.FolderPath(g.Folder).count(QLatin1Char('/')); };
    const auto rank = [back](const FolderMoves& g) { return g.FolderRows != back ? 1 : 0; };
    std::stable_sort(groups.begin(), groups.end(), [&](const FolderMoves& a, const FolderMoves& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (a.FolderRows && b.FolderRows)
            return back ? depth(a) < depth(b) : depth(a) > depth(b);
        return false;
    });
    // The first batch of each folder keeps what the command left out there.
    std::vector<bool> carried(size_t(std::max(m_store.FolderCount(), 1)), false);
    for (FolderMoves& g : groups) {
        g.CarriesSkipped = !carried[size_t(g.Folder)];
        carried[size_t(g.Folder)] = true;
    }
    std::optional<BatchGroup> group;
    if (groups.size() > 1)
        group.emplace(m_history);
    bool anyRan = false;
    for (size_t g = 0; g < groups.size();) {
        // The files of several folders rename at once; folder rows one
        // folder after the other.
        size_t end = g + 1;
        while (!groups[g].FolderRows && end < groups.size() && !groups[end].FolderRows)
            ++end;
        bool goOn = true;
        if (end - g > 1) {
            std::vector<const FolderMoves*> many;
            for (size_t k = g; k < end; ++k)
                many.push_back(&groups[k]);
            goOn = runMany(ask, batches, many, report, anyRan);
        } else {
            goOn = runOne(ask, batches, groups[g], report, anyRan);
        }
        if (!goOn)
            break;
        g = end;
    }
    GiveBackFreedMemory();
    return report;
}

CommandReport FolderSession::Apply(Prompter& ask, WorkflowView& view, bool applyInSubFolder)
{
    CommandReport report;
    report.Kind = m_applyKind;
    // Nothing to rename here may still leave the sub-folders' files to rename.
    if (!m_plan || (!m_canApply && !(applyInSubFolder && m_rule))) {
        report.Refused = Refusal::NothingToDo;
        return report;
    }
    // Each folder the plan renames in must still be where it was listed.
    std::vector<bool> renamesIn(size_t(m_store.FolderCount()), false);
    for (qint32 p = 1; p <= m_plan->Count(); ++p)
        renamesIn[size_t(m_store.FolderOf(m_plan->File(p)))] = true;
    // The sub-folder pass renames below the listed folder.
    if (applyInSubFolder && !m_listSubFolders && m_store.FolderCount() > 0)
        renamesIn[0] = true;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (renamesIn[size_t(f)] && folder && folder->IsOpen() && !folder->StillNamedBy(m_store.FolderPath(f))) {
            report.Refused = Refusal::FolderChanged;
            report.Error = FolderChangedText(m_store.FolderPath(f));
            for (const ReportMessage& m : ReportMessages(report))
                ask.Message(m.Text, kAppTitle, m.Critical ? Prompter::Icon::Critical : Prompter::Icon::Information);
            return report;
        }
    }
    const CFiles& plan = *m_plan;
    const qint32 planned = plan.Count();
    // The records that the check after the preview marked are not renamed;
    // the user agrees to that first.
    qint32 blockedCount = 0;
    if (m_check)
        for (qint32 p = 1; p <= qint32(m_check->Marks.size()); ++p)
            blockedCount += m_check->Marks[size_t(p - 1)].Blocks() && !m_check->Bound.IsSidecar(p); // no row
    if (blockedCount > 0
        && ask.Ask(Prompter::Question::BlockedNames,
               QCoreApplication::translate("Commands",
                   "%n of the planned names cannot be applied (see the marked rows). Rename the other files?", nullptr,
                   blockedCount),
               QString(), Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
            != Prompter::Answer::Yes) {
        report.Refused = Refusal::BlockedDeclined;
        return report;
    }
    // The preview found that a folder cannot rename without the risk of
    // replacing a file; a rename checked right before it is the user's call.
    m_checkBeforeEach = false;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (renamesIn[size_t(f)] && folder && folder->KnownSafety() == RenameSafety::Unsafe) {
            if (ask.Ask(Prompter::Question::UnsafeRename, UnsafeRenameQuestion(), QString(),
                    Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
                != Prompter::Answer::Yes) {
                report.Refused = Refusal::UnsafeDeclined;
                return report;
            }
            m_checkBeforeEach = true;
            break;
        }
    }

    view.SetBusy(true);
    if (m_history)
        m_history->StartCommand();
    SubFolderCounts walked;
    bool walkRenamed = false;
    try {
        // The names stay shown, without the marks; the message is emptied.
        m_grid.ShowPlan(m_plan);
        view.ShowStatusMessage(QString(), kMessagePanel);
        view.ShowStatusMessage(QString(), kConflictsPanel);

        std::optional<BatchGroup> group;
        // Listed sub-folders are rows of the plan already: no pass of their own.
        if (applyInSubFolder && m_rule && m_store.FolderFd(0) >= 0 && !m_listSubFolders) {
            SteadyProgressClock steady;
            ProgressClock& clock = m_clock ? *m_clock : steady;
            // Nothing is renamed before the question: the walk only reads.
            const SubFolderWalk walk
                = RunBeside(m_progress, clock, QCoreApplication::translate("Commands", "Reading Folder..."), ask,
                    [&](Prompter&) { return WalkSubFolders(m_store.FolderFd(0), FolderPath(), limits(), *m_rule); });
            // With no sub-folder to walk there is nothing to ask; those it
            // could not open as listed are still said.
            for (const SubFolderWalk::Skipped& s : walk.SkippedFolders)
                if (walk.Folders.empty())
                    report.SubFolders.Skipped.push_back(s.Folder);
            if (!walk.Folders.empty()) {
                walked.Asked = true;
                // No is the default: a stray Enter must not start renames that
                // cannot be undone here. The history can, and says so.
                QString text = QCoreApplication::translate("Commands", "Files renamed in Sub Folders can't be undo.")
                    + kTwoBreaks + QCoreApplication::translate("Commands", "Are sure to rename files in Sub Folders?")
                    + QStringLiteral("\r\n")
                    + QCoreApplication::translate(
                        "Commands", "This renames files in %n sub folder(s).", nullptr, int(walk.Folders.size()));
                if (m_history)
                    text += QStringLiteral("\r\n")
                        + QCoreApplication::translate("Commands", "File > Rename History can undo them.");
                const qint64 total = walk.Renames();
                const QString details = SubFolderDetailsText(walk.Lines(kSubFolderDetailLines), total);
                if (ask.Ask(Prompter::Question::SubFolders, text, details, Prompter::Icon::Critical,
                        Prompter::Buttons::YesNoDefaultNo)
                    == Prompter::Answer::Yes) {
                    view.ShowStatusMessage(QCoreApplication::translate("Commands", "Renaming Files..."), kMessagePanel);
                    // Every folder's batch and this folder's are one entry of
                    // the history, undone together.
                    group.emplace(m_history);
                    walkRenamed = true;
                    // The panel names the folder the pass has got to.
                    ProgressReporter folders(m_progress, &clock,
                        QCoreApplication::translate("Commands", "Renaming Files in Sub Folders... folder"), 0);
                    const SubFolderRun run = RunSubFolderBatches(walk, m_history, ask, m_ruleTab, m_checkBeforeEach,
                        m_subFolderThreads > 0 ? m_subFolderThreads : SubFolderThreads(), &folders);
                    walked = run.Counts;
                    walked.Asked = walked.Walked = true;
                    report.SubFolders = walked;
                    report.OtherProblems = run.Problems;
                    report.EndNotRecorded = run.EndNotRecorded;
                    if (run.Cancelled) {
                        // Not without history: what was renamed stays, nothing more.
                        report.Refused = walked.Folders == 0 ? Refusal::NoHistory : Refusal::None;
                        report.HistoryReason = m_history ? m_history->CannotWriteReason() : QString();
                        view.SetBusy(false);
                        view.ShowStatusMessage(SummaryText(report), kMessagePanel);
                        if (walked.Folders > 0)
                            Invalidate(view);
                        return report;
                    }
                    if (walk.StoppedAt >= 0) {
                        // The rule failed in a folder: its names made so far
                        // were renamed, and the walk went no further.
                        report.FailureText = walk.Folders[size_t(walk.StoppedAt)].Plan.LastErrorText;
                        throw WorkflowError(QString());
                    }
                }
            }
        }

        view.ShowStatusMessage(QCoreApplication::translate("Commands", "Renaming Files..."), kMessagePanel);
        // The records run from the last to the first; a record the check
        // marked is not renamed, and one whose new name is its old one is no
        // rename: not attempted, not journaled, not counted.
        Batches batches;
        batches.Kind = m_applyKind;
        batches.Caption = QCoreApplication::translate("Commands", "Renaming Files...");
        batches.Count = planned;
        batches.LastFirst = true;
        batches.Folder = [&](qint32 r) { return m_store.FolderOf(plan.File(r + 1)); };
        batches.File = [&](qint32 r) { return plan.File(r + 1); };
        batches.From = [&](qint32 r) { return m_store.RawName(plan.File(r + 1)); };
        batches.To = [&](qint32 r) { return plan.RawNewFile(r + 1); };
        batches.Inode = [](qint32) { return quint64(0); };
        batches.FolderRow = [&](qint32 r) { return m_store.Kind(plan.File(r + 1)) == FileKind::Folder; };
        batches.Known.reserve(size_t(planned));
        qsizetype oldNameBytes = 0;
        for (qint32 p = 1; p <= planned; ++p) {
            const FileId file = plan.File(p);
            oldNameBytes += m_store.RawName(file).size();
            RecordOutcome known = RecordOutcome::NotTried;
            if (m_check && size_t(p) <= m_check->Marks.size() && m_check->Marks[size_t(p - 1)].Blocks())
                known = RecordOutcome::Blocked;
            else if (std::find(m_editedSincePreview.cbegin(), m_editedSincePreview.cend(), file)
                != m_editedSincePreview.cend())
                known = RecordOutcome::Blocked;
            else if (plan.RawNewFile(p) == m_store.RawName(file))
                known = RecordOutcome::Unchanged;
            batches.Known.push_back(known);
        }
        // A file left alone keeps its sidecars and its pair's files with it.
        if (m_check)
            HoldBackTogether(*m_check, batches.Known);
        // What was renamed is what Undo puts back, from the first record to
        // the last: the name it had, and the inode it was renamed under.
        // The store keeps the inode each file was renamed under.
        batches.Renamed = [&](qint32 r, quint64 inode) {
            if (inode != 0)
                m_store.SetInode(plan.File(r + 1), inode);
        };
        const SubFolderCounts sub = report.SubFolders;
        std::vector<ProblemLine> walkProblems = std::move(report.OtherProblems);
        const bool endNotRecorded = report.EndNotRecorded;
        report = runBatches(ask, batches);
        noteSkippedReasons(report);
        if (m_check)
            report.SidecarOf = SidecarRecordsOf(*m_check);
        report.SubFolders = sub;
        report.OtherProblems = std::move(walkProblems);
        report.EndNotRecorded = report.EndNotRecorded || endNotRecorded;
        if (report.Refused == Refusal::NoHistory) {
            // Answered No: nothing of this folder was renamed, and the panel
            // says no more than the sub-folders' count, if any.
            if (walkRenamed)
                report.Refused = Refusal::None;
            view.SetBusy(false);
            view.ShowStatusMessage(SummaryText(report), kMessagePanel);
            if (walkRenamed)
                Invalidate(view);
            return report;
        }
        RenamedFiles renamed;
        renamed.Reserve(qint32(report.Count(RecordOutcome::Renamed)), oldNameBytes);
        std::vector<qint32> undoAt(report.SidecarOf.size(), CommandReport::kSidecarAlone); // a sidecar's file there
        for (qint32 r = 0; r < planned; ++r)
            if (report.Outcomes[size_t(r)] == RecordOutcome::Renamed) {
                const FileId file = plan.File(r + 1);
                const qint32 of = report.IsSidecar(r) ? report.SidecarOf[size_t(r)] : CommandReport::kRow;
                if (size_t(r) < undoAt.size())
                    undoAt[size_t(r)] = renamed.Count();
                renamed.Add(m_store.FolderOf(file), file, m_store.Inode(file), m_store.RawName(file),
                    of >= 0 ? undoAt[size_t(of)] : of, m_store.Kind(file) == FileKind::Folder);
            }
        m_undo = std::move(renamed);
        m_undoBatches = m_ranBatches;
        showOutcomes(report, [&](qint32 r) { return plan.RawNewFile(r + 1); });
        ShowSidecarFailures(report, m_store, m_grid);
        forgetPlan();
        m_livePlanAfterApply = false;
        view.SetBusy(false);
        view.SetApplyEnabled(false);

        if (report.Stopped) {
            // Stopped between two steps: every file is under its old or its new
            // name. Undo puts back those renamed so far; Keep keeps them.
            const qint64 done = m_undo.Count();
            const qint64 tried = report.Count(RecordOutcome::Renamed) + report.Count(RecordOutcome::Failed)
                + report.Count(RecordOutcome::NotTried);
            const int choice = ask.ChooseAnswer(Prompter::Question::Stopped, StoppedQuestion(done, tried),
                Prompter::Icon::Information,
                {QCoreApplication::translate("Commands", "Undo"), QCoreApplication::translate("Commands", "Keep")}, 0);
            if (choice == 0 && done > 0) {
                view.SetBusy(true);
                RenamedFiles toUndo = std::move(m_undo);
                m_undo.Clear();
                CommandReport back = undoRenamed(ask, toUndo, report.HistoryId);
                view.SetBusy(false);
                if (!back.Ran())
                    m_undo = std::move(toUndo);
                if (back.Ran()) {
                    showOutcomes(back, [&](qint32 r) { return toUndo.Before(r); });
                    ShowSidecarFailures(back, m_store, m_grid);
                    view.ShowStatusMessage(SummaryText(back), kMessagePanel);
                    for (const ReportMessage& m : ReportMessages(back))
                        ask.Message(m.Text, kAppTitle, Prompter::Icon::Critical);
                    report.PutBack = std::make_shared<const CommandReport>(std::move(back));
                    return report;
                }
            }
        }
        view.ShowStatusMessage(SummaryText(report), kMessagePanel);
        view.SetUndoEnabled(true);
        for (const ReportMessage& m : ReportMessages(report))
            ask.Message(m.Text, kAppTitle, m.Critical ? Prompter::Icon::Critical : Prompter::Icon::Information);
        return report;
    } catch (const std::exception& e) {
        report.Error = descriptionOf(e);
        if (report.Outcomes.empty() && !walkRenamed)
            report.Refused = Refusal::Failed;
    }

    view.SetBusy(false);
    // A walk that stopped half-way leaves some sub-folders renamed: a second
    // Apply would rename them again, so it needs a new preview first.
    if (walkRenamed)
        Invalidate(view);
    for (const ReportMessage& m : ReportMessages(report))
        ask.Message(m.Text, kAppTitle, m.Critical ? Prompter::Icon::Critical : Prompter::Icon::Information);
    return report;
}

std::vector<std::pair<QString, QString>> FolderSession::SubFolderRenames(qint64 limit, qint64* total) const
{
    if (!m_rule || m_store.FolderFd(0) < 0 || m_listSubFolders) {
        if (total)
            *total = 0;
        return {};
    }
    const SubFolderWalk walk = WalkSubFolders(m_store.FolderFd(0), FolderPath(), limits(), *m_rule);
    if (total)
        *total = walk.Renames();
    return walk.Lines(limit);
}
