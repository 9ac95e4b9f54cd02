#include "settings/inifile.h"

#include "base/fileops.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is handled as bytes, line by line, so that a write changes only the
// line it means to and everything else (comments, junk, invalid UTF-8, the
// line ends) goes back to disk exactly as it was read. Only the names and the
// value of the line being looked at are decoded.
//
// Rules for hand-edited files: a section line is "[name]" (anything after the
// "]" is ignored), a key line is "name=value"; spaces and tabs around a name
// and spaces around a value do not count; lines starting with ";" or "#" are
// comments; quotes are part of the value. Of two sections with the same name
// only the first is used, and of two keys in it the first; keys above the
// first section belong to none.

namespace {

constexpr quint32 kSectionLine = 0x80000000u; // top bit of a line start
static_assert(kMaxProfileFileSize < qint64(kSectionLine), "line starts need the top bit free");

const QByteArrayView kBom("\xEF\xBB\xBF");

bool isBlank(char c, bool tabsToo)
{
    return c == ' ' || (tabsToo && c == '\t');
}

QByteArrayView trimmed(QByteArrayView text, bool tabsToo)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text.at(first), tabsToo))
        ++first;
    while (last > first && isBlank(text.at(last - 1), tabsToo))
        --last;
    return text.sliced(first, last - first);
}

