#include "workflow/namelist.h"

#include "workflow/filegridmodel.h"

#include "base/fileops.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QStringList SplitNameLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        else if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines.append(text.sliced(start, end - start).toString());
        start = next;
    }
    return lines;
}

QStringList CheckedFileNames(const FileGridModel& grid)
{
    QStringList names;
    if (!grid.Store())
        return names;
    // The files that move as one (KeepPairsTogether) take one line: their first's.
    QSet<qint32> groups;
    for (const FileId file : grid.CheckedFiles()) {
        if (const qint32 group = grid.CheckGroupOf(file); group >= 0) {
            if (groups.contains(group))
                continue;
            groups.insert(group);
        }
        names.append(grid.Store()->Name(file));
    }
    return names;
}

namespace {

QString unreadable(const QString& path, int code)
{
    return QCoreApplication::translate("NameList", "Unable to read \"%1\".").arg(path) + QStringLiteral("\r\n\r\n")
        + SystemErrorText(code);
}

QString tooLarge(const QString& path)
{
    return QCoreApplication::translate("NameList", "\"%1\" is larger than %2 MiB: it is not read as a list of names.")
        .arg(path)
        .arg(kMaxNameListBytes / (1024 * 1024));
}

} // namespace

std::optional<QString> ReadNameListFile(const QString& path, QString* error)
{
    const UniqueFd fd(::open(EncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        *error = unreadable(path, errno);
        return std::nullopt;
    }
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0) {
        *error = unreadable(path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = QCoreApplication::translate("NameList", "\"%1\" is not a file.").arg(path);
        return std::nullopt;
    }
    if (st.st_size > kMaxNameListBytes) {
        *error = tooLarge(path);
        return std::nullopt;
    }
    // The file may grow while it is read: one byte more than the limit tells.
    QByteArray data(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > kMaxNameListBytes) {
                *error = tooLarge(path);
                return std::nullopt;
            }
            data.resize(qMin<qsizetype>(total * 2 + 4096, kMaxNameListBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), data.data() + total, size_t(data.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = unreadable(path, errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        total += got;
    }
    data.truncate(total);
    // Stateless: a sequence cut off at the end is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(data);
    if (utf8.hasError()) {
        *error = QCoreApplication::translate(
            "NameList", "\"%1\" is not a text in UTF-8: it is not read as a list of names.")
                     .arg(path);
        return std::nullopt;
    }
    return text;
}
