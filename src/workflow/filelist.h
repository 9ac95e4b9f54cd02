#pragma once

#include "base/folderwatch.h"

#include "rules/generators.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <dirent.h>

class ProgressReporter;

// A listing of the folder open as folderFd on a descriptor of its own, read
// from its first entry; null when the folder cannot be listed or entered
// (then *error, when given, says why). The caller closedir()s it.
DIR* OpenListing(int folderFd, QString* error);

struct FileEntry {
    QString Name; // bare name, decoded with DecodeFileName
    qint64 Size = 0; // bytes
    qint64 ModifiedMs = 0; // last modification, milliseconds since the epoch (UTC)
    // The file's own inode where the folder's entry and the status call agree
    // on it (a regular file, not a link); 0 where that is not known.
    quint64 Inode = 0;
};

// The hidden file list (File1, fleSubFolderFiles): the regular files of one
// folder that match a wildcard pattern, hidden files (a leading ".") and
// folders left out, sorted by name without regard to case.
class FileList : public ListingSource {
public:
    FileList();

    // Reads the folder afresh (every call, even for the same path). False,
    // with the system's description in *error, when the folder cannot be
    // read; the entries are then empty and the path is still set.
    // progress hears of every file read.
    bool SetPath(const QString& path, QString* error = nullptr, ProgressReporter* progress = nullptr);
    // The same for a folder that is already open: the entries are read
    // through folderFd, and the list keeps a copy of it, which FolderFd hands
    // to the folder variants so that they rename inside that very folder.
    // path is only reported back by Path().
    bool SetFolder(int folderFd, const QString& path, QString* error = nullptr, ProgressReporter* progress = nullptr);
    // "*" any run of characters, "?" any one character, several patterns
    // separated by ";", letters compared without regard to case; a pattern
    // ending in ".*" also matches names without a dot ("*.*" matches every
    // file). A pattern that holds "/" or NUL is refused: false, the old
    // pattern stays. The listing is not re-read.
    bool SetPattern(const QString& pattern, QString* error = nullptr);
    QString Pattern() const;

    QString Path() const override; // as set, without a trailing "/" unless it is "/"
    int FolderFd() const override; // -1 after SetPath
    int ListCount() const override;
    QString List(int i) const override;
    quint64 ListedInode(int i) const override;
    const FileEntry& Entry(int i) const; // i in 0..ListCount()-1
    const std::vector<FileEntry>& Entries() const { return m_entries; }
    // Lets go of the entries (ListCount() becomes 0) and keeps the path, the
    // folder and the pattern: for a list whose rows the grid holds now, so
    // that a large folder is not kept twice.
    void ForgetEntries() { std::vector<FileEntry>().swap(m_entries); }
    // For a list whose entries are only renamed, never shown (the sub-folder
    // walk's): where the folder's own entry of a regular file gives its
    // inode (a local file system that lists the files' own inodes), no
    // status call is made, and Size and ModifiedMs stay 0. Links, and every
    // entry of another file system, are read as always.
    void SetNamesOnly(bool on) { m_namesOnly = on; }
    // While set, each read also hands every entry's raw name to names
    // (hidden names and folders included), as the folder holds them.
    void KeepFolderNames(FolderNames* names) { m_folderNames = names; }

    // Whether a bare name matches the current pattern.
    bool Matches(const QString& name) const;

    // The listing order: names compared without regard to case, names that
    // differ only in case ordered by their exact characters. <0, 0, >0.
    static int CompareNames(const QString& a, const QString& b);

private:
    bool readEntries(int folderFd, QString* error, ProgressReporter* progress);

    QString m_path;
    std::shared_ptr<const int> m_folderFd; // shared by copies, closed by the last
    QString m_pattern;
    // The pattern compiled once: its alternatives with letters case-folded;
    // a pattern that matches every name is not matched at all.
    QStringList m_alternatives;
    bool m_matchesAll = true;
    std::vector<FileEntry> m_entries;
    FolderNames* m_folderNames = nullptr;
    bool m_namesOnly = false;
};
