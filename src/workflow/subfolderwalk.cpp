#include "workflow/subfolderwalk.h"

#include "workflow/filedates.h"
#include "workflow/filevalues.h"

#include "base/fileops.h"
#include "workflow/filelist.h"
#include "workflow/foldersession.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> idOf(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FolderId {st.st_dev, st.st_ino};
}

// The folder itself and every folder above it up to "/", found through ".."
// of the opened folder, so a path that changed since cannot mislead.
void addSelfAndAncestors(int folderFd, std::set<FolderId>& visited)
{
    int fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    for (int level = 0; fd >= 0 && level < 4096; ++level) {
        const std::optional<FolderId> id = idOf(fd);
        if (!id || !visited.insert(*id).second)
            break; // "/" is its own parent
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
    }
    if (fd >= 0)
        ::close(fd);
}

// Whether two folders are known to lie on one mount (a bind mount of the
// same file system has the same device, and its entry the inode below it).
bool sameMount(int a, int b)
{
    struct statx x { };
    struct statx y { };
    return ::statx(a, "", AT_EMPTY_PATH, STATX_MNT_ID, &x) == 0 && ::statx(b, "", AT_EMPTY_PATH, STATX_MNT_ID, &y) == 0
        && (x.stx_mask & STATX_MNT_ID) && (y.stx_mask & STATX_MNT_ID) && x.stx_mnt_id == y.stx_mnt_id;
}

QString childPath(const QString& folderPath, const QString& name)
{
    return folderPath + name + QLatin1Char('/');
}

// A sub-folder as its folder lists it: its name and the inode its entry gives.
struct SubFolderEntry {
    QString Name;
    QByteArray Raw;
    quint64 Inode = 0;
};

// The sub-folders of an opened folder (see ReadSubFolderNames).
bool readSubFolders(int folderFd, std::vector<SubFolderEntry>* entries, QString* error)
{
    entries->clear();
    DIR* dir = OpenListing(folderFd, error);
    if (!dir)
        return false;
    const int listFd = ::dirfd(dir);
    int failure = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0 && failure == 0)
                failure = errno;
            break;
        }
        if (e->d_name[0] == '.')
            continue;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st { };
            if (::fstatat(listFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                isFolder = S_ISDIR(st.st_mode);
            else if (errno != ENOENT && failure == 0)
                failure = errno; // gone since readdir is fine; unreadable is not
        }
        if (isFolder) {
            const QByteArray raw(e->d_name);
            entries->push_back({DecodeFileName(raw), raw, quint64(e->d_ino)});
        }
    }
    ::closedir(dir);
    std::sort(entries->begin(), entries->end(),
        [](const SubFolderEntry& a, const SubFolderEntry& b) { return FileList::CompareNames(a.Name, b.Name) < 0; });
    if (failure != 0 && error)
        *error = SystemErrorText(failure);
    return failure == 0;
}

// One folder of the walk while it is read: where it was listed, and what
// its own job found.
struct Node {
    qint64 Parent = -1; // -1: the current folder itself
    QByteArray Raw; // its name in its parent
    QString Path; // ends in "/"
    QString Relative;
    qint16 Depth = 0; // levels still to walk below it
    quint64 ListedInode = 0; // its parent's entry for it; 0: not to be compared
    std::shared_ptr<UniqueFd> Fd;
    FolderId Id {};
    bool Ancestor = false; // the current folder or one above it: never entered
    QString Skip; // why it is left out, when it could not be opened as listed
    std::exception_ptr Failure; // opening, listing or naming it failed
    std::exception_ptr ChildrenFailure; // reading its sub-folders failed
    FileStore Files;
    FolderPlan Plan;
    bool Named = false; // the rule named every file
    std::vector<size_t> Children; // in the tree's order
};

// Opens, lists and names each folder as a job of its own, on a few threads:
// a folder's job reads its sub-folders first and hands each to a job of its
// own, then lists and names its files. The nodes come out in the walk's
// order afterwards (Assemble).
class ParallelWalk {
public:
    ParallelWalk(const std::set<FolderId>& ancestors, const SequenceLimits& limits, const RuleArgs& args, int threads)
        : m_ancestors(ancestors)
        , m_limits(limits)
        , m_args(args)
    {
        // The walk's lists are renamed, never shown: names and inodes only.
        m_list.SetNamesOnly(true);
        m_pool.setMaxThreadCount(std::max(1, threads));
    }

