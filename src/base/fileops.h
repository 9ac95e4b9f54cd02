#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "base/filesystemkind.h"
#include "base/folderwatch.h"
#include "base/nameindex.h"

// File names on disk are byte strings, usually UTF-8. DecodeFileName turns
// them into text without loss: bytes that are not valid UTF-8 become the
// code points U+DC80..U+DCFF, which EncodeFileName turns back into the same
// bytes. Every path handed to the operating system goes through
// EncodeFileName, so a name that is not valid UTF-8 is still renamed
// correctly (or fails), never mangled.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
// Appends EncodeFileName(name) to out; a plain ASCII name without a copy of
// its own.
void AppendEncodedName(QByteArray& out, QStringView name);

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

// True when name can stand as the last component of a path in its folder:
// not empty, not "." or "..", no "/" and no NUL, at most 255 bytes encoded.
// Callers that join a folder and a generated name check it first, so that a
// name cannot move a file into another folder.
bool IsPlainFileName(const QString& name);

// Whether the folder open as dirFd compares names without regard to case:
// by its file system's kind (FAT, exFAT, ntfs3, Windows shares: FoldsCase),
// by its casefold attribute (ext4, F2FS), and otherwise by looking up
// probeName, an entry of the folder, with the case of its letters turned.
// False when nothing tells. kind: FileSystemKindOf(dirFd), known already.
bool FolderIgnoresCase(int dirFd, const QByteArray& probeName);
bool FolderIgnoresCase(int dirFd, const QByteArray& probeName, FileSystemKind kind);

// Calls visit with the raw name of every entry of the folder open as dirFd
// (files, folders and hidden names alike; not "." and ".."), read afresh.
// False when the folder cannot be read to its end.
bool ForEachEntryName(int dirFd, const std::function<void(const char* rawName)>& visit);
// The same with each entry's inode and kind (a DT_ value; DT_UNKNOWN where
// the file system does not tell).
bool ForEachEntry(int dirFd, const std::function<void(const char* rawName, quint64 inode, unsigned char type)>& visit);

// One read of a folder's entries (getdents64), keeping the inode and kind of
// the names asked for: a batch's sources before its first step, its new
// names after its last. The names stay the caller's, read through nameOf
// while this lives, so that a read costs about 25 bytes a name asked for,
// whatever else the folder holds.
class FolderEntries {
public:
    struct Entry {
        quint64 Inode = 0;
        unsigned char Type = 0; // a DT_ value; DT_UNKNOWN where the file system does not tell
    };
    using NameOf = std::function<QByteArrayView(qint32)>;
    // Reads the folder open as dirFd afresh for the count names nameOf(0) ..
    // nameOf(count - 1); false when it cannot be read to its end (then it
    // holds nothing).
    bool Read(int dirFd, qint32 count, NameOf nameOf);
    // The entry of that raw name; none when it was not asked for or the
    // folder holds no such name.
    std::optional<Entry> Find(QByteArrayView rawName) const;
    // How many of the names asked for the folder holds.
    qsizetype Count() const { return m_found; }

private:
    static constexpr unsigned char kNotFound = 0xff; // no DT_ value
    NameIndex m_index;
    NameOf m_nameOf;
    std::vector<quint64> m_inodes; // per name asked for
    std::vector<unsigned char> m_types; // per name asked for; kNotFound where the folder holds none
    qsizetype m_found = 0;
};

// Whether the entries of the folder open as dirFd carry each file's own
// inode and kind, so that one read of it tells what a status call per file
// would: the local file systems whose every entry does (ext2 to ext4, tmpfs,
// XFS, Btrfs). FUSE, network and stacked file systems may list made-up
// inodes or none, and are asked file by file.
bool EntriesCarryInodes(int dirFd);

