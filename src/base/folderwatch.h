#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <vector>

struct inotify_event;

// Every entry name of one folder as one read found it (files, folders and
// hidden names alike), kept as a table of 64-bit hashes of the names: about
// 16 bytes a name, the names themselves not at all. Two names share a hash
// with a chance of 2^-64 a comparison; then Contains tells a name the folder
// lacks as held, which can only mark a row as a conflict it is not.
class FolderNames {
public:
    void Add(const char* rawName);
    // Builds the table; Contains works only after it.
    void Index();
    bool Contains(QByteArrayView rawName) const;
    void Clear();

private:
    static quint64 hashOf(QByteArrayView name);
    std::vector<quint64> m_added; // the hashes Add took, until Index
    // A power of two, at most half full; 0 is an empty slot (no hash is 0).
    std::vector<quint64> m_slots;
};

// Which names of a folder appeared or vanished since a moment, told by
// inotify: the names created or moved in, deleted or moved out. When the
// kernel's queue overflows, or the watch cannot be set, what changed is not
// known and the folder must be read afresh.
class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches the folder open as folderFd from now on; false when it cannot.
    bool Start(int folderFd);
    void Stop();
    // Stop, and lets go of the inotify instance too, closed on a thread of its
    // own: the close waits for the kernel's grace period, about 16 ms, which
    // then passes beside the caller's work. The next Start makes a new one.
    void Release();
    // Reads the events that have arrived. False when the changes are not
    // known (no watch, an overflow, or the folder itself moved or removed).
    bool Catch();

    struct Change {
        bool Exists = false; // the last event made the name appear
        bool Folder = false;
    };
    // By raw name, the last change of each name since Start.
    const QHash<QByteArray, Change>& Changes() const { return m_changes; }

private:
    // Follows the moves of one read of the queue, to tell an exchange.
    class MovePairs {
    public:
        // After the second move of an exchange: its two names.
        bool Exchanged(const struct inotify_event& e, const QByteArray& name);
        void Other();
        QByteArray First;
        QByteArray Second;

    private:
        QByteArray m_from; // the last move away, until its arrival
        quint32 m_cookie = 0;
        bool m_fromSeen = false;
        QByteArray m_pairFrom; // the last whole move, until another event
        QByteArray m_pairTo;
        bool m_hasPair = false;
    };
    // The name as the folder holds it now.
    Change changeOf(const QByteArray& name) const;

    int m_fd = -1; // one inotify instance, kept until the end
    int m_folderFd = -1; // the folder watched, the caller's to close after Stop
    int m_watch = -1;
    bool m_lost = false;
    QHash<QByteArray, Change> m_changes;
};
