#include "shell/mainlayout.h"

#include "shell/maindesign.h"
#include "shell/widgets/twips.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <string_view>

namespace {
using D = MainWindowDesign;
constexpr float kMargin = D::Margin;

float filterPatternLeast(const MainLayoutControls& c)
{
    return std::min(float(D::CmbFilterPatternLeast), c.cmbFilterPatternFullWidth);
}

// The filter row at the grid's left edge; the list gives way to "Selection
// Steps" down to its least width. False when even that does not fit.
bool placeFilterRow(MainLayoutControls& c)
{
    c.lblFilter.Left = c.vsFiles.Left;
    c.cmbFilterPattern.Left = c.lblFilter.Left + c.lblFilter.Width + D::LabelGap;
    const float room = c.lblSelectionSteps.Left - D::FilterRowGap - c.cmbFilterPattern.Left;
    const float least = filterPatternLeast(c);
    c.cmbFilterPattern.Width = std::max(least, std::min(c.cmbFilterPatternFullWidth, room));
    return room >= least;
}

// The two check boxes right of the filter list where they fit before
// "Selection Steps", else in a row of their own at the grid's top: the
// grid's top moves, its bottom stays where it is.
void placeCheckBoxes(MainLayoutControls& c)
{
    if (c.chkIncludeFolders.Width <= 0 && c.chkListSubFolders.Width <= 0)
        return;
    const float bottom = c.vsFiles.Top + c.vsFiles.Height;
    const float width = c.chkIncludeFolders.Width + D::CheckBoxGap + c.chkListSubFolders.Width;
    float left = c.cmbFilterPattern.Left + c.cmbFilterPattern.Width + D::FilterRowGap;
    float top = D::RowTop;
    c.vsFiles.Top = D::GridTop;
    if (left + width + D::FilterRowGap > c.lblSelectionSteps.Left) {
        left = c.vsFiles.Left;
        top = D::GridTop;
        c.vsFiles.Top = D::GridTop + D::CheckBoxRow;
    }
    c.chkIncludeFolders.Left = left;
    c.chkIncludeFolders.Top = top;
    c.chkListSubFolders.Left = left + c.chkIncludeFolders.Width + D::CheckBoxGap;
    c.chkListSubFolders.Top = top;
    c.vsFiles.Height = bottom - c.vsFiles.Top;
}

// The selection-steps row's width, from lblSelectionSteps to udMoveUpDown.
float stepsRowWidth(const MainLayoutControls& c)
{
    return c.lblSelectionSteps.Width + D::LabelGap + c.txtSteps.Width + c.udSteps.Width + D::UpDownGap
        + c.lblStartStepFrom.Width + D::LabelGap + c.txtStartStepsFrom.Width + c.udStartStepsFrom.Width + D::UpDownGap
        + c.udMoveUpDown.Width;
}

// The three selection buttons right-aligned at right, touching, each between
// its least and its designed width so that together they take at most room.
// False when even their least widths do not fit.
bool placeSelectionButtons(MainLayoutControls& c, const MainLayoutControls& designed, float right, float room)
{
    TwipsRect* buttons[] = {&c.cmdSelectAll, &c.cmdDeselectAll, &c.cmdInvertSelection};
    const float full[]
        = {designed.cmdSelectAll.Width, designed.cmdDeselectAll.Width, designed.cmdInvertSelection.Width};
    const float asked[] = {designed.cmdSelectAllLeast, designed.cmdDeselectAllLeast, designed.cmdInvertSelectionLeast};
    float fullSum = 0;
    float leastSum = 0;
    float least[3];
    for (int i = 0; i < 3; ++i) {
        least[i] = asked[i] > 0 ? std::min(asked[i], full[i]) : full[i];
        fullSum += full[i];
        leastSum += least[i];
    }
    // 0 at the least widths, 1 at the designed ones.
    const float share = fullSum <= room ? 1.0f : std::max(0.0f, (room - leastSum) / (fullSum - leastSum));
    float left = right;
    for (int i = 2; i >= 0; --i) {
        buttons[i]->Width = least[i] + (full[i] - least[i]) * share;
        left -= buttons[i]->Width;
        buttons[i]->Left = left;
    }
    return leastSum <= room;
}

// A button widened for its caption gets this many pixels beside the text,
// so that the text does not touch the frame.
constexpr int kButtonPadding = 12;

// The width of a control's caption in pixels (zero for a control without one).
int captionPixels(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->fontMetrics().horizontalAdvance(label->text().remove(QLatin1Char('&')));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
    return 0;
}

float toTwips(int pixels, int dpi)
{
    return float(pixels * kTwipsPerInch / dpi);
}
} // namespace

