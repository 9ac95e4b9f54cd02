#include "workflow/foldersession.h"

#include <QCoreApplication>
#include <QSet>

#include "base/freedmemory.h"
#include "base/stagetimes.h"
#include "rules/names.h"
#include "settings/globalsettings.h"
#include "workflow/filegridmodel.h"
#include "workflow/progress.h"
#include "workflow/sidecars.h"

#include <cerrno>

#include <algorithm>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>

void RenamedFiles::Reserve(qint32 files, qsizetype nameBytes)
{
    m_files.reserve(size_t(files));
    m_names.reserve(nameBytes);
}

void RenamedFiles::Add(
    qint32 folder, FileId file, quint64 inode, QByteArrayView before, qint32 sidecarOf, bool isFolder)
{
    m_files.push_back(
        {folder, file, inode, quint32(m_names.size()), 0, quint16(before.size()), 0, sidecarOf, isFolder});
    m_sidecars = m_sidecars || sidecarOf != CommandReport::kRow;
    m_names.append(before);
}

QByteArrayView RenamedFiles::Now(qint32 i, const FileStore& store) const
{
    const Entry& f = m_files[size_t(i)];
    if (f.Id != kNoFile)
        return store.RawName(f.Id);
    return QByteArrayView(m_names.constData() + f.NowAt, f.NowLength);
}

QByteArrayView RenamedFiles::Before(qint32 i) const
{
    const Entry& f = m_files[size_t(i)];
    return QByteArrayView(m_names.constData() + f.BeforeAt, f.BeforeLength);
}

void RenamedFiles::ForgetIds(const FileStore& store)
{
    for (Entry& f : m_files) {
        if (f.Id == kNoFile)
            continue;
        const QByteArrayView now = store.RawName(f.Id);
        f.NowAt = quint32(m_names.size());
        f.NowLength = quint16(now.size());
        m_names.append(now);
        f.Id = kNoFile;
    }
}

FolderSession::FolderSession(FileGridModel& grid, const GlobalSettingsRecord& settings)
    : m_grid(grid)
    , m_settings(settings)
{
    // Sidecars are no rows, and a pair's files check together, as the
    // settings say when the folder is listed.
    m_grid.SetArrangement(
        [&settings](const FileStore& store) { return ArrangeRows(store, TogetherOptionsOf(settings)); });
}

FolderSession::~FolderSession()
{
    // The grid may outlive the session: it no longer shows its store.
    m_grid.ShowStore(nullptr);
    m_grid.SetArrangement({});
}

SequenceLimits FolderSession::limits() const
{
    return LimitsOf(m_settings);
}

QString FolderSession::FolderPath() const
{
    return m_store.FolderCount() > 0 ? m_store.FolderPath(0) : QString();
}

const ListedFolder* FolderSession::Folder() const
{
    return m_store.FolderCount() > 0 ? m_store.Folder(0) : nullptr;
}

void FolderSession::forgetPlan()
{
    m_plan.reset();
    m_check.reset();
    m_canApply = false;
    m_editedSincePreview.clear();
}

bool FolderSession::Open(const QString& folderPath, QString* error)
{
    return openFirst(folderPath, error) && Reload(error);
}

bool FolderSession::openFirst(const QString& folderPath, QString* error)
{
    QString path = folderPath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Rows, plan and undo list of another folder cannot be used here.
    forgetPlan();
    m_undo.Clear();
    m_livePlanAfterApply = false;
    m_grid.ShowStore(nullptr);
    m_store = FileStore();
    m_held.clear();
    m_unreadable.clear();
    auto listed = std::make_shared<ListedFolder>();
    const bool opened = listed->Open(path);
    const int err = errno;
    m_store.AddFolder(path, opened ? std::move(listed) : nullptr);
    m_held.emplace_back();
    if (!opened) {
        if (error)
            *error = SystemErrorText(err);
        m_grid.ShowStore(&m_store);
        return false;
    }
    return true;
}

bool FolderSession::Reload(QString* error)
{
    const bool listed = listWatched(error);
    m_grid.ShowStore(&m_store);
    return listed;
}

std::optional<qint32> FolderSession::heldFolder(const QString& path) const
{
    if (const std::optional<qint32> same = m_store.FolderOfPath(path))
        return same;
    struct stat st { };
    if (::stat(EncodeFileName(path).constData(), &st) != 0)
        return std::nullopt;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f)
        if (const ListedFolder* folder = m_store.Folder(f); folder && folder->IsOpen()
            && folder->Device() == quint64(st.st_dev) && folder->Inode() == quint64(st.st_ino))
            return f;
    return std::nullopt;
}

