#include "workflow/filedates.h"

#include "base/filestore.h"

#include <QCoreApplication>

#include "base/fileops.h"

// The 0.27 series of the metadata library hands images out in std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The metadata reader reports damaged files on standard error itself; a file
// it cannot read is no error here, so it stays quiet.
void muteMetadataWarnings()
{
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        // Once, before any thread reads: the sub-folder walk reads folders
        // on several threads, and the XMP parser sets itself up unguarded.
        Exiv2::XmpParser::initialize();
        return true;
    }();
    (void)muted;
}

// "YYYY:MM:DD HH:MM:SS", the form of the EXIF date tags.
std::optional<QDateTime> parseExifDate(const std::string& text)
{
    const QDateTime moment
        = QDateTime::fromString(QString::fromStdString(text).trimmed().left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

// Opens a file to read its date without ever waiting: O_NONBLOCK, so a
// FIFO or device put in place of a listed photo opens at once (and is then
// refused), O_NOFOLLOW, so a link is not read through.
int openForDate(int dirFd, const char* name)
{
    return ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

// The first kDateTakenReadLimit bytes of the regular file open as fd.
QByteArray readStart(int fd)
{
    QByteArray data(kDateTakenReadLimit, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + have, size_t(data.size() - have), off_t(have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        have += n;
    }
    data.truncate(have);
    return data;
}

std::optional<QDateTime> dateTakenIn(const QByteArray& start)
{
    muteMetadataWarnings();
    if (start.isEmpty())
        return std::nullopt;
    try {
        const Exiv2::Image::AutoPtr image
            = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(start.constData()), long(start.size()));
        if (!image.get())
            return std::nullopt;
        try {
            image->readMetadata();
        } catch (const std::exception&) {
            // A file longer than what was read ends early here; the EXIF
            // block near its start has been read by then.
        }
        const Exiv2::ExifData& exif = image->exifData();
        for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
            const auto it = exif.findKey(Exiv2::ExifKey(key));
            if (it == exif.end())
                continue;
            if (const std::optional<QDateTime> moment = parseExifDate(it->toString()))
                return moment;
        }
    } catch (const std::exception&) {
        // Not an image, damaged or unreadable: the caller falls back.
    }
    return std::nullopt;
}

QDateTime fromStat(const struct stat& st)
{
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// Why a file gives no date taken although it could be looked at.
enum class Unread { None, NoDate, NotRegular, Link, CannotOpen };

// The date taken of name in the folder open as dirFd; *why says why not.
std::optional<QDateTime> dateTakenAt(int dirFd, const char* name, Unread* why, int* error)
{
    const int fd = openForDate(dirFd, name);
    if (fd < 0) {
        *error = errno;
        *why = *error == ELOOP ? Unread::Link : Unread::CannotOpen;
        return std::nullopt;
    }
    const UniqueFd owned(fd);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = Unread::NotRegular;
        return std::nullopt;
    }
    std::optional<QDateTime> taken = dateTakenIn(readStart(fd));
    *why = taken ? Unread::None : Unread::NoDate;
    return taken;
}

} // namespace

std::optional<QDateTime> ReadDateTaken(const QString& path)
{
    Unread why = Unread::None;
    int error = 0;
    return dateTakenAt(AT_FDCWD, EncodeFileName(path).constData(), &why, &error);
}
#pragma GCC diagnostic pop

FolderFileDates::FolderFileDates(const QString& folderPath, DateSource source, int folderFd)
    : m_dirFd(folderFd >= 0 ? ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0)
                            : ::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    , m_source(source)
{
}

FolderFileDates::~FolderFileDates()
{
    if (m_dirFd >= 0)
        ::close(m_dirFd);
}

QDateTime FolderFileDates::modifiedTime(const QByteArray& rawName) const
{
    // Through a link, as the listing shows the file.
    struct stat st { };
    if (m_dirFd < 0 || ::fstatat(m_dirFd, rawName.constData(), &st, 0) != 0)
        return QDateTime();
    return fromStat(st);
}

QDateTime FolderFileDates::FileDate(const QString& name) const
{
    const QByteArray raw = EncodeFileName(name);
    if (m_source == DateSource::DateTaken) {
        Unread why = Unread::CannotOpen;
        int error = EBADF;
        const std::optional<QDateTime> taken
            = m_dirFd >= 0 ? dateTakenAt(m_dirFd, raw.constData(), &why, &error) : std::nullopt;
        if (taken) {
            m_notes.remove(name);
            return *taken;
        }
        QString note;
        switch (why) {
        case Unread::NotRegular:
            note = QCoreApplication::translate("FileDates",
                "This is no longer a regular file, so no date taken is read: its modification "
                "time is used.");
            break;
        case Unread::Link:
            note = QCoreApplication::translate(
                "FileDates", "This is a link, whose date taken is not read: its modification time is used.");
            break;
        case Unread::CannotOpen:
            note = QCoreApplication::translate(
                "FileDates", "This file cannot be read (%1): its modification time is used.")
                       .arg(SystemErrorText(error));
            break;
        case Unread::None:
        case Unread::NoDate:
            note = QCoreApplication::translate(
                "FileDates", "No date taken in this file: its modification time is used.");
            break;
        }
        m_notes.insert(name, note);
    }
    return modifiedTime(raw);
}

QString FolderFileDates::Note(const QString& name) const
{
    return m_notes.value(name);
}

std::shared_ptr<const FolderFileDates> AttachFileDates(RuleArgs& args, const QString& folderPath, int folderFd)
{
    DateArgs* date = std::get_if<DateArgs>(&args);
    if (!date || date->Source == DateSource::RunningDate)
        return nullptr;
    auto dates = std::make_shared<const FolderFileDates>(folderPath, date->Source, folderFd);
    date->FileDates = dates;
    return dates;
}

StoreFileDates::StoreFileDates(const FileStore& store, DateSource source)
    : m_store(store)
    , m_source(source)
{
}

StoreFileDates::~StoreFileDates() = default;

const FolderFileDates* StoreFileDates::of(qint32 folder) const
{
    if (folder < 0 || folder >= m_store.FolderCount())
        return nullptr;
    if (m_folders.size() < size_t(m_store.FolderCount()))
        m_folders.resize(size_t(m_store.FolderCount()));
    std::unique_ptr<FolderFileDates>& dates = m_folders[size_t(folder)];
    if (!dates)
        dates = std::make_unique<FolderFileDates>(m_store.FolderPath(folder), m_source, m_store.FolderFd(folder));
    return dates.get();
}

QDateTime StoreFileDates::FileDate(const QString& name) const
{
    return FileDate(0, name);
}

QDateTime StoreFileDates::FileDate(qint32 folder, const QString& name) const
{
    const FolderFileDates* dates = of(folder);
    return dates ? dates->FileDate(name) : QDateTime();
}

QString StoreFileDates::Note(qint32 folder, const QString& name) const
{
    const FolderFileDates* dates = of(folder);
    return dates ? dates->Note(name) : QString();
}

std::shared_ptr<const StoreFileDates> AttachFileDates(RuleArgs& args, const FileStore& store)
{
    DateArgs* date = std::get_if<DateArgs>(&args);
    if (!date || date->Source == DateSource::RunningDate)
        return nullptr;
    auto dates = std::make_shared<const StoreFileDates>(store, date->Source);
    date->FileDates = dates;
    return dates;
}
