#include "workflow/subfolderwalk.h"

#include "workflow/filedates.h"
#include "workflow/filevalues.h"

#include "base/fileops.h"
#include "workflow/filelist.h"
#include "workflow/foldersession.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <numeric>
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
    return folderPath + name + QLatin1Char('/');
}

// Opens, lists and names the folders below folderFd, depth levels deep.
void walk(int folderFd, const QString& folderPath, const QString& relative, qint16 depth, std::set<FolderId>& visited,
    const std::function<bool(SubFolderWalk::Folder&)>& name, SubFolderWalk& out)
{
    if (depth <= 0 || out.StoppedAt >= 0)
        return;
    QStringList names;
    QString error;
    if (!ReadSubFolderNames(folderFd, &names, &error))
        throw WorkflowError(error);
    for (const QString& child : std::as_const(names)) {
        if (out.StoppedAt >= 0)
            return;
        // Opened from the folder it was listed in: a sub-folder swapped for a
        // link since the listing fails here instead of leading elsewhere.
        auto fd = std::make_shared<UniqueFd>(
            ::openat(folderFd, EncodeFileName(child).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd->get() < 0)
            throw WorkflowError(SystemErrorText(errno));
        const std::optional<FolderId> id = idOf(fd->get());
        if (!id)
            throw WorkflowError(SystemErrorText(errno));
        if (!visited.insert(*id).second)
            continue; // a bind mount of a folder walked already, or of one above
        SubFolderWalk::Folder folder;
        folder.Fd = fd;
        folder.Path = childPath(folderPath, child);
        folder.Relative = relative + child + QLatin1Char('/');
        const QString path = folder.Path;
        const QString below = folder.Relative;
        out.Folders.push_back(std::move(folder));
        if (!name(out.Folders.back())) {
            out.StoppedAt = qint64(out.Folders.size()) - 1;
            return;
        }
        walk(fd->get(), path, below, qint16(depth - 1), visited, name, out);
    }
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

SubFolderWalk WalkSubFolders(int currentFolderFd, const QString& currentFolderPath, const SequenceLimits& limits,
    const RuleArgs& args, qint16 depth)
{
    SubFolderWalk out;
    std::set<FolderId> visited;
    addSelfAndAncestors(currentFolderFd, visited);
    QString top = currentFolderPath;
    if (!top.endsWith(QLatin1Char('/')))
        top += QLatin1Char('/');
    // The walk's lists are renamed, never shown: names and inodes only.
    FileList list;
    list.SetNamesOnly(true);
    const auto name = [&](SubFolderWalk::Folder& folder) {
        QString error;
        const qint32 at = folder.Files.AddFolder(folder.Path);
        if (!list.ListInto(folder.Fd->get(), folder.Files, at, &error))
            throw WorkflowError(error);
        // A rule that names files by their own dates or values reads them
        // in this folder.
        RuleArgs rule = args;
        AttachFileDates(rule, folder.Path, folder.Fd->get());
        AttachFileValues(rule, folder.Path, folder.Fd->get());
        std::vector<FileId> files(size_t(folder.Files.Count()));
        std::iota(files.begin(), files.end(), FileId(0));
        if (!RunFolderGenerator(folder.Plan, folder.Files, files, limits, rule))
            return false;
        return folder.Plan.LastErrorText.isEmpty();
    };
    walk(currentFolderFd, top, QString(), depth, visited, name, out);
    return out;
}

qint64 SubFolderWalk::Renames() const
{
    qint64 total = 0;
    for (const Folder& f : Folders)
        total += qint64(f.Plan.Moves.size());
    return total;
}

std::vector<std::pair<QString, QString>> SubFolderWalk::Lines(qint64 limit) const
{
    std::vector<std::pair<QString, QString>> lines;
    for (const Folder& f : Folders)
        for (const FolderPlan::Move& m : f.Plan.Moves) {
            if (qint64(lines.size()) >= limit)
                return lines;
            lines.emplace_back(f.Relative + f.Files.Name(m.File), f.Relative + m.NewName);
        }
    return lines;
}

QString SubFolderDetailsText(const std::vector<std::pair<QString, QString>>& lines, qint64 total)
{
    QStringList out;
    for (const auto& [from, to] : lines)
        out << from + QStringLiteral(" -> ") + to;
    if (total > qint64(lines.size()))
        out << QCoreApplication::translate("Commands", "and %1 more").arg(total - qint64(lines.size()));
    return out.join(QLatin1Char('\n'));
}
