#include "shell/maindesign.h"
#include "shell/mainlayout.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(TwipsRect)

namespace {
QRectF rectF(const TwipsRect& r)
{
    return QRectF(r.Left, r.Top, r.Width, r.Height);
}

// Designed sizes and tops, in twips; lefts and the computed lengths are
// deliberately nonsense, as the layout must not read them.
MainLayoutControls designedControls()
{
    MainLayoutControls c;
    c.ftv = {-1, 600, -1, -1};
    c.imgSpliter = {-1, -1, -1, -1};
    c.vsFiles = {-1, 1200, -1, -1};
    c.lblFilter = {-1, 700, 500, 300};
    c.cmbFilterPattern = {-1, 650, 2000, 315};
    c.lblSelectionSteps = {-1, 700, 1200, 300};
    c.txtSteps = {-1, 650, 500, 315};
    c.udSteps = {-1, 650, 255, 315};
    c.lblStartStepFrom = {-1, 700, 900, 300};
    c.txtStartStepsFrom = {-1, 650, 500, 315};
    c.udStartStepsFrom = {-1, 650, 255, 315};
    c.udMoveUpDown = {-1, 650, 255, 315};
    c.cmdSelectAll = {-1, -1, 1100, 330};
    c.cmdDeselectAll = {-1, -1, 1200, 330};
    c.cmdInvertSelection = {-1, -1, 1400, 330};
    c.tabFN = {-1, -1, 9000, 3000};
    c.cmdPreview = {-1, -1, 1200, 400};
    c.cmdApply = {-1, -1, 1200, 400};
    c.cmdUndo = {-1, -1, 1200, 400};
    c.cmdReset = {-1, -1, 1200, 400};
    c.cmdExit = {-1, -1, 1200, 500};
    c.sbGeneralHeight = 300;
    return c;
}

// A status bar of a known height, so the expected pixels do not depend on
// the font.
class FixedStatusBar : public QStatusBar {
public:
    QSize sizeHint() const override { return QSize(100, 20); }
};

// A main window with the named controls at designed pixel geometries
// (15 twips a pixel at 96 dpi), each also handed out in widgets.
std::unique_ptr<QMainWindow> makeWindow(MainLayoutWidgets& widgets)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowFlag(Qt::FramelessWindowHint);
    auto* central = new QWidget(window.get());
    window->setCentralWidget(central);
    auto* status = new FixedStatusBar;
    status->setObjectName(QStringLiteral("sbGeneral"));
    window->setStatusBar(status);
    widgets.sbGeneral = status;

    auto place = [central](QWidget* w, const char* name, QRect geometry, QWidget*& handedOut) {
        w->setParent(central);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(geometry);
        handedOut = w;
    };
    auto* tree = new QTreeView;
    tree->setFrameShape(QFrame::NoFrame);
    tree->setHeaderHidden(true);
    place(tree, "ftv", {0, 40, 200, 300}, widgets.ftv);
    place(new QLabel, "imgSpliter", {200, 0, 7, 300}, widgets.imgSpliter);
    place(new QLabel, "imgBandSplitter", {0, 0, 600, 3}, widgets.imgBandSplitter);
    auto* grid = new QTableView;
    grid->setFrameShape(QFrame::NoFrame);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    place(grid, "vsFiles", {207, 80, 400, 260}, widgets.vsFiles);
    place(new QLabel(QStringLiteral("Filter")), "lblFilter", {207, 44, 40, 20}, widgets.lblFilter);
    place(new QLineEdit, "cmbFilterPattern", {250, 40, 130, 22}, widgets.cmbFilterPattern);
    place(new QLabel(QStringLiteral("Selection Steps")), "lblSelectionSteps", {300, 44, 80, 20},
        widgets.lblSelectionSteps);
    place(new QLineEdit, "txtSteps", {0, 40, 34, 22}, widgets.txtSteps);
    place(new QWidget, "udSteps", {0, 40, 17, 22}, widgets.udSteps);
    place(new QLabel(QStringLiteral("Start From")), "lblStartStepFrom", {0, 44, 60, 20}, widgets.lblStartStepFrom);
    place(new QLineEdit, "txtStartStepsFrom", {0, 40, 34, 22}, widgets.txtStartStepsFrom);
    place(new QWidget, "udStartStepsFrom", {0, 40, 17, 22}, widgets.udStartStepsFrom);
    place(new QWidget, "udMoveUpDown", {0, 40, 17, 22}, widgets.udMoveUpDown);
    place(new QPushButton(QStringLiteral("Select All")), "cmdSelectAll", {0, 0, 74, 24}, widgets.cmdSelectAll);
    place(new QPushButton(QStringLiteral("Deselect All")), "cmdDeselectAll", {0, 0, 80, 24}, widgets.cmdDeselectAll);
    place(new QPushButton(QStringLiteral("Invert Selection")), "cmdInvertSelection", {0, 0, 94, 24},
        widgets.cmdInvertSelection);
    place(new QTabWidget, "tabFN", {0, 0, 600, 200}, widgets.tabFN);
    place(new QPushButton(QStringLiteral("&Preview")), "cmdPreview", {0, 0, 80, 27}, widgets.cmdPreview);
    place(new QPushButton(QStringLiteral("&Apply")), "cmdApply", {0, 0, 80, 27}, widgets.cmdApply);
    place(new QPushButton(QStringLiteral("&Undo")), "cmdUndo", {0, 0, 80, 27}, widgets.cmdUndo);
    place(new QPushButton(QStringLiteral("&Reset")), "cmdReset", {0, 0, 80, 27}, widgets.cmdReset);
    place(new QPushButton(QStringLiteral("E&xit")), "cmdExit", {0, 0, 80, 33}, widgets.cmdExit);
    return window;
}

