#pragma once

#include "base/fileops.h"
#include "base/filestore.h"
#include "rules/names.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <vector>

// The listed files a fuzzer's preview reads: a store of one folder (no
// descriptor) holding every name it made, and the files checked, in order.
struct FuzzFiles {
    FuzzFiles() { store.AddFolder(QStringLiteral("/")); }
    void Add(const QString& name, bool isChecked)
    {
        const FileId id = store.Add(0, EncodeFileName(name));
        store.SetExtension(id, GetExtension(name));
        names.push_back(name);
        if (isChecked)
            checked.push_back(id);
    }

    FileStore store;
    std::vector<QString> names; // by file id, as made
    std::vector<FileId> checked;
};

inline QString FuzzText(FuzzedDataProvider& in, size_t maxLength)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxLength));
}
