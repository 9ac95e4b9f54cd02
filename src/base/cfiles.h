#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// One renamed-file record: a file's bare name before and after renaming and
// the grid row (1-based; row 0 is the heading row) that shows it.
struct CFile {
    QString OriginalFile;
    QString NewFile;
    qint32 RowLocation = 0;
};

// The rename plan: an ordered list of records, positions counted from 1.
// Copies share the records until one of them changes, so keeping the plan
// as the undo list costs nothing per record.
class CFiles {
public:
    bool Add(const CFile& oFile);
    qint32 Count() const;
    // Throws std::out_of_range for a position outside 1..Count().
    const CFile& Item(qint32 iIndex) const;
    bool Remove(qint32 iIndex);
    // Removes the records at these positions (as they are before the call) in
    // one pass; positions that do not exist are ignored.
    void RemovePositions(const std::vector<qint32>& positions);

private:
    std::vector<CFile>& items(); // the records, no longer shared
    const std::vector<CFile>& items() const;

    std::shared_ptr<std::vector<CFile>> m_items;
};
