#pragma once

#include "base/filestore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class FileList;
class ListedFolder;

// A folder as the listing of a tree tells it apart from every other: its
// device and inode.
using FolderKey = std::pair<quint64, quint64>;

// The folders below one folder with the rows each lists ("List Sub-Folders").
struct ListedTree {
    struct Folder {
        QString Path; // ends in "/"
        // Opened through its parent's descriptor, its name not followed;
        // without a watch (ListedFolder::Adopt).
        std::shared_ptr<ListedFolder> Listed;
        qint32 Parent = -1; // index into Folders; -1: the folder the tree lies below
        FileStore Files; // its rows, as folder 0 of a store of its own
    };
    // Depth first: each folder, then the folders below it, in the listing's
    // order of their names.
    std::vector<Folder> Folders;
    // "PATH: why" for each folder that could not be opened or read; the
    // folders below it are not listed.
    QStringList Unreadable;
    qint64 FileCount = 0;
};

// Lists the files (as list lists them) of every folder below the folder open
// as rootFd, whose path is rootPath, to any depth: hidden folders and links
// to folders are not entered, and a folder met twice (through a bind mount)
// is listed once: seen holds the folders listed already and gets each one
// found. Several folders are read at once, each on a thread of its own,
// while this thread calls alive(files listed so far) before the first folder
// is read and then about every 50 ms; when it returns false the listing stops
// and nothing is returned.
std::optional<ListedTree> ListTree(int rootFd, const QString& rootPath, const FileList& list, std::set<FolderKey>& seen,
    const std::function<bool(qint64 filesListed)>& alive);

// Lets this process hold as many descriptors as its hard limit allows (a
// tree keeps one open per folder); the soft limit is often far lower.
void RaiseDescriptorLimit();
