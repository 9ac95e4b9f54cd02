#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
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

// A batch's files as the journal keeps them: each file's old, new and
// temporary name (each followed by a NUL) and its inode. Either packed here
// in one pass (Add), or read, in order, from the caller's own records while
// the journal writes them (Streamed), so that a million files need no copy
// of their names.
struct JournalRows {
    QByteArray Names;
    QByteArray Inodes; // 8 bytes a file, little-endian
    qint64 Count = 0;
    void Add(const JournalFile& file);
    // After Names got a file's three names: its inode.
    void AddInode(quint64 inode);

    struct FileView {
        QByteArrayView OldName;
        QByteArrayView NewName;
        QByteArrayView TempName;
        quint64 Inode = 0;
    };
    // When set, file i of Count is Streamed(i), and Names and Inodes are
    // not used. It is read twice: once for the size, once for the bytes.
    std::function<FileView(qint64)> Streamed;
};

// A file the command left out of its batch, and why: the user agreed to
// rename the others of a plan whose new name for it could not be applied.
struct SkippedFile {
    QByteArray OldName; // encoded, as JournalFile's
    QByteArray NewName; // the name it was to get
    QString Reason;
};

// What kind of command a batch was. The history stores each kind by its
// English word ("Apply", "Undo", "Sub-folder", "Edit", "History undo",
// "Recovery", "Edit list": the names of a list edited in the user's editor);
// a word it does not know reads as Unknown.
enum class BatchKind : quint8 { Apply, Undo, SubFolder, Edit, HistoryUndo, Recovery, EditList, Unknown };
QString BatchKindText(BatchKind kind);
BatchKind BatchKindFromText(const QString& text);

// What a batch is, written with its files.
struct BatchHeader {
    BatchKind Kind = BatchKind::Apply;
    QString RuleTab; // the rule tab's key, "" where no rule ran
    QByteArray Folder; // encoded path, ends in "/"
    quint64 FolderDevice = 0;
    quint64 FolderInode = 0;
    qint64 Undoes = 0; // the batch this one puts back, 0 for none
    qint64 Recovers = 0; // the cut-off batch this recovery finishes, 0 for none
    // Where it was started: kOriginWindow or kOriginCommandLine; "" for a
    // batch written before the history kept it. Empty when written: the
    // journal's own origin (SetOrigin).
    QString Origin;
    // The first batch of the command this one is part of (an Apply whose
    // sub-folders are renamed too: each folder is a batch, the history lists
    // them as one); 0 for a batch of its own or the first of its command.
    qint64 Group = 0;
    // Files of the command's plan in this folder that it left out, written
    // with the batch; the list of batches does not read them back (Skipped
    // does).
    std::vector<SkippedFile> Skipped;
    // The batch renames folders of its folder (their rows), not files: its
    // moves are checked, undone and recovered as folders.
    bool Folders = false;
};

inline const QString kOriginWindow = QStringLiteral("Window");
inline const QString kOriginCommandLine = QStringLiteral("Command line");

