#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <vector>

// Every entry name of one folder as one read found it (files, folders and
// hidden names alike), kept once in one block and found through a table of
// their hashes: about 40 bytes a name besides the name itself.
class FolderNames {
public:
    void Add(const char* rawName);
    // Builds the table; Contains works only after it.
    void Index();
    bool Contains(QByteArrayView rawName) const;
    qsizetype Count() const { return qsizetype(m_entries.size()); }
    void Clear();

private:
    struct Entry {
        quint32 Offset;
        quint32 Length;
    };
    qint64 find(QByteArrayView name, quint32 hash) const;

    struct Slot {
        quint32 Hash;
        qint32 Entry; // -1: empty
    };
    std::vector<char> m_names;
    std::vector<Entry> m_entries;
    // A power of two; the hash beside each slot, so that a miss reads no entry.
    std::vector<Slot> m_slots;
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
    int m_fd = -1; // one inotify instance, kept until the end
    int m_watch = -1;
    bool m_lost = false;
    QHash<QByteArray, Change> m_changes;
};
