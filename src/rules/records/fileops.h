#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// File names on disk are byte strings, usually UTF-8. DecodeFileName turns
// them into text without loss: bytes that are not valid UTF-8 become the
// code points U+DC80..U+DCFF, which EncodeFileName turns back into the same
// bytes. Every path handed to the operating system goes through
// EncodeFileName, so a name that is not valid UTF-8 is still renamed
// correctly (or fails), never mangled.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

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
    ~FolderRenamer();
    FolderRenamer(const FolderRenamer&) = delete;
    FolderRenamer& operator=(const FolderRenamer&) = delete;

    bool Rename(const QString& fromName, const QString& toName);

private:
    void noteFolders();

    QString m_folderPath;
    int m_fd;
    QSet<QByteArray> m_folders; // encoded names of the folder's sub-folders
    bool m_kindsKnown = true; // false: ask the file system for every name
    bool m_byPath = true; // the folder could not be opened: rename by path
};
