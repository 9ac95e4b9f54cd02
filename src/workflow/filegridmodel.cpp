#include "workflow/filegridmodel.h"

#include "base/stagetimes.h"
#include "workflow/colors.h"
#include "workflow/gridtext.h"
#include "workflow/naturalorder.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

const std::array<QString, FileGridModel::ColumnCount> kHeadings = {
    QStringLiteral(QT_TRANSLATE_NOOP("FileGridModel", "File Name")),
    QString(),
    QStringLiteral(QT_TRANSLATE_NOOP("FileGridModel", "New File Name")),
    QStringLiteral(QT_TRANSLATE_NOOP("FileGridModel", "Size")),
    QStringLiteral(QT_TRANSLATE_NOOP("FileGridModel", "Extension")),
    QStringLiteral(QT_TRANSLATE_NOOP("FileGridModel", "Modified")),
};

} // namespace

// The views also ask about the invalid index; that is no fault here, so no
// checkIndex (which warns).
bool FileGridModel::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < ColumnCount;
}

FileGridModel::FileGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

FileGridModel::~FileGridModel() = default;

FileGridModel::BatchUpdate::BatchUpdate(FileGridModel& grid)
    : m_grid(grid)
{
    m_grid.beginBatch();
}

FileGridModel::BatchUpdate::~BatchUpdate()
{
    m_grid.endBatch();
}

FileGridModel::Refill::Refill(FileGridModel& grid)
    : m_grid(grid)
{
    m_grid.flushBatch();
    m_grid.beginResetModel();
    m_grid.m_resetting = true;
}

FileGridModel::Refill::~Refill()
{
    const StageTimer timer("model reset");
    m_grid.m_resetting = false;
    m_grid.m_sortedColumn = -1; // the listing's order; the reset redraws the headings
    m_grid.endResetModel();
}

void FileGridModel::setSorted(int col, Qt::SortOrder order)
{
    if (col == m_sortedColumn && (col < 0 || order == m_sortedOrder))
        return;
    m_sortedColumn = col;
    m_sortedOrder = order;
    if (!m_resetting)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void FileGridModel::endBatch()
{
    if (--m_batchDepth == 0)
        flushBatch();
}

void FileGridModel::flushBatch()
{
    if (m_dirtyTop < 0)
        return;
    const int top = m_dirtyTop;
    const int bottom = std::min(m_dirtyBottom, rowCount() - 1);
    m_dirtyTop = m_dirtyBottom = -1;
    const StageTimer timer("model signals");
    if (top <= bottom)
        Q_EMIT dataChanged(index(top, m_dirtyLeft), index(bottom, m_dirtyRight));
}

void FileGridModel::cellChanged(int modelRow, int col)
{
    if (m_resetting)
        return;
    if (m_batchDepth == 0) {
        const QModelIndex i = index(modelRow, col);
        Q_EMIT dataChanged(i, i);
        return;
    }
    if (m_dirtyTop < 0) {
        m_dirtyTop = m_dirtyBottom = modelRow;
        m_dirtyLeft = m_dirtyRight = col;
        return;
    }
    m_dirtyTop = std::min(m_dirtyTop, modelRow);
    m_dirtyBottom = std::max(m_dirtyBottom, modelRow);
    m_dirtyLeft = std::min(m_dirtyLeft, col);
    m_dirtyRight = std::max(m_dirtyRight, col);
}

FileGridModel::RowExtra& FileGridModel::extraOf(Row& r)
{
    if (!r.extra)
        r.extra = std::make_unique<RowExtra>();
    return *r.extra;
}

int FileGridModel::Rows() const
{
    return int(m_rows.size()) + 1;
}

void FileGridModel::SetRows(int rows)
{
    const int wanted = std::max(rows, 1) - 1;
    const int have = int(m_rows.size());
    if (wanted == have)
        return;
    if (!m_resetting)
        flushBatch();
    if (wanted < have) {
        if (!m_resetting)
            beginRemoveRows(QModelIndex(), wanted, have - 1);
        m_rows.erase(m_rows.begin() + wanted, m_rows.end());
        if (wanted == 0)
            m_rows.shrink_to_fit();
        if (!m_resetting)
            endRemoveRows();
    } else {
        if (!m_resetting)
            beginInsertRows(QModelIndex(), have, wanted - 1);
        m_rows.resize(size_t(wanted));
        if (!m_resetting)
            endInsertRows();
    }
}

QString FileGridModel::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= ColumnCount)
        return QString();
    if (row == 0)
        return kHeadings[size_t(col)];
    if (!isDataRow(row))
        return QString();
    const Row& r = m_rows[size_t(row - 1)];
    switch (col) {
    case ColFileName: return r.name;
    case ColNewFileName: return r.newName;
    case ColSize:
        if (r.extra && r.extra->sizeIsText)
            return r.extra->sizeText;
        return r.sizeBytes < 0 ? QString() : FormatSize(r.sizeBytes);
    case ColExtension: return r.extension;
    case ColModified:
        if (r.extra && r.extra->modifiedIsText)
            return r.extra->modifiedText;
        return r.sizeBytes < 0 ? QString() : FormatModified(r.modifiedMs);
    default: return QString();
    }
}

