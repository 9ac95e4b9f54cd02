#include "workflow/filedates.h"

#include "rules/records/fileops.h"

// The 0.27 series of the metadata library hands images out in std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <sys/stat.h>

namespace {

// The metadata reader reports damaged files on standard error itself; a file
// it cannot read is no error here, so it stays quiet.
void muteMetadataWarnings()
{
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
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

} // namespace

std::optional<QDateTime> ReadDateTaken(const QString& path)
{
    muteMetadataWarnings();
    try {
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(EncodeFileName(path).toStdString());
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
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
#pragma GCC diagnostic pop

QDateTime ReadModifiedTime(const QString& path)
{
    struct stat st { };
    if (::stat(EncodeFileName(path).constData(), &st) != 0)
        return QDateTime();
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms);
}

FolderFileDates::FolderFileDates(const QString& folderPath, DateSource source)
    : m_folder(folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/'))
    , m_source(source)
{
}

QDateTime FolderFileDates::FileDate(const QString& name) const
{
    const QString path = m_folder + name;
    if (m_source == DateSource::DateTaken) {
        if (const std::optional<QDateTime> taken = ReadDateTaken(path)) {
            m_notes.remove(name);
            return *taken;
        }
        m_notes.insert(name, QStringLiteral("No date taken in this file: its modification time is used."));
    }
    return ReadModifiedTime(path);
}

QString FolderFileDates::Note(const QString& name) const
{
    return m_notes.value(name);
}

std::shared_ptr<const FolderFileDates> AttachFileDates(RuleArgs& args, const QString& folderPath)
{
    DateArgs* date = std::get_if<DateArgs>(&args);
    if (!date || date->Source == DateSource::RunningDate)
        return nullptr;
    auto dates = std::make_shared<const FolderFileDates>(folderPath, date->Source);
    date->FileDates = dates;
    return dates;
}
