#include "workflow/filelist.h"

#include "base/fileops.h"
#include "base/stagetimes.h"
#include "workflow/progress.h"

#include <climits>
#include <optional>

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

} // namespace

FileList::FileList()
    : m_pattern(QStringLiteral("*.*"))
{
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
void sortEntries(
    std::vector<FileStore::Listed>& entries, const std::vector<char>& names, const std::function<void()>& alive)
{
    using Listed = FileStore::Listed;
    const auto nameOf = [&names](const Listed& e) { return QByteArrayView(names.data() + e.NameOffset, e.NameLength); };
    const auto less
        = [&](const Listed& a, const Listed& b) { return FileList::CompareRawNames(nameOf(a), nameOf(b)) < 0; };
    const size_t n = entries.size();
    const int parts = statThreads();
    if (n < kParallelFrom) {
        std::sort(entries.begin(), entries.end(), less);
        return;
    }
    // Bounds: every 64th of 64 samples a range, evenly spread.
    constexpr size_t kSamplesPerPart = 64;
    std::vector<Listed> samples;
    const size_t sampleCount = kSamplesPerPart * size_t(parts);
    for (size_t k = 0; k < sampleCount; ++k)
        samples.push_back(entries[k * n / sampleCount]);
    std::sort(samples.begin(), samples.end(), less);
    std::vector<Listed> bounds; // bounds[b]: the first name of range b + 1
    for (int b = 1; b < parts; ++b)
        bounds.push_back(samples[size_t(b) * kSamplesPerPart]);
    const auto rangeOf = [&](const Listed& e) {
        return size_t(std::upper_bound(bounds.begin(), bounds.end(), e, less) - bounds.begin());
    };
    std::vector<size_t> begin(size_t(parts) + 1, 0);
    for (const Listed& e : entries)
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

qint64 modifiedMsOf(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// The folders a listing with folders found, as entries of their own: each
// looked at without following (a folder replaced since by something else,
// or gone, is left out). False, with *error, when one cannot be looked at.
bool addFolderEntries(int folderFd, const std::vector<QByteArray>& folders, std::vector<FileStore::Listed>& entries,
    std::vector<char>& names, int* error)
{
    for (const QByteArray& name : folders) {
        struct stat st { };
        if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            *error = errno;
            return false;
        }
        if (!S_ISDIR(st.st_mode))
            continue;
        FileStore::Listed entry;
        entry.NameOffset = quint32(names.size());
        entry.NameLength = quint16(name.size());
        entry.Kind = FileKind::Folder;
        entry.Inode = quint64(st.st_ino);
        entry.ModifiedMs = modifiedMsOf(st);
        names.insert(names.end(), name.constData(), name.constData() + name.size() + 1);
        entries.push_back(entry);
    }
    return true;
}

} // namespace

std::vector<FileId> ListNamedEntries(
    int folderFd, FileStore& store, qint32 folder, const std::vector<QByteArray>& names, bool withFolders)
{
    std::vector<FileId> added;
    for (const QByteArray& name : names) {
        if (name.isEmpty() || name.startsWith('.') || name.contains('/'))
            continue;
        struct stat own { };
        if (::fstatat(folderFd, name.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        FileKind kind = FileKind::File;
        struct stat st = own;
        if (S_ISLNK(own.st_mode)) {
            // A link is listed as the link, by what it leads to.
            if (::fstatat(folderFd, name.constData(), &st, 0) != 0
                || !(S_ISREG(st.st_mode) || (withFolders && S_ISDIR(st.st_mode))))
                continue;
            kind = FileKind::Link;
        } else if (S_ISDIR(own.st_mode)) {
            if (!withFolders)
                continue;
            kind = FileKind::Folder;
        } else if (!S_ISREG(own.st_mode)) {
            continue;
        }
        const bool sized = kind != FileKind::Folder && S_ISREG(st.st_mode);
        added.push_back(store.Add(folder, name, kind, kind == FileKind::Link ? 0 : quint64(own.st_ino),
            sized ? qint64(st.st_size) : 0, modifiedMsOf(st)));
    }
    return added;
}

bool FileList::ListInto(int folderFd, FileStore& store, qint32 folder, QString* error, ProgressReporter* progress) const
{
    // Opening "." in the folder also fails where the folder may be listed
    // but not entered.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    // The names first, in large blocks, into one block of their own;
    // hidden names, names the pattern does not match and entries that are
    // neither files nor links (nor of a kind the file system does not tell)
    // are left out here.
    using Listed = FileStore::Listed;
    std::vector<Listed> entries;
    std::vector<char> names;
    std::vector<QByteArray> folders; // with m_withFolders: the folders' names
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
                if (m_subFolders && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN))
                    m_subFolders->push_back(QByteArray(e->d_name));
                if (e->d_type == DT_DIR && m_withFolders) {
                    folders.push_back(QByteArray(e->d_name));
                    continue;
                }
                if (e->d_type != DT_REG && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
                    continue;
                const size_t length = std::strlen(e->d_name);
                const QByteArrayView raw(e->d_name, qsizetype(length));
                if (!Matches(raw))
                    continue;
                Listed entry;
                entry.NameOffset = quint32(names.size());
                entry.NameLength = quint16(length);
                entry.Kind = e->d_type == DT_LNK ? FileKind::Link : FileKind::File;
                entry.Inode = e->d_type == DT_REG ? quint64(e->d_ino) : 0;
                entry.SizeBytes = kUnseen;
                names.insert(names.end(), e->d_name, e->d_name + length + 1);
                entries.push_back(entry);
            }
        }
    }

    // The entries become the store's as they are: room left over by their
    // growth would stay with it.
    if (entries.capacity() > entries.size() + entries.size() / 4)
        entries.shrink_to_fit();

    // Then their status, on several threads for a large folder: the status
    // calls are most of a listing and scale across cores.
    StageTimes::Lap("listing: names read");
    const bool fromEntries = m_namesOnly && entriesCarryInodes(listFd);
    const auto look = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            Listed& entry = entries[i];
            if (fromEntries && entry.Inode != 0) {
                entry.SizeBytes = 0; // a regular file by its entry, with its own inode
                continue;
            }
            const char* raw = names.data() + entry.NameOffset;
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
                entry.SizeBytes = gone ? kSkipped : -(qint64(err) + 2);
                continue;
            }
            entry.SizeBytes = S_ISREG(st.st_mode)      ? qint64(st.st_size)
                : m_withFolders && S_ISDIR(st.st_mode) ? 0 // a link to a folder, listed as the link
                                                       : kSkipped;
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
        const qint64 outcome = entries[i].SizeBytes;
        if (outcome >= 0)
            entries[kept++] = entries[i];
        else if (outcome != kSkipped)
            readError = outcome == kUnseen ? EIO : int(-outcome - 2);
    }
    if (readError != 0) {
        if (error)
            *error = SystemErrorText(readError);
        return false;
    }
    entries.resize(kept);
    if (!folders.empty() && !addFolderEntries(folderFd, folders, entries, names, &readError)) {
        if (error)
            *error = SystemErrorText(readError);
        return false;
    }
    const qint64 listed = qint64(entries.size());
    sortEntries(entries, names, [progress, listed] {
        if (progress)
            progress->Step(listed);
    });
    StageTimes::Lap("listing: sort");
    store.AddListing(folder, std::move(names), std::move(entries));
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

