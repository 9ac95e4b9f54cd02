#include "workflow/filelist.h"

#include "rules/records/fileops.h"
#include "workflow/progress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Case folding of one UTF-16 unit, cheap for ASCII, which is nearly every
// character of a file name; surrogates stay as they are.
inline char16_t fold(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    if (QChar::isSurrogate(c))
        return c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Length in UTF-16 units of the character at s[i]: a surrogate pair is one
// character for "?".
inline qsizetype charLength(const char16_t* s, qsizetype i, qsizetype n)
{
    return (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) ? 2 : 1;
}

// "*" and "?" matching with one backtracking point; p is already folded.
bool globMatch(const char16_t* s, qsizetype n, const char16_t* p, qsizetype m)
{
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    while (i < n) {
        if (j < m && p[j] == u'?') {
            i += charLength(s, i, n);
            ++j;
        } else if (j < m && p[j] == u'*') {
            star = j++;
            mark = i;
        } else if (j < m && p[j] == fold(s[i])) {
            ++i;
            ++j;
        } else if (star >= 0) {
            j = star + 1;
            mark += charLength(s, mark, n);
            i = mark;
        } else {
            return false;
        }
    }
    while (j < m && p[j] == u'*')
        ++j;
    return j == m;
}

QString foldPattern(const QString& segment)
{
    QString out = segment;
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i)
        d[i] = fold(d[i]);
    return out;
}

bool onlyStars(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == QLatin1Char('*'); });
}

QString normalisedPath(const QString& path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

} // namespace

FileList::FileList()
    : m_pattern(QStringLiteral("*.*"))
{
}

bool FileList::SetPath(const QString& path, QString* error, ProgressReporter* progress)
{
    m_path = normalisedPath(path);
    m_entries.clear();
    m_folderFd.reset();
    const int fd = ::open(EncodeFileName(m_path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    const bool read = readEntries(fd, error, progress);
    ::close(fd);
    return read;
}

bool FileList::SetFolder(int folderFd, const QString& path, QString* error, ProgressReporter* progress)
{
    m_path = normalisedPath(path);
    m_entries.clear();
    m_folderFd.reset();
    const int fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    m_folderFd = std::shared_ptr<const int>(new int(fd), [](const int* p) {
        ::close(*p);
        delete p;
    });
    return readEntries(fd, error, progress);
}

DIR* OpenListing(int folderFd, QString* error)
{
    // Opening "." in the folder also fails where the folder may be listed
    // but not entered.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        const int err = errno;
        if (listFd >= 0)
            ::close(listFd);
        if (error)
            *error = SystemErrorText(err);
    }
    return dir;
}

bool FileList::readEntries(int folderFd, QString* error, ProgressReporter* progress)
{
    DIR* dir = OpenListing(folderFd, error);
    if (!dir)
        return false;
    const int listFd = ::dirfd(dir);
    std::vector<FileEntry> entries;
    int readError = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            readError = errno;
            break;
        }
        if (progress)
            progress->Step(qint64(entries.size()));
        if (e->d_name[0] == '.')
            continue;
        // Links and file systems that do not report the type are looked at.
        if (e->d_type != DT_REG && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
            continue;
        const QString name = DecodeFileName(QByteArray::fromRawData(e->d_name, int(std::strlen(e->d_name))));
        if (!Matches(name))
            continue;
        struct stat st;
        if (::fstatat(listFd, e->d_name, &st, 0) != 0) {
            // A file that vanished since readdir, or a link that leads to
            // nothing this user can reach, is not listed; an entry whose own
            // kind cannot be read fails the listing rather than being left
            // out unseen.
            const int err = errno;
            if (err == ENOENT)
                continue;
            struct stat own { };
            if (::fstatat(listFd, e->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 ? S_ISLNK(own.st_mode) : errno == ENOENT)
                continue;
            readError = err;
            break;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        entries.push_back(
            FileEntry {name, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000});
    }
    ::closedir(dir);
    if (readError != 0) {
        if (error)
            *error = SystemErrorText(readError);
        return false;
    }
    std::sort(entries.begin(), entries.end(),
        [](const FileEntry& a, const FileEntry& b) { return CompareNames(a.Name, b.Name) < 0; });
    m_entries = std::move(entries);
    return true;
}

bool FileList::SetPattern(const QString& pattern, QString* error)
{
    if (pattern.contains(QLatin1Char('/')) || pattern.contains(QChar(0))) {
        if (error)
            *error = QStringLiteral("A file pattern cannot hold \"/\".");
        return false;
    }
    QStringList alternatives;
    bool all = false;
    for (const QString& segment : pattern.split(QLatin1Char(';'))) {
        const QString folded = foldPattern(segment);
        alternatives.append(folded);
        // "name.*" also matches "name", a name without any dot.
        if (folded.endsWith(QLatin1String(".*")))
            alternatives.append(folded.chopped(2));
        if (onlyStars(alternatives.last()) || onlyStars(folded))
            all = true;
    }
    m_pattern = pattern;
    m_alternatives = all ? QStringList() : alternatives;
    m_matchesAll = all;
    return true;
}

QString FileList::Pattern() const
{
    return m_pattern;
}

bool FileList::Matches(const QString& name) const
{
    if (m_matchesAll)
        return true;
    const char16_t* s = reinterpret_cast<const char16_t*>(name.constData());
    for (const QString& p : m_alternatives)
        if (globMatch(s, name.size(), reinterpret_cast<const char16_t*>(p.constData()), p.size()))
            return true;
    return false;
}

int FileList::CompareNames(const QString& a, const QString& b)
{
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        const char16_t fx = fold(x[i]);
        const char16_t fy = fold(y[i]);
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

QString FileList::Path() const
{
    return m_path;
}

int FileList::FolderFd() const
{
    return m_folderFd ? *m_folderFd : -1;
}

int FileList::ListCount() const
{
    return int(m_entries.size());
}

QString FileList::List(int i) const
{
    if (i < 0 || size_t(i) >= m_entries.size())
        return QString();
    return m_entries[size_t(i)].Name;
}

const FileEntry& FileList::Entry(int i) const
{
    return m_entries.at(size_t(i));
}
