#include "shell/picturefile.h"

#include "base/fileops.h"

#include <QByteArray>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QImage ReadPictureFile(const QString& path)
{
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a
    // writer, and the program with it.
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return QImage();
    QByteArray data;
    struct stat st { };
    bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPictureFileSize;
    if (whole) {
        // Read at most one byte past the bound, so that a file growing
        // while it is read is refused as well.
        data.resize(qsizetype(st.st_size) + 1);
        qsizetype total = 0;
        while (whole) {
            if (total == data.size()) {
                if (total > kMaxPictureFileSize)
                    whole = false;
                else
                    data.resize(qMin<qsizetype>(total * 2 + 4096, kMaxPictureFileSize + 1));
                continue;
            }
            const ssize_t n = ::read(fd, data.data() + total, size_t(data.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                whole = n == 0 && total <= kMaxPictureFileSize;
                break;
            }
            total += n;
        }
        data.truncate(total);
    }
    ::close(fd);
    if (!whole)
        return QImage();
    return QImage::fromData(data);
}
