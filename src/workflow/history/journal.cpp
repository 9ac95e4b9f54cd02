#include "workflow/history/journal.h"

#include <QCoreApplication>

#include "base/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A batch is one row of `batches`, small enough that the history list reads
// only this table. Its files are one row of `batch_files`: every name of the
// batch in one blob (old, new and temporary name of each file, each ended by
// a NUL byte, which no file name holds) and every inode in another (8 bytes
// each, in file order). One insert per batch instead of one per file is what
// lets a batch of 100,000 files be written in a fraction of its renames'
// time; nothing ever looks up a single file by SQL, since where a file is
// is read from the disk by its inode.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS batches(
    id INTEGER PRIMARY KEY,
    started_ms INTEGER NOT NULL,
    kind TEXT NOT NULL,
    rule_tab TEXT NOT NULL,
    folder BLOB NOT NULL,
    folder_dev INTEGER NOT NULL,
    folder_ino INTEGER NOT NULL,
    file_count INTEGER NOT NULL,
    undoes INTEGER,
    ended_ms INTEGER,
    ending TEXT,
    renamed INTEGER NOT NULL DEFAULT 0,
    failed INTEGER NOT NULL DEFAULT 0,
    outcomes BLOB,
    undone_by INTEGER,
    recovers INTEGER,
    reasons BLOB,
    origin TEXT NOT NULL DEFAULT '',
    command INTEGER,
    skipped BLOB,
    folders INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS batch_files(
    batch INTEGER PRIMARY KEY,
    names BLOB NOT NULL,
    inodes BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS batches_by_folder ON batches(folder_dev, folder_ino);
)sql";
// Version 2 added batches.origin, version 3 batches.command (the first batch
// of the command a batch belongs to, NULL for the first itself or a batch of
// its own), version 4 batches.skipped (the files the command left out, each
// as old name, new name and reason, each ended by a NUL), version 5
// batches.folders (1: the batch renames folders, not files); an earlier
// database gets the columns, empty for its batches, when it is opened.
constexpr int kSchemaVersion = 5;

struct KindWord {
    BatchKind Kind;
    const char* Word;
};
constexpr KindWord kKindWords[] = {{BatchKind::Apply, "Apply"}, {BatchKind::Undo, "Undo"},
    {BatchKind::SubFolder, "Sub-folder"}, {BatchKind::Edit, "Edit"}, {BatchKind::HistoryUndo, "History undo"},
    {BatchKind::Recovery, "Recovery"}, {BatchKind::EditList, "Edit list"}};

std::vector<quint64> unpackInodes(const QByteArray& blob)
{
    std::vector<quint64> out(static_cast<size_t>(blob.size()) / sizeof(quint64));
    for (size_t i = 0; i < out.size(); ++i) {
        quint64 inode = 0;
        std::memcpy(&inode, blob.constData() + i * sizeof inode, sizeof inode);
        out[i] = qFromLittleEndian(inode);
    }
    return out;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, const QString& v) { bindText(i, v.toUtf8()); }
    void bindText(int i, const QByteArray& v)
    {
        sqlite3_bind_text(m_stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int i, const QByteArray& v)
    {
        // An empty blob still must be a value, not NULL.
        sqlite3_bind_blob(m_stmt, i, v.constData() ? v.constData() : "", static_cast<int>(v.size()), SQLITE_STATIC);
    }
    int step() { return sqlite3_step(m_stmt); }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    QByteArray blob(int col) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, col));
    }
    QString text(int col) const
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, col));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

const char* const kSummaryColumns
    = "id, started_ms, kind, rule_tab, folder, folder_dev, folder_ino, file_count, "
      "undoes, ended_ms, ending, renamed, failed, undone_by, recovers, origin, command, folders";