void FileGridModel::SetTextMatrix(int row, int col, const QString& text)
{
    if (!isDataRow(row) || col < 0 || col >= ColumnCount)
        return;
    Row& r = m_rows[size_t(row - 1)];
    switch (col) {
    case ColFileName: r.name = text; break;
    case ColNewFileName: r.newName = text; break;
    case ColSize: {
        RowExtra& e = extraOf(r);
        e.sizeText = text;
        e.sizeIsText = true;
        break;
    }
    case ColExtension: r.extension = text; break;
    case ColModified: {
        RowExtra& e = extraOf(r);
        e.modifiedText = text;
        e.modifiedIsText = true;
        break;
    }
    default: return;
    }
    cellChanged(row - 1, col);
}

int FileGridModel::CheckState(int row) const
{
    return isDataRow(row) ? int(m_rows[size_t(row - 1)].check) : int(NeverSet);
}

void FileGridModel::SetCheckState(int row, int state)
{
    if (!isDataRow(row))
        return;
    m_rows[size_t(row - 1)].check = quint8(state);
    cellChanged(row - 1, ColSelect);
}

void FileGridModel::SetAllCheckStates(int state)
{
    if (m_rows.empty())
        return;
    for (Row& r : m_rows)
        r.check = quint8(state);
    if (m_resetting)
        return;
    BatchUpdate batch(*this);
    cellChanged(0, ColSelect);
    cellChanged(int(m_rows.size()) - 1, ColSelect);
}

std::optional<qint32> FileGridModel::CellForeColor(int row, int col) const
{
    if (!isDataRow(row) || col < 0 || col >= ColumnCount)
        return std::nullopt;
    const Row& r = m_rows[size_t(row - 1)];
    if (col == ColNewFileName) {
        if (r.hasNewNameColor)
            return r.newNameColor;
        return std::nullopt;
    }
    if (r.extra && (r.extra->hasColor & (1u << col)))
        return r.extra->color[col];
    return std::nullopt;
}

void FileGridModel::SetCellForeColor(int row, int col, qint32 colourNumber)
{
    if (!isDataRow(row) || col < 0 || col >= ColumnCount)
        return;
    Row& r = m_rows[size_t(row - 1)];
    if (col == ColNewFileName) {
        r.newNameColor = colourNumber;
        r.hasNewNameColor = true;
    } else {
        RowExtra& e = extraOf(r);
        e.color[col] = colourNumber;
        e.hasColor = quint8(e.hasColor | (1u << col));
    }
    cellChanged(row - 1, col);
}

QString FileGridModel::RowToolTip(int row) const
{
    if (!isDataRow(row))
        return QString();
    const Row& r = m_rows[size_t(row - 1)];
    return r.extra ? r.extra->toolTip : QString();
}

