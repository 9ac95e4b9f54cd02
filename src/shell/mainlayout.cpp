#include "shell/mainlayout.h"

#include <QAbstractScrollArea>
#include <QDrag>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QStatusBar>

#include <iterator>

namespace {
constexpr float kMargin = 100.0f;
constexpr float kAllowance = 300.0f;
constexpr float kMinHeight = 6000.0f;
constexpr float kButtonGap = 50.0f;
constexpr float kTabGap = 50.0f;
constexpr float kSelectionButtonGap = 25.0f;
constexpr float kBottomAllowance = 800.0f;
constexpr float kLabelGap = 100.0f;
constexpr float kUpDownGap = 200.0f;
constexpr float kSplitterTop = -10000.0f;
constexpr float kSplitterHeight = 20000.0f;

void placeFilterRow(MainLayoutControls& c)
{
    c.lblFilter.Left = c.vsFiles.Left;
    c.cmbFilterPattern.Left = c.lblFilter.Left + c.lblFilter.Width + kLabelGap;
}

const char* const kControlNames[] = {
    "ftv",
    "imgSpliter",
    "vsFiles",
    "lblFilter",
    "cmbFilterPattern",
    "lblSelectionSteps",
    "txtSteps",
    "udSteps",
    "lblStartStepFrom",
    "txtStartStepsFrom",
    "udStartStepsFrom",
    "udMoveUpDown",
    "cmdSelectAll",
    "cmdDeselectAll",
    "cmdInvertSelection",
    "tabFN",
    "cmdPreview",
    "cmdApply",
    "cmdUndo",
    "cmdReset",
    "cmdExit",
};

// The members of MainLayoutControls in the order of kControlNames.
TwipsRect MainLayoutControls::*const kMembers[] = {
    &MainLayoutControls::ftv,
    &MainLayoutControls::imgSpliter,
    &MainLayoutControls::vsFiles,
    &MainLayoutControls::lblFilter,
    &MainLayoutControls::cmbFilterPattern,
    &MainLayoutControls::lblSelectionSteps,
    &MainLayoutControls::txtSteps,
    &MainLayoutControls::udSteps,
    &MainLayoutControls::lblStartStepFrom,
    &MainLayoutControls::txtStartStepsFrom,
    &MainLayoutControls::udStartStepsFrom,
    &MainLayoutControls::udMoveUpDown,
    &MainLayoutControls::cmdSelectAll,
    &MainLayoutControls::cmdDeselectAll,
    &MainLayoutControls::cmdInvertSelection,
    &MainLayoutControls::tabFN,
    &MainLayoutControls::cmdPreview,
    &MainLayoutControls::cmdApply,
    &MainLayoutControls::cmdUndo,
    &MainLayoutControls::cmdReset,
    &MainLayoutControls::cmdExit,
};
static_assert(std::size(kControlNames) == std::size(kMembers));
} // namespace

MainLayoutResult layoutMainWindow(float windowWidth, float windowHeight, const MainLayoutControls& designed)
{
    MainLayoutResult result;
    MainLayoutControls& c = result.Controls;
    c = designed;

    const float minWidth = designed.tabFN.Width + kMargin + designed.cmdPreview.Width;
    if (minWidth > windowWidth)
        windowWidth = minWidth + kAllowance;
    if (windowHeight < kMinHeight)
        windowHeight = kMinHeight;
    result.WindowWidth = windowWidth;
    result.WindowHeight = windowHeight;

    c.ftv.Width = (windowWidth - kAllowance) * 35.0f / 100.0f;
    c.ftv.Left = kMargin;
    c.vsFiles.Width = (windowWidth - kAllowance) * 65.0f / 100.0f;
    c.vsFiles.Left = c.ftv.Left + c.ftv.Width + kMargin;

    c.imgSpliter.Left = c.ftv.Left + c.ftv.Width;
    c.imgSpliter.Width = c.vsFiles.Left - (c.ftv.Left + c.ftv.Width);
    c.imgSpliter.Top = kSplitterTop;
    c.imgSpliter.Height = kSplitterHeight;

    placeFilterRow(c);

    const float gridRight = c.vsFiles.Left + c.vsFiles.Width;
    c.udMoveUpDown.Left = gridRight - c.udMoveUpDown.Width;
    c.udStartStepsFrom.Left = c.udMoveUpDown.Left - c.udStartStepsFrom.Width - kUpDownGap;
    c.txtStartStepsFrom.Left = c.udStartStepsFrom.Left - c.txtStartStepsFrom.Width;
    c.lblStartStepFrom.Left = c.txtStartStepsFrom.Left - c.lblStartStepFrom.Width - kLabelGap;
    c.udSteps.Left = c.lblStartStepFrom.Left - c.udSteps.Width - kUpDownGap;
    c.txtSteps.Left = c.udSteps.Left - c.txtSteps.Width;
    c.lblSelectionSteps.Left = c.txtSteps.Left - c.lblSelectionSteps.Width - kLabelGap;

    c.cmdInvertSelection.Left = gridRight - c.cmdInvertSelection.Width;
    c.cmdDeselectAll.Left = c.cmdInvertSelection.Left - c.cmdDeselectAll.Width;
    c.cmdSelectAll.Left = c.cmdDeselectAll.Left - c.cmdSelectAll.Width;

    c.tabFN.Left = (windowWidth - (c.tabFN.Width + kMargin + c.cmdPreview.Width)) / 2.0f;
    const float buttonLeft = c.tabFN.Left + c.tabFN.Width + kMargin;
    for (TwipsRect* button : {&c.cmdPreview, &c.cmdApply, &c.cmdUndo, &c.cmdReset, &c.cmdExit})
        button->Left = buttonLeft;

    c.tabFN.Top = windowHeight - designed.sbGeneralHeight - c.tabFN.Height - kBottomAllowance;
    c.cmdExit.Top = c.tabFN.Top + c.tabFN.Height - c.cmdExit.Height;
    c.cmdReset.Top = c.cmdExit.Top - c.cmdReset.Height - kButtonGap;
    c.cmdUndo.Top = c.cmdReset.Top - c.cmdUndo.Height - kButtonGap;
    c.cmdApply.Top = c.cmdUndo.Top - c.cmdApply.Height - kButtonGap;
    c.cmdPreview.Top = c.cmdApply.Top - c.cmdPreview.Height - kButtonGap;

    c.ftv.Height = c.tabFN.Top - c.ftv.Top - kTabGap;
    c.vsFiles.Height = c.ftv.Height - (c.vsFiles.Top - c.ftv.Top);

    const float selectionTop = c.vsFiles.Top + c.vsFiles.Height + kSelectionButtonGap;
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

MainLayoutController::MainLayoutController(QMainWindow* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("MainLayoutController"));
    for (std::size_t i = 0; i < std::size(kControlNames); ++i) {
        const QString name = QString::fromLatin1(kControlNames[i]);
        QWidget* widget = window->findChild<QWidget*>(name);
        if (!widget)
            continue;
        m_controls.insert(name, widget);
        const QRect g = widget->geometry();
        m_designed.*kMembers[i]
            = TwipsRect {float(g.x() * 1440.0 / window->logicalDpiX()), float(g.y() * 1440.0 / window->logicalDpiY()),
                float(g.width() * 1440.0 / window->logicalDpiX()), float(g.height() * 1440.0 / window->logicalDpiY())};
    }
    m_current = m_designed;

    window->installEventFilter(this);
    if (QWidget* splitter = control("imgSpliter")) {
        splitter->installEventFilter(this);
        splitter->setCursor(Qt::SizeHorCursor);
    }
    for (const char* name : {"ftv", "vsFiles"}) {
        QWidget* target = control(name);
        if (!target)
            continue;
        target->setAcceptDrops(true);
        target->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) {
            area->viewport()->setAcceptDrops(true);
            area->viewport()->installEventFilter(this);
        }
    }
}

