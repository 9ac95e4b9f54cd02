#include "workflow/history/historyundo.h"

#include <QCoreApplication>

#include "base/batchplan.h"
#include "base/fileops.h"
#include "workflow/history/folderbatch.h"
#include "workflow/history/historymodel.h"

#include <QHash>

#include <algorithm>

namespace {

// One file to put back: from where it is now to the name it had.
struct Move {
    QByteArray From;
    QByteArray To;
    quint64 Inode = 0;
    QByteArray JournalFrom; // the name the journal gives it ("" : From)
    size_t File = 0; // index into the batch's files
};

QString folderText(const BatchSummary& b)
{
    return DecodeFileName(b.Header.Folder);
}

QString replacedFolderText(const QString& folder)
{
    return QCoreApplication::translate("History",
        "The folder %1 is not the folder this batch renamed in: it has been replaced or removed since. Nothing was "
        "renamed.")
        .arg(folder);
}

QString stillRunningText()
{
    return QCoreApplication::translate("History", "This batch is still running in another window of the program.");
}

// The batch's folder, opened once, if it is still the folder the batch
// renamed in; everything after goes through this descriptor.
class BatchFolder {
public:
    explicit BatchFolder(const BatchSummary& b)
        : m_fd(OpenSameFolder(folderText(b), b.Header.FolderDevice, b.Header.FolderInode))
        , m_folders(b.Header.Folders)
    {
    }
    // A batch of folders finds its folders in the listing.
    bool Read(InodeListing& listing) const
    {
        listing.WithFolders = m_folders;
        return m_fd.get() >= 0 && listing.Read(m_fd.get(), nullptr);
    }
    int Descriptor() const { return m_fd.get(); }

private:
    UniqueFd m_fd;
    bool m_folders;
};

// Holds a batch as running in this Journal for as long as it lives.
class HeldBatch {
public:
    HeldBatch(Journal& journal, qint64 id)
        : m_journal(journal)
        , m_id(id)
        , m_held(journal.HoldBatch(id))
    {
    }
    ~HeldBatch()
    {
        if (m_held)
            m_journal.ReleaseBatch(m_id);
    }
    bool Held() const { return m_held; }

private:
    Journal& m_journal;
    qint64 m_id;
    bool m_held;
};

// The reason a move back failed, in the words of the history's reports.
QString reasonOf(int error)
{
    return error == EEXIST ? QCoreApplication::translate("History", "old name taken") : RenameErrorText(error);
}

// Journals the moves as one batch and runs them through the one engine.
// false: the user chose not to rename without history (nothing renamed).
bool runMoves(BatchJournal& history, Prompter& ask, const BatchFolder& folder, const QString& folderPath,
    BatchHeader header, const std::vector<Move>& moves, const InodeListing& listing, UndoReport& report,
    qint64* batchId)
{
    FolderBatchRequest request;
    request.FolderFd = folder.Descriptor();
    request.FolderPath = folderPath;
    request.Rows = header.Folders ? BatchRows::Folders : BatchRows::Files;
    request.Header = std::move(header);
    request.Listing = &listing;
    request.Moves.reserve(moves.size());
    for (size_t i = 0; i < moves.size(); ++i)
        request.Moves.push_back(
            {MoveName::Borrowed(moves[i].From), MoveName::Borrowed(moves[i].To), qint32(i), moves[i].Inode});
    std::vector<QByteArray> journalFrom;
    for (size_t i = 0; i < moves.size(); ++i)
        journalFrom.push_back(moves[i].JournalFrom);
    request.JournalOldNames = std::move(journalFrom);

    history.StartCommand();
    const std::optional<FolderBatchReport> ran = RunFolderBatch(std::move(request), &history, ask);
    if (!ran)
        return false;
    report.Ran = true;
    for (size_t k = 0; k < ran->Plan.Moves.size(); ++k) {
        const Move& m = moves[size_t(ran->Plan.Moves[k].Record)];
        if (ran->Result.HasNewName(k)) {
            ++report.Renamed;
        } else {
            ++report.Failed;
            report.Skipped.append(DecodeFileName(m.From) + QStringLiteral(": ") + reasonOf(ran->Result.Errors[k]));
        }
    }
    if (!ran->EndRecorded)
        report.EndNotRecorded = true;
    *batchId = ran->HistoryId;
    return true;
}

QByteArray outcomesFromDisk(const std::vector<JournalFile>& files, const InodeListing& listing, qint64* moved)
{
    QByteArray outcomes;
    outcomes.reserve(static_cast<qsizetype>(files.size()));
    *moved = 0;
    for (const JournalFile& f : files) {
        const FileLocation where = LocateFile(f, listing);
        FileOutcome o = FileOutcome::Failed;
        if (f.OldName == f.NewName && where.AtOld)
            o = FileOutcome::Unchanged;
        else if (where.AtNew)
            o = FileOutcome::Renamed;
        else if (where.AtOld)
            o = FileOutcome::NotTried;
        *moved += o == FileOutcome::Renamed;
        outcomes.append(static_cast<char>(o));
    }
    return outcomes;
}

// Removes the names a file holds beyond the one it keeps: temporary links
// always, and the old or the new name when it is under both (keepNew says
// which stays). Updates where.
void removeExtraLinks(FolderRenamer& renamer, const JournalFile& f, FileLocation& where, bool keepNew)
{
    if (where.AtOld || where.AtNew) {
        const QByteArray& realName = where.AtOld ? f.OldName : f.NewName;
        QList<QByteArray> left;
        for (const QByteArray& temp : std::as_const(where.Temporaries))
            if (renamer.RemoveExtraLink(temp, realName, f.Inode) != kRenameOk)
                left.append(temp);
        where.Temporaries = left;
    }
    if (where.AtOld && where.AtNew && f.OldName != f.NewName) {
        const QByteArray& extra = keepNew ? f.OldName : f.NewName;
        const QByteArray& kept = keepNew ? f.NewName : f.OldName;
        if (renamer.RemoveExtraLink(extra, kept, f.Inode) == kRenameOk)
            (keepNew ? where.AtOld : where.AtNew) = false;
    }
}

InterruptedBatch describe(const BatchSummary& b, Journal& journal)
{
    InterruptedBatch out;
    out.Batch = b;
    out.Total = b.FileCount;
    out.FolderText = folderText(b);
    const BatchFolder folder(b);
    InodeListing listing;
    if (!folder.Read(listing))
        return out;
    bool complete = b.FileCount > 0;
    for (const JournalFile& f : journal.Files(b.Id)) {
        const FileLocation where = LocateFile(f, listing);
        out.Moved += where.Moved() ? 1 : 0;
        complete = complete && where.Temporaries.isEmpty() && !where.Elsewhere
            && (f.OldName == f.NewName ? where.AtOld : (where.AtNew && !where.AtOld));
    }
    out.Complete = complete;
    return out;
}

} // namespace

