#include "workflow/subfolderwalk.h"

#include "workflow/filedates.h"
#include "workflow/filevalues.h"

#include "base/fileops.h"
#include "workflow/commands.h"
#include "workflow/filelist.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> idOf(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FolderId {st.st_dev, st.st_ino};
}

// The folder itself and every folder above it up to "/", found through ".."
// of the opened folder, so a path that changed since cannot mislead.
void addSelfAndAncestors(int folderFd, std::set<FolderId>& visited)
{
    int fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    for (int level = 0; fd >= 0 && level < 4096; ++level) {
        const std::optional<FolderId> id = idOf(fd);
        if (!id || !visited.insert(*id).second)
            break; // "/" is its own parent
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
    }
    if (fd >= 0)
        ::close(fd);
}

QString childPath(const QString& folderPath, const QString& name)
{
    if (folderPath.endsWith(QLatin1Char('/')))
        return folderPath + name;
    return folderPath + QLatin1Char('/') + name;
}

bool walk(int folderFd, const QString& folderPath, qint16 depth, std::set<FolderId>& visited,
    const std::function<bool(int, const QString&)>& renameFolder)
{
    if (depth <= 0)
        return true;
    QStringList names;
    QString error;
    if (!ReadSubFolderNames(folderFd, &names, &error))
        throw WorkflowError(error);
    for (const QString& name : std::as_const(names)) {
        // Opened from the folder it was listed in: a sub-folder swapped for a
        // link since the listing fails here instead of leading elsewhere.
        const UniqueFd child(
            ::openat(folderFd, EncodeFileName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (child.get() < 0)
            throw WorkflowError(SystemErrorText(errno));
        const std::optional<FolderId> id = idOf(child.get());
        if (!id)
            throw WorkflowError(SystemErrorText(errno));
        if (!visited.insert(*id).second)
            continue; // a bind mount of a folder walked already, or of one above
        const QString path = childPath(folderPath, name);
        if (!renameFolder(child.get(), path))
            return false;
        if (!walk(child.get(), path, qint16(depth - 1), visited, renameFolder))
            return false;
    }
    return true;
}

} // namespace

bool ReadSubFolderNames(int folderFd, QStringList* names, QString* error)
{
    names->clear();
    DIR* dir = OpenListing(folderFd, error);
    if (!dir)
        return false;
    const int listFd = ::dirfd(dir);
    int failure = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0 && failure == 0)
                failure = errno;
            break;
        }
        if (e->d_name[0] == '.')
            continue;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st { };
            if (::fstatat(listFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                isFolder = S_ISDIR(st.st_mode);
            else if (errno != ENOENT && failure == 0)
                failure = errno; // gone since readdir is fine; unreadable is not
        }
        if (isFolder)
            names->append(DecodeFileName(QByteArray(e->d_name)));
    }
    ::closedir(dir);
    std::sort(names->begin(), names->end(),
        [](const QString& a, const QString& b) { return FileList::CompareNames(a, b) < 0; });
    if (failure != 0 && error)
        *error = SystemErrorText(failure);
    return failure == 0;
}

bool RenameSubFolderFiles(int currentFolderFd, const QString& currentFolderPath, qint16 depth,
    const std::function<bool(int folderFd, const QString& folderPath)>& renameFolder)
{
    std::set<FolderId> visited;
    addSelfAndAncestors(currentFolderFd, visited);
    return walk(currentFolderFd, currentFolderPath, depth, visited, renameFolder);
}

