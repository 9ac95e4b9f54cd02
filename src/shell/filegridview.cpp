#include "shell/filegridview.h"

#include "shell/picturefile.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/twips.h"
#include "workflow/filegridmodel.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

constexpr int kColumnTwips[] = {1800, 250, 1800, 1000, 1000, 1200, 1500};
// The widest time the "Modified" column shows (digits and designators of
// the default locale take their place when shown).
const QString kWidestModified = QStringLiteral("28/08/2088 08:58 PM");

// Draws the selection column's check box in the middle of the cell and
// toggles it on a click anywhere in the cell (Space is the view's).
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(FileGridView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != FileGridModel::ColSelect) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        QStyleOptionViewItem check = option;
        check.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, widget);
        check.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, box.size(), option.rect);
        const int state
            = m_view->GridModel() ? m_view->GridModel()->CheckState(index.row() + 1) : int(FileGridModel::NeverSet);
        check.state = (check.state & ~(QStyle::State_On | QStyle::State_Off))
            | (state == FileGridModel::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }

    bool editorEvent(
        QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (index.column() != FileGridModel::ColSelect)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint()))
                return false;
            m_view->ToggleCheck(index);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Keep the press from starting a second toggle or an edit.
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        default: return false;
        }
    }

protected:
    // A cell's own colour number becomes its text colour, as a foreground
    // brush would.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant colour = index.data(FileGridModel::ColorNumberRole);
        if (colour.isValid())
            option->palette.setBrush(QPalette::Text, QBrush(ColorFromNumber(colour.toInt())));
    }

private:
    FileGridView* m_view;
};

} // namespace

FileGridView::FileGridView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new GridDelegate(this));
    setShowGrid(false); // the lines are drawn by drawLines
    setWordWrap(false);
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(std::max(TwipsToPixelsY(255, this), fontMetrics().height() + 4));
    horizontalHeader()->setHighlightSections(false);
    // Tab and Shift+Tab go on to the next and previous control instead of
    // stepping through every cell; the arrows move the current cell.
    setTabKeyNavigation(false);
    // A heading click sorts (SortByHeading) instead of selecting the column;
    // a double-click on a heading's edge fits the column (QTableView's own).
    QHeaderView* header = horizontalHeader();
    disconnect(header, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(header, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &FileGridView::SortByHeading);
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (m_fitting)
            return;
        if (col == FileGridModel::ColFolder)
            m_folderWidth = size;
        // A name column the user sized keeps that width; the other one fills.
        for (int i = 0; i < 2; ++i)
            if (col == kNameColumns[i]) {
                m_nameWidths[i] = size;
                m_userSized[i] = true;
                m_lastSized = i;
            }
        fitNameColumns();
    });
    // The selection column is narrower than a header section normally gets.
    horizontalHeader()->setMinimumSectionSize(TwipsToPixelsX(150, this));
    viewport()->setAutoFillBackground(false);

    // The colours the layout starts with, until the settings replace them.
    m_foreColor = QColor(0, 0, 0);
    m_foreColorSel = QColor(255, 255, 255);
    m_backColor = palette().color(QPalette::Base);
    m_backColorSel = QColor(0, 0, 128);
    m_gridColor = QColor(0, 0, 255);
    applyPalette();
}

void FileGridView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    ApplyColumnWidths();
    if (!model)
        return;
    // The heading's arrow shows the grid's sorted column: a refill (the
    // listing's order) and a row move (an order of the user's) take it away.
    if (auto* grid = qobject_cast<FileGridModel*>(model)) {
        auto showSorted = [this, grid] {
            QHeaderView* header = horizontalHeader();
            if (grid->SortedColumn() < 0) {
                header->setSortIndicatorShown(false);
                return;
            }
            header->setSortIndicator(grid->SortedColumn(), grid->SortedOrder());
            header->setSortIndicatorShown(true);
        };
        connect(grid, &QAbstractItemModel::modelReset, this, showSorted);
        connect(grid, &QAbstractItemModel::headerDataChanged, this, showSorted);
        showSorted();
        // The "Folder" column comes and goes with the folders of the rows;
        // it takes its designed width (or the user's) each time it comes.
        auto showFolders = [this, grid] {
            if (grid->columnCount() > FileGridModel::ColFolder) {
                const QScopedValueRollback<bool> applying(m_fitting, true);
                setColumnWidth(FileGridModel::ColFolder,
                    m_folderWidth > 0 ? m_folderWidth : TwipsToPixelsX(kColumnTwips[FileGridModel::ColFolder], this));
            }
            fitNameColumns();
        };
        connect(grid, &QAbstractItemModel::modelReset, this, showFolders);
        connect(grid, &QAbstractItemModel::columnsInserted, this, showFolders);
        connect(grid, &QAbstractItemModel::columnsRemoved, this, showFolders);
    }
}

