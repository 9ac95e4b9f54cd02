#pragma once

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class QMainWindow;
class QStatusBar;
class QWidget;

// Lengths in twips, single precision, as the layout rules compute them.
struct TwipsRect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// One T for each control the layout places.
template <class T> struct MainLayoutParts {
    T ftv {};
    T imgSpliter {};
    T imgBandSplitter {};
    T vsFiles {};
    T lblFilter {};
    T cmbFilterPattern {};
    T chkIncludeFolders {};
    T chkListSubFolders {};
    T lblSelectionSteps {};
    T txtSteps {};
    T udSteps {};
    T lblStartStepFrom {};
    T txtStartStepsFrom {};
    T udStartStepsFrom {};
    T udMoveUpDown {};
    T cmdSelectAll {};
    T cmdDeselectAll {};
    T cmdInvertSelection {};
    T tabFN {};
    T cmdPreview {};
    T cmdApply {};
    T cmdUndo {};
    T cmdReset {};
    T cmdExit {};
};

// Calls f(a.x, b.x) for every control x of the two sets, in one order.
template <class A, class B, class F> void forEachLayoutPart(A& a, B& b, F f)
{
    f(a.ftv, b.ftv);
    f(a.imgSpliter, b.imgSpliter);
    f(a.imgBandSplitter, b.imgBandSplitter);
    f(a.vsFiles, b.vsFiles);
    f(a.lblFilter, b.lblFilter);
    f(a.cmbFilterPattern, b.cmbFilterPattern);
    f(a.chkIncludeFolders, b.chkIncludeFolders);
    f(a.chkListSubFolders, b.chkListSubFolders);
    f(a.lblSelectionSteps, b.lblSelectionSteps);
    f(a.txtSteps, b.txtSteps);
    f(a.udSteps, b.udSteps);
    f(a.lblStartStepFrom, b.lblStartStepFrom);
    f(a.txtStartStepsFrom, b.txtStartStepsFrom);
    f(a.udStartStepsFrom, b.udStartStepsFrom);
    f(a.udMoveUpDown, b.udMoveUpDown);
    f(a.cmdSelectAll, b.cmdSelectAll);
    f(a.cmdDeselectAll, b.cmdDeselectAll);
    f(a.cmdInvertSelection, b.cmdInvertSelection);
    f(a.tabFN, b.tabFN);
    f(a.cmdPreview, b.cmdPreview);
    f(a.cmdApply, b.cmdApply);
    f(a.cmdUndo, b.cmdUndo);
    f(a.cmdReset, b.cmdReset);
    f(a.cmdExit, b.cmdExit);
}

// The main window's placed controls, in the coordinates of the window's
// central area; sbGeneral only contributes its height. The two check boxes
// of the filter row take the widths their captions need (zero: not placed):
// right of the filter list where they fit before "Selection Steps", else in
// a row of their own above the grid, which then starts that much lower.
struct MainLayoutControls : MainLayoutParts<TwipsRect> {
    float sbGeneralHeight = 0;
    // What the controls' texts need, measured at their font: the row of tab
    // headings at the top of tabFN (the band right of it is empty), and the
    // narrowest each selection button may get with its caption whole. Zero:
    // nothing needed (no headings; buttons never narrower than designed).
    float tabHeadingsWidth = 0;
    float tabHeadingsHeight = 0;
    float cmdSelectAllLeast = 0;
    float cmdDeselectAllLeast = 0;
    float cmdInvertSelectionLeast = 0;
    // The filter list's designed width, which it takes again where there is
    // room (set by layoutMainWindow; zero: cmbFilterPattern's width).
    float cmbFilterPatternFullWidth = 0;
    // The grid's rows that stay in sight however low the window (zero: no
    // such rule), and what the grid measures: its heading with its frame and
    // scroll bar, and one row.
    int gridLeastRows = 0;
    float gridHeadingHeight = 0;
    float gridRowHeight = 0;
    // The rule panel's height as the user chose it with imgBandSplitter
    // (zero: tabFN's designed height). The panel gets lower where the grid
    // would keep fewer than gridLeastRows rows, down to its least.
    float rulePanelHeight = 0;
};