namespace {

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

qint32 CountSubFolders(const QString& currentFolderPath)
{
    const UniqueFd current(::open(EncodeFileName(currentFolderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0)
        return 0;
    qint32 count = 0;
    try {
        RenameSubFolderFiles(
            current.get(), withoutTrailingSlash(currentFolderPath), kSubFolderDepth, [&count](int, const QString&) {
                ++count;
                return true;
            });
    } catch (const WorkflowError&) {
        // Counted up to the folder that cannot be read.
    }
    return count;
}

bool HasSubFolders(const QString& currentFolderPath)
{
    const UniqueFd current(::open(EncodeFileName(currentFolderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0)
        return true; // the walk says why it cannot start
    QStringList names;
    return !ReadSubFolderNames(current.get(), &names, nullptr) || !names.isEmpty();
}

bool RunSubFolderPass(const QString& currentFolderPath, FileList& listing, RenameSession& session,
    const SequenceLimits& limits, const std::function<RuleArgs()>& ruleArgs, FolderBatchRunner* runner,
    int currentFolderFd)
{
    struct RunnerFor {
        RenameSession& session;
        ~RunnerFor() { session.Runner = nullptr; }
    } runnerFor {session};
    session.Runner = runner;
    const UniqueFd current(currentFolderFd >= 0
            ? ::fcntl(currentFolderFd, F_DUPFD_CLOEXEC, 0)
            : ::open(EncodeFileName(currentFolderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0)
        throw WorkflowError(SystemErrorText(errno));
    QString folder = currentFolderPath;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // The walk's lists are renamed, never shown.
    listing.SetNamesOnly(true);
    const auto renameFolder = [&](int folderFd, const QString& folderPath) {
        RuleArgs args = ruleArgs();
        QString error;
        if (!listing.SetFolder(folderFd, folderPath, &error))
            throw WorkflowError(error);
        // A rule that names files by their own dates reads them in this folder.
        AttachFileDates(args, folderPath, folderFd);
        AttachFileValues(args, folderPath, folderFd);
        return RunFolderGenerator(session, listing, limits, args);
    };
    // The batches handed over are all done, and counted, before the walk's
    // result or failure goes on.
    bool walked = false;
    try {
        walked = RenameSubFolderFiles(current.get(), folder, kSubFolderDepth, renameFolder);
    } catch (...) {
        if (runner)
            runner->Finish(session);
        throw;
    }
    if (runner)
        runner->Finish(session);
    return walked;
}

namespace {

// Hears of each folder's batch and renames nothing.
class RecordingRunner : public FolderBatchRunner {
public:
    RecordingRunner(QString root, qint64 limit)
        : m_root(std::move(root))
        , m_limit(limit)
    {
    }
    std::optional<BatchResult> RunFolderBatch(int, const QString& folderPath, std::vector<BatchMove> moves) override
    {
        QString relative = folderPath.mid(m_root.size());
        while (relative.startsWith(QLatin1Char('/')))
            relative.remove(0, 1);
        if (!relative.isEmpty() && !relative.endsWith(QLatin1Char('/')))
            relative += QLatin1Char('/');
        // The moves come in the planner's order, the last file first.
        for (auto it = moves.crbegin(); it != moves.crend(); ++it) {
            if (it->From.Name() == it->To.Name())
                continue;
            if (++Total <= m_limit)
                Lines.emplace_back(relative + it->From.Name(), relative + it->To.Name());
        }
        BatchResult result;
        result.Outcomes.assign(moves.size(), MoveOutcome::NotTried);
        result.Errors.assign(moves.size(), 0);
        result.NotTriedCount = qint32(moves.size());
        return result;
    }
    std::vector<std::pair<QString, QString>> Lines;
    qint64 Total = 0;

private:
    QString m_root;
    qint64 m_limit;
};

} // namespace

std::vector<std::pair<QString, QString>> PreviewSubFolderPass(const QString& currentFolderPath,
    const SequenceLimits& limits, const std::function<RuleArgs()>& ruleArgs, int currentFolderFd, qint64 limit,
    qint64* total, bool safeNames)
{
    RenameSession scratch;
    scratch.SafeNames = safeNames;
    FileList listing;
    listing.SetPattern(QStringLiteral("*.*"));
    QString root = currentFolderPath;
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    RecordingRunner recorder(root, limit);
    RunSubFolderPass(currentFolderPath, listing, scratch, limits, ruleArgs, &recorder, currentFolderFd);
    if (total)
        *total = recorder.Total;
    return std::move(recorder.Lines);
}
