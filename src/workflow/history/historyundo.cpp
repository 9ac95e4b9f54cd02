#include "workflow/history/historyundo.h"

#include "rules/records/fileops.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// One file to put back: from its current name to the name it had.
struct Move {
    QByteArray From;
    QByteArray To;
};

struct Op {
    int Move;
    QByteArray From;
    QByteArray To;
};

// The renames that put every movable file back without ever needing to
// replace a file, worked out on names before anything is touched: a move
// whose target is another move's source waits for that one (chains in any
// order), a cycle parks one file under a free temporary name, and a target
// held by a file outside the moves is "old name taken". Linear in the moves.
struct MovePlan {
    std::vector<Op> Ops;
    std::vector<QByteArray> Temp; // per move, "" when it needs none
    std::vector<bool> Taken; // per move: its old name is held by another file
};

MovePlan planMoves(const std::vector<Move>& moves, const InodeListing& listing)
{
    const int n = static_cast<int>(moves.size());
    MovePlan plan;
    plan.Temp.resize(n);
    plan.Taken.assign(n, false);
    // The folder's names as the plan goes: the listing, less the names the
    // plan has freed, plus the ones it has taken (no copy of the listing).
    QSet<QByteArray> freed;
    QSet<QByteArray> taken;
    auto isOccupied = [&](const QByteArray& name) {
        return taken.contains(name) || (listing.InodeOf.contains(name) && !freed.contains(name));
    };
    QHash<QByteArray, int> pendingFrom;
    pendingFrom.reserve(n);
    std::vector<QByteArray> current(n);
    for (int i = 0; i < n; ++i) {
        current[i] = moves[i].From;
        pendingFrom.insert(moves[i].From, i);
    }
    std::vector<char> state(n, 0); // 0 waiting, 1 on the stack, 2 done
    auto finish = [&](int x) {
        pendingFrom.remove(current[x]);
        state[x] = 2;
    };
    auto emit = [&](int x, const QByteArray& to) {
        plan.Ops.push_back(Op {x, current[x], to});
        taken.remove(current[x]);
        freed.insert(current[x]);
        freed.remove(to);
        taken.insert(to);
        pendingFrom.remove(current[x]);
        current[x] = to;
    };
    std::vector<int> stack;
    for (int start = 0; start < n; ++start) {
        if (state[start] != 0)
            continue;
        stack.push_back(start);
        while (!stack.empty()) {
            const int x = stack.back();
            if (state[x] == 2) {
                stack.pop_back();
                continue;
            }
            const QByteArray& to = moves[x].To;
            if (current[x] == to) {
                finish(x);
                continue;
            }
            const int blocker = pendingFrom.value(to, -1);
            if (blocker >= 0 && blocker != x) {
                if (state[blocker] == 0) {
                    state[x] = 1;
                    stack.push_back(blocker);
                    continue;
                }
                // A cycle: park the blocker, which frees the target.
                QByteArray temp;
                for (int k = 0; temp.isEmpty() || isOccupied(temp); ++k)
                    temp = QByteArrayLiteral(".torvane-undo-") + QByteArray::number(blocker) + '-'
                        + QByteArray::number(k);
                plan.Temp[blocker] = temp;
                emit(blocker, temp);
                pendingFrom.insert(temp, blocker);
                continue;
            }
            if (isOccupied(to)) {
                plan.Taken[x] = true;
                finish(x);
                continue;
            }
            emit(x, to);
            finish(x);
        }
    }
    return plan;
}

QString folderText(const BatchSummary& b)
{
    return DecodeFileName(b.Header.Folder);
}

bool sameFolder(const BatchSummary& b, const InodeListing& listing)
{
    return listing.Device == b.Header.FolderDevice && listing.Inode == b.Header.FolderInode;
}

QString replacedFolderText(const QString& folder)
{
    return QStringLiteral("The folder %1 is not the folder this batch renamed in: it has been replaced or removed "
                          "since. Nothing was renamed.")
        .arg(folder);
}

