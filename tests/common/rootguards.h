#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

// Tests run as root, where mode bits stop nothing. These guards make a path
// really unwritable (the immutable attribute, a read-only or tiny mount) and
// undo it when they go out of scope, also when a check fails half-way.
// Each Set/Mount returns "" on success or the reason it could not be done,
// which the caller hands to QSKIP.

class ImmutableGuard {
public:
    ImmutableGuard() = default;
    ImmutableGuard(const ImmutableGuard&) = delete;
    ImmutableGuard& operator=(const ImmutableGuard&) = delete;
    ~ImmutableGuard()
    {
        for (const QByteArray& path : std::as_const(m_paths))
            setFlag(path, false);
    }

    QString Set(const QString& path)
    {
        const QByteArray p = QFile::encodeName(path);
        const QString reason = setFlag(p, true);
        if (reason.isEmpty())
            m_paths.prepend(p);
        return reason;
    }

private:
    static QString setFlag(const QByteArray& path, bool on)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0)
            return QStringLiteral("cannot open %1: %2")
                .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
        int flags = 0;
        QString reason;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            reason = QStringLiteral("the file system has no attributes (chattr): ")
                + QString::fromLocal8Bit(std::strerror(errno));
        } else {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
                reason
                    = QStringLiteral("chattr +i is not allowed here: ") + QString::fromLocal8Bit(std::strerror(errno));
        }
        ::close(fd);
        return reason;
    }

    QList<QByteArray> m_paths;
};

// A file system mounted on an existing empty folder for one test; unmounted
// (lazily, so an open file cannot keep it) when the guard ends.
class MountGuard {
public:
    MountGuard() = default;
    MountGuard(const MountGuard&) = delete;
    MountGuard& operator=(const MountGuard&) = delete;
    ~MountGuard() { Unmount(); }

    QString MountTmpfs(const QString& folder, const QByteArray& options)
    {
        const QByteArray p = QFile::encodeName(folder);
        if (::mount("tmpfs", p.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
            return QStringLiteral("cannot mount a tmpfs here: ") + QString::fromLocal8Bit(std::strerror(errno));
        m_path = p;
        return QString();
    }

    QString RemountReadOnly()
    {
        if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
            return QStringLiteral("cannot remount read-only: ") + QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }

    // A small FAT image (case-insensitive names) through the FUSE driver
    // fusefat, the only way here: the kernel has no vfat module.
    QString MountFat(const QString& image, const QString& folder)
    {
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.vfat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (mkfs.isEmpty() || fusefat.isEmpty())
            return QStringLiteral("mkfs.vfat (dosfstools) or fusefat is not installed");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("/dev/fuse is not usable");
        QFile img(image);
        if (!img.open(QIODevice::WriteOnly) || !img.resize(4 * 1024 * 1024))
            return QStringLiteral("cannot create the image file");
        img.close();
        if (quietly(mkfs, {image}) != 0)
            return QStringLiteral("mkfs.vfat failed");
        if (quietly(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), image, folder}) != 0)
            return QStringLiteral("fusefat could not mount the image");
        m_path = QFile::encodeName(folder);
        return QString();
    }

    // A small exFAT image (case-insensitive names) through the FUSE driver
    // exfat-fuse, which wants a block device: the image is attached to a
    // loop device first, detached again when the guard ends.
    QString MountExfat(const QString& image, const QString& folder)
    {
        const QStringList sbin {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.exfat"), sbin);
        const QString fuse = QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"), sbin);
        const QString losetup = QStandardPaths::findExecutable(QStringLiteral("losetup"), sbin);
        if (mkfs.isEmpty() || fuse.isEmpty())
            return QStringLiteral("mkfs.exfat (exfatprogs) or mount.exfat-fuse (exfat-fuse) is not installed");
        if (losetup.isEmpty())
            return QStringLiteral("losetup is not installed");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("/dev/fuse is not usable");
        QFile img(image);
        if (!img.open(QIODevice::WriteOnly) || !img.resize(8 * 1024 * 1024))
            return QStringLiteral("cannot create the image file");
        img.close();
        if (quietly(mkfs, {image}) != 0)
            return QStringLiteral("mkfs.exfat failed");
        QProcess attach;
        attach.setStandardErrorFile(QProcess::nullDevice());
        attach.start(losetup, {QStringLiteral("--find"), QStringLiteral("--show"), image});
        if (!attach.waitForFinished(30000) || attach.exitStatus() != QProcess::NormalExit || attach.exitCode() != 0)
            return QStringLiteral("no loop device could be attached to the image");
        m_loop = QString::fromLocal8Bit(attach.readAllStandardOutput()).trimmed();
        m_losetup = losetup;
        if (quietly(fuse, {m_loop, folder}) != 0)
            return QStringLiteral("exfat-fuse could not mount the image");
        m_path = QFile::encodeName(folder);
        return QString();
    }

    void Unmount()
    {
        if (!m_path.isEmpty())
            ::umount2(m_path.constData(), MNT_DETACH);
        m_path.clear();
        // A device still busy is detached by the kernel once it is free.
        if (!m_loop.isEmpty())
            quietly(m_losetup, {QStringLiteral("--detach"), m_loop});
        m_loop.clear();
    }

private:
    // Exit code of a tool run with its output discarded; -1 when it did not run.
    static int quietly(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    }

    QByteArray m_path;
    QString m_loop; // the loop device MountExfat attached, only that one
    QString m_losetup;
};

// Writes the file at path until the file system holding it has no space left;
// true when a further write then fails too, so the disk is really full.
inline bool fillUp(const QString& path)
{
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        return false;
    const QByteArray block(4096, 'f');
    while (std::fwrite(block.constData(), 1, size_t(block.size()), f) == size_t(block.size()) && std::fflush(f) == 0) {
    }
    std::fclose(f);
    QFile probe(path + QStringLiteral(".probe"));
    const bool full = !probe.open(QIODevice::WriteOnly) || probe.write(block) != block.size() || !probe.flush();
    probe.close();
    probe.remove();
    return full;
}
