#pragma once

// The designed sizes and tops of the main window's controls, in twips
// (1/1440 inch). The layout keeps these and places everything else from
// the window's size.
struct MainWindowDesign {
    // Initial outer size of the window.
    static constexpr int WindowWidth = 16500; // wide enough that the selection buttons clear the tab headings
    static constexpr int WindowHeight = 10800;

    static constexpr int Margin = 100;
    static constexpr int SplitterWidth = 100;
    static constexpr int TreeTop = 120;

    // The row above the grid: filter on the left, selection steps on the right.
    static constexpr int RowTop = 120;
    static constexpr int LabelHeight = 255;
    static constexpr int LabelTopOffset = 45; // labels sit this far below the row top
    static constexpr int LblFilterWidth = 450;
    static constexpr int CmbFilterPatternWidth = 1800;
    static constexpr int CmbFilterPatternHeight = 315;
    static constexpr int LblSelectionStepsWidth = 1500;
    static constexpr int LblStartStepFromWidth = 1100;
    static constexpr int StepBoxWidth = 500;
    static constexpr int StepBoxHeight = 315;
    static constexpr int UpDownWidth = 255;
    static constexpr int UpDownHeight = 315;

    static constexpr int GridTop = 540;

    static constexpr int SelectionButtonWidth = 1500;
    static constexpr int SelectionButtonHeight = 330;
    static constexpr int SelectionButtonGap = 25;

    // Bottom band.
    static constexpr int TabWidth = 9600;
    static constexpr int TabHeight = 3150;
    static constexpr int CommandButtonWidth = 1200;
    static constexpr int CommandButtonHeight = 375;
    static constexpr int CommandButtonGap = 50;
    static constexpr int BandGap = 50; // tree/grid bottom to the tab strip
    static constexpr int StatusGap = 50; // tab strip bottom to the status bar
};