// Where the selection buttons went.
enum class SelectionButtonsPlace {
    Designed, // beside the tab headings, at their designed widths
    Narrowed, // beside the tab headings, narrower
    BelowGrid, // in a row of their own under a shortened grid
};

// The controls themselves, for the controller to place.
struct MainLayoutWidgets : MainLayoutParts<QWidget*> {
    QStatusBar* sbGeneral = nullptr;
};

struct MainLayoutResult {
    // The window's outer size after the two minimum rules.
    float WindowWidth = 0;
    float WindowHeight = 0;
    MainLayoutControls Controls;
    SelectionButtonsPlace SelectionButtons = SelectionButtonsPlace::Designed;
};

// The rectangles that show on screen, for checking that none covers another:
// every control but tabFN and the splitters as placed; tabFN as its row of
// headings and its page; imgSpliter as far as it shows between the tree and
// the grid (above and below it lies under other controls by design);
// imgBandSplitter left of the selection buttons where they reach down into
// its gap.
std::vector<std::pair<const char*, TwipsRect>> shownLayoutRects(const MainLayoutControls& controls);

// The resize rules: from the window's outer size and the designed sizes and
// tops of the controls (the other members of designed are not read), where
// every control goes. The caller skips this while the window is minimized.
MainLayoutResult layoutMainWindow(float windowWidth, float windowHeight, const MainLayoutControls& designed);

// A splitter dropped at x inside the tree (twips from the tree's left edge).
// Moves tree, splitter, grid and the filter row; false (nothing moved) when x
// is below 100.
bool dropSplitterOnTree(MainLayoutControls& controls, float windowWidth, float x);
// A splitter dropped at x inside the grid. Moves the same controls; false
// (nothing moved) when the grid would keep less than 100 of width, its left
// edge would pass the middle of the window, or the filter list would have to
// get narrower than its least width to stay clear of "Selection Steps".
bool dropSplitterOnGrid(MainLayoutControls& controls, float windowWidth, float x);

// The rule panel's height that puts the top of imgBandSplitter at y (twips
// in the window's central area), the panel's bottom staying where it is.
// layoutMainWindow keeps the result within its limits.
float rulePanelHeightAt(const MainLayoutControls& controls, float y);

// The designed sizes and tops of the main window's controls (MainWindowDesign).
MainLayoutControls designedMainLayout();

// Keeps the main window's controls in place: places them at once for the
// window's size, again on every resize, carries out the drag of the
// splitter bar imgSpliter onto the tree or the grid, and moves the rule
// panel's top with imgBandSplitter while it is dragged. The sizes and tops
// of designed stay; lengths convert at the screen's real resolution. A
// control left null in widgets is not placed.
class MainLayoutController : public QObject {
    Q_OBJECT
public:
    MainLayoutController(QMainWindow* window, const MainLayoutWidgets& widgets, const MainLayoutControls& designed);

    // The controls as they are placed now, in twips.
    MainLayoutControls Current() const;
    // The window's outer size in twips.
    float WindowWidthTwips() const;
    float WindowHeightTwips() const;

    // Lays the window out as a resize does.
    void Relayout();
    // A drop of the splitter at x pixels inside the tree or the grid.
    bool DropOnTree(int xPixels);
    bool DropOnGrid(int xPixels);

    // Lays out for imgBandSplitter's top at y pixels in the central area, as
    // its drag does.
    void DragBandSplitterTo(int yPixels);

    // The drag's mime format; its data is the dragged control's name.
    static QString DragFormat();

Q_SIGNALS:
    // The drag of imgBandSplitter ended with the rule panel this high (twips).
    void RulePanelHeightChosen(float twips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const MainLayoutControls& controls);
    void startSplitterDrag();
    bool handleDrop(QObject* target, QEvent* event);
    bool handleBandSplitter(QEvent* event);

    QMainWindow* m_window;
    MainLayoutWidgets m_widgets;
    MainLayoutControls m_designed;
    MainLayoutControls m_current;
    bool m_laying = false;
    // While imgBandSplitter is dragged: where in the bar it was taken.
    int m_bandGrab = -1;
    int m_baseMinimumHeight = -1; // the window's own, before the grid's rows raised it
};