// The controller, with the sizes and tops of the controls as they were
// placed taken for the designed ones.
void attachController(QMainWindow& window, const MainLayoutWidgets& widgets)
{
    MainLayoutControls designed;
    forEachLayoutPart(designed, widgets, [&window](TwipsRect& r, QWidget* w) {
        if (!w)
            return; // a control the test window leaves out is not placed
        const QRect g = w->geometry();
        r = TwipsRect {float(g.x() * 1440.0 / window.logicalDpiX()), float(g.y() * 1440.0 / window.logicalDpiY()),
            float(g.width() * 1440.0 / window.logicalDpiX()), float(g.height() * 1440.0 / window.logicalDpiY())};
    });
    new MainLayoutController(&window, widgets, designed);
}

QRect geometryOf(QMainWindow& window, const char* name)
{
    QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
    return w ? w->geometry() : QRect();
}

void sendSplitterDrop(QAbstractScrollArea* target, QPoint at, const QByteArray& name)
{
    QMimeData data;
    data.setData(MainLayoutController::DragFormat(), name);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &drop);
}
} // namespace

class TestMainLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resizeRules_data();
    void resizeRules();
    void fixedRows_data();
    void fixedRows();
    void dropOnTree_data();
    void dropOnTree();
    void dropOnGrid_data();
    void dropOnGrid();
    void dropMovesOnlyTheSplitColumns();
    void noOverlapAtAnySize_data();
    void noOverlapAtAnySize();
    void noOverlapMeasured_data();
    void noOverlapMeasured();
    void tooLowForTheButtonsRowGrows();
    void checkBoxes_besideTheFilterOrInARowOfTheirOwn_data();
    void checkBoxes_besideTheFilterOrInARowOfTheirOwn();
    void rulePanelAndGridRows_data();
    void rulePanelAndGridRows();
    void bandSplitterHeightAt();
    void controllerBandSplitterDrag();

    void controllerLaysOutOnResize();
    void controllerKeepsMinimumHeight();
    void controllerKeepsMinimumWidth();
    void controllerSkipsMinimized();
    void controllerSplitterDrop_data();
    void controllerSplitterDrop();
    void controllerResizeDiscardsDrag();
};

void TestMainLayout::resizeRules_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("outWidth");
    QTest::addColumn<float>("outHeight");
    QTest::addColumn<QRectF>("tree");
    QTest::addColumn<QRectF>("grid");
    QTest::addColumn<QRectF>("splitter");
    QTest::addColumn<QRectF>("tab");
    QTest::addColumn<float>("buttonLeft");
    // cmdPreview, cmdApply, cmdUndo, cmdReset, cmdExit
    QTest::addColumn<QList<float>>("buttonTops");

    QTest::newRow("size/ordinary") << 12300.f << 9000.f << 12300.f << 9000.f << QRectF(100, 600, 4200, 4250)
                                   << QRectF(4400, 1200, 7800, 3650) << QRectF(4300, -10000, 100, 20000)
                                   << QRectF(1000, 4900, 9000, 3000) << 10100.f
                                   << QList<float> {5600, 6050, 6500, 6950, 7400};
    QTest::newRow("size/large") << 19500.f << 12000.f << 19500.f << 12000.f << QRectF(100, 600, 6720, 7250)
                                << QRectF(6920, 1200, 12480, 6650) << QRectF(6820, -10000, 100, 20000)
                                << QRectF(4600, 7900, 9000, 3000) << 13700.f
                                << QList<float> {8600, 9050, 9500, 9950, 10400};
    QTest::newRow("size/odd-width") << 12301.f << 9000.f << 12301.f << 9000.f << QRectF(100, 600, 4200.35f, 4250)
                                    << QRectF(4400.35f, 1200, 7800.65f, 3650) << QRectF(4300.35f, -10000, 100, 20000)
                                    << QRectF(1000.5f, 4900, 9000, 3000) << 10100.5f
                                    << QList<float> {5600, 6050, 6500, 6950, 7400};
    QTest::newRow("min-width/exactly-band")
        << 10300.f << 9000.f << 10300.f << 9000.f << QRectF(100, 600, 3500, 4250) << QRectF(3700, 1200, 6500, 3650)
        << QRectF(3600, -10000, 100, 20000) << QRectF(0, 4900, 9000, 3000) << 9100.f
        << QList<float> {5600, 6050, 6500, 6950, 7400};
    QTest::newRow("min-width/narrower-widens")
        << 8000.f << 9000.f << 10600.f << 9000.f << QRectF(100, 600, 3605, 4250) << QRectF(3805, 1200, 6695, 3650)
        << QRectF(3705, -10000, 100, 20000) << QRectF(150, 4900, 9000, 3000) << 9250.f
        << QList<float> {5600, 6050, 6500, 6950, 7400};
    QTest::newRow("min-height/lower-snaps")
        << 12300.f << 4000.f << 12300.f << 6000.f << QRectF(100, 600, 4200, 1250) << QRectF(4400, 1200, 7800, 650)
        << QRectF(4300, -10000, 100, 20000) << QRectF(1000, 1900, 9000, 3000) << 10100.f
        << QList<float> {2600, 3050, 3500, 3950, 4400};
    QTest::newRow("min-height/exactly-6000")
        << 12300.f << 6000.f << 12300.f << 6000.f << QRectF(100, 600, 4200, 1250) << QRectF(4400, 1200, 7800, 650)
        << QRectF(4300, -10000, 100, 20000) << QRectF(1000, 1900, 9000, 3000) << 10100.f
        << QList<float> {2600, 3050, 3500, 3950, 4400};
    QTest::newRow("min-both/tiny-window")
        << 5000.f << 3000.f << 10600.f << 6000.f << QRectF(100, 600, 3605, 1250) << QRectF(3805, 1200, 6695, 650)
        << QRectF(3705, -10000, 100, 20000) << QRectF(150, 1900, 9000, 3000) << 9250.f
        << QList<float> {2600, 3050, 3500, 3950, 4400};
}