FileLocation LocateFile(const JournalFile& file, const InodeListing& listing)
{
    FileLocation where;
    for (const QByteArray& name : listing.NamesOf(file.Inode)) {
        if (name == file.NewName)
            where.AtNew = true;
        if (name == file.OldName)
            where.AtOld = true;
        if (name != file.NewName && name != file.OldName) {
            if (IsTemporaryName(name) || (!file.TempName.isEmpty() && name == file.TempName))
                where.Temporaries.append(name);
            else
                where.Elsewhere = true;
        }
    }
    if (file.OldName == file.NewName)
        where.AtNew = false; // a name kept: only "at its old name" says anything
    return where;
}

std::vector<InterruptedBatch> FindAllInterrupted(Journal& journal)
{
    std::vector<InterruptedBatch> out;
    for (const BatchSummary& b : journal.Unfinished())
        out.push_back(describe(b, journal));
    return out;
}

std::optional<InterruptedBatch> FindInterrupted(Journal& journal)
{
    const std::vector<BatchSummary> unfinished = journal.Unfinished();
    if (unfinished.empty())
        return std::nullopt;
    return describe(unfinished.front(), journal);
}

bool RecordCompleted(Journal& journal, const InterruptedBatch& batch)
{
    const std::vector<JournalFile> files = journal.Files(batch.Batch.Id);
    QByteArray outcomes;
    qint64 renamed = 0;
    for (const JournalFile& f : files) {
        const bool same = f.OldName == f.NewName;
        outcomes.append(static_cast<char>(same ? FileOutcome::Unchanged : FileOutcome::Renamed));
        renamed += same ? 0 : 1;
    }
    return journal.End(batch.Batch.Id, QStringLiteral("Finished"), outcomes, renamed, 0);
}

