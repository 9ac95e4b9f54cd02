#include "workflow/history/historymodel.h"

#include <QCoreApplication>

#include "base/fileops.h"

#include <QHash>

#include <algorithm>

QByteArray CommonFolder(const std::vector<QByteArray>& folders)
{
    if (folders.empty())
        return QByteArray();
    QByteArray common = folders.front();
    for (const QByteArray& folder : folders) {
        qsizetype same = 0;
        const qsizetype n = std::min(common.size(), folder.size());
        while (same < n && common[same] == folder[same])
            ++same;
        // Back to the last "/" both share: a whole folder, never half a name.
        if (same < common.size() || same < folder.size())
            while (same > 0 && common[same - 1] != '/')
                --same;
        common.truncate(same);
    }
    return common.isEmpty() ? QByteArray("/") : common;
}

BatchSummary MergeCommand(const std::vector<BatchSummary>& members)
{
    if (members.empty())
        return BatchSummary();
    BatchSummary merged = members.front();
    if (members.size() == 1)
        return merged;
    std::vector<QByteArray> folders;
    for (const BatchSummary& b : members)
        folders.push_back(b.Header.Folder);
    merged.Header.Folder = CommonFolder(folders);
    merged.Members.clear();
    bool allUndone = true;
    for (const BatchSummary& b : members) {
        merged.Members.push_back(b.Id);
        if (&b != &members.front()) {
            merged.FileCount += b.FileCount;
            merged.Renamed += b.Renamed;
            merged.Failed += b.Failed;
            merged.Started = std::min(merged.Started, b.Started);
            if (!b.Ended)
                merged.Ended = false;
            else if (merged.Ending == QLatin1String("Finished"))
                merged.Ending = b.Ending;
        }
        allUndone = allUndone && b.UndoneBy != 0;
    }
    merged.UndoneBy = allUndone ? members.front().UndoneBy : 0;
    return merged;
}

std::vector<BatchSummary> GroupCommands(const std::vector<BatchSummary>& batches)
{
    std::vector<std::vector<BatchSummary>> commands;
    QHash<qint64, size_t> commandOf; // the first batch of a command -> its entry
    for (const BatchSummary& b : batches) {
        const qint64 key = b.Header.Group ? b.Header.Group : b.Id;
        const auto found = commandOf.constFind(key);
        if (found != commandOf.cend()) {
            commands[*found].push_back(b);
            continue;
        }
        commandOf.insert(key, commands.size());
        commands.push_back({b});
    }
    std::vector<BatchSummary> out;
    out.reserve(commands.size());
    for (const std::vector<BatchSummary>& members : commands)
        out.push_back(MergeCommand(members));
    return out;
}

std::optional<BatchSummary> CommandOf(Journal& journal, qint64 id)
{
    std::vector<BatchSummary> members;
    for (const qint64 member : journal.GroupOf(id))
        if (std::optional<BatchSummary> b = journal.Batch(member))
            members.push_back(std::move(*b));
    if (members.empty())
        return std::nullopt;
    return MergeCommand(members);
}

HistoryModel::HistoryModel(Journal& journal, std::function<QString(const QString& key)> ruleTabCaption, QObject* parent)
    : QAbstractTableModel(parent)
    , m_journal(journal)
    , m_ruleTabCaption(std::move(ruleTabCaption))
{
    Reload();
}

void HistoryModel::Reload()
{
    beginResetModel();
    m_batches = GroupCommands(m_journal.Batches());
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

namespace {

// The journal stores these words in English (they are data); the list shows
// them in the user's language. A word not listed here shows as stored.
[[maybe_unused]] const char* const kStoredWords[]
    = {QT_TRANSLATE_NOOP("HistoryWords", "Apply"), QT_TRANSLATE_NOOP("HistoryWords", "Undo"),
        QT_TRANSLATE_NOOP("HistoryWords", "Edit"), QT_TRANSLATE_NOOP("HistoryWords", "Sub-folder"),
        QT_TRANSLATE_NOOP("HistoryWords", "Recovery"), QT_TRANSLATE_NOOP("HistoryWords", "History undo"),
        QT_TRANSLATE_NOOP("HistoryWords", "Window"), QT_TRANSLATE_NOOP("HistoryWords", "Command line"),
        QT_TRANSLATE_NOOP("HistoryWords", "Finished"), QT_TRANSLATE_NOOP("HistoryWords", "Stopped"),
        QT_TRANSLATE_NOOP("HistoryWords", "Interrupted"), QT_TRANSLATE_NOOP("HistoryWords", "Edit list")};

QString shownWord(const QString& stored)
{
    return stored.isEmpty() ? stored : QCoreApplication::translate("HistoryWords", stored.toUtf8());
}

} // namespace

QString HistoryModel::TimeText(const BatchSummary& batch)
{
    return batch.Started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString HistoryModel::CellText(const BatchSummary& batch, int column) const
{
    switch (column) {
    case ColTime: return TimeText(batch);
    case ColBatch: return shownWord(BatchKindText(batch.Header.Kind));
    case ColOrigin: return shownWord(batch.Header.Origin);
    case ColFolder:
        if (batch.Members.size() > 1)
            return QCoreApplication::translate("HistoryModel", "%1 and its sub-folders")
                .arg(DecodeFileName(batch.Header.Folder));
        return DecodeFileName(batch.Header.Folder);
    case ColRuleTab:
        if (batch.Header.RuleTab.isEmpty() || !m_ruleTabCaption)
            return batch.Header.RuleTab;
        return m_ruleTabCaption(batch.Header.RuleTab);
    case ColRenamed:
        // An unfinished batch has no count yet: what moved is found from the disk.
        if (!batch.Ended)
            return QCoreApplication::translate("HistoryModel", "? of %1").arg(batch.FileCount);
        return QCoreApplication::translate("HistoryModel", "%1 of %2").arg(batch.Renamed).arg(batch.FileCount);
    case ColEnding:
        return batch.Ended ? shownWord(batch.Ending)
                           : QCoreApplication::translate("HistoryModel", "Running or cut off");
    case ColUndone:
        return batch.UndoneBy ? QCoreApplication::translate("HistoryModel", "Yes")
                              : QCoreApplication::translate("HistoryModel", "No");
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
    case ColTime: return QCoreApplication::translate("HistoryModel", "Time");
    case ColBatch: return QCoreApplication::translate("HistoryModel", "Batch");
    case ColOrigin: return QCoreApplication::translate("HistoryModel", "From");
    case ColFolder: return QCoreApplication::translate("HistoryModel", "Folder");
    case ColRuleTab: return QCoreApplication::translate("HistoryModel", "Rule Tab");
    case ColRenamed: return QCoreApplication::translate("HistoryModel", "Files Renamed");
    case ColEnding: return QCoreApplication::translate("HistoryModel", "Ended");
    case ColUndone: return QCoreApplication::translate("HistoryModel", "Undone");
    default: return QVariant();
    }
}
