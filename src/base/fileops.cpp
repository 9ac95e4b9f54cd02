#include "base/fileops.h"

#include <QCoreApplication>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The record getdents64 fills (the C library declares no type for it).
struct linuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[NAME_MAX + 1]; // as long as the record says, at most this
};

void appendUtf8(QByteArray& out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.append(static_cast<char>(0xC0 | (cp >> 6)));
        out.append(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(static_cast<char>(0xE0 | (cp >> 12)));
        out.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (cp >> 18)));
        out.append(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool setError(QString* error, int err)
{
    if (error)
        *error = SystemErrorText(err);
    return false;
}

QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A change of letter case only, of a file that the file system already finds
// under the new spelling (a case-insensitive mount). A second hard link that
// differs only in case is a different name and does not count.
bool isSameSingleFile(int dirFd, const char* from, const char* to)
{
    struct stat a { };
    struct stat b { };
    if (::fstatat(dirFd, from, &a, AT_SYMLINK_NOFOLLOW) != 0 || ::fstatat(dirFd, to, &b, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_nlink == 1;
}

// A UTF-16 unit never takes more than three bytes, so short names need no
// encoding to know they fit.
bool fitsNameMax(QStringView name)
{
    return name.size() * 3 <= NAME_MAX || EncodeFileName(name.toString()).size() <= NAME_MAX;
}

// The errors of a hard link on a file system that offers none.
bool linkNotOffered(int err)
{
    return err == EPERM || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP || err == EINVAL;
}

// The no-replace rename of encoded names relative to dirFd: renameat2 with
// RENAME_NOREPLACE, or link + unlink where the file system lacks that flag.
// Where it has neither, checkBefore allows a plain rename right after a
// look that the new name is free (a file that appears in between would be
// replaced); without it the rename fails with kNoSafeRename.
// caseOnly: the two names are one name in another case, in one folder, so a
// case-insensitive folder may rename it onto itself. 0, errno or kNoSafeRename.
int renameEncoded(
    int dirFd, const char* from, const char* to, const std::function<bool()>& caseOnly, bool checkBefore = false)
{
    if (::renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    int err = errno;
    if (err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP) {
        // The file system lacks the no-replace flag: a hard link fails on an
        // existing target just as atomically.
        if (::linkat(dirFd, from, dirFd, to, 0) == 0) {
            if (::unlinkat(dirFd, from, 0) == 0)
                return 0;
            err = errno;
            ::unlinkat(dirFd, to, 0);
            return err;
        }
        err = errno;
        if (linkNotOffered(err)) {
            // Without either there is no rename that cannot replace a file
            // that appears meanwhile.
            if (!checkBefore)
                return kNoSafeRename;
            struct stat st { };
            if (::fstatat(dirFd, to, &st, AT_SYMLINK_NOFOLLOW) == 0)
                err = EEXIST;
            else if (errno != ENOENT)
                return errno;
            else if (::renameat(dirFd, from, dirFd, to) == 0)
                return 0;
            else
                return errno;
        }
    }
    if (err == EEXIST && caseOnly() && isSameSingleFile(dirFd, from, to)) {
        if (::renameat(dirFd, from, dirFd, to) == 0)
            return 0;
        err = errno;
    }
    return err;
}

// The checks and the no-replace rename of two paths (relative to dirFd, or
// absolute with AT_FDCWD); fromText and toText are the same paths as text,
// for the checks that compare names.
bool renameNoReplace(int dirFd, const QString& fromText, const QString& toText, QString* error)
{
    if (fromText == toText) {
        // Nothing to rename, but the file must still be there as a file.
        if (fromText.contains(QChar(0)))
            return setError(error, EINVAL);
        struct stat st { };
        if (::fstatat(dirFd, EncodeFileName(fromText).constData(), &st, 0) != 0)
            return setError(error, errno);
        return S_ISREG(st.st_mode) ? true : setError(error, EISDIR);
    }
    const QStringView newName = QStringView(toText).mid(toText.lastIndexOf(QLatin1Char('/')) + 1);
    if (newName.isEmpty() || newName == QLatin1String(".") || newName == QLatin1String("..")
        || fromText.contains(QChar(0)) || toText.contains(QChar(0)))
        return setError(error, EINVAL);
    if (!fitsNameMax(newName))
        return setError(error, ENAMETOOLONG);
    const QByteArray from = EncodeFileName(fromText);
    const QByteArray to = EncodeFileName(toText);
    // Only files are renamed: a folder that took a listed file's name since
    // the listing is left alone.
    struct stat source { };
    if (::fstatat(dirFd, from.constData(), &source, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(source.st_mode))
        return setError(error, EISDIR);
    const int err = renameEncoded(dirFd, from.constData(), to.constData(), [&] {
        return folderOf(fromText) == folderOf(toText)
            && lastComponent(fromText).compare(lastComponent(toText), Qt::CaseInsensitive) == 0;
    });
    if (err == kNoSafeRename) {
        if (error)
            *error = RenameErrorText(err);
        return false;
    }
    return err == 0 ? true : setError(error, err);
}

} // namespace

QString DecodeFileName(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(QLatin1Char(static_cast<char>(b)));
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t smallest = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
            smallest = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
            smallest = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
            smallest = 0x10000;
        }
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char c = p[i + k];
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        valid = valid && cp >= smallest && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (valid) {
            out.append(QChar::fromUcs4(cp));
            i += length;
        } else {
            out.append(QChar(static_cast<char16_t>(0xDC00 + b)));
            ++i;
        }
    }
    return out;
}

QByteArray EncodeFileName(const QString& name)
{
    // Without surrogates every character is plain UTF-8, which Qt converts
    // fastest; escaped bytes and surrogate pairs take the loop below.
    const char16_t* units = reinterpret_cast<const char16_t*>(name.constData());
    bool plain = true;
    for (qsizetype i = 0; i < name.size() && plain; ++i)
        plain = units[i] < 0xD800 || units[i] > 0xDFFF;
    if (plain)
        return name.toUtf8();

    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(c, name.at(i + 1)));
            ++i;
        } else if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            out.append(static_cast<char>(c.unicode() - 0xDC00));
        } else if (c.isSurrogate()) {
            appendUtf8(out, 0xFFFD); // a lone surrogate has no bytes of its own
        } else {
            appendUtf8(out, c.unicode());
        }
    }
    return out;
}