void TestMainLayout::resizeRules()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, outWidth);
    QFETCH(float, outHeight);
    QFETCH(QRectF, tree);
    QFETCH(QRectF, grid);
    QFETCH(QRectF, splitter);
    QFETCH(QRectF, tab);
    QFETCH(float, buttonLeft);
    QFETCH(QList<float>, buttonTops);

    const MainLayoutResult r = layoutMainWindow(width, height, designedControls());
    QCOMPARE(r.WindowWidth, outWidth);
    QCOMPARE(r.WindowHeight, outHeight);
    const MainLayoutControls& c = r.Controls;
    QCOMPARE(rectF(c.ftv), tree);
    QCOMPARE(rectF(c.vsFiles), grid);
    QCOMPARE(rectF(c.imgSpliter), splitter);
    QCOMPARE(rectF(c.tabFN), tab);
    const TwipsRect buttons[] = {c.cmdPreview, c.cmdApply, c.cmdUndo, c.cmdReset, c.cmdExit};
    const float heights[] = {400, 400, 400, 400, 500};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(buttons[i].Left, buttonLeft);
        QCOMPARE(buttons[i].Top, buttonTops.at(i));
        QCOMPARE(buttons[i].Width, 1200.f);
        QCOMPARE(buttons[i].Height, heights[i]);
    }
}

// The rows above and below the grid: their lefts for the ordinary window of
// 12300 x 9000 (grid from 4400 to 12200) and for the widened one (grid from
// 3805 to 10500).
void TestMainLayout::fixedRows_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    // lblFilter, cmbFilterPattern, lblSelectionSteps, txtSteps, udSteps,
    // lblStartStepFrom, txtStartStepsFrom, udStartStepsFrom, udMoveUpDown
    QTest::addColumn<QList<float>>("rowLefts");
    // cmdSelectAll, cmdDeselectAll, cmdInvertSelection
    QTest::addColumn<QList<float>>("selectionLefts");
    QTest::addColumn<float>("selectionTop");
    // The filter list gives way to "Selection Steps", 200 clear of it.
    QTest::addColumn<float>("comboWidth");

    QTest::newRow("rows/ordinary") << 12300.f << 9000.f
                                   << QList<float> {4400, 5000, 7735, 9035, 9535, 9990, 10990, 11490, 11945}
                                   << QList<float> {8500, 9600, 10800} << 4875.f << 2000.f;
    QTest::newRow("rows/widened-and-snapped")
        << 8000.f << 5000.f << QList<float> {3805, 4405, 6035, 7335, 7835, 8290, 9290, 9790, 10245}
        << QList<float> {6800, 7900, 9100} << 1875.f << 1430.f;
}

void TestMainLayout::fixedRows()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(QList<float>, rowLefts);
    QFETCH(QList<float>, selectionLefts);
    QFETCH(float, selectionTop);
    QFETCH(float, comboWidth);

    const MainLayoutControls designed = designedControls();
    const MainLayoutControls c = layoutMainWindow(width, height, designed).Controls;
    const TwipsRect row[] = {c.lblFilter, c.cmbFilterPattern, c.lblSelectionSteps, c.txtSteps, c.udSteps,
        c.lblStartStepFrom, c.txtStartStepsFrom, c.udStartStepsFrom, c.udMoveUpDown};
    const TwipsRect designedRow[] = {designed.lblFilter, designed.cmbFilterPattern, designed.lblSelectionSteps,
        designed.txtSteps, designed.udSteps, designed.lblStartStepFrom, designed.txtStartStepsFrom,
        designed.udStartStepsFrom, designed.udMoveUpDown};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(row[i].Left, rowLefts.at(i));
        QCOMPARE(row[i].Top, designedRow[i].Top);
        QCOMPARE(row[i].Width, i == 1 ? comboWidth : designedRow[i].Width);
    }
    const TwipsRect selection[] = {c.cmdSelectAll, c.cmdDeselectAll, c.cmdInvertSelection};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(selection[i].Left, selectionLefts.at(i));
        QCOMPARE(selection[i].Top, selectionTop);
    }
}

// Drops start from the ordinary layout: tree 100..4300, splitter 4300..4400,
// grid 4400..12200 in a window 12300 wide.
void TestMainLayout::dropOnTree_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QRectF>("tree");
    QTest::addColumn<float>("splitterLeft");
    QTest::addColumn<QRectF>("grid");
    QTest::addColumn<float>("comboLeft");

    QTest::newRow("tree/narrows") << 2000.f << true << QRectF(100, 600, 2000, 4250) << 2100.f
                                  << QRectF(2200, 1200, 10000, 3650) << 2800.f;
    QTest::newRow("tree/at-minimum-100") << 100.f << true << QRectF(100, 600, 100, 4250) << 200.f
                                         << QRectF(300, 1200, 11900, 3650) << 900.f;
    QTest::newRow("tree/right-edge") << 4200.f << true << QRectF(100, 600, 4200, 4250) << 4300.f
                                     << QRectF(4400, 1200, 7800, 3650) << 5000.f;
    QTest::newRow("tree/50-inside-ignored")
        << 50.f << false << QRectF(100, 600, 4200, 4250) << 4300.f << QRectF(4400, 1200, 7800, 3650) << 5000.f;
    QTest::newRow("tree/99-ignored") << 99.f << false << QRectF(100, 600, 4200, 4250) << 4300.f
                                     << QRectF(4400, 1200, 7800, 3650) << 5000.f;
}

