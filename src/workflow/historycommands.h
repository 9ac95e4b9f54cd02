#pragma once

#include "rules/records/prompter.h"
#include "workflow/commands.h"
#include "workflow/history/batchjournal.h"

#include <QString>

// The commands of the rename history beside the main window's Apply and Undo.
// Each reports as Undo does, in the "Message" panel, and lists the files it
// left alone in a message box.

// At start-up: when the newest batch never ended, asks "The last rename in
// FOLDER stopped after K of N files." with "Undo" and "Keep" and carries out
// the answer. True when it renamed anything in folderPath (the grid shows
// stale names then).
bool RunRecoveryCommand(BatchJournal& history, Prompter& ask, WorkflowView& view, const QString& folderPath);

// "Undo Batch" of the history window for batch id. Returns whether any file
// of folderPath was renamed.
bool RunHistoryUndoCommand(
    BatchJournal& history, Prompter& ask, WorkflowView& view, qint64 id, const QString& folderPath);

// The in-place edit of one name in folderPath, journaled as a batch of one
// file. False with *error set when it failed, or with *error empty when the
// user chose not to rename without history.
bool RunEditRename(BatchJournal* history, Prompter& ask, const QString& folderPath, const QString& fromName,
    const QString& toName, QString* error);

// Journals each folder of the sub-folder walk as a batch of its own, kind
// "Sub-folder", in the history's current command.
class SubFolderHistory : public FolderBatchLog {
public:
    SubFolderHistory(BatchJournal& history, Prompter& ask, const QString& ruleTab);
    bool BeginFolderBatch(const QString& folderPath, const std::vector<std::pair<QString, QString>>& renames) override;
    void EndFolderBatch(const std::vector<bool>& renamed) override;

private:
    BatchJournal& m_history;
    Prompter& m_ask;
    QString m_ruleTab;
};

// The buttons of the recovery question.
inline const QString kRecoveryUndo = QStringLiteral("Undo");
inline const QString kRecoveryKeep = QStringLiteral("Keep");
