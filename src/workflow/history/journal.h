#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

struct sqlite3;

// One file of a batch as written before its first rename: names are the
// encoded bytes on disk, so any name comes back exactly. TempName is set
// only for a step that parks the file under a temporary name on its way.
struct JournalFile {
    QByteArray OldName;
    QByteArray NewName;
    QByteArray TempName;
    quint64 Inode = 0;
};

// What a batch is, written with its files.
struct BatchHeader {
    QString Kind; // "Apply", "Undo", "Sub-folder", "Edit", "History undo", "Recovery"
    QString RuleTab; // the rule tab's key, "" where no rule ran
    QByteArray Folder; // encoded path, ends in "/"
    quint64 FolderDevice = 0;
    quint64 FolderInode = 0;
    qint64 Undoes = 0; // the batch this one puts back, 0 for none
};

// The outcome of one file, one byte each in file order.
enum class FileOutcome : char { NotTried = 0, Renamed = 1, Failed = 2 };

// The row of the history list: a batch without its files.
struct BatchSummary {
    qint64 Id = 0;
    QDateTime Started; // UTC
    BatchHeader Header;
    qint64 FileCount = 0;
    bool Ended = false;
    QString Ending; // "Finished", "Stopped", "Interrupted"
    qint64 Renamed = 0;
    qint64 Failed = 0;
    qint64 UndoneBy = 0; // the batch that put it back, 0 for none
};

// The rename history of one user in SQLite. Every batch is written whole in
// one synchronous transaction before its first rename, and once more when it
// ends; nothing is written per rename. Failures return false and leave the
// reason in Error().
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // $XDG_STATE_HOME/torvane/history.sqlite3, ~/.local/state when unset.
    static QString DefaultPath();

    // Opens or creates the database (folder 0700, file 0600). A file that is
    // not a database or is damaged is renamed aside with the date and a new
    // one started; MovedAside() then names where it went. Keeps the newest
    // kMaxBatches batches.
    bool Open(const QString& path);
    bool IsOpen() const { return m_db != nullptr; }
    QString Error() const { return m_error; }
    QString MovedAside() const { return m_movedAside; }
    QString Path() const { return m_path; }

    static constexpr int kMaxBatches = 1000;

    // Writes a batch and its files; its id, or nullopt.
    std::optional<qint64> Begin(const BatchHeader& header, const std::vector<JournalFile>& files);
    // Records how the batch ended and each file's outcome, in file order.
    bool End(qint64 id, const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed);
    bool MarkUndone(qint64 id, qint64 byBatch);

    // Newest first; the files are not read.
    std::vector<BatchSummary> Batches(int limit = kMaxBatches);
    std::optional<BatchSummary> Batch(qint64 id);
    // The newest batch when it never ended, unless another Journal (another
    // run of the program) is running a batch now: that one is not cut off.
    std::optional<BatchSummary> Unfinished();
    // Another Journal on this database (another run of the program) is
    // running a batch at this moment.
    bool AnotherBatchRunning() const;
    std::vector<JournalFile> Files(qint64 id);
    QByteArray Outcomes(qint64 id);
    // Ids of later batches in the same folder (by device and inode), neither
    // undone nor undoing, that renamed any file (by inode) of batch id.
    std::vector<qint64> NewerOverlapping(qint64 id);

private:
    bool fail(const QString& what);
    bool exec(const char* sql);
    bool createSchema();
    bool prune();
    void close();
    bool moveAside();
    // While a batch runs, its Journal holds a shared lock on a file beside the
    // database; one that can be locked whole has no batch running anywhere.
    QByteArray lockPath() const;
    void holdRunningLock();
    void releaseRunningLock();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_error;
    QString m_movedAside;
    int m_runningLock = -1;
};
