#include "workflow/historycommands.h"

#include "rules/records/fileops.h"
#include "workflow/history/historyundo.h"

namespace {

const QString kMessagePanel = QStringLiteral("Message");

// The summary of Undo, and a box listing what was left alone.
void report(Prompter& ask, WorkflowView& view, const UndoReport& result)
{
    if (!result.Refusal.isEmpty()) {
        ask.Message(result.Refusal, kAppTitle, Prompter::Icon::Information);
        return;
    }
    if (!result.Ran)
        return;
    view.ShowStatusMessage(RenameSummary(result.Renamed, result.Failed), kMessagePanel);
    if (!result.Skipped.isEmpty())
        ask.Message(ReportText(result), kAppTitle, Prompter::Icon::Information);
}

bool sameFolderText(const QString& a, const QString& b)
{
    auto trimmed = [](QString s) {
        while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
            s.chop(1);
        return s;
    };
    return !a.isEmpty() && trimmed(a) == trimmed(b);
}

} // namespace

bool RunRecoveryCommand(BatchJournal& history, Prompter& ask, WorkflowView& view, const QString& folderPath)
{
    const std::optional<InterruptedBatch> batch = FindInterrupted(history.History());
    if (!batch)
        return false;
    const int choice = ask.Choose(
        InterruptedQuestion(*batch), kAppTitle, Prompter::Icon::Information, {kRecoveryUndo, kRecoveryKeep}, 0);
    view.SetBusy(true);
    const UndoReport result
        = choice == 1 ? KeepInterrupted(history, ask, *batch) : UndoInterrupted(history, ask, *batch);
    view.SetBusy(false);
    report(ask, view, result);
    return result.Renamed > 0 && sameFolderText(batch->FolderText, folderPath);
}

bool RunHistoryUndoCommand(
    BatchJournal& history, Prompter& ask, WorkflowView& view, qint64 id, const QString& folderPath)
{
    const std::optional<BatchSummary> batch = history.History().Batch(id);
    view.SetBusy(true);
    const UndoReport result = UndoHistoryBatch(history, ask, id);
    view.SetBusy(false);
    report(ask, view, result);
    return batch && result.Renamed > 0 && sameFolderText(DecodeFileName(batch->Header.Folder), folderPath);
}

bool RunEditRename(BatchJournal* history, Prompter& ask, const QString& folderPath, const QString& fromName,
    const QString& toName, QString* error)
{
    error->clear();
    if (history) {
        history->StartCommand();
        if (history->Begin(ask, QStringLiteral("Edit"), QString(), folderPath, {JournalStep {fromName, toName, {}}})
            == BatchJournal::Go::Cancel)
            return false;
    }
    const bool renamed = RenameFileNoReplace(folderPath + fromName, folderPath + toName, error);
    if (history)
        history->End(QStringLiteral("Finished"),
            QByteArray(1, static_cast<char>(renamed ? FileOutcome::Renamed : FileOutcome::Failed)), renamed ? 1 : 0,
            renamed ? 0 : 1);
    return renamed;
}

SubFolderHistory::SubFolderHistory(BatchJournal& history, Prompter& ask, const QString& ruleTab)
    : m_history(history)
    , m_ask(ask)
    , m_ruleTab(ruleTab)
{
}

bool SubFolderHistory::BeginFolderBatch(
    const QString& folderPath, const std::vector<std::pair<QString, QString>>& renames)
{
    std::vector<JournalStep> steps;
    steps.reserve(renames.size());
    for (const auto& [from, to] : renames)
        steps.push_back(JournalStep {from, to, QString()});
    const QString folder = folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
    return m_history.Begin(m_ask, QStringLiteral("Sub-folder"), m_ruleTab, folder, steps) != BatchJournal::Go::Cancel;
}

void SubFolderHistory::EndFolderBatch(const std::vector<bool>& renamed)
{
    QByteArray outcomes;
    outcomes.reserve(static_cast<qsizetype>(renamed.size()));
    qint64 ok = 0;
    for (const bool r : renamed) {
        outcomes.append(static_cast<char>(r ? FileOutcome::Renamed : FileOutcome::Failed));
        ok += r;
    }
    m_history.End(QStringLiteral("Finished"), outcomes, ok, static_cast<qint64>(renamed.size()) - ok);
}