void TestMainLayout::dropOnTree()
{
    QFETCH(float, x);
    QFETCH(bool, moved);
    QFETCH(QRectF, tree);
    QFETCH(float, splitterLeft);
    QFETCH(QRectF, grid);
    QFETCH(float, comboLeft);

    MainLayoutControls c = layoutMainWindow(12300, 9000, designedControls()).Controls;
    QCOMPARE(dropSplitterOnTree(c, 12300, x), moved);
    QCOMPARE(rectF(c.ftv), tree);
    QCOMPARE(c.imgSpliter.Left, splitterLeft);
    QCOMPARE(c.imgSpliter.Width, 100.f);
    QCOMPARE(rectF(c.vsFiles), grid);
    QCOMPARE(c.lblFilter.Left, grid.left());
    QCOMPARE(c.cmbFilterPattern.Left, comboLeft);
}

void TestMainLayout::dropOnGrid_data()
{
    QTest::addColumn<float>("gridLeft");
    QTest::addColumn<float>("gridWidth");
    // lblSelectionSteps: 7735 as laid out, or moved right to leave the
    // filter row room.
    QTest::addColumn<float>("stepsLeft");
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<float>("treeWidth");
    QTest::addColumn<float>("splitterLeft");
    QTest::addColumn<float>("newGridLeft");
    QTest::addColumn<float>("newGridWidth");
    QTest::addColumn<float>("comboWidth");

    QTest::newRow("grid/widens-tree") << 4400.f << 7800.f << 7735.f << 1000.f << true << 5200.f << 5300.f << 5400.f
                                      << 6800.f << 1535.f;
    QTest::newRow("grid/left-edge-at-middle")
        << 4400.f << 7800.f << 9000.f << 1750.f << true << 5950.f << 6050.f << 6150.f << 6050.f << 2000.f;
    QTest::newRow("grid/past-middle-ignored")
        << 4400.f << 7800.f << 9000.f << 1800.f << false << 4200.f << 4300.f << 4400.f << 7800.f << 2000.f;
    // A grid already pulled narrow: 1000..2000.
    QTest::newRow("grid/keeps-100") << 1000.f << 1000.f << 7735.f << 900.f << true << 1700.f << 1800.f << 1900.f
                                    << 100.f << 2000.f;
    QTest::newRow("grid/under-100-ignored")
        << 1000.f << 1000.f << 7735.f << 901.f << false << 4200.f << 4300.f << 1000.f << 1000.f << 2000.f;
    // The filter list narrows to 1035, 200 clear of "Selection Steps"...
    QTest::newRow("grid/filter-list-narrows")
        << 4400.f << 7800.f << 7735.f << 1500.f << true << 5700.f << 5800.f << 5900.f << 6300.f << 1035.f;
    // ... but not below 900: this drop would cover the steps row.
    QTest::newRow("grid/filter-row-no-room-ignored")
        << 4400.f << 7800.f << 7735.f << 1700.f << false << 4200.f << 4300.f << 4400.f << 7800.f << 2000.f;
}

void TestMainLayout::dropOnGrid()
{
    QFETCH(float, gridLeft);
    QFETCH(float, gridWidth);
    QFETCH(float, stepsLeft);
    QFETCH(float, x);
    QFETCH(bool, moved);
    QFETCH(float, treeWidth);
    QFETCH(float, splitterLeft);
    QFETCH(float, newGridLeft);
    QFETCH(float, newGridWidth);
    QFETCH(float, comboWidth);

    MainLayoutControls c = layoutMainWindow(12300, 9000, designedControls()).Controls;
    c.vsFiles.Left = gridLeft;
    c.vsFiles.Width = gridWidth;
    c.lblSelectionSteps.Left = stepsLeft;
    QCOMPARE(dropSplitterOnGrid(c, 12300, x), moved);
    QCOMPARE(c.ftv.Width, treeWidth);
    QCOMPARE(c.imgSpliter.Left, splitterLeft);
    QCOMPARE(c.vsFiles.Left, newGridLeft);
    QCOMPARE(c.vsFiles.Width, newGridWidth);
    QCOMPARE(c.cmbFilterPattern.Width, comboWidth);
    if (moved) {
        QCOMPARE(c.lblFilter.Left, newGridLeft);
        QCOMPARE(c.cmbFilterPattern.Left, newGridLeft + 600);
    }
}

void TestMainLayout::dropMovesOnlyTheSplitColumns()
{
    const MainLayoutControls before = layoutMainWindow(12300, 9000, designedControls()).Controls;
    MainLayoutControls onTree = before;
    QVERIFY(dropSplitterOnTree(onTree, 12300, 2000));
    MainLayoutControls onGrid = before;
    QVERIFY(dropSplitterOnGrid(onGrid, 12300, 1000));
    for (const MainLayoutControls* after : {&onTree, &onGrid}) {
        QCOMPARE(after->udMoveUpDown, before.udMoveUpDown);
        QCOMPARE(after->lblSelectionSteps, before.lblSelectionSteps);
        QCOMPARE(after->cmdSelectAll, before.cmdSelectAll);
        QCOMPARE(after->cmdInvertSelection, before.cmdInvertSelection);
        QCOMPARE(after->tabFN, before.tabFN);
        QCOMPARE(after->cmdPreview, before.cmdPreview);
        QCOMPARE(after->cmdExit, before.cmdExit);
        QCOMPARE(after->ftv.Top, before.ftv.Top);
        QCOMPARE(after->ftv.Height, before.ftv.Height);
    }
}

