#include "workflow/selection.h"

#include "workflow/filegridmodel.h"

#include <numeric>
#include <utility>
#include <vector>

void UncheckAllRows(FileGridModel& grid)
{
    if (grid.Rows() >= 2)
        grid.SetAllCheckStates(FileGridModel::Unchecked);
}

void SelectAll(FileGridModel& grid)
{
    if (grid.Rows() > 1)
        grid.SetAllCheckStates(FileGridModel::Checked);
}

void DeselectAll(FileGridModel& grid)
{
    if (grid.Rows() > 1)
        grid.SetAllCheckStates(FileGridModel::Unchecked);
}

void InvertSelection(FileGridModel& grid)
{
    if (grid.Rows() < 2)
        return;
    FileGridModel::BatchUpdate batch(grid);
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetCheckState(
            r, grid.CheckState(r) == FileGridModel::Checked ? FileGridModel::Unchecked : FileGridModel::Checked);
}

void ApplySelectionSteps(FileGridModel& grid, qint16 start, qint16 step)
{
    if (step < 1)
        return;
    const int last = grid.Rows() - 1;
    FileGridModel::BatchUpdate batch(grid);
    int k = 0;
    for (int r = start; r <= last; ++r, ++k) {
        // The heading row is no data row; a start below 1 only shifts the count.
        if (k % step == 0 && r >= 1)
            grid.SetCheckState(r, FileGridModel::Checked);
    }
}

namespace {

// Runs the row swaps on a list of row numbers and the check marks that travel
// with them, then hands the grid the new order in one change.
bool moveSelection(FileGridModel& grid, bool down)
{
    const int rows = grid.Rows();
    if (rows < 2)
        return false;
    const int last = rows - 1;
    if (grid.IsRowChecked(down ? last : 1))
        return false;
    std::vector<int> order(static_cast<size_t>(last));
    std::iota(order.begin(), order.end(), 1);
    // The blocked end row is unchecked, so the loops start one row in.
    bool any = false;
    auto checkedAt = [&](int pos) { return grid.IsRowChecked(order[size_t(pos - 1)]); };
    if (down) {
        for (int i = last - 1; i >= 1; --i) {
            if (checkedAt(i)) {
                std::swap(order[size_t(i - 1)], order[size_t(i)]);
                any = true;
            }
        }
    } else {
        for (int i = 2; i <= last; ++i) {
            if (checkedAt(i)) {
                std::swap(order[size_t(i - 1)], order[size_t(i - 2)]);
                any = true;
            }
        }
    }
    if (any)
        grid.SetRowOrder(order);
    return any;
}

} // namespace

bool MoveSelectionDown(FileGridModel& grid)
{
    return moveSelection(grid, true);
}

bool MoveSelectionUp(FileGridModel& grid)
{
    return moveSelection(grid, false);
}

std::optional<qint16> SelectionBoxValue(const QString& sData)
{
    qsizetype from = 0;
    qsizetype to = sData.size();
    while (from < to && sData[from] == QLatin1Char(' '))
        ++from;
    while (to > from && sData[to - 1] == QLatin1Char(' '))
        --to;
    if (from == to)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = sData[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 32767)
            return std::nullopt;
    }
    return qint16(value);
}
