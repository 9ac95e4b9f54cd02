#include "base/filestore.h"

#include "base/fileops.h"

#include <QHashFunctions>

#include <limits>
#include <stdexcept>

namespace {

quint32 hashOf(quint32 folder, QByteArrayView raw)
{
    return quint32(qHash(raw, size_t(folder) * 0x9E3779B97F4A7C15ULL)) | 1U; // never 0: 0 marks an empty slot
}

} // namespace

FileStore::FileStore()
{
    m_extensions.emplace_back();
    m_extensionIds.insert(QString(), 0);
}

FileStore::~FileStore() = default;
FileStore::FileStore(FileStore&&) noexcept = default;
FileStore& FileStore::operator=(FileStore&&) noexcept = default;

void FileStore::Clear()
{
    *this = FileStore();
}

void FileStore::ClearFiles()
{
    std::vector<Entry>().swap(m_entries);
    std::vector<char>().swap(m_names);
    std::vector<quint64>().swap(m_index);
    m_deadNameBytes = 0;
    m_extensions.assign(1, QString());
    m_extensionIds.clear();
    m_extensionIds.insert(QString(), 0);
}

int FileStore::FolderFd(qint32 folder) const
{
    const ListedFolder* listed = Folder(folder);
    return listed && listed->IsOpen() ? listed->Descriptor() : -1;
}

qint32 FileStore::AddFolder(const QString& path, std::shared_ptr<ListedFolder> listed)
{
    QString p = path;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    m_folders.push_back(FolderEntry {p, std::move(listed)});
    return qint32(m_folders.size()) - 1;
}

void FileStore::SetFolderPath(qint32 folder, const QString& path)
{
    QString p = path;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    m_folders[size_t(folder)].Path = p;
}

std::optional<qint32> FileStore::FolderOfPath(const QString& path) const
{
    QString p = path;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (m_folders[i].Path == p)
            return qint32(i);
    return std::nullopt;
}

void FileStore::Reserve(qsizetype files, qsizetype nameBytes)
{
    m_entries.reserve(m_entries.size() + size_t(files));
    m_names.reserve(m_names.size() + size_t(nameBytes));
}

quint32 FileStore::appendName(QByteArrayView rawName)
{
    const size_t at = m_names.size();
    if (at + size_t(rawName.size()) + 1 > std::numeric_limits<quint32>::max())
        throw std::length_error("too many file names");
    m_names.insert(m_names.end(), rawName.begin(), rawName.end());
    m_names.push_back('\0');
    return quint32(at);
}

FileId FileStore::Add(
    qint32 folder, QByteArrayView rawName, FileKind kind, quint64 inode, qint64 sizeBytes, qint64 modifiedMs)
{
    if (m_entries.size() >= size_t(kNoFile))
        throw std::length_error("too many files");
    Entry e;
    e.Inode = inode;
    e.SizeBytes = sizeBytes;
    e.ModifiedMs = modifiedMs;
    e.NameOffset = appendName(rawName);
    e.NameLength = quint16(rawName.size());
    e.Folder = quint32(folder);
    e.Kind = kind;
    m_entries.push_back(e);
    m_index.clear();
    return FileId(m_entries.size() - 1);
}

void FileStore::AddListing(qint32 folder, std::vector<char> names, std::vector<Listed> files)
{
    if (m_entries.size() + files.size() >= size_t(kNoFile))
        throw std::length_error("too many files");
    if (m_entries.empty() && m_names.empty()) {
        qsizetype used = 0;
        for (Listed& f : files) {
            f.Folder = quint32(folder);
            f.Extension = 0;
            used += f.NameLength + 1;
        }
        m_names = std::move(names);
        m_entries = std::move(files);
        m_deadNameBytes = qsizetype(m_names.size()) - used;
        m_index.clear();
        return;
    }
    const bool adopt = m_names.empty();
    qsizetype used = 0;
    if (adopt) {
        m_names = std::move(names);
    } else {
        for (const Listed& f : files)
            used += f.NameLength + 1;
        m_names.reserve(m_names.size() + size_t(used));
    }
    m_entries.reserve(m_entries.size() + files.size());
    for (const Listed& f : files) {
        Entry e;
        e.Inode = f.Inode;
        e.SizeBytes = f.SizeBytes;
        e.ModifiedMs = f.ModifiedMs;
        e.NameOffset = adopt ? f.NameOffset : appendName(QByteArrayView(names.data() + f.NameOffset, f.NameLength));
        e.NameLength = f.NameLength;
        e.Folder = quint32(folder);
        e.Kind = f.Kind;
        m_entries.push_back(e);
        used += adopt ? f.NameLength + 1 : 0;
    }
    if (adopt)
        m_deadNameBytes = qsizetype(m_names.size()) - used;
    m_index.clear();
}