namespace {
// The program's designed layout with what its texts need at a usual font:
// seven tab headings 615 pixels wide, the three selection captions.
MainLayoutControls programDesign()
{
    MainLayoutControls c = designedMainLayout();
    c.sbGeneralHeight = 345;
    c.tabHeadingsWidth = 9225;
    c.tabHeadingsHeight = 345;
    c.cmdSelectAllLeast = 1200;
    c.cmdDeselectAllLeast = 1290;
    c.cmdInvertSelectionLeast = 1620;
    return c;
}

// Every pair of rectangles that show, in "a / b" form, that overlap by more
// than the rounding of single precision (touching edges do not).
QStringList overlaps(const MainLayoutControls& c)
{
    const auto shown = shownLayoutRects(c);
    auto inner = [](const TwipsRect& r) { return rectF(r).adjusted(0.05, 0.05, -0.05, -0.05); };
    QStringList found;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (inner(shown[i].second).intersects(inner(shown[j].second)))
                found << QStringLiteral("%1 / %2").arg(QLatin1String(shown[i].first), QLatin1String(shown[j].first));
    return found;
}

// Sizes in pixels at 96 dpi (15 twips each): the smallest, a window tiled to
// half of a 1366 screen, small laptop windows, the initial size, large ones.
void addSizes()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("outWidth");
    QTest::addColumn<float>("outHeight");
    QTest::addColumn<int>("place");

    const int below = int(SelectionButtonsPlace::BelowGrid);
    const int narrowed = int(SelectionButtonsPlace::Narrowed);
    const int designed = int(SelectionButtonsPlace::Designed);
    QTest::newRow("minimum") << 0 << 0 << 11200.f << 6000.f << below;
    QTest::newRow("half-of-1366") << 683 << 768 << 11200.f << 11520.f << below;
    QTest::newRow("747x400") << 747 << 400 << 11205.f << 6000.f << below;
    QTest::newRow("800x500") << 800 << 500 << 12000.f << 7500.f << below;
    QTest::newRow("930x600") << 930 << 600 << 13950.f << 9000.f << below;
    QTest::newRow("960x600") << 960 << 600 << 14400.f << 9000.f << below;
    QTest::newRow("1024x768") << 1024 << 768 << 15360.f << 11520.f << below;
    QTest::newRow("1100x720") << 1100 << 720 << 16500.f << 10800.f << narrowed;
    QTest::newRow("1280x800") << 1280 << 800 << 19200.f << 12000.f << designed;
    QTest::newRow("1920x1080") << 1920 << 1080 << 28800.f << 16200.f << designed;
}
} // namespace

void TestMainLayout::noOverlapAtAnySize_data()
{
    addSizes();
}

// No shown control covers another; the selection buttons stay beside the
// headings while they fit, narrower down to their captions, else below.
void TestMainLayout::noOverlapAtAnySize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, outWidth);
    QFETCH(float, outHeight);
    QFETCH(int, place);

    const MainLayoutControls design = programDesign();
    const MainLayoutResult r = layoutMainWindow(width * 15.f, height * 15.f, design);
    QCOMPARE(r.WindowWidth, outWidth);
    QCOMPARE(r.WindowHeight, outHeight);
    QCOMPARE(int(r.SelectionButtons), place);
    QVERIFY2(overlaps(r.Controls).isEmpty(), qPrintable(overlaps(r.Controls).join(QStringLiteral(", "))));

    const MainLayoutControls& c = r.Controls;
    const float gridBottom = c.vsFiles.Top + c.vsFiles.Height;
    const float gridRight = c.vsFiles.Left + c.vsFiles.Width;
    QCOMPARE(c.cmdInvertSelection.Left + c.cmdInvertSelection.Width, gridRight);
    QCOMPARE(c.cmdSelectAll.Top, gridBottom + 25);
    if (place == int(SelectionButtonsPlace::BelowGrid)) {
        // A row of their own: the grid ends 355 above where it would.
        QCOMPARE(c.cmdSelectAll.Top + c.cmdSelectAll.Height, c.tabFN.Top - 50);
        QCOMPARE(c.cmdSelectAll.Width, 1500.f);
    } else {
        QCOMPARE(gridBottom, c.tabFN.Top - 50);
        QVERIFY(c.cmdSelectAll.Left >= c.tabFN.Left + 9225 + 100);
    }
    if (place == int(SelectionButtonsPlace::Narrowed)) {
        // 16500 wide: 4275 beside the headings, shared out between the
        // captions' widths and the designed 4500. "Invert Selection" asks
        // for more than its designed 1500 and keeps 1500, so the least are
        // 3990 together and each button gets 285 / 510 of its give.
        QCOMPARE(c.cmdSelectAll.Left, 16400.f - 4275.f);
        QCOMPARE(c.cmdSelectAll.Width, 1367.647f);
        QCOMPARE(c.cmdDeselectAll.Width, 1407.353f);
        QCOMPARE(c.cmdInvertSelection.Width, 1500.f);
    }
    // "Selection Steps" and the filter list keep 200 apart.
    QVERIFY(c.cmbFilterPattern.Left + c.cmbFilterPattern.Width + 200 <= c.lblSelectionSteps.Left);
}

void TestMainLayout::checkBoxes_besideTheFilterOrInARowOfTheirOwn_data()
{
    QTest::addColumn<float>("windowWidth");
    QTest::addColumn<float>("boxWidth"); // each of the two
    QTest::addColumn<QPointF>("includeAt"); // chkIncludeFolders' left and top
    QTest::addColumn<float>("gridTop");
    // At 16500 the grid is 5870 to 16400: the filter list ends at 8220 and
    // "Selection Steps" starts at 11435, 3015 between them.
    QTest::newRow("fit/beside-the-filter-list") << 16500.f << 1200.f << QPointF(8420, 120) << 540.f;
    QTest::newRow("too-wide/a-row-of-their-own") << 16500.f << 1900.f << QPointF(5870, 540) << 960.f;
    QTest::newRow("wide-window/beside-again") << 28800.f << 1900.f << QPointF(12725, 120) << 540.f;
    QTest::newRow("not-measured/nothing-moves") << 16500.f << 0.f << QPointF(0, 120) << 540.f;
}

