#include "workflow/history/batchjournal.h"

#include <QCoreApplication>

#include "base/fileops.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool InodeListing::Read(int folderFd, QString* error)
{
    InodeOf.clear();
    m_names.clear();
    struct stat st { };
    if (folderFd < 0 || ::fstat(folderFd, &st) != 0) {
        if (error)
            *error = SystemErrorText(folderFd < 0 ? EBADF : errno);
        return false;
    }
    Device = st.st_dev;
    Inode = st.st_ino;
    const bool read = ForEachEntry(folderFd, [this](const char* name, quint64 inode, unsigned char type) {
        if (type != DT_DIR)
            InodeOf.insert(QByteArray(name), inode);
    });
    if (!read) {
        if (error)
            *error = SystemErrorText(EIO);
        return false;
    }
    // Some FUSE file systems list every entry with one made-up inode and
    // give the real one only to a status call: one name tells, and then each
    // name is looked at.
    if (!InodeOf.isEmpty()) {
        const auto first = InodeOf.cbegin();
        struct stat entry { };
        if (::fstatat(folderFd, first.key().constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
            && entry.st_ino != first.value()) {
            for (auto it = InodeOf.begin(); it != InodeOf.end(); ++it)
                it.value() = ::fstatat(folderFd, it.key().constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                    ? quint64(entry.st_ino)
                    : 0;
        }
    }
    return true;
}

bool InodeListing::Read(const QString& folderPath, QString* error)
{
    const UniqueFd fd(::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (error)
            *error = SystemErrorText(errno);
        InodeOf.clear();
        m_names.clear();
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
    if (m_names.isEmpty())
        for (auto it = InodeOf.cbegin(); it != InodeOf.cend(); ++it)
            m_names.insert(it.value(), it.key());
    return m_names.values(inode);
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

bool BatchJournal::IsCannotWriteQuestion(const QString& text)
{
    const QString words = cannotWriteTemplate();
    const qsizetype at = words.indexOf(QLatin1String("%1"));
    return at >= 0 && text.startsWith(words.left(at)) && text.endsWith(words.mid(at + 2))
        && text.size() >= words.size() - 2;
}

QString BatchJournal::CannotWriteReason(const QString& question)
{
    if (!IsCannotWriteQuestion(question))
        return QString();
    const QString words = cannotWriteTemplate();
    const qsizetype at = words.indexOf(QLatin1String("%1"));
    return question.mid(at, question.size() - (words.size() - 2));
}

void BatchJournal::StartCommand()
{
    m_withoutHistory = false;
    m_cancelled = false;
    m_current = 0;
}

BatchJournal::Go BatchJournal::Begin(Prompter& ask, const QString& kind, const QString& ruleTab,
    const QString& folderPath, const std::vector<JournalStep>& steps, qint64 undoes)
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
        f.Inode = listing.InodeOf.value(f.OldName, 0);
        files.push_back(std::move(f));
    }
    BatchHeader header {kind, ruleTab, EncodeFileName(folderPath), 0, 0, undoes, 0, QString()};
    return BeginListed(ask, header, listing, files);
}

BatchJournal::Go BatchJournal::BeginListed(
    Prompter& ask, BatchHeader header, const InodeListing& listing, const std::vector<JournalFile>& files)
{
    m_current = 0;
    if (m_withoutHistory)
        return Go::WithoutHistory;
    QString reason;
    if (!open(&reason))
        return askWithout(ask, reason);
    header.FolderDevice = listing.Device;
    header.FolderInode = listing.Inode;
    return write(ask, header, files);
}

bool BatchJournal::open(QString* reason)
{
    if (m_journal.IsOpen() || m_journal.Open(m_journal.Path().isEmpty() ? Journal::DefaultPath() : m_journal.Path()))
        return true;
    *reason = m_journal.Error();
    return false;
}

BatchJournal::Go BatchJournal::write(Prompter& ask, BatchHeader header, const std::vector<JournalFile>& files)
{
    if (m_grouping)
        header.Group = m_groupFirst;
    const std::optional<qint64> id = m_journal.Begin(header, files);
    if (!id)
        return askWithout(ask, m_journal.Error());
    m_current = *id;
    if (m_grouping && !m_groupFirst)
        m_groupFirst = *id;
    if (header.Kind == QLatin1String("Apply"))
        m_lastApply = *id;
    return Go::WithHistory;
}

BatchJournal::Go BatchJournal::askWithout(Prompter& ask, const QString& reason)
{
    const Prompter::Answer answer = ask.Message(
        CannotWriteQuestion(reason), kAppTitle, Prompter::Icon::Critical, Prompter::Buttons::YesNoDefaultNo);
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
    return !id || m_journal.End(id, ending, outcomes, renamed, failed, reasons);
}