    void Run(std::shared_ptr<UniqueFd> top, const QString& topPath, qint16 depth)
    {
        Node root;
        root.Fd = std::move(top);
        root.Path = topPath;
        root.Depth = depth;
        m_nodes.push_back(std::move(root));
        start(0);
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return m_running == 0; });
    }

    SubFolderWalk Assemble(std::shared_ptr<UniqueFd> top)
    {
        SubFolderWalk out;
        out.Top = std::move(top);
        const Node& root = m_nodes.front();
        if (root.ChildrenFailure)
            std::rethrow_exception(root.ChildrenFailure);
        std::set<FolderId> visited = m_ancestors;
        for (const size_t child : root.Children)
            visit(child, -1, visited, out);
        return out;
    }

private:
    void start(size_t node)
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            ++m_running;
        }
        m_pool.start([this, node] {
            run(node);
            const std::lock_guard<std::mutex> guard(m_lock);
            if (--m_running == 0)
                m_changed.notify_all();
        });
    }

    Node& node(size_t at)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_nodes[at];
    }

    void run(size_t at)
    {
        Node& n = node(at);
        if (n.Parent >= 0 && !open(n))
            return;
        if (n.Depth > 0) {
            std::vector<SubFolderEntry> entries;
            QString error;
            if (!readSubFolders(n.Fd->get(), &entries, &error)) {
                n.ChildrenFailure = std::make_exception_ptr(WorkflowError(error));
            } else {
                // A folder's entries give the inodes of its sub-folders where
                // they are its own (a local file system, no mount between).
                const bool inodes = EntriesCarryInodes(n.Fd->get());
                for (const SubFolderEntry& e : entries) {
                    Node child;
                    child.Parent = qint64(at);
                    child.Raw = e.Raw;
                    child.Path = childPath(n.Path, e.Name);
                    child.Relative = n.Relative + e.Name + QLatin1Char('/');
                    child.Depth = qint16(n.Depth - 1);
                    child.ListedInode = inodes ? e.Inode : 0;
                    size_t childAt = 0;
                    {
                        const std::lock_guard<std::mutex> guard(m_lock);
                        childAt = m_nodes.size();
                        m_nodes.push_back(std::move(child));
                        n.Children.push_back(childAt);
                    }
                    start(childAt);
                }
            }
        }
        if (n.Parent >= 0)
            name(n);
    }

    // Opened from the folder it was listed in: a sub-folder swapped for a
    // link since the listing is not followed, and one gone or replaced by
    // another folder is told apart from a folder that cannot be read.
    bool open(Node& n)
    {
        const Node& parent = node(size_t(n.Parent));
        auto fd = std::make_shared<UniqueFd>(
            ::openat(parent.Fd->get(), n.Raw.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd->get() < 0) {
            const int err = errno;
            if (err == ENOENT || err == ENOTDIR || err == ELOOP)
                n.Skip = NoLongerListedText();
            else
                n.Failure = std::make_exception_ptr(WorkflowError(SystemErrorText(err)));
            return false;
        }
        struct stat st { };
        struct stat above { };
        if (::fstat(fd->get(), &st) != 0 || ::fstat(parent.Fd->get(), &above) != 0) {
            n.Failure = std::make_exception_ptr(WorkflowError(SystemErrorText(errno)));
            return false;
        }
        // A mount point's entry names the folder below the mount.
        if (n.ListedInode != 0 && st.st_dev == above.st_dev && quint64(st.st_ino) != n.ListedInode
            && sameMount(fd->get(), parent.Fd->get())) {
            n.Skip = NoLongerListedText();
            return false;
        }
        n.Fd = std::move(fd);
        n.Id = FolderId {st.st_dev, st.st_ino};
        n.Ancestor = m_ancestors.count(n.Id) > 0;
        if (n.Ancestor)
            n.Depth = 0;
        return !n.Ancestor;
    }

    void name(Node& n)
    {
        try {
            QString error;
            const qint32 at = n.Files.AddFolder(n.Path);
            if (!m_list.ListInto(n.Fd->get(), n.Files, at, &error))
                throw WorkflowError(error);
            // A rule that names files by their own dates or values reads them
            // in this folder.
            RuleArgs rule = m_args;
            AttachFileDates(rule, n.Path, n.Fd->get());
            AttachFileValues(rule, n.Path, n.Fd->get());
            std::vector<FileId> files(size_t(n.Files.Count()));
            std::iota(files.begin(), files.end(), FileId(0));
            n.Named = RunFolderGenerator(n.Plan, n.Files, files, m_limits, rule) && n.Plan.LastErrorText.isEmpty();
        } catch (...) {
            n.Failure = std::current_exception();
        }
    }

    // Pre-order in the tree's order, as a walk on one thread meets them: a
    // folder met a second time is left out with what is below it, a failure
    // ends the walk where it is met, and the walk stops after the first
    // folder whose rule failed.
    void visit(size_t at, qint64 parent, std::set<FolderId>& visited, SubFolderWalk& out)
    {
        if (out.StoppedAt >= 0)
            return;
        Node& n = m_nodes[at];
        if (!n.Skip.isEmpty()) {
            out.SkippedFolders.push_back({{n.Path.chopped(1), n.Skip}, out.Folders.size()});
            return;
        }
        if (n.Failure && !n.Fd)
            std::rethrow_exception(n.Failure);
        if (n.Ancestor || !visited.insert(n.Id).second)
            return; // a bind mount of a folder walked already, or of one above
        if (n.Failure)
            std::rethrow_exception(n.Failure);
        SubFolderWalk::Folder folder;
        folder.Fd = n.Fd;
        folder.Path = n.Path;
        folder.Relative = n.Relative;
        folder.Parent = parent;
        folder.Name = n.Raw;
        folder.Files = std::move(n.Files);
        folder.Plan = std::move(n.Plan);
        out.Folders.push_back(std::move(folder));
        const qint64 self = qint64(out.Folders.size()) - 1;
        if (!n.Named) {
            out.StoppedAt = self;
            return;
        }
        if (n.ChildrenFailure)
            std::rethrow_exception(n.ChildrenFailure);
        for (const size_t child : n.Children)
            visit(child, self, visited, out);
    }

    const std::set<FolderId>& m_ancestors;
    const SequenceLimits& m_limits;
    const RuleArgs& m_args;
    FileList m_list;
    QThreadPool m_pool;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Node> m_nodes; // grows under m_lock; a node is its job's alone until Run returns
    int m_running = 0; // under m_lock
};

} // namespace

