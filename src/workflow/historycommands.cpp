#include "workflow/historycommands.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "base/stagetimes.h"
#include "workflow/history/folderbatch.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"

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
    const QString& fromName, const QString& toName, QString* error)
{
    error->clear();
    if (history)
        history->StartCommand();
    FolderBatchRequest request;
    request.FolderFd = folderFd;
    request.FolderPath = folderPath;
    request.Header.Kind = QStringLiteral("Edit");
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

// The batches handed to the pool: each renames on a thread of its own and
// leaves its report for the walk's thread, which records its end.
struct SubFolderBatches::Pool {
    struct Job {
        PreparedBatch Batch;
        FolderBatchReport Report;
        // The names the batch's moves refer to: the walk's own go with its
        // folder, these last until the end is recorded.
        std::vector<QString> Names;
    };
    QThreadPool Threads;
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<std::shared_ptr<Job>> Done; // under Lock
    qsizetype Renaming = 0; // batches started and not in Done yet, under Lock
};

SubFolderBatches::SubFolderBatches(
    BatchJournal* history, Prompter& ask, const QString& ruleTab, bool checkBeforeEach, int threads)
    : m_history(history)
    , m_ask(ask)
    , m_ruleTab(ruleTab)
    , m_checkBeforeEach(checkBeforeEach)
    , m_threads(std::max(1, threads))
{
    if (m_threads > 1) {
        m_pool = std::make_unique<Pool>();
        m_pool->Threads.setMaxThreadCount(m_threads);
    }
}

SubFolderBatches::~SubFolderBatches()
{
    // Never a batch left running or unended: Finish has normally done this.
    if (m_pool)
        settle();
}

int SubFolderBatches::DefaultThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

void SubFolderBatches::settle(qsizetype idleAt)
{
    std::vector<std::shared_ptr<Pool::Job>> done;
    {
        const StageTimer timer("walk waits for the renames");
        std::unique_lock<std::mutex> lock(m_pool->Lock);
        m_pool->Changed.wait(lock, [&] { return m_pool->Renaming <= idleAt; });
        done.swap(m_pool->Done);
    }
    for (const std::shared_ptr<Pool::Job>& job : done) {
        FolderBatchReport& report = job->Report;
        if (m_history)
            RecordBatchEnd(*m_history, report);
        m_endNotRecorded = m_endNotRecorded || !report.EndRecorded;
        const BatchResult& r = report.Result;
        m_counts.RenamedCount += r.RenamedCount;
        m_counts.UnchangedCount += r.UnchangedCount;
        m_counts.FailedCount += r.FailedCount;
        m_counts.NotTriedCount += r.NotTriedCount;
    }
}

std::optional<BatchResult> SubFolderBatches::RunFolderBatch(
    int folderFd, const QString& folderPath, std::vector<BatchMove> moves)
{
    FolderBatchRequest request;
    request.FolderFd = folderFd;
    request.FolderPath = folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
    request.Header.Kind = QStringLiteral("Sub-folder");
    request.Header.RuleTab = m_ruleTab;
    request.CheckBeforeEach = m_checkBeforeEach;
    // Renamed later, the batch keeps its own (shared) copies of the names.
    std::shared_ptr<Pool::Job> job;
    if (m_pool) {
        job = std::make_shared<Pool::Job>();
        job->Names.reserve(moves.size() * 2);
        for (BatchMove& m : moves) {
            job->Names.push_back(m.From.Name());
            m.From = MoveName::Borrowed(job->Names.back());
            job->Names.push_back(m.To.Name());
            m.To = MoveName::Borrowed(job->Names.back());
        }
    }
    request.Moves = std::move(moves);
    QString error;
    std::optional<PreparedBatch> prepared = PrepareFolderBatch(std::move(request), m_history, m_ask, &error);
    if (!prepared) {
        if (!error.isEmpty())
            throw WorkflowError(error);
        return std::nullopt;
    }
    if (!m_pool) {
        FolderBatchReport ran = RunPreparedBatch(std::move(*prepared), m_history);
        m_endNotRecorded = m_endNotRecorded || !ran.EndRecorded;
        return std::move(ran.Result);
    }
    // A few folders wait their turn; the walk reads the next meanwhile.
    settle(2 * qsizetype(m_threads) - 1);
    job->Batch = std::move(*prepared);
    {
        const std::lock_guard<std::mutex> guard(m_pool->Lock);
        ++m_pool->Renaming;
    }
    Pool* pool = m_pool.get();
    pool->Threads.start([pool, job] {
        job->Report = RenamePreparedBatch(std::move(job->Batch));
        const std::lock_guard<std::mutex> guard(pool->Lock);
        pool->Done.push_back(job);
        --pool->Renaming;
        pool->Changed.notify_all();
    });
    return BatchResult {};
}

void SubFolderBatches::Finish(RenameSession& session)
{
    if (m_pool)
        settle();
    session.CountBatch(m_counts);
    m_counts = BatchResult {};
}
