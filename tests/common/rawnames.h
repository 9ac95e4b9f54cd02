#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

// Files whose names are raw bytes (not always UTF-8), which QFile cannot
// name. TempFolder removes them when it goes.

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
