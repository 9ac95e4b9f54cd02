#include "workflow/treelisting.h"

#include "base/fileops.h"
#include "workflow/filelist.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

void RaiseDescriptorLimit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct rlimit limit { };
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    });
}

namespace {

// One folder of the tree while it is listed.
struct Node {
    qint32 Index = 0; // in the walk's nodes
    qint32 Parent = -1; // -1: below the root
    QByteArray Name; // raw, in its parent
    QString Path;
    std::shared_ptr<ListedFolder> Listed;
    FileStore Files;
    std::vector<qint32> Children; // in name order, once listed
    bool Kept = false; // a folder listed here (not a second sight, not a non-folder)
};

int listThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 4U, 8U));
}

// The raw names of the entries of dirFd that are or may be folders, hidden
// ones left out, in the listing's order.
std::vector<QByteArray> subFolderNames(int dirFd)
{
    std::vector<QByteArray> names;
    ForEachEntry(dirFd, [&names](const char* raw, quint64, unsigned char type) {
        if (raw[0] != '.' && (type == DT_DIR || type == DT_UNKNOWN))
            names.emplace_back(raw);
    });
    return names;
}

void sortNames(std::vector<QByteArray>& names)
{
    std::sort(names.begin(), names.end(),
        [](const QByteArray& a, const QByteArray& b) { return FileList::CompareRawNames(a, b) < 0; });
}

class TreeWalk {
public:
    TreeWalk(int rootFd, const QString& rootPath, const FileList& list, std::set<FolderKey>& seen)
        : m_rootFd(rootFd)
        , m_rootPath(rootPath.endsWith(QLatin1Char('/')) ? rootPath : rootPath + QLatin1Char('/'))
        , m_list(list)
        , m_seen(seen)
    {
    }

    std::optional<ListedTree> Run(const std::function<bool(qint64)>& alive)
    {
        // Asked once before any folder is read: a stop asked for already
        // is taken however small the tree.
        if (!alive(0))
            return std::nullopt;
        std::vector<QByteArray> top = subFolderNames(m_rootFd);
        sortNames(top);
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            for (const QByteArray& name : top)
                m_rootChildren.push_back(addNode(-1, name));
        }
        std::vector<std::thread> threads;
        for (int t = 0; t < listThreads(); ++t) {
            try {
                threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        bool stopped = false;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            while (!(m_queue.empty() && m_busy == 0)) {
                if (threads.empty()) {
                    // No thread could be started: the folders are read here.
                    lock.unlock();
                    workOne();
                    lock.lock();
                    continue;
                }
                lock.unlock();
                const bool goOn = alive(m_files.load());
                lock.lock();
                if (!goOn) {
                    stopped = true;
                    break;
                }
                m_changed.wait_for(lock, std::chrono::milliseconds(50));
            }
            m_done = true;
            m_changed.notify_all();
        }
        for (std::thread& t : threads)
            t.join();
        if (stopped)
            return std::nullopt;
        ListedTree tree;
        tree.Unreadable = m_unreadable;
        tree.FileCount = m_files.load();
        // Depth first from the root's folders.
        std::vector<std::pair<qint32, qint32>> stack; // node, parent in tree.Folders
        for (auto it = m_rootChildren.rbegin(); it != m_rootChildren.rend(); ++it)
            stack.emplace_back(*it, -1);
        while (!stack.empty()) {
            const auto [n, parent] = stack.back();
            stack.pop_back();
            Node& node = *m_nodes[size_t(n)];
            if (!node.Kept)
                continue;
            const auto at = qint32(tree.Folders.size());
            ListedTree::Folder folder;
            folder.Path = node.Path;
            folder.Listed = std::move(node.Listed);
            folder.Parent = parent;
            folder.Files = std::move(node.Files);
            tree.Folders.push_back(std::move(folder));
            for (auto it = node.Children.rbegin(); it != node.Children.rend(); ++it)
                stack.emplace_back(*it, at);
        }
        return tree;
    }

private:
    // Under m_lock.
    qint32 addNode(qint32 parent, const QByteArray& name)
    {
        auto node = std::make_unique<Node>();
        node->Parent = parent;
        node->Name = name;
        const QString& base = parent < 0 ? m_rootPath : m_nodes[size_t(parent)]->Path;
        node->Path = base + DecodeFileName(name) + QLatin1Char('/');
        const auto n = qint32(m_nodes.size());
        node->Index = n;
        m_nodes.push_back(std::move(node));
        m_queue.push_back(n);
        m_changed.notify_all();
        return n;
    }

