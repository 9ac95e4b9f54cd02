#include "base/filesystemkind.h"

#include <blkid/blkid.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr unsigned long kExfatMagic = 0x2011BAB0UL;
constexpr unsigned long kNtfs3Magic = 0x7366746EUL;
constexpr unsigned long kNtfsMagic = 0x5346544EUL;
constexpr unsigned long kCifsMagic = 0xFF534D42UL;
constexpr unsigned long kSmb2Magic = 0xFE534D42UL;
constexpr unsigned long kFuseMagic = 0x65735546UL;

// The mount table's escapes: a space, tab, newline or backslash in a field
// is written as "\" and three octal digits.
QByteArray unescaped(QByteArrayView field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0'
            && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out.append(char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray readMountInfo()
{
    QByteArray text;
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char block[16384];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(block, got);
    }
    ::close(fd);
    return text;
}

// The signature on the block device (a fuseblk mount's), as libblkid names
// it: "vfat", "exfat", "ntfs"; empty when the device cannot be read.
QByteArray deviceSignature(dev_t device)
{
    QByteArray type;
    char* path = ::blkid_devno_to_devname(device);
    if (!path)
        return type;
    if (blkid_probe probe = ::blkid_new_probe_from_filename(path)) {
        ::blkid_probe_enable_superblocks(probe, 1);
        ::blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_TYPE);
        const char* value = nullptr;
        if (::blkid_do_safeprobe(probe) == 0 && ::blkid_probe_lookup_value(probe, "TYPE", &value, nullptr) == 0
            && value)
            type = QByteArray(value);
        ::blkid_free_probe(probe);
    }
    std::free(path);
    return type;
}

FileSystemKind fuseKind(dev_t device)
{
    const std::optional<MountTypeAndSource> mount = MountOfDevice(readMountInfo(), quint64(device));
    if (!mount)
        return FileSystemKind::Other;
    const QByteArrayView type(mount->Type);
    // "fuse.SUBTYPE" or "fuseblk.SUBTYPE" names the driver.
    const qsizetype dot = type.indexOf('.');
    if (dot >= 0)
        return KindOfTypeName(type.sliced(dot + 1), true);
    // A plain fuseblk (exfat-fuse, ntfs-3g) says only which device it reads.
    if (type == "fuseblk")
        return KindOfTypeName(deviceSignature(device), true);
    return FileSystemKind::Other;
}

} // namespace

FileSystemKind KindOfMagic(unsigned long fsType)
{
    switch (fsType) {
    case EXT4_SUPER_MAGIC: return FileSystemKind::Ext4; // ext2 and ext3 share it
    case F2FS_SUPER_MAGIC: return FileSystemKind::F2fs;
    case MSDOS_SUPER_MAGIC: return FileSystemKind::Vfat;
    case kExfatMagic: return FileSystemKind::Exfat;
    case kNtfs3Magic:
    case kNtfsMagic: return FileSystemKind::Ntfs3;
    case kCifsMagic:
    case kSmb2Magic: return FileSystemKind::Cifs;
    default: return FileSystemKind::Other;
    }
}

bool IsFuseMagic(unsigned long fsType)
{
    return fsType == kFuseMagic;
}

FileSystemKind KindOfTypeName(QByteArrayView type, bool fuse)
{
    if (type == "vfat" || type == "msdos" || type == "fat" || type == "fusefat")
        return FileSystemKind::Vfat;
    if (type == "exfat" || type == "exfat-fuse")
        return FileSystemKind::Exfat;
    if (type == "ntfs-3g" || type == "lowntfs-3g")
        return FileSystemKind::NtfsFuse;
    if (type == "ntfs")
        return fuse ? FileSystemKind::NtfsFuse : FileSystemKind::Ntfs3;
    if (type == "ntfs3")
        return FileSystemKind::Ntfs3;
    if (type == "cifs" || type == "smb3")
        return FileSystemKind::Cifs;
    if (!fuse && (type == "ext2" || type == "ext3" || type == "ext4"))
        return FileSystemKind::Ext4;
    if (!fuse && type == "f2fs")
        return FileSystemKind::F2fs;
    return FileSystemKind::Other;
}

std::optional<MountTypeAndSource> MountOfDevice(QByteArrayView mountInfo, quint64 device)
{
    QByteArray wanted = QByteArray::number(major(dev_t(device)));
    wanted.append(':');
    wanted.append(QByteArray::number(minor(dev_t(device))));
    qsizetype at = 0;
    while (at < mountInfo.size()) {
        qsizetype end = mountInfo.indexOf('\n', at);
        if (end < 0)
            end = mountInfo.size();
        const QByteArrayView line = mountInfo.sliced(at, end - at);
        at = end + 1;
        // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER
        std::vector<QByteArrayView> fields;
        for (qsizetype from = 0; from < line.size();) {
            qsizetype space = line.indexOf(' ', from);
            if (space < 0)
                space = line.size();
            if (space > from)
                fields.push_back(line.sliced(from, space - from));
            from = space + 1;
        }
        if (fields.size() < 3 || fields[2] != QByteArrayView(wanted))
            continue;
        for (size_t i = 6; i + 2 < fields.size(); ++i)
            if (fields[i] == "-")
                return MountTypeAndSource {unescaped(fields[i + 1]), unescaped(fields[i + 2])};
    }
    return std::nullopt;
}

bool FoldsCase(FileSystemKind kind)
{
    switch (kind) {
    case FileSystemKind::Vfat:
    case FileSystemKind::Exfat:
    case FileSystemKind::Ntfs3:
    case FileSystemKind::Cifs: return true;
    case FileSystemKind::Other:
    case FileSystemKind::Ext4:
    case FileSystemKind::F2fs:
    case FileSystemKind::NtfsFuse: return false;
    }
    return false;
}

bool HoldsWindowsNamesOnly(FileSystemKind kind)
{
    switch (kind) {
    case FileSystemKind::Vfat:
    case FileSystemKind::Exfat:
    case FileSystemKind::Ntfs3:
    case FileSystemKind::NtfsFuse:
    case FileSystemKind::Cifs: return true;
    case FileSystemKind::Other:
    case FileSystemKind::Ext4:
    case FileSystemKind::F2fs: return false;
    }
    return false;
}

FileSystemKind FileSystemKindOf(int dirFd)
{
    const int saved = errno;
    FileSystemKind kind = FileSystemKind::Other;
    struct statfs fs { };
    struct stat st { };
    if (dirFd >= 0 && ::fstatfs(dirFd, &fs) == 0) {
        const auto type = static_cast<unsigned long>(fs.f_type);
        if (!IsFuseMagic(type))
            kind = KindOfMagic(type);
        else if (::fstat(dirFd, &st) == 0)
            kind = fuseKind(st.st_dev);
    }
    errno = saved;
    return kind;
}