// A part of a line as text. A byte order mark inside a line is a character
// like any other (QString::fromUtf8 would drop one that starts the part).
QString decoded(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// A name from the file against a wanted name, without regard to case. Names
// in plain ASCII, nearly all of them, are compared byte by byte; others are
// decoded and compared with Unicode case folding.
bool sameName(QByteArrayView bytes, const QString& wanted, bool wantedIsAscii)
{
    if (wantedIsAscii && isAscii(bytes)) {
        if (bytes.size() != wanted.size())
            return false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (lowerAscii(bytes.at(i)) != lowerAscii(char(wanted.at(i).unicode())))
                return false;
        }
        return true;
    }
    return decoded(bytes).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The name of a section line ("[name]"), or nothing.
bool sectionName(QByteArrayView line, QByteArrayView* name)
{
    const QByteArrayView text = trimmed(line, true);
    if (!text.startsWith('['))
        return false;
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return false;
    if (name)
        *name = trimmed(text.sliced(1, close - 1), true);
    return true;
}

// The name and value of a key line ("name=value"), or nothing.
bool keyLine(QByteArrayView line, QByteArrayView* name, QByteArrayView* value)
{
    const QByteArrayView text = trimmed(line, true);
    if (text.isEmpty() || text.startsWith(';') || text.startsWith('#') || text.startsWith('['))
        return false;
    const qsizetype eq = text.indexOf('=');
    if (eq <= 0)
        return false;
    *name = trimmed(text.first(eq), true);
    const qsizetype lineEq = line.indexOf('=');
    *value = trimmed(line.sliced(lineEq + 1), false);
    return !name->isEmpty();
}

QString cut(const QString& text, int capacity)
{
    if (capacity <= 1)
        return QString();
    qsizetype length = qMin<qsizetype>(text.size(), capacity - 1);
    // Never keep half of a character that takes two UTF-16 units.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// Where the text of the line from start to next (past its line end) ends.
qsizetype textEndOf(const QByteArray& data, qsizetype start, qsizetype next)
{
    qsizetype end = next;
    if (end > start && data.at(end - 1) == '\n')
        --end;
    // "\r\n", or what is left of one cut at the end of the file.
    if (end > start && data.at(end - 1) == '\r')
        --end;
    return end;
}

// The line's text without its line end and without a byte order mark that
// starts it (the first line of the file may start with two).
QByteArrayView textOf(const QByteArray& data, qsizetype start, qsizetype next)
{
    QByteArrayView text(data.constData() + start, textEndOf(data, start, next) - start);
    for (int marks = start == 0 ? 2 : 1; marks > 0 && text.startsWith(kBom); --marks)
        text = text.sliced(kBom.size());
    return text;
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, size_t(data.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Writes data over the file that was read, in place: the same inode, so its
// owner, group, mode and other hard links stay. The space is taken first, so
// a full disk refuses the write before any byte of the old file changes.
bool writeInPlace(const QString& filePath, const ProfileFile& file, const QByteArray& data)
{
    const UniqueFd fd(::open(EncodeFileName(filePath).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st { };
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || quint64(st.st_dev) != file.Device()
        || quint64(st.st_ino) != file.Inode())
        return false;
    if (data.size() > st.st_size && ::fallocate(fd.get(), 0, 0, off_t(data.size())) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS)
        return false;
    if (!writeAll(fd.get(), data))
        return false;
    if (data.size() < st.st_size && ::ftruncate(fd.get(), off_t(data.size())) != 0)
        return false;
    return ::fsync(fd.get()) == 0;
}

// The new content goes to a temporary file beside the old one and replaces it
// in one rename, so an interrupted write leaves the old file whole.
// Unbuffered, so that a full disk fails the write itself: a buffered QSaveFile
// meets the error only while committing, does not notice it, and replaces the
// old file with an empty one. The sync catches file systems that report the
// lack of space only then. existing is the file being replaced (nullptr: a
// new file); the replacement takes its owner, group and mode, and where it
// cannot, or where the folder takes no new file, the old file is written in
// place instead.
bool replaceFile(const QString& filePath, const ProfileFile* existing, const QByteArray& data)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return existing && writeInPlace(filePath, *existing, data);
    if (existing) {
        const int fd = int(file.handle());
        struct stat st { };
        bool same = ::fstat(fd, &st) == 0;
        if (same && (uint(st.st_uid) != existing->Owner() || uint(st.st_gid) != existing->Group()))
            same = ::fchown(fd, uid_t(existing->Owner()), gid_t(existing->Group())) == 0;
        // After the owner: a change of owner clears the set-id bits.
        if (same)
            same = ::fchmod(fd, mode_t(existing->Mode())) == 0;
        if (!same) {
            file.cancelWriting();
            return writeInPlace(filePath, *existing, data);
        }
    }
    if (file.write(data) != data.size() || ::fsync(int(file.handle())) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Whether the file read may be rewritten: a missing one may be created; one
// that is no regular file, or unreadable, would lose what it holds.
// Write-protected by its mode bits is checked by hand because a process with
// full rights would otherwise write into a file the user made read-only.
bool mayRewrite(const ProfileFile& file, const QString& filePath)
{
    if (file.Status() == ProfileFile::State::Missing)
        return true;
    return file.Status() == ProfileFile::State::Loaded && (file.Mode() & 0222) != 0
        && ::access(EncodeFileName(filePath).constData(), W_OK) == 0;
}

// Writes data as the file's new contents, keeping the file's owner, group,
// mode and other links.
bool rewrite(const ProfileFile& file, const QString& filePath, const QByteArray& data)
{
    if (file.Status() == ProfileFile::State::Missing)
        return replaceFile(filePath, nullptr, data);
    if (file.LinkCount() > 1)
        return writeInPlace(filePath, file, data); // a replacement would split the links
    return replaceFile(filePath, &file, data);
}

} // namespace

ProfileFile::ProfileFile(const QString& filePath)
{
    try {
        // Non-blocking, so that a pipe in the file's place cannot hold the
        // program; only a regular file is read.
        const UniqueFd fd(::open(EncodeFileName(filePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (fd.get() < 0) {
            m_state = (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) ? State::Missing
                : errno == ENXIO                                              ? State::NotAFile
                                                                              : State::Unopenable;
            return;
        }
        struct stat st { };
        if (::fstat(fd.get(), &st) != 0) {
            m_state = State::Unopenable;
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            m_state = State::NotAFile;
            return;
        }
        if (st.st_size > kMaxProfileFileSize) {
            m_state = State::TooLarge;
            return;
        }
        // The size may change while the file is read; no more than the bound
        // is ever taken in.
        QByteArray data;
        data.resize(qsizetype(st.st_size) + 1);
        qsizetype total = 0;
        for (;;) {
            if (total == data.size()) {
                if (total > kMaxProfileFileSize) {
                    m_state = State::TooLarge;
                    return;
                }
                data.resize(qMin<qsizetype>(total * 2 + 4096, kMaxProfileFileSize + 1));
            }
            const ssize_t n = ::read(fd.get(), data.data() + total, size_t(data.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                m_state = State::Unopenable;
                return;
            }
            if (n == 0)
                break;
            total += n;
        }
        if (total > kMaxProfileFileSize) {
            m_state = State::TooLarge;
            return;
        }
        data.truncate(total);
        m_data = std::move(data);
        m_data.squeeze();

        const char* bytes = m_data.constData();
        m_lines.reserve(size_t(std::count(m_data.cbegin(), m_data.cend(), '\n')) + 1);
        for (qsizetype start = 0; start < m_data.size();) {
            const void* nl = std::memchr(bytes + start, '\n', size_t(m_data.size() - start));
            const qsizetype next = nl ? static_cast<const char*>(nl) - bytes + 1 : m_data.size();
            const bool isSection = sectionName(textOf(m_data, start, next), nullptr);
            m_lines.push_back(quint32(start) | (isSection ? kSectionLine : 0));
            start = next;
        }
        m_device = quint64(st.st_dev);
        m_inode = quint64(st.st_ino);
        m_owner = uint(st.st_uid);
        m_group = uint(st.st_gid);
        m_mode = uint(st.st_mode & 07777);
        m_links = quint64(st.st_nlink);
        m_state = State::Loaded;
    } catch (const std::bad_alloc&) {
        m_data = QByteArray();
        m_lines = std::vector<quint32>();
        m_state = State::OutOfMemory;
    }
}

qsizetype ProfileFile::lineStart(qsizetype i) const
{
    return qsizetype(m_lines[size_t(i)] & ~kSectionLine);
}

qsizetype ProfileFile::lineEnd(qsizetype i) const
{
    return i + 1 < lineCount() ? lineStart(i + 1) : m_data.size();
}

qsizetype ProfileFile::textEnd(qsizetype i) const
{
    return textEndOf(m_data, lineStart(i), lineEnd(i));
}

QByteArrayView ProfileFile::lineText(qsizetype i) const
{
    return textOf(m_data, lineStart(i), lineEnd(i));
}

ProfileFile::Location ProfileFile::locate(const QString& section, const QString& key) const
{
    Location where;
    const bool sectionAscii = isAscii(section);
    const bool keyAscii = isAscii(key);
    for (qsizetype i = 0; i < lineCount(); ++i) {
        const bool isSection = m_lines[size_t(i)] & kSectionLine;
        if (!isSection && where.section < 0)
            continue;
        const QByteArrayView text = lineText(i);
        if (isSection) {
            if (where.section >= 0)
                break; // the end of the first matching section
            QByteArrayView name;
            if (sectionName(text, &name) && sameName(name, section, sectionAscii))
                where.section = i;
            continue;
        }
        QByteArrayView name;
        QByteArrayView value;
        if (keyLine(text, &name, &value)) {
            where.lastKey = i;
            if (where.key < 0 && sameName(name, key, keyAscii)) {
                where.key = i;
                where.value = decoded(value);
            }
        }
    }
    return where;
}

QString ProfileFile::Read(const QString& section, const QString& key, const QString& defaultText, int capacity) const
{
    if (m_state != State::Loaded)
        return cut(defaultText, capacity);
    const Location where = locate(section, key);
    return cut(where.key >= 0 ? where.value : defaultText, capacity);
}

QByteArray ProfileFile::WithValue(const QString& section, const QString& key, const QString& value) const
{
    // A line break inside the value would start a new line of the file.
    QString oneLine = value;
    for (qsizetype i = 0; i < oneLine.size(); ++i) {
        if (oneLine.at(i) == u'\r' || oneLine.at(i) == u'\n') {
            oneLine.truncate(i);
            break;
        }
    }
    const QByteArray keyText = key.toUtf8() + '=' + oneLine.toUtf8();
    const QByteArray sectionText = '[' + section.toUtf8() + ']';

    const QByteArray end = newLineEnd();

    const Location where = m_state == State::Loaded ? locate(section, key) : Location();
    QByteArray out;
    out.reserve(m_data.size() + keyText.size() + sectionText.size() + 8);
    if (where.key >= 0) {
        const qsizetype rest = textEnd(where.key);
        out.append(m_data.constData(), lineStart(where.key));
        out += keyText;
        out.append(m_data.constData() + rest, m_data.size() - rest);
        return out;
    }
    // The new lines go after the section's last key, or after the last line.
    const qsizetype after = where.section >= 0 ? (where.lastKey >= 0 ? where.lastKey : where.section) : lineCount() - 1;
    qsizetype rest = 0;
    if (after >= 0) {
        const qsizetype text = textEnd(after);
        rest = lineEnd(after);
        out.append(m_data.constData(), text);
        // A line that gets a successor needs a whole line end; a lone "\r"
        // is completed, so the line reads the same afterwards.
        const QByteArrayView ownEnd(m_data.constData() + text, rest - text);
        out += ownEnd.endsWith('\n') ? ownEnd.toByteArray() : ownEnd.isEmpty() ? end : QByteArrayLiteral("\r\n");
    }
    if (where.section < 0)
        out += sectionText + end;
    out += keyText + end;
    out.append(m_data.constData() + rest, m_data.size() - rest);
    return out;
}

QByteArray ProfileFile::newLineEnd() const
{
    if (const qsizetype nl = m_data.indexOf('\n'); nl > 0 && m_data.at(nl - 1) == '\r')
        return QByteArrayLiteral("\r\n");
    return QByteArrayLiteral("\n");
}

QPair<qsizetype, qsizetype> ProfileFile::sectionSpan(const QString& section) const
{
    const bool ascii = isAscii(section);
    qsizetype first = -1;
    for (qsizetype i = 0; i < lineCount(); ++i) {
        if (!(m_lines[size_t(i)] & kSectionLine))
            continue;
        if (first >= 0)
            return {first, i};
        QByteArrayView name;
        if (sectionName(lineText(i), &name) && sameName(name, section, ascii))
            first = i;
    }
    return {first, lineCount()};
}

QList<ProfileSection> ProfileFile::Sections() const
{
    QList<ProfileSection> sections;
    if (m_state != State::Loaded)
        return sections;
    bool skipping = true; // keys above the first section, or in a repeated one
    for (qsizetype i = 0; i < lineCount(); ++i) {
        const QByteArrayView text = lineText(i);
        QByteArrayView name;
        if (m_lines[size_t(i)] & kSectionLine) {
            sectionName(text, &name);
            const QString sectionText = decoded(name);
            skipping = std::any_of(sections.cbegin(), sections.cend(),
                [&](const ProfileSection& s) { return s.Name.compare(sectionText, Qt::CaseInsensitive) == 0; });
            if (!skipping)
                sections.append({sectionText, {}});
            continue;
        }
        QByteArrayView value;
        if (skipping || !keyLine(text, &name, &value))
            continue;
        auto& keys = sections.last().Keys;
        const QString key = decoded(name);
        if (std::none_of(keys.cbegin(), keys.cend(),
                [&](const auto& k) { return k.first.compare(key, Qt::CaseInsensitive) == 0; }))
            keys.append({key, decoded(value)});
    }
    return sections;
}

std::optional<QByteArray> ProfileFile::WithSection(
    const QString& section, const QList<QPair<QString, QString>>* keys) const
{
    const QByteArray end = newLineEnd();
    QByteArray block;
    if (keys) {
        block = '[' + section.toUtf8() + ']' + end;
        for (const auto& [key, value] : *keys) {
            // A line break inside a value would start a new line of the file.
            qsizetype cut = 0;
            while (cut < value.size() && value.at(cut) != u'\r' && value.at(cut) != u'\n')
                ++cut;
            block += key.toUtf8() + '=' + QStringView(value).first(cut).toUtf8() + end;
        }
    }
    const auto [first, after] = m_state == State::Loaded ? sectionSpan(section) : QPair<qsizetype, qsizetype>(-1, 0);
    if (first < 0 && !keys)
        return std::nullopt;
    QByteArray out;
    out.reserve(m_data.size() + block.size() + 2);
    if (first >= 0) {
        const qsizetype rest = after < lineCount() ? lineStart(after) : m_data.size();
        out.append(m_data.constData(), lineStart(first));
        out += block;
        out.append(m_data.constData() + rest, m_data.size() - rest);
        return out;
    }
    out = m_data;
    // The last line gets a successor: it needs a whole line end; a lone "\r"
    // is completed.
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += out.endsWith('\r') ? QByteArrayLiteral("\n") : end;
    out += block;
    return out;
}

QString ReadProfileString(
    const QString& section, const QString& key, const QString& defaultText, int capacity, const QString& filePath)
{
    return ProfileFile(filePath).Read(section, key, defaultText, capacity);
}

void WriteProfileString(const QString& section, const QString& key, const QString& value, const QString& filePath)
{
    try {
        const ProfileFile file(filePath);
        if (mayRewrite(file, filePath))
            rewrite(file, filePath, file.WithValue(section, key, value));
    } catch (const std::bad_alloc&) {
    }
}

QList<ProfileSection> ReadProfileSections(const QString& filePath)
{
    try {
        return ProfileFile(filePath).Sections();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool WriteProfileSection(const QString& section, const QList<QPair<QString, QString>>& keys, const QString& filePath)
{
    try {
        const ProfileFile file(filePath);
        if (!mayRewrite(file, filePath))
            return false;
        const QByteArray data = *file.WithSection(section, &keys);
        // A file too large to be read again is not written (a rule set with
        // a long list of new names).
        return data.size() <= kMaxProfileFileSize && rewrite(file, filePath, data);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RemoveProfileSection(const QString& section, const QString& filePath)
{
    try {
        // A hand-edited file may hold the section twice: the one behind would
        // take the removed one's place, so each goes, one whole write each.
        for (;;) {
            const ProfileFile file(filePath);
            if (file.Status() == ProfileFile::State::Missing)
                return true;
            if (!mayRewrite(file, filePath))
                return false;
            const std::optional<QByteArray> data = file.WithSection(section, nullptr);
            if (!data)
                return true;
            if (!rewrite(file, filePath, *data))
                return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}
