#include "workflow/filegridmodel.h"

#include "base/stagetimes.h"
#include "workflow/conflicts.h"
#include "workflow/gridtext.h"
#include "workflow/naturalorder.h"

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
    QStringLiteral(QT_TRANSLATE_NOOP("FileGridModel", "Folder")),
};

} // namespace

// The views also ask about the invalid index; that is no fault here, so no
// checkIndex (which warns).
bool FileGridModel::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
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

void FileGridModel::setSorted(int col, Qt::SortOrder order)
{
    if (col == m_sortedColumn && (col < 0 || order == m_sortedOrder))
        return;
    m_sortedColumn = col;
    m_sortedOrder = order;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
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

void FileGridModel::rowChanged(int modelRow, int firstCol, int lastCol)
{
    if (modelRow < 0 || modelRow >= rowCount())
        return;
    if (m_batchDepth == 0) {
        Q_EMIT dataChanged(index(modelRow, firstCol), index(modelRow, lastCol));
        return;
    }
    if (m_dirtyTop < 0) {
        m_dirtyTop = m_dirtyBottom = modelRow;
        m_dirtyLeft = firstCol;
        m_dirtyRight = lastCol;
        return;
    }
    m_dirtyTop = std::min(m_dirtyTop, modelRow);
    m_dirtyBottom = std::max(m_dirtyBottom, modelRow);
    m_dirtyLeft = std::min(m_dirtyLeft, firstCol);
    m_dirtyRight = std::max(m_dirtyRight, lastCol);
}

void FileGridModel::ShowStore(const FileStore* store)
{
    if (!store && !m_store)
        return;
    flushBatch();
    beginResetModel();
    m_store = store;
    const size_t n = store ? size_t(store->Count()) : 0;
    std::vector<FileId>(n).swap(m_order);
    std::iota(m_order.begin(), m_order.end(), FileId(0));
    std::vector<qint32>(n).swap(m_rowOf);
    std::iota(m_rowOf.begin(), m_rowOf.end(), 0);
    m_checkGroup.clear();
    m_groupStart.clear();
    m_groupFiles.clear();
    if (store && m_arrange) {
        RowArrangement arranged = m_arrange(*store);
        if (!arranged.Hidden.empty()) {
            for (const FileId f : arranged.Hidden)
                if (f < n)
                    m_rowOf[f] = -1;
            std::erase_if(m_order, [this](FileId f) { return m_rowOf[f] < 0; });
            for (size_t r = 0; r < m_order.size(); ++r)
                m_rowOf[m_order[r]] = qint32(r);
        }
        takeCheckGroups(std::move(arranged.CheckGroup));
    }
    std::vector<quint8>(n, quint8(NeverSet)).swap(m_check);
    std::vector<NewNameCell>(n, NewNameCell::Empty).swap(m_newName);
    m_plan.reset();
    m_marks.reset();
    m_outcomeReasons.clear();
    m_notes.clear();
    m_sortedColumn = -1; // the listing's order; the reset redraws the headings
    findFolderTexts();
    {
        const StageTimer timer("model reset");
        endResetModel();
    }
}

void FileGridModel::takeCheckGroups(std::vector<qint32> checkGroup)
{
    m_checkGroup.clear();
    m_groupStart.clear();
    m_groupFiles.clear();
    const size_t n = m_store ? size_t(m_store->Count()) : 0;
    if (checkGroup.size() != n)
        return;
    // Each group's files, for a click to reach them at once.
    m_checkGroup = std::move(checkGroup);
    qint32 groups = 0;
    for (const qint32 g : m_checkGroup)
        groups = std::max(groups, g + 1);
    m_groupStart.assign(size_t(groups) + 1, 0);
    for (const qint32 g : m_checkGroup)
        if (g >= 0)
            ++m_groupStart[size_t(g) + 1];
    std::partial_sum(m_groupStart.begin(), m_groupStart.end(), m_groupStart.begin());
    m_groupFiles.resize(size_t(m_groupStart.back()));
    std::vector<qint32> next(m_groupStart.cbegin(), m_groupStart.cend() - 1);
    for (FileId f = 0; f < FileId(n); ++f)
        if (m_checkGroup[f] >= 0)
            m_groupFiles[size_t(next[size_t(m_checkGroup[f])]++)] = f;
}

void FileGridModel::findFolderTexts()
{
    folderTextsOf(m_order, m_showFolders, m_folderTexts);
}

void FileGridModel::folderTextsOf(const std::vector<FileId>& rows, bool& shown, std::vector<QString>& texts) const
{
    texts.clear();
    shown = false;
    if (!m_store || m_store->FolderCount() < 2)
        return;
    // The folders that hold rows, and the deepest one all of them lie in.
    std::vector<bool> holds(size_t(m_store->FolderCount()), false);
    for (const FileId f : rows)
        holds[size_t(m_store->FolderOf(f))] = true;
    QString shared;
    int holding = 0;
    for (qint32 g = 0; g < m_store->FolderCount(); ++g) {
        if (!holds[size_t(g)])
            continue;
        const QString& path = m_store->FolderPath(g);
        if (holding++ == 0) {
            shared = path;
            continue;
        }
        qsizetype same = 0;
        const qsizetype n = std::min(shared.size(), path.size());
        while (same < n && shared[same] == path[same])
            ++same;
        while (same > 0 && shared[same - 1] != QLatin1Char('/'))
            --same;
        shared.truncate(same);
    }
    if (holding < 2)
        return;
    shown = true;
    texts.resize(size_t(m_store->FolderCount()));
    for (qint32 g = 0; g < m_store->FolderCount(); ++g) {
        const QString& path = m_store->FolderPath(g);
        QString text = path.startsWith(shared) ? path.mid(shared.size()) : path;
        if (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        texts[size_t(g)] = text;
    }
}

QString FileGridModel::FolderText(qint32 folder) const
{
    return folder >= 0 && size_t(folder) < m_folderTexts.size() ? m_folderTexts[size_t(folder)] : QString();
}

void FileGridModel::ShowAddedFiles()
{
    if (!m_store || size_t(m_store->Count()) < m_rowOf.size())
        return;
    flushBatch();
    const size_t now = size_t(m_store->Count());
    const size_t before = m_order.size();
    const size_t known = m_rowOf.size();
    m_rowOf.resize(now, -1);
    m_check.resize(now, quint8(NeverSet));
    m_newName.resize(now, NewNameCell::Empty);
    // The new files that are rows (a sidecar is none); the files' groups are
    // made again, the rows shown keep their places.
    std::vector<bool> hidden;
    if (m_arrange) {
        RowArrangement arranged = m_arrange(*m_store);
        hidden.assign(now, false);
        for (const FileId f : arranged.Hidden)
            if (f < now)
                hidden[f] = true;
        takeCheckGroups(std::move(arranged.CheckGroup));
    }
    std::vector<FileId> rows = m_order;
    for (size_t id = known; id < now; ++id)
        if (hidden.empty() || !hidden[id])
            rows.push_back(FileId(id));
    // Rows of more folders: the column of folders may appear.
    bool shown = false;
    std::vector<QString> texts;
    folderTextsOf(rows, shown, texts);
    if (shown != m_showFolders) {
        if (shown)
            beginInsertColumns(QModelIndex(), ColFolder, ColFolder);
        else
            beginRemoveColumns(QModelIndex(), ColFolder, ColFolder);
        m_showFolders = shown;
        m_folderTexts = texts;
        if (shown)
            endInsertColumns();
        else
            endRemoveColumns();
    } else {
        m_folderTexts = texts;
    }
    if (rows.size() > before) {
        beginInsertRows(QModelIndex(), int(before), int(rows.size()) - 1);
        m_order = std::move(rows);
        for (size_t r = before; r < m_order.size(); ++r)
            m_rowOf[m_order[r]] = qint32(r);
        endInsertRows();
    }
    if (m_showFolders && !m_order.empty())
        Q_EMIT dataChanged(index(0, ColFolder), index(rowCount() - 1, ColFolder));
}

void FileGridModel::FoldersMoved()
{
    // The same folders hold the same rows: only the texts change.
    bool shown = false;
    folderTextsOf(m_order, shown, m_folderTexts);
    if (m_showFolders && !m_order.empty())
        Q_EMIT dataChanged(index(0, ColFolder), index(rowCount() - 1, ColFolder));
}

void FileGridModel::FileChanged(FileId file)
{
    if (file < m_rowOf.size())
        rowChanged(m_rowOf[file], 0, columnCount() - 1);
}

int FileGridModel::Rows() const
{
    return int(m_order.size()) + 1;
}

FileId FileGridModel::FileAt(int row) const
{
    return isDataRow(row) ? m_order[size_t(row - 1)] : kNoFile;
}

int FileGridModel::RowOf(FileId file) const
{
    return file < m_rowOf.size() && m_rowOf[file] >= 0 ? m_rowOf[file] + 1 : 0;
}

qint32 FileGridModel::planPosition(FileId file) const
{
    return m_plan ? m_plan->PositionOf(file) : 0;
}

QString FileGridModel::newNameText(FileId file) const
{
    switch (m_newName[file]) {
    case NewNameCell::Empty: return QString();
    case NewNameCell::Planned: {
        const qint32 p = planPosition(file);
        return p > 0 ? m_plan->NewFile(p) : QString();
    }
    case NewNameCell::RenameOk: return QCoreApplication::translate("Commands", "Rename File (OK)");
    case NewNameCell::RenameError:
    case NewNameCell::RenameErrorEarlier: return QCoreApplication::translate("Commands", "Rename File (Error)");
    case NewNameCell::UndoOk: return QCoreApplication::translate("Commands", "Undo (OK)");
    case NewNameCell::UndoError:
    case NewNameCell::UndoErrorEarlier: return QCoreApplication::translate("Commands", "Undo (Error)");
    case NewNameCell::Unchanged: return QCoreApplication::translate("Commands", "Unchanged");
    }
    return QString();
}

QString FileGridModel::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    if (row == 0)
        return kHeadings[size_t(col)];
    if (!isDataRow(row))
        return QString();
    const FileId f = m_order[size_t(row - 1)];
    switch (col) {
    case ColFileName: return m_store->Name(f);
    case ColNewFileName: return newNameText(f);
    case ColSize: return m_store->Kind(f) == FileKind::Folder ? QString() : FormatSize(m_store->Size(f));
    case ColExtension: return m_store->Kind(f) == FileKind::Folder ? QString() : m_store->Extension(f);
    case ColModified: return FormatModified(m_store->ModifiedMs(f));
    case ColFolder: return m_showFolders ? FolderText(m_store->FolderOf(f)) : QString();
    default: return QString();
    }
}

int FileGridModel::CheckState(int row) const
{
    return isDataRow(row) ? int(m_check[m_order[size_t(row - 1)]]) : int(NeverSet);
}

void FileGridModel::SetCheckState(int row, int state)
{
    if (!isDataRow(row))
        return;
    m_check[m_order[size_t(row - 1)]] = quint8(state);
    rowChanged(row - 1, ColSelect, ColSelect);
}

void FileGridModel::SetGroupCheckState(int row, int state)
{
    if (!isDataRow(row))
        return;
    const FileId file = m_order[size_t(row - 1)];
    const qint32 group = CheckGroupOf(file);
    if (group < 0) {
        SetCheckState(row, state);
        return;
    }
    BatchUpdate batch(*this);
    for (qint32 k = m_groupStart[size_t(group)]; k < m_groupStart[size_t(group) + 1]; ++k)
        if (const int r = RowOf(m_groupFiles[size_t(k)]); r > 0)
            SetCheckState(r, state);
}

void FileGridModel::SetAllCheckStates(int state)
{
    if (m_order.empty())
        return;
    for (const FileId f : m_order)
        m_check[f] = quint8(state);
    BatchUpdate batch(*this);
    rowChanged(0, ColSelect, ColSelect);
    rowChanged(int(m_order.size()) - 1, ColSelect, ColSelect);
}

void FileGridModel::CheckOnly(const std::vector<FileId>& files)
{
    if (m_order.empty())
        return;
    for (const FileId f : m_order)
        m_check[f] = quint8(Unchecked);
    for (const FileId f : files)
        if (f < m_check.size())
            m_check[f] = quint8(Checked);
    BatchUpdate batch(*this);
    rowChanged(0, ColSelect, ColSelect);
    rowChanged(int(m_order.size()) - 1, ColSelect, ColSelect);
}

std::vector<FileId> FileGridModel::CheckedFiles() const
{
    std::vector<FileId> files;
    for (const FileId f : m_order)
        if (m_check[f] == Checked)
            files.push_back(f);
    return files;
}

std::optional<qint32> FileGridModel::CellForeColor(int row, int col) const
{
    if (!isDataRow(row) || col != ColNewFileName)
        return std::nullopt;
    const FileId f = m_order[size_t(row - 1)];
    switch (m_newName[f]) {
    case NewNameCell::RenameError:
    case NewNameCell::UndoError: return kErrorColour;
    case NewNameCell::Planned:
        switch (ConflictLevelOf(row)) {
        case ConflictLevel::Blocks: return kConflictColour;
        case ConflictLevel::Warning: return kWarningColour;
        case ConflictLevel::None: break;
        }
        break;
    default: break;
    }
    return std::nullopt;
}

QString FileGridModel::RowToolTip(int row) const
{
    return isDataRow(row) ? m_notes.value(m_order[size_t(row - 1)]) : QString();
}

void FileGridModel::SetFileNotes(QHash<FileId, QString> notes)
{
    if (notes.isEmpty() && m_notes.isEmpty())
        return;
    m_notes = std::move(notes);
    if (!m_order.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole});
}

