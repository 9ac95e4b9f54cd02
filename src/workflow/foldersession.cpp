#include "workflow/foldersession.h"

#include <QCoreApplication>

#include "base/freedmemory.h"
#include "base/stagetimes.h"
#include "rules/names.h"
#include "settings/globalsettings.h"
#include "workflow/filegridmodel.h"
#include "workflow/progress.h"
#include "workflow/sidecars.h"

#include <cerrno>

void RenamedFiles::Reserve(qint32 files, qsizetype nameBytes)
{
    m_files.reserve(size_t(files));
    m_names.reserve(nameBytes);
}

void RenamedFiles::Add(qint32 folder, FileId file, quint64 inode, QByteArrayView before, qint32 sidecarOf)
{
    m_files.push_back({folder, file, inode, quint32(m_names.size()), 0, quint16(before.size()), 0, sidecarOf});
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
    QString path = folderPath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Rows, plan and undo list of another folder cannot be used here.
    forgetPlan();
    m_undo.Clear();
    m_livePlanAfterApply = false;
    m_grid.ShowStore(nullptr);
    m_store = FileStore();
    auto listed = std::make_shared<ListedFolder>();
    const bool opened = listed->Open(path);
    const int err = errno;
    m_store.AddFolder(path, opened ? std::move(listed) : nullptr);
    if (!opened) {
        if (error)
            *error = SystemErrorText(err);
        m_grid.ShowStore(&m_store);
        return false;
    }
    return Reload(error);
}

bool FolderSession::Reload(QString* error)
{
    const bool listed = listWatched(error);
    m_grid.ShowStore(&m_store);
    return listed;
}

bool FolderSession::AddFolder(const QString& folderPath, QString* error)
{
    QString path = folderPath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (m_store.FolderOfPath(path))
        return true;
    auto listed = std::make_shared<ListedFolder>();
    if (!listed->Open(path)) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    forgetPlan();
    m_grid.ShowStore(nullptr);
    const qsizetype before = m_store.Count();
    const qint32 folder = m_store.AddFolder(path, listed);
    listed->BeginNames();
    FolderNames names;
    m_file1.KeepFolderNames(&names);
    const bool read = m_file1.ListInto(listed->Descriptor(), m_store, folder, error);
    m_file1.KeepFolderNames(nullptr);
    if (read) {
        listed->SetNames(std::move(names));
        for (FileId id = FileId(before); id < FileId(m_store.Count()); ++id)
            m_store.SetExtension(id, GetExtension(m_store.Name(id)));
    }
    m_grid.ShowStore(&m_store);
    return read;
}

bool FolderSession::listWatched(QString* error)
{
    // The files of every folder listed afresh, the folders kept; a plan
    // speaks of the files of before.
    forgetPlan();
    m_undo.ForgetIds(m_store);
    m_grid.ShowStore(nullptr);
    m_store.ClearFiles();
    SteadyProgressClock steady;
    ProgressClock* clock = m_clock ? m_clock : &steady;
    for (qint32 f = 0; f < m_store.FolderCount(); ++f) {
        ListedFolder* folder = m_store.Folder(f);
        if (!folder || !folder->IsOpen()) {
            if (error)
                *error = SystemErrorText(ENOENT);
            m_store.ClearFiles();
            return false;
        }
        // The read also keeps every name of the folder, and the folder's watch
        // tells what changes after it: the check of new names reads no more.
        folder->BeginNames();
        FolderNames names;
        m_file1.KeepFolderNames(&names);
        ProgressReporter reading(m_progress, clock, QCoreApplication::translate("Commands", "Reading Folder..."), 0);
        const bool read = m_file1.ListInto(folder->Descriptor(), m_store, f, error, &reading);
        m_file1.KeepFolderNames(nullptr);
        if (!read) {
            // Files of another listing must not be planned in this folder.
            m_store.ClearFiles();
            return false;
        }
        folder->SetNames(std::move(names));
    }
    // A folder holds few distinct extensions: the store keeps each once.
    StageTimes::LapStart();
    ProgressReporter filling(
        m_progress, clock, QCoreApplication::translate("Commands", "Listing Files..."), qint64(m_store.Count()));
    for (FileId id = 0; id < FileId(m_store.Count()); ++id) {
        filling.Step(qint64(id));
        m_store.SetExtension(id, GetExtension(m_store.Name(id)));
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
        PlannedName n {file, m_store.Name(file), m_plan->NewFile(p), std::nullopt, mark.Blocks()};
        if (mark.MarkKind != ConflictMark::Kind::None)
            n.Reason = ConflictText(m_store, *m_plan, *m_check, p, [this](FileId f) { return m_grid.RowOf(f); });
        names.push_back(std::move(n));
    }
    return names;
}

void FolderSession::NamesSplitChanged(WorkflowView& view)
{
    for (FileId id = 0; id < FileId(m_store.Count()); ++id)
        m_store.SetExtension(id, GetExtension(m_store.Name(id)));
    m_grid.ShowStore(&m_store);
    Invalidate(view);
}