std::optional<qint32> FolderSession::addHeld(const QString& path, HeldFolder::Way how, QString* error)
{
    QString p = path;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    auto listed = std::make_shared<ListedFolder>();
    // A folder of a few picked files is read afresh when it is checked, and
    // keeps none of the user's few inotify instances.
    const bool opened = how == HeldFolder::Way::Whole && m_watchAdded
        ? listed->Open(p)
        : listed->Adopt(::open(EncodeFileName(p).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened) {
        if (error)
            *error = SystemErrorText(errno);
        return std::nullopt;
    }
    const qint32 folder = m_store.AddFolder(p, std::move(listed));
    m_held.push_back(HeldFolder {how, {}});
    return folder;
}

bool FolderSession::AddFolder(const QString& folderPath, QString* error)
{
    if (const std::optional<qint32> held = heldFolder(folderPath)) {
        // Its files are listed already, unless only picked ones were.
        if (m_held[size_t(*held)].How != HeldFolder::Way::Picked)
            return true;
        m_held[size_t(*held)].How = HeldFolder::Way::Whole;
    } else if (!addHeld(folderPath, HeldFolder::Way::Whole, error)) {
        return false;
    }
    forgetPlan();
    const bool read = listWatched(error);
    m_grid.ShowStore(&m_store);
    return read;
}

bool FolderSession::ListsSeveralFolders() const
{
    return std::count_if(m_held.cbegin(), m_held.cend(), [](const HeldFolder& h) {
        return h.How != HeldFolder::Way::Below;
    }) > 1;
}

void FolderSession::SetIncludeFolders(bool on)
{
    m_file1.SetIncludeFolders(on);
}

FolderSession::PatternChange FolderSession::Relist(WorkflowView& view)
{
    if (m_store.FolderCount() == 0)
        return PatternChange::NoFolder;
    const bool listed = listWatched(nullptr);
    m_grid.ShowStore(&m_store);
    Invalidate(view);
    return listed ? PatternChange::Relisted : PatternChange::Invalid;
}

namespace {

struct PathItem {
    QString Folder; // ends in "/"
    QByteArray Name; // raw; empty: every row of Folder
};

// Where an item of the arguments or of a drop is listed: a folder (without
// rows for folders) lists its files, anything else is a row of its folder.
PathItem itemOf(const QString& path, bool folderRows)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    struct stat st { };
    const bool folder = ::stat(EncodeFileName(p).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    if (folder && (!folderRows || p == QLatin1String("/")))
        return PathItem {p + QLatin1Char('/'), QByteArray()};
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash <= 0 ? QStringLiteral("/") : p.left(slash + 1);
    return PathItem {parent, EncodeFileName(p.mid(slash + 1))};
}

} // namespace

std::vector<FileId> FolderSession::OpenItems(const QStringList& paths, QString* error)
{
    std::vector<FileId> named;
    if (paths.isEmpty())
        return named;
    // One folder alone is the folder to list, as the window opens one.
    const bool folderRows = paths.size() > 1 && IncludesFolders();
    std::vector<PathItem> items;
    for (const QString& path : paths)
        items.push_back(itemOf(path, folderRows));
    if (!openFirst(items.front().Folder, error))
        return named;
    QStringList failed;
    for (const PathItem& item : items) {
        if (heldFolder(item.Folder))
            continue;
        QString why;
        if (!addHeld(item.Folder, HeldFolder::Way::Whole, &why))
            failed << item.Folder + QStringLiteral(": ") + why;
    }
    // A named file the filter leaves out is listed anyway.
    for (const PathItem& item : items)
        if (const std::optional<qint32> f = heldFolder(item.Folder); f && !item.Name.isEmpty())
            m_held[size_t(*f)].Names.push_back(item.Name);
    QString why;
    if (!listWatched(&why))
        failed << why;
    m_grid.ShowStore(&m_store);
    std::vector<bool> taken(size_t(m_store.Count()), false);
    for (const PathItem& item : items) {
        const std::optional<qint32> f = heldFolder(item.Folder);
        if (!f)
            continue;
        if (item.Name.isEmpty()) {
            for (FileId id = 0; id < FileId(m_store.Count()); ++id)
                if (m_store.FolderOf(id) == *f && !taken[id]) {
                    taken[id] = true;
                    named.push_back(id);
                }
        } else if (const std::optional<FileId> id = m_store.Find(*f, item.Name); id && !taken[*id]) {
            taken[*id] = true;
            named.push_back(*id);
        }
    }
    if (error)
        *error = failed.join(QLatin1Char('\n'));
    return named;
}

std::vector<FileId> FolderSession::AddItems(const QStringList& paths, WorkflowView& view, QString* error)
{
    std::vector<FileId> named;
    QStringList failed;
    const FileId before = FileId(m_store.Count());
    std::set<FolderKey> seen;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f)
        if (const ListedFolder* folder = m_store.Folder(f); folder && folder->IsOpen())
            seen.insert(FolderKey(folder->Device(), folder->Inode()));
    std::vector<bool> taken(size_t(m_store.Count()), false);
    const auto take = [&](FileId id) {
        if (id >= taken.size())
            taken.resize(size_t(id) + 1, false);
        if (!taken[id]) {
            taken[id] = true;
            named.push_back(id);
        }
    };
    // Per folder the picked names it does not list yet, with the paths given.
    std::map<qint32, std::vector<std::pair<QByteArray, QString>>> pending;
    // The names of each folder listed at once: every name added would
    // otherwise build the store's index of names again for the next. Rows
    // follow the order of the paths: a folder's files come after the names
    // before it.
    const auto flush = [&] {
        for (const auto& [f, names] : pending) {
            std::vector<QByteArray> raw;
            for (const auto& n : names)
                raw.push_back(n.first);
            QSet<QByteArray> listed;
            for (const FileId id : ListNamedEntries(m_store.FolderFd(f), m_store, f, raw, IncludesFolders())) {
                listed.insert(m_store.RawName(id).toByteArray());
                take(id);
            }
            for (const auto& [name, path] : names) {
                if (listed.contains(name))
                    m_held[size_t(f)].Names.push_back(name);
                else
                    failed << path;
            }
        }
        pending.clear();
    };
    for (const QString& path : paths) {
        const PathItem item = itemOf(path, IncludesFolders());
        std::optional<qint32> f = heldFolder(item.Folder);
        QString why;
        if (item.Name.isEmpty()) {
            // A folder's files: every row it has, or it is listed now.
            if (!f) {
                flush();
                f = addHeld(item.Folder, HeldFolder::Way::Whole, &why);
                if (!f || !listWhole(*f, seen, &why)) {
                    failed << item.Folder + QStringLiteral(": ") + why;
                    continue;
                }
            }
            for (FileId id = 0; id < FileId(m_store.Count()); ++id)
                if (m_store.FolderOf(id) == *f)
                    take(id);
            continue;
        }
        if (!f)
            f = addHeld(item.Folder, HeldFolder::Way::Picked, &why);
        if (!f) {
            failed << path + QStringLiteral(": ") + why;
            continue;
        }
        if (const std::optional<FileId> id = m_store.Find(*f, item.Name)) {
            take(*id);
            continue;
        }
        std::vector<std::pair<QByteArray, QString>>& names = pending[*f];
        if (std::none_of(names.cbegin(), names.cend(), [&](const auto& n) { return n.first == item.Name; }))
            names.emplace_back(item.Name, path);
    }
    flush();
    for (FileId id = before; id < FileId(m_store.Count()); ++id)
        m_store.SetExtension(id, m_store.Kind(id) == FileKind::Folder ? QString() : GetExtension(m_store.Name(id)));
    // The rows listed before keep their checks and order; the plan was made
    // for them alone.
    Invalidate(view);
    m_grid.ShowAddedFiles();
    if (error)
        *error = failed.join(QLatin1Char('\n'));
    return named;
}

