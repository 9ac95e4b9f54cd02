#include "base/folderwatch.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

quint64 FolderNames::hashOf(QByteArrayView name)
{
    // Seeded per run, so that no set of names can be made to collide.
    const quint64 h = qHash(name, QHashSeed::globalSeed());
    return h == 0 ? 1 : h;
}

void FolderNames::Add(const char* rawName)
{
    m_added.push_back(hashOf(QByteArrayView(rawName, qsizetype(std::strlen(rawName)))));
}

void FolderNames::Index()
{
    size_t size = 16;
    while (size < m_added.size() * 2)
        size *= 2;
    m_slots.assign(size, 0);
    for (const quint64 hash : m_added) {
        size_t slot = hash & (size - 1);
        while (m_slots[slot] != 0 && m_slots[slot] != hash)
            slot = (slot + 1) & (size - 1);
        m_slots[slot] = hash;
    }
    std::vector<quint64>().swap(m_added);
}

bool FolderNames::Contains(QByteArrayView rawName) const
{
    if (m_slots.empty())
        return false;
    const quint64 hash = hashOf(rawName);
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask)
        if (m_slots[slot] == hash)
            return true;
    return false;
}

void FolderNames::Clear()
{
    std::vector<quint64>().swap(m_added);
    std::vector<quint64>().swap(m_slots);
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderWatch::Start(int folderFd)
{
    Stop();
    if (folderFd < 0)
        return false;
    // One inotify instance for the watch's life: closing one waits for the
    // kernel's grace period, about 16 ms, where removing a watch is at once.
    if (m_fd < 0)
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    // The descriptor's own folder, whatever its path has become.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(folderFd);
    m_watch = ::inotify_add_watch(m_fd, path.constData(),
        IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (m_watch < 0)
        return false;
    m_folderFd = folderFd;
    m_lost = false;
    return true;
}

void FolderWatch::Stop()
{
    if (m_fd >= 0 && m_watch >= 0)
        ::inotify_rm_watch(m_fd, m_watch);
    m_watch = -1;
    m_lost = true;
    m_changes.clear();
    if (m_fd < 0)
        return;
    // What the removed watch queued (its last event included) must not be
    // taken for the next watch's.
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(m_fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
    }
}

void FolderWatch::Release()
{
    Stop();
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

bool FolderWatch::Catch()
{
    if (m_fd < 0 || m_lost)
        return false;
    constexpr size_t kBlock = 64 * 1024;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        const ssize_t got = ::read(m_fd, block.get(), kBlock);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // EAGAIN: nothing more has arrived
        MovePairs moves;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const struct inotify_event*>(block.get() + at);
            at += ssize_t(sizeof(struct inotify_event) + e->len);
            if (e->wd != m_watch && !(e->mask & IN_Q_OVERFLOW))
                continue; // a watch removed before this one
            if (e->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                m_lost = true;
                m_changes.clear();
                return false;
            }
            if (e->len == 0 || !(e->mask & (IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM))) {
                moves.Other();
                continue; // a change of the folder's own attributes, or of a file's
            }
            const QByteArray name(e->name);
            Change& change = m_changes[name];
            change.Exists = (e->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
            change.Folder = (e->mask & IN_ISDIR) != 0;
            if (moves.Exchanged(*e, name)) {
                // Both names are held again; which kind each now is, the
                // folder says.
                for (const QByteArray* held : {&moves.First, &moves.Second})
                    m_changes[*held] = changeOf(*held);
            }
        }
    }
    return true;
}

// An exchange of a and b reaches the queue as two moves, one after the
// other: a to b, then b to a. Told so, b's last event is its move away;
// two plain renames, a to b and back, look the same and leave b gone.
bool FolderWatch::MovePairs::Exchanged(const struct inotify_event& e, const QByteArray& name)
{
    if (e.mask & IN_MOVED_FROM) {
        m_from = name;
        m_cookie = e.cookie;
        m_fromSeen = true;
        return false;
    }
    const bool paired = (e.mask & IN_MOVED_TO) && m_fromSeen && e.cookie == m_cookie;
    m_fromSeen = false;
    if (!paired) {
        Other();
        return false;
    }
    const bool back = m_hasPair && m_pairTo == m_from && m_pairFrom == name;
    m_hasPair = !back;
    m_pairFrom = m_from;
    m_pairTo = name;
    if (back) {
        First = m_from;
        Second = name;
    }
    return back;
}

void FolderWatch::MovePairs::Other()
{
    m_fromSeen = false;
    m_hasPair = false;
}

FolderWatch::Change FolderWatch::changeOf(const QByteArray& name) const
{
    struct stat st { };
    Change change;
    change.Exists = ::fstatat(m_folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    change.Folder = change.Exists && S_ISDIR(st.st_mode);
    return change;
}
