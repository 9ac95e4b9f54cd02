#pragma once

#include "base/fileops.h"
#include "base/filestore.h"
#include "rules/names.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

// A store of listed files made of names alone (one folder, no descriptor):
// what the rules read of a listing.
inline FileStore StoreOf(const QStringList& names, const QString& folder = QStringLiteral("/"))
{
    FileStore store;
    const qint32 f = store.AddFolder(folder);
    for (const QString& name : names) {
        const FileId id = store.Add(f, EncodeFileName(name));
        store.SetExtension(id, GetExtension(name));
    }
    return store;
}

// Every file of a store, in the order of their ids.
inline std::vector<FileId> AllFiles(const FileStore& store)
{
    std::vector<FileId> files(size_t(store.Count()));
    std::iota(files.begin(), files.end(), FileId(0));
    return files;
}

// The files of a store but those at the given (0-based) places.
inline std::vector<FileId> FilesBut(const FileStore& store, const std::vector<int>& left)
{
    std::vector<FileId> files;
    for (FileId id = 0; id < FileId(store.Count()); ++id)
        if (std::find(left.cbegin(), left.cend(), int(id)) == left.cend())
            files.push_back(id);
    return files;
}