// The two check boxes sit right of the filter list where they fit before
// "Selection Steps", else in a row of their own at the grid's top: the
// grid starts lower, its bottom and every other control stay.
void TestMainLayout::checkBoxes_besideTheFilterOrInARowOfTheirOwn()
{
    QFETCH(float, windowWidth);
    QFETCH(float, boxWidth);
    QFETCH(QPointF, includeAt);
    QFETCH(float, gridTop);
    const MainLayoutControls without = layoutMainWindow(windowWidth, 10800, programDesign()).Controls;
    MainLayoutControls design = programDesign();
    design.chkIncludeFolders.Width = boxWidth;
    design.chkListSubFolders.Width = boxWidth;
    const MainLayoutResult r = layoutMainWindow(windowWidth, 10800, design);
    const MainLayoutControls& c = r.Controls;
    QCOMPARE(QPointF(c.chkIncludeFolders.Left, c.chkIncludeFolders.Top), includeAt);
    if (boxWidth > 0)
        QCOMPARE(c.chkListSubFolders.Left, c.chkIncludeFolders.Left + boxWidth + 200);
    QCOMPARE(c.chkListSubFolders.Top, c.chkIncludeFolders.Top);
    QCOMPARE(c.vsFiles.Top, gridTop);
    QCOMPARE(c.vsFiles.Top + c.vsFiles.Height, without.vsFiles.Top + without.vsFiles.Height);
    QCOMPARE(c.cmbFilterPattern, without.cmbFilterPattern);
    QCOMPARE(c.lblSelectionSteps, without.lblSelectionSteps);
    QCOMPARE(c.cmdSelectAll, without.cmdSelectAll);
    QCOMPARE(c.ftv, without.ftv);
    QVERIFY2(overlaps(c).isEmpty(), qPrintable(overlaps(c).join(QStringLiteral(", "))));

    // A splitter dropped on the grid takes them along.
    MainLayoutControls dropped = c;
    if (dropSplitterOnGrid(dropped, windowWidth, 300))
        QCOMPARE(dropped.chkIncludeFolders.Left >= dropped.vsFiles.Left, boxWidth > 0);
}

void TestMainLayout::noOverlapMeasured_data()
{
    addSizes();
}

// The same with the headings and captions measured at this platform's
// font, as the controller measures them; where things go depends on the font.
void TestMainLayout::noOverlapMeasured()
{
    QFETCH(int, width);
    QFETCH(int, height);

    QTabWidget tabs;
    for (const char* caption :
        {"AlphaNumeric", "Insert/Delete", "Replace/Remove", "Prefix/Suffix", "Date", "General", "Template"})
        tabs.addTab(new QWidget, QString::fromLatin1(caption));
    const QPushButton selectAll(QStringLiteral("Select All"));
    const QPushButton deselectAll(QStringLiteral("Deselect All"));
    const QPushButton invert(QStringLiteral("Invert Selection"));
    MainLayoutControls design = programDesign();
    const double dpi = tabs.logicalDpiX();
    design.tabHeadingsWidth = float(tabs.tabBar()->sizeHint().width() * 1440 / dpi);
    design.tabHeadingsHeight = float(tabs.tabBar()->sizeHint().height() * 1440 / dpi);
    design.cmdSelectAllLeast = float(selectAll.sizeHint().width() * 1440 / dpi);
    design.cmdDeselectAllLeast = float(deselectAll.sizeHint().width() * 1440 / dpi);
    design.cmdInvertSelectionLeast = float(invert.sizeHint().width() * 1440 / dpi);

    const MainLayoutResult r = layoutMainWindow(width * 15.f, height * 15.f, design);
    QVERIFY2(overlaps(r.Controls).isEmpty(), qPrintable(overlaps(r.Controls).join(QStringLiteral(", "))));
    QVERIFY(r.WindowWidth >= qMax(width * 15.f, 11200.f));
}

// A design whose grid would keep less than a heading and a row under the
// buttons' row makes the window higher by what is missing, no more.
void TestMainLayout::tooLowForTheButtonsRowGrows()
{
    MainLayoutControls design = programDesign();
    design.sbGeneralHeight = 600;
    // 6000 - 600 - 3150 - 800 = 1450: tree 1280, grid 860, 505 under the buttons.
    const MainLayoutResult r = layoutMainWindow(11200, 6000, design);
    QCOMPARE(int(r.SelectionButtons), int(SelectionButtonsPlace::BelowGrid));
    QCOMPARE(r.WindowHeight, 6095.f);
    QCOMPARE(r.Controls.vsFiles.Height, 600.f);
    QVERIFY2(overlaps(r.Controls).isEmpty(), qPrintable(overlaps(r.Controls).join(QStringLiteral(", "))));
}

void TestMainLayout::rulePanelAndGridRows_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("chosen"); // the rule panel's height as its splitter left it; 0: designed
    QTest::addColumn<float>("rowHeight"); // 0: the grid's rows not measured
    QTest::addColumn<float>("outHeight");
    QTest::addColumn<float>("panel");
    QTest::addColumn<float>("gridHeight");

    // The program's design with a grid heading of 600 (frame and scroll bar
    // included) and rows of 300: five rows need 2100. The commands' column
    // is 5 x 375 + 4 x 50 = 2075, more than headings and least page (1245).
    // 11200 wide: the selection buttons below the grid (355 off it).
    QTest::newRow("tall/as-designed") << 11200.f << 10800.f << 0.f << 300.f << 10800.f << 3150.f << 5560.f;
    QTest::newRow("1024x600-screen/as-designed") << 15240.f << 8490.f << 0.f << 300.f << 8490.f << 3150.f << 3250.f;
    QTest::newRow("lower/panel-gives-way") << 11200.f << 7000.f << 0.f << 300.f << 7000.f << 2810.f << 2100.f;
    QTest::newRow("minimum/panel-least-then-window-grows")
        << 11200.f << 6000.f << 0.f << 300.f << 6265.f << 2075.f << 2100.f;
    QTest::newRow("minimum/rows-not-measured-as-before")
        << 11200.f << 6000.f << 0.f << 0.f << 6000.f << 3150.f << 760.f;
    // 28800 wide: the selection buttons beside the headings, the grid to 50 above the panel.
    QTest::newRow("chosen/higher") << 28800.f << 12000.f << 5000.f << 300.f << 12000.f << 5000.f << 5265.f;
    QTest::newRow("chosen/too-high-keeps-rows") << 28800.f << 12000.f << 9000.f << 300.f << 12000.f << 8165.f << 2100.f;
    QTest::newRow("chosen/too-low-keeps-commands")
        << 28800.f << 12000.f << 1000.f << 300.f << 12000.f << 2075.f << 8190.f;
    QTest::newRow("chosen/rows-not-measured") << 28800.f << 12000.f << 5000.f << 0.f << 12000.f << 5000.f << 5265.f;
}

