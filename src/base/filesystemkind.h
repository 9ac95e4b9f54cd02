#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// The kinds of file system whose names follow rules other than a Linux
// disk's: those that compare names without regard to case, and those that
// hold only the names Windows allows (memory cards, USB sticks, Windows
// disks and shares).
enum class FileSystemKind : quint8 {
    Other, // any other file system, or one not known
    Ext4, // ext2, ext3, ext4: a folder may fold case by its casefold attribute
    F2fs, // the same
    Vfat, // FAT: the kernel's vfat or msdos, or FUSE's fusefat
    Exfat, // the kernel's exfat, or FUSE's exfat-fuse
    Ntfs3, // the kernel's ntfs3 (or its older ntfs)
    NtfsFuse, // ntfs-3g through FUSE: Windows' names, letters' case as written
    Cifs, // a Windows share: cifs, smb3
};

// The kind of the file system that holds the folder open as dirFd: fstatfs,
// and for a FUSE mount the type its entry in /proc/self/mountinfo gives
// ("fuse.fusefat", "fuse.exfat"), or for "fuseblk" the signature on its
// block device (libblkid). Other when nothing tells. Costs a fstatfs; a FUSE
// mount also one read of the mount table and at most one of its device.
FileSystemKind FileSystemKindOf(int dirFd);

// Every folder of the kind compares names without regard to case: FAT,
// exFAT, ntfs3 and Windows shares.
bool FoldsCase(FileSystemKind kind);
// The kind holds only the names Windows allows (no ':', no trailing dot,
// no "CON", at most 255 UTF-16 units).
bool HoldsWindowsNamesOnly(FileSystemKind kind);

// The parts of FileSystemKindOf that read nothing, for tests.
// The kind by fstatfs's f_type; Other for FUSE, whose mount tells more.
FileSystemKind KindOfMagic(unsigned long fsType);
bool IsFuseMagic(unsigned long fsType);
// The kind by a mount's type as the mount table spells it ("vfat",
// "fuse.fusefat", "fuseblk.exfat") or a device's signature as libblkid names
// it ("exfat"); fuse: the file system is FUSE's, so "ntfs" is ntfs-3g.
FileSystemKind KindOfTypeName(QByteArrayView type, bool fuse);
// The type and source of the mount of that device (as stat's st_dev) in a
// mount table in the format of /proc/self/mountinfo, its escapes (\040)
// undone; nullopt when no entry has that device.
struct MountTypeAndSource {
    QByteArray Type;
    QByteArray Source;
};
std::optional<MountTypeAndSource> MountOfDevice(QByteArrayView mountInfo, quint64 device);