QString FileStore::Name(FileId id) const
{
    const QByteArrayView raw = RawName(id);
    for (const char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80)
            return DecodeFileName(raw.toByteArray());
    return QString::fromLatin1(raw.data(), raw.size());
}

void FileStore::SetExtension(FileId id, const QString& extension)
{
    const auto found = m_extensionIds.constFind(extension);
    if (found != m_extensionIds.cend()) {
        m_entries[id].Extension = *found;
        return;
    }
    m_extensions.push_back(extension);
    const auto newId = quint32(m_extensions.size() - 1);
    m_extensionIds.insert(extension, newId);
    m_entries[id].Extension = newId;
}

void FileStore::SetName(FileId id, QByteArrayView rawName)
{
    Entry& e = m_entries[id];
    if (rawName.size() <= e.NameLength) {
        // A name no longer than the old one takes its place.
        std::copy(rawName.begin(), rawName.end(), m_names.begin() + e.NameOffset);
        m_names[e.NameOffset + size_t(rawName.size())] = '\0';
        m_deadNameBytes += e.NameLength - rawName.size();
        e.NameLength = quint16(rawName.size());
    } else {
        m_deadNameBytes += e.NameLength + 1;
        e.NameOffset = appendName(rawName);
        e.NameLength = quint16(rawName.size());
    }
    m_index.clear();
    if (m_deadNameBytes > qsizetype(m_names.size() / 2) && m_deadNameBytes > 4096)
        compactNames();
}

void FileStore::SetNames(const std::function<QByteArrayView(FileId)>& newNameOf)
{
    size_t bytes = 0;
    for (FileId id = 0; id < FileId(m_entries.size()); ++id) {
        const QByteArrayView name = newNameOf(id);
        bytes += size_t(name.isNull() ? m_entries[id].NameLength : name.size()) + 1;
    }
    if (bytes > std::numeric_limits<quint32>::max())
        throw std::length_error("too many file names");
    std::vector<char> names;
    names.reserve(bytes);
    for (FileId id = 0; id < FileId(m_entries.size()); ++id) {
        Entry& e = m_entries[id];
        const QByteArrayView given = newNameOf(id);
        const QByteArrayView name = given.isNull() ? RawName(id) : given;
        const auto at = quint32(names.size());
        names.insert(names.end(), name.begin(), name.end());
        names.push_back('\0');
        e.NameOffset = at;
        e.NameLength = quint16(name.size());
    }
    m_names.swap(names);
    m_deadNameBytes = 0;
    m_index.clear();
}

void FileStore::compactNames()
{
    std::vector<char> names;
    names.reserve(m_names.size() - size_t(m_deadNameBytes));
    for (Entry& e : m_entries) {
        const auto at = quint32(names.size());
        names.insert(names.end(), m_names.begin() + e.NameOffset, m_names.begin() + e.NameOffset + e.NameLength);
        names.push_back('\0');
        e.NameOffset = at;
    }
    m_names.swap(names);
    m_deadNameBytes = 0;
}

void FileStore::buildIndex() const
{
    size_t size = 16;
    while (size < m_entries.size() * 2)
        size *= 2;
    m_index.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const quint32 hash = hashOf(m_entries[i].Folder, RawName(FileId(i)));
        size_t slot = hash & mask;
        while (m_index[slot] != 0)
            slot = (slot + 1) & mask;
        m_index[slot] = quint64(hash) << 32 | quint64(i + 1);
    }
}

std::optional<FileId> FileStore::Find(qint32 folder, QByteArrayView rawName) const
{
    if (m_entries.empty())
        return std::nullopt;
    if (m_index.empty())
        buildIndex();
    const quint32 hash = hashOf(quint32(folder), rawName);
    const size_t mask = m_index.size() - 1;
    for (size_t slot = hash & mask; m_index[slot] != 0; slot = (slot + 1) & mask) {
        if (quint32(m_index[slot] >> 32) != hash)
            continue;
        const auto id = FileId((m_index[slot] & 0xFFFFFFFFU) - 1);
        if (m_entries[id].Folder == quint32(folder) && RawName(id) == rawName)
            return id;
    }
    return std::nullopt;
}

qsizetype FileStore::BytesHeld() const
{
    qsizetype bytes
        = qsizetype(m_entries.capacity() * sizeof(Entry) + m_names.capacity() + m_index.capacity() * sizeof(quint64));
    for (const QString& e : m_extensions)
        bytes += e.capacity() * 2;
    return bytes;
}