namespace {

// The local paths a drag from a file manager carries; empty for any other.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// Never a move: the source would remove what it dragged once the drop is
// taken. The files stay where they are and only become rows.
void takeWithoutMove(QDropEvent* event)
{
    event->setDropAction(event->possibleActions() & Qt::LinkAction ? Qt::LinkAction : Qt::CopyAction);
    event->accept();
}

} // namespace

void FileGridView::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedPaths(event->mimeData()).isEmpty()) {
        QTableView::dragEnterEvent(event);
        return;
    }
    takeWithoutMove(event);
}

void FileGridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedPaths(event->mimeData()).isEmpty()) {
        QTableView::dragMoveEvent(event);
        return;
    }
    takeWithoutMove(event);
}

void FileGridView::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedPaths(event->mimeData());
    if (paths.isEmpty()) {
        QTableView::dropEvent(event);
        return;
    }
    takeWithoutMove(event);
    Q_EMIT PathsDropped(paths);
}

FileGridModel* FileGridView::GridModel() const
{
    return qobject_cast<FileGridModel*>(model());
}

void FileGridView::ApplyColumnWidths()
{
    if (!model())
        return;
    {
        // The layout's widths are not the user's.
        const QScopedValueRollback<bool> applying(m_fitting, true);
        for (int col = 0; col < int(std::size(kColumnTwips)) && col < model()->columnCount(); ++col)
            setColumnWidth(col, TwipsToPixelsX(kColumnTwips[col], this));
        if (model()->columnCount() > FileGridModel::ColModified) {
            const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
            const int text = fontMetrics().horizontalAdvance(FileGridModel::FormatModified(0)) + margin;
            const int widest = fontMetrics().horizontalAdvance(kWidestModified) + margin;
            setColumnWidth(
                FileGridModel::ColModified, std::max({columnWidth(FileGridModel::ColModified), text, widest}));
        }
    }
    if (model()->columnCount() > FileGridModel::ColNewFileName)
        for (int i = 0; i < 2; ++i) {
            m_nameWidths[i] = columnWidth(kNameColumns[i]);
            m_userSized[i] = false;
        }
    fitNameColumns();
}

static_assert(FileGridModel::ColFileName == 0 && FileGridModel::ColNewFileName == 2);

void FileGridView::fitNameColumns()
{
    if (!model() || model()->columnCount() <= FileGridModel::ColNewFileName || m_nameWidths[0] <= 0)
        return;
    int others = 0;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (c != kNameColumns[0] && c != kNameColumns[1] && !isColumnHidden(c))
            others += columnWidth(c);
    const int spare = viewport()->width() - others;
    int widths[2];
    const int fixed = m_userSized[m_lastSized] ? m_lastSized : (m_userSized[1 - m_lastSized] ? 1 - m_lastSized : -1);
    if (fixed < 0) {
        // Half each, "File Name" the odd pixel: after Apply it holds the new
        // names, and is never the narrower of the two.
        widths[1] = std::max(m_nameWidths[1], spare / 2);
        widths[0] = std::max(m_nameWidths[0], spare - spare / 2);
    } else {
        widths[fixed] = m_nameWidths[fixed];
        widths[1 - fixed] = std::max(m_nameWidths[1 - fixed], spare - widths[fixed]);
    }
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    for (int i = 0; i < 2; ++i)
        if (columnWidth(kNameColumns[i]) != widths[i])
            setColumnWidth(kNameColumns[i], widths[i]);
}