QString CompletedText(const InterruptedBatch& batch)
{
    return QCoreApplication::translate(
        "History", "The rename in %1 had finished; its end is now recorded in the history.")
        .arg(batch.FolderText);
}

QString InterruptedQuestion(const InterruptedBatch& batch)
{
    return QCoreApplication::translate(
        "History", "The last rename in %1 stopped after %2 of %n files.", nullptr, int(batch.Total))
        .arg(batch.FolderText)
        .arg(batch.Moved);
}

namespace {

UndoReport recover(BatchJournal& history, Prompter& ask, const InterruptedBatch& batch, bool undo)
{
    Journal& journal = history.History();
    const qint64 id = batch.Batch.Id;
    UndoReport report;
    // Held while it is recovered, so that a second run does not recover it too.
    const HeldBatch held(journal, id);
    if (!held.Held()) {
        report.Refusal = stillRunningText();
        return report;
    }
    const BatchFolder folder(batch.Batch);
    InodeListing listing;
    if (!folder.Read(listing)) {
        journal.End(id, QStringLiteral("Interrupted"), QByteArray(), 0, 0);
        report.Refusal = replacedFolderText(batch.FolderText);
        return report;
    }
    // A recovery of this batch that was itself cut off is taken over by this one.
    for (const qint64 earlier : journal.UnendedRecoveriesOf(id))
        journal.End(earlier, QStringLiteral("Interrupted"), QByteArray(), 0, 0);

    const std::vector<JournalFile> files = journal.Files(id);
    FolderRenamer renamer(folder.Descriptor());
    std::vector<FileLocation> places;
    places.reserve(files.size());
    for (const JournalFile& f : files) {
        FileLocation where = LocateFile(f, listing);
        removeExtraLinks(renamer, f, where, !undo);
        places.push_back(std::move(where));
    }

    // Parked files first, then the others from the last renamed back.
    std::vector<Move> moves;
    for (size_t i = 0; i < files.size(); ++i) {
        const FileLocation& where = places[i];
        if (!where.AtOld && !where.AtNew && !where.Temporaries.isEmpty())
            moves.push_back(Move {where.Temporaries.front(), files[i].OldName, files[i].Inode, files[i].NewName, i});
    }
    if (undo) {
        for (size_t i = files.size(); i-- > 0;)
            if (places[i].AtNew && !places[i].AtOld)
                moves.push_back(Move {files[i].NewName, files[i].OldName, files[i].Inode, {}, i});
    } else {
        // Keep: a parked file's old name may already hold the next file of
        // its cycle; that file goes back too, and so on round the cycle, so
        // that every file ends under its old or its new name.
        QHash<QByteArray, size_t> movedInto;
        for (size_t i = 0; i < files.size(); ++i)
            if (places[i].AtNew && !places[i].AtOld)
                movedInto.insert(files[i].NewName, i);
        for (size_t k = 0; k < moves.size(); ++k) {
            const auto it = movedInto.constFind(moves[k].To);
            if (it == movedInto.cend())
                continue;
            const JournalFile& holder = files[it.value()];
            const size_t file = it.value();
            movedInto.erase(it);
            moves.push_back(Move {holder.NewName, holder.OldName, holder.Inode, {}, file});
        }
    }

    qint64 recoveryId = 0;
    if (!moves.empty()) {
        BatchHeader header;
        header.Kind = BatchKind::Recovery;
        header.Undoes = undo ? id : 0;
        header.Recovers = id;
        header.Folders = batch.Batch.Header.Folders;
        // Not ran: the user chose not to rename without history. The batch
        // stays unended, so the question comes again at the next start.
        if (!runMoves(history, ask, folder, batch.FolderText, header, moves, listing, report, &recoveryId))
            return report;
    } else {
        report.Ran = true;
    }

    // The batch ends only now, after its recovery: cut off before this, it is
    // found again and recovered from the disk as it is then.
    InodeListing after;
    qint64 moved = 0;
    const bool read = folder.Read(after);
    const QByteArray outcomes = read ? outcomesFromDisk(files, after, &moved) : QByteArray();
    // A file still parked under a temporary name is hidden from the user:
    // then the batch stays unended, and the question comes again.
    for (size_t i = 0; read && i < files.size(); ++i) {
        const FileLocation where = LocateFile(files[i], after);
        if (!where.AtOld && !where.AtNew && !where.Temporaries.isEmpty())
            return report;
    }
    if (!journal.End(id, QStringLiteral("Interrupted"), outcomes, moved, 0))
        report.EndNotRecorded = true;
    if (undo && recoveryId && report.Failed == 0)
        journal.MarkUndone(id, recoveryId);
    return report;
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

namespace {

// Why batch may not be undone now; "" when it may.
QString undoRefusal(Journal& journal, const BatchSummary& batch)
{
    if (batch.UndoneBy) {
        // Named by its time, as the history list shows it.
        const std::optional<BatchSummary> by = journal.Batch(batch.UndoneBy);
        return QCoreApplication::translate("History", "This batch has already been undone (by the batch of %1).")
            .arg(by ? HistoryModel::TimeText(*by) : QCoreApplication::translate("History", "a later time"));
    }
    // A batch without an end may still be renaming in another run.
    if (!batch.Ended && journal.BatchRunningElsewhere(batch.Id))
        return stillRunningText();
    const std::vector<qint64> newer = journal.NewerOverlapping(batch.Id);
    if (!newer.empty()) {
        // Named by its time, as the history list shows it.
        const std::optional<BatchSummary> later = journal.Batch(newer.back());
        return QCoreApplication::translate(
            "History", "The batch of %1 renamed the same files later in this folder. Undo it first.")
            .arg(later ? HistoryModel::TimeText(*later) : QCoreApplication::translate("History", "a later time"));
    }
    return QString();
}

// Undoes one batch that undoRefusal let pass. namePrefix goes before each
// skipped file's name (its folder, within a command of several folders).
// *undoId: the undo's batch, 0 when it renamed nothing or ran without history.
UndoReport undoOneBatch(
    BatchJournal& history, Prompter& ask, const BatchSummary& batch, const QString& namePrefix, qint64* undoId)
{
    Journal& journal = history.History();
    UndoReport report;
    *undoId = 0;
    const qint64 id = batch.Id;
    const QString folderPath = folderText(batch);
    const BatchFolder folder(batch);
    InodeListing listing;
    if (!folder.Read(listing)) {
        report.Refusal = replacedFolderText(folderPath);
        return report;
    }
    const std::vector<JournalFile> files = journal.Files(id);
    const QByteArray outcomes = journal.Outcomes(id);
    FolderRenamer renamer(folder.Descriptor());
    std::vector<Move> moves;
    for (size_t i = files.size(); i-- > 0;) {
        const JournalFile& f = files[i];
        const bool knownUnmoved = static_cast<qsizetype>(i) < outcomes.size()
            && outcomes.at(static_cast<qsizetype>(i)) != static_cast<char>(FileOutcome::Renamed);
        if (f.OldName == f.NewName)
            continue;
        FileLocation where = LocateFile(f, listing);
        removeExtraLinks(renamer, f, where, false);
        if (where.AtNew && !where.AtOld)
            moves.push_back(Move {f.NewName, f.OldName, f.Inode, {}, i});
        else if (!where.AtOld && !where.Temporaries.isEmpty())
            moves.push_back(Move {where.Temporaries.front(), f.OldName, f.Inode, f.NewName, i});
        else if (!where.AtOld && !knownUnmoved)
            report.Skipped.append(namePrefix + DecodeFileName(f.NewName)
                + (where.Elsewhere ? QStringLiteral(": renamed since") : QStringLiteral(": missing")));
    }
    if (moves.empty()) {
        report.Ran = true; // nothing to put back, nothing to record
        return report;
    }
    BatchHeader header;
    header.Kind = BatchKind::HistoryUndo;
    header.Undoes = id;
    header.Folders = batch.Header.Folders;
    const qsizetype skippedBefore = report.Skipped.size();
    if (!runMoves(history, ask, folder, folderPath, header, moves, listing, report, undoId)) {
        report.Ran = false;
        report.Skipped.clear();
        return report;
    }
    for (qsizetype k = skippedBefore; k < report.Skipped.size(); ++k)
        report.Skipped[k].prepend(namePrefix);
    if (*undoId)
        journal.MarkUndone(id, *undoId);
    return report;
}

} // namespace

UndoReport UndoHistoryBatch(BatchJournal& history, Prompter& ask, qint64 id)
{
    Journal& journal = history.History();
    UndoReport report;
    const std::optional<BatchSummary> batch = journal.Batch(id);
    if (!batch) {
        report.Refusal = QCoreApplication::translate("History", "This batch is no longer in the rename history.");
        return report;
    }
    // An Apply that renamed in sub-folders too is one batch per folder, all
    // undone here, newest first. Each must be free to undo before any is.
    const std::vector<qint64> ids = journal.GroupOf(id);
    std::vector<BatchSummary> members;
    for (const qint64 member : ids)
        if (const std::optional<BatchSummary> b = journal.Batch(member); b && !b->UndoneBy)
            members.push_back(*b);
    if (members.empty())
        members.push_back(*batch); // refused below: already undone
    for (const BatchSummary& member : members) {
        report.Refusal = undoRefusal(journal, member);
        if (!report.Refusal.isEmpty())
            return report;
    }
    if (members.size() == 1) {
        qint64 undoId = 0;
        return undoOneBatch(history, ask, members.front(), QString(), &undoId);
    }

    // One command, so the undo is one entry of the history too. A file left
    // alone is named with its folder below the command's own.
    QString top = folderText(*batch);
    for (const BatchSummary& member : members)
        if (!top.startsWith(folderText(member)))
            top = folderText(member).size() < top.size() ? folderText(member) : top;
    history.StartCommand();
    const BatchGroup group(&history);
    qint64 firstUndo = 0;
    std::vector<qint64> nothingToMove;
    for (const BatchSummary& member : members) {
        const QString folder = folderText(member);
        const QString prefix = folder.startsWith(top) ? folder.mid(top.size()) : folder;
        qint64 undoId = 0;
        const UndoReport one = undoOneBatch(history, ask, member, prefix, &undoId);
        if (!one.Refusal.isEmpty()) {
            // A folder replaced since: its files stay, the others go back.
            report.Skipped.append(prefix + QStringLiteral(": ") + one.Refusal);
            continue;
        }
        if (!one.Ran) {
            report.Ran = report.Renamed > 0;
            return report; // the user chose not to rename without history
        }
        report.Ran = true;
        report.Renamed += one.Renamed;
        report.Failed += one.Failed;
        report.Skipped += one.Skipped;
        report.EndNotRecorded = report.EndNotRecorded || one.EndNotRecorded;
        if (undoId && !firstUndo)
            firstUndo = undoId;
        if (!undoId && one.Renamed == 0 && one.Failed == 0)
            nothingToMove.push_back(member.Id);
    }
    // A folder with nothing left to put back is undone with the rest.
    for (const qint64 member : nothingToMove)
        if (firstUndo)
            journal.MarkUndone(member, firstUndo);
    return report;
}

QString ReportText(const UndoReport& report)
{
    if (!report.Refusal.isEmpty())
        return report.Refusal;
    QString text = QCoreApplication::translate("History", "%n file(s) renamed back.", nullptr, int(report.Renamed));
    if (!report.Skipped.isEmpty())
        text += QCoreApplication::translate("History", " %n file(s) left alone:", nullptr, int(report.Skipped.size()))
            + kTwoBreaks + report.Skipped.join(QStringLiteral("\r\n"));
    return text;
}
