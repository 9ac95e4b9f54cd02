#pragma once

#include "common/tempfolder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

#include <unistd.h>

// Where a test renames: a folder on this machine's disk ("local": the
// temporary folder, ext4 here), on tmpfs ("shm": /dev/shm), or one seen
// through bindfs ("bindfs", FUSE over the temporary folder), which offers
// neither RENAME_NOREPLACE nor RENAME_EXCHANGE, so every rename is a link and
// an unlink, and which needs root to mount.
class TestPlace {
public:
    // "" when the place is ready, else why it cannot be had here (for QSKIP).
    QString Prepare(const QString& kind)
    {
        if (kind == QStringLiteral("local")) {
            m_path = m_backing.Path();
            return QString();
        }
        if (kind == QStringLiteral("shm")) {
            if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
                return QStringLiteral("/dev/shm cannot be written");
            m_shm.emplace(QStringLiteral("/dev/shm"));
            m_path = m_shm->Path();
            return QString();
        }
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty())
            return QStringLiteral("bindfs is not installed");
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("mounting bindfs needs root and /dev/fuse");
        if (QProcess::execute(bindfs, {m_backing.Path(), m_mount.Path()}) != 0)
            return QStringLiteral("bindfs could not mount");
        m_mounted = true;
        m_path = m_mount.Path();
        return QString();
    }
    ~TestPlace()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), m_mount.Path()});
    }
    // A fresh empty folder for one round; ends in "/".
    QString Fresh()
    {
        const QString name = QString::number(++m_round);
        QDir(m_path).mkdir(name);
        return m_path + name + QLatin1Char('/');
    }

private:
    TempFolder m_backing;
    TempFolder m_mount;
    std::optional<TempFolder> m_shm;
    QString m_path;
    bool m_mounted = false;
    int m_round = 0;
};