void FileGridModel::SetRowToolTip(int row, const QString& text)
{
    if (!isDataRow(row))
        return;
    Row& r = m_rows[size_t(row - 1)];
    if ((r.extra ? r.extra->toolTip : QString()) == text)
        return;
    extraOf(r).toolTip = text;
    if (m_resetting)
        return;
    BatchUpdate batch(*this);
    cellChanged(row - 1, 0);
    cellChanged(row - 1, ColumnCount - 1);
}

void FileGridModel::MoveRow(int from, int to)
{
    if (!isDataRow(from) || !isDataRow(to) || from == to)
        return;
    flushBatch();
    setSorted(-1, Qt::AscendingOrder);
    const int src = from - 1;
    const int dst = to - 1;
    // beginMoveRows wants the row before which the moved row lands, counted
    // before the move.
    if (!m_resetting)
        beginMoveRows(QModelIndex(), src, src, QModelIndex(), dst > src ? dst + 1 : dst);
    if (dst > src)
        std::rotate(m_rows.begin() + src, m_rows.begin() + src + 1, m_rows.begin() + dst + 1);
    else
        std::rotate(m_rows.begin() + dst, m_rows.begin() + src, m_rows.begin() + src + 1);
    renumberConflictRows([from, to](int row) {
        if (row == from)
            return to;
        if (from < to && row > from && row <= to)
            return row - 1;
        if (to < from && row >= to && row < from)
            return row + 1;
        return row;
    });
    if (!m_resetting)
        endMoveRows();
}

void FileGridModel::SetRowOrder(const std::vector<int>& oldRowAt)
{
    const size_t n = m_rows.size();
    if (oldRowAt.size() != n)
        return;
    std::vector<int> newPosOf(n, -1);
    for (size_t k = 0; k < n; ++k) {
        const int old = oldRowAt[k] - 1;
        if (old < 0 || size_t(old) >= n || newPosOf[size_t(old)] >= 0)
            return;
        newPosOf[size_t(old)] = int(k);
    }
    flushBatch();
    setSorted(-1, Qt::AscendingOrder);
    if (!m_resetting)
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> reordered;
    reordered.reserve(n);
    for (size_t k = 0; k < n; ++k)
        reordered.push_back(std::move(m_rows[size_t(oldRowAt[k] - 1)]));
    m_rows.swap(reordered);
    renumberConflictRows([&newPosOf](int row) {
        return row >= 1 && size_t(row) <= newPosOf.size() ? newPosOf[size_t(row - 1)] + 1 : row;
    });
    if (m_resetting)
        return;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newPosOf[size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileGridModel::SetFileRow(
    int row, const QString& name, qint64 sizeBytes, qint64 modifiedMs, const QString& extension, quint64 inode)
{
    if (!isDataRow(row))
        return;
    Row& r = m_rows[size_t(row - 1)];
    r.name = name;
    r.newName.clear();
    r.extension = extension;
    r.sizeBytes = std::max<qint64>(sizeBytes, 0);
    r.modifiedMs = modifiedMs;
    r.inode = inode;
    r.extra.reset();
    r.newNameColor = 0;
    r.hasNewNameColor = false;
    r.check = NeverSet;
    if (m_resetting)
        return;
    BatchUpdate batch(*this);
    cellChanged(row - 1, 0);
    cellChanged(row - 1, ColumnCount - 1);
}

bool FileGridModel::IsRowChecked(int row) const
{
    return CheckState(row) == Checked;
}

QString FileGridModel::FileNameCell(int row) const
{
    return isDataRow(row) ? m_rows[size_t(row - 1)].name : QString();
}

QString FileGridModel::ExtensionCell(int row) const
{
    return isDataRow(row) ? m_rows[size_t(row - 1)].extension : QString();
}

QString FileGridModel::FormatSize(qint64 sizeBytes)
{
    return GridSizeText(sizeBytes);
}

QString FileGridModel::FormatModified(qint64 modifiedMs)
{
    return GridModifiedText(modifiedMs);
}

int FileGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FileGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileGridModel::data(const QModelIndex& index, int role) const
{
    if (!isCell(index))
        return QVariant();
    const int row = index.row() + 1;
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (col == ColSelect)
            return QVariant();
        return TextMatrix(row, col);
    case Qt::CheckStateRole:
        if (col != ColSelect)
            return QVariant();
        return QVariant::fromValue(m_rows[size_t(index.row())].check == Checked ? Qt::Checked : Qt::Unchecked);
    case Qt::AccessibleDescriptionRole:
        if (col == ColNewFileName && ConflictLevelOf(row) != ConflictLevel::None)
            return ConflictReason(row);
        if (col == ColNewFileName)
            if (const QString reason = OutcomeReason(row); !reason.isEmpty())
                return reason;
        return QVariant();
    case Qt::ToolTipRole: {
        // A conflict's reason on its cell, and the row's own note (where its
        // date came from) on every cell, one under the other.
        QStringList lines;
        if (col == ColNewFileName && ConflictLevelOf(row) != ConflictLevel::None)
            lines << ConflictReason(row);
        if (col == ColNewFileName)
            if (const QString reason = OutcomeReason(row); !reason.isEmpty())
                lines << reason;
        if (const QString note = RowToolTip(row); !note.isEmpty())
            lines << note;
        return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
    }
    case Qt::ForegroundRole:
        if (col == ColNewFileName && ConflictLevelOf(row) != ConflictLevel::None)
            return QBrush(
                ColorFromNumber(ConflictLevelOf(row) == ConflictLevel::Blocks ? kConflictColour : kWarningColour));
        if (const std::optional<qint32> colour = CellForeColor(row, col))
            return QBrush(ColorFromNumber(*colour));
        return QVariant();
    case Qt::TextAlignmentRole:
        if (col == ColFileName || col == ColNewFileName)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        if (col == ColSize)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    default: return QVariant();
    }
}

bool FileGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isCell(index))
        return false;
    const int row = index.row() + 1;
    if (role == Qt::EditRole && index.column() == ColFileName) {
        SetTextMatrix(row, ColFileName, value.toString());
        Q_EMIT CellEdited(row, ColFileName);
        return true;
    }
    if (role == Qt::CheckStateRole && index.column() == ColSelect) {
        SetCheckState(row, value.toInt() == Qt::Checked ? Checked : Unchecked);
        return true;
    }
    return false;
}