void FileGridModel::reorder(const std::vector<FileId>& order)
{
    flushBatch();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<FileId> filesBefore;
    filesBefore.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        filesBefore.push_back(m_order[size_t(i.row())]);
    m_order = order;
    for (size_t r = 0; r < m_order.size(); ++r)
        m_rowOf[m_order[r]] = qint32(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k)
        after.append(index(m_rowOf[filesBefore[size_t(k)]], before[k].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
    beginMoveRows(QModelIndex(), src, src, QModelIndex(), dst > src ? dst + 1 : dst);
    if (dst > src)
        std::rotate(m_order.begin() + src, m_order.begin() + src + 1, m_order.begin() + dst + 1);
    else
        std::rotate(m_order.begin() + dst, m_order.begin() + src, m_order.begin() + src + 1);
    for (int r = std::min(src, dst); r <= std::max(src, dst); ++r)
        m_rowOf[m_order[size_t(r)]] = r;
    endMoveRows();
}

void FileGridModel::SetRowOrder(const std::vector<int>& oldRowAt)
{
    const size_t n = m_order.size();
    if (oldRowAt.size() != n)
        return;
    std::vector<bool> seen(n, false);
    std::vector<FileId> order(n);
    for (size_t k = 0; k < n; ++k) {
        const int old = oldRowAt[k] - 1;
        if (old < 0 || size_t(old) >= n || seen[size_t(old)])
            return;
        seen[size_t(old)] = true;
        order[k] = m_order[size_t(old)];
    }
    setSorted(-1, Qt::AscendingOrder);
    reorder(order);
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
    return parent.isValid() ? 0 : int(m_order.size());
}

int FileGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_showFolders ? ColumnCount : ColFolder);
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
        return QVariant::fromValue(CheckState(row) == Checked ? Qt::Checked : Qt::Unchecked);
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
    case ColorNumberRole:
        if (const std::optional<qint32> colour = CellForeColor(row, col))
            return *colour;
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
        Q_EMIT NameEdited(FileAt(row), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && index.column() == ColSelect) {
        SetGroupCheckState(row, value.toInt() == Qt::Checked ? Checked : Unchecked);
        return true;
    }
    return false;
}

