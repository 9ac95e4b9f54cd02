#pragma once

#include "settings/gridappearance.h"

#include <QPixmap>
#include <QTableView>

class FileGridModel;

// The file grid vsFiles: a table over FileGridModel that draws the grid look
// of the settings (background picture, colours, line styles), lets only the
// "File Name" cell be edited in place and the check box be toggled by a click
// or Space, sorts by a click on a heading, shows a cut cell whole in its
// tooltip, and reports mouse buttons released over it. Tab and Shift+Tab
// leave the grid; the arrows move the current cell.
class FileGridView : public QTableView, public GridAppearance {
    Q_OBJECT
public:
    // The line style numbers the grid knows.
    enum LineStyle {
        Flat = 1,
        Inset = 2,
        Raised = 3,
        FlatHorizontal = 4,
        InsetHorizontal = 5,
        RaisedHorizontal = 6,
        FlatVertical = 8,
        InsetVertical = 9,
        RaisedVertical = 10,
        Explorer = 12,
        Excel = 13,
    };

    explicit FileGridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    FileGridModel* GridModel() const;

    // Column widths of the layout, from twips at the screen's resolution;
    // "Modified" at least as wide as a time at the grid's font. Widths the
    // user sets afterwards stay while the program runs, refills included.
    // "File Name" and "New File Name" share whatever width the grid has to
    // spare, half each; a name column the user sized keeps its width and the
    // other takes the rest. Neither gets narrower than its own width.
    void ApplyColumnWidths();

    using QTableView::edit; // the public slot, next to the refusing override below
    bool IsEditing() const { return state() == EditingState; }

    // GridAppearance
    bool SetBackPicture(const QString& path) override;
    void SetLineStyle(int style) override;
    void SetForeColor(qint32 colour) override;
    void SetForeColorSel(qint32 colour) override;
    void SetBackColor(qint32 colour) override;
    void SetBackColorSel(qint32 colour) override;
    void SetGridColor(qint32 colour) override;

    int LineStyleNumber() const { return m_lineStyle; }
    QColor GridLineColor() const { return m_gridColor; }
    bool HasBackPicture() const { return !m_picture.isNull(); }

    // Toggles the check box of a data row (model row) as a click does.
    void ToggleCheck(const QModelIndex& index);
    // Space: with several rows selected, all of them take the opposite of the
    // current row's check; otherwise the current row's check toggles.
    void ToggleCheckOfSelection();

    // The heading click: sorts by the column, ascending first and reversed by
    // a second click on the same heading. Columns without an order ignore it.
    void SortByHeading(int col);

    // The whole text of a cell when the cell is too narrow to show it; ""
    // when it fits (no tooltip then).
    QString CutCellText(const QModelIndex& index) const;

Q_SIGNALS:
    // A mouse button was released over the grid: 1 left, 2 right, 4 middle.
    void MouseButtonReleased(int button);
    // Alt+Up (up true) or Alt+Down: the keys of the row-move arrows.
    void MoveRowsRequested(bool up);
    // Files or folders dropped on the grid from a file manager: their paths.
    void PathsDropped(const QStringList& paths);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyPalette();
    void drawLines(QPainter& painter) const;
    // The two name columns over the grid's spare width (ApplyColumnWidths).
    void fitNameColumns();

    QPixmap m_picture;
    int m_lineStyle = Flat;
    QColor m_foreColor;
    QColor m_foreColorSel;
    QColor m_backColor;
    QColor m_backColorSel;
    QColor m_gridColor;
    // "File Name" and "New File Name": their own widths (the designed ones or
    // the user's), whether the user sized each, and which one last.
    static constexpr int kNameColumns[2] = {0, 2};
    int m_nameWidths[2] = {0, 0};
    bool m_userSized[2] = {false, false};
    int m_lastSized = 0;
    bool m_fitting = false;
    int m_folderWidth = 0; // the "Folder" column's width as the user left it; 0: designed
};
