#include "shell/selectionstepsrow.h"

#include "rules/textconv.h"
#include "shell/tabs/keyrules.h"
#include "shell/tabs/ruletab.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"
#include "workflow/selection.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

SelectionStepsRow::SelectionStepsRow(FileGridModel& grid, QWidget* parent)
    : QObject(parent)
    , m_grid(grid)
{
    txtSteps = newBox("txtSteps", parent);
    lblSelectionSteps = newLabel(
        "lblSelectionSteps", QCoreApplication::translate("SelectionStepsRow", "Selection Steps"), txtSteps, parent);
    udSteps = newUpDown("udSteps", txtSteps, 0, 0, 99999,
        QCoreApplication::translate("SelectionStepsRow", "Selection steps up-down"), parent);
    txtStartStepsFrom = newBox("txtStartStepsFrom", parent);
    lblStartStepFrom = newLabel(
        "lblStartStepFrom", QCoreApplication::translate("SelectionStepsRow", "Start From"), txtStartStepsFrom, parent);
    udStartStepsFrom = newUpDown("udStartStepsFrom", txtStartStepsFrom, 1, 1, 99999,
        QCoreApplication::translate("SelectionStepsRow", "Start from up-down"), parent);
    udMoveUpDown = newUpDown("udMoveUpDown", nullptr, 0, 0, 10,
        QCoreApplication::translate("SelectionStepsRow", "Move selected rows"), parent);
    udMoveUpDown->UpButton()->setToolTip(
        QCoreApplication::translate("SelectionStepsRow", "Move the checked rows up (Alt+Up in the file list)"));
    udMoveUpDown->DownButton()->setToolTip(
        QCoreApplication::translate("SelectionStepsRow", "Move the checked rows down (Alt+Down in the file list)"));

    txtSteps->SetKeyRule(MainKeyRules::Digit);
    txtStartStepsFrom->SetKeyRule(MainKeyRules::Digit);
    // Either box runs the same handler.
    connect(txtSteps, &QLineEdit::textChanged, this, &SelectionStepsRow::txtSteps_Change);
    connect(txtStartStepsFrom, &QLineEdit::textChanged, this, &SelectionStepsRow::txtSteps_Change);
    connect(udMoveUpDown, &UpDown::DownClicked, this, [this] { MoveRows(false); });
    connect(udMoveUpDown, &UpDown::UpClicked, this, [this] { MoveRows(true); });
}

void SelectionStepsRow::Reset()
{
    setBoxText(txtSteps, QStringLiteral("0"));
    setBoxText(txtStartStepsFrom, QStringLiteral("1"));
}

void SelectionStepsRow::MoveRows(bool up)
{
    if (up)
        MoveSelectionUp(m_grid);
    else
        MoveSelectionDown(m_grid);
}

// A change of either box clears the selection, then checks every step-th row
// from "Start From" on. An empty or "0" start becomes "1", which runs the
// handler once more (for "Start From") before this run goes on.
void SelectionStepsRow::txtSteps_Change()
{
    UncheckAllRows(m_grid);
    const std::optional<qint16> step = SelectionBoxValue(txtSteps->text());
    if (!step || *step == 0)
        return;
    const QString from = TrimSpaces(txtStartStepsFrom->text());
    if (from.isEmpty() || from == QLatin1String("0"))
        setBoxText(txtStartStepsFrom, QStringLiteral("1"));
    // A start that is no number 0..32767 lies beyond every row.
    if (const std::optional<qint16> start = SelectionBoxValue(txtStartStepsFrom->text()))
        ApplySelectionSteps(m_grid, *start, *step);
}
