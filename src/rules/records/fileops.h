#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>

// File names on disk are byte strings, usually UTF-8. DecodeFileName turns
// them into text without loss: bytes that are not valid UTF-8 become the
// code points U+DC80..U+DCFF, which EncodeFileName turns back into the same
// bytes. Every path handed to the operating system goes through
// EncodeFileName, so a name that is not valid UTF-8 is still renamed
// correctly (or fails), never mangled.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// The system's description of an errno value.
QString SystemErrorText(int code);

// The path without links, "." or ".."; empty when it cannot be resolved.
QString ResolvedPath(const QString& path);

// Owns a file descriptor and closes it on every way out.
class UniqueFd {
public:
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {
    }
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Renames one file by full paths and never replaces an existing file:
// renameat2(RENAME_NOREPLACE), or link + unlink where the file system lacks
// that flag. A change of letter case only, or no change at all, succeeds.
// A new name that is empty, "." or "..", holds a NUL or is too long, or a
// source that is a folder, fails without touching anything. On failure, *error (when given) receives the
// system's description.
bool RenameFileNoReplace(const QString& fromPath, const QString& toPath, QString* error);

// The shared helper used by every batch rename: true when the file was renamed.
bool RenameOneFile(const QString& fromPath, const QString& toPath);

// True when name can stand as the last component of a path in its folder:
// not empty, not "." or "..", no "/" and no NUL, at most 255 bytes encoded.
// Callers that join a folder and a generated name check it first, so that a
// name cannot move a file into another folder.
bool IsPlainFileName(const QString& name);

// Whether the folder open as dirFd compares names without regard to case:
// known file systems (FAT, exFAT, NTFS, ext4 with case folding) by their
// kind, others by looking up probeName, an entry of the folder, with the case
// of its letters turned. False when nothing tells.
bool FolderIgnoresCase(int dirFd, const QByteArray& probeName);

// Calls visit with the raw name of every entry of the folder open as dirFd
// (files, folders and hidden names alike; not "." and ".."), read afresh.
// False when the folder cannot be read to its end.
bool ForEachEntryName(int dirFd, const std::function<void(const char* rawName)>& visit);

// The current folder, opened once when it is listed. Apply and Undo rename
// through this descriptor, so they act on the folder the user saw; before
// they do, StillNamedBy tells whether the folder's path still leads to it.
class ListedFolder {
public:
    ListedFolder() = default;
    ~ListedFolder();
    ListedFolder(const ListedFolder&) = delete;
    ListedFolder& operator=(const ListedFolder&) = delete;

    // Opens folderPath (a folder, links followed as any path is); false when
    // it cannot be opened. The folder opened before is closed either way.
    bool Open(const QString& folderPath);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // True when folderPath names the opened folder (same device and inode).
    bool StillNamedBy(const QString& folderPath) const;
    // ForEachEntryName and FolderIgnoresCase on the opened folder; false when
    // it is not open.
    bool ForEachEntry(const std::function<void(const char* rawName)>& visit) const;
    bool IgnoresCase(const QString& probeName) const;

private:
    int m_fd = -1;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

// Renames files inside one folder by their bare names, with the rules of
// RenameFileNoReplace. The folder is opened and its sub-folders are noted
// once, so a batch looks up only the names, and every rename stays inside
// that folder even if it is moved meanwhile. A name that is not a plain file
// name fails; so does one that was a folder when the renamer was made.
class FolderRenamer {
public:
    explicit FolderRenamer(const QString& folderPath); // ends in "/"
    // A folder that is already open: the renamer works on its own copy of
    // folderFd and never by path (if no copy can be made, every rename fails).
    explicit FolderRenamer(int folderFd);
    // Renames inside the folder that listed holds open (a duplicate of its
    // descriptor); folderPath is opened instead when listed is null or closed.
    FolderRenamer(const ListedFolder* listed, const QString& folderPath);
    ~FolderRenamer();
    FolderRenamer(const FolderRenamer&) = delete;
    FolderRenamer& operator=(const FolderRenamer&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // A rename to the same name succeeds when the file is there and is a
    // file (or a link to one), and fails otherwise.
    bool Rename(const QString& fromName, const QString& toName);

    enum class ExchangeResult { Exchanged, Failed, NotOffered };
    // Swaps two files' names in one step (renameat2 RENAME_EXCHANGE). Both
    // must be files; NotOffered when the file system has no such call, and
    // then nothing was changed.
    ExchangeResult Exchange(const QString& name, const QString& otherName);
    // Whether the folder compares names without regard to case: known file
    // systems (FAT, exFAT, NTFS, ext4 with case folding) by their kind,
    // others by looking up an existing name in another case.
    bool CaseInsensitive();
    // True when the folder has an entry of that name (of any kind).
    bool Exists(const QString& name) const;

private:
    void noteFolders();

    QString m_folderPath;
    int m_fd;
    QSet<QByteArray> m_folders; // encoded names of the folder's sub-folders
    bool m_kindsKnown = true; // false: ask the file system for every name
    bool m_byPath = true; // the folder could not be opened: rename by path
    QByteArray m_caseProbe; // a listed name that has letters, for CaseInsensitive
    int m_caseInsensitive = -1;
};
