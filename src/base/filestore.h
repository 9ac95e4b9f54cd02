#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ListedFolder;

// A file's place in the store, from the listing to the disk and back: the
// grid's rows, the plan, the batches and their outcomes all speak of files
// by it. Ids are given in the order the files were added and stay the same
// for the life of the store, whatever the grid's order.
using FileId = quint32;
inline constexpr FileId kNoFile = ~FileId(0);

enum class FileKind : quint8 { File, Link, Folder };

// What the listings found, held once: per file the folder it lies in, its
// name's bytes as the folder holds them, its inode, kind, size and
// modification time, and the id of its extension's text. The names lie in
// one block of NUL-terminated bytes; an entry is 40 bytes, so a million
// files cost about 60 bytes each with their names. Several folders can be
// held, each listed once and renamed through its own descriptor.
class FileStore {
public:
    FileStore();
    ~FileStore();
    FileStore(FileStore&&) noexcept;
    FileStore& operator=(FileStore&&) noexcept;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Every file and folder gone.
    void Clear();
    // Every file gone, the folders kept (to be listed again).
    void ClearFiles();

    // The folders, in the order they were added. path ends in "/"; listed,
    // when given, is the folder opened (descriptor, device and inode) when it
    // was listed.
    qint32 AddFolder(const QString& path, std::shared_ptr<ListedFolder> listed = {});
    qint32 FolderCount() const { return qint32(m_folders.size()); }
    const QString& FolderPath(qint32 folder) const { return m_folders[size_t(folder)].Path; }
    // After the folder (or one it lies in) was renamed: its path now (a
    // trailing "/" is added).
    void SetFolderPath(qint32 folder, const QString& path);
    // Null for a folder added without a descriptor (tests, tools).
    ListedFolder* Folder(qint32 folder) const { return m_folders[size_t(folder)].Listed.get(); }
    // The descriptor of a folder for a batch: the listed one, or -1.
    int FolderFd(qint32 folder) const;
    // The folder with this path, if the store holds it.
    std::optional<qint32> FolderOfPath(const QString& path) const;

    // A file of folder, by its name's bytes (without NUL).
    FileId Add(qint32 folder, QByteArrayView rawName, FileKind kind = FileKind::File, quint64 inode = 0,
        qint64 sizeBytes = 0, qint64 modifiedMs = 0);
    // A listing's files at once: names is a block of NUL-terminated names,
    // each entry points at its own. A store that holds no files yet takes
    // both blocks as they are, without a copy.
    struct Listed {
        quint64 Inode = 0;
        qint64 SizeBytes = 0;
        qint64 ModifiedMs = 0;
        quint32 NameOffset = 0; // into the names
        quint32 Folder = 0; // set by AddListing
        quint32 Extension = 0; // into the extensions; set by SetExtension
        quint16 NameLength = 0;
        FileKind Kind = FileKind::File;
    };
    void AddListing(qint32 folder, std::vector<char> names, std::vector<Listed> files);
    // Room for this many more files and name bytes, so that a large listing
    // grows the store once.
    void Reserve(qsizetype files, qsizetype nameBytes);
    qsizetype Count() const { return qsizetype(m_entries.size()); }
    bool Has(FileId id) const { return id < m_entries.size(); }

    // The name's bytes without, and with, the NUL that ends them.
    QByteArrayView RawName(FileId id) const
    {
        const Entry& e = m_entries[id];
        return QByteArrayView(m_names.data() + e.NameOffset, e.NameLength);
    }
    const char* RawNameZ(FileId id) const { return m_names.data() + m_entries[id].NameOffset; }
    // The name as text, decoded without loss (DecodeFileName).
    QString Name(FileId id) const;
    qint32 FolderOf(FileId id) const { return m_entries[id].Folder; }
    FileKind Kind(FileId id) const { return m_entries[id].Kind; }
    quint64 Inode(FileId id) const { return m_entries[id].Inode; }
    qint64 Size(FileId id) const { return m_entries[id].SizeBytes; }
    qint64 ModifiedMs(FileId id) const { return m_entries[id].ModifiedMs; }

    // The file's extension as the grid shows it, set by whoever splits names
    // (a folder holds few distinct ones: each text is kept once).
    const QString& Extension(FileId id) const { return m_extensions[m_entries[id].Extension]; }
    void SetExtension(FileId id, const QString& extension);

    // After a rename on disk: the file keeps its id, inode and values. The
    // old name's bytes are given back once many names have changed.
    void SetName(FileId id, QByteArrayView rawName);
    void SetInode(FileId id, quint64 inode) { m_entries[id].Inode = inode; }
    // After a batch that renamed many files: every file's name at once,
    // newNameOf(id) its new name, or a null view where it keeps its own.
    // The block of names is built anew, to the byte.
    void SetNames(const std::function<QByteArrayView(FileId)>& newNameOf);

    // The file of that name in folder, found through an index of the names
    // built at the first call after a change.
    std::optional<FileId> Find(qint32 folder, QByteArrayView rawName) const;

    // The bytes the store holds (entries, names, extensions), for the
    // benchmarks.
    qsizetype BytesHeld() const;

private:
    using Entry = Listed;
    struct FolderEntry {
        QString Path;
        std::shared_ptr<ListedFolder> Listed;
    };
    quint32 appendName(QByteArrayView rawName);
    void compactNames();
    void buildIndex() const;

    std::vector<Entry> m_entries;
    std::vector<char> m_names;
    qsizetype m_deadNameBytes = 0; // of names replaced by SetName
    std::vector<QString> m_extensions; // [0] is ""
    QHash<QString, quint32> m_extensionIds;
    std::vector<FolderEntry> m_folders;
    // (hash << 32 | id + 1) per slot, a power of two at most half full; empty
    // until Find needs it.
    mutable std::vector<quint64> m_index;
};
