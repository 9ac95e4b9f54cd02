#pragma once

#include "rules/names.h"
#include "rules/rowsource.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <vector>

// The grid rows a fuzzer's preview reads: every name it made, each checked
// or not.
class FuzzRows : public RowSource {
public:
    int Rows() const override { return int(names.size()) + 1; }
    bool IsRowChecked(int row) const override { return checked.at(size_t(row - 1)); }
    QString FileNameCell(int row) const override { return names.at(size_t(row - 1)); }
    QString ExtensionCell(int row) const override { return GetExtension(names.at(size_t(row - 1))); }

    std::vector<QString> names;
    std::vector<bool> checked;
};

inline QString FuzzText(FuzzedDataProvider& in, size_t maxLength)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxLength));
}