// Whether renames in a folder can be made without ever replacing a file:
// Unsafe where the file system offers neither RENAME_NOREPLACE nor hard
// links (a FUSE FAT mount), so any rename there may replace a file that
// appears at that moment. Unknown where it could not be tried (a folder
// that cannot be written).
enum class RenameSafety : quint8 { NotProbed, Safe, Unsafe, Unknown };
// Known file systems by their kind; others by TryRenameSafety. Either way it
// first removes the hidden names a probe killed in this folder left behind.
RenameSafety ProbeRenameSafety(int dirFd);
// Renames and links a hidden file of its own, created and removed in the
// folder open as dirFd under one of a few fixed names, locked while it exists.
RenameSafety TryRenameSafety(int dirFd);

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
    // Takes over folderFd, a folder just opened (its device and inode are
    // read from it), without a watch: what it holds now is read afresh when
    // asked. For the many folders of a tree, which would each cost an
    // inotify instance of the user's few. False (folderFd closed) when it is
    // not a folder.
    bool Adopt(int folderFd);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // True when folderPath names the opened folder (same device and inode).
    bool StillNamedBy(const QString& folderPath) const;
    quint64 Device() const { return m_device; }
    quint64 Inode() const { return m_inode; }
    // ForEachEntryName and FolderIgnoresCase on the opened folder; false when
    // it is not open.
    bool ForEachEntry(const std::function<void(const char* rawName)>& visit) const;
    bool IgnoresCase(const QString& probeName) const;
    // The kind of its file system (FileSystemKindOf), found once per Open.
    FileSystemKind Kind() const;
    // The folder's names as the listing read them, kept with a watch on the
    // folder from Open on, so that which names it holds now is known without
    // reading it again. BeginNames before the listing's read forgets the
    // changes seen so far; SetNames after it hands over the names read.
    void BeginNames();
    void SetNames(FolderNames names);
    // True when the names are known: the listing's, and every change since
    // caught by the watch (none lost). Reads the changes that have arrived.
    bool KnowsNames() const;
    // Reads the folder's names afresh, with the watch started again before
    // the read (after the watch lost track); false when it cannot be read.
    bool ReadNames() const;
    // True when the watch saw no name appear or vanish since the listing's
    // read: what the listing found of each name (its inode) is still so.
    bool UnchangedSinceListing() const;
    // Taken over by Adopt: no watch tells what changed since the listing.
    bool Unwatched() const { return m_unwatched; }
    // Ends the watch until the next ReadNames, so that KnowsNames is false:
    // for a batch of our own renames, each of which would cost the kernel two
    // events (on tmpfs about a sixth of a rename) and overflow the watch's
    // queue anyway.
    void StopWatching() const;
    // After KnowsNames: whether the folder holds an entry of that raw name.
    bool Holds(QByteArrayView rawName) const;
    // After KnowsNames: the names that appeared since the listing (not
    // folders), raw.
    std::vector<QByteArray> AppearedNames() const;
    // After KnowsNames: the names that vanished since the listing's read,
    // raw; nullopt when the names known are not the listing's (read again
    // since), so that any listed name may have vanished.
    std::optional<std::vector<QByteArray>> VanishedNames() const;
    // ProbeRenameSafety on the opened folder, tried once per Open.
    RenameSafety Safety() const;
    // What the last Safety() found, without trying: NotProbed before it.
    RenameSafety KnownSafety() const { return m_safety; }

private:
    int m_fd = -1;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    mutable RenameSafety m_safety = RenameSafety::NotProbed;
    mutable std::optional<FileSystemKind> m_kind;
    // What the folder holds, kept as a cache: filled again from a const
    // ListedFolder when the watch lost track.
    mutable FolderWatch m_watch;
    mutable FolderNames m_names;
    mutable bool m_hasNames = false;
    mutable bool m_namesAreListing = false;
    bool m_unwatched = false;
};

// Why a rename inside a folder was not made: a positive errno value, or one
// of these for a source that is no longer what was listed.
enum RenameError : int {
    kRenameOk = 0,
    kSourceIsFolder = -1, // a folder now has the name
    kSourceIsOtherFile = -2, // another file (another inode) now has the name
    kSourceNotFile = -3, // something that is neither a file nor a link now has it
    kBadName = -4, // not a plain file name
    kNoFolder = -5, // the folder could not be opened
    kNoSafeRename = -6, // the file system cannot rename without the risk of replacing a file
    // Found under the new name after the batch: not the listed file but
    // another that took the listed name while the batch ran (and was
    // renamed in its place). Then it was renamed back to that name ...
    kTakenAndPutBack = -7,
    // ... or, that name being taken again, it keeps the new name.
    kTakenAndKeptNewName = -8,
    // The same for a folder (where the kernel does not refuse folders).
    kFolderTakenAndPutBack = -9,
    kFolderTakenAndKeptNewName = -10,
};
// The reason in words, as a row's tooltip shows it: "Permission denied",
// "a folder now has this name", "xa.txt already exists" (target names the
// name a rename could not take).
QString RenameErrorText(int error, const QString& target = QString());