void FolderSession::folderRenamed(qint32 folder, const QString& from, const QString& to)
{
    foldersRenamed(folder, {{from, to}});
}

void FolderSession::foldersRenamed(qint32 folder, const std::vector<std::pair<QString, QString>>& renamed)
{
    if (renamed.empty())
        return;
    // One pass over the folders: each one below the parent is looked up by
    // the name it lies in there.
    QHash<QString, QString> newNameOf;
    for (const auto& [from, to] : renamed)
        newNameOf.insert(from, to);
    const QString parent = m_store.FolderPath(folder);
    bool moved = false;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const QString& path = m_store.FolderPath(f);
        if (path.size() <= parent.size() || !path.startsWith(parent))
            continue;
        const qsizetype slash = path.indexOf(QLatin1Char('/'), parent.size());
        const auto found = newNameOf.constFind(path.mid(parent.size(), slash - parent.size()));
        if (found == newNameOf.cend())
            continue;
        m_store.SetFolderPath(f, parent + *found + path.mid(slash));
        moved = true;
    }
    if (moved)
        m_grid.FoldersMoved();
}

bool FolderSession::listWhole(qint32 f, std::set<FolderKey>& seen, QString* error)
{
    ListedFolder* folder = m_store.Folder(f);
    if (!folder || !folder->IsOpen()) {
        if (error)
            *error = SystemErrorText(ENOENT);
        return false;
    }
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;
    seen.insert(FolderKey(folder->Device(), folder->Inode()));
    // The read also keeps every name of the folder, and the folder's watch
    // tells what changes after it: the check of new names reads no more.
    folder->BeginNames();
    FolderNames names;
    m_file1.KeepFolderNames(&names);
    ProgressReporter reading(m_progress, clock, QCoreApplication::translate("Commands", "Reading Folder..."), 0);
    const qsizetype first = m_store.Count();
    const bool read = m_file1.ListInto(folder->Descriptor(), m_store, f, error, &reading);
    m_file1.KeepFolderNames(nullptr);
    if (!read)
        return false;
    folder->SetNames(std::move(names));
    // Names given one by one that the filter leaves out.
    std::vector<QByteArray> extra;
    for (const QByteArray& name : m_held[size_t(f)].Names)
        if (!m_store.Find(f, name))
            extra.push_back(name);
    if (!extra.empty())
        ListNamedEntries(folder->Descriptor(), m_store, f, extra, IncludesFolders());
    // Once the user stopped one tree's listing, no other tree is listed.
    if (!m_listSubFolders || m_treeStopped)
        return true;
    // The folders below, each listed through its own descriptor; one the
    // store holds already (by device and inode) keeps its place there.
    std::map<FolderKey, qint32> held;
    for (qint32 g = 0; g < m_store.FolderCount(); ++g)
        if (m_held[size_t(g)].How == HeldFolder::Way::Below && m_store.Folder(g))
            held.emplace(FolderKey(m_store.Folder(g)->Device(), m_store.Folder(g)->Inode()), g);
    const qint64 own = m_store.Count() - first;
    // A tree can be large (the whole disk below "/"): Esc or "Stop" ends
    // its listing, and the grid holds the folder's own files.
    if (m_stop)
        m_stop->Started();
    std::optional<ListedTree> tree
        = ListTree(folder->Descriptor(), m_store.FolderPath(f), m_file1, seen, [&](qint64 files) {
              reading.Step(own + files);
              return !(m_stop && m_stop->Requested());
          });
    if (m_stop)
        m_stop->Ended();
    if (!tree) {
        m_treeStopped = true;
        return true;
    }
    m_unreadable += tree->Unreadable;
    m_store.Reserve(tree->FileCount, tree->FileCount * 16);
    for (ListedTree::Folder& below : tree->Folders) {
        std::optional<qint32> at;
        if (const auto found = held.find(FolderKey(below.Listed->Device(), below.Listed->Inode())); found != held.end())
            at = found->second;
        if (at) {
            m_store.SetFolderPath(*at, below.Path);
        } else {
            at = m_store.AddFolder(below.Path, below.Listed);
            m_held.push_back(HeldFolder {HeldFolder::Way::Below, {}});
        }
        const FileStore& files = below.Files;
        for (FileId id = 0; id < FileId(files.Count()); ++id)
            m_store.Add(*at, files.RawName(id), files.Kind(id), files.Inode(id), files.Size(id), files.ModifiedMs(id));
    }
    return true;
}

