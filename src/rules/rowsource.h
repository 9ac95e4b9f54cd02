#pragma once

#include <QString>

// What a preview generator reads of the file grid. Rows are numbered as in the
// grid: 1 to Rows() - 1 are data rows, row 0 is the heading row.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int Rows() const = 0;
    virtual bool IsRowChecked(int row) const = 0; // check state is exactly 1
    virtual QString FileNameCell(int row) const = 0; // column 0
    virtual QString ExtensionCell(int row) const = 0; // column 4
};
