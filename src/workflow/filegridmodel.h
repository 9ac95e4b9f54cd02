#pragma once

#include "base/cfiles.h"
#include "base/filestore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct ConflictReport;

// The file grid vsFiles as a model: a view over the store of listed files.
// Its rows map to files of the store; a sort or a row move changes only that
// order. What the "New File Name" column shows (a planned name, a mark, an
// outcome) is kept per file, so it travels with the file's row.
//
// Its grid-style interface counts rows with the heading row, as the rest of
// the program does: Rows() == 1 means no files; data rows are 1..Rows()-1 and
// map to model rows 0..Rows()-2.
class FileGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColFileName = 0,
        ColSelect = 1,
        ColNewFileName = 2,
        ColSize = 3,
        ColExtension = 4,
        ColModified = 5,
        // The path of the row's folder below the deepest folder the rows
        // share: a column only while the rows lie in more than one folder.
        ColFolder = 6,
        ColumnCount = 7
    };
    enum CheckValue { NeverSet = 0, Checked = 1, Unchecked = 2 };
    // The colour number a cell's text takes, where it has one of its own
    // (Qt::ForegroundRole is the view's to make from it).
    static constexpr int ColorNumberRole = Qt::UserRole + 1;

    explicit FileGridModel(QObject* parent = nullptr);
    ~FileGridModel() override;

    // Cell changes made while a BatchUpdate lives are announced by one
    // dataChanged over the rows they touched, when the outermost batch ends.
    class BatchUpdate {
    public:
        explicit BatchUpdate(FileGridModel& grid);
        ~BatchUpdate();
        BatchUpdate(const BatchUpdate&) = delete;
        BatchUpdate& operator=(const BatchUpdate&) = delete;

    private:
        FileGridModel& m_grid;
    };

    // Shows every file of store as a row, in the order of their ids, none
    // checked (check state never set), no new names; one model reset. The
    // store must outlive the model's use of it; null shows no rows.
    void ShowStore(const FileStore* store);
    // How ShowStore makes a store's files rows, when it is not one row per
    // file: the files that are no row of their own (a photo's sidecars go
    // with it), and per file the group whose check boxes a click sets
    // together (-1: none; empty: no groups). Unset: every file a row.
    struct RowArrangement {
        std::vector<FileId> Hidden;
        std::vector<qint32> CheckGroup;
    };
    void SetArrangement(std::function<RowArrangement(const FileStore&)> arrange) { m_arrange = std::move(arrange); }
    const FileStore* Store() const { return m_store; }
    // The files the store got after those the grid shows: each a row after
    // the last, unchecked; the rows shown keep their checks, order and cells.
    void ShowAddedFiles();
    // Folders of the store have new paths (one was renamed): the "Folder"
    // column reads them again.
    void FoldersMoved();
    // Whether the grid has its "Folder" column: its rows lie in more than
    // one folder.
    bool ShowsFolders() const { return m_showFolders; }
    // What the "Folder" column shows for a folder of the store; "" for one
    // of the shared folder, or while the column is not shown.
    QString FolderText(qint32 folder) const;
    // The rows of one file changed in the store (its name after a rename).
    void FileChanged(FileId file);

    // Grid interface (rows include the heading row 0).
    int Rows() const;
    // The file a data row shows; kNoFile for row 0 and outside the grid.
    FileId FileAt(int row) const;
    // The row that shows a file; 0 when none does.
    int RowOf(FileId file) const;
    // Row 0 reads as the headings; the selection column has no text (its
    // content is the check state). Cells outside the grid read as "".
    QString TextMatrix(int row, int col) const;
    int CheckState(int row) const;
    bool IsRowChecked(int row) const { return CheckState(row) == Checked; }
    void SetCheckState(int row, int state);
    // A click's change of a row's check box: the row and every row of its
    // check group (RowArrangement) get the state.
    void SetGroupCheckState(int row, int state);
    // The check group of a file; -1 for none.
    qint32 CheckGroupOf(FileId file) const { return file < m_checkGroup.size() ? m_checkGroup[file] : -1; }
    void SetAllCheckStates(int state); // rows 1..Rows()-1, one change signal
    // These files' rows checked, every other row unchecked, one change signal.
    void CheckOnly(const std::vector<FileId>& files);
    // The checked rows' files, top to bottom: what a preview plans.
    std::vector<FileId> CheckedFiles() const;
    // Text colour of one cell (a colour number); nullopt: the grid's text colour.
    std::optional<qint32> CellForeColor(int row, int col) const;
    // A note shown as the tooltip of every cell of a data row.
    QString RowToolTip(int row) const;
    // Per file, the note of its row ("" for none); replaces every note.
    void SetFileNotes(QHash<FileId, QString> notes);
    // Moves data row `from` to position `to`; the rows between shift by one.
    void MoveRow(int from, int to);
    // Puts the data rows in a new order in one layout change: oldRowAt[k] is
    // the row (grid numbering) that goes to row k + 1. Ignored unless it is a
    // permutation of 1..Rows()-1.
    void SetRowOrder(const std::vector<int>& oldRowAt);
    // Sorting by a heading: "File Name" and "Extension" in natural order
    // (NaturalSortKeys), "Size" and "Modified" by their numbers. Rows that
    // compare equal keep their order, in one layout change, as a row move
    // does. The other columns do not sort.
    static bool IsSortable(int col);
    void SortByColumn(int col, Qt::SortOrder order);
    // The column the rows are sorted by and its order, until a new store or
    // a row move (an order of the user's) ends it; -1: none. The heading says
    // so to a screen reader ("Sorted ascending", "Sorted descending").
    int SortedColumn() const { return m_sortedColumn; }
    Qt::SortOrder SortedOrder() const { return m_sortedOrder; }

    // What a file's "New File Name" cell shows.
    enum class NewNameCell : quint8 {
        Empty,
        Planned, // the plan's new name, with its conflict mark if any
        RenameOk, // "Rename File (OK)"
        RenameError, // "Rename File (Error)", red, with its reason
        UndoOk,
        UndoError,
        Unchanged, // "Unchanged"
        // An error of an earlier command: its text, no longer red.
        RenameErrorEarlier,
        UndoErrorEarlier,
    };
    // The plan's new names in their files' cells, with the check's marks
    // (by plan position; null: none yet); every other cell empty.
    void ShowPlan(std::shared_ptr<const CFiles> plan, std::shared_ptr<const ConflictReport> marks = {});
    // Every "New File Name" cell empty, the plan and its marks forgotten.
    void ClearNewNames();
    // One file's cell after a batch; reason: why it failed ("" for none).
    void SetNewNameCell(FileId file, NewNameCell cell, const QString& reason = QString());
    // A new command starts: errors shown keep their texts without the red,
    // and their reasons go.
    // After a batch: the plan and its marks are let go once no row shows a
    // planned name any more (every row shows its outcome).
    void ReleasePlanIfShown();
    void FadeOutcomes();
    NewNameCell NewNameCellOf(int row) const;

    // Conflict marks of the "New File Name" cells of planned files: why a
    // name cannot be applied (blocks) or deserves a second look (a warning).
    enum class ConflictLevel : quint8 { None, Warning, Blocks };
    static constexpr qint32 kConflictColour = 33023; // orange: red 255, green 128
    static constexpr qint32 kWarningColour = 8388736; // purple: red 128, blue 128
    static constexpr qint32 kErrorColour = 255; // red
    ConflictLevel ConflictLevelOf(int row) const;
    // The reason in words; a reason that names another file names its row
    // as it is now.
    QString ConflictReason(int row) const;
    // Why the rename of the row's file failed, as its cell's tooltip says.
    QString OutcomeReason(int row) const;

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
    // The user edited a "File Name" cell: the file is to get this name. The
    // cell shows the store's name until the store says otherwise.
    void NameEdited(FileId file, const QString& newName);