// The rule panel takes the height chosen with its splitter, or the designed
// one; where the grid would keep fewer than five rows it gives way down to
// the commands' column beside it, and then the window grows.
void TestMainLayout::rulePanelAndGridRows()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, chosen);
    QFETCH(float, rowHeight);
    QFETCH(float, outHeight);
    QFETCH(float, panel);
    QFETCH(float, gridHeight);

    MainLayoutControls design = programDesign();
    design.rulePanelHeight = chosen;
    design.gridHeadingHeight = 600;
    design.gridRowHeight = rowHeight;
    const MainLayoutResult r = layoutMainWindow(width, height, design);
    const MainLayoutControls& c = r.Controls;
    QCOMPARE(r.WindowHeight, outHeight);
    QCOMPARE(c.tabFN.Height, panel);
    QCOMPARE(c.vsFiles.Height, gridHeight);
    QCOMPARE(c.tabFN.Top, outHeight - 345 - panel - 800);
    QCOMPARE(c.cmdExit.Top + c.cmdExit.Height, c.tabFN.Top + c.tabFN.Height);
    QVERIFY(c.cmdPreview.Top >= c.tabFN.Top);
    // The band's splitter fills the gap above the panel, across tree and grid.
    QCOMPARE(rectF(c.imgBandSplitter), QRectF(100, c.tabFN.Top - 50, width - 200, 50));
    QCOMPARE(c.ftv.Top + c.ftv.Height, c.imgBandSplitter.Top);
    QVERIFY2(overlaps(c).isEmpty(), qPrintable(overlaps(c).join(QStringLiteral(", "))));
}

// The panel's bottom stays where it is: a splitter dragged to y leaves the
// panel from y + 50 down.
void TestMainLayout::bandSplitterHeightAt()
{
    const MainLayoutControls c = layoutMainWindow(12300, 9000, designedControls()).Controls;
    QCOMPARE(c.tabFN.Top + c.tabFN.Height, 7900.f);
    QCOMPARE(rulePanelHeightAt(c, 4200), 3650.f);
    QCOMPARE(rulePanelHeightAt(c, c.imgBandSplitter.Top), c.tabFN.Height);
}

// The controller on a real window: dragging imgBandSplitter moves the rule
// panel's top with the mouse, and the release reports the panel's height.
void TestMainLayout::controllerBandSplitterDrag()
{
    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* controller = window->findChild<MainLayoutController*>();
    QSignalSpy chosen(controller, &MainLayoutController::RulePanelHeightChosen);
    // tabFN from 4900 to 7900 twips; its splitter 50 above it.
    QCOMPARE(geometryOf(*window, "tabFN"), QRect(67, 327, 600, 200));
    QCOMPARE(geometryOf(*window, "imgBandSplitter"), QRect(7, 323, 806, 4));
    QWidget* band = widgets.imgBandSplitter;
    QTest::mousePress(band, Qt::LeftButton, Qt::NoModifier, QPoint(100, 1));
    // The bar's top at 280 pixels (4200 twips): the panel 3650 twips high.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 281 - band->y()), band->mapToGlobal(QPointF(100, 281 - band->y())),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(band, &move);
    QCOMPARE(geometryOf(*window, "tabFN"), QRect(67, 283, 600, 244));
    QCOMPARE(chosen.count(), 0);
    QTest::mouseRelease(band, Qt::LeftButton, Qt::NoModifier, QPoint(100, 1));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toFloat(), 3650.f);
    // The chosen height stays through a resize, unlike a drag of imgSpliter.
    window->resize(821, 600);
    QTRY_COMPARE(geometryOf(*window, "tabFN"), QRect(67, 283, 600, 244));
}

// The controller on a real window at 96 dpi: 820 x 600 pixels is 12300 x 9000
// twips; the designed pixels match designedControls() but for the buttons
// (405 and 495 twips high) and the text boxes (510 wide). Pixel edges are
// the rounded twip edges, so the splitter fills the gap from tree to grid.
void TestMainLayout::controllerLaysOutOnResize()
{
    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    QCOMPARE(window->logicalDpiX(), 96);
    QCOMPARE(window->logicalDpiY(), 96);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->frameGeometry().size(), QSize(820, 600));

    QCOMPARE(geometryOf(*window, "ftv"), QRect(7, 40, 280, 283));
    QCOMPARE(geometryOf(*window, "vsFiles"), QRect(293, 80, 520, 243));
    QCOMPARE(geometryOf(*window, "imgSpliter"), QRect(287, -667, 6, 1334));
    QCOMPARE(geometryOf(*window, "lblFilter"), QRect(293, 44, 40, 20));
    QCOMPARE(geometryOf(*window, "cmbFilterPattern"), QRect(340, 40, 130, 22));
    QCOMPARE(geometryOf(*window, "udMoveUpDown"), QRect(796, 40, 17, 22));
    QCOMPARE(geometryOf(*window, "cmdInvertSelection"), QRect(719, 325, 94, 24));
    QCOMPARE(geometryOf(*window, "cmdDeselectAll"), QRect(639, 325, 80, 24));
    QCOMPARE(geometryOf(*window, "cmdSelectAll"), QRect(565, 325, 74, 24));
    QCOMPARE(geometryOf(*window, "tabFN"), QRect(67, 327, 600, 200));
    QCOMPARE(geometryOf(*window, "cmdPreview"), QRect(673, 372, 80, 27));
    QCOMPARE(geometryOf(*window, "cmdApply"), QRect(673, 403, 80, 27));
    QCOMPARE(geometryOf(*window, "cmdUndo"), QRect(673, 433, 80, 27));
    QCOMPARE(geometryOf(*window, "cmdReset"), QRect(673, 463, 80, 27));
    QCOMPARE(geometryOf(*window, "cmdExit"), QRect(673, 494, 80, 33));
}