bool FolderSession::listWatched(QString* error)
{
    // The files of every folder listed afresh, the folders kept; a plan
    // speaks of the files of before.
    forgetPlan();
    m_undo.ForgetIds(m_store);
    m_grid.ShowStore(nullptr);
    m_store.ClearFiles();
    m_unreadable.clear();
    m_treeStopped = false;
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;
    std::set<FolderKey> seen;
    // A folder of picked files keeps them, and is no tree's.
    for (qint32 f = 0; f < m_store.FolderCount(); ++f)
        if (const ListedFolder* folder = m_store.Folder(f);
            folder && folder->IsOpen() && m_held[size_t(f)].How == HeldFolder::Way::Picked)
            seen.insert(FolderKey(folder->Device(), folder->Inode()));
    // A folder's rows follow it in the grid: each listed folder with the tree
    // below it, then the folders of picked files.
    const qint32 folders = m_store.FolderCount();
    for (qint32 f = 0; f < folders; ++f) {
        if (m_held[size_t(f)].How != HeldFolder::Way::Whole)
            continue;
        if (!listWhole(f, seen, error)) {
            // Files of another listing must not be planned in this folder.
            m_store.ClearFiles();
            return false;
        }
    }
    for (qint32 f = 0; f < folders; ++f)
        if (m_held[size_t(f)].How == HeldFolder::Way::Picked && m_store.FolderFd(f) >= 0)
            ListNamedEntries(m_store.FolderFd(f), m_store, f, m_held[size_t(f)].Names, IncludesFolders());
    // A folder holds few distinct extensions: the store keeps each once.
    StageTimes::LapStart();
    ProgressReporter filling(
        m_progress, clock, QCoreApplication::translate("Commands", "Listing Files..."), qint64(m_store.Count()));
    for (FileId id = 0; id < FileId(m_store.Count()); ++id) {
        filling.Step(qint64(id));
        m_store.SetExtension(id, m_store.Kind(id) == FileKind::Folder ? QString() : GetExtension(m_store.Name(id)));
    }
    StageTimes::Lap("listing: extensions");
    GiveBackFreedMemory();
    return true;
}