MainLayoutControls designedMainLayout()
{
    MainLayoutControls c;
    c.ftv.Top = D::TreeTop;
    c.vsFiles.Top = D::GridTop;
    constexpr float labelTop = D::RowTop + D::LabelTopOffset;
    c.lblFilter = {0, labelTop, D::LblFilterWidth, D::LabelHeight};
    c.cmbFilterPattern = {0, D::RowTop, D::CmbFilterPatternWidth, D::CmbFilterPatternHeight};
    // Their widths are their captions', measured where they are shown.
    c.chkIncludeFolders = {0, D::RowTop, 0, D::CheckBoxHeight};
    c.chkListSubFolders = {0, D::RowTop, 0, D::CheckBoxHeight};
    c.lblSelectionSteps = {0, labelTop, D::LblSelectionStepsWidth, D::LabelHeight};
    c.lblStartStepFrom = {0, labelTop, D::LblStartStepFromWidth, D::LabelHeight};
    for (TwipsRect* box : {&c.txtSteps, &c.txtStartStepsFrom})
        *box = {0, D::RowTop, D::StepBoxWidth, D::StepBoxHeight};
    for (TwipsRect* upDown : {&c.udSteps, &c.udStartStepsFrom, &c.udMoveUpDown})
        *upDown = {0, D::RowTop, D::UpDownWidth, D::UpDownHeight};
    for (TwipsRect* button : {&c.cmdSelectAll, &c.cmdDeselectAll, &c.cmdInvertSelection})
        *button = {0, 0, D::SelectionButtonWidth, D::SelectionButtonHeight};
    c.tabFN = {0, 0, D::TabWidth, D::TabHeight};
    for (TwipsRect* button : {&c.cmdPreview, &c.cmdApply, &c.cmdUndo, &c.cmdReset, &c.cmdExit})
        *button = {0, 0, D::CommandButtonWidth, D::CommandButtonHeight};
    c.gridLeastRows = D::GridLeastRows;
    return c;
}

