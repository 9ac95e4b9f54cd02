#include "workflow/history/historymodel.h"

#include "rules/records/fileops.h"

HistoryModel::HistoryModel(Journal& journal, QObject* parent)
    : QAbstractTableModel(parent)
    , m_journal(journal)
{
    Reload();
}

void HistoryModel::Reload()
{
    beginResetModel();
    m_batches = m_journal.Batches();
    endResetModel();
}

qint64 HistoryModel::BatchId(int row) const
{
    const BatchSummary* batch = Summary(row);
    return batch ? batch->Id : 0;
}

const BatchSummary* HistoryModel::Summary(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_batches.size()))
        return nullptr;
    return &m_batches[static_cast<size_t>(row)];
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_batches.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryModel::CellText(const BatchSummary& batch, int column)
{
    switch (column) {
    case ColTime: return batch.Started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case ColBatch: return batch.Header.Kind;
    case ColFolder: return DecodeFileName(batch.Header.Folder);
    case ColRuleTab: return batch.Header.RuleTab;
    case ColRenamed:
        // An unfinished batch has no count yet: what moved is found from the disk.
        if (!batch.Ended)
            return QStringLiteral("? of %1").arg(batch.FileCount);
        return QStringLiteral("%1 of %2").arg(batch.Renamed).arg(batch.FileCount);
    case ColEnding: return batch.Ended ? batch.Ending : QStringLiteral("Running or cut off");
    case ColUndone: return batch.UndoneBy ? QStringLiteral("Yes") : QStringLiteral("No");
    default: return QString();
    }
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    const BatchSummary* batch = index.isValid() ? Summary(index.row()) : nullptr;
    if (!batch || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return CellText(*batch, index.column());
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColTime: return QStringLiteral("Time");
    case ColBatch: return QStringLiteral("Batch");
    case ColFolder: return QStringLiteral("Folder");
    case ColRuleTab: return QStringLiteral("Rule Tab");
    case ColRenamed: return QStringLiteral("Files Renamed");
    case ColEnding: return QStringLiteral("Ended");
    case ColUndone: return QStringLiteral("Undone");
    default: return QVariant();
    }
}
