#include "workflow/history/batchjournal.h"

#include <QCoreApplication>

#include "base/fileops.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

quint32 nameHash(QByteArrayView name)
{
    quint32 h = 2166136261u; // FNV-1a
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace

void InodeListing::clear()
{
    m_names.clear();
    m_entries.clear();
    m_slots.clear();
    m_byInode.clear();
}

void InodeListing::add(const char* name, quint64 inode)
{
    const size_t length = std::strlen(name);
    const auto offset = quint32(m_names.size());
    m_names.insert(m_names.end(), name, name + length + 1);
    m_entries.push_back({inode, offset, quint32(length), nameHash(QByteArrayView(name, qsizetype(length)))});
}

void InodeListing::index()
{
    size_t size = 16;
    while (size < m_entries.size() * 2)
        size *= 2;
    m_slots.assign(size, -1);
    for (size_t e = 0; e < m_entries.size(); ++e) {
        size_t slot = m_entries[e].Hash & (size - 1);
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & (size - 1);
        m_slots[slot] = qint32(e);
    }
}

qint64 InodeListing::find(QByteArrayView name, quint32 hash) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask; m_slots[slot] >= 0; slot = (slot + 1) & mask) {
        const Entry& e = m_entries[size_t(m_slots[slot])];
        if (e.Hash == hash && e.Length == quint32(name.size())
            && std::memcmp(m_names.data() + e.Offset, name.data(), size_t(name.size())) == 0)
            return m_slots[slot];
    }
    return -1;
}

quint64 InodeListing::InodeOf(QByteArrayView name, quint64 otherwise) const
{
    const qint64 e = find(name, nameHash(name));
    return e < 0 ? otherwise : m_entries[size_t(e)].Inode;
}

bool InodeListing::Read(int folderFd, QString* error)
{
    clear();
    struct stat st { };
    if (folderFd < 0 || ::fstat(folderFd, &st) != 0) {
        if (error)
            *error = SystemErrorText(folderFd < 0 ? EBADF : errno);
        return false;
    }
    Device = st.st_dev;
    Inode = st.st_ino;
    const bool read = ForEachEntry(folderFd, [this](const char* name, quint64 inode, unsigned char type) {
        if (type != DT_DIR || WithFolders)
            add(name, inode);
    });
    if (!read) {
        clear();
        if (error)
            *error = SystemErrorText(EIO);
        return false;
    }
    // Some FUSE file systems list every entry with one made-up inode and
    // give the real one only to a status call: one name tells, and then each
    // name is looked at.
    if (!m_entries.empty()) {
        struct stat entry { };
        if (::fstatat(folderFd, m_names.data(), &entry, AT_SYMLINK_NOFOLLOW) == 0
            && entry.st_ino != m_entries.front().Inode) {
            for (Entry& e : m_entries)
                e.Inode = ::fstatat(folderFd, m_names.data() + e.Offset, &entry, AT_SYMLINK_NOFOLLOW) == 0
                    ? quint64(entry.st_ino)
                    : 0;
        }
    }
    index();
    return true;
}

bool InodeListing::Read(const QString& folderPath, QString* error)
{
    const UniqueFd fd(::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (error)
            *error = SystemErrorText(errno);
        clear();
        return false;
    }
    return Read(fd.get(), error);
}

bool InodeListing::HasInode(quint64 inode) const
{
    return !NamesOf(inode).isEmpty();
}

QList<QByteArray> InodeListing::NamesOf(quint64 inode) const
{
    if (m_byInode.isEmpty())
        for (size_t e = 0; e < m_entries.size(); ++e)
            m_byInode.insert(m_entries[e].Inode, qint32(e));
    QList<QByteArray> names;
    for (auto it = m_byInode.constFind(inode); it != m_byInode.cend() && it.key() == inode; ++it) {
        const Entry& e = m_entries[size_t(it.value())];
        names.append(QByteArray(m_names.data() + e.Offset, qsizetype(e.Length)));
    }
    return names;
}

BatchJournal::BatchJournal(Journal& journal)
    : m_journal(journal)
{
}