QVariant FileGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) // translated here only: TextMatrix keeps the English words
        return QCoreApplication::translate("FileGridModel", kHeadings[size_t(section)].toUtf8());
    if (role == Qt::AccessibleDescriptionRole && section == m_sortedColumn)
        return m_sortedOrder == Qt::AscendingOrder ? QCoreApplication::translate("FileGridModel", "Sorted ascending")
                                                   : QCoreApplication::translate("FileGridModel", "Sorted descending");
    return QVariant();
}

Qt::ItemFlags FileGridModel::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == ColFileName)
        f |= Qt::ItemIsEditable;
    else if (index.column() == ColSelect)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool FileGridModel::IsSortable(int col)
{
    return col == ColFileName || col == ColSize || col == ColExtension || col == ColModified;
}

// The grid rows (1-based) in their sorted order. A stable sort of positions:
// descending order reverses the comparison, not the result, so equal rows
// keep their order both ways.
std::vector<int> FileGridModel::sortedOrder(int col, Qt::SortOrder order) const
{
    const size_t n = m_rows.size();
    std::vector<int> at(n);
    std::iota(at.begin(), at.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    if (col == ColFileName || col == ColExtension) {
        NaturalSortKeys keys(n);
        for (const Row& r : m_rows)
            keys.Add(col == ColFileName ? r.name : r.extension);
        std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
            const int c = keys.Compare(size_t(a), size_t(b));
            return descending ? c > 0 : c < 0;
        });
    } else {
        std::vector<qint64> value(n);
        for (size_t i = 0; i < n; ++i)
            value[i] = col == ColSize ? m_rows[i].sizeBytes : m_rows[i].modifiedMs;
        std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
            return descending ? value[size_t(a)] > value[size_t(b)] : value[size_t(a)] < value[size_t(b)];
        });
    }
    for (int& row : at)
        ++row;
    return at;
}

