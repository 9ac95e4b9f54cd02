#pragma once

#include "settings/gridappearance.h"

#include <QPixmap>
#include <QTableView>

class FileGridModel;

// The file grid vsFiles: a table over FileGridModel that draws the grid look
// of the settings (background picture, colours, line styles), lets only the
// "File Name" cell be edited in place and the check box be toggled by a click,
// and reports mouse buttons released over it.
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

    // Column widths of the layout, from twips at the screen's resolution.
    void ApplyColumnWidths();

    using QTableView::edit; // the public slot, next to the refusing override below
    bool IsEditing() const { return state() == EditingState; }

    // The "File Name" text when the current in-place edit began.
    QString EditOriginalName() const { return m_editOriginalName; }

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

Q_SIGNALS:
    // A mouse button was released over the grid: 1 left, 2 right, 4 middle.
    void MouseButtonReleased(int button);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyPalette();
    void drawLines(QPainter& painter) const;

    QPixmap m_picture;
    QString m_editOriginalName;
    int m_lineStyle = Flat;
    QColor m_foreColor;
    QColor m_foreColorSel;
    QColor m_backColor;
    QColor m_backColorSel;
    QColor m_gridColor;
};
