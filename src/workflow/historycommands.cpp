#include "workflow/historycommands.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "workflow/history/folderbatch.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"

#include <cerrno>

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

SubFolderBatches::SubFolderBatches(BatchJournal* history, Prompter& ask, const QString& ruleTab, bool checkBeforeEach)
    : m_history(history)
    , m_ask(ask)
    , m_ruleTab(ruleTab)
    , m_checkBeforeEach(checkBeforeEach)
{
}

std::optional<BatchResult> SubFolderBatches::RunFolderBatch(
    int folderFd, const QString& folderPath, std::vector<BatchMove> moves)
{
    FolderBatchRequest request;
    request.FolderFd = folderFd;
    request.FolderPath = folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
    request.Header.Kind = QStringLiteral("Sub-folder");
    request.Header.RuleTab = m_ruleTab;
    request.Moves = std::move(moves);
    request.CheckBeforeEach = m_checkBeforeEach;
    QString error;
    std::optional<FolderBatchReport> ran = ::RunFolderBatch(std::move(request), m_history, m_ask, nullptr, &error);
    if (!ran) {
        if (!error.isEmpty())
            throw WorkflowError(error);
        return std::nullopt;
    }
    m_endNotRecorded = m_endNotRecorded || !ran->EndRecorded;
    return std::move(ran->Result);
}