bool FileGridView::SetBackPicture(const QString& path)
{
    if (path.isEmpty()) {
        m_picture = QPixmap();
        viewport()->update();
        return true;
    }
    const QImage picture = ReadPictureFile(path);
    if (picture.isNull())
        return false;
    m_picture = QPixmap::fromImage(picture);
    viewport()->update();
    return true;
}

void FileGridView::SetLineStyle(int style)
{
    m_lineStyle = style;
    setAlternatingRowColors(style == Explorer);
    viewport()->update();
}

void FileGridView::SetForeColor(qint32 colour)
{
    m_foreColor = ColorFromNumber(colour);
    applyPalette();
}

void FileGridView::SetForeColorSel(qint32 colour)
{
    m_foreColorSel = ColorFromNumber(colour);
    applyPalette();
}

void FileGridView::SetBackColor(qint32 colour)
{
    m_backColor = ColorFromNumber(colour);
    applyPalette();
}

void FileGridView::SetBackColorSel(qint32 colour)
{
    m_backColorSel = ColorFromNumber(colour);
    applyPalette();
}

void FileGridView::SetGridColor(qint32 colour)
{
    m_gridColor = ColorFromNumber(colour);
    viewport()->update();
}

void FileGridView::ToggleCheck(const QModelIndex& index)
{
    FileGridModel* grid = GridModel();
    if (!grid || !index.isValid())
        return;
    const int row = index.row() + 1;
    grid->SetGroupCheckState(
        row, grid->CheckState(row) == FileGridModel::Checked ? FileGridModel::Unchecked : FileGridModel::Checked);
}

void FileGridView::ToggleCheckOfSelection()
{
    FileGridModel* grid = GridModel();
    const QModelIndex current = currentIndex();
    if (!grid || !current.isValid())
        return;
    std::vector<int> rows;
    if (selectionModel()) {
        std::vector<bool> seen(size_t(grid->rowCount()), false);
        for (const QItemSelectionRange& range : selectionModel()->selection()) {
            for (int r = range.top(); r <= range.bottom(); ++r) {
                if (r >= 0 && r < grid->rowCount() && !seen[size_t(r)]) {
                    seen[size_t(r)] = true;
                    rows.push_back(r);
                }
            }
        }
    }
    if (rows.size() < 2) {
        ToggleCheck(current);
        return;
    }
    const int state = grid->CheckState(current.row() + 1) == FileGridModel::Checked ? FileGridModel::Unchecked
                                                                                    : FileGridModel::Checked;
    FileGridModel::BatchUpdate batch(*grid);
    for (int r : rows)
        grid->SetGroupCheckState(r + 1, state);
}

void FileGridView::SortByHeading(int col)
{
    FileGridModel* grid = GridModel();
    if (!grid || !FileGridModel::IsSortable(col))
        return;
    const Qt::SortOrder order = col == grid->SortedColumn() && grid->SortedOrder() == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    grid->SortByColumn(col, order);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

QString FileGridView::CutCellText(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() == FileGridModel::ColSelect)
        return QString();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QString();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QWidget* widget = this;
    const QRect textRect = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    // The style keeps a margin on both sides of the text inside that rectangle.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    if (option.fontMetrics.horizontalAdvance(text) <= textRect.width() - 2 * margin)
        return QString();
    return text;
}

void FileGridView::applyPalette()
{
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, m_backColor);
        pal.setColor(group, QPalette::AlternateBase,
            m_backColor.lightness() > 128 ? m_backColor.darker(108) : m_backColor.lighter(130));
        pal.setColor(group, QPalette::Text, m_foreColor);
        pal.setColor(group, QPalette::Highlight, m_backColorSel);
        pal.setColor(group, QPalette::HighlightedText, m_foreColorSel);
    }
    setPalette(pal);
    viewport()->update();
}

bool FileGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return QTableView::edit(index, trigger, event);
    const int col = index.column();
    if (col != FileGridModel::ColFileName && col != FileGridModel::ColSelect)
        return false;
    return QTableView::edit(index, trigger, event);
}

void FileGridView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), m_backColor);
        if (!m_picture.isNull())
            painter.drawTiledPixmap(viewport()->rect(), m_picture);
    }
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    drawLines(painter);
}

