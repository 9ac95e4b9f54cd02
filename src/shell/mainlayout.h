#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QMainWindow;
class QWidget;

// Lengths in twips, single precision, as the layout rules compute them.
struct TwipsRect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The main window's placed controls, in the coordinates of the window's
// central area; sbGeneral only contributes its height.
struct MainLayoutControls {
    TwipsRect ftv;
    TwipsRect imgSpliter;
    TwipsRect vsFiles;
    TwipsRect lblFilter;
    TwipsRect cmbFilterPattern;
    TwipsRect lblSelectionSteps;
    TwipsRect txtSteps;
    TwipsRect udSteps;
    TwipsRect lblStartStepFrom;
    TwipsRect txtStartStepsFrom;
    TwipsRect udStartStepsFrom;
    TwipsRect udMoveUpDown;
    TwipsRect cmdSelectAll;
    TwipsRect cmdDeselectAll;
    TwipsRect cmdInvertSelection;
    TwipsRect tabFN;
    TwipsRect cmdPreview;
    TwipsRect cmdApply;
    TwipsRect cmdUndo;
    TwipsRect cmdReset;
    TwipsRect cmdExit;
    float sbGeneralHeight = 0;
};

struct MainLayoutResult {
    // The window's outer size after the two minimum rules.
    float WindowWidth = 0;
    float WindowHeight = 0;
    MainLayoutControls Controls;
};

// The resize rules: from the window's outer size and the designed sizes and
// tops of the controls (the other members of designed are not read), where
// every control goes. The caller skips this while the window is minimized.
MainLayoutResult layoutMainWindow(float windowWidth, float windowHeight, const MainLayoutControls& designed);

// A splitter dropped at x inside the tree (twips from the tree's left edge).
// Moves tree, splitter, grid and the filter row; false (nothing moved) when x
// is below 100.
bool dropSplitterOnTree(MainLayoutControls& controls, float windowWidth, float x);
// A splitter dropped at x inside the grid. Moves the same controls; false
// (nothing moved) when the grid would keep less than 100 of width or its left
// edge would pass the middle of the window.
bool dropSplitterOnGrid(MainLayoutControls& controls, float windowWidth, float x);

// Keeps frmMain's controls in place on every resize and carries out the drag
// of the splitter bar imgSpliter onto the tree or the grid. Controls are found
// by object name; their sizes and tops are taken as they were laid out when
// the controller was made. Lengths convert at the screen's real resolution.
class MainLayoutController : public QObject {
    Q_OBJECT
public:
    explicit MainLayoutController(QMainWindow* window);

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

    // The drag's mime format; its data is the dragged control's name.
    static QString DragFormat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control(const char* name) const;
    void apply(const MainLayoutControls& controls);
    void startSplitterDrag();
    bool handleDrop(QObject* target, QEvent* event);

    QMainWindow* m_window;
    QHash<QString, QWidget*> m_controls;
    MainLayoutControls m_designed;
    MainLayoutControls m_current;
    bool m_laying = false;
};
