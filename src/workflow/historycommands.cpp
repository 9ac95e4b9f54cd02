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
#include <mutex>
#include <thread>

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
// not show: the summary names it.
void report(Prompter& ask, WorkflowView& view, const UndoReport& result, const QString& otherFolder = QString())
{
    if (!result.Refusal.isEmpty()) {
        ask.Message(result.Refusal, kAppTitle, Prompter::Icon::Information);
        return;
    }
    if (!result.Ran)
        return;
    const QString summary = RenameSummary(result.Renamed, result.Failed);
    view.ShowStatusMessage(
        otherFolder.isEmpty() ? summary : QStringLiteral("%1: %2").arg(otherFolder, summary.trimmed()), kMessagePanel);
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
        report(ask, view, result, sameFolderText(batch.FolderText, folderPath) ? QString() : batch.FolderText);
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

int SubFolderThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

namespace {

// The batches handed to the pool: each renames on a thread of its own and
// leaves its report for the caller's thread, which records its end.
struct Job {
    PreparedBatch Batch;
    FolderBatchReport Report;
    // The names the batch's moves refer to, until its end is recorded.
    std::vector<QString> Names;
};

class SubFolderPool {
public:
    SubFolderPool(BatchJournal* history, SubFolderRun& run, int threads)
        : m_history(history)
        , m_run(run)
    {
        m_threads.setMaxThreadCount(threads);
    }
    // Never a batch left running or unended.
    ~SubFolderPool() { settle(); }

    void Start(std::shared_ptr<Job> job, qsizetype waiting)
    {
        // A few folders wait their turn; the walk prepares the next meanwhile.
        settle(waiting);
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            ++m_renaming;
        }
        m_threads.start([this, job] {
            job->Report = RenamePreparedBatch(std::move(job->Batch));
            const std::lock_guard<std::mutex> guard(m_lock);
            m_done.push_back(job);
            --m_renaming;
            m_changed.notify_all();
        });
    }
    // Waits until no more than idleAt batches are still renaming, then
    // records the end of every batch renamed so far.
    void settle(qsizetype idleAt = 0)
    {
        std::vector<std::shared_ptr<Job>> done;
        {
            const StageTimer timer("walk waits for the renames");
            std::unique_lock<std::mutex> lock(m_lock);
            m_changed.wait(lock, [&] { return m_renaming <= idleAt; });
            done.swap(m_done);
        }
        for (const std::shared_ptr<Job>& job : done)
            Count(job->Report);
    }
    void Count(FolderBatchReport& report)
    {
        if (m_history)
            RecordBatchEnd(*m_history, report);
        m_run.EndNotRecorded = m_run.EndNotRecorded || !report.EndRecorded;
        const BatchResult& r = report.Result;
        ++m_run.Counts.Folders;
        m_run.Counts.Renamed += r.RenamedCount;
        m_run.Counts.Unchanged += r.UnchangedCount;
        m_run.Counts.Failed += r.FailedCount;
        m_run.Counts.NotTried += r.NotTriedCount;
    }

private:
    BatchJournal* m_history;
    SubFolderRun& m_run;
    QThreadPool m_threads;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<Job>> m_done; // under m_lock
    qsizetype m_renaming = 0; // batches started and not in m_done yet, under m_lock
};

} // namespace

SubFolderRun RunSubFolderBatches(const SubFolderWalk& walk, BatchJournal* history, Prompter& ask,
    const QString& ruleTab, bool checkBeforeEach, int threads, ProgressReporter* progress)
{
    SubFolderRun run;
    threads = std::max(1, threads);
    SubFolderPool pool(history, run, threads);
    for (size_t f = 0; f < walk.Folders.size(); ++f) {
        const SubFolderWalk::Folder& folder = walk.Folders[f];
        if (progress)
            progress->Step(qint64(f) + 1);
        if (folder.Plan.Moves.empty())
            continue;
        auto job = std::make_shared<Job>();
        FolderBatchRequest request;
        request.FolderFd = folder.Fd->get();
        request.FolderPath = folder.Path;
        request.Header.Kind = BatchKind::SubFolder;
        request.Header.RuleTab = ruleTab;
        request.CheckBeforeEach = checkBeforeEach;
        job->Names.reserve(folder.Plan.Moves.size() * 2);
        request.Moves.reserve(folder.Plan.Moves.size());
        // The files are renamed in the listing's order.
        qint32 record = 0;
        for (const FolderPlan::Move& m : folder.Plan.Moves) {
            job->Names.push_back(folder.Files.Name(m.File));
            const QString& from = job->Names.back();
            job->Names.push_back(m.NewName);
            request.Moves.push_back({MoveName::Borrowed(from), MoveName::Borrowed(job->Names.back()), ++record,
                folder.Files.Inode(m.File)});
        }
        QString error;
        std::optional<PreparedBatch> prepared = PrepareFolderBatch(std::move(request), history, ask, &error);
        if (!prepared) {
            if (!error.isEmpty())
                throw WorkflowError(error);
            run.Cancelled = true;
            break;
        }
        if (threads == 1) {
            FolderBatchReport report = RunPreparedBatch(std::move(*prepared), nullptr);
            pool.Count(report);
            continue;
        }
        job->Batch = std::move(*prepared);
        pool.Start(job, 2 * qsizetype(threads) - 1);
    }
    pool.settle();
    return run;
}
