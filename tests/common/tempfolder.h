#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

// A temporary folder that tests fill with files of given sizes and times; it
// is removed with everything in it when the fixture goes out of scope.
class TempFolder {
public:
    TempFolder() { requireFolder(); }
    // The same below base, on a file system of the test's choosing.
    explicit TempFolder(const QString& base)
        : m_dir(base + QStringLiteral("/torvane-test-XXXXXX"))
    {
        requireFolder();
    }
    // Empties the folder by raw names first: QTemporaryDir cannot remove a
    // file whose name is not valid UTF-8, and would leave the folder behind.
    ~TempFolder()
    {
        if (m_dir.isValid())
            ::nftw(QFile::encodeName(m_dir.path()).constData(), removeBelowRoot, 16, FTW_DEPTH | FTW_PHYS);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Path with a trailing "/".
    QString Path() const { return m_dir.path() + QLatin1Char('/'); }
    QString PathOf(const QString& name) const { return Path() + name; }

    // Creates (or overwrites) a file holding `size` bytes of `fill`.
    bool AddFile(const QString& name, qint64 size = 0, char fill = 'x') const
    {
        QFile f(PathOf(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write(QByteArray(size, fill)) == size;
    }
    bool AddFileWithText(const QString& name, const QByteArray& text) const
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }
    bool AddFolder(const QString& relativePath) const { return QDir(m_dir.path()).mkpath(relativePath); }
    // A symbolic link called name that leads to target (as written, not resolved).
    bool AddLink(const QString& name, const QString& target) const
    {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(PathOf(name)).constData()) == 0;
    }
    bool SetModified(const QString& name, const QDateTime& when) const
    {
        const qint64 secs = when.toSecsSinceEpoch();
        struct timeval times[2] = {{static_cast<time_t>(secs), 0}, {static_cast<time_t>(secs), 0}};
        return utimes(QFile::encodeName(PathOf(name)).constData(), times) == 0;
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(PathOf(name)); }
    QByteArray Contents(const QString& name) const
    {
        QFile f(PathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Names of the entries of a sub-folder ("" for the folder itself), sorted.
    QStringList Names(const QString& relativePath = QString()) const
    {
        QDir d(relativePath.isEmpty() ? m_dir.path() : PathOf(relativePath));
        return d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    // Without its folder a fixture's paths would be "/" plus a name: the
    // test must stop here rather than write its files into the root folder
    // (a full /dev/shm does that). A failed check inside a constructor would
    // not stop it.
    void requireFolder() const
    {
        if (!m_dir.isValid())
            qFatal("cannot create a temporary folder: %s", qPrintable(m_dir.errorString()));
    }
    static int removeBelowRoot(const char* path, const struct stat*, int, struct FTW* where)
    {
        if (where->level > 0)
            ::remove(path);
        return 0;
    }

    QTemporaryDir m_dir;
};