FolderSession::PatternChange FolderSession::CommitPattern(const QString& pattern, WorkflowView& view)
{
    if (pattern == m_file1.Pattern())
        return PatternChange::Unchanged;
    if (!m_file1.SetPattern(pattern))
        return PatternChange::Invalid;
    if (m_store.FolderCount() == 0)
        return PatternChange::NoFolder;
    const bool listed = listWatched(nullptr);
    m_grid.ShowStore(&m_store);
    if (!listed)
        return PatternChange::Invalid;
    // The plan's rows are gone; the undo list names its files and stays.
    Invalidate(view);
    return PatternChange::Relisted;
}

qint64 FolderSession::NewFilesSinceListing() const
{
    qint64 count = 0;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        const ListedFolder* folder = m_store.Folder(f);
        if (!folder || !folder->KnowsNames())
            continue;
        // Names the store holds already (renames of its own files) are not new.
        for (const QByteArray& raw : folder->AppearedNames())
            count += !raw.startsWith('.') && m_file1.Matches(QByteArrayView(raw)) && !m_store.Find(f, raw);
    }
    return count;
}

void FolderSession::Invalidate(WorkflowView& view, bool clearNames)
{
    forgetPlan();
    if (clearNames)
        m_grid.ClearNewNames();
    else
        m_grid.ShowPlan(nullptr);
    view.ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Conflicts));
    view.SetApplyEnabled(false);
}

std::vector<FolderSession::PlannedName> FolderSession::PlannedNames() const
{
    std::vector<PlannedName> names;
    if (!m_plan)
        return names;
    for (qint32 p = 1; p <= m_plan->Count(); ++p) {
        const FileId file = m_plan->File(p);
        const ConflictMark mark
            = m_check && size_t(p) <= m_check->Marks.size() ? m_check->Marks[size_t(p - 1)] : ConflictMark();
        // A name that stays as it is is no rename: no entry for it.
        if (mark.MarkKind == ConflictMark::Kind::None && m_plan->RawNewFile(p) == m_store.RawName(file))
            continue;
        PlannedName n {file, m_store.Name(file), m_plan->NewFile(p), std::nullopt, mark.Blocks(),
            m_grid.FolderText(m_store.FolderOf(file))};
        if (mark.MarkKind != ConflictMark::Kind::None)
            n.Reason = ConflictText(m_store, *m_plan, *m_check, p, [this](FileId f) { return m_grid.RowOf(f); });
        names.push_back(std::move(n));
    }
    return names;
}

void FolderSession::NamesSplitChanged(WorkflowView& view)
{
    for (FileId id = 0; id < FileId(m_store.Count()); ++id)
        m_store.SetExtension(id, m_store.Kind(id) == FileKind::Folder ? QString() : GetExtension(m_store.Name(id)));
    m_grid.ShowStore(&m_store);
    Invalidate(view);
}