namespace {

// The question's words around its reason, as the user's language writes them.
QString cannotWriteTemplate()
{
    return QCoreApplication::translate("History", "The rename history cannot be written (%1). Rename without history?");
}

} // namespace

QString BatchJournal::CannotWriteQuestion(const QString& reason)
{
    return cannotWriteTemplate().arg(reason);
}

void BatchJournal::StartCommand()
{
    m_withoutHistory = false;
    m_cancelled = false;
    m_cannotWriteReason.clear();
    m_current = 0;
}

BatchJournal::Go BatchJournal::Begin(Prompter& ask, BatchKind kind, const QString& ruleTab, const QString& folderPath,
    const std::vector<JournalStep>& steps, qint64 undoes)
{
    m_current = 0;
    if (m_withoutHistory)
        return Go::WithoutHistory;
    QString reason;
    InodeListing listing;
    if (!open(&reason))
        return askWithout(ask, reason);
    if (!listing.Read(folderPath, &reason))
        return askWithout(ask, QCoreApplication::translate("History", "the folder cannot be read: ") + reason);
    std::vector<JournalFile> files;
    files.reserve(steps.size());
    for (const JournalStep& step : steps) {
        JournalFile f {EncodeFileName(step.From), EncodeFileName(step.To), EncodeFileName(step.Temp), 0};
        f.Inode = listing.InodeOf(f.OldName);
        files.push_back(std::move(f));
    }
    BatchHeader header;
    header.Kind = kind;
    header.RuleTab = ruleTab;
    header.Folder = EncodeFileName(folderPath);
    header.Undoes = undoes;
    return BeginListed(ask, header, listing, files);
}

BatchJournal::Go BatchJournal::BeginListed(
    Prompter& ask, BatchHeader header, const InodeListing& listing, const std::vector<JournalFile>& files)
{
    JournalRows rows;
    for (const JournalFile& f : files)
        rows.Add(f);
    header.FolderDevice = listing.Device;
    header.FolderInode = listing.Inode;
    return BeginRows(ask, std::move(header), rows);
}

BatchJournal::Go BatchJournal::BeginRows(Prompter& ask, BatchHeader header, const JournalRows& rows)
{
    m_current = 0;
    if (m_withoutHistory)
        return Go::WithoutHistory;
    QString reason;
    if (!open(&reason))
        return askWithout(ask, reason);
    return write(ask, header, rows);
}

bool BatchJournal::open(QString* reason)
{
    if (m_journal.IsOpen() || m_journal.Open(m_journal.Path().isEmpty() ? Journal::DefaultPath() : m_journal.Path()))
        return true;
    *reason = m_journal.Error();
    return false;
}

BatchJournal::Go BatchJournal::write(Prompter& ask, BatchHeader header, const JournalRows& rows)
{
    if (m_grouping)
        header.Group = m_groupFirst;
    const std::optional<qint64> id = m_journal.BeginRows(header, rows);
    if (!id)
        return askWithout(ask, m_journal.Error());
    m_current = *id;
    if (m_grouping && !m_groupFirst)
        m_groupFirst = *id;
    if (header.Kind == BatchKind::Apply)
        m_lastApply = *id;
    return Go::WithHistory;
}

BatchJournal::Go BatchJournal::askWithout(Prompter& ask, const QString& reason)
{
    m_cannotWriteReason = reason;
    const Prompter::Answer answer = ask.Ask(Prompter::Question::RenameWithoutHistory, CannotWriteQuestion(reason),
        QString(), Prompter::Icon::Critical, Prompter::Buttons::YesNoDefaultNo);
    if (answer != Prompter::Answer::Yes) {
        m_cancelled = true;
        return Go::Cancel;
    }
    m_withoutHistory = true;
    return Go::WithoutHistory;
}

bool BatchJournal::End(
    const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed, const QStringList& reasons)
{
    const qint64 id = m_current;
    m_current = 0;
    return End(id, ending, outcomes, renamed, failed, reasons);
}

bool BatchJournal::End(qint64 id, const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed,
    const QStringList& reasons)
{
    if (id == m_current)
        m_current = 0;
    return !id || m_journal.End(id, ending, outcomes, renamed, failed, reasons);
}
