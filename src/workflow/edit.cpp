// The in-place edit of one name in the grid: a batch of one file.

#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "rules/names.h"
#include "workflow/filegridmodel.h"
#include "workflow/historycommands.h"

CommandReport FolderSession::RenameEdited(FileId file, const QString& newName, Prompter& ask)
{
    CommandReport report;
    report.Kind = BatchKind::Edit;
    report.Refused = Refusal::Failed;
    if (!m_store.Has(file)) {
        report.Error = QCoreApplication::translate("Commands", "No folder is selected.");
        return report;
    }
    const qint32 f = m_store.FolderOf(file);
    const ListedFolder* folder = m_store.Folder(f);
    const QString folderPath = m_store.FolderPath(f);
    const QString original = m_store.Name(file);
    if (newName == original) {
        report.Refused = Refusal::NothingToDo;
        return report;
    }
    // The file stays in its folder: the new text must be a bare file name.
    if (!IsPlainFileName(newName)) {
        report.Error = QCoreApplication::translate("Commands", "The new name is not a valid file name.");
    } else if (!folder || !folder->IsOpen()) {
        report.Error = QCoreApplication::translate("Commands", "No folder is selected.");
    } else if (!folder->StillNamedBy(folderPath)) {
        report.Error = FolderChangedText(folderPath);
    } else {
        // Renamed through the listed folder's descriptor, as every batch is.
        QString error;
        const bool folderRow = m_store.Kind(file) == FileKind::Folder;
        if (RunEditRename(m_history, ask, folder->Descriptor(), folderPath, original, newName, &error,
                folderRow ? BatchRows::Folders : BatchRows::Files)) {
            report.Refused = Refusal::None;
            report.Files = {file};
            report.Outcomes = {RecordOutcome::Renamed};
            report.Errors = {0};
            // The next preview builds names from the store.
            m_store.SetName(file, EncodeFileName(newName));
            m_store.SetExtension(file, folderRow ? QString() : GetExtension(newName));
            m_grid.FileChanged(file);
            if (folderRow)
                folderRenamed(f, original, newName);
            // A plan made from the old name would give the file a name made
            // from what it no longer is: Apply leaves it alone.
            if (m_plan && m_plan->PositionOf(file) > 0) {
                m_editedSincePreview.push_back(file);
                m_grid.SetNewNameCell(file, FileGridModel::NewNameCell::Empty);
            }
        } else if (error.isEmpty()) {
            // The user chose not to rename without history.
            report.Refused = Refusal::NoHistory;
            report.HistoryReason = m_history ? m_history->CannotWriteReason() : QString();
        } else {
            report.Error = error;
        }
    }
    return report;
}
