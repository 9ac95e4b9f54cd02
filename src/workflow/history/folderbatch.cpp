#include "workflow/history/folderbatch.h"

#include <QCoreApplication>

#include <utility>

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
        out << (result.Outcomes[m] == MoveOutcome::Failed ? RenameErrorText(result.Errors[m], plan.Moves[m].To)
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
    InodeListing read;
    const InodeListing* listing = request.Listing;
    // Without a history nothing needs the inodes beforehand: each step still
    // checks that its source is a file right before it.
    if (!listing && history) {
        QString reason;
        if (!read.Read(batch.Renamer->Descriptor(), &reason)) {
            if (error)
                *error = reason;
            return std::nullopt;
        }
        listing = &read;
    }
    // The names' inodes as the folder holds them now: each step checks its
    // source against them, and the journal finds the files by them.
    std::vector<JournalFile> files;
    if (history)
        files.reserve(request.Moves.size());
    for (size_t i = 0; listing && i < request.Moves.size(); ++i) {
        BatchMove& m = request.Moves[i];
        QByteArray from = EncodeFileName(m.From);
        if (m.Inode == 0)
            m.Inode = listing->InodeOf.value(from, 0);
        if (!history)
            continue;
        if (i < request.JournalOldNames.size() && !request.JournalOldNames[i].isEmpty())
            from = request.JournalOldNames[i];
        files.push_back(JournalFile {std::move(from), EncodeFileName(m.To), QByteArray(), m.Inode});
    }
    FolderFacts facts;
    facts.CaseInsensitive
        = batch.Renamer->CaseInsensitive(request.Moves.empty() ? QString() : request.Moves.front().From.Name());
    batch.Plan = PlanBatch(std::move(request.Moves), facts);
    if (history) {
        request.Header.Folder = EncodeFileName(request.FolderPath);
        if (history->BeginListed(ask, request.Header, *listing, files) == BatchJournal::Go::Cancel)
            return std::nullopt;
        batch.HistoryId = history->Current();
    }
    return batch;
}

FolderBatchReport RunPreparedBatch(PreparedBatch batch, BatchJournal* history, StepObserver* observer)
{
    FolderBatchReport report;
    report.HistoryId = batch.HistoryId;
    report.Result = RunBatch(*batch.Renamer, batch.Plan, observer);
    if (history && batch.HistoryId) {
        const BatchResult& r = report.Result;
        report.EndRecorded = history->End(r.Stopped ? QStringLiteral("Stopped") : QStringLiteral("Finished"),
            JournalOutcomes(r), r.RenamedCount, r.FailedCount, JournalReasons(batch.Plan, r));
    }
    report.Plan = std::move(batch.Plan);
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
