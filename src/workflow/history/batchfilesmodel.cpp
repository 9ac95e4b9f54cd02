#include "workflow/history/batchfilesmodel.h"

#include "base/fileops.h"
#include "workflow/history/historymodel.h"

#include <QCoreApplication>
#include <algorithm>

BatchFilesModel::BatchFilesModel(Journal& journal, qint64 batchId, QObject* parent)
    : BatchFilesModel(journal, std::vector<qint64> {batchId}, parent)
{
}

BatchFilesModel::BatchFilesModel(Journal& journal, const std::vector<qint64>& batchIds, QObject* parent)
    : QAbstractTableModel(parent)
{
    // Each file is shown by its path below the folder the batches share.
    std::vector<QByteArray> folders;
    for (const qint64 id : batchIds)
        if (const std::optional<BatchSummary> b = journal.Batch(id))
            folders.push_back(b->Header.Folder);
    const QByteArray top = CommonFolder(folders);
    for (const qint64 id : batchIds)
        addBatch(journal, id, top);
}

void BatchFilesModel::addBatch(Journal& journal, qint64 batchId, const QByteArray& topFolder)
{
    const std::optional<BatchSummary> batch = journal.Batch(batchId);
    std::vector<JournalFile> files = journal.Files(batchId);
    const size_t first = m_files.size();
    // A sub-folder's files carry the folder's path below the top one.
    QByteArray prefix;
    if (batch && batch->Header.Folder != topFolder)
        prefix = batch->Header.Folder.startsWith(topFolder) ? batch->Header.Folder.mid(topFolder.size())
                                                            : batch->Header.Folder;
    for (JournalFile& f : files) {
        f.OldName.prepend(prefix);
        f.NewName.prepend(prefix);
        m_files.push_back(std::move(f));
    }
    QByteArray outcomes = journal.Outcomes(batchId);
    outcomes.resize(qsizetype(files.size()), kNotRecorded);
    m_outcomes += outcomes;
    QStringList reasons = journal.Reasons(batchId);
    while (reasons.size() < qsizetype(files.size()))
        reasons.append(QString());
    m_reasons += reasons.mid(0, qsizetype(files.size()));
    for (SkippedFile& s : journal.Skipped(batchId)) {
        m_files.push_back(JournalFile {prefix + s.OldName, prefix + s.NewName, QByteArray(), 0});
        m_outcomes.append(kSkipped);
        m_reasons.append(s.Reason);
    }
    m_undone.resize(m_files.size(), false);

    // The undo's files are the same files (by inode) on their way back; one
    // it renamed is back under its old name.
    if (!batch || !batch->UndoneBy)
        return;
    const std::vector<JournalFile> undo = journal.Files(batch->UndoneBy);
    const QByteArray undoOutcomes = journal.Outcomes(batch->UndoneBy);
    std::vector<quint64> back;
    for (size_t i = 0; i < undo.size() && i < size_t(undoOutcomes.size()); ++i)
        if (static_cast<FileOutcome>(undoOutcomes.at(qsizetype(i))) == FileOutcome::Renamed)
            back.push_back(undo[i].Inode);
    std::sort(back.begin(), back.end());
    for (size_t i = first; i < m_files.size(); ++i)
        m_undone[i] = m_files[i].Inode != 0 && std::binary_search(back.cbegin(), back.cend(), m_files[i].Inode);
}

int BatchFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_files.size());
}

int BatchFilesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BatchFilesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    const JournalFile& file = m_files[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case ColOldName: return DecodeFileName(file.OldName);
    case ColNewName: return DecodeFileName(file.NewName);
    case ColOutcome: {
        // A batch that never ended has no outcomes: where its files are is
        // read from the disk when it is undone.
        if (m_undone[static_cast<size_t>(index.row())])
            return QCoreApplication::translate("BatchFilesModel", "Undone");
        if (m_outcomes.at(index.row()) == kNotRecorded)
            return QCoreApplication::translate("BatchFilesModel", "Not recorded");
        if (m_outcomes.at(index.row()) == kSkipped) {
            // Why, as "Show Problems..." said it after Apply.
            if (index.row() < m_reasons.size() && !m_reasons.at(index.row()).isEmpty())
                return QCoreApplication::translate("BatchFilesModel", "Skipped: %1").arg(m_reasons.at(index.row()));
            return QCoreApplication::translate("BatchFilesModel", "Skipped");
        }
        switch (static_cast<FileOutcome>(m_outcomes.at(index.row()))) {
        case FileOutcome::Renamed: return QCoreApplication::translate("BatchFilesModel", "Renamed");
        case FileOutcome::Unchanged: return QCoreApplication::translate("BatchFilesModel", "Unchanged");
        case FileOutcome::Failed:
            // Why, as the grid's tooltip said it after Apply.
            if (index.row() < m_reasons.size() && !m_reasons.at(index.row()).isEmpty())
                return QCoreApplication::translate("BatchFilesModel", "Failed: %1").arg(m_reasons.at(index.row()));
            return QCoreApplication::translate("BatchFilesModel", "Failed");
        case FileOutcome::NotTried: return QCoreApplication::translate("BatchFilesModel", "Not tried");
        }
        return QVariant();
    }
    default: return QVariant();
    }
}

QVariant BatchFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColOldName: return QCoreApplication::translate("BatchFilesModel", "Old Name");
    case ColNewName: return QCoreApplication::translate("BatchFilesModel", "New Name");
    case ColOutcome: return QCoreApplication::translate("BatchFilesModel", "Outcome");
    default: return QVariant();
    }
}