bool FileList::Matches(QByteArrayView rawName) const
{
    if (m_matchesAll)
        return true;
    // Most names are plain ASCII: those are widened in a buffer of their own.
    char16_t wide[NAME_MAX + 1];
    if (rawName.size() > NAME_MAX)
        return Matches(DecodeFileName(rawName.toByteArray()));
    for (qsizetype i = 0; i < rawName.size(); ++i) {
        const auto c = static_cast<unsigned char>(rawName[i]);
        if (c >= 0x80)
            return Matches(DecodeFileName(rawName.toByteArray()));
        wide[i] = char16_t(c);
    }
    for (const QString& p : m_alternatives)
        if (globMatch(wide, rawName.size(), reinterpret_cast<const char16_t*>(p.constData()), p.size()))
            return true;
    return false;
}

int FileList::CompareRawNames(QByteArrayView a, QByteArrayView b)
{
    // Plain ASCII names (nearly all) compare byte by byte, folded as
    // CompareNames folds them; any other pair is decoded first.
    const qsizetype n = std::min(a.size(), b.size());
    int exact = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80)
            return CompareNames(DecodeFileName(a.toByteArray()), DecodeFileName(b.toByteArray()));
        if (x == y)
            continue;
        const unsigned char fx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const unsigned char fy = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (fx != fy)
            return fx < fy ? -1 : 1;
        if (exact == 0)
            exact = x < y ? -1 : 1;
    }
    for (qsizetype i = n; i < a.size(); ++i)
        if (static_cast<unsigned char>(a[i]) >= 0x80)
            return CompareNames(DecodeFileName(a.toByteArray()), DecodeFileName(b.toByteArray()));
    for (qsizetype i = n; i < b.size(); ++i)
        if (static_cast<unsigned char>(b[i]) >= 0x80)
            return CompareNames(DecodeFileName(a.toByteArray()), DecodeFileName(b.toByteArray()));
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return exact;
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

std::optional<FileStore> ListFolderFiles(const QString& path, const QString& pattern, QString* error)
{
    FileList list;
    if (!list.SetPattern(pattern, error))
        return std::nullopt;
    const UniqueFd fd(::open(EncodeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return std::nullopt;
    }
    FileStore store;
    const qint32 folder = store.AddFolder(path);
    if (!list.ListInto(fd.get(), store, folder, error))
        return std::nullopt;
    return store;
}