QVariant FileGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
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
    return col == ColFileName || col == ColSize || col == ColExtension || col == ColModified || col == ColFolder;
}

// The rows' files in their sorted order. A stable sort of positions:
// descending order reverses the comparison, not the result, so equal rows
// keep their order both ways.
std::vector<int> FileGridModel::sortedOrder(int col, Qt::SortOrder order) const
{
    const size_t n = m_order.size();
    std::vector<int> at(n);
    std::iota(at.begin(), at.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    if (col == ColFileName || col == ColExtension || col == ColFolder) {
        NaturalSortKeys keys(n);
        for (const FileId f : m_order)
            keys.Add(col == ColFileName ? m_store->Name(f)
                    : col == ColFolder  ? FolderText(m_store->FolderOf(f))
                                        : TextMatrix(RowOf(f), ColExtension));
        std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
            const int c = keys.Compare(size_t(a), size_t(b));
            return descending ? c > 0 : c < 0;
        });
    } else {
        std::vector<qint64> value(n);
        for (size_t i = 0; i < n; ++i)
            value[i] = col == ColSize ? m_store->Size(m_order[i]) : m_store->ModifiedMs(m_order[i]);
        std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
            return descending ? value[size_t(a)] > value[size_t(b)] : value[size_t(a)] < value[size_t(b)];
        });
    }
    return at;
}

