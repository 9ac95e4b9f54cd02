#include "workflow/historycommands.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "base/stagetimes.h"
#include "workflow/foldersession.h"
#include "workflow/history/folderbatch.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"
#include "workflow/progress.h"

#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace {

const QString kMessagePanel = QStringLiteral("Message");

bool sameFolderText(const QString& a, const QString& b)
{
    auto trimmed = [](QString s) {
        while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
            s.chop(1);
        return s;
    };
    return !a.isEmpty() && trimmed(a) == trimmed(b);
}

// The summary of Undo, and a box listing what was left alone. otherFolder,
// when not empty, is the folder the result belongs to, which the window does
// not show: the summary names it. nothingWasMoved: every file of the batch
// is under its old name; a run that renamed nothing then says so.
void report(Prompter& ask, WorkflowView& view, const UndoReport& result, const QString& otherFolder = QString(),
    bool nothingWasMoved = false)
{
    if (!result.Refusal.isEmpty()) {
        ask.Message(result.Refusal, kAppTitle, Prompter::Icon::Information);
        return;
    }
    if (!result.Ran)
        return;
    QString summary = RenameSummary(result.Renamed, result.Failed);
    if (summary.isEmpty() && result.Skipped.isEmpty() && nothingWasMoved)
        summary = QCoreApplication::translate("History", "Nothing to put back: every file already has its old name.");
    // Nothing counted and nothing to say: no line, rather than a folder's
    // name before an empty summary.
    if (otherFolder.isEmpty())
        view.ShowStatusMessage(summary, kMessagePanel);
    else if (!summary.isEmpty())
        view.ShowStatusMessage(QStringLiteral("%1: %2").arg(otherFolder, summary.trimmed()), kMessagePanel);
    if (!result.Skipped.isEmpty())
        ask.Message(ReportText(result), kAppTitle, Prompter::Icon::Information);
}

} // namespace

bool RunRecoveryCommand(BatchJournal& history, Prompter& ask, WorkflowView& view, const QString& folderPath)
{
    bool touched = false;
    QStringList lines;
    for (const InterruptedBatch& batch : FindAllInterrupted(history.History())) {
        if (batch.Complete) {
            // Only the end was not written: nothing to ask.
            if (RecordCompleted(history.History(), batch))
                lines << CompletedText(batch);
            continue;
        }
        const int choice = ask.Choose(InterruptedQuestion(batch), kAppTitle, Prompter::Icon::Information,
            {QCoreApplication::translate("History", "Undo"), QCoreApplication::translate("History", "Keep")}, 0);
        view.SetBusy(true);
        const UndoReport result
            = choice == 1 ? KeepInterrupted(history, ask, batch) : UndoInterrupted(history, ask, batch);
        view.SetBusy(false);
        // Undo that renamed nothing found every file under its old name; so
        // did Keep where the batch had moved none.
        const bool nothingWasMoved = result.Renamed == 0 && result.Failed == 0 && (choice == 0 || batch.Moved == 0);
        report(ask, view, result, sameFolderText(batch.FolderText, folderPath) ? QString() : batch.FolderText,
            nothingWasMoved);
        if (result.EndNotRecorded)
            ask.Message(EndNotRecordedText(), kAppTitle, Prompter::Icon::Critical);
        touched = touched || (result.Renamed > 0 && sameFolderText(batch.FolderText, folderPath));
    }
    if (!lines.isEmpty())
        view.ShowStatusMessage(lines.join(QLatin1Char(' ')), kMessagePanel);
    return touched;
}

QString HistoryUndoQuestion(const BatchSummary& batch)
{
    QString folder = DecodeFileName(batch.Header.Folder);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // A batch that never ended has no count: any of its files may have moved.
    const qint64 files = batch.Ended ? batch.Renamed : batch.FileCount;
    if (batch.Members.size() > 1)
        return QCoreApplication::translate(
            "History", "Undo the renaming of %n file(s) in %1 and its sub-folders?", nullptr, int(files))
            .arg(folder);
    return QCoreApplication::translate("History", "Undo the renaming of %n file(s) in %1?", nullptr, int(files))
        .arg(folder);
}

