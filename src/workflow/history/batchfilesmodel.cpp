#include "workflow/history/batchfilesmodel.h"

#include "rules/records/fileops.h"

BatchFilesModel::BatchFilesModel(Journal& journal, qint64 batchId, QObject* parent)
    : QAbstractTableModel(parent)
    , m_files(journal.Files(batchId))
    , m_outcomes(journal.Outcomes(batchId))
{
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
        if (index.row() >= m_outcomes.size())
            return QStringLiteral("Not recorded");
        switch (static_cast<FileOutcome>(m_outcomes.at(index.row()))) {
        case FileOutcome::Renamed: return QStringLiteral("Renamed");
        case FileOutcome::Failed: return QStringLiteral("Failed");
        case FileOutcome::NotTried: return QStringLiteral("Not tried");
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
    case ColOldName: return QStringLiteral("Old Name");
    case ColNewName: return QStringLiteral("New Name");
    case ColOutcome: return QStringLiteral("Outcome");
    default: return QVariant();
    }
}
