#include "workflow/history/batchjournal.h"

#include "rules/records/fileops.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool InodeListing::Read(const QString& folderPath, QString* error)
{
    InodeOf.clear();
    m_inodes.clear();
    const int fd = ::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st { };
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    Device = st.st_dev;
    Inode = st.st_ino;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR)
            continue;
        InodeOf.insert(QByteArray(entry->d_name), entry->d_ino);
    }
    ::closedir(dir);
    return true;
}

bool InodeListing::HasInode(quint64 inode) const
{
    if (m_inodes.isEmpty())
        for (auto it = InodeOf.cbegin(); it != InodeOf.cend(); ++it)
            m_inodes.insert(it.value());
    return m_inodes.contains(inode);
}

BatchJournal::BatchJournal(Journal& journal)
    : m_journal(journal)
{
}

QString BatchJournal::CannotWriteQuestion(const QString& reason)
{
    return QStringLiteral("The rename history cannot be written (%1). Rename without history?").arg(reason);
}

bool BatchJournal::IsCannotWriteQuestion(const QString& text)
{
    return text.startsWith(QLatin1String("The rename history cannot be written ("))
        && text.endsWith(QLatin1String("). Rename without history?"));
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
        return askWithout(ask, QStringLiteral("the folder cannot be read: ") + reason);
    std::vector<JournalFile> files;
    files.reserve(steps.size());
    for (const JournalStep& step : steps) {
        JournalFile f {EncodeFileName(step.From), EncodeFileName(step.To), EncodeFileName(step.Temp), 0};
        f.Inode = listing.InodeOf.value(f.OldName, 0);
        files.push_back(std::move(f));
    }
    return write(ask, kind, ruleTab, folderPath, listing, files, undoes);
}

BatchJournal::Go BatchJournal::BeginListed(Prompter& ask, const QString& kind, const QString& folderPath,
    const InodeListing& listing, const std::vector<JournalFile>& files, qint64 undoes)
{
    m_current = 0;
    if (m_withoutHistory)
        return Go::WithoutHistory;
    QString reason;
    if (!open(&reason))
        return askWithout(ask, reason);
    return write(ask, kind, QString(), folderPath, listing, files, undoes);
}

bool BatchJournal::open(QString* reason)
{
    if (m_journal.IsOpen() || m_journal.Open(m_journal.Path().isEmpty() ? Journal::DefaultPath() : m_journal.Path()))
        return true;
    *reason = m_journal.Error();
    return false;
}

BatchJournal::Go BatchJournal::write(Prompter& ask, const QString& kind, const QString& ruleTab,
    const QString& folderPath, const InodeListing& listing, const std::vector<JournalFile>& files, qint64 undoes)
{
    const BatchHeader header {kind, ruleTab, EncodeFileName(folderPath), listing.Device, listing.Inode, undoes};
    const std::optional<qint64> id = m_journal.Begin(header, files);
    if (!id)
        return askWithout(ask, m_journal.Error());
    m_current = *id;
    if (kind == QLatin1String("Apply"))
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

void BatchJournal::End(const QString& ending, const QByteArray& outcomes, qint64 renamed, qint64 failed)
{
    if (m_current)
        m_journal.End(m_current, ending, outcomes, renamed, failed);
    m_current = 0;
}
