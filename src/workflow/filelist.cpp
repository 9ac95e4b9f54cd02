#include "workflow/filelist.h"

#include "base/fileops.h"
#include "base/stagetimes.h"
#include "workflow/progress.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <linux/magic.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <thread>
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

namespace {

// A folder is read in blocks this large: a few system calls for a folder of
// 100,000 names instead of one per 32 KB.
constexpr size_t kDirectoryBlock = 1 << 20;
// Below this many candidates the threads cost more than they save.
constexpr size_t kParallelFrom = 4096;
constexpr size_t kChunk = 512;

// Until its status is read, an entry's Size says what became of it: a size
// (listed), kSkipped, kUnseen, or -(errno + 2) for a failure of the listing.
constexpr qint64 kSkipped = -1;
constexpr qint64 kUnseen = -2;

// DecodeFileName, with plain ASCII (nearly every name) widened at once.
QString decodeName(const char* raw, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(raw[i]) >= 0x80)
            return DecodeFileName(QByteArray::fromRawData(raw, qsizetype(length)));
    return QString::fromLatin1(raw, qsizetype(length));
}

// Whether the folder's entries carry the files' own inodes and kinds, as
// the local file systems below do; FUSE, network and stacked file systems
// may list others, and are asked file by file.
bool entriesCarryInodes(int folderFd)
{
    struct statfs fs { };
    if (::fstatfs(folderFd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC: return true;
    default: return false;
    }
}

int statThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 4u, 8u));
}