void TestMainLayout::controllerKeepsMinimumHeight()
{
    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(820, 300);
    QTRY_COMPARE(window->frameGeometry().size(), QSize(820, 400));
    // tabFN top = 6000 - 300 - 3000 - 800 twips
    QCOMPARE(geometryOf(*window, "tabFN"), QRect(67, 127, 600, 200));
}

void TestMainLayout::controllerKeepsMinimumWidth()
{
    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Tab strip, gap and button column are 10300 twips; the window becomes
    // 10600 twips (706.67 pixels) wide.
    window->resize(500, 600);
    QTRY_COMPARE(window->frameGeometry().size(), QSize(707, 600));
    QCOMPARE(geometryOf(*window, "tabFN").left(), 10);
    QCOMPARE(geometryOf(*window, "cmdPreview").left(), 617);
}

void TestMainLayout::controllerSkipsMinimized()
{
    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect treeBefore = geometryOf(*window, "ftv");

    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(window->isMinimized());
    window->resize(1000, 700);
    QCoreApplication::processEvents();
    QCOMPARE(geometryOf(*window, "ftv"), treeBefore);

    window->setWindowState(Qt::WindowNoState);
    // 1000 x 700 pixels: tree (15000 - 300) * 35 % = 5145 twips = 343 pixels
    QTRY_COMPARE(geometryOf(*window, "ftv"), QRect(7, 40, 343, 383));
}

void TestMainLayout::controllerSplitterDrop_data()
{
    QTest::addColumn<bool>("onTree");
    QTest::addColumn<int>("x");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("tree");
    QTest::addColumn<QRect>("splitter");
    QTest::addColumn<QRect>("grid");
    QTest::addColumn<int>("comboLeft");

    QTest::newRow("drop/tree") << true << 60 << QByteArray("imgSpliter") << QRect(7, 40, 60, 283)
                               << QRect(67, -667, 6, 1334) << QRect(73, 80, 740, 243) << 120;
    QTest::newRow("drop/tree-too-far-left") << true << 5 << QByteArray("imgSpliter") << QRect(7, 40, 280, 283)
                                            << QRect(287, -667, 6, 1334) << QRect(293, 80, 520, 243) << 340;
    QTest::newRow("drop/grid") << false << 30 << QByteArray("imgSpliter") << QRect(7, 40, 310, 283)
                               << QRect(317, -667, 6, 1334) << QRect(323, 80, 490, 243) << 370;
    QTest::newRow("drop/grid-past-middle") << false << 120 << QByteArray("imgSpliter") << QRect(7, 40, 280, 283)
                                           << QRect(287, -667, 6, 1334) << QRect(293, 80, 520, 243) << 340;
    QTest::newRow("drop/other-control") << true << 60 << QByteArray("cmdApply") << QRect(7, 40, 280, 283)
                                        << QRect(287, -667, 6, 1334) << QRect(293, 80, 520, 243) << 340;
}

void TestMainLayout::controllerSplitterDrop()
{
    QFETCH(bool, onTree);
    QFETCH(int, x);
    QFETCH(QByteArray, name);
    QFETCH(QRect, tree);
    QFETCH(QRect, splitter);
    QFETCH(QRect, grid);
    QFETCH(int, comboLeft);

    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect tabBefore = geometryOf(*window, "tabFN");
    const QRect invertBefore = geometryOf(*window, "cmdInvertSelection");

    auto* target = window->findChild<QAbstractScrollArea*>(QString::fromLatin1(onTree ? "ftv" : "vsFiles"));
    QVERIFY(target);
    sendSplitterDrop(target, QPoint(x, 10), name);

    QCOMPARE(geometryOf(*window, "ftv"), tree);
    QCOMPARE(geometryOf(*window, "imgSpliter"), splitter);
    QCOMPARE(geometryOf(*window, "vsFiles"), grid);
    QCOMPARE(geometryOf(*window, "lblFilter").left(), grid.left());
    QCOMPARE(geometryOf(*window, "cmbFilterPattern").left(), comboLeft);
    QCOMPARE(geometryOf(*window, "tabFN"), tabBefore);
    QCOMPARE(geometryOf(*window, "cmdInvertSelection"), invertBefore);
}

void TestMainLayout::controllerResizeDiscardsDrag()
{
    MainLayoutWidgets widgets;
    auto window = makeWindow(widgets);
    attachController(*window, widgets);
    window->resize(820, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    sendSplitterDrop(window->findChild<QAbstractScrollArea*>(QStringLiteral("ftv")), QPoint(60, 10),
        QByteArrayLiteral("imgSpliter"));
    QCOMPARE(geometryOf(*window, "ftv").width(), 60);

    window->resize(821, 600);
    // (12315 - 300) * 35 % = 4205.25 twips
    QTRY_COMPARE(geometryOf(*window, "ftv"), QRect(7, 40, 280, 283));
    QCOMPARE(geometryOf(*window, "vsFiles"), QRect(294, 80, 520, 243));
}

QTEST_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
