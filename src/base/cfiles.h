#pragma once

#include "base/filestore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// One renamed-file record: which file of the store, and the bare name it is
// to get. Its old name is the store's.
struct CFile {
    FileId File = kNoFile;
    QString NewFile;
};

// The rename plan: an ordered list of records, positions counted from 1.
// The new names are kept encoded (the bytes the folder will hold), one after
// the other in one block, so a record costs 12 bytes and its name. Copies
// share the records until one of them changes.
class CFiles {
public:
    CFiles();
    ~CFiles();
    CFiles(const CFiles&);
    CFiles& operator=(const CFiles&);
    CFiles(CFiles&&) noexcept;
    CFiles& operator=(CFiles&&) noexcept;

    bool Add(const CFile& oFile) { return Add(oFile.File, oFile.NewFile); }
    bool Add(FileId file, QStringView newName);
    void Reserve(qsizetype records, qsizetype nameBytes);
    qint32 Count() const;
    // Positions 1..Count(); others throw std::out_of_range.
    CFile Item(qint32 iIndex) const;
    FileId File(qint32 iIndex) const;
    QString NewFile(qint32 iIndex) const;
    // The new name's bytes, without and with the NUL after them.
    QByteArrayView RawNewFile(qint32 iIndex) const;
    const char* RawNewFileZ(qint32 iIndex) const;
    // The position of a file's record; 0 when the plan has none.
    qint32 PositionOf(FileId file) const;
    bool Remove(qint32 iIndex);
    // Removes the records at these positions (as they are before the call) in
    // one pass; positions that do not exist are ignored.
    void RemovePositions(const std::vector<qint32>& positions);

private:
    struct Record {
        FileId File;
        quint32 Offset; // into Names
        quint16 Length;
    };
    struct Data {
        std::vector<Record> Records;
        QByteArray Names;
        mutable std::vector<qint32> PositionOf; // by FileId; built when first asked
    };
    Data& data(); // the records, no longer shared
    const Record& record(qint32 iIndex) const;

    std::shared_ptr<Data> m_data;
};