    void work()
    {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_changed.wait(lock, [this] { return m_done || !m_queue.empty(); });
                if (m_done)
                    return;
            }
            workOne();
        }
    }

    // Lists the next folder of the queue, if there is one.
    void workOne()
    {
        Node* node = nullptr;
        int parentFd = m_rootFd;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            if (m_queue.empty() || m_done)
                return;
            const qint32 n = m_queue.front();
            m_queue.pop_front();
            node = m_nodes[size_t(n)].get();
            if (node->Parent >= 0)
                parentFd = m_nodes[size_t(node->Parent)]->Listed->Descriptor();
            ++m_busy;
        }
        std::vector<QByteArray> below;
        QString failure;
        listOne(*node, parentFd, below, failure);
        const std::lock_guard<std::mutex> guard(m_lock);
        if (!failure.isEmpty()) {
            QString shown = node->Path;
            shown.chop(1);
            m_unreadable.append(shown + QStringLiteral(": ") + failure);
        }
        for (const QByteArray& name : below)
            node->Children.push_back(addNode(node->Index, name));
        --m_busy;
        m_changed.notify_all();
    }

    // Not under m_lock: opens and lists one folder; below gets the names of
    // the folders in it, sorted.
    void listOne(Node& node, int parentFd, std::vector<QByteArray>& below, QString& failure)
    {
        // The name is not followed: a link to a folder stays outside the tree.
        const int fd = ::openat(parentFd, node.Name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // Not a folder after all (a kind the file system did not tell),
            // a link, or gone: nothing to list.
            if (errno != ENOTDIR && errno != ELOOP && errno != ENOENT)
                failure = SystemErrorText(errno);
            return;
        }
        struct stat st { };
        if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
            ::close(fd);
            return;
        }
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            if (!m_seen.insert(FolderKey(quint64(st.st_dev), quint64(st.st_ino))).second) {
                ::close(fd);
                return;
            }
        }
        auto listed = std::make_shared<ListedFolder>();
        if (!listed->Adopt(fd))
            return;
        FileList list = m_list;
        list.KeepFolderNames(nullptr);
        list.KeepSubFolders(&below);
        node.Files.AddFolder(node.Path);
        QString error;
        if (!list.ListInto(listed->Descriptor(), node.Files, 0, &error)) {
            failure = error;
            below.clear();
            return;
        }
        sortNames(below);
        node.Listed = std::move(listed);
        node.Kept = true;
        m_files += node.Files.Count();
    }

    int m_rootFd;
    QString m_rootPath;
    const FileList& m_list;
    std::set<FolderKey>& m_seen; // under m_lock

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Node>> m_nodes;
    std::vector<qint32> m_rootChildren;
    std::deque<qint32> m_queue;
    int m_busy = 0;
    bool m_done = false;
    QStringList m_unreadable;
    std::atomic<qint64> m_files {0};
};

} // namespace

std::optional<ListedTree> ListTree(int rootFd, const QString& rootPath, const FileList& list, std::set<FolderKey>& seen,
    const std::function<bool(qint64 filesListed)>& alive)
{
    RaiseDescriptorLimit();
    TreeWalk walk(rootFd, rootPath, list, seen);
    return walk.Run(alive);
}
