#include "shell/mainlayout.h"

#include "shell/maindesign.h"
#include "shell/widgets/twips.h"

#include <QAbstractScrollArea>
#include <QDrag>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QStatusBar>

namespace {
using D = MainWindowDesign;
constexpr float kMargin = D::Margin;

void placeFilterRow(MainLayoutControls& c)
{
    c.lblFilter.Left = c.vsFiles.Left;
    c.cmbFilterPattern.Left = c.lblFilter.Left + c.lblFilter.Width + D::LabelGap;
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
    return c;
}

MainLayoutResult layoutMainWindow(float windowWidth, float windowHeight, const MainLayoutControls& designed)
{
    MainLayoutResult result;
    MainLayoutControls& c = result.Controls;
    c = designed;

    const float minWidth = designed.tabFN.Width + kMargin + designed.cmdPreview.Width;
    if (minWidth > windowWidth)
        windowWidth = minWidth + D::WidthAllowance;
    if (windowHeight < D::MinimumHeight)
        windowHeight = D::MinimumHeight;
    result.WindowWidth = windowWidth;
    result.WindowHeight = windowHeight;

    c.ftv.Width = (windowWidth - D::WidthAllowance) * D::TreeShare / 100.0f;
    c.ftv.Left = kMargin;
    c.vsFiles.Width = (windowWidth - D::WidthAllowance) * D::GridShare / 100.0f;
    c.vsFiles.Left = c.ftv.Left + c.ftv.Width + kMargin;

    c.imgSpliter.Left = c.ftv.Left + c.ftv.Width;
    c.imgSpliter.Width = c.vsFiles.Left - (c.ftv.Left + c.ftv.Width);
    c.imgSpliter.Top = D::SplitterTop;
    c.imgSpliter.Height = D::SplitterHeight;

    placeFilterRow(c);

    const float gridRight = c.vsFiles.Left + c.vsFiles.Width;
    c.udMoveUpDown.Left = gridRight - c.udMoveUpDown.Width;
    c.udStartStepsFrom.Left = c.udMoveUpDown.Left - c.udStartStepsFrom.Width - D::UpDownGap;
    c.txtStartStepsFrom.Left = c.udStartStepsFrom.Left - c.txtStartStepsFrom.Width;
    c.lblStartStepFrom.Left = c.txtStartStepsFrom.Left - c.lblStartStepFrom.Width - D::LabelGap;
    c.udSteps.Left = c.lblStartStepFrom.Left - c.udSteps.Width - D::UpDownGap;
    c.txtSteps.Left = c.udSteps.Left - c.txtSteps.Width;
    c.lblSelectionSteps.Left = c.txtSteps.Left - c.lblSelectionSteps.Width - D::LabelGap;

    c.cmdInvertSelection.Left = gridRight - c.cmdInvertSelection.Width;
    c.cmdDeselectAll.Left = c.cmdInvertSelection.Left - c.cmdDeselectAll.Width;
    c.cmdSelectAll.Left = c.cmdDeselectAll.Left - c.cmdSelectAll.Width;

    c.tabFN.Left = (windowWidth - (c.tabFN.Width + kMargin + c.cmdPreview.Width)) / 2.0f;
    const float buttonLeft = c.tabFN.Left + c.tabFN.Width + kMargin;
    for (TwipsRect* button : {&c.cmdPreview, &c.cmdApply, &c.cmdUndo, &c.cmdReset, &c.cmdExit})
        button->Left = buttonLeft;

    c.tabFN.Top = windowHeight - designed.sbGeneralHeight - c.tabFN.Height - D::BottomAllowance;
    c.cmdExit.Top = c.tabFN.Top + c.tabFN.Height - c.cmdExit.Height;
    c.cmdReset.Top = c.cmdExit.Top - c.cmdReset.Height - D::CommandButtonGap;
    c.cmdUndo.Top = c.cmdReset.Top - c.cmdUndo.Height - D::CommandButtonGap;
    c.cmdApply.Top = c.cmdUndo.Top - c.cmdApply.Height - D::CommandButtonGap;
    c.cmdPreview.Top = c.cmdApply.Top - c.cmdPreview.Height - D::CommandButtonGap;

    c.ftv.Height = c.tabFN.Top - c.ftv.Top - D::BandGap;
    c.vsFiles.Height = c.ftv.Height - (c.vsFiles.Top - c.ftv.Top);

    const float selectionTop = c.vsFiles.Top + c.vsFiles.Height + D::SelectionButtonGap;
    c.cmdSelectAll.Top = selectionTop;
    c.cmdDeselectAll.Top = selectionTop;
    c.cmdInvertSelection.Top = selectionTop;
    return result;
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
    return true;
}

bool dropSplitterOnGrid(MainLayoutControls& c, float windowWidth, float x)
{
    if (!(x <= c.vsFiles.Width - kMargin && c.vsFiles.Left + x <= windowWidth / 2.0f))
        return false;
    c.vsFiles.Left = c.vsFiles.Left + x;
    c.vsFiles.Width = c.vsFiles.Width - x;
    c.imgSpliter.Left = c.vsFiles.Left - kMargin;
    c.ftv.Width = c.imgSpliter.Left - kMargin;
    placeFilterRow(c);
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
    // The selection buttons reach into the band of the tab strip's headings,
    // to the right of the tabs; keep them in front of it.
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
    if (m_widgets.sbGeneral)
        designed.sbGeneralHeight = toTwips(m_widgets.sbGeneral->sizeHint().height(), m_window->logicalDpiY());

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
