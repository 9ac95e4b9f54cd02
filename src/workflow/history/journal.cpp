#include "workflow/history/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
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
    undone_by INTEGER);
CREATE TABLE IF NOT EXISTS batch_files(
    batch INTEGER PRIMARY KEY,
    names BLOB NOT NULL,
    inodes BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS batches_by_folder ON batches(folder_dev, folder_ino);
PRAGMA user_version = 1;
)sql";

QByteArray packNames(const std::vector<JournalFile>& files)
{
    qsizetype size = 0;
    for (const JournalFile& f : files)
        size += f.OldName.size() + f.NewName.size() + f.TempName.size() + 3;
    QByteArray out;
    out.reserve(size);
    for (const JournalFile& f : files) {
        out.append(f.OldName).append('\0');
        out.append(f.NewName).append('\0');
        out.append(f.TempName).append('\0');
    }
    return out;
}

QByteArray packInodes(const std::vector<JournalFile>& files)
{
    QByteArray out(static_cast<qsizetype>(files.size() * sizeof(quint64)), Qt::Uninitialized);
    char* at = out.data();
    for (const JournalFile& f : files) {
        const quint64 inode = qToLittleEndian(f.Inode);
        std::memcpy(at, &inode, sizeof inode);
        at += sizeof inode;
    }
    return out;
}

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

const char* const kSummaryColumns = "id, started_ms, kind, rule_tab, folder, folder_dev, folder_ino, file_count, "
                                    "undoes, ended_ms, ending, renamed, failed, undone_by";

BatchSummary readSummary(const Statement& s)
{
    BatchSummary b;
    b.Id = s.integer(0);
    b.Started = QDateTime::fromMSecsSinceEpoch(s.integer(1), Qt::UTC);
    b.Header.Kind = s.text(2);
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

QString Journal::DefaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/torvane/history.sqlite3"));
}

void Journal::close()
{
    releaseRunningLock();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QByteArray Journal::lockPath() const
{
    return QFile::encodeName(m_path) + ".lock";
}

void Journal::holdRunningLock()
{
    if (m_runningLock >= 0)
        return;
    // Without the lock file a batch still runs; only its protection from a
    // second program's recovery is lost.
    const int fd = ::open(lockPath().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return;
    }
    m_runningLock = fd;
}

void Journal::releaseRunningLock()
{
    if (m_runningLock >= 0)
        ::close(m_runningLock);
    m_runningLock = -1;
}

bool Journal::AnotherBatchRunning() const
{
    const int fd = ::open(lockPath().constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false; // no batch has run since the file was made
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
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
    close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".corrupt-") + stamp;
    for (int k = 2; QFileInfo::exists(target); ++k)
        target = m_path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(k);
    // No-replace, like every rename of the program: the damaged file is kept.
    if (::renameat2(AT_FDCWD, QFile::encodeName(m_path).constData(), AT_FDCWD, QFile::encodeName(target).constData(),
            RENAME_NOREPLACE)
        != 0) {
        m_error = QStringLiteral("cannot move the damaged %1 aside: %2")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (QFileInfo::exists(side))
            ::renameat2(AT_FDCWD, QFile::encodeName(side).constData(), AT_FDCWD,
                QFile::encodeName(target + QLatin1String(suffix)).constData(), RENAME_NOREPLACE);
    }
    m_movedAside = target;
    return true;
}

bool Journal::Open(const QString& path)
{
    close();
    m_path = path;
    m_error.clear();
    m_movedAside.clear();

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create %1").arg(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Created here with its mode, before SQLite opens it (SQLite gives
        // the -wal and -shm files the same mode).
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return fail(QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        ::fchmod(fd, 0600);
        ::close(fd);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            fail(QString());
            close();
            return false;
        }
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 250);
        // WAL with FULL: every commit is on the disk when it returns, and a
        // reader (the history window) never blocks a batch.
        const bool ready = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") && createSchema();
        if (ready)
            return prune();
        const int code = sqlite3_extended_errcode(m_db);
        if (!isDamage(code) || attempt > 0) {
            const QString reason = m_error;
            close();
            m_error = reason;
            return false;
        }
        if (!moveAside())
            return false;
    }
    return false;
}