// Journals the moves as one batch, then runs them. labels name each move's
// file in the report.
UndoReport runMoves(BatchJournal& history, Prompter& ask, const QString& kind, const QString& folder, qint64 undoes,
    const std::vector<Move>& moves, const InodeListing& listing, UndoReport report)
{
    const MovePlan plan = planMoves(moves, listing);
    // The folder was listed just now: the journal takes the names as they
    // are on disk and the inodes from that listing.
    std::vector<JournalFile> steps;
    steps.reserve(moves.size());
    for (size_t i = 0; i < moves.size(); ++i)
        if (!plan.Taken[i])
            steps.push_back(
                JournalFile {moves[i].From, moves[i].To, plan.Temp[i], listing.InodeOf.value(moves[i].From, 0)});
    for (size_t i = 0; i < moves.size(); ++i)
        if (plan.Taken[i])
            report.Skipped.append(DecodeFileName(moves[i].From) + QStringLiteral(": old name taken"));

    history.StartCommand();
    if (history.BeginListed(ask, kind, folder, listing, steps, undoes) == BatchJournal::Go::Cancel) {
        report.Ran = false;
        report.Skipped.clear();
        return report;
    }
    report.Ran = true;

    FolderRenamer renamer(folder);
    std::vector<char> failed(moves.size(), 0);
    for (const Op& op : plan.Ops) {
        if (failed[op.Move])
            continue;
        if (!renamer.Rename(DecodeFileName(op.From), DecodeFileName(op.To)))
            failed[op.Move] = 1;
    }
    // A file left parked goes back to the name it had before this undo.
    for (size_t i = 0; i < moves.size(); ++i)
        if (failed[i] && !plan.Temp[i].isEmpty())
            renamer.Rename(DecodeFileName(plan.Temp[i]), DecodeFileName(moves[i].From));

    QByteArray outcomes;
    outcomes.reserve(static_cast<qsizetype>(steps.size()));
    for (size_t i = 0; i < moves.size(); ++i) {
        if (plan.Taken[i])
            continue;
        if (failed[i]) {
            ++report.Failed;
            report.Skipped.append(DecodeFileName(moves[i].From) + QStringLiteral(": cannot be renamed"));
        } else {
            ++report.Renamed;
        }
        outcomes.append(static_cast<char>(failed[i] ? FileOutcome::Failed : FileOutcome::Renamed));
    }
    const qint64 id = history.Current();
    history.End(QStringLiteral("Finished"), outcomes, report.Renamed, report.Failed);
    if (id && undoes)
        history.History().MarkUndone(undoes, id);
    return report;
}

QByteArray outcomesFromDisk(const std::vector<JournalFile>& files, const InodeListing& listing)
{
    QByteArray outcomes;
    outcomes.reserve(static_cast<qsizetype>(files.size()));
    for (const JournalFile& f : files) {
        const FilePlace place = LocateFile(f, listing);
        FileOutcome o = FileOutcome::Failed;
        if (place == FilePlace::AtNew)
            o = FileOutcome::Renamed;
        else if (place == FilePlace::AtOld)
            o = FileOutcome::NotTried;
        outcomes.append(static_cast<char>(o));
    }
    return outcomes;
}

} // namespace

FilePlace LocateFile(const JournalFile& file, const InodeListing& listing)
{
    auto holds = [&](const QByteArray& name) {
        if (name.isEmpty())
            return false;
        const auto it = listing.InodeOf.constFind(name);
        return it != listing.InodeOf.cend() && it.value() == file.Inode;
    };
    if (file.OldName != file.NewName && holds(file.NewName))
        return FilePlace::AtNew;
    if (holds(file.TempName))
        return FilePlace::AtTemp;
    if (holds(file.OldName))
        return FilePlace::AtOld;
    return listing.HasInode(file.Inode) ? FilePlace::Elsewhere : FilePlace::Missing;
}

std::optional<InterruptedBatch> FindInterrupted(Journal& journal)
{
    std::optional<BatchSummary> batch = journal.Unfinished();
    if (!batch)
        return std::nullopt;
    InterruptedBatch out;
    out.Batch = *batch;
    out.Total = batch->FileCount;
    out.FolderText = folderText(*batch);
    InodeListing listing;
    if (listing.Read(out.FolderText, nullptr) && sameFolder(*batch, listing)) {
        for (const JournalFile& f : journal.Files(batch->Id)) {
            const FilePlace place = LocateFile(f, listing);
            if (place == FilePlace::AtNew || place == FilePlace::AtTemp)
                ++out.Moved;
        }
    }
    return out;
}

QString InterruptedQuestion(const InterruptedBatch& batch)
{
    return QStringLiteral("The last rename in %1 stopped after %2 of %3 files.")
        .arg(batch.FolderText)
        .arg(batch.Moved)
        .arg(batch.Total);
}