void FileGridView::drawLines(QPainter& painter) const
{
    if (!model() || model()->rowCount() == 0)
        return;
    bool horizontal = false;
    bool vertical = false;
    enum { FlatLine, InsetLine, RaisedLine } kind = FlatLine;
    switch (m_lineStyle) {
    case Flat:
    case Excel: horizontal = vertical = true; break;
    case Inset:
        horizontal = vertical = true;
        kind = InsetLine;
        break;
    case Raised:
        horizontal = vertical = true;
        kind = RaisedLine;
        break;
    case FlatHorizontal: horizontal = true; break;
    case InsetHorizontal:
        horizontal = true;
        kind = InsetLine;
        break;
    case RaisedHorizontal:
        horizontal = true;
        kind = RaisedLine;
        break;
    case FlatVertical: vertical = true; break;
    case InsetVertical:
        vertical = true;
        kind = InsetLine;
        break;
    case RaisedVertical:
        vertical = true;
        kind = RaisedLine;
        break;
    default: break; // Explorer and unknown numbers: no lines
    }

    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    int firstRow = rowAt(0);
    int lastRow = rowAt(viewport()->height() - 1);
    if (firstRow < 0)
        firstRow = 0;
    if (lastRow < 0)
        lastRow = rows - 1;
    int firstCol = columnAt(0);
    int lastCol = columnAt(viewport()->width() - 1);
    if (firstCol < 0)
        firstCol = 0;
    if (lastCol < 0)
        lastCol = cols - 1;

    const int left = columnViewportPosition(firstCol);
    const int right = columnViewportPosition(lastCol) + columnWidth(lastCol) - 1;
    const int top = rowViewportPosition(firstRow);
    const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow) - 1;

    // Flat: one line in the line colour at the bottom and right of a cell.
    // Inset: a sunken cell, dark top and left edge, line colour bottom and right.
    // Raised: the opposite.
    const QColor line = m_gridColor;
    const QColor dark = m_gridColor.darker(250);
    const QColor topLeft = kind == InsetLine ? dark : line;
    const QColor bottomRight = kind == RaisedLine ? dark : line;

    if (horizontal) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const int y0 = rowViewportPosition(r);
            const int y1 = y0 + rowHeight(r) - 1;
            if (kind != FlatLine) {
                painter.setPen(topLeft);
                painter.drawLine(left, y0, right, y0);
            }
            painter.setPen(bottomRight);
            painter.drawLine(left, y1, right, y1);
        }
    }
    if (vertical) {
        for (int c = firstCol; c <= lastCol; ++c) {
            if (isColumnHidden(c))
                continue;
            const int x0 = columnViewportPosition(c);
            const int x1 = x0 + columnWidth(c) - 1;
            if (kind != FlatLine) {
                painter.setPen(topLeft);
                painter.drawLine(x0, top, x0, bottom);
            }
            painter.setPen(bottomRight);
            painter.drawLine(x1, top, x1, bottom);
        }
    }
    if (m_lineStyle == Excel && currentIndex().isValid()) {
        // The spreadsheet look: the current cell framed by a heavy border.
        const QRect cell = visualRect(currentIndex());
        painter.setPen(QPen(dark, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

void FileGridView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (state() != EditingState) {
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && modifiers == Qt::NoModifier) {
            ToggleCheckOfSelection();
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && modifiers == Qt::AltModifier) {
            Q_EMIT MoveRowsRequested(event->key() == Qt::Key_Up);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

bool FileGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        const bool handled = QTableView::viewportEvent(event);
        fitNameColumns();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex cell = indexAt(help->pos());
        // A cut cell shows its whole text; a row's own note (where its date
        // came from) follows it.
        QString text = CutCellText(cell);
        const QString note = cell.data(Qt::ToolTipRole).toString();
        if (!note.isEmpty())
            text = text.isEmpty() ? note : text + QLatin1Char('\n') + note;
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
        }
        return true;
    }
    return QTableView::viewportEvent(event);
}

void FileGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    switch (event->button()) {
    case Qt::LeftButton: Q_EMIT MouseButtonReleased(1); break;
    case Qt::RightButton: Q_EMIT MouseButtonReleased(2); break;
    case Qt::MiddleButton: Q_EMIT MouseButtonReleased(4); break;
    default: break;
    }
}