// Runs task(0) .. task(count - 1), each on a thread of its own (a thread
// that cannot be started runs its task here), while this thread calls
// alive() about every 50 ms until all are done.
template <class Task> void runBeside(int count, const Task& task, const std::function<void()>& alive)
{
    std::mutex lock;
    std::condition_variable finished;
    int running = 0;
    std::exception_ptr failure;
    const auto guarded = [&](int k) {
        try {
            task(k);
        } catch (...) {
            const std::lock_guard<std::mutex> guard(lock);
            failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (int k = 0; k < count; ++k) {
        {
            const std::lock_guard<std::mutex> guard(lock);
            ++running;
        }
        try {
            threads.emplace_back([&, k] {
                guarded(k);
                const std::lock_guard<std::mutex> guard(lock);
                if (--running == 0)
                    finished.notify_all();
            });
        } catch (const std::system_error&) {
            {
                const std::lock_guard<std::mutex> guard(lock);
                --running;
            }
            guarded(k);
        }
    }
    std::unique_lock<std::mutex> guard(lock);
    while (running > 0) {
        guard.unlock();
        alive();
        guard.lock();
        finished.wait_for(guard, std::chrono::milliseconds(50), [&running] { return running == 0; });
    }
    guard.unlock();
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The listing's sort without memory of its own: the entries are dealt in
// place into one range per thread, bounded by names sampled from them, and
// each range is then sorted on its thread. Same order as one std::sort, as
// no two names compare equal. A merge sort would need a buffer of half the
// entries, which the allocator keeps once a large folder has been listed.
// alive() is called now and then, so that the progress stays repainted.
void sortEntries(std::vector<FileEntry>& entries, const std::function<void()>& alive)
{
    const auto less = [](const FileEntry& a, const FileEntry& b) { return FileList::CompareNames(a.Name, b.Name) < 0; };
    const size_t n = entries.size();
    const int parts = statThreads();
    if (n < kParallelFrom) {
        std::sort(entries.begin(), entries.end(), less);
        return;
    }
    // Bounds: every 64th of 64 samples a range, evenly spread.
    constexpr size_t kSamplesPerPart = 64;
    std::vector<QString> samples;
    const size_t sampleCount = kSamplesPerPart * size_t(parts);
    for (size_t k = 0; k < sampleCount; ++k)
        samples.push_back(entries[k * n / sampleCount].Name);
    std::sort(samples.begin(), samples.end(),
        [](const QString& a, const QString& b) { return FileList::CompareNames(a, b) < 0; });
    std::vector<QString> bounds; // bounds[b]: the first name of range b + 1
    for (int b = 1; b < parts; ++b)
        bounds.push_back(samples[size_t(b) * kSamplesPerPart]);
    const auto rangeOf = [&bounds](const FileEntry& e) {
        return size_t(std::upper_bound(bounds.begin(), bounds.end(), e.Name, [](const QString& a, const QString& b) {
            return FileList::CompareNames(a, b) < 0;
        }) - bounds.begin());
    };
    std::vector<size_t> begin(size_t(parts) + 1, 0);
    for (const FileEntry& e : entries)
        ++begin[rangeOf(e) + 1];
    for (size_t b = 1; b <= size_t(parts); ++b)
        begin[b] += begin[b - 1];
    // Each entry swapped straight into the next free place of its range.
    std::vector<size_t> next(begin.begin(), begin.end() - 1);
    size_t dealt = 0;
    for (size_t b = 0; b < size_t(parts); ++b)
        while (next[b] < begin[b + 1]) {
            if (++dealt % 65536 == 0)
                alive();
            const size_t to = rangeOf(entries[next[b]]);
            if (to == b)
                ++next[b];
            else
                std::swap(entries[next[b]], entries[next[to]++]);
        }
    const auto at = [&entries](size_t i) { return entries.begin() + std::ptrdiff_t(i); };
    runBeside(
        parts, [&](int b) { std::sort(at(begin[size_t(b)]), at(begin[size_t(b) + 1]), less); }, alive);
}

} // namespace

bool FileList::readEntries(int folderFd, QString* error, ProgressReporter* progress)
{
    // Opening "." in the folder also fails where the folder may be listed
    // but not entered.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    // The names first, in large blocks; hidden names, names the pattern
    // does not match and entries that are neither files nor links (nor of a
    // kind the file system does not tell) are left out here. The names are
    // decoded on this thread: strings made on the others would stay in their
    // allocator's arenas for as long as the grid holds them.
    std::vector<FileEntry> entries;
    int readError = 0;
    StageTimes::LapStart();
    {
        const std::unique_ptr<char[]> block(new char[kDirectoryBlock]);
        qint64 seen = 0;
        for (;;) {
            const ssize_t got = ::getdents64(listFd, block.get(), kDirectoryBlock);
            if (got < 0)
                readError = errno;
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const struct dirent64*>(block.get() + at);
                at += e->d_reclen;
                if (progress)
                    progress->Step(seen);
                ++seen;
                if (m_folderNames
                    && !(e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))))
                    m_folderNames->Add(e->d_name);
                if (e->d_name[0] == '.')
                    continue;
                if (e->d_type != DT_REG && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
                    continue;
                const size_t length = std::strlen(e->d_name);
                QString name = decodeName(e->d_name, length);
                if (!Matches(name))
                    continue;
                entries.push_back(FileEntry {std::move(name), kUnseen, 0, e->d_type == DT_REG ? quint64(e->d_ino) : 0});
            }
        }
    }

    // Then their status, on several threads for a large folder: the status
    // calls are most of a listing and scale across cores.
    StageTimes::Lap("listing: names read");
    const bool fromEntries = m_namesOnly && entriesCarryInodes(listFd);
    const auto look = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            FileEntry& entry = entries[i];
            if (fromEntries && entry.Inode != 0) {
                entry.Size = 0; // a regular file by its entry, with its own inode
                continue;
            }
            const QByteArray encoded = EncodeFileName(entry.Name); // the bytes it was read as
            const char* raw = encoded.constData();
            struct stat st;
            if (::fstatat(listFd, raw, &st, 0) != 0) {
                // A file that vanished since it was read, or a link that
                // leads to nothing this user can reach, is not listed; an
                // entry whose own kind cannot be read fails the listing
                // rather than being left out unseen.
                const int err = errno;
                struct stat own { };
                const bool gone = err == ENOENT
                    || (::fstatat(listFd, raw, &own, AT_SYMLINK_NOFOLLOW) == 0 ? S_ISLNK(own.st_mode)
                                                                               : errno == ENOENT);
                entry.Size = gone ? kSkipped : -(qint64(err) + 2);
                continue;
            }
            entry.Size = S_ISREG(st.st_mode) ? qint64(st.st_size) : kSkipped;
            entry.ModifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
            // Some FUSE file systems list made-up inodes; a file replaced
            // since its entry was read has another.
            if (entry.Inode != quint64(st.st_ino))
                entry.Inode = 0;
        }
    };
    if (readError == 0) {
        const qint64 read = qint64(entries.size());
        if (entries.size() < kParallelFrom) {
            look(0, entries.size());
        } else {
            // Chunks are taken in turn by the threads and by this one, which
            // keeps the progress repainted between its chunks.
            std::atomic<size_t> next {0};
            std::exception_ptr failure;
            std::mutex failureLock;
            const auto work = [&] {
                try {
                    for (size_t from; (from = next.fetch_add(kChunk)) < entries.size();)
                        look(from, std::min(from + kChunk, entries.size()));
                } catch (...) {
                    const std::lock_guard<std::mutex> guard(failureLock);
                    failure = std::current_exception();
                    next = entries.size();
                }
            };
            std::vector<std::thread> threads;
            for (int t = 1; t < statThreads(); ++t) {
                try {
                    threads.emplace_back(work);
                } catch (const std::system_error&) {
                    break; // fewer threads, same rows
                }
            }
            try {
                for (size_t from; (from = next.fetch_add(kChunk)) < entries.size();) {
                    look(from, std::min(from + kChunk, entries.size()));
                    if (progress)
                        progress->Step(read);
                }
            } catch (...) {
                const std::lock_guard<std::mutex> guard(failureLock);
                failure = std::current_exception();
                next = entries.size();
            }
            for (std::thread& t : threads)
                t.join();
            if (failure)
                std::rethrow_exception(failure);
        }
    }
    ::close(listFd);
    StageTimes::Lap("listing: status calls");

    // The entries in the order they were read; the first entry that failed
    // fails the listing, as a read in one pass would have stopped there.
    size_t kept = 0;
    for (size_t i = 0; i < entries.size() && readError == 0; ++i) {
        const qint64 outcome = entries[i].Size;
        if (outcome >= 0) {
            if (kept != i)
                entries[kept] = std::move(entries[i]);
            ++kept;
        } else if (outcome != kSkipped) {
            readError = outcome == kUnseen ? EIO : int(-outcome - 2);
        }
    }
    if (readError != 0) {
        if (error)
            *error = SystemErrorText(readError);
        return false;
    }
    entries.resize(kept);
    const qint64 listed = qint64(entries.size());
    sortEntries(entries, [progress, listed] {
        if (progress)
            progress->Step(listed);
    });
    StageTimes::Lap("listing: sort");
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

quint64 FileList::ListedInode(int i) const
{
    return i >= 0 && size_t(i) < m_entries.size() ? m_entries[size_t(i)].Inode : 0;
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