MainLayoutResult layoutMainWindow(float windowWidth, float windowHeight, const MainLayoutControls& designed)
{
    MainLayoutResult result;
    MainLayoutControls& c = result.Controls;
    c = designed;
    if (c.cmbFilterPatternFullWidth <= 0)
        c.cmbFilterPatternFullWidth = designed.cmbFilterPattern.Width;

    const float minWidth = designed.tabFN.Width + kMargin + designed.cmdPreview.Width;
    if (minWidth > windowWidth)
        windowWidth = minWidth + D::WidthAllowance;
    // The grid must hold the filter row at its least width beside the
    // selection-steps row; only a design with wide rows makes this count.
    const float rowsWidth
        = designed.lblFilter.Width + D::LabelGap + filterPatternLeast(c) + D::FilterRowGap + stepsRowWidth(designed);
    const float rowsWindowWidth = rowsWidth * 100.0f / D::GridShare + D::WidthAllowance;
    if (rowsWindowWidth > windowWidth)
        windowWidth = rowsWindowWidth;
    if (windowHeight < D::MinimumHeight)
        windowHeight = D::MinimumHeight;

    c.ftv.Width = (windowWidth - D::WidthAllowance) * D::TreeShare / 100.0f;
    c.ftv.Left = kMargin;
    c.vsFiles.Width = (windowWidth - D::WidthAllowance) * D::GridShare / 100.0f;
    c.vsFiles.Left = c.ftv.Left + c.ftv.Width + kMargin;

    c.imgSpliter.Left = c.ftv.Left + c.ftv.Width;
    c.imgSpliter.Width = c.vsFiles.Left - (c.ftv.Left + c.ftv.Width);
    c.imgSpliter.Top = D::SplitterTop;
    c.imgSpliter.Height = D::SplitterHeight;

    const float gridRight = c.vsFiles.Left + c.vsFiles.Width;
    c.udMoveUpDown.Left = gridRight - c.udMoveUpDown.Width;
    c.udStartStepsFrom.Left = c.udMoveUpDown.Left - c.udStartStepsFrom.Width - D::UpDownGap;
    c.txtStartStepsFrom.Left = c.udStartStepsFrom.Left - c.txtStartStepsFrom.Width;
    c.lblStartStepFrom.Left = c.txtStartStepsFrom.Left - c.lblStartStepFrom.Width - D::LabelGap;
    c.udSteps.Left = c.lblStartStepFrom.Left - c.udSteps.Width - D::UpDownGap;
    c.txtSteps.Left = c.udSteps.Left - c.txtSteps.Width;
    c.lblSelectionSteps.Left = c.txtSteps.Left - c.lblSelectionSteps.Width - D::LabelGap;

    placeFilterRow(c);
    placeCheckBoxes(c);

    c.tabFN.Left = (windowWidth - (c.tabFN.Width + kMargin + c.cmdPreview.Width)) / 2.0f;
    const float buttonLeft = c.tabFN.Left + c.tabFN.Width + kMargin;
    for (TwipsRect* button : {&c.cmdPreview, &c.cmdApply, &c.cmdUndo, &c.cmdReset, &c.cmdExit})
        button->Left = buttonLeft;

    // Beside the tab headings while they leave room, else under the grid.
    const float headingsRight = c.tabFN.Left + std::min(designed.tabHeadingsWidth, c.tabFN.Width);
    const float besideHeadings
        = designed.tabHeadingsWidth > 0 ? gridRight - (headingsRight + D::HeadingClearance) : gridRight;
    if (placeSelectionButtons(c, designed, gridRight, besideHeadings)) {
        const bool narrowed = c.cmdSelectAll.Width < designed.cmdSelectAll.Width
            || c.cmdDeselectAll.Width < designed.cmdDeselectAll.Width
            || c.cmdInvertSelection.Width < designed.cmdInvertSelection.Width;
        result.SelectionButtons = narrowed ? SelectionButtonsPlace::Narrowed : SelectionButtonsPlace::Designed;
    } else {
        placeSelectionButtons(c, designed, gridRight, c.vsFiles.Width);
        result.SelectionButtons = SelectionButtonsPlace::BelowGrid;
    }
    const bool belowGrid = result.SelectionButtons == SelectionButtonsPlace::BelowGrid;
    const float buttonsRow = std::max({c.cmdSelectAll.Height, c.cmdDeselectAll.Height, c.cmdInvertSelection.Height})
        + D::SelectionButtonGap;

    // The rule panel: as designed or as the user chose it, never lower than
    // the column of commands beside it; where the grid's rows are measured,
    // never lower than its headings and a part of its page either.
    const float commandsColumn = c.cmdPreview.Height + c.cmdApply.Height + c.cmdUndo.Height + c.cmdReset.Height
        + c.cmdExit.Height + 4 * D::CommandButtonGap;
    const bool keepRows = designed.gridLeastRows > 0 && designed.gridRowHeight > 0;
    const float panelLeast
        = keepRows ? std::max(commandsColumn, designed.tabHeadingsHeight + D::TabPageLeast) : commandsColumn;
    float panelHeight = designed.rulePanelHeight > 0 ? designed.rulePanelHeight : designed.tabFN.Height;
    panelHeight = std::max(panelHeight, panelLeast);
    float gridLeast = belowGrid ? float(D::GridLeastHeight) : 0.0f;
    if (keepRows)
        gridLeast = std::max(gridLeast, designed.gridHeadingHeight + designed.gridLeastRows * designed.gridRowHeight);

    auto placeVertically = [&c, &designed, belowGrid, buttonsRow](float height, float panel) {
        c.tabFN.Height = panel;
        c.tabFN.Top = height - designed.sbGeneralHeight - c.tabFN.Height - D::BottomAllowance;
        c.cmdExit.Top = c.tabFN.Top + c.tabFN.Height - c.cmdExit.Height;
        c.cmdReset.Top = c.cmdExit.Top - c.cmdReset.Height - D::CommandButtonGap;
        c.cmdUndo.Top = c.cmdReset.Top - c.cmdUndo.Height - D::CommandButtonGap;
        c.cmdApply.Top = c.cmdUndo.Top - c.cmdApply.Height - D::CommandButtonGap;
        c.cmdPreview.Top = c.cmdApply.Top - c.cmdPreview.Height - D::CommandButtonGap;

        c.ftv.Height = c.tabFN.Top - c.ftv.Top - D::BandGap;
        c.vsFiles.Height = c.ftv.Height - (c.vsFiles.Top - c.ftv.Top);
        if (belowGrid)
            c.vsFiles.Height -= buttonsRow;

        const float selectionTop = c.vsFiles.Top + c.vsFiles.Height + D::SelectionButtonGap;
        c.cmdSelectAll.Top = selectionTop;
        c.cmdDeselectAll.Top = selectionTop;
        c.cmdInvertSelection.Top = selectionTop;

        // The gap between the tree and grid and the band, across both.
        c.imgBandSplitter.Left = c.ftv.Left;
        c.imgBandSplitter.Top = c.tabFN.Top - D::BandGap;
        c.imgBandSplitter.Width = c.vsFiles.Left + c.vsFiles.Width - c.ftv.Left;
        c.imgBandSplitter.Height = D::BandGap;
    };
    placeVertically(windowHeight, panelHeight);
    if (c.vsFiles.Height < gridLeast) {
        // First the rule panel gives way, then the window grows.
        float missing = gridLeast - c.vsFiles.Height;
        if (keepRows) {
            const float lower = std::max(panelLeast, panelHeight - missing);
            missing -= panelHeight - lower;
            panelHeight = lower;
        }
        if (missing > 0)
            windowHeight += missing;
        placeVertically(windowHeight, panelHeight);
    }
    result.WindowWidth = windowWidth;
    result.WindowHeight = windowHeight;
    return result;
}