void AppendEncodedName(QByteArray& out, QStringView name)
{
    const qsizetype at = out.size();
    out.resize(at + name.size());
    char* to = out.data() + at;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            out.truncate(at);
            out.append(EncodeFileName(name.toString()));
            return;
        }
        *to++ = static_cast<char>(c.unicode());
    }
}

QString SystemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString ResolvedPath(const QString& path)
{
    char* real = ::realpath(EncodeFileName(path).constData(), nullptr);
    if (!real)
        return QString();
    const QString resolved = DecodeFileName(QByteArray(real));
    std::free(real);
    return resolved;
}

UniqueFd::~UniqueFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && fitsNameMax(name);
}

bool RenameFileNoReplace(const QString& fromPath, const QString& toPath, QString* error)
{
    return renameNoReplace(AT_FDCWD, fromPath, toPath, error);
}

ListedFolder::~ListedFolder()
{
    Close();
}

bool ListedFolder::Open(const QString& folderPath)
{
    Close();
    const int fd = ::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_safety = RenameSafety::NotProbed;
    m_kind.reset();
    m_unwatched = false;
    m_watch.Start(fd);
    return true;
}

bool ListedFolder::Adopt(int folderFd)
{
    Close();
    struct stat st { };
    if (folderFd < 0 || ::fstat(folderFd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (folderFd >= 0)
            ::close(folderFd);
        return false;
    }
    m_fd = folderFd;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_safety = RenameSafety::NotProbed;
    m_kind.reset();
    m_unwatched = true;
    return true;
}

void ListedFolder::BeginNames()
{
    // Changes from here on are newer than anything the coming read finds.
    if (!m_unwatched)
        m_watch.Start(m_fd);
    m_names.Clear();
    m_hasNames = false;
}

void ListedFolder::SetNames(FolderNames names)
{
    m_names = std::move(names);
    m_names.Index();
    m_hasNames = m_fd >= 0;
    m_namesAreListing = m_hasNames;
}

bool ListedFolder::KnowsNames() const
{
    return m_hasNames && m_watch.Catch();
}

bool ListedFolder::ReadNames() const
{
    if (!m_unwatched)
        m_watch.Start(m_fd);
    m_names.Clear();
    m_hasNames = false;
    if (m_fd < 0 || !ForEachEntry([this](const char* raw) { m_names.Add(raw); }))
        return false;
    m_names.Index();
    m_hasNames = true;
    m_namesAreListing = false;
    return true;
}

bool ListedFolder::UnchangedSinceListing() const
{
    return m_namesAreListing && KnowsNames() && m_watch.Changes().isEmpty();
}

void ListedFolder::StopWatching() const
{
    m_watch.Release();
    m_names.Clear();
    m_hasNames = false;
}

std::optional<std::vector<QByteArray>> ListedFolder::VanishedNames() const
{
    if (!m_namesAreListing)
        return std::nullopt;
    std::vector<QByteArray> names;
    for (auto it = m_watch.Changes().cbegin(); it != m_watch.Changes().cend(); ++it)
        if (!it->Exists)
            names.push_back(it.key());
    return names;
}

bool ListedFolder::Holds(QByteArrayView rawName) const
{
    const QHash<QByteArray, FolderWatch::Change>& changes = m_watch.Changes();
    if (!changes.isEmpty()) {
        const auto change = changes.constFind(rawName.toByteArray());
        if (change != changes.cend())
            return change->Exists;
    }
    return m_names.Contains(rawName);
}

std::vector<QByteArray> ListedFolder::AppearedNames() const
{
    std::vector<QByteArray> names;
    for (auto it = m_watch.Changes().cbegin(); it != m_watch.Changes().cend(); ++it)
        if (it->Exists && !it->Folder && !m_names.Contains(it.key()))
            names.push_back(it.key());
    return names;
}

void ListedFolder::Close()
{
    m_watch.Stop();
    m_names.Clear();
    m_hasNames = false;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileSystemKind ListedFolder::Kind() const
{
    if (!m_kind && m_fd >= 0)
        m_kind = FileSystemKindOf(m_fd);
    return m_kind.value_or(FileSystemKind::Other);
}

RenameSafety ListedFolder::Safety() const
{
    if (m_safety == RenameSafety::NotProbed && m_fd >= 0)
        m_safety = ProbeRenameSafety(m_fd);
    return m_safety;
}

bool ListedFolder::StillNamedBy(const QString& folderPath) const
{
    struct stat st { };
    return m_fd >= 0 && ::stat(EncodeFileName(folderPath).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_dev == m_device && st.st_ino == m_inode;
}

bool FolderEntries::Read(int dirFd, qint32 count, NameOf nameOf)
{
    m_nameOf = std::move(nameOf);
    m_index.Build(count, m_nameOf);
    m_inodes.assign(size_t(count), 0);
    m_types.assign(size_t(count), kNotFound);
    m_found = 0;
    const bool read = dirFd >= 0 && ForEachEntry(dirFd, [this](const char* name, quint64 inode, unsigned char type) {
        const qint32 at = m_index.Find(QByteArrayView(name, qsizetype(std::strlen(name))), m_nameOf);
        if (at < 0)
            return;
        m_inodes[size_t(at)] = inode;
        m_types[size_t(at)] = type;
        ++m_found;
    });
    if (!read) {
        m_index = NameIndex();
        std::vector<quint64>().swap(m_inodes);
        std::vector<unsigned char>().swap(m_types);
        m_found = 0;
        return false;
    }
    return true;
}

std::optional<FolderEntries::Entry> FolderEntries::Find(QByteArrayView rawName) const
{
    if (m_types.empty())
        return std::nullopt;
    const qint32 at = m_index.Find(rawName, m_nameOf);
    if (at < 0 || m_types[size_t(at)] == kNotFound)
        return std::nullopt;
    return Entry {m_inodes[size_t(at)], m_types[size_t(at)]};
}

bool EntriesCarryInodes(int dirFd)
{
    const int saved = errno;
    struct statfs fs { };
    bool carry = false;
    if (::fstatfs(dirFd, &fs) == 0) {
        switch (static_cast<unsigned long>(fs.f_type)) {
        case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4 share it
        case TMPFS_MAGIC:
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC: carry = true; break;
        default: break;
        }
    }
    errno = saved;
    return carry;
}

namespace {

// File systems whose every folder renames with RENAME_NOREPLACE.
bool knownToRenameSafely(int dirFd)
{
    struct statfs fs { };
    if (::fstatfs(dirFd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4 share it
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case 0x2011BAB0UL: // exFAT
    case 0x7366746EUL: // ntfs3
        return true;
    default: return false;
    }
}

} // namespace

namespace {

// The probe's names: a few fixed ones, so that what a run killed during its
// probe left behind is found and removed at the next probe in that folder
// without reading the folder. A probe holds a lock on its file while its
// names exist; one that no one holds is a dead run's.
constexpr int kProbeSlots = 8;

QByteArray probeName(int slot, bool moved)
{
    return ".torvane-probe-" + QByteArray::number(slot) + (moved ? "-moved.tmp" : ".tmp");
}

// Removes name when it is what a probe that did not finish left: an empty
// regular file whose lock no one holds, still under that name.
void removeDeadProbe(int dirFd, const QByteArray& name)
{
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st { };
    struct stat now { };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(dirFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev
        && now.st_ino == st.st_ino)
        ::unlinkat(dirFd, name.constData(), 0);
    ::close(fd);
}

} // namespace

RenameSafety ProbeRenameSafety(int dirFd)
{
    if (dirFd < 0)
        return RenameSafety::Unknown;
    // Also where nothing is probed: a folder seen through a FUSE mount before
    // may hold a dead run's names.
    const int saved = errno;
    for (int slot = 0; slot < kProbeSlots; ++slot) {
        removeDeadProbe(dirFd, probeName(slot, false));
        removeDeadProbe(dirFd, probeName(slot, true));
    }
    errno = saved;
    if (knownToRenameSafely(dirFd))
        return RenameSafety::Safe;
    return TryRenameSafety(dirFd);
}

RenameSafety TryRenameSafety(int dirFd)
{
    if (dirFd < 0)
        return RenameSafety::Unknown;
    const int saved = errno;
    RenameSafety result = RenameSafety::Unknown;
    // A name another run holds is tried with the next slot; a name that
    // vanished under this one (another run's sweep in the moment between
    // its creation and its lock) is tried again.
    for (int attempt = 0; attempt < 2 * kProbeSlots && result == RenameSafety::Unknown; ++attempt) {
        const QByteArray probe = probeName(attempt % kProbeSlots, false);
        const QByteArray moved = probeName(attempt % kProbeSlots, true);
        const int fd = ::openat(dirFd, probe.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break; // not writable: Apply will say why
        }
        // Where the file system keeps no locks, a sweep cannot take one either
        // and leaves the names alone.
        ::flock(fd, LOCK_EX | LOCK_NB);
        if (::renameat2(dirFd, probe.constData(), dirFd, moved.constData(), RENAME_NOREPLACE) == 0) {
            result = RenameSafety::Safe;
            ::unlinkat(dirFd, moved.constData(), 0);
            ::close(fd);
            break; // the probe's name is gone with the move
        }
        bool failed = false;
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) {
            if (::linkat(dirFd, probe.constData(), dirFd, moved.constData(), 0) == 0) {
                result = RenameSafety::Safe;
                ::unlinkat(dirFd, moved.constData(), 0);
            } else if (linkNotOffered(errno)) {
                result = RenameSafety::Unsafe;
            } else {
                failed = errno != EEXIST && errno != ENOENT;
            }
        } else {
            failed = errno != EEXIST && errno != ENOENT;
        }
        ::unlinkat(dirFd, probe.constData(), 0);
        ::close(fd);
        if (failed)
            break;
    }
    errno = saved;
    return result;
}

QString RenameErrorText(int error, const QString& target)
{
    switch (error) {
    case kRenameOk: return QString();
    case kSourceIsFolder: return QCoreApplication::translate("FileOps", "a folder now has this name");
    case kSourceIsOtherFile: return QCoreApplication::translate("FileOps", "another file now has this name");
    case kSourceNotFile: return QCoreApplication::translate("FileOps", "this name no longer holds a file");
    case kBadName: return QCoreApplication::translate("FileOps", "not a valid file name");
    case kNoFolder: return QCoreApplication::translate("FileOps", "the folder cannot be opened");
    case kNoSafeRename:
        return QCoreApplication::translate(
            "FileOps", "this file system cannot rename without risking to replace a file that appears meanwhile");
    case kTakenAndPutBack:
        return QCoreApplication::translate(
            "FileOps", "another file took this name during the rename; it was renamed back to this name");
    case kTakenAndKeptNewName:
        return QCoreApplication::translate(
            "FileOps", "another file took this name during the rename; it keeps the new name %1, this name being taken")
            .arg(target);
    case kFolderTakenAndPutBack:
        return QCoreApplication::translate(
            "FileOps", "a folder took this name during the rename; it was renamed back to this name");
    case kFolderTakenAndKeptNewName:
        return QCoreApplication::translate(
            "FileOps", "a folder took this name during the rename; it keeps the new name %1, this name being taken")
            .arg(target);
    case EEXIST:
        if (!target.isEmpty())
            return QCoreApplication::translate("FileOps", "%1 already exists").arg(target);
        break;
    default: break;
    }
    return SystemErrorText(error);
}

FolderRenamer::FolderRenamer(const QString& folderPath)
    : m_fd(::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

FolderRenamer::FolderRenamer(int folderFd)
    : m_fd(folderFd >= 0 ? ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0) : -1)
{
}

FolderRenamer::~FolderRenamer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// A bare name as the C string the calls take, on the stack: none for a name
// that is no bare name (empty, "." or "..", holding "/" or NUL, longer than
// NAME_MAX bytes).
class BareName {
public:
    explicit BareName(QByteArrayView raw)
    {
        m_ok = !raw.isEmpty() && raw.size() <= NAME_MAX && raw != "." && raw != ".." && !raw.contains('/')
            && !raw.contains('\0');
        if (!m_ok)
            return;
        std::memcpy(m_z, raw.data(), size_t(raw.size()));
        m_z[raw.size()] = '\0';
        m_size = raw.size();
    }
    bool Ok() const { return m_ok; }
    const char* Z() const { return m_z; }
    QByteArrayView View() const { return QByteArrayView(m_z, m_size); }

private:
    char m_z[NAME_MAX + 1];
    qsizetype m_size = 0;
    bool m_ok = false;
};

// Whether two names differ in letter case only, read as text.
bool caseOnlyApart(QByteArrayView a, QByteArrayView b)
{
    return DecodeFileName(a.toByteArray()).compare(DecodeFileName(b.toByteArray()), Qt::CaseInsensitive) == 0;
}

} // namespace

int FolderRenamer::checkSource(const char* name, quint64 inode, quint64* seen) const
{
    *seen = 0;
    if (m_entries) {
        const std::optional<FolderEntries::Entry> entry
            = m_entries->Find(QByteArrayView(name, qsizetype(std::strlen(name))));
        if (entry && entry->Type != DT_UNKNOWN) {
            if (m_folders ? entry->Type != DT_DIR : entry->Type == DT_DIR)
                return m_folders ? kSourceNotFile : kSourceIsFolder;
            if (!m_folders && entry->Type != DT_REG && entry->Type != DT_LNK)
                return kSourceNotFile;
            if (inode != 0 && entry->Inode != inode)
                return kSourceIsOtherFile;
            *seen = entry->Inode;
            return kRenameOk;
        }
    }
    struct stat st { };
    if (::fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (m_folders) {
        if (!S_ISDIR(st.st_mode))
            return kSourceNotFile;
    } else if (S_ISDIR(st.st_mode)) {
        return kSourceIsFolder;
    } else if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        return kSourceNotFile;
    }
    if (inode != 0 && st.st_ino != inode)
        return kSourceIsOtherFile;
    *seen = st.st_ino;
    return kRenameOk;
}

int FolderRenamer::refusedFolder(int error, const char* name) const
{
    // Landlock answers EACCES, as a folder without write permission would,
    // and a hard link of a folder (a file system without RENAME_NOREPLACE)
    // fails with EPERM, as an immutable file does: only a folder under the
    // name tells them apart.
    if ((error != EACCES && error != EPERM) || m_folders)
        return error;
    struct stat st { };
    return ::fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) ? kSourceIsFolder : error;
}

int FolderRenamer::RenameChecked(QByteArrayView fromName, QByteArrayView toName, quint64 inode)
{
    m_seen = 0;
    if (m_fd < 0)
        return kNoFolder;
    const BareName from(fromName);
    const BareName to(toName);
    if (!from.Ok() || !to.Ok())
        return kBadName;
    const int saved = errno;
    int result = checkSource(from.Z(), inode, &m_seen);
    if (result == kRenameOk && fromName != toName) {
        // Whether the names differ in case only is asked only when the new
        // name is taken, which a plain batch never meets.
        result = renameEncoded(
            m_fd, from.Z(), to.Z(), [&] { return caseOnlyApart(fromName, toName); }, m_checkBefore);
        result = refusedFolder(result, from.Z());
    }
    if (result != kRenameOk)
        m_seen = 0;
    errno = saved;
    return result;
}

int FolderRenamer::RenameBack(QByteArrayView name, QByteArrayView oldName, quint64 inode)
{
    if (m_fd < 0)
        return kNoFolder;
    const BareName from(name);
    const BareName to(oldName);
    if (!from.Ok() || !to.Ok() || name == oldName)
        return kBadName;
    const int saved = errno;
    struct stat st { };
    int result = kRenameOk;
    if (::fstatat(m_fd, from.Z(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        result = errno;
    else if (st.st_ino != inode)
        result = kSourceIsOtherFile;
    else
        result = renameEncoded(
            m_fd, from.Z(), to.Z(), [] { return false; }, m_checkBefore);
    errno = saved;
    return result;
}

FolderRenamer::ExchangeResult FolderRenamer::Exchange(
    QByteArrayView name, QByteArrayView otherName, quint64 inode, quint64 otherInode, int* error)
{
    int failure = kBadName;
    ExchangeResult result = ExchangeResult::Failed;
    m_seen = 0;
    m_otherSeen = 0;
    const BareName a(name);
    const BareName b(otherName);
    if (m_fd < 0)
        failure = kNoFolder;
    else if (a.Ok() && b.Ok() && name != otherName) {
        const int saved = errno;
        failure = checkSource(a.Z(), inode, &m_seen);
        if (failure == kRenameOk)
            failure = checkSource(b.Z(), otherInode, &m_otherSeen);
        if (failure == kRenameOk) {
            if (::renameat2(m_fd, a.Z(), m_fd, b.Z(), RENAME_EXCHANGE) == 0)
                result = ExchangeResult::Exchanged;
            else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP)
                result = ExchangeResult::NotOffered;
            else if (const int err = errno; (failure = refusedFolder(err, a.Z())) == err)
                failure = refusedFolder(err, b.Z());
        }
        if (result == ExchangeResult::Failed) {
            m_seen = 0;
            m_otherSeen = 0;
        }
        errno = saved;
    }
    if (error)
        *error = result == ExchangeResult::Failed ? failure : kRenameOk;
    return result;
}

int FolderRenamer::RemoveExtraLink(const QByteArray& encodedName, const QByteArray& keptName, quint64 inode)
{
    if (m_fd < 0)
        return kNoFolder;
    if (encodedName == keptName)
        return kBadName;
    const int saved = errno;
    const auto holds = [&](const QByteArray& name, int* error) {
        struct stat st { };
        if (::fstatat(m_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            *error = errno;
        else if (!S_ISREG(st.st_mode) || st.st_ino != inode)
            *error = kSourceIsOtherFile;
        return *error == kRenameOk;
    };
    int result = kRenameOk;
    if (holds(encodedName, &result) && holds(keptName, &result) && ::unlinkat(m_fd, encodedName.constData(), 0) != 0)
        result = errno;
    errno = saved;
    return result;
}

bool FolderRenamer::CaseInsensitive(QByteArrayView probeName)
{
    if (m_caseInsensitive < 0) {
        const FileSystemKind kind = m_fd >= 0 ? FileSystemKindOf(m_fd) : FileSystemKind::Other;
        QByteArray probe = probeName.toByteArray();
        if (probe.isEmpty() && m_fd >= 0 && !FoldsCase(kind)) {
            // Any entry with a letter tells.
            ForEachEntryName(m_fd, [&probe](const char* name) {
                if (!probe.isEmpty())
                    return;
                for (const char* c = name; *c; ++c)
                    if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) {
                        probe = QByteArray(name);
                        return;
                    }
            });
        }
        m_caseInsensitive = m_fd >= 0 && FolderIgnoresCase(m_fd, probe, kind) ? 1 : 0;
    }
    return m_caseInsensitive == 1;
}

bool FolderRenamer::Exists(QByteArrayView name) const
{
    const BareName bare(name);
    if (m_fd < 0 || !bare.Ok())
        return false;
    const int saved = errno;
    struct stat st { };
    const bool found = ::fstatat(m_fd, bare.Z(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    errno = saved;
    return found;
}

int OpenSameFolder(const QString& folderPath, quint64 device, quint64 inode)
{
    QByteArray path = EncodeFileName(folderPath);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const int saved = errno;
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st { };
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != device || st.st_ino != inode)) {
        ::close(fd);
        fd = -1;
    }
    errno = saved;
    return fd;
}

bool FolderIgnoresCase(int dirFd, const QByteArray& probeName)
{
    return dirFd >= 0 && FolderIgnoresCase(dirFd, probeName, FileSystemKindOf(dirFd));
}

bool FolderIgnoresCase(int dirFd, const QByteArray& probeName, FileSystemKind kind)
{
    if (FoldsCase(kind))
        return true;
    const int saved = errno;
    bool ignores = false;
    // A folder of ext4 or F2FS (or tmpfs) made to fold case: its attribute
    // tells before any file in it does.
    int flags = 0;
    if (::ioctl(dirFd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL))
        ignores = true;
    if (!ignores && !probeName.isEmpty()) {
        // Any other file system (FUSE mounts above all): the same entry found
        // under its name with every letter's case turned.
        QByteArray turned = probeName;
        bool hasLetter = false;
        for (char& c : turned) {
            if (c >= 'a' && c <= 'z') {
                c = char(c - 'a' + 'A');
                hasLetter = true;
            } else if (c >= 'A' && c <= 'Z') {
                c = char(c - 'A' + 'a');
                hasLetter = true;
            }
        }
        struct stat a { };
        struct stat b { };
        if (hasLetter && ::fstatat(dirFd, probeName.constData(), &a, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstatat(dirFd, turned.constData(), &b, AT_SYMLINK_NOFOLLOW) == 0) {
            // FUSE may number one file differently under two spellings; then
            // the turned name counts as the same entry when the folder holds
            // no entry spelt so.
            ignores = a.st_ino == b.st_ino && a.st_dev == b.st_dev;
            if (!ignores) {
                bool spelt = false;
                const bool read = ForEachEntryName(dirFd, [&](const char* name) { spelt = spelt || turned == name; });
                ignores = read && !spelt;
            }
        }
    }
    errno = saved;
    return ignores;
}

bool ForEachEntryName(int dirFd, const std::function<void(const char* rawName)>& visit)
{
    return ForEachEntry(dirFd, [&visit](const char* name, quint64, unsigned char) { visit(name); });
}

bool ForEachEntry(int dirFd, const std::function<void(const char* rawName, quint64 inode, unsigned char type)>& visit)
{
    const int saved = errno;
    // A descriptor of its own, so that the read starts at the first entry and
    // leaves the position of dirFd alone.
    const int scanFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scanFd < 0) {
        errno = saved;
        return false;
    }
    // Read in large blocks straight from the kernel: a folder of 100,000
    // entries takes a dozen calls instead of one per 32 KB.
    constexpr size_t kBlock = 256 * 1024;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    bool complete = true;
    for (;;) {
        const long got = ::syscall(SYS_getdents64, scanFd, block.get(), kBlock);
        if (got == 0)
            break;
        if (got < 0) {
            complete = false;
            break;
        }
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const linuxDirent64*>(block.get() + at);
            const char* n = entry->d_name;
            if (!(n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))))
                visit(n, entry->d_ino, entry->d_type);
            at += entry->d_reclen;
        }
    }
    ::close(scanFd);
    errno = saved;
    return complete;
}

bool ListedFolder::ForEachEntry(const std::function<void(const char* rawName)>& visit) const
{
    return m_fd >= 0 && ForEachEntryName(m_fd, visit);
}

bool ListedFolder::IgnoresCase(const QString& probeName) const
{
    return m_fd >= 0 && FolderIgnoresCase(m_fd, EncodeFileName(probeName), Kind());
}
