#include "workflow/history/folderbatch.h"

#include <QCoreApplication>

#include "base/stagetimes.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

QByteArray JournalOutcomes(const BatchResult& result)
{
    QByteArray out;
    out.reserve(qsizetype(result.Outcomes.size()));
    for (const MoveOutcome o : result.Outcomes) {
        FileOutcome f = FileOutcome::NotTried;
        switch (o) {
        case MoveOutcome::Renamed: f = FileOutcome::Renamed; break;
        case MoveOutcome::Unchanged: f = FileOutcome::Unchanged; break;
        case MoveOutcome::Failed: f = FileOutcome::Failed; break;
        case MoveOutcome::NotTried: break;
        }
        out.append(static_cast<char>(f));
    }
    return out;
}

QStringList JournalReasons(const BatchPlan& plan, const BatchResult& result)
{
    QStringList out;
    if (result.FailedCount == 0)
        return out;
    out.reserve(qsizetype(result.Outcomes.size()));
    for (size_t m = 0; m < result.Outcomes.size(); ++m)
        out << (result.Outcomes[m] == MoveOutcome::Failed ? RenameErrorText(result.Errors[m], plan.Moves[m].To.Name())
                                                          : QString());
    return out;
}

QString EndNotRecordedText()
{
    return QCoreApplication::translate("History", "The rename history could not record the end of this batch.");
}

std::optional<PreparedBatch> PrepareFolderBatch(
    FolderBatchRequest request, BatchJournal* history, Prompter& ask, QString* error)
{
    PreparedBatch batch;
    batch.FolderPath = request.FolderPath;
    batch.Renamer = std::make_unique<FolderRenamer>(request.FolderFd);
    batch.Renamer->SetCheckBeforeEach(request.CheckBeforeEach);
    batch.Rows = request.Rows;
    batch.Renamer->SetRenamesFolders(request.Rows == BatchRows::Folders);
    InodeListing read;
    read.WithFolders = request.Rows == BatchRows::Folders;
    const InodeListing* listing = request.Listing;
    // Without a history nothing needs the inodes beforehand: each step still
    // checks that its source is a file right before it. Nor where every move
    // carries its inode already (from the listing that showed the files).
    const bool inodesKnown
        = std::all_of(request.Moves.cbegin(), request.Moves.cend(), [](const BatchMove& m) { return m.Inode != 0; });
    if (!listing && history && !inodesKnown) {
        const StageTimer timer("folder read for the inodes");
        QString reason;
        if (!read.Read(batch.Renamer->Descriptor(), &reason)) {
            if (error)
                *error = reason;
            return std::nullopt;
        }
        listing = &read;
    }
    // Where the moves lack them: the names' inodes as the folder holds them
    // now. Each step checks its source against them, and the journal finds
    // the files by them.
    if (listing) {
        const StageTimer timer("inodes looked up");
        for (BatchMove& m : request.Moves)
            if (m.Inode == 0)
                m.Inode = listing->InodeOf(m.From.Bytes());
    }
    StageTimer planTimer("plan");
    FolderFacts facts;
    facts.CaseInsensitive
        = batch.Renamer->CaseInsensitive(request.Moves.empty() ? QByteArrayView() : request.Moves.front().From.Bytes());
    batch.Plan = PlanBatch(std::move(request.Moves), facts);
    planTimer.Stop();
    // The journal's rows are read from the plan's moves as they are written:
    // no copy of the names.
    JournalRows rows;
    rows.Count = qint64(batch.Plan.Moves.size());
    const std::vector<QByteArray>& journalOld = request.JournalOldNames;
    rows.Streamed = [&](qint64 i) {
        const BatchMove& m = batch.Plan.Moves[size_t(i)];
        const bool ownName = size_t(i) < journalOld.size() && !journalOld[size_t(i)].isEmpty();
        return JournalRows::FileView {
            ownName ? QByteArrayView(journalOld[size_t(i)]) : m.From.Bytes(), m.To.Bytes(), QByteArrayView(), m.Inode};
    };
    if (history) {
        const StageTimer timer("journal begin");
        request.Header.Folder = EncodeFileName(request.FolderPath);
        request.Header.Folders = request.Rows == BatchRows::Folders;
        if (listing) {
            request.Header.FolderDevice = listing->Device;
            request.Header.FolderInode = listing->Inode;
        } else {
            struct stat folder { };
            if (::fstat(batch.Renamer->Descriptor(), &folder) != 0) {
                if (error)
                    *error = SystemErrorText(errno);
                return std::nullopt;
            }
            request.Header.FolderDevice = folder.st_dev;
            request.Header.FolderInode = folder.st_ino;
        }
        if (history->BeginRows(ask, request.Header, rows) == BatchJournal::Go::Cancel)
            return std::nullopt;
        batch.HistoryId = history->Current();
    }
    return batch;
}

FolderBatchReport RenamePreparedBatch(PreparedBatch batch, StepObserver* observer)
{
    FolderBatchReport report;
    report.HistoryId = batch.HistoryId;
    {
        const StageTimer timer("renames");
        // Files on a thread the kernel keeps from folders where it can, and
        // checked against fresh reads of the folder where its entries tell;
        // folders checked by a status call right before each step.
        const BatchArrangement arrangement = ChooseArrangement(batch.Renamer->Descriptor(), batch.Rows);
        report.Result = RunBatch(*batch.Renamer, batch.Plan, observer, arrangement);
    }
    report.Plan = std::move(batch.Plan);
    return report;
}

void RecordBatchEnd(BatchJournal& history, FolderBatchReport& report)
{
    if (!report.HistoryId)
        return;
    const StageTimer timer("journal end");
    const BatchResult& r = report.Result;
    report.EndRecorded
        = history.End(report.HistoryId, r.Stopped ? QStringLiteral("Stopped") : QStringLiteral("Finished"),
            JournalOutcomes(r), r.RenamedCount, r.FailedCount, JournalReasons(report.Plan, r));
}

FolderBatchReport RunPreparedBatch(PreparedBatch batch, BatchJournal* history, StepObserver* observer)
{
    FolderBatchReport report = RenamePreparedBatch(std::move(batch), observer);
    if (history)
        RecordBatchEnd(*history, report);
    return report;
}

std::optional<FolderBatchReport> RunFolderBatch(
    FolderBatchRequest request, BatchJournal* history, Prompter& ask, StepObserver* observer, QString* error)
{
    std::optional<PreparedBatch> prepared = PrepareFolderBatch(std::move(request), history, ask, error);
    if (!prepared)
        return std::nullopt;
    return RunPreparedBatch(std::move(*prepared), history, observer);
}
