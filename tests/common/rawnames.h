#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

// Files whose names are raw bytes (not always UTF-8), which QFile and
// QTemporaryDir cannot name.

// Creates folder + name holding the name's own bytes; false if it exists.
inline bool AddRawFile(const QString& folder, const QByteArray& name)
{
    const QByteArray path = QFile::encodeName(folder) + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, name.constData(), size_t(name.size())) == name.size();
    ::close(fd);
    return written;
}

// Removes everything below a folder by raw names when it goes out of scope,
// before the QTemporaryDir that holds it tries and fails.
class RawCleanup {
public:
    explicit RawCleanup(QString folder) : m_folder(std::move(folder)) {}
    RawCleanup(const RawCleanup&) = delete;
    RawCleanup& operator=(const RawCleanup&) = delete;
    ~RawCleanup()
    {
        const QByteArray root = QFile::encodeName(m_folder);
        ::nftw(root.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW* where)
    {
        if (where->level > 0)
            ::remove(path);
        return 0;
    }

    QString m_folder;
};
