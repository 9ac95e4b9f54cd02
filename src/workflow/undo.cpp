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
    for (qint32 i = 0; i < renamed.Count(); ++i) {
        FileId file = renamed.File(i);
        if (file == kNoFile)
            file = m_store.Find(renamed.Folder(i), renamed.Now(i)).value_or(kNoFile);
        batches.Add(renamed.Folder(i), file, DecodeFileName(renamed.Now(i).toByteArray()),
            DecodeFileName(renamed.Before(i).toByteArray()), 0, RecordOutcome::NotTried);
        batches.RunOrder.push_back(i);
    }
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
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (folder && folder->IsOpen() && !folder->StillNamedBy(m_store.FolderPath(f))) {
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
        ShowSidecarFailures(report, m_store, m_grid);
        if (m_livePlanAfterApply) {
            // The plan a preview while typing made from the names just put
            // back names files that are no longer there.
            forgetPlan();
            m_livePlanAfterApply = false;
            view.SetApplyEnabled(false);
        }
        if (report.HistoryId && undoes && report.Count(RecordOutcome::Failed) == 0)
            m_history->History().MarkUndone(undoes, report.HistoryId);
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
