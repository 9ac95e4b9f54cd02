#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class FileGridModel;

// The grid's selection commands. A row is selected when its check state is
// exactly 1; rows are numbered as in the grid (1..Rows()-1).

// Unchecks (2) every data row.
void UncheckAllRows(FileGridModel& grid);
// "Select All": checks (1) every data row.
void SelectAll(FileGridModel& grid);
// "Deselect All": unchecks (2) every data row.
void DeselectAll(FileGridModel& grid);
// "Invert Selection" and the right click on the grid: 1 becomes 2, any other
// state becomes 1.
void InvertSelection(FileGridModel& grid);

// Checks every step-th row from row start on, unchecking nothing: 10 rows,
// start 2, step 3 check rows 2, 5 and 8. A step below 1 checks nothing.
void ApplySelectionSteps(FileGridModel& grid, qint16 start, qint16 step);

// The arrows of udMoveUpDown: every checked row moves one place down (up);
// adjacent checked rows move as one block. Nothing moves when the grid has no
// data row, when no row is checked, or when the last (first) row is checked.
// True when rows moved.
bool MoveSelectionDown(FileGridModel& grid);
bool MoveSelectionUp(FileGridModel& grid);

// The value of a "Selection Steps" or "Start From" box: the text without
// leading and trailing spaces, when it is a whole number 0..32767 written in
// digits ("00" is 0); nullopt for an empty box and for anything else, which
// the boxes treat like an empty one.
std::optional<qint16> SelectionBoxValue(const QString& sData);
