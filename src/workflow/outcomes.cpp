// What a command's report shows: the grid's statuses, the summary, the
// messages; and the texts the commands share.

#include "workflow/commandreport.h"
#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "base/stagetimes.h"
#include "rules/choices.h"
#include "rules/names.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/folderbatch.h"

const QStringList& StatusPanelKeys()
{
    static const QStringList keys
        = {QStringLiteral("Message"), QStringLiteral("Files"), QStringLiteral("Conflicts"), QStringLiteral("Clock")};
    return keys;
}

std::optional<StatusPanel> StatusPanelFromKey(const QString& key)
{
    return ChoiceFromCaption<StatusPanel>(StatusPanelKeys(), key);
}

QString StatusPanelKey(StatusPanel panel)
{
    return StatusPanelKeys().at(static_cast<qsizetype>(panel));
}

std::vector<ReportMessage> ReportMessages(const CommandReport& report)
{
    std::vector<ReportMessage> messages;
    if (report.Refused == Refusal::FolderChanged) {
        messages.push_back({report.Error, true});
        return messages;
    }
    if (!report.FailureText.isEmpty()) {
        messages.push_back({report.FailureText, true});
    } else if (report.Refused == Refusal::Failed || !report.Error.isEmpty()) {
        const QString sentence = report.Kind == BatchKind::Undo
            ? QCoreApplication::translate("Commands", "Unable to undo rename files.")
            : QCoreApplication::translate("Commands", "Unable to rename files.");
        messages.push_back({sentence + kTwoBreaks + report.Error, report.Kind != BatchKind::Undo});
    }
    if (report.EndNotRecorded)
        messages.push_back({EndNotRecordedText(), true});
    return messages;
}

QString UnsafeRenameQuestion()
{
    return QCoreApplication::translate(
               "Commands", "This file system cannot rename without risking to replace a file that appears meanwhile.")
        + kTwoBreaks + QCoreApplication::translate("Commands", "Rename with a check before each file instead?");
}

QString StoppedQuestion(qint64 done, qint64 total)
{
    return QCoreApplication::translate("Commands", "Stopped after %1 of %n files.", nullptr, int(total)).arg(done);
}

QString FolderChangedText(const QString& folderPath)
{
    QString shown = folderPath;
    if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return QCoreApplication::translate("Commands", "The folder %1 has changed since it was listed.").arg(shown);
}

void FolderSession::showOutcomes(const CommandReport& report, const std::function<QByteArrayView(qint32)>& nameNow)
{
    const StageTimer timer("row statuses");
    const bool undo = report.Kind == BatchKind::Undo;
    // Many names at once go into the store in one pass, built to the byte.
    const qint64 renamedCount = report.Count(RecordOutcome::Renamed);
    const bool many = renamedCount > 4096 && renamedCount > m_store.Count() / 8;
    if (many) {
        std::vector<qint32> recordOf(size_t(m_store.Count()), -1);
        for (qint32 r = 0; r < qint32(report.Outcomes.size()); ++r) {
            const FileId file = report.Files[size_t(r)];
            if (report.Outcomes[size_t(r)] == RecordOutcome::Renamed && file != kNoFile && m_store.Has(file))
                recordOf[file] = r;
        }
        m_store.SetNames([&](FileId id) { return recordOf[id] >= 0 ? nameNow(recordOf[id]) : QByteArrayView(); });
    }
    FileGridModel::BatchUpdate batch(m_grid);
    for (qint32 r = 0; r < qint32(report.Outcomes.size()); ++r) {
        const FileId file = report.Files[size_t(r)];
        if (file == kNoFile || !m_store.Has(file))
            continue;
        switch (report.Outcomes[size_t(r)]) {
        case RecordOutcome::NotTried: break; // the row keeps what it showed
        case RecordOutcome::Unchanged:
            // No rename: said so in the grid's own colour, and not counted.
            m_grid.SetNewNameCell(file, FileGridModel::NewNameCell::Unchanged);
            break;
        case RecordOutcome::Renamed: {
            // The row shows the name its file has now.
            if (!many)
                m_store.SetName(file, nameNow(r));
            m_store.SetExtension(file, GetExtension(m_store.Name(file)));
            m_grid.SetNewNameCell(
                file, undo ? FileGridModel::NewNameCell::UndoOk : FileGridModel::NewNameCell::RenameOk);
            m_grid.FileChanged(file);
            break;
        }
        case RecordOutcome::Blocked:
        case RecordOutcome::Failed:
            // A record the check marked was not attempted; it fails as a
            // refused rename would, without a reason of its own.
            m_grid.SetNewNameCell(file,
                undo ? FileGridModel::NewNameCell::UndoError : FileGridModel::NewNameCell::RenameError,
                report.Reasons.value(r));
            break;
        }
    }
    m_grid.ReleasePlanIfShown();
}

QString FolderSession::skippedReason(qint32 p) const
{
    if (!m_plan || p < 1 || p > m_plan->Count())
        return QString();
    const FileId file = m_plan->File(p);
    if (std::find(m_editedSincePreview.cbegin(), m_editedSincePreview.cend(), file) != m_editedSincePreview.cend())
        return QCoreApplication::translate("Commands", "renamed in its cell since the preview");
    if (m_check && size_t(p) <= m_check->Marks.size() && m_check->Marks[size_t(p - 1)].Blocks())
        return ConflictText(m_store, *m_plan, *m_check, p, [this](FileId f) { return m_grid.RowOf(f); });
    return QString();
}

void FolderSession::noteSkippedReasons(CommandReport& report) const
{
    for (qint32 r = 0; r < qint32(report.Outcomes.size()); ++r)
        if (report.Outcomes[size_t(r)] == RecordOutcome::Blocked && !report.Reasons.contains(r))
            if (const QString reason = skippedReason(r + 1); !reason.isEmpty())
                report.Reasons.insert(r, reason);
}

std::vector<SkippedFile> FolderSession::skippedIn(
    const Batches& batches, const std::vector<RecordOutcome>& known, qint32 folder) const
{
    // Only the Apply of the plan skips records; its record r is the plan's r + 1.
    std::vector<SkippedFile> skipped;
    if (batches.Kind == BatchKind::Undo || !m_plan)
        return skipped;
    for (qint32 r = 0; r < batches.Count && r < m_plan->Count() && size_t(r) < known.size(); ++r)
        if (known[size_t(r)] == RecordOutcome::Blocked && batches.Folder(r) == folder)
            skipped.push_back({batches.From(r).toByteArray(), batches.To(r).toByteArray(), skippedReason(r + 1)});
    return skipped;
}
