#pragma once

#include "rules/rowsource.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The file grid vsFiles as a model: one struct per row, no object per cell.
// Its grid-style interface counts rows with the heading row, as the rest of
// the program does: Rows() == 1 means no files; data rows are 1..Rows()-1 and
// map to model rows 0..Rows()-2.
class FileGridModel : public QAbstractTableModel, public RowSource {
    Q_OBJECT
public:
    enum Column {
        ColFileName = 0,
        ColSelect = 1,
        ColNewFileName = 2,
        ColSize = 3,
        ColExtension = 4,
        ColModified = 5,
        ColumnCount = 6
    };
    enum CheckValue { NeverSet = 0, Checked = 1, Unchecked = 2 };

    explicit FileGridModel(QObject* parent = nullptr);
    ~FileGridModel() override;

    // Cell changes made while a BatchUpdate lives are announced by one
    // dataChanged over the rectangle they touched, when the outermost batch
    // ends. Row count changes and moves inside a batch first send what is
    // pending.
    class BatchUpdate {
    public:
        explicit BatchUpdate(FileGridModel& grid);
        ~BatchUpdate();
        BatchUpdate(const BatchUpdate&) = delete;
        BatchUpdate& operator=(const BatchUpdate&) = delete;

    private:
        FileGridModel& m_grid;
    };

    // Refills the grid as a whole: while a Refill lives, SetRows and the cell
    // setters send no signal; its end sends one model reset.
    class Refill {
    public:
        explicit Refill(FileGridModel& grid);
        ~Refill();
        Refill(const Refill&) = delete;
        Refill& operator=(const Refill&) = delete;

    private:
        FileGridModel& m_grid;
    };

    // Grid interface (rows include the heading row 0).
    int Rows() const override;
    void SetRows(int rows); // 1 empties the grid; larger values append empty rows
    // Row 0 reads as the headings and is not written; the selection column
    // has no text (its content is the check state). Cells outside the grid
    // read as "" and are not written.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    int CheckState(int row) const;
    void SetCheckState(int row, int state);
    void SetAllCheckStates(int state); // rows 1..Rows()-1, one change signal
    // Text colour of one cell (a colour number); nullopt: the grid's text colour.
    std::optional<qint32> CellForeColor(int row, int col) const;
    void SetCellForeColor(int row, int col, qint32 colourNumber);
    // A note shown as the tooltip of every cell of a data row; "" removes it.
    QString RowToolTip(int row) const;
    void SetRowToolTip(int row, const QString& text);
    // Moves data row `from` to position `to` (all cells and the check state);
    // the rows between shift by one.
    void MoveRow(int from, int to);
    // Puts the data rows in a new order in one layout change: oldRowAt[k] is
    // the row (grid numbering) whose cells go to row k + 1. Ignored unless it
    // is a permutation of 1..Rows()-1.
    void SetRowOrder(const std::vector<int>& oldRowAt);
    // Sorting by a heading: "File Name" and "Extension" in natural order
    // (NaturalSortKeys), "Size" and "Modified" by their numbers. Rows that
    // compare equal keep their order; every cell and the check mark travel
    // with the row, in one layout change, as a row move does. The other
    // columns do not sort.
    static bool IsSortable(int col);
    void SortByColumn(int col, Qt::SortOrder order);
    // The column the rows are sorted by and its order, until a refill or a
    // row move (an order of the user's) ends it; -1: none. The heading says
    // so to a screen reader (its accessible description: "Sorted
    // ascending", "Sorted descending").
    int SortedColumn() const { return m_sortedColumn; }
    Qt::SortOrder SortedOrder() const { return m_sortedOrder; }
    // Fills one data row from a listing entry; size and time are kept as
    // numbers and formatted only when shown.
    // inode: the file's as the listing read it (0: not known).
    void SetFileRow(
        int row, const QString& name, qint64 sizeBytes, qint64 modifiedMs, const QString& extension, quint64 inode = 0);
    // The inode the listing read for the file a row shows; 0 when not known.
    quint64 ListedInode(int row) const { return isDataRow(row) ? m_rows[size_t(row - 1)].inode : 0; }