BatchSummary readSummary(const Statement& s)
{
    BatchSummary b;
    b.Id = s.integer(0);
    b.Started = QDateTime::fromMSecsSinceEpoch(s.integer(1), Qt::UTC);
    b.Header.Kind = BatchKindFromText(s.text(2));
    b.Header.RuleTab = s.text(3);
    b.Header.Folder = s.blob(4);
    b.Header.FolderDevice = static_cast<quint64>(s.integer(5));
    b.Header.FolderInode = static_cast<quint64>(s.integer(6));
    b.FileCount = s.integer(7);
    b.Header.Undoes = s.isNull(8) ? 0 : s.integer(8);
    b.Ended = !s.isNull(9);
    b.Ending = s.text(10);
    b.Renamed = s.integer(11);
    b.Failed = s.integer(12);
    b.UndoneBy = s.isNull(13) ? 0 : s.integer(13);
    b.Header.Recovers = s.isNull(14) ? 0 : s.integer(14);
    b.Header.Origin = s.text(15);
    b.Header.Group = s.isNull(16) ? 0 : s.integer(16);
    b.Header.Folders = s.integer(17) != 0;
    return b;
}

bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

Journal::~Journal()
{
    close();
}

QString Journal::DefaultPath(const QString& portableFolder)
{
    if (!portableFolder.isEmpty())
        return QDir::cleanPath(portableFolder + QStringLiteral("/history.sqlite3"));
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/torvane/history.sqlite3"));
}

void Journal::closeDatabase()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Journal::close()
{
    releaseRunningLock();
    for (const qint64 id : std::vector<qint64>(m_held))
        ReleaseBatch(id);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
    closeDatabase();
    if (m_dirFd >= 0)
        ::close(m_dirFd);
    m_dirFd = -1;
}

QByteArray Journal::lockName() const
{
    return QFile::encodeName(QFileInfo(m_path).fileName()) + ".lock";
}

QByteArray Journal::lockPath() const
{
    return QFile::encodeName(m_path) + ".lock";
}

int Journal::lockFile()
{
    // Without the lock file a batch still runs; only its protection from a
    // second program's recovery is lost.
    if (m_lockFd < 0 && m_dirFd >= 0) {
        // Opened as the history's own files are: never through a link, never
        // another user's.
        const QString error = m_error;
        const QString refusal = m_refusal;
        m_lockFd = openOwnFile(lockName().constData(), QFile::decodeName(lockPath()), true);
        m_error = error;
        m_refusal = refusal;
    }
    return m_lockFd;
}

bool Journal::lockByte(qint64 id, bool hold)
{
    const int fd = lockFile();
    if (fd < 0)
        return hold; // no lock file: nothing to hold, nothing to conflict with
    struct flock lock { };
    lock.l_type = hold ? F_WRLCK : F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(id);
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void Journal::releaseRunningLock(qint64 id)
{
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (id != 0 && *it != id) {
            ++it;
            continue;
        }
        lockByte(*it, false);
        it = m_running.erase(it);
    }
}

bool Journal::HoldBatch(qint64 id)
{
    if (std::find(m_held.cbegin(), m_held.cend(), id) != m_held.cend())
        return true;
    if (!lockByte(id, true))
        return false;
    m_held.push_back(id);
    return true;
}

void Journal::ReleaseBatch(qint64 id)
{
    const auto it = std::find(m_held.begin(), m_held.end(), id);
    if (it == m_held.end())
        return;
    m_held.erase(it);
    lockByte(id, false);
}