bool RunHistoryUndoCommand(
    BatchJournal& history, Prompter& ask, WorkflowView& view, qint64 id, const QString& folderPath)
{
    // An Apply with its sub-folders is asked about and undone as one.
    const std::optional<BatchSummary> batch = CommandOf(history.History(), id);
    // Asked first: the undo renames files at once, and No (the default) is
    // the answer to a click on the wrong row. A batch that is gone or already
    // undone gets its refusal instead.
    if (batch && !batch->UndoneBy
        && ask.Message(
               HistoryUndoQuestion(*batch), kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
            != Prompter::Answer::Yes)
        return false;
    view.SetBusy(true);
    const UndoReport result = UndoHistoryBatch(history, ask, id);
    view.SetBusy(false);
    report(ask, view, result);
    return batch && result.Renamed > 0 && sameFolderText(DecodeFileName(batch->Header.Folder), folderPath);
}

bool RunEditRename(BatchJournal* history, Prompter& ask, int folderFd, const QString& folderPath,
    const QString& fromName, const QString& toName, QString* error, BatchRows rows)
{
    error->clear();
    if (history)
        history->StartCommand();
    FolderBatchRequest request;
    request.FolderFd = folderFd;
    request.FolderPath = folderPath;
    request.Header.Kind = BatchKind::Edit;
    request.Rows = rows;
    request.Moves.push_back({fromName, toName, 1, 0});
    QString reason;
    const std::optional<FolderBatchReport> ran = RunFolderBatch(std::move(request), history, ask, nullptr, &reason);
    if (!ran) {
        *error = reason; // empty: the user chose not to rename without history
        return false;
    }
    if (!ran->Result.HasNewName(0)) {
        // The system's own words, as the edit has always said them.
        const int code = ran->Result.Errors[0];
        *error = code == kSourceIsFolder ? SystemErrorText(EISDIR)
            : code > 0                   ? SystemErrorText(code)
                                         : RenameErrorText(code);
        return false;
    }
    if (!ran->EndRecorded)
        ask.Message(EndNotRecordedText(), kAppTitle, Prompter::Icon::Critical);
    return true;
}

namespace {

// One folder's batch as the walk hands it to the pool.
struct Job {
    FolderBatchRequest Request;
    QString Folder; // its path, for the problems list
    // The new names the batch's moves refer to, until its end is recorded
    // (the old names are the folder's store's).
    std::vector<QByteArray> Names;
    std::optional<PreparedBatch> Prepared;
    FolderBatchReport Report;
    bool Ran = false; // journaled and renamed
    bool Done = false; // renamed, or never begun
};

// The batches of the walk on a pool: each job takes its turn to be planned
// and journaled in the walk's order, then renames on its thread; the
// caller's thread asks the jobs' questions, and records the ends in the
// walk's order. A job is journaled only while the caller records no end, so
// that the history is written by one thread at a time, and the caller never
// waits for the history while a question may be pending.
class WalkBatches {
public:
    WalkBatches(BatchJournal* history, Prompter& ask, SubFolderRun& run, int threads)
        : m_history(history)
        , m_run(run)
        , m_asker(*this, ask)
        , m_inFlight(2 * qsizetype(threads) - 1)
    {
        m_pool.setMaxThreadCount(threads);
    }
    // Never a batch left running or unended.
    ~WalkBatches()
    {
        Finish();
        m_pool.waitForDone();
    }

    // A refused history or a failure: no job is handed over after it.
    bool Stopped()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_stopped;
    }

    // Hands a job to the pool once fewer than a few are waiting or renaming.
    void Start(std::unique_ptr<Job> job)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        serve(lock, [&] { return qsizetype(m_jobs.size() - m_ended) < m_inFlight; });
        const size_t turn = m_jobs.size();
        Job* j = job.get();
        m_jobs.push_back(std::move(job));
        lock.unlock();
        m_pool.start([this, j, turn] { run(*j, turn); });
    }

    // Waits for every job handed over, asking and recording meanwhile.
    void Finish()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        serve(lock, [&] { return m_ended == m_jobs.size(); });
    }

    // The first failure of a job, in the walk's order ("" when none).
    QString Failure()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_failure;
    }

