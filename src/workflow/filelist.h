#pragma once

#include "base/filestore.h"
#include "base/folderwatch.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <dirent.h>

class ProgressReporter;

// A listing of the folder open as folderFd on a descriptor of its own, read
// from its first entry; null when the folder cannot be listed or entered
// (then *error, when given, says why). The caller closedir()s it.
DIR* OpenListing(int folderFd, QString* error);

// The hidden file list (File1, fleSubFolderFiles): the regular files of one
// folder that match a wildcard pattern, hidden files (a leading ".") and
// folders left out, sorted by name without regard to case, read into a
// store of listed files.
class FileList {
public:
    FileList();

    // Reads the folder open as folderFd afresh and adds its files to store as
    // files of folder, in the listing order. False, with the system's
    // description in *error, when the folder cannot be read; the store then
    // gets none of its files. progress hears of every file read.
    bool ListInto(int folderFd, FileStore& store, qint32 folder, QString* error = nullptr,
        ProgressReporter* progress = nullptr) const;

    // "*" any run of characters, "?" any one character, several patterns
    // separated by ";", letters compared without regard to case; a pattern
    // ending in ".*" also matches names without a dot ("*.*" matches every
    // file). A pattern that holds "/" or NUL is refused: false, the old
    // pattern stays.
    bool SetPattern(const QString& pattern, QString* error = nullptr);
    QString Pattern() const;

    // For a list whose files are only renamed, never shown (the sub-folder
    // walk's): where the folder's own entry of a regular file gives its
    // inode (a local file system that lists the files' own inodes), no
    // status call is made, and the size and time stay 0. Links, and every
    // entry of another file system, are read as always.
    void SetNamesOnly(bool on) { m_namesOnly = on; }
    // While set, each read also hands every entry's raw name to names
    // (hidden names and folders included), as the folder holds them.
    void KeepFolderNames(FolderNames* names) { m_folderNames = names; }
    // Folders as rows too ("Include Folders"): every folder of the listing
    // but hidden ones, whatever the pattern, as FileKind::Folder with its
    // inode and time; a link to a folder is listed as a link, never
    // followed. Off: files and links to files only.
    void SetIncludeFolders(bool on) { m_withFolders = on; }
    bool IncludesFolders() const { return m_withFolders; }
    // While set, each read also appends to names the raw name of every entry
    // that is, or may be, a folder (not hidden; the file system did not
    // tell its kind), for a walk below the folder.
    void KeepSubFolders(std::vector<QByteArray>* names) { m_subFolders = names; }

    // Whether a bare name (or its raw bytes) matches the current pattern.
    bool Matches(const QString& name) const;
    bool Matches(QByteArrayView rawName) const;

    // The listing order: names compared without regard to case, names that
    // differ only in case ordered by their exact characters. <0, 0, >0.
    static int CompareNames(const QString& a, const QString& b);
    // The same order for names as the folder holds them.
    static int CompareRawNames(QByteArrayView a, QByteArrayView b);

private:
    QString m_pattern;
    // The pattern compiled once: its alternatives with letters case-folded;
    // a pattern that matches every name is not matched at all.
    QStringList m_alternatives;
    bool m_matchesAll = true;
    FolderNames* m_folderNames = nullptr;
    std::vector<QByteArray>* m_subFolders = nullptr;
    bool m_namesOnly = false;
    bool m_withFolders = false;
};

// The entries name of folderFd lists as rows, one each, added to store as
// entries of folder as FileList::ListInto adds them (a file or a link to
// one; with withFolders a folder or a link to one): for the files the user
// picked one by one. A name that is not there, hidden, or of another kind
// is left out. Returns the ids added, in the order of names.
std::vector<FileId> ListNamedEntries(
    int folderFd, FileStore& store, qint32 folder, const std::vector<QByteArray>& names, bool withFolders);

// The files of the folder at path that pattern matches, in a store of their
// own with that one folder (opened here, no watch): for tests and tools.
// nullopt when the folder cannot be read.
std::optional<FileStore> ListFolderFiles(
    const QString& path, const QString& pattern = QStringLiteral("*.*"), QString* error = nullptr);