namespace {

// Whether another open file description than fd's holds a lock on
// [start, start + length) of the lock file (length 0: to its end).
bool heldByAnother(int fd, qint64 start, qint64 length)
{
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(start);
    lock.l_len = static_cast<off_t>(length);
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

} // namespace

bool Journal::lockedElsewhere(qint64 start, qint64 length) const
{
    // Asked through this Journal's own description, its own locks do not
    // conflict: only another run's are found. Without one, the file is
    // opened read only, so neither created nor changed, and no link followed.
    if (m_lockFd >= 0)
        return heldByAnother(m_lockFd, start, length);
    if (m_dirFd < 0)
        return false;
    const UniqueFd fd(::openat(m_dirFd, lockName().constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    return fd.get() >= 0 && heldByAnother(fd.get(), start, length); // no file: no batch has run since it was made
}

bool Journal::BatchRunningElsewhere(qint64 id) const
{
    return lockedElsewhere(id, 1);
}

bool Journal::fail(const QString& what)
{
    m_error = what;
    if (m_db) {
        const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
        if (!detail.isEmpty() && detail != QLatin1String("not an error"))
            m_error = what.isEmpty() ? detail : what + QStringLiteral(": ") + detail;
    }
    return false;
}

bool Journal::exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
}

bool Journal::moveAside()
{
    closeDatabase();
    const QByteArray name = QFile::encodeName(QFileInfo(m_path).fileName());
    const QByteArray stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toLatin1();
    auto taken = [this](const QByteArray& entry) {
        struct stat st { };
        return ::fstatat(m_dirFd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    };
    QByteArray target = name + ".corrupt-" + stamp;
    for (int k = 2; taken(target); ++k)
        target = name + ".corrupt-" + stamp + '-' + QByteArray::number(k);
    // No-replace, like every rename of the program: the damaged file is kept.
    if (::renameat2(m_dirFd, name.constData(), m_dirFd, target.constData(), RENAME_NOREPLACE) != 0) {
        m_error = QCoreApplication::translate("History", "cannot move the damaged %1 aside: %2")
                      .arg(m_path, SystemErrorText(errno));
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray side = name + suffix;
        if (taken(side))
            ::renameat2(m_dirFd, side.constData(), m_dirFd, QByteArray(target + suffix).constData(), RENAME_NOREPLACE);
    }
    m_movedAside = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + QFile::decodeName(target);
    return true;
}

bool Journal::refuse(const QString& path, const char* why)
{
    // Whole sentences, so that a translation can order its words freely.
    const QByteArray reason(why);
    if (reason == "is a link")
        m_error = QCoreApplication::translate("History", "The rename history %1 is a link; it is not used.");
    else if (reason == "belongs to another user")
        m_error
            = QCoreApplication::translate("History", "The rename history %1 belongs to another user; it is not used.");
    else if (reason == "is not a regular file")
        m_error
            = QCoreApplication::translate("History", "The rename history %1 is not a regular file; it is not used.");
    else if (reason == "is not a folder")
        m_error = QCoreApplication::translate("History", "The rename history %1 is not a folder; it is not used.");
    else
        m_error = QCoreApplication::translate("History", "The rename history %1 cannot be examined; it is not used.");
    m_error = m_error.arg(path);
    m_refusal = m_error;
    return false;
}

int Journal::openOwnFile(const char* name, const QString& path, bool create)
{
    // O_NONBLOCK: a FIFO planted in the folder must not stop the open.
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::openat(m_dirFd, name, flags);
    if (fd < 0 && errno == ENOENT && create) {
        // O_EXCL: a link or file put there meanwhile is never opened as new.
        fd = ::openat(m_dirFd, name, flags | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST)
            fd = ::openat(m_dirFd, name, flags);
    }
    if (fd < 0) {
        if (errno == ELOOP)
            refuse(path, "is a link");
        else if (errno != ENOENT || create)
            m_error = QCoreApplication::translate("History", "cannot open %1: %2").arg(path, SystemErrorText(errno));
        return -1;
    }
    struct stat st { };
    const char* why = nullptr;
    if (::fstat(fd, &st) != 0)
        why = "cannot be examined";
    else if (!S_ISREG(st.st_mode))
        why = "is not a regular file";
    else if (st.st_uid != ::geteuid())
        why = "belongs to another user";
    else if (st.st_nlink > 1)
        why = "is a link"; // a hard link makes the same file another program's too
    if (why) {
        ::close(fd);
        refuse(path, why);
        return -1;
    }
    if ((st.st_mode & 07777) != 0600)
        ::fchmod(fd, 0600);
    return fd;
}

bool Journal::openFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return fail(QCoreApplication::translate("History", "cannot create %1").arg(parent));
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QCoreApplication::translate("History", "cannot create %1: %2").arg(folder, SystemErrorText(errno)));
    // Only through this descriptor from here on: a link or a folder swapped
    // in later is never what the history writes into.
    m_dirFd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_dirFd < 0) {
        struct stat st { };
        if (::lstat(encoded.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return refuse(folder, "is a link");
        if (errno == ENOTDIR)
            return refuse(folder, "is not a folder");
        return fail(QCoreApplication::translate("History", "cannot open %1: %2").arg(folder, SystemErrorText(errno)));
    }
    struct stat st { };
    if (::fstat(m_dirFd, &st) != 0)
        return fail(QCoreApplication::translate("History", "cannot open %1: %2").arg(folder, SystemErrorText(errno)));
    if (st.st_uid != ::geteuid())
        return refuse(folder, "belongs to another user");
    if ((st.st_mode & 07777) != 0700)
        ::fchmod(m_dirFd, 0700);
    return true;
}

QString Journal::heldFolderPath() const
{
    // The folder's path without links, read from the descriptor, so that
    // SQLite's own no-link check passes only for the folder examined here.
    char buffer[PATH_MAX + 1];
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_dirFd);
    const ssize_t n = ::readlink(self.constData(), buffer, PATH_MAX);
    if (n <= 0 || buffer[0] != '/')
        return QString();
    return QFile::decodeName(QByteArray(buffer, n));
}

bool Journal::Open(const QString& path)
{
    close();
    m_path = path;
    m_error.clear();
    m_movedAside.clear();
    m_refusal.clear();

    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    auto giveUp = [this] {
        const QString reason = m_error;
        close();
        m_error = reason;
        return false;
    };
    if (!openFolder(folder))
        return giveUp();
    // An existing lock file that is a link or another user's is refused
    // here, before anything is written, rather than at the first batch.
    const int lock = openOwnFile(lockName().constData(), QFile::decodeName(lockPath()), false);
    if (lock >= 0)
        ::close(lock);
    else if (!m_refusal.isEmpty())
        return giveUp();
    m_error.clear();
    // SQLite's own files beside it are only looked at: closing a descriptor
    // of them would drop the locks another connection of this process holds.
    for (const char* suffix : {"-wal", "-shm"}) {
        struct stat st { };
        const QByteArray side = name + suffix;
        if (::fstatat(m_dirFd, side.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const char* why = nullptr;
        if (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1))
            why = "is a link";
        else if (!S_ISREG(st.st_mode))
            why = "is not a regular file";
        else if (st.st_uid != ::geteuid())
            why = "belongs to another user";
        if (why) {
            refuse(path + QLatin1String(suffix), why);
            return giveUp();
        }
    }
    const QString realFolder = heldFolderPath();
    if (realFolder.isEmpty()) {
        m_error = QCoreApplication::translate("History", "cannot resolve %1").arg(folder);
        return giveUp();
    }

    for (int attempt = 0; attempt < 2; ++attempt) {
        // Created here with its mode, before SQLite opens it (SQLite gives
        // the -wal and -shm files the same mode).
        const int fd = openOwnFile(name.constData(), path, true);
        if (fd < 0)
            return giveUp();
        struct stat checked { };
        ::fstat(fd, &checked);
        ::close(fd);
        const QByteArray dbPath = QFile::encodeName(realFolder) + '/' + name;
        if (sqlite3_open_v2(dbPath.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr)
            != SQLITE_OK) {
            fail(QString());
            return giveUp();
        }
        // The file SQLite opened is the one examined above, or nothing is
        // written into it.
        struct stat opened { };
        if (::stat(dbPath.constData(), &opened) != 0 || opened.st_dev != checked.st_dev
            || opened.st_ino != checked.st_ino) {
            m_error = QCoreApplication::translate("History", "%1 was replaced while it was opened").arg(path);
            return giveUp();
        }
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 250);
        // WAL with FULL: every commit is on the disk when it returns, and a
        // reader (the history window) never blocks a batch.
        const bool ready = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") && createSchema();
        if (ready)
            return prune();
        const int code = sqlite3_extended_errcode(m_db);
        if (!isDamage(code) || attempt > 0)
            return giveUp();
        if (!moveAside())
            return giveUp();
    }
    return giveUp();
}

bool Journal::createSchema()
{
    return exec(kSchema) && migrate();
}

bool Journal::migrate()
{
    // A history written by an earlier version lacks the later columns
    // (ALTER TABLE keeps the rows).
    QStringList columns;
    {
        Statement info(m_db, "PRAGMA table_info(batches)");
        if (!info.ok())
            return fail(QCoreApplication::translate("History", "cannot read the history's columns"));
        while (info.step() == SQLITE_ROW)
            columns << info.text(1);
    }
    for (const auto& [name, sql] : {std::pair {"recovers", "ALTER TABLE batches ADD COLUMN recovers INTEGER"},
             std::pair {"reasons", "ALTER TABLE batches ADD COLUMN reasons BLOB"},
             std::pair {"origin", "ALTER TABLE batches ADD COLUMN origin TEXT NOT NULL DEFAULT ''"},
             std::pair {"command", "ALTER TABLE batches ADD COLUMN command INTEGER"},
             std::pair {"skipped", "ALTER TABLE batches ADD COLUMN skipped BLOB"},
             std::pair {"folders", "ALTER TABLE batches ADD COLUMN folders INTEGER NOT NULL DEFAULT 0"}})
        if (!columns.contains(QLatin1String(name)) && !exec(sql))
            return false;
    const QByteArray version = "PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
    return exec(version.constData());
}

bool Journal::prune()
{
    Statement s(m_db, "SELECT id FROM batches ORDER BY id DESC LIMIT 1 OFFSET ?");
    if (!s.ok())
        return fail(QCoreApplication::translate("History", "cannot prune"));
    s.bind(1, kMaxBatches - 1);
    if (s.step() != SQLITE_ROW)
        return true;
    const qint64 oldestKept = s.integer(0);
    Statement files(m_db, "DELETE FROM batch_files WHERE batch < ?");
    Statement batches(m_db, "DELETE FROM batches WHERE id < ?");
    if (!files.ok() || !batches.ok() || !exec("BEGIN IMMEDIATE"))
        return fail(QCoreApplication::translate("History", "cannot prune"));
    files.bind(1, oldestKept);
    batches.bind(1, oldestKept);
    if (files.step() != SQLITE_DONE || batches.step() != SQLITE_DONE) {
        exec("ROLLBACK");
        return fail(QCoreApplication::translate("History", "cannot prune"));
    }
    return exec("COMMIT");
}

void JournalRows::Add(const JournalFile& file)
{
    Names.append(file.OldName).append('\0');
    Names.append(file.NewName).append('\0');
    Names.append(file.TempName).append('\0');
    AddInode(file.Inode);
}

void JournalRows::AddInode(quint64 inode)
{
    const quint64 stored = qToLittleEndian(inode);
    Inodes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
    ++Count;
}

std::optional<qint64> Journal::Begin(const BatchHeader& header, const std::vector<JournalFile>& files)
{
    JournalRows rows;
    for (const JournalFile& f : files)
        rows.Add(f);
    return BeginRows(header, rows);
}

bool Journal::writeStreamedRows(qint64 rowId, const JournalRows& rows, qint64 namesBytes)
{
    sqlite3_blob* names = nullptr;
    sqlite3_blob* inodes = nullptr;
    const auto closeBoth = qScopeGuard([&] {
        sqlite3_blob_close(names);
        sqlite3_blob_close(inodes);
    });
    if (sqlite3_blob_open(m_db, "main", "batch_files", "names", rowId, 1, &names) != SQLITE_OK
        || sqlite3_blob_open(m_db, "main", "batch_files", "inodes", rowId, 1, &inodes) != SQLITE_OK)
        return false;
    // Each write walks the blob's chain of overflow pages from its start,
    // so the cost grows with the number of writes times the blob's size:
    // about four writes a blob, in blocks of at least 256 KiB (a quarter of
    // the rows' bytes is what the blocks hold beside them, where binding the
    // rows whole would hold all of them).
    const qint64 inodeBytes = rows.Count * qint64(sizeof(quint64));
    const qsizetype namesBlock = qsizetype(std::max<qint64>(256 * 1024, namesBytes / 4 + 1));
    const qsizetype inodesBlock = qsizetype(std::max<qint64>(256 * 1024, inodeBytes / 4 + 1));
    QByteArray block;
    QByteArray inodeBlock;
    block.reserve(std::min<qint64>(namesBlock, namesBytes) + 3 * 256);
    inodeBlock.reserve(std::min<qint64>(inodesBlock, inodeBytes));
    int namesAt = 0;
    int inodesAt = 0;
    const auto flush = [](sqlite3_blob* blob, QByteArray& bytes, int& at) {
        if (bytes.isEmpty())
            return true;
        if (sqlite3_blob_write(blob, bytes.constData(), int(bytes.size()), at) != SQLITE_OK)
            return false;
        at += int(bytes.size());
        bytes.clear();
        return true;
    };
    for (qint64 i = 0; i < rows.Count; ++i) {
        const JournalRows::FileView f = rows.Streamed(i);
        block.append(f.OldName).append('\0').append(f.NewName).append('\0').append(f.TempName).append('\0');
        const quint64 stored = qToLittleEndian(f.Inode);
        inodeBlock.append(reinterpret_cast<const char*>(&stored), sizeof stored);
        if ((block.size() >= namesBlock && !flush(names, block, namesAt))
            || (inodeBlock.size() >= inodesBlock && !flush(inodes, inodeBlock, inodesAt)))
            return false;
    }
    return flush(names, block, namesAt) && flush(inodes, inodeBlock, inodesAt);
}

std::optional<qint64> Journal::BeginRows(const BatchHeader& header, const JournalRows& rows)
{
    if (!m_db) {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("History", "the history is not open");
        return std::nullopt;
    }
    if (!exec("BEGIN IMMEDIATE"))
        return std::nullopt;
    qint64 locked = 0;
    auto rollback = [this, &locked](const QString& what) -> std::optional<qint64> {
        fail(what);
        const QString reason = m_error;
        exec("ROLLBACK");
        m_error = reason;
        if (locked)
            releaseRunningLock(locked);
        return std::nullopt;
    };
    Statement batch(m_db,
        "INSERT INTO batches(started_ms, kind, rule_tab, folder, folder_dev, folder_ino, file_count, undoes, "
        "recovers, origin, command, skipped, folders) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!batch.ok())
        return rollback(QString());
    batch.bind(1, QDateTime::currentMSecsSinceEpoch());
    batch.bind(2, BatchKindText(header.Kind));
    batch.bind(3, header.RuleTab);
    batch.bindBlob(4, header.Folder);
    batch.bind(5, static_cast<qint64>(header.FolderDevice));
    batch.bind(6, static_cast<qint64>(header.FolderInode));
    batch.bind(7, rows.Count);
    if (header.Undoes)
        batch.bind(8, header.Undoes);
    if (header.Recovers)
        batch.bind(9, header.Recovers);
    batch.bind(10, header.Origin.isEmpty() ? m_origin : header.Origin);
    if (header.Group)
        batch.bind(11, header.Group);
    QByteArray skipped;
    for (const SkippedFile& f : header.Skipped)
        skipped.append(f.OldName).append('\0').append(f.NewName).append('\0').append(f.Reason.toUtf8()).append('\0');
    if (!header.Skipped.empty())
        batch.bindBlob(12, skipped);
    batch.bind(13, header.Folders ? 1 : 0);
    if (batch.step() != SQLITE_DONE)
        return rollback(QString());
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    // Held before the batch can be read, so that no other run finds it
    // unended while it runs.
    lockByte(id, true);
    m_running.push_back(id);
    locked = id;

    Statement file(m_db, "INSERT INTO batch_files(batch, names, inodes) VALUES(?, ?, ?)");
    if (!file.ok())
        return rollback(QString());
    file.bind(1, id);
    qint64 namesBytes = 0;
    if (rows.Streamed) {
        // Room for the rows first, written in blocks from the caller's
        // records after.
        for (qint64 i = 0; i < rows.Count; ++i) {
            const JournalRows::FileView f = rows.Streamed(i);
            namesBytes += f.OldName.size() + f.NewName.size() + f.TempName.size() + 3;
        }
        sqlite3_bind_zeroblob64(file.get(), 2, sqlite3_uint64(namesBytes));
        sqlite3_bind_zeroblob64(file.get(), 3, sqlite3_uint64(rows.Count) * sizeof(quint64));
    } else {
        file.bindBlob(2, rows.Names);
        file.bindBlob(3, rows.Inodes);
    }
    if (file.step() != SQLITE_DONE)
        return rollback(QString());
    if (rows.Streamed && !writeStreamedRows(sqlite3_last_insert_rowid(m_db), rows, namesBytes))
        return rollback(QString());
    if (!exec("COMMIT"))
        return rollback(QString());
    return id;
}

QString BatchKindText(BatchKind kind)
{
    for (const KindWord& w : kKindWords)
        if (w.Kind == kind)
            return QString::fromLatin1(w.Word);
    return QString();
}

BatchKind BatchKindFromText(const QString& text)
{
    for (const KindWord& w : kKindWords)
        if (text == QLatin1String(w.Word))
            return w.Kind;
    return BatchKind::Unknown;
}

bool Journal::End(qint64 id, const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed,
    const QStringList& reasons)
{
    // Let go once the end is written: until then the batch is still running.
    const auto release = qScopeGuard([this, id] { releaseRunningLock(id); });
    if (!m_db)
        return false;
    Statement s(m_db,
        "UPDATE batches SET ended_ms = ?, ending = ?, outcomes = ?, renamed = ?, failed = ?, reasons = ? WHERE id = ?");
    if (!s.ok())
        return fail(QString());
    QByteArray packed;
    for (const QString& reason : reasons)
        packed.append(reason.toUtf8()).append('\0');
    s.bind(1, QDateTime::currentMSecsSinceEpoch());
    s.bind(2, ending);
    s.bindBlob(3, outcomes);
    s.bind(4, renamed);
    s.bind(5, failed);
    if (!reasons.isEmpty())
        s.bindBlob(6, packed);
    s.bind(7, id);
    return (s.step() == SQLITE_DONE && sqlite3_changes(m_db) == 1) || fail(QString());
}

std::vector<SkippedFile> Journal::Skipped(qint64 id)
{
    std::vector<SkippedFile> out;
    if (!m_db)
        return out;
    Statement s(m_db, "SELECT skipped FROM batches WHERE id = ?");
    if (!s.ok())
        return out;
    s.bind(1, id);
    if (s.step() != SQLITE_ROW || s.isNull(0))
        return out;
    const QByteArray blob = s.blob(0);
    QByteArrayList parts = blob.split('\0');
    for (qsizetype i = 0; i + 2 < parts.size(); i += 3)
        out.push_back({parts.at(i), parts.at(i + 1), QString::fromUtf8(parts.at(i + 2))});
    return out;
}

QStringList Journal::Reasons(qint64 id)
{
    QStringList out;
    if (!m_db)
        return out;
    Statement s(m_db, "SELECT reasons FROM batches WHERE id = ?");
    if (!s.ok())
        return out;
    s.bind(1, id);
    if (s.step() != SQLITE_ROW || s.isNull(0))
        return out;
    const QByteArray blob = s.blob(0);
    qsizetype at = 0;
    while (at < blob.size()) {
        const qsizetype end = blob.indexOf('\0', at);
        const qsizetype stop = end < 0 ? blob.size() : end;
        out << QString::fromUtf8(blob.constData() + at, stop - at);
        at = stop + 1;
    }
    return out;
}

bool Journal::MarkUndone(qint64 id, qint64 byBatch)
{
    if (!m_db)
        return false;
    Statement s(m_db, "UPDATE batches SET undone_by = ? WHERE id = ?");
    if (!s.ok())
        return fail(QString());
    s.bind(1, byBatch);
    s.bind(2, id);
    return s.step() == SQLITE_DONE || fail(QString());
}

std::vector<BatchSummary> Journal::Batches(int limit)
{
    std::vector<BatchSummary> out;
    if (!m_db)
        return out;
    const QByteArray sql = QByteArray("SELECT ") + kSummaryColumns + " FROM batches ORDER BY id DESC LIMIT ?";
    Statement s(m_db, sql.constData());
    if (!s.ok())
        return out;
    s.bind(1, limit);
    while (s.step() == SQLITE_ROW)
        out.push_back(readSummary(s));
    return out;
}

std::optional<BatchSummary> Journal::Batch(qint64 id)
{
    if (!m_db)
        return std::nullopt;
    const QByteArray sql = QByteArray("SELECT ") + kSummaryColumns + " FROM batches WHERE id = ?";
    Statement s(m_db, sql.constData());
    if (!s.ok())
        return std::nullopt;
    s.bind(1, id);
    if (s.step() != SQLITE_ROW)
        return std::nullopt;
    return readSummary(s);
}

std::vector<BatchSummary> Journal::Unfinished()
{
    std::vector<BatchSummary> out;
    if (!m_db)
        return out;
    const QByteArray sql = QByteArray("SELECT ") + kSummaryColumns
        + " FROM batches WHERE ended_ms IS NULL AND recovers IS NULL ORDER BY id ASC";
    Statement s(m_db, sql.constData());
    if (!s.ok())
        return out;
    while (s.step() == SQLITE_ROW) {
        BatchSummary b = readSummary(s);
        // This Journal's own batch is one its run gave up on.
        if (!BatchRunningElsewhere(b.Id))
            out.push_back(std::move(b));
    }
    return out;
}

std::vector<qint64> Journal::UnendedRecoveriesOf(qint64 id)
{
    std::vector<qint64> out;
    if (!m_db)
        return out;
    Statement s(m_db, "SELECT id FROM batches WHERE ended_ms IS NULL AND recovers = ? ORDER BY id");
    if (!s.ok())
        return out;
    s.bind(1, id);
    while (s.step() == SQLITE_ROW)
        out.push_back(s.integer(0));
    return out;
}

std::vector<qint64> Journal::GroupOf(qint64 id)
{
    std::vector<qint64> ids;
    if (!m_db)
        return ids;
    Statement s(m_db,
        "SELECT id FROM batches WHERE id = (SELECT COALESCE(command, id) FROM batches WHERE id = ?1) "
        "OR command = (SELECT COALESCE(command, id) FROM batches WHERE id = ?1) ORDER BY id DESC");
    if (!s.ok())
        return ids;
    s.bind(1, id);
    while (s.step() == SQLITE_ROW)
        ids.push_back(s.integer(0));
    return ids;
}

std::vector<JournalFile> Journal::Files(qint64 id)
{
    std::vector<JournalFile> out;
    if (!m_db)
        return out;
    Statement s(m_db, "SELECT names, inodes FROM batch_files WHERE batch = ?");
    if (!s.ok())
        return out;
    s.bind(1, id);
    if (s.step() != SQLITE_ROW)
        return out;
    const auto* names = static_cast<const char*>(sqlite3_column_blob(s.get(), 0));
    const qsizetype size = sqlite3_column_bytes(s.get(), 0);
    const std::vector<quint64> inodes = unpackInodes(s.blob(1));
    out.reserve(inodes.size());
    qsizetype at = 0;
    auto next = [&] {
        const char* end = static_cast<const char*>(std::memchr(names + at, 0, static_cast<size_t>(size - at)));
        const qsizetype length = end ? end - (names + at) : size - at;
        QByteArray name(names + at, length);
        at += length + 1;
        return name;
    };
    for (size_t i = 0; i < inodes.size() && at < size; ++i) {
        JournalFile f;
        f.OldName = next();
        f.NewName = next();
        f.TempName = next();
        f.Inode = inodes[i];
        out.push_back(std::move(f));
    }
    return out;
}

QByteArray Journal::Outcomes(qint64 id)
{
    if (!m_db)
        return {};
    Statement s(m_db, "SELECT outcomes FROM batches WHERE id = ?");
    if (!s.ok())
        return {};
    s.bind(1, id);
    return s.step() == SQLITE_ROW ? s.blob(0) : QByteArray();
}

std::vector<qint64> Journal::NewerOverlapping(qint64 id)
{
    std::vector<qint64> out;
    if (!m_db)
        return out;
    Statement later(m_db,
        "SELECT n.id, f.inodes FROM batches AS b JOIN batches AS n ON n.id > b.id AND n.folder_dev = b.folder_dev "
        "AND n.folder_ino = b.folder_ino AND n.undone_by IS NULL AND n.undoes IS NULL "
        "JOIN batch_files AS f ON f.batch = n.id WHERE b.id = ? ORDER BY n.id DESC");
    Statement own(m_db, "SELECT inodes FROM batch_files WHERE batch = ?");
    if (!later.ok() || !own.ok())
        return out;
    own.bind(1, id);
    if (own.step() != SQLITE_ROW)
        return out;
    std::vector<quint64> mine = unpackInodes(own.blob(0));
    std::sort(mine.begin(), mine.end());
    later.bind(1, id);
    while (later.step() == SQLITE_ROW) {
        const std::vector<quint64> theirs = unpackInodes(later.blob(1));
        if (std::any_of(theirs.cbegin(), theirs.cend(),
                [&](quint64 inode) { return std::binary_search(mine.cbegin(), mine.cend(), inode); }))
            out.push_back(later.integer(0));
    }
    return out;
}
