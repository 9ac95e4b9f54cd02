#include "workflow/filevalues.h"

#include "base/filestore.h"

#include "base/fileops.h"
#include "workflow/id3scan.h"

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
        // Once, before any thread reads: the sub-folder walk reads folders
        // on several threads, and the XMP parser sets itself up unguarded.
        Exiv2::XmpParser::initialize();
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
// short, and the file as one without the tags beyond. Every ID3v2 tag that
// a read meets, wherever it lies (at the start, in a RIFF, AIFF or DSF
// chunk), is scanned before the bytes go on (id3scan.h): a frame that would
// inflate past the bound reads as encrypted, which TagLib leaves unread, and
// a tag whose frames would reads as padding.
class BoundedStream : public TagLib::FileStream {
public:
    explicit BoundedStream(int fd)
        : TagLib::FileStream(fd, true)
        , m_fd(fd)
    {
    }
    TagLib::ByteVector readBlock(unsigned long length) override
    {
        const qint64 at = tell();
        const unsigned long left = m_read < kAudioReadLimit ? static_cast<unsigned long>(kAudioReadLimit - m_read) : 0;
        length = std::min(length, left);
        m_read += qint64(length);
        TagLib::ByteVector data = TagLib::FileStream::readBlock(length);
        if (at >= 0 && !data.isEmpty())
            guard(at, data);
        return data;
    }

private:
    void guard(qint64 at, TagLib::ByteVector& data)
    {
        static const TagLib::ByteVector id("ID3", 3);
        for (int found = data.find(id); found >= 0; found = data.find(id, unsigned(found) + 1))
            scanTagAt(at + found);
        // A header cut off at the end of this read.
        const unsigned size = data.size();
        const char* read = std::as_const(data).data();
        if (read[size - 1] == 'I')
            scanTagAt(at + size - 1);
        else if (size >= 2 && read[size - 2] == 'I' && read[size - 1] == 'D')
            scanTagAt(at + size - 2);
        for (const Id3v2Verdict::Patch& patch : m_patches) {
            if (patch.Offset >= at && patch.Offset < at + size)
                data[unsigned(patch.Offset - at)] = char(patch.Value);
        }
        for (const auto& [begin, end] : m_blanked) {
            const qint64 from = std::max(begin, at);
            const qint64 to = std::min(end, at + size);
            if (from < to) {
                char* bytes = data.data();
                std::fill(bytes + (from - at), bytes + (to - at), char(0));
            }
        }
    }

    QByteArray readAt(qint64 offset, qint64 length) const
    {
        QByteArray bytes(length, Qt::Uninitialized);
        qint64 got = 0;
        while (got < length) {
            const ssize_t n = ::pread(m_fd, bytes.data() + got, size_t(length - got), off_t(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        return bytes;
    }

    void scanTagAt(qint64 offset)
    {
        if (std::find(m_tags.begin(), m_tags.end(), offset) != m_tags.end())
            return;
        m_tags.push_back(offset);
        const std::optional<Id3v2Header> header = ReadId3v2Header(readAt(offset, kId3v2HeaderSize));
        if (!header)
            return;
        const qint64 body = offset + kId3v2HeaderSize;
        // Never more than TagLib itself may read: a tag beyond that reads as padding.
        const qint64 length = std::min(header->BodySize, kAudioReadLimit);
        if (m_scanned + length > kAudioReadLimit) {
            m_blanked.emplace_back(body, body + header->BodySize);
            return;
        }
        m_scanned += length;
        const Id3v2Verdict verdict = ScanId3v2Body(*header, readAt(body, length));
        if (verdict.Absent) {
            m_blanked.emplace_back(body, body + header->BodySize);
            return;
        }
        for (const Id3v2Verdict::Patch& patch : verdict.Hidden)
            m_patches.push_back({body + patch.Offset, patch.Value});
    }

    int m_fd;
    qint64 m_read = 0;
    qint64 m_scanned = 0; // the bytes of tags read by the scans
    std::vector<qint64> m_tags; // where tags were looked for
    std::vector<Id3v2Verdict::Patch> m_patches; // by their offset in the file
    std::vector<std::pair<qint64, qint64>> m_blanked; // [begin, end) in the file, read as zeros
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

StoreFileValues::StoreFileValues(const FileStore& store, FileValueSet used)
    : m_store(store)
    , m_used(used)
{
}

StoreFileValues::~StoreFileValues() = default;

QVariant StoreFileValues::Value(const QString& name, FileValue which) const
{
    return Value(0, name, which);
}

QVariant StoreFileValues::Value(qint32 folder, const QString& name, FileValue which) const
{
    if (folder < 0 || folder >= m_store.FolderCount())
        return QVariant();
    if (m_folders.size() < size_t(m_store.FolderCount()))
        m_folders.resize(size_t(m_store.FolderCount()));
    std::unique_ptr<FolderFileValues>& values = m_folders[size_t(folder)];
    if (!values)
        values = std::make_unique<FolderFileValues>(m_store.FolderPath(folder), m_store.FolderFd(folder), m_used);
    return values->Value(name, which);
}

void AttachFileValues(RuleArgs& args, const FileStore& store)
{
    TemplateArgs* t = std::get_if<TemplateArgs>(&args);
    if (!t)
        return;
    const std::optional<NameTemplate> parsed = NameTemplate::Parse(t->Template, nullptr);
    if (!parsed || parsed->FileValuesUsed() == 0)
        return;
    t->Values = std::make_shared<const StoreFileValues>(store, parsed->FileValuesUsed());
}
