#include "workflow/filevalues.h"

#include "base/fileops.h"

#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

// The 0.27 series of the metadata library hands images out in std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr FileValueSet kPhotoSet = FileValueBit(FileValue::Taken) | FileValueBit(FileValue::Make)
    | FileValueBit(FileValue::Camera) | FileValueBit(FileValue::Width) | FileValueBit(FileValue::Height);
constexpr FileValueSet kAudioSet = FileValueBit(FileValue::Artist) | FileValueBit(FileValue::Album)
    | FileValueBit(FileValue::Title) | FileValueBit(FileValue::Genre) | FileValueBit(FileValue::Year)
    | FileValueBit(FileValue::Track) | FileValueBit(FileValue::Disc);

// A regular file of the folder, opened for reading without following a link
// and without blocking on a pipe; -1 for anything else.
int openRegular(int folderFd, const QString& name)
{
    if (folderFd < 0 || !IsPlainFileName(name))
        return -1;
    const int fd = ::openat(
        folderFd, EncodeFileName(name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The metadata reader reports damaged files on standard error itself; a file
// it cannot read is no error here.
void muteMetadataWarnings()
{
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
}

QString exifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return QString();
    // Cameras pad their strings with NULs and spaces.
    QString text = QString::fromStdString(it->toString());
    while (!text.isEmpty() && (text.back().isSpace() || text.back().unicode() == 0))
        text.chop(1);
    return text.trimmed();
}

// The descriptor as TagLib reads it, cut off after kAudioReadLimit bytes in
// all: a tag that claims more (a damaged size, huge cover art) reads as cut
// short, and the file as one without the tags beyond.
class BoundedStream : public TagLib::FileStream {
public:
    explicit BoundedStream(int fd)
        : TagLib::FileStream(fd, true)
    {
    }
    TagLib::ByteVector readBlock(unsigned long length) override
    {
        const unsigned long left = m_read < kAudioReadLimit ? static_cast<unsigned long>(kAudioReadLimit - m_read) : 0;
        length = std::min(length, left);
        m_read += qint64(length);
        return TagLib::FileStream::readBlock(length);
    }

private:
    qint64 m_read = 0;
};

QString tagText(const TagLib::String& text)
{
    return QString::fromStdString(text.to8Bit(true)).trimmed();
}

} // namespace

std::optional<PhotoValues> ReadPhotoValues(int folderFd, const QString& name)
{
    const UniqueFd file(openRegular(folderFd, name));
    if (file.get() < 0)
        return std::nullopt;
    QByteArray data(kPhotoReadLimit, Qt::Uninitialized);
    qint64 size = 0;
    while (size < data.size()) {
        const ssize_t got = ::pread(file.get(), data.data() + size, size_t(data.size() - size), off_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    if (size == 0)
        return std::nullopt;
    muteMetadataWarnings();
    try {
        const Exiv2::Image::AutoPtr image
            = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(data.constData()), long(size));
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
        PhotoValues values;
        const Exiv2::ExifData& exif = image->exifData();
        for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
            const QDateTime moment
                = QDateTime::fromString(exifText(exif, key).left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            if (moment.isValid()) {
                values.Taken = moment;
                break;
            }
        }
        values.Make = exifText(exif, "Exif.Image.Make");
        values.Camera = exifText(exif, "Exif.Image.Model");
        values.Width = image->pixelWidth();
        values.Height = image->pixelHeight();
        return values;
    } catch (const std::exception&) {
        // Not an image, damaged or cut short: like a file without the values.
    }
    return std::nullopt;
}

#pragma GCC diagnostic pop

std::optional<AudioValues> ReadAudioValues(int folderFd, const QString& name)
{
    const int fd = openRegular(folderFd, name);
    if (fd < 0)
        return std::nullopt;
    // The stream owns (and closes) the descriptor it is given.
    BoundedStream stream(fd);
    if (!stream.isOpen())
        return std::nullopt;
    // Without a name the kind of file is told by its content, not by its extension.
    const TagLib::FileRef ref(&stream, false);
    if (ref.isNull() || !ref.tag())
        return std::nullopt;
    const TagLib::Tag* tag = ref.tag();
    AudioValues values;
    values.Artist = tagText(tag->artist());
    values.Album = tagText(tag->album());
    values.Title = tagText(tag->title());
    values.Genre = tagText(tag->genre());
    values.Year = tag->year();
    values.Track = tag->track();
    const TagLib::PropertyMap properties = ref.file()->properties();
    const auto disc = properties.find("DISCNUMBER");
    if (disc != properties.end() && !disc->second.isEmpty())
        values.Disc = tagText(disc->second.front()).section(QLatin1Char('/'), 0, 0).trimmed();
    return values;
}

FolderFileValues::FolderFileValues(const QString& folderPath, int folderFd, FileValueSet used)
    : m_used(used)
{
    QString path = folderPath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    m_folderName = path.section(QLatin1Char('/'), -1);
    if (folderFd >= 0)
        m_fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    else
        m_fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderFileValues::~FolderFileValues()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FolderFileValues::load(const QString& name) const
{
    if (m_loaded && m_name == name)
        return;
    m_name = name;
    m_loaded = true;
    m_photo.reset();
    m_audio.reset();
    m_modified = QDateTime();
    if (m_used & kPhotoSet)
        m_photo = ReadPhotoValues(m_fd, name);
    if (m_used & kAudioSet)
        m_audio = ReadAudioValues(m_fd, name);
    if (m_used & FileValueBit(FileValue::Modified)) {
        struct stat st { };
        if (m_fd >= 0 && IsPlainFileName(name) && ::fstatat(m_fd, EncodeFileName(name).constData(), &st, 0) == 0)
            m_modified
                = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    }
}

QVariant FolderFileValues::Value(const QString& name, FileValue which) const
{
    if (which == FileValue::Folder)
        return m_folderName.isEmpty() ? QVariant() : QVariant(m_folderName);
    load(name);
    const auto number = [](qint64 n) { return n > 0 ? QVariant(n) : QVariant(); };
    const auto text = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    switch (which) {
    case FileValue::Folder: break;
    case FileValue::Modified: return m_modified.isValid() ? QVariant(m_modified) : QVariant();
    case FileValue::Taken: return m_photo && m_photo->Taken.isValid() ? QVariant(m_photo->Taken) : QVariant();
    case FileValue::Make: return m_photo ? text(m_photo->Make) : QVariant();
    case FileValue::Camera: return m_photo ? text(m_photo->Camera) : QVariant();
    case FileValue::Width: return m_photo ? number(m_photo->Width) : QVariant();
    case FileValue::Height: return m_photo ? number(m_photo->Height) : QVariant();
    case FileValue::Artist: return m_audio ? text(m_audio->Artist) : QVariant();
    case FileValue::Album: return m_audio ? text(m_audio->Album) : QVariant();
    case FileValue::Title: return m_audio ? text(m_audio->Title) : QVariant();
    case FileValue::Genre: return m_audio ? text(m_audio->Genre) : QVariant();
    case FileValue::Year: return m_audio ? number(m_audio->Year) : QVariant();
    case FileValue::Track: return m_audio ? number(m_audio->Track) : QVariant();
    case FileValue::Disc: return m_audio ? text(m_audio->Disc) : QVariant();
    }
    return QVariant();
}

void AttachFileValues(RuleArgs& args, const QString& folderPath, int folderFd)
{
    TemplateArgs* t = std::get_if<TemplateArgs>(&args);
    if (!t)
        return;
    const std::optional<NameTemplate> parsed = NameTemplate::Parse(t->Template, nullptr);
    if (!parsed || parsed->FileValuesUsed() == 0)
        return; // a template that does not parse fails in the step itself
    t->Values = std::make_shared<const FolderFileValues>(folderPath, folderFd, parsed->FileValuesUsed());
}