private:
    // The questions of the jobs, asked on the walk's thread.
    class Asker : public RelayPrompter {
    public:
        Asker(WalkBatches& batches, Prompter& inner)
            : RelayPrompter(inner)
            , m_batches(batches)
        {
        }

    protected:
        void relay(const std::function<void()>& question) override { m_batches.askOnWalk(question); }

    private:
        WalkBatches& m_batches;
    };

    // On a job's thread: hands question to the walk's thread and waits.
    void askOnWalk(const std::function<void()>& question)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_question = &question;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_question == nullptr; });
    }

    // A job on the pool: its turn to be journaled, then its renames.
    void run(Job& job, size_t turn)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [&] { return m_turn == turn && !m_recording; });
        const bool go = !m_stopped;
        m_journaling = go;
        lock.unlock();
        QString error;
        if (go)
            job.Prepared = PrepareFolderBatch(std::move(job.Request), m_history, m_asker, &error);
        lock.lock();
        m_journaling = false;
        if (go && !job.Prepared) {
            m_stopped = true;
            if (error.isEmpty())
                m_run.Cancelled = true;
            else if (m_failure.isEmpty())
                m_failure = error;
        }
        ++m_turn;
        m_changed.notify_all();
        lock.unlock();
        if (job.Prepared) {
            job.Report = RenamePreparedBatch(std::move(*job.Prepared));
            job.Ran = true;
        }
        lock.lock();
        job.Done = true;
        m_changed.notify_all();
    }

    // On the walk's thread, until done(): asks the jobs' questions and
    // records the end of each finished job in the walk's order.
    template <typename Done> void serve(std::unique_lock<std::mutex>& lock, Done done)
    {
        const StageTimer timer("walk waits for the batches");
        for (;;) {
            if (m_question) {
                const std::function<void()>* question = m_question;
                lock.unlock();
                (*question)();
                lock.lock();
                m_question = nullptr;
                m_changed.notify_all();
                continue;
            }
            if (m_ended < m_jobs.size() && m_jobs[m_ended]->Done && !m_journaling) {
                Job& job = *m_jobs[m_ended];
                m_recording = true;
                lock.unlock();
                if (job.Ran)
                    count(job.Report, job.Folder);
                job.Names.clear();
                lock.lock();
                m_recording = false;
                ++m_ended;
                m_changed.notify_all();
                continue;
            }
            if (done())
                return;
            m_changed.wait(lock);
        }
    }

    void count(FolderBatchReport& report, const QString& folder)
    {
        if (m_history)
            RecordBatchEnd(*m_history, report);
        CountBatch(m_run, report, folder);
    }

    BatchJournal* m_history;
    SubFolderRun& m_run;
    Asker m_asker;
    const qsizetype m_inFlight;
    QThreadPool m_pool;
    std::mutex m_lock;
    std::condition_variable m_changed;
    // Under m_lock:
    std::vector<std::unique_ptr<Job>> m_jobs; // in the walk's order
    size_t m_ended = 0; // jobs whose end is recorded
    size_t m_turn = 0; // the job whose turn it is to be journaled
    bool m_journaling = false; // a job writes the history
    bool m_recording = false; // the walk's thread writes the history
    bool m_stopped = false;
    QString m_failure;
    const std::function<void()>* m_question = nullptr;