std::vector<std::pair<const char*, TwipsRect>> shownLayoutRects(const MainLayoutControls& c)
{
    std::vector<std::pair<const char*, TwipsRect>> shown;
    const MainLayoutParts<const char*> names {"ftv", "imgSpliter", "imgBandSplitter", "vsFiles", "lblFilter",
        "cmbFilterPattern", "chkIncludeFolders", "chkListSubFolders", "lblSelectionSteps", "txtSteps", "udSteps",
        "lblStartStepFrom", "txtStartStepsFrom", "udStartStepsFrom", "udMoveUpDown", "cmdSelectAll", "cmdDeselectAll",
        "cmdInvertSelection", "tabFN", "cmdPreview", "cmdApply", "cmdUndo", "cmdReset", "cmdExit"};
    forEachLayoutPart(names, c, [&shown](const char* name, const TwipsRect& r) {
        const std::string_view n(name);
        if (n != "tabFN" && n != "imgSpliter" && n != "imgBandSplitter" && r.Width > 0)
            shown.emplace_back(name, r);
    });
    const float headings = std::min(c.tabHeadingsWidth, c.tabFN.Width);
    if (headings > 0)
        shown.emplace_back("tabFN headings", TwipsRect {c.tabFN.Left, c.tabFN.Top, headings, c.tabHeadingsHeight});
    shown.emplace_back("tabFN page",
        TwipsRect {
            c.tabFN.Left, c.tabFN.Top + c.tabHeadingsHeight, c.tabFN.Width, c.tabFN.Height - c.tabHeadingsHeight});
    const float top = std::min(c.ftv.Top, c.vsFiles.Top);
    shown.emplace_back(
        "imgSpliter", TwipsRect {c.imgSpliter.Left, top, c.imgSpliter.Width, c.ftv.Top + c.ftv.Height - top});
    if (c.imgBandSplitter.Height > 0) {
        TwipsRect band = c.imgBandSplitter;
        // Beside the headings the selection buttons reach down into the gap.
        if (c.cmdSelectAll.Top < band.Top + band.Height && c.cmdSelectAll.Top + c.cmdSelectAll.Height > band.Top)
            band.Width = std::max(0.0f, std::min(band.Width, c.cmdSelectAll.Left - band.Left));
        shown.emplace_back("imgBandSplitter", band);
    }
    return shown;
}

float rulePanelHeightAt(const MainLayoutControls& c, float y)
{
    return c.tabFN.Top + c.tabFN.Height - (y + D::BandGap);
}