    // Conflict marks of the "New File Name" cells: why a planned name cannot
    // be applied (blocks) or deserves a second look (a warning). A marked cell
    // shows the mark's colour and the reason as its tooltip; the marks go
    // with their rows and are cleared together.
    enum class ConflictLevel : quint8 { None, Warning, Blocks };
    static constexpr qint32 kConflictColour = 33023; // orange: red 255, green 128
    static constexpr qint32 kWarningColour = 8388736; // purple: red 128, blue 128
    // A reason that names another row (reasonRow > 0) reads
    // reason[0, reasonRowAt) + that row's number + the rest, and names it where
    // it is after the rows are sorted or moved.
    void SetConflictMark(
        int row, ConflictLevel level, const QString& reason, int reasonRow = 0, qsizetype reasonRowAt = 0);
    void ClearConflictMarks();
    ConflictLevel ConflictLevelOf(int row) const;
    QString ConflictReason(int row) const;

    // Why a rename of the row's file failed, as its "New File Name" cell's
    // tooltip shows it after Apply or Undo ("Permission denied"); cleared
    // together at the start of the next command.
    void SetOutcomeReason(int row, const QString& reason);
    QString OutcomeReason(int row) const;
    void ClearOutcomeReasons();

    // RowSource
    bool IsRowChecked(int row) const override;
    QString FileNameCell(int row) const override;
    QString ExtensionCell(int row) const override;

    // Display texts of the size and time columns.
    static QString FormatSize(qint64 sizeBytes); // "1,234 KB", rounded up to whole kilobytes
    static QString FormatModified(qint64 modifiedMs); // "04/12/2026 07:59 PM", local time

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A "File Name" cell was edited by the user and already holds the new text.
    void CellEdited(int row, int col);

private:
    // What few rows carry: texts written over the size or time columns and
    // colours of cells other than "New File Name". Kept out of line so that a
    // plain listed row stays small.
    struct RowExtra {
        QString sizeText;
        QString modifiedText;
        QString conflictReason;
        qint32 conflictRow = 0; // the row the reason names, 0: none
        qsizetype conflictRowAt = 0; // where in conflictReason its number goes
        ConflictLevel conflict = ConflictLevel::None;
        QString toolTip;
        QString outcomeReason;
        qint32 color[ColumnCount] = {};
        quint8 hasColor = 0; // bit per column
        bool sizeIsText = false;
        bool modifiedIsText = false;
    };
    // After rows moved: the rows that conflict reasons name, where they are now
    // (newRowOf: a row's old number to its new one, both 1-based).
    void renumberConflictRows(const std::function<int(int)>& newRowOf);
    struct Row {
        QString name;
        QString newName;
        QString extension;
        qint64 sizeBytes = -1; // -1: no size (empty row)
        qint64 modifiedMs = 0;
        quint64 inode = 0; // as listed; renames keep it
        std::unique_ptr<RowExtra> extra;
        qint32 newNameColor = 0;
        bool hasNewNameColor = false;
        quint8 check = NeverSet;
    };

    bool isDataRow(int row) const { return row >= 1 && row < Rows(); }
    bool isCell(const QModelIndex& index) const;
    RowExtra& extraOf(Row& r);
    void cellChanged(int modelRow, int col);
    void flushBatch();
    void beginBatch() { ++m_batchDepth; }
    void endBatch();
    std::vector<int> sortedOrder(int col, Qt::SortOrder order) const;

    std::vector<Row> m_rows;
    qsizetype m_conflictMarks = 0; // rows with a mark: none means nothing to clear
    qsizetype m_outcomeReasons = 0; // rows with an outcome reason
    int m_batchDepth = 0;
    bool m_resetting = false;
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    void setSorted(int col, Qt::SortOrder order);
    // Pending change rectangle of a batch (model rows); top < 0: none.
    int m_dirtyTop = -1;
    int m_dirtyBottom = -1;
    int m_dirtyLeft = 0;
    int m_dirtyRight = 0;
};