bool Journal::createSchema()
{
    return exec(kSchema);
}

bool Journal::prune()
{
    Statement s(m_db, "SELECT id FROM batches ORDER BY id DESC LIMIT 1 OFFSET ?");
    if (!s.ok())
        return fail(QStringLiteral("cannot prune"));
    s.bind(1, kMaxBatches - 1);
    if (s.step() != SQLITE_ROW)
        return true;
    const qint64 oldestKept = s.integer(0);
    Statement files(m_db, "DELETE FROM batch_files WHERE batch < ?");
    Statement batches(m_db, "DELETE FROM batches WHERE id < ?");
    if (!files.ok() || !batches.ok() || !exec("BEGIN IMMEDIATE"))
        return fail(QStringLiteral("cannot prune"));
    files.bind(1, oldestKept);
    batches.bind(1, oldestKept);
    if (files.step() != SQLITE_DONE || batches.step() != SQLITE_DONE) {
        exec("ROLLBACK");
        return fail(QStringLiteral("cannot prune"));
    }
    return exec("COMMIT");
}

std::optional<qint64> Journal::Begin(const BatchHeader& header, const std::vector<JournalFile>& files)
{
    if (!m_db) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the history is not open");
        return std::nullopt;
    }
    // Held before the batch is written, so that no other run finds it
    // unended while it runs.
    holdRunningLock();
    if (!exec("BEGIN IMMEDIATE")) {
        releaseRunningLock();
        return std::nullopt;
    }
    auto rollback = [this](const QString& what) -> std::optional<qint64> {
        fail(what);
        const QString reason = m_error;
        exec("ROLLBACK");
        m_error = reason;
        releaseRunningLock();
        return std::nullopt;
    };
    Statement batch(m_db,
        "INSERT INTO batches(started_ms, kind, rule_tab, folder, folder_dev, folder_ino, file_count, undoes) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    if (!batch.ok())
        return rollback(QString());
    batch.bind(1, QDateTime::currentMSecsSinceEpoch());
    batch.bind(2, header.Kind);
    batch.bind(3, header.RuleTab);
    batch.bindBlob(4, header.Folder);
    batch.bind(5, static_cast<qint64>(header.FolderDevice));
    batch.bind(6, static_cast<qint64>(header.FolderInode));
    batch.bind(7, static_cast<qint64>(files.size()));
    if (header.Undoes)
        batch.bind(8, header.Undoes);
    if (batch.step() != SQLITE_DONE)
        return rollback(QString());
    const qint64 id = sqlite3_last_insert_rowid(m_db);

    Statement file(m_db, "INSERT INTO batch_files(batch, names, inodes) VALUES(?, ?, ?)");
    if (!file.ok())
        return rollback(QString());
    const QByteArray names = packNames(files);
    const QByteArray inodes = packInodes(files);
    file.bind(1, id);
    file.bindBlob(2, names);
    file.bindBlob(3, inodes);
    if (file.step() != SQLITE_DONE)
        return rollback(QString());
    if (!exec("COMMIT"))
        return rollback(QString());
    return id;
}

bool Journal::End(qint64 id, const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed)
{
    // Let go once the end is written: until then the batch is still running.
    const auto release = qScopeGuard([this] { releaseRunningLock(); });
    if (!m_db)
        return false;
    Statement s(
        m_db, "UPDATE batches SET ended_ms = ?, ending = ?, outcomes = ?, renamed = ?, failed = ? WHERE id = ?");
    if (!s.ok())
        return fail(QString());
    s.bind(1, QDateTime::currentMSecsSinceEpoch());
    s.bind(2, ending);
    s.bindBlob(3, outcomes);
    s.bind(4, renamed);
    s.bind(5, failed);
    s.bind(6, id);
    return s.step() == SQLITE_DONE || fail(QString());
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

std::optional<BatchSummary> Journal::Unfinished()
{
    std::vector<BatchSummary> newest = Batches(1);
    if (newest.empty() || newest.front().Ended)
        return std::nullopt;
    // This Journal's own batch (m_runningLock held) is one its run gave up on.
    if (m_runningLock < 0 && AnotherBatchRunning())
        return std::nullopt;
    return newest.front();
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
