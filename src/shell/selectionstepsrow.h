#pragma once

#include <QObject>

class FileGridModel;
class KeyFilteredLineEdit;
class QLabel;
class QWidget;
class UpDown;

// The row above the grid's right edge: "Selection Steps" and "Start From",
// which check every step-th row of the grid from a start row on, and
// udMoveUpDown, which moves the checked rows. The controls are made as
// children of parent, in the tab order, for the window's layout to place.
class SelectionStepsRow : public QObject {
public:
    SelectionStepsRow(FileGridModel& grid, QWidget* parent);

    // The start-up texts "0" and "1".
    void Reset();
    // What the arrows of udMoveUpDown do (also Alt+Up and Alt+Down).
    void MoveRows(bool up);

    QLabel* lblSelectionSteps = nullptr;
    KeyFilteredLineEdit* txtSteps = nullptr;
    UpDown* udSteps = nullptr;
    QLabel* lblStartStepFrom = nullptr;
    KeyFilteredLineEdit* txtStartStepsFrom = nullptr;
    UpDown* udStartStepsFrom = nullptr;
    UpDown* udMoveUpDown = nullptr;

private:
    void txtSteps_Change();

    FileGridModel& m_grid;
};