MainLayoutControls MainLayoutController::Current() const
{
    return m_current;
}

QString MainLayoutController::DragFormat()
{
    return QStringLiteral("application/x-torvane-control");
}

QWidget* MainLayoutController::control(const char* name) const
{
    return m_controls.value(QString::fromLatin1(name));
}

float MainLayoutController::WindowWidthTwips() const
{
    return float(m_window->frameGeometry().width() * 1440.0 / m_window->logicalDpiX());
}

float MainLayoutController::WindowHeightTwips() const
{
    return float(m_window->frameGeometry().height() * 1440.0 / m_window->logicalDpiY());
}

void MainLayoutController::apply(const MainLayoutControls& controls)
{
    const double dpiX = m_window->logicalDpiX();
    const double dpiY = m_window->logicalDpiY();
    for (std::size_t i = 0; i < std::size(kControlNames); ++i) {
        QWidget* widget = control(kControlNames[i]);
        if (!widget)
            continue;
        const TwipsRect& r = controls.*kMembers[i];
        widget->setGeometry(qRound(r.Left * dpiX / 1440.0), qRound(r.Top * dpiY / 1440.0),
            qRound(r.Width * dpiX / 1440.0), qRound(r.Height * dpiY / 1440.0));
    }
    m_current = controls;
    // The selection buttons reach into the band of the tab strip's headings,
    // to the right of the tabs; keep them in front of it.
    for (const char* name : {"cmdSelectAll", "cmdDeselectAll", "cmdInvertSelection"})
        if (QWidget* button = control(name))
            button->raise();
}

void MainLayoutController::Relayout()
{
    if (m_laying || m_window->isMinimized())
        return;
    m_laying = true;
    MainLayoutControls designed = m_designed;
    if (QStatusBar* status = m_window->findChild<QStatusBar*>(QStringLiteral("sbGeneral")))
        designed.sbGeneralHeight = float(status->sizeHint().height() * 1440.0 / m_window->logicalDpiY());

    const float width = WindowWidthTwips();
    const float height = WindowHeightTwips();
    const MainLayoutResult result = layoutMainWindow(width, height, designed);
    if (result.WindowWidth != width || result.WindowHeight != height) {
        // The rules size the outer window; Qt sizes the inside of the frame.
        const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
        const int outerWidth = qRound(result.WindowWidth * m_window->logicalDpiX() / 1440.0);
        const int outerHeight = qRound(result.WindowHeight * m_window->logicalDpiY() / 1440.0);
        m_window->resize(outerWidth - frame.width(), outerHeight - frame.height());
    }
    apply(result.Controls);
    m_laying = false;
}

bool MainLayoutController::DropOnTree(int xPixels)
{
    MainLayoutControls controls = m_current;
    const float x = float(xPixels * 1440.0 / m_window->logicalDpiX());
    if (!dropSplitterOnTree(controls, WindowWidthTwips(), x))
        return false;
    apply(controls);
    return true;
}

bool MainLayoutController::DropOnGrid(int xPixels)
{
    MainLayoutControls controls = m_current;
    const float x = float(xPixels * 1440.0 / m_window->logicalDpiX());
    if (!dropSplitterOnGrid(controls, WindowWidthTwips(), x))
        return false;
    apply(controls);
    return true;
}

void MainLayoutController::startSplitterDrag()
{
    QWidget* splitter = control("imgSpliter");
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

    QWidget* tree = control("ftv");
    QWidget* grid = control("vsFiles");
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
        if (watched == control("imgSpliter")) {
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
