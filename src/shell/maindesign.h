#pragma once

// The designed sizes and tops of the main window's controls and the numbers
// of its resize rules, in twips (1/1440 inch). The layout keeps the sizes
// and tops and places everything else from the window's size.
struct MainWindowDesign {
    // Initial outer size of the window.
    static constexpr int WindowWidth = 16500; // wide enough that the selection buttons clear the tab headings
    static constexpr int WindowHeight = 10800;
    // The smallest outer height; a lower window is made this high.
    static constexpr int MinimumHeight = 6000;
    // Qt's minimum size leaves out the frame, the title and the menu bar that
    // MinimumHeight includes; this many pixels stand for them.
    static constexpr int FramePixels = 60;
    // A window narrower than the bottom band is made this much wider than it.
    static constexpr int WidthAllowance = 300;
    // The tab strip's bottom stays this far above the status bar, counting
    // the frame, title and menu bar of the outer height.
    static constexpr int BottomAllowance = 800;

    static constexpr int Margin = 100;
    static constexpr int TreeTop = 120;
    // Tree and grid share the width left of the margins in percent.
    static constexpr int TreeShare = 35;
    static constexpr int GridShare = 65;
    // The splitter bar reaches far above and below the window, so that it
    // never shows an end.
    static constexpr int SplitterTop = -10000;
    static constexpr int SplitterHeight = 20000;

    // The row above the grid: filter on the left, selection steps on the right.
    static constexpr int RowTop = 120;
    static constexpr int LabelHeight = 255;
    static constexpr int LabelTopOffset = 45; // labels sit this far below the row top
    static constexpr int LabelGap = 100; // a caption to its box
    static constexpr int UpDownGap = 200; // an up-down to the next caption
    static constexpr int LblFilterWidth = 450;
    static constexpr int CmbFilterPatternWidth = 1800;
    static constexpr int CmbFilterPatternHeight = 315;
    // Where the grid is too narrow for both rows at their widths, the filter
    // list gives way down to this, and stays this far from "Selection Steps".
    static constexpr int CmbFilterPatternLeast = 900;
    static constexpr int FilterRowGap = 200;
    // "Include Folders" and "List Sub-Folders", this far apart; where they
    // do not fit in the filter row they take a row of their own at the
    // grid's top, which then starts GridTop + CheckBoxRow.
    static constexpr int CheckBoxHeight = 315;
    static constexpr int CheckBoxGap = 200;
    static constexpr int CheckBoxRow = 420;
    static constexpr int LblSelectionStepsWidth = 1500;
    static constexpr int LblStartStepFromWidth = 1100;
    static constexpr int StepBoxWidth = 500;
    static constexpr int StepBoxHeight = 315;
    static constexpr int UpDownWidth = 255;
    static constexpr int UpDownHeight = 315;

    static constexpr int GridTop = 540;
    // A grid shortened for the selection buttons keeps its heading and a
    // row; a lower window is made higher.
    static constexpr int GridLeastHeight = 600;
    // Where the grid's rows are measured, it keeps its heading and this many
    // rows: first the rule panel gets lower, down to its least, then the
    // window higher.
    static constexpr int GridLeastRows = 5;

    static constexpr int SelectionButtonWidth = 1500;
    static constexpr int SelectionButtonHeight = 330;
    static constexpr int SelectionButtonGap = 25;
    // The selection buttons reach down beside the tab headings; they keep
    // this far right of the last heading, else they shrink towards their
    // captions' widths, else they take a row of their own under the grid.
    static constexpr int HeadingClearance = 100;

    // Bottom band.
    static constexpr int TabWidth = 9600;
    static constexpr int TabHeight = 3150;
    static constexpr int CommandButtonWidth = 1200;
    static constexpr int CommandButtonHeight = 375;
    static constexpr int CommandButtonGap = 50;
    static constexpr int BandGap = 50; // tree/grid bottom to the tab strip
    // The rule panel keeps its headings and this much of its page (which
    // scrolls), and never gets lower than the column of commands beside it.
    static constexpr int TabPageLeast = 900;
};