private:
    bool isDataRow(int row) const { return row >= 1 && row < Rows(); }
    bool isCell(const QModelIndex& index) const;
    void rowChanged(int modelRow, int firstCol, int lastCol);
    void flushBatch();
    void beginBatch() { ++m_batchDepth; }
    void endBatch();
    std::vector<int> sortedOrder(int col, Qt::SortOrder order) const;
    void setSorted(int col, Qt::SortOrder order);
    void reorder(const std::vector<FileId>& order);
    qint32 planPosition(FileId file) const;
    QString newNameText(FileId file) const;
    void findFolderTexts();
    // The arrangement's groups of files that are checked together.
    void takeCheckGroups(std::vector<qint32> checkGroup);
    // Whether rows of the store lie in more than one folder, and then each
    // folder's text for the "Folder" column.
    void folderTextsOf(const std::vector<FileId>& rows, bool& shown, std::vector<QString>& texts) const;

    const FileStore* m_store = nullptr;
    std::function<RowArrangement(const FileStore&)> m_arrange;
    std::vector<qint32> m_checkGroup; // by file; empty: no groups
    std::vector<qint32> m_groupStart; // by group, into m_groupFiles; one more entry than groups
    std::vector<FileId> m_groupFiles;
    std::vector<FileId> m_order; // by model row
    std::vector<qint32> m_rowOf; // by file: its model row, -1 for none
    std::vector<quint8> m_check; // by file
    std::vector<NewNameCell> m_newName; // by file
    std::shared_ptr<const CFiles> m_plan;
    std::shared_ptr<const ConflictReport> m_marks;
    QHash<FileId, QString> m_outcomeReasons;
    QHash<FileId, QString> m_notes;
    bool m_showFolders = false;
    std::vector<QString> m_folderTexts; // by the store's folders
    int m_batchDepth = 0;
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    // Pending change of a batch (model rows and columns); top < 0: none.
    int m_dirtyTop = -1;
    int m_dirtyBottom = -1;
    int m_dirtyLeft = 0;
    int m_dirtyRight = 0;
};