// The outcome of one file, one byte each in file order.
enum class FileOutcome : char { NotTried = 0, Renamed = 1, Failed = 2, Unchanged = 3 };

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
    // The history list's entry of a command of several batches sums them:
    // Members are their ids, newest first (empty for a single batch).
    std::vector<qint64> Members;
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

    // $XDG_STATE_HOME/torvane/history.sqlite3, ~/.local/state when unset; a
    // portable copy passes the folder of its own settings and keeps its
    // history.sqlite3 there, beside them.
    static QString DefaultPath(const QString& portableFolder = QString());

    // Opens or creates the database (folder 0700, file 0600). A file that is
    // not a database or is damaged is renamed aside with the date and a new
    // one started; MovedAside() then names where it went. A folder, file or
    // lock file that is a link, not of its kind, or another user's is neither
    // followed nor changed: Open fails and Refusal() says which. Keeps the
    // newest kMaxBatches batches.
    bool Open(const QString& path);
    bool IsOpen() const { return m_db != nullptr; }
    QString Error() const { return m_error; }
    QString MovedAside() const { return m_movedAside; }
    QString Refusal() const { return m_refusal; }
    QString Path() const { return m_path; }

    static constexpr int kMaxBatches = 1000;

    // The origin written with each batch whose header names none; the
    // window's unless the run without a window says otherwise.
    void SetOrigin(const QString& origin) { m_origin = origin; }

    // Writes a batch and its files; its id, or nullopt.
    std::optional<qint64> Begin(const BatchHeader& header, const std::vector<JournalFile>& files);
    std::optional<qint64> BeginRows(const BatchHeader& header, const JournalRows& rows);
    // Records how the batch ended and each file's outcome, in file order;
    // reasons, when not empty, holds why each failed file failed (one text
    // per file, "" for the others).
    bool End(qint64 id, const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed,
        const QStringList& reasons = {});
    bool MarkUndone(qint64 id, qint64 byBatch);

    // Newest first; the files are not read.
    std::vector<BatchSummary> Batches(int limit = kMaxBatches);
    std::optional<BatchSummary> Batch(qint64 id);
    // Every batch that never ended, oldest first, but for those another
    // Journal (another run of the program) is running now, which are not cut
    // off, and for recoveries, which are finished by recovering their batch
    // again.
    std::vector<BatchSummary> Unfinished();
    bool BatchRunningElsewhere(qint64 id) const;
    // Holds batch id as running in this Journal until ReleaseBatch (a
    // recovery holds the batch it recovers); false when another holds it.
    bool HoldBatch(qint64 id);
    void ReleaseBatch(qint64 id);
    // Recoveries of batch id that never ended (they were cut off).
    std::vector<qint64> UnendedRecoveriesOf(qint64 id);
    // Every batch of the command batch id is part of, newest first; {id}
    // for a batch of its own, empty when there is none.
    std::vector<qint64> GroupOf(qint64 id);
    std::vector<JournalFile> Files(qint64 id);
    QByteArray Outcomes(qint64 id);
    QStringList Reasons(qint64 id); // as End took them; empty when none
    std::vector<SkippedFile> Skipped(qint64 id); // as Begin took them
    // Ids of later batches in the same folder (by device and inode), neither
    // undone nor undoing, that renamed any file (by inode) of batch id.
    std::vector<qint64> NewerOverlapping(qint64 id);

private:
    // The rows of a streamed batch into the room its insert made.
    bool writeStreamedRows(qint64 rowId, const JournalRows& rows, qint64 namesBytes);
    bool fail(const QString& what);
    bool exec(const char* sql);
    bool createSchema();
    bool prune();
    void close();
    void closeDatabase();
    bool moveAside();
    bool migrate();
    bool refuse(const QString& path, const char* why);
    // Opens (and with create, makes) the folder's and the history's files
    // through m_dirFd; -1 with the reason in m_error.
    bool openFolder(const QString& folder);
    int openOwnFile(const char* name, const QString& path, bool create);
    QString heldFolderPath() const;
    // While a batch runs, its Journal holds a lock on the byte at the batch's
    // id in a file beside the database (an open-file-description lock, so
    // each Journal's locks are its own); a file that can be locked whole has
    // no batch running anywhere.
    QByteArray lockPath() const;
    QByteArray lockName() const;
    int lockFile();
    bool lockByte(qint64 id, bool hold);
    bool lockedElsewhere(qint64 start, qint64 length) const;
    // Lets go of a running batch's lock (0: of every running batch's).
    void releaseRunningLock(qint64 id = 0);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_error;
    QString m_movedAside;
    QString m_refusal;
    int m_dirFd = -1; // the history's folder, while open
    int m_lockFd = -1;
    // The batches Begin wrote and End has not ended: several while the
    // sub-folder walk renames folders at once.
    std::vector<qint64> m_running;
    std::vector<qint64> m_held; // batches held by HoldBatch
    QString m_origin = kOriginWindow;
};