namespace {

UndoReport recover(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch, bool undo)
{
    Journal& journal = history.History();
    const qint64 id = batch.Batch.Id;
    const std::vector<JournalFile> files = journal.Files(id);
    InodeListing listing;
    UndoReport report;
    if (!listing.Read(batch.FolderText, nullptr) || !sameFolder(batch.Batch, listing)) {
        journal.End(id, QStringLiteral("Interrupted"), QByteArray(), 0, 0);
        report.Refusal = replacedFolderText(batch.FolderText);
        return report;
    }
    const QByteArray outcomes = outcomesFromDisk(files, listing);
    qint64 moved = 0;
    for (char o : outcomes)
        moved += o == static_cast<char>(FileOutcome::Renamed);
    journal.End(id, QStringLiteral("Interrupted"), outcomes, moved, 0);

    // Parked files first, then the others from the last renamed back.
    std::vector<FilePlace> places;
    places.reserve(files.size());
    for (const JournalFile& f : files)
        places.push_back(LocateFile(f, listing));
    std::vector<Move> moves;
    for (size_t i = 0; i < files.size(); ++i)
        if (places[i] == FilePlace::AtTemp)
            moves.push_back(Move {files[i].TempName, files[i].OldName});
    if (undo) {
        for (size_t i = files.size(); i-- > 0;)
            if (places[i] == FilePlace::AtNew)
                moves.push_back(Move {files[i].NewName, files[i].OldName});
    } else {
        // Keep: a parked file's old name may already hold the next file of
        // its cycle; that file goes back too, and so on round the cycle, so
        // that every file ends under its old or its new name.
        QHash<QByteArray, size_t> movedInto;
        for (size_t i = 0; i < files.size(); ++i)
            if (places[i] == FilePlace::AtNew)
                movedInto.insert(files[i].NewName, i);
        for (size_t k = 0; k < moves.size(); ++k) {
            const auto it = movedInto.constFind(moves[k].To);
            if (it == movedInto.cend())
                continue;
            const JournalFile& holder = files[it.value()];
            movedInto.erase(it);
            moves.push_back(Move {holder.NewName, holder.OldName});
        }
    }
    if (moves.empty()) {
        report.Ran = true;
        return report;
    }
    return runMoves(history, ask, QStringLiteral("Recovery"), batch.FolderText, undo ? id : 0, moves, listing, report);
}

} // namespace

UndoReport UndoInterrupted(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch)
{
    return recover(history, ask, batch, true);
}

UndoReport KeepInterrupted(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch)
{
    return recover(history, ask, batch, false);
}

UndoReport UndoHistoryBatch(BatchJournal& history, Prompter& ask, qint64 id)
{
    Journal& journal = history.History();
    UndoReport report;
    const std::optional<BatchSummary> batch = journal.Batch(id);
    if (!batch) {
        report.Refusal = QStringLiteral("This batch is no longer in the rename history.");
        return report;
    }
    if (batch->UndoneBy) {
        report.Refusal = QStringLiteral("This batch has already been undone (by batch %1).").arg(batch->UndoneBy);
        return report;
    }
    // A batch without an end may still be renaming in another run.
    if (!batch->Ended && journal.AnotherBatchRunning()) {
        report.Refusal = QStringLiteral("This batch is still running in another window of the program.");
        return report;
    }
    const std::vector<qint64> newer = journal.NewerOverlapping(id);
    if (!newer.empty()) {
        report.Refusal
            = QStringLiteral("Batch %1 renamed the same files later in this folder. Undo it first.").arg(newer.back());
        return report;
    }
    const QString folder = folderText(*batch);
    InodeListing listing;
    if (!listing.Read(folder, nullptr) || !sameFolder(*batch, listing)) {
        report.Refusal = replacedFolderText(folder);
        return report;
    }
    const std::vector<JournalFile> files = journal.Files(id);
    const QByteArray outcomes = journal.Outcomes(id);
    std::vector<Move> moves;
    for (size_t i = files.size(); i-- > 0;) {
        const JournalFile& f = files[i];
        const bool knownUnmoved = static_cast<qsizetype>(i) < outcomes.size()
            && outcomes.at(static_cast<qsizetype>(i)) != static_cast<char>(FileOutcome::Renamed);
        if (f.OldName == f.NewName)
            continue;
        switch (LocateFile(f, listing)) {
        case FilePlace::AtNew: moves.push_back(Move {f.NewName, f.OldName}); break;
        case FilePlace::AtTemp: moves.push_back(Move {f.TempName, f.OldName}); break;
        case FilePlace::AtOld: break;
        case FilePlace::Elsewhere:
            if (!knownUnmoved)
                report.Skipped.append(DecodeFileName(f.NewName) + QStringLiteral(": renamed since"));
            break;
        case FilePlace::Missing:
            if (!knownUnmoved)
                report.Skipped.append(DecodeFileName(f.NewName) + QStringLiteral(": missing"));
            break;
        }
    }
    return runMoves(history, ask, QStringLiteral("History undo"), folder, id, moves, listing, report);
}

QString ReportText(const UndoReport& report)
{
    if (!report.Refusal.isEmpty())
        return report.Refusal;
    QString text = QStringLiteral("%1 file(s) renamed back.").arg(report.Renamed);
    if (!report.Skipped.isEmpty())
        text += QStringLiteral(" %1 file(s) left alone:").arg(report.Skipped.size()) + kTwoBreaks
            + report.Skipped.join(QStringLiteral("\r\n"));
    return text;
}