bool dropSplitterOnTree(MainLayoutControls& c, float windowWidth, float x)
{
    if (!(x >= kMargin))
        return false;
    c.ftv.Width = x;
    c.imgSpliter.Left = c.ftv.Left + c.ftv.Width;
    c.vsFiles.Width = windowWidth - kMargin - (c.imgSpliter.Left + c.imgSpliter.Width);
    c.vsFiles.Left = c.ftv.Left + c.ftv.Width + kMargin;
    placeFilterRow(c);
    placeCheckBoxes(c);
    return true;
}

bool dropSplitterOnGrid(MainLayoutControls& c, float windowWidth, float x)
{
    if (!(x <= c.vsFiles.Width - kMargin && c.vsFiles.Left + x <= windowWidth / 2.0f))
        return false;
    MainLayoutControls moved = c;
    moved.vsFiles.Left = c.vsFiles.Left + x;
    moved.vsFiles.Width = c.vsFiles.Width - x;
    moved.imgSpliter.Left = moved.vsFiles.Left - kMargin;
    moved.ftv.Width = moved.imgSpliter.Left - kMargin;
    if (!placeFilterRow(moved))
        return false;
    placeCheckBoxes(moved);
    c = moved;
    return true;
}

MainLayoutController::MainLayoutController(
    QMainWindow* window, const MainLayoutWidgets& widgets, const MainLayoutControls& designed)
    : QObject(window)
    , m_window(window)
    , m_widgets(widgets)
    , m_designed(designed)
    , m_current(designed)
{
    setObjectName(QStringLiteral("MainLayoutController"));
    window->installEventFilter(this);
    if (QWidget* splitter = m_widgets.imgSpliter) {
        splitter->installEventFilter(this);
        splitter->setCursor(Qt::SizeHorCursor);
    }
    if (QWidget* band = m_widgets.imgBandSplitter) {
        band->installEventFilter(this);
        band->setCursor(Qt::SizeVerCursor);
    }
    for (QWidget* target : {m_widgets.ftv, m_widgets.vsFiles}) {
        if (!target)
            continue;
        target->setAcceptDrops(true);
        target->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) {
            area->viewport()->setAcceptDrops(true);
            area->viewport()->installEventFilter(this);
        }
    }
    Relayout();
}

MainLayoutControls MainLayoutController::Current() const
{
    return m_current;
}

QString MainLayoutController::DragFormat()
{
    return QStringLiteral("application/x-torvane-control");
}

float MainLayoutController::WindowWidthTwips() const
{
    return toTwips(m_window->frameGeometry().width(), m_window->logicalDpiX());
}

float MainLayoutController::WindowHeightTwips() const
{
    return toTwips(m_window->frameGeometry().height(), m_window->logicalDpiY());
}

void MainLayoutController::apply(const MainLayoutControls& controls)
{
    const double dpiX = m_window->logicalDpiX();
    const double dpiY = m_window->logicalDpiY();
    // Edges are rounded, not lengths, so that touching controls stay touching.
    forEachLayoutPart(m_widgets, controls, [dpiX, dpiY](QWidget* widget, const TwipsRect& r) {
        if (!widget)
            return;
        const int x = qRound(r.Left * dpiX / kTwipsPerInch);
        const int y = qRound(r.Top * dpiY / kTwipsPerInch);
        widget->setGeometry(x, y, qRound((r.Left + r.Width) * dpiX / kTwipsPerInch) - x,
            qRound((r.Top + r.Height) * dpiY / kTwipsPerInch) - y);
    });
    m_current = controls;
    // The band's splitter crosses imgSpliter, and the selection buttons reach
    // into the band of the tab strip's headings, to the right of the tabs
    // (and into the band splitter's gap); keep them in front, in that order.
    if (m_widgets.imgBandSplitter)
        m_widgets.imgBandSplitter->raise();
    for (QWidget* button : {m_widgets.cmdSelectAll, m_widgets.cmdDeselectAll, m_widgets.cmdInvertSelection})
        if (button)
            button->raise();
}