// Renames files inside one folder by their bare names, with the rules of
// RenameFileNoReplace, through one descriptor of the folder, so every rename
// stays inside that folder even if it is moved or its path is swapped for a
// link meanwhile. Right before each rename its source is looked at again
// (fstatat, no link followed), or looked up in a read of the folder made
// right before the batch (CheckAgainst): it must be a file or a link, and the
// listed inode where one is given; anything else is left alone. A rename the
// kernel refuses because its source is a folder (a batch thread that may not
// move folders) fails as kSourceIsFolder.
class FolderRenamer {
public:
    // Opens folderPath (tests and tools; the commands hand a descriptor).
    explicit FolderRenamer(const QString& folderPath); // ends in "/"
    // A folder that is already open: the renamer works on its own copy of
    // folderFd and never by path (if no copy can be made, every rename fails).
    explicit FolderRenamer(int folderFd);
    ~FolderRenamer();
    FolderRenamer(const FolderRenamer&) = delete;
    FolderRenamer& operator=(const FolderRenamer&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // Names are the bytes the folder holds (EncodeFileName of the text).
    // kRenameOk, or why not. inode 0: any file will do. A rename to the same
    // name only checks that the file is there.
    int RenameChecked(QByteArrayView fromName, QByteArrayView toName, quint64 inode = 0);
    bool Rename(QByteArrayView fromName, QByteArrayView toName) { return RenameChecked(fromName, toName) == kRenameOk; }
    // Where the file system offers neither RENAME_NOREPLACE nor hard links,
    // a rename fails with kNoSafeRename; with this set it is made instead
    // right after a look that its new name is free.
    void SetCheckBeforeEach(bool on) { m_checkBefore = on; }
    // Sources are looked up in entries instead of a status call each, until
    // this is called again with nullptr; a name entries does not hold, or
    // holds without its kind, is looked at as before. entries must outlive
    // that use.
    void CheckAgainst(const FolderEntries* entries) { m_entries = entries; }
    // A batch of folders: sources must be folders instead of files or links.
    void SetRenamesFolders(bool on) { m_folders = on; }
    // The inode the last RenameChecked found its source under (for an
    // exchange, the first name's; LastOtherSourceInode the second's), 0 when
    // its check failed.
    quint64 LastSourceInode() const { return m_seen; }
    quint64 LastOtherSourceInode() const { return m_otherSeen; }
    // Renames name back to oldName when it still holds inode, whatever its
    // kind, without replacing anything: for a file that took a listed name
    // while the batch ran and was renamed in the listed file's place.
    // kRenameOk, or why not.
    int RenameBack(QByteArrayView name, QByteArrayView oldName, quint64 inode);

    enum class ExchangeResult { Exchanged, Failed, NotOffered };
    // Swaps two files' names in one step (renameat2 RENAME_EXCHANGE), each
    // checked as RenameChecked checks a source; NotOffered when the file
    // system has no such call, and then nothing was changed. *error gets why
    // a failed exchange failed.
    ExchangeResult Exchange(
        QByteArrayView name, QByteArrayView otherName, quint64 inode = 0, quint64 otherInode = 0, int* error = nullptr);
    // Removes name when it and keptName both hold the file inode, which keeps
    // the file under keptName (a rename cut off between link and unlink left
    // it under both). The two names are looked at, not the link count, which
    // a FUSE mount may report late. kRenameOk, or why not.
    int RemoveExtraLink(const QByteArray& encodedName, const QByteArray& keptName, quint64 inode);
    // Whether the folder compares names without regard to case, as
    // FolderIgnoresCase tells, found once: by its file system's kind or
    // casefold attribute, others by looking up an existing name in another
    // case (probeName, or an entry of the folder when empty).
    bool CaseInsensitive(QByteArrayView probeName = {});
    // True when the folder has an entry of that name (of any kind).
    bool Exists(QByteArrayView name) const;

private:
    int checkSource(const char* name, quint64 inode, quint64* seen) const;
    // After a failed rename: kSourceIsFolder when a folder has the name and
    // the kernel refused to move it (or to link it), else error.
    int refusedFolder(int error, const char* name) const;

    int m_fd;
    int m_caseInsensitive = -1;
    bool m_checkBefore = false;
    bool m_folders = false;
    const FolderEntries* m_entries = nullptr;
    quint64 m_seen = 0;
    quint64 m_otherSeen = 0;
};

// Opens a folder for a batch of the history: folderPath with its last
// component not followed, and only when it is still the folder of that device
// and inode. -1 when it is not (or cannot be opened).
int OpenSameFolder(const QString& folderPath, quint64 device, quint64 inode);