bool ReadSubFolderNames(int folderFd, QStringList* names, QString* error)
{
    names->clear();
    std::vector<SubFolderEntry> entries;
    const bool read = readSubFolders(folderFd, &entries, error);
    for (const SubFolderEntry& e : entries)
        names->append(e.Name);
    return read;
}

int SubFolderThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1U, 6U));
}

QString NoLongerListedText()
{
    return QCoreApplication::translate("Commands", "no longer the folder that was listed");
}

SubFolderWalk WalkSubFolders(int currentFolderFd, const QString& currentFolderPath, const SequenceLimits& limits,
    const RuleArgs& args, qint16 depth, int threads)
{
    std::set<FolderId> ancestors;
    addSelfAndAncestors(currentFolderFd, ancestors);
    QString top = currentFolderPath;
    if (!top.endsWith(QLatin1Char('/')))
        top += QLatin1Char('/');
    auto topFd = std::make_shared<UniqueFd>(::fcntl(currentFolderFd, F_DUPFD_CLOEXEC, 0));
    if (topFd->get() < 0)
        throw WorkflowError(SystemErrorText(errno));
    if (depth <= 0) {
        SubFolderWalk none;
        none.Top = topFd;
        return none;
    }
    ParallelWalk walk(ancestors, limits, args, threads);
    walk.Run(topFd, top, depth);
    return walk.Assemble(topFd);
}

bool StillTheFolderListed(const SubFolderWalk& walk, size_t folder)
{
    for (qint64 at = qint64(folder); at >= 0;) {
        const SubFolderWalk::Folder& f = walk.Folders[size_t(at)];
        const int parentFd = f.Parent >= 0 ? walk.Folders[size_t(f.Parent)].Fd->get() : walk.Top->get();
        struct stat named { };
        struct stat opened { };
        if (::fstatat(parentFd, f.Name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(named.st_mode)
            || ::fstat(f.Fd->get(), &opened) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
            return false;
        at = f.Parent;
    }
    return true;
}

qint64 SubFolderWalk::Renames() const
{
    qint64 total = 0;
    for (const Folder& f : Folders)
        total += qint64(f.Plan.Moves.size());
    return total;
}

std::vector<std::pair<QString, QString>> SubFolderWalk::Lines(qint64 limit) const
{
    std::vector<std::pair<QString, QString>> lines;
    for (const Folder& f : Folders)
        for (const FolderPlan::Move& m : f.Plan.Moves) {
            if (qint64(lines.size()) >= limit)
                return lines;
            lines.emplace_back(f.Relative + f.Files.Name(m.File), f.Relative + m.NewName);
        }
    return lines;
}

QString SubFolderDetailsText(const std::vector<std::pair<QString, QString>>& lines, qint64 total)
{
    QStringList out;
    for (const auto& [from, to] : lines)
        out << from + QStringLiteral(" -> ") + to;
    if (total > qint64(lines.size()))
        out << QCoreApplication::translate("Commands", "and %1 more").arg(total - qint64(lines.size()));
    return out.join(QLatin1Char('\n'));
}