void MainLayoutController::Relayout()
{
    if (m_laying || m_window->isMinimized())
        return;
    m_laying = true;
    MainLayoutControls designed = m_designed;
    const int dpiX = m_window->logicalDpiX();
    const int dpiY = m_window->logicalDpiY();
    if (m_widgets.sbGeneral)
        designed.sbGeneralHeight = toTwips(m_widgets.sbGeneral->sizeHint().height(), dpiY);
    if (auto* tabs = qobject_cast<QTabWidget*>(m_widgets.tabFN); tabs && tabs->count() > 0) {
        const QSize headings = tabs->tabBar()->sizeHint();
        designed.tabHeadingsWidth = toTwips(headings.width(), dpiX);
        designed.tabHeadingsHeight = toTwips(headings.height(), dpiY);
    }
    if (auto* grid = qobject_cast<QTableView*>(m_widgets.vsFiles); grid && designed.gridLeastRows > 0) {
        // The rows in sight are what is left of the grid below its heading,
        // inside its frame and above a scroll bar that may show.
        const QHeaderView* heading = grid->horizontalHeader();
        const int headingPixels = heading->isHidden() ? 0 : heading->sizeHint().height();
        const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        designed.gridHeadingHeight = toTwips(headingPixels + 2 * grid->frameWidth() + scrollBar, dpiY);
        designed.gridRowHeight = toTwips(grid->verticalHeader()->defaultSectionSize(), dpiY);
    }
    float* least[] = {&designed.cmdSelectAllLeast, &designed.cmdDeselectAllLeast, &designed.cmdInvertSelectionLeast};
    QWidget* buttons[] = {m_widgets.cmdSelectAll, m_widgets.cmdDeselectAll, m_widgets.cmdInvertSelection};
    for (int i = 0; i < 3; ++i)
        if (buttons[i])
            *least[i] = toTwips(buttons[i]->sizeHint().width(), dpiX);

    // A translated caption longer than its designed width widens its control
    // (the English captions fit as designed); the five commands stay one
    // width, and the tab strip holds all its headings.
    const auto widen = [dpiX](float& width, const QWidget* widget) {
        const float text = toTwips(captionPixels(widget), dpiX);
        if (text > width)
            width = text + (qobject_cast<const QAbstractButton*>(widget) ? toTwips(kButtonPadding, dpiX) : 0.0f);
    };
    widen(designed.lblFilter.Width, m_widgets.lblFilter);
    for (const auto& [box, rect] : {std::pair {m_widgets.chkIncludeFolders, &designed.chkIncludeFolders},
             std::pair {m_widgets.chkListSubFolders, &designed.chkListSubFolders}})
        if (box)
            rect->Width = toTwips(box->sizeHint().width(), dpiX);
    widen(designed.lblSelectionSteps.Width, m_widgets.lblSelectionSteps);
    widen(designed.lblStartStepFrom.Width, m_widgets.lblStartStepFrom);
    widen(designed.cmdSelectAll.Width, m_widgets.cmdSelectAll);
    widen(designed.cmdDeselectAll.Width, m_widgets.cmdDeselectAll);
    widen(designed.cmdInvertSelection.Width, m_widgets.cmdInvertSelection);
    float commandWidth = designed.cmdPreview.Width;
    for (const QWidget* command :
        {m_widgets.cmdPreview, m_widgets.cmdApply, m_widgets.cmdUndo, m_widgets.cmdReset, m_widgets.cmdExit})
        widen(commandWidth, command);
    for (TwipsRect* command :
        {&designed.cmdPreview, &designed.cmdApply, &designed.cmdUndo, &designed.cmdReset, &designed.cmdExit})
        command->Width = commandWidth;
    designed.tabFN.Width = std::max(designed.tabFN.Width, designed.tabHeadingsWidth);
    // The window's least width follows a wider band, as the designed one does.
    const int leastWidth
        = qRound((designed.tabFN.Width + D::Margin + commandWidth + D::WidthAllowance) * dpiX / kTwipsPerInch);
    if (m_window->minimumWidth() < leastWidth)
        m_window->setMinimumWidth(leastWidth);
    if (designed.gridLeastRows > 0) {
        // The least height keeps the grid's rows beside the lowest rule panel.
        if (m_baseMinimumHeight < 0)
            m_baseMinimumHeight = m_window->minimumHeight();
        const float lowest = layoutMainWindow(WindowWidthTwips(), 0, designed).WindowHeight;
        const int frame = m_window->frameGeometry().height() - m_window->geometry().height();
        m_window->setMinimumHeight(std::max(m_baseMinimumHeight, qRound(lowest * dpiY / kTwipsPerInch) - frame));
    }

    const float width = WindowWidthTwips();
    const float height = WindowHeightTwips();
    const MainLayoutResult result = layoutMainWindow(width, height, designed);
    if (result.WindowWidth != width || result.WindowHeight != height) {
        // The rules size the outer window; Qt sizes the inside of the frame.
        const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
        const int outerWidth = qRound(result.WindowWidth * m_window->logicalDpiX() / kTwipsPerInch);
        const int outerHeight = qRound(result.WindowHeight * m_window->logicalDpiY() / kTwipsPerInch);
        m_window->resize(outerWidth - frame.width(), outerHeight - frame.height());
    }
    apply(result.Controls);
    m_laying = false;
}