void FileGridModel::SortByColumn(int col, Qt::SortOrder order)
{
    if (!IsSortable(col))
        return;
    if (m_rows.size() >= 2)
        SetRowOrder(sortedOrder(col, order));
    setSorted(col, order);
}

void FileGridModel::sort(int column, Qt::SortOrder order)
{
    SortByColumn(column, order);
}

void FileGridModel::SetConflictMark(
    int row, ConflictLevel level, const QString& reason, int reasonRow, qsizetype reasonRowAt)
{
    if (!isDataRow(row))
        return;
    Row& r = m_rows[size_t(row - 1)];
    const bool had = r.extra && r.extra->conflict != ConflictLevel::None;
    if (level == ConflictLevel::None && !had)
        return;
    RowExtra& e = extraOf(r);
    e.conflict = level;
    e.conflictReason = level == ConflictLevel::None ? QString() : reason;
    e.conflictRow = level == ConflictLevel::None ? 0 : reasonRow;
    e.conflictRowAt = std::clamp<qsizetype>(reasonRowAt, 0, e.conflictReason.size());
    m_conflictMarks += (level != ConflictLevel::None) - had;
    if (m_resetting)
        return;
    BatchUpdate batch(*this);
    cellChanged(row - 1, ColNewFileName);
}

void FileGridModel::ClearConflictMarks()
{
    if (m_conflictMarks == 0)
        return;
    BatchUpdate batch(*this);
    for (int row = 1; row < Rows() && m_conflictMarks > 0; ++row)
        if (ConflictLevelOf(row) != ConflictLevel::None)
            SetConflictMark(row, ConflictLevel::None, QString());
    m_conflictMarks = 0;
}

void FileGridModel::SetOutcomeReason(int row, const QString& reason)
{
    if (!isDataRow(row))
        return;
    Row& r = m_rows[size_t(row - 1)];
    const bool had = r.extra && !r.extra->outcomeReason.isEmpty();
    if (reason.isEmpty() && !had)
        return;
    extraOf(r).outcomeReason = reason;
    m_outcomeReasons += !reason.isEmpty() - had;
    if (m_resetting)
        return;
    BatchUpdate batch(*this);
    cellChanged(row - 1, ColNewFileName);
}

QString FileGridModel::OutcomeReason(int row) const
{
    if (!isDataRow(row))
        return QString();
    const Row& r = m_rows[size_t(row - 1)];
    return r.extra ? r.extra->outcomeReason : QString();
}

void FileGridModel::ClearOutcomeReasons()
{
    if (m_outcomeReasons == 0)
        return;
    BatchUpdate batch(*this);
    for (int row = 1; row < Rows() && m_outcomeReasons > 0; ++row)
        SetOutcomeReason(row, QString());
    m_outcomeReasons = 0;
}

FileGridModel::ConflictLevel FileGridModel::ConflictLevelOf(int row) const
{
    if (!isDataRow(row))
        return ConflictLevel::None;
    const Row& r = m_rows[size_t(row - 1)];
    return r.extra ? r.extra->conflict : ConflictLevel::None;
}

QString FileGridModel::ConflictReason(int row) const
{
    if (!isDataRow(row))
        return QString();
    const Row& r = m_rows[size_t(row - 1)];
    if (!r.extra)
        return QString();
    const RowExtra& e = *r.extra;
    if (e.conflictRow <= 0)
        return e.conflictReason;
    return e.conflictReason.left(e.conflictRowAt) + QString::number(e.conflictRow)
        + e.conflictReason.mid(e.conflictRowAt);
}

void FileGridModel::renumberConflictRows(const std::function<int(int)>& newRowOf)
{
    if (m_conflictMarks == 0)
        return;
    for (Row& r : m_rows)
        if (r.extra && r.extra->conflictRow > 0)
            r.extra->conflictRow = newRowOf(r.extra->conflictRow);
}