void FileGridModel::SortByColumn(int col, Qt::SortOrder order)
{
    if (!IsSortable(col) || col >= columnCount())
        return;
    if (m_order.size() >= 2) {
        const std::vector<int> at = sortedOrder(col, order);
        std::vector<FileId> sorted(at.size());
        for (size_t k = 0; k < at.size(); ++k)
            sorted[k] = m_order[size_t(at[k])];
        reorder(sorted);
    }
    setSorted(col, order);
}

void FileGridModel::sort(int column, Qt::SortOrder order)
{
    SortByColumn(column, order);
}

void FileGridModel::ShowPlan(std::shared_ptr<const CFiles> plan, std::shared_ptr<const ConflictReport> marks)
{
    std::fill(m_newName.begin(), m_newName.end(), NewNameCell::Empty);
    m_outcomeReasons.clear();
    m_plan = std::move(plan);
    m_marks = std::move(marks);
    if (m_plan)
        for (qint32 p = 1; p <= m_plan->Count(); ++p)
            if (m_plan->File(p) < m_newName.size())
                m_newName[m_plan->File(p)] = NewNameCell::Planned;
    if (!m_order.empty())
        Q_EMIT dataChanged(index(0, ColNewFileName), index(rowCount() - 1, ColNewFileName));
}