void MainLayoutController::DragBandSplitterTo(int yPixels)
{
    m_designed.rulePanelHeight = rulePanelHeightAt(m_current, toTwips(yPixels, m_window->logicalDpiY()));
    Relayout();
    // What the rules allowed is what stays, also when the window grows.
    m_designed.rulePanelHeight = m_current.tabFN.Height;
}

bool MainLayoutController::handleBandSplitter(QEvent* event)
{
    QWidget* band = m_widgets.imgBandSplitter;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_bandGrab = mouse->position().toPoint().y();
        return true;
    case QEvent::MouseMove:
        if (m_bandGrab < 0)
            return false;
        DragBandSplitterTo(band->mapToParent(mouse->position().toPoint()).y() - m_bandGrab);
        return true;
    case QEvent::MouseButtonRelease:
        if (m_bandGrab < 0 || mouse->button() != Qt::LeftButton)
            return false;
        m_bandGrab = -1;
        Q_EMIT RulePanelHeightChosen(m_current.tabFN.Height);
        return true;
    default: return false;
    }
}

bool MainLayoutController::DropOnTree(int xPixels)
{
    MainLayoutControls controls = m_current;
    const float x = toTwips(xPixels, m_window->logicalDpiX());
    if (!dropSplitterOnTree(controls, WindowWidthTwips(), x))
        return false;
    apply(controls);
    return true;
}

bool MainLayoutController::DropOnGrid(int xPixels)
{
    MainLayoutControls controls = m_current;
    const float x = toTwips(xPixels, m_window->logicalDpiX());
    if (!dropSplitterOnGrid(controls, WindowWidthTwips(), x))
        return false;
    apply(controls);
    return true;
}

void MainLayoutController::startSplitterDrag()
{
    QWidget* splitter = m_widgets.imgSpliter;
    auto* drag = new QDrag(splitter);
    auto* data = new QMimeData;
    data->setData(DragFormat(), splitter->objectName().toUtf8());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool MainLayoutController::handleDrop(QObject* target, QEvent* event)
{
    auto* drag = static_cast<QDropEvent*>(event);
    if (!drag->mimeData() || !drag->mimeData()->hasFormat(DragFormat()))
        return false;
    const bool isSplitter = drag->mimeData()->data(DragFormat()) == QByteArrayLiteral("imgSpliter");
    if (event->type() != QEvent::Drop) {
        if (isSplitter)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    if (!isSplitter)
        return true;

    QWidget* tree = m_widgets.ftv;
    QWidget* grid = m_widgets.vsFiles;
    auto* receiver = static_cast<QWidget*>(target);
    const QPoint at = drag->position().toPoint();
    if (tree && (receiver == tree || tree->isAncestorOf(receiver)))
        DropOnTree(receiver->mapTo(tree, at).x());
    else if (grid && (receiver == grid || grid->isAncestorOf(receiver)))
        DropOnGrid(receiver->mapTo(grid, at).x());
    return true;
}

bool MainLayoutController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Resize || (event->type() == QEvent::WindowStateChange && !m_window->isMinimized()))
            Relayout();
        return false;
    }
    if (watched == m_widgets.imgBandSplitter)
        return handleBandSplitter(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == m_widgets.imgSpliter) {
            startSplitterDrag();
            return true;
        }
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return handleDrop(watched, event);
    default: return false;
    }
}