public:
    // The batch's counts, and each file whose rename failed, with why.
    static void CountBatch(SubFolderRun& run, const FolderBatchReport& report, const QString& folder)
    {
        run.EndNotRecorded = run.EndNotRecorded || !report.EndRecorded;
        const BatchResult& r = report.Result;
        ++run.Counts.Folders;
        run.Counts.Renamed += r.RenamedCount;
        run.Counts.Unchanged += r.UnchangedCount;
        run.Counts.Failed += r.FailedCount;
        run.Counts.NotTried += r.NotTriedCount;
        for (size_t m = 0; m < r.Outcomes.size() && m < report.Plan.Moves.size(); ++m)
            if (r.Outcomes[m] == MoveOutcome::Failed) {
                const BatchMove& move = report.Plan.Moves[m];
                run.Problems.push_back({ProblemLine::Kind::Failed, move.From.Name(), ProblemFolderText(folder),
                    RenameErrorText(r.Errors[m], move.To.Name())});
            }
    }
};

// A folder's moves as the request of its batch; the names live in job.
void fillRequest(Job& job, const SubFolderWalk::Folder& folder, const QString& ruleTab, bool checkBeforeEach)
{
    FolderBatchRequest& request = job.Request;
    job.Folder = folder.Path;
    request.FolderFd = folder.Fd->get();
    request.FolderPath = folder.Path;
    request.Header.Kind = BatchKind::SubFolder;
    request.Header.RuleTab = ruleTab;
    request.CheckBeforeEach = checkBeforeEach;
    job.Names.reserve(folder.Plan.Moves.size());
    request.Moves.reserve(folder.Plan.Moves.size());
    // The files are renamed in the listing's order.
    qint32 record = 0;
    for (const FolderPlan::Move& m : folder.Plan.Moves) {
        job.Names.push_back(EncodeFileName(m.NewName));
        request.Moves.push_back({MoveName::Borrowed(folder.Files.RawName(m.File)), MoveName::Borrowed(job.Names.back()),
            ++record, folder.Files.Inode(m.File)});
    }
}

} // namespace

SubFolderRun RunSubFolderBatches(const SubFolderWalk& walk, BatchJournal* history, Prompter& ask,
    const QString& ruleTab, bool checkBeforeEach, int threads, ProgressReporter* progress)
{
    SubFolderRun run;
    threads = std::max(1, threads);
    std::optional<WalkBatches> pool;
    if (threads > 1)
        pool.emplace(history, ask, run, threads);
    size_t skipped = 0;
    const auto skipsBefore = [&](size_t at) {
        for (; skipped < walk.SkippedFolders.size() && walk.SkippedFolders[skipped].At <= at; ++skipped)
            run.Counts.Skipped.push_back(walk.SkippedFolders[skipped].Folder);
    };
    QString failure;
    for (size_t f = 0; f < walk.Folders.size(); ++f) {
        skipsBefore(f);
        const SubFolderWalk::Folder& folder = walk.Folders[f];
        if (progress)
            progress->Step(qint64(f) + 1);
        if (folder.Plan.Moves.empty())
            continue;
        if (pool && pool->Stopped())
            break;
        // Renamed only where its path still leads: another folder or a link
        // put in its place since the walk is left alone, and so is the
        // folder that was moved away.
        if (!StillTheFolderListed(walk, f)) {
            run.Counts.Skipped.push_back({folder.Path.chopped(1), NoLongerListedText()});
            continue;
        }
        auto job = std::make_unique<Job>();
        fillRequest(*job, folder, ruleTab, checkBeforeEach);
        if (pool) {
            pool->Start(std::move(job));
            continue;
        }
        QString error;
        std::optional<PreparedBatch> prepared = PrepareFolderBatch(std::move(job->Request), history, ask, &error);
        if (!prepared) {
            if (!error.isEmpty())
                failure = error;
            else
                run.Cancelled = true;
            break;
        }
        const FolderBatchReport report = RunPreparedBatch(std::move(*prepared), history, nullptr);
        WalkBatches::CountBatch(run, report, folder.Path);
    }
    if (pool) {
        pool->Finish();
        failure = pool->Failure();
    }
    if (!run.Cancelled && failure.isEmpty())
        skipsBefore(walk.Folders.size());
    if (!failure.isEmpty())
        throw WorkflowError(failure);
    return run;
}