void FileGridModel::ReleasePlanIfShown()
{
    if (std::find(m_newName.cbegin(), m_newName.cend(), NewNameCell::Planned) == m_newName.cend()) {
        m_plan.reset();
        m_marks.reset();
    }
}

void FileGridModel::FadeOutcomes()
{
    for (NewNameCell& cell : m_newName) {
        if (cell == NewNameCell::RenameError)
            cell = NewNameCell::RenameErrorEarlier;
        else if (cell == NewNameCell::UndoError)
            cell = NewNameCell::UndoErrorEarlier;
    }
    m_outcomeReasons.clear();
    if (!m_order.empty())
        Q_EMIT dataChanged(index(0, ColNewFileName), index(rowCount() - 1, ColNewFileName));
}

void FileGridModel::ClearNewNames()
{
    ShowPlan(nullptr);
}

void FileGridModel::SetNewNameCell(FileId file, NewNameCell cell, const QString& reason)
{
    if (file >= m_newName.size())
        return;
    m_newName[file] = cell;
    if (reason.isEmpty())
        m_outcomeReasons.remove(file);
    else
        m_outcomeReasons.insert(file, reason);
    rowChanged(m_rowOf[file], ColNewFileName, ColNewFileName);
}

FileGridModel::NewNameCell FileGridModel::NewNameCellOf(int row) const
{
    return isDataRow(row) ? m_newName[m_order[size_t(row - 1)]] : NewNameCell::Empty;
}

FileGridModel::ConflictLevel FileGridModel::ConflictLevelOf(int row) const
{
    if (!isDataRow(row) || !m_marks)
        return ConflictLevel::None;
    const FileId f = m_order[size_t(row - 1)];
    if (m_newName[f] != NewNameCell::Planned)
        return ConflictLevel::None;
    const qint32 p = planPosition(f);
    if (p <= 0 || size_t(p) > m_marks->Marks.size())
        return ConflictLevel::None;
    const ConflictMark& mark = m_marks->Marks[size_t(p - 1)];
    if (mark.MarkKind == ConflictMark::Kind::None)
        return ConflictLevel::None;
    return mark.Blocks() ? ConflictLevel::Blocks : ConflictLevel::Warning;
}

QString FileGridModel::ConflictReason(int row) const
{
    if (ConflictLevelOf(row) == ConflictLevel::None)
        return QString();
    const qint32 p = planPosition(m_order[size_t(row - 1)]);
    return ConflictText(*m_store, *m_plan, *m_marks, p, [this](FileId f) { return RowOf(f); });
}

QString FileGridModel::OutcomeReason(int row) const
{
    return isDataRow(row) ? m_outcomeReasons.value(m_order[size_t(row - 1)]) : QString();
}
