// Undo: what the last Apply renamed, renamed back through the one engine.

#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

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
    for (qint32 i = 0; i < renamed.Count(); ++i) {
        FileId file = renamed.File(i);
        if (file == kNoFile)
            file = m_store.Find(renamed.Folder(i), renamed.Now(i)).value_or(kNoFile);
        batches.Add(renamed.Folder(i), file, DecodeFileName(renamed.Now(i).toByteArray()),
            DecodeFileName(renamed.Before(i).toByteArray()), 0, RecordOutcome::NotTried, renamed.IsFolder(i));
        batches.RunOrder.push_back(i);
    }
    return runBatches(ask, batches);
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
    try {
        // A plan shown since the Apply goes; without one the rows keep what
        // the Apply said of them (a file left "Unchanged" is not undone), its
        // errors no longer red.
        if (m_plan)
            m_grid.ShowPlan(nullptr);
        m_grid.FadeOutcomes();
        view.ShowStatusMessage(QString(), kMessagePanel);
        view.ShowStatusMessage(QCoreApplication::translate("Commands", "Undoing Rename Files..."), kMessagePanel);
        const RenamedFiles renamed = m_undo;
        report = undoRenamed(ask, renamed, undoes);
        if (!report.Ran()) {
            view.SetBusy(false);
            return report;
        }
        showOutcomes(report, [&](qint32 r) { return renamed.Before(r); });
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
        m_undo.Clear();
        view.SetBusy(false);
        view.ShowStatusMessage(SummaryText(report), kMessagePanel);
        view.SetUndoEnabled(false);
        for (const ReportMessage& m : ReportMessages(report))
            ask.Message(m.Text, kAppTitle, Prompter::Icon::Critical);
        return report;
    } catch (const std::exception& e) {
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
