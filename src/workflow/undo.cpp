// Undo: what the last Apply renamed, renamed back through the one engine.

#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"
#include "workflow/sidecars.h"

namespace {

const QString kMessagePanel = StatusPanelKey(StatusPanel::Message);

} // namespace

CommandReport FolderSession::undoRenamed(Prompter& ask, const RenamedFiles& renamed, qint64 undoes)
{
    // Each file back from the name it has now to the one it had, in the
    // undo list's order; whatever file holds that name now is renamed back.
    Batches batches;
    batches.Kind = BatchKind::Undo;
    batches.Undoes = undoes;
    batches.Caption = QCoreApplication::translate("Commands", "Undoing Rename Files...");
    batches.Count = renamed.Count();
    // After the store was listed again a file is found by the name it has now.
    std::vector<FileId> found;
    for (qint32 i = 0; i < renamed.Count(); ++i)
        if (renamed.File(i) == kNoFile) {
            found.resize(size_t(renamed.Count()), kNoFile);
            break;
        }
    for (size_t i = 0; i < found.size(); ++i)
        found[i] = renamed.File(qint32(i)) != kNoFile
            ? renamed.File(qint32(i))
            : m_store.Find(renamed.Folder(qint32(i)), renamed.Now(qint32(i), m_store)).value_or(kNoFile);
    batches.Folder = [&](qint32 i) { return renamed.Folder(i); };
    batches.File = [&](qint32 i) { return found.empty() ? renamed.File(i) : found[size_t(i)]; };
    batches.From = [&](qint32 i) { return renamed.Now(i, m_store); };
    batches.To = [&](qint32 i) { return renamed.Before(i); };
    // The inode the file had when it was renamed: whatever else holds its
    // new name now is left alone.
    batches.Inode = [&](qint32 i) { return renamed.Inode(i); };
    batches.FolderRow = [&](qint32 i) { return renamed.IsFolder(i); };
    batches.Known.assign(size_t(renamed.Count()), RecordOutcome::NotTried);
    CommandReport report = runBatches(ask, batches);
    // The sidecars put back are counted apart, as when they were renamed.
    if (renamed.HasSidecars())
        for (qint32 i = 0; i < renamed.Count(); ++i)
            report.SidecarOf.push_back(renamed.SidecarOf(i));
    return report;
}

CommandReport FolderSession::Undo(Prompter& ask, WorkflowView& view)
{
    CommandReport report;
    report.Kind = BatchKind::Undo;
    if (m_undo.Count() == 0) {
        report.Refused = Refusal::NothingToDo;
        m_grid.FadeOutcomes();
        view.ShowStatusMessage(QString(), kMessagePanel);
        view.SetUndoEnabled(false);
        return report;
    }
    // Each folder the undo renames in must still be where it was listed.
    std::vector<bool> renamedIn(size_t(m_store.FolderCount()), false);
    for (qint32 i = 0; i < m_undo.Count(); ++i)
        renamedIn[size_t(m_undo.Folder(i))] = true;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (renamedIn[size_t(f)] && folder && folder->IsOpen() && !folder->StillNamedBy(m_store.FolderPath(f))) {
            report.Refused = Refusal::FolderChanged;
            report.Error = FolderChangedText(m_store.FolderPath(f));
            for (const ReportMessage& m : ReportMessages(report))
                ask.Message(m.Text, kAppTitle, Prompter::Icon::Critical);
            return report;
        }
    }
    const qint64 undoes = m_history ? m_history->LastApply() : 0;
    if (m_history)
        m_history->StartCommand();
    view.SetBusy(true);
    // Moved out, not copied: a million names are a lot to hold twice. What
    // was not undone stays to be undone.
    RenamedFiles renamed = std::move(m_undo);
    m_undo.Clear();
    try {
        // A plan shown since the Apply goes; without one the rows keep what
        // the Apply said of them (a file left "Unchanged" is not undone), its
        // errors no longer red.
        if (m_plan)
            m_grid.ShowPlan(nullptr);
        m_grid.FadeOutcomes();
        view.ShowStatusMessage(QString(), kMessagePanel);
        view.ShowStatusMessage(QCoreApplication::translate("Commands", "Undoing Rename Files..."), kMessagePanel);
        report = undoRenamed(ask, renamed, undoes);
        if (!report.Ran()) {
            m_undo = std::move(renamed);
            view.SetBusy(false);
            return report;
        }
        showOutcomes(report, [&](qint32 r) { return renamed.Before(r); });
        ShowSidecarFailures(report, m_store, m_grid);
        if (m_livePlanAfterApply) {
            // The plan a preview while typing made from the names just put
            // back names files that are no longer there.
            forgetPlan();
            m_livePlanAfterApply = false;
            view.SetApplyEnabled(false);
        }
        // Every batch of the Apply that renamed what was put back (one per
        // folder) is undone with it; a sub-folder pass's are not.
        if (report.HistoryId && undoes && report.Count(RecordOutcome::Failed) == 0)
            for (const qint64 batch : m_undoBatches)
                m_history->History().MarkUndone(batch, report.HistoryId);
        view.SetBusy(false);
        view.ShowStatusMessage(SummaryText(report), kMessagePanel);
        view.SetUndoEnabled(false);
        for (const ReportMessage& m : ReportMessages(report))
            ask.Message(m.Text, kAppTitle, Prompter::Icon::Critical);
        return report;
    } catch (const std::exception& e) {
        m_undo = std::move(renamed);
        view.SetBusy(false);
        report.Refused = Refusal::Failed;
        if (const auto* w = dynamic_cast<const WorkflowError*>(&e))
            report.Error = w->Description();
        else
            report.Error = QString::fromLocal8Bit(e.what());
        for (const ReportMessage& m : ReportMessages(report))
            ask.Message(m.Text, kAppTitle, Prompter::Icon::Information);
    }
    return report;
}
