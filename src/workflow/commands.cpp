#include "workflow/commands.h"

#include <QCoreApplication>

#include "base/batchplan.h"
#include "base/fileops.h"
#include "base/stagetimes.h"
#include "rules/choices.h"
#include "rules/names.h"
#include "workflow/conflicts.h"
#include "workflow/history/folderbatch.h"
#include "workflow/historycommands.h"
#include "workflow/subfolderwalk.h"

#include <QHash>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <limits>

namespace {

const QString kMessagePanel = StatusPanelKey(StatusPanel::Message);
const QString kConflictsPanel = StatusPanelKey(StatusPanel::Conflicts);
const qint32 kErrorColour = 255; // red

// Restores the default pointer on every way out of a command, once.
class BusyPointer {
public:
    explicit BusyPointer(WorkflowView& view)
        : m_view(view)
    {
    }
    ~BusyPointer() { Release(); }
    void Show()
    {
        if (!m_shown) {
            m_view.SetBusy(true);
            m_shown = true;
        }
    }
    void Release()
    {
        if (m_shown) {
            m_view.SetBusy(false);
            m_shown = false;
        }
    }

private:
    WorkflowView& m_view;
    bool m_shown = false;
};

void CountOne(qint32& counter)
{
    if (counter == std::numeric_limits<qint32>::max())
        throw WorkflowError(QCoreApplication::translate("Commands", "Overflow"));
    ++counter;
}

bool HasRow(const FileGridModel& grid, int row)
{
    return row >= 1 && row < grid.Rows();
}

// The outcome of one rename in its row: the text, and red for a failure.
void MarkOutcome(FileGridModel& grid, int row, bool renamed, const QString& okText, const QString& errorText)
{
    grid.SetTextMatrix(row, FileGridModel::ColNewFileName, renamed ? okText : errorText);
    if (!renamed)
        grid.SetCellForeColor(row, FileGridModel::ColNewFileName, kErrorColour);
}

// Text colour of every "New File Name" cell back to the grid's text colour,
// which clears the red marks of an earlier run.
void ResetNewNameColours(Workbench& bench, bool clearText)
{
    FileGridModel& grid = bench.Grid;
    grid.ClearOutcomeReasons();
    if (grid.Rows() <= 1)
        return;
    const StageTimer timer("new-name cells reset");
    FileGridModel::BatchUpdate batch(grid);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (clearText)
            grid.SetTextMatrix(r, FileGridModel::ColNewFileName, QString());
        grid.SetCellForeColor(r, FileGridModel::ColNewFileName, bench.ForeColor);
    }
}

// The start shared by Apply and Undo: counters to 0, red marks cleared,
// the message emptied, the busy pointer on.
void BeginRenaming(Workbench& bench, BusyPointer& busy)
{
    bench.Session.RenamedCount = 0;
    bench.Session.FailedCount = 0;
    ResetNewNameColours(bench, false);
    bench.View.ShowStatusMessage(QString(), kMessagePanel);
    busy.Show();
}

QString Summary(qint64 renamed, qint64 failed)
{
    QString text;
    if (renamed > 0)
        text = QCoreApplication::translate("Commands", "%n file(s) renamed successfully.", nullptr, int(renamed));
    if (failed > 0)
        text += QStringLiteral(" ")
            + QCoreApplication::translate("Commands", "Unable to rename %n file(s)", nullptr, int(failed));
    return text;
}

// Asked nothing: a rename without history has no question to put.
class NoQuestions : public Prompter {
public:
    Answer Message(const QString&, const QString&, Icon, Buttons) override { return Answer::No; }
    std::optional<QString> OpenFile(const QString&) override { return std::nullopt; }
    std::optional<qint32> PickColor() override { return std::nullopt; }
};

QString DescriptionOf(const std::exception& e)
{
    if (const auto* w = dynamic_cast<const WorkflowError*>(&e))
        return w->Description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

const QStringList& StatusPanelKeys()
{
    static const QStringList keys
        = {QStringLiteral("Message"), QStringLiteral("Files"), QStringLiteral("Conflicts"), QStringLiteral("Clock")};
    return keys;
}

std::optional<StatusPanel> StatusPanelFromKey(const QString& key)
{
    return ChoiceFromCaption<StatusPanel>(StatusPanelKeys(), key);
}

QString StatusPanelKey(StatusPanel panel)
{
    return StatusPanelKeys().at(static_cast<qsizetype>(panel));
}

QString RenameSummary(qint64 renamed, qint64 failed)
{
    return Summary(renamed, failed);
}

namespace {

// The conflict check without progress: it reads only the plan and the
// folder, so it may run on another thread while the grid is written.
ConflictReport checkNow(const CFiles& plan, const ListedFolder* listed, const QString& folderPath,
    const std::vector<std::pair<qint32, QString>>& faults = {});
// The check's marks on the rows, its count in the panel, its blocked records
// in the session; the count.
qint32 applyMarks(Workbench& bench, const ConflictReport& report);

} // namespace

void RunPreviewCommand(Workbench& bench, const std::function<bool()>& runGenerator)
{
    RunPreviewCommand(bench, [&runGenerator](const RowSource&) { return runGenerator(); });
}

namespace {

// While it lives, the stop may be asked for (Esc, "Stop"): a batch's steps
// or a preview's generator run then.
class StopWindow {
public:
    explicit StopWindow(BatchStop* stop)
        : m_stop(stop)
    {
        if (m_stop)
            m_stop->Started();
    }
    ~StopWindow()
    {
        if (m_stop)
            m_stop->Ended();
    }
    StopWindow(const StopWindow&) = delete;
    StopWindow& operator=(const StopWindow&) = delete;

private:
    BatchStop* m_stop;
};

// Thrown from the rows a generator reads once the user asked a long preview
// to stop.
struct PreviewStopped { };

// The rows as the generator reads them, asking before each whether to stop.
class StoppableRows : public RowSource {
public:
    StoppableRows(const RowSource& rows, BatchStop* stop)
        : m_rows(rows)
        , m_stop(stop)
    {
    }
    int Rows() const override { return m_rows.Rows(); }
    bool IsRowChecked(int row) const override
    {
        if (m_stop && m_stop->Requested())
            throw PreviewStopped();
        return m_rows.IsRowChecked(row);
    }
    QString FileNameCell(int row) const override { return m_rows.FileNameCell(row); }
    QString ExtensionCell(int row) const override { return m_rows.ExtensionCell(row); }

private:
    const RowSource& m_rows;
    BatchStop* m_stop;
};

} // namespace

void RunPreviewCommand(Workbench& bench, const std::function<bool(const RowSource& rows)>& runGenerator)
{
    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    QString description;
    try {
        bench.Grid.ClearConflictMarks();
        bench.View.ShowStatusMessage(QString(), kConflictsPanel);
        ResetNewNameColours(bench, true);
        bench.View.ShowStatusMessage(QString(), kMessagePanel);
        busy.Show();
        const QString caption = QCoreApplication::translate("Commands", "Generating Preview...");
        bench.View.ShowStatusMessage(caption, kMessagePanel);

        bool generated = false;
        StageTimes::LapStart();
        {
            // The generators read the rows top down: the row asked about is
            // how far the preview got.
            ProgressReporter progress(bench.Progress, clock, caption, qint64(bench.Grid.Rows()) - 1);
            const ProgressRows rows(bench.Grid, progress);
            // A long preview (a costly expression over many files) can be
            // stopped with Esc or "Stop", as a batch can.
            const StoppableRows stoppable(rows, bench.Stop);
            const StopWindow running(bench.Stop);
            try {
                generated = runGenerator(stoppable);
            } catch (const PreviewStopped&) {
                // Nothing half-made is left to apply.
                busy.Release();
                DropPreview(bench);
                bench.View.ShowStatusMessage(
                    QCoreApplication::translate("Commands", "Preview stopped."), kMessagePanel);
                return;
            }
        }
        StageTimes::Lap("generate");
        if (generated) {
            const CFiles& plan = bench.Session.Plan;
            const qint32 count = plan.Count();
            // The folder is read for the check while the new names go into
            // the grid: neither changes the plan.
            std::future<ConflictReport> checked = std::async(std::launch::async, [&bench] {
                return checkNow(bench.Session.Plan, bench.Folder, bench.CurrentFolderPath, bench.Session.PlanFaults);
            });
            {
                ProgressReporter progress(
                    bench.Progress, clock, QCoreApplication::translate("Commands", "Showing Preview..."), count);
                FileGridModel::BatchUpdate batch(bench.Grid);
                for (qint32 i = 1; i <= count; ++i) {
                    progress.Step(i - 1);
                    const CFile& record = plan.Item(i);
                    if (!HasRow(bench.Grid, record.RowLocation))
                        throw WorkflowError(QCoreApplication::translate("Commands", "Subscript out of range"));
                    bench.Grid.SetTextMatrix(record.RowLocation, FileGridModel::ColNewFileName, record.NewFile);
                }
            }
            StageTimes::Lap("grid writes");
            applyMarks(bench,
                RunBeside(bench.Progress, *clock, QCoreApplication::translate("Commands", "Checking New Names..."),
                    bench.Ask, [&](Prompter&) { return checked.get(); }));
            // A preview in which no name changes leaves nothing to apply.
            bool nothingToRename = count > 0;
            for (qint32 i = 1; i <= count && nothingToRename; ++i)
                nothingToRename = plan.Item(i).NewFile == plan.Item(i).OriginalFile;
            QString said = nothingToRename
                ? QCoreApplication::translate("Commands", "Nothing to rename: every new name is the old name.")
                : QCoreApplication::translate("Commands", "Done.");
            if (bench.NewFiles > 0)
                said += QLatin1Char(' ')
                    + QCoreApplication::translate(
                        "Commands", "%n new file(s) appeared (F5 shows them).", nullptr, int(bench.NewFiles));
            bench.View.ShowStatusMessage(said, kMessagePanel);
            busy.Release();
            bench.View.SetApplyEnabled(false);
            // A pressed Preview starts afresh; a preview while typing keeps
            // the way back to before the last Apply.
            if (bench.LivePreview) {
                bench.Session.LivePlanAfterApply = bench.Session.UndoList.Count() > 0;
            } else {
                bench.Session.UndoList = CFiles();
                bench.Session.LivePlanAfterApply = false;
                bench.View.SetUndoEnabled(false);
            }
            if (count > 0 && !nothingToRename)
                bench.View.SetApplyEnabled(true);
            return;
        }
    } catch (const std::exception& e) {
        description = DescriptionOf(e);
    }

    // Whatever the failed run planned was never shown: nothing is left to apply.
    busy.Release();
    bench.Grid.ClearConflictMarks();
    bench.View.ShowStatusMessage(QString(), kConflictsPanel);
    bench.Session.ResetRenamedFiles();
    bench.View.SetApplyEnabled(false);
    if (!bench.Session.LastErrorText.isEmpty())
        bench.Ask.Message(bench.Session.LastErrorText, kAppTitle, Prompter::Icon::Critical);
    else
        bench.Ask.Message(
            QCoreApplication::translate("Commands", "Unable to generate new file name.") + kTwoBreaks + description,
            kAppTitle, Prompter::Icon::Critical);
}

namespace {

QString FolderChangedText(const QString& folderPath)
{
    QString shown = folderPath;
    if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return QCoreApplication::translate("Commands", "The folder %1 has changed since it was listed.").arg(shown);
}

// False, after saying so, when the listed folder's path now leads to another
// folder (or to none): then nothing may be renamed.
bool FolderUnchanged(Workbench& bench)
{
    if (!bench.Folder || !bench.Folder->IsOpen() || bench.Folder->StillNamedBy(bench.CurrentFolderPath))
        return true;
    bench.Ask.Message(FolderChangedText(bench.CurrentFolderPath), kAppTitle, Prompter::Icon::Critical);
    return false;
}

// Counts the steps of a batch for its progress, and passes a stop on.
class ProgressSteps : public StepObserver {
public:
    ProgressSteps(ProgressReporter& progress, BatchStop* stop)
        : m_progress(progress)
        , m_stop(stop)
    {
    }
    // Counts files that have their new name: an exchange moves two, a park
    // none until its file is unparked.
    void StepRun(qint32, const BatchStep& step, bool) override
    {
        switch (step.StepKind) {
        case BatchStep::Kind::Exchange: m_done += 2; break;
        case BatchStep::Kind::Park: break;
        default: ++m_done; break;
        }
        m_progress.Step(m_done);
    }
    void PutBack(const QString&, const QString&, bool) override { }
    bool StopRequested() override { return m_stop && m_stop->Requested(); }

private:
    ProgressReporter& m_progress;
    BatchStop* m_stop;
    qint64 m_done = 0;
};

// Gives each move whose row still shows its file the inode the listing read
// for that row (the others are left to the batch's fresh read).
void giveListedInodes(const FileGridModel& grid, std::vector<BatchMove>& moves)
{
    for (BatchMove& m : moves)
        if (m.Inode == 0 && grid.TextMatrix(m.Row, FileGridModel::ColFileName) == m.From.Name())
            m.Inode = grid.ListedInode(m.Row);
}

// The kernel queues 16,384 events of a watch by default.
constexpr size_t kMovesAWatchFollows = 4096;

// Plans the moves in the current folder's descriptor and writes the batch to
// the history beside the window (none of it has rows to count), then runs the
// steps with progress and records how the batch ended. nullopt when the user
// chose not to rename without history: nothing was renamed. A folder that
// cannot be read throws WorkflowError.
std::optional<FolderBatchReport> runBatchCommand(Workbench& bench, ProgressClock* clock, const QString& caption,
    const QString& kind, std::vector<BatchMove> moves, qint64 undoes)
{
    // Listed, renamed and undone through the one descriptor opened at the
    // listing; a bench without one (tests, tools) opens the folder here.
    std::optional<UniqueFd> opened;
    int folderFd = bench.Folder && bench.Folder->IsOpen() ? bench.Folder->Descriptor() : -1;
    if (folderFd < 0) {
        opened.emplace(::open(EncodeFileName(bench.CurrentFolderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folderFd = opened->get();
        if (folderFd < 0)
            throw WorkflowError(SystemErrorText(errno));
    }
    FolderBatchRequest request;
    request.FolderFd = folderFd;
    request.FolderPath = bench.CurrentFolderPath;
    request.Header.Kind = kind;
    request.Header.RuleTab = bench.RuleTab;
    request.Header.Undoes = undoes;
    request.Moves = std::move(moves);
    request.CheckBeforeEach = bench.Session.CheckBeforeEach;
    // Where nothing in the folder changed since the listing, its inodes are
    // the ones a fresh read would find: with all of them known, the batch
    // reads nothing before its first rename.
    if (bench.Folder && bench.Folder->UnchangedSinceListing())
        giveListedInodes(bench.Grid, request.Moves);
    // A batch of more moves than the watch's queue holds events for (two a
    // rename) would overflow it; unwatched it renames faster, and the next
    // check reads the folder once, as after an overflow.
    if (bench.Folder && request.Moves.size() > kMovesAWatchFollows)
        bench.Folder->StopWatching();
    QString error;
    std::optional<PreparedBatch> prepared = RunBeside(bench.Progress, *clock, caption, bench.Ask, [&](Prompter& ask) {
        const StageTimer timer("read, plan and journal begin");
        return PrepareFolderBatch(std::move(request), bench.History, ask, &error);
    });
    if (!prepared) {
        if (!error.isEmpty())
            throw WorkflowError(error);
        return std::nullopt;
    }
    ProgressReporter progress(bench.Progress, clock, caption, qint64(prepared->Plan.Moves.size()));
    ProgressSteps steps(progress, bench.Stop);
    const StopWindow running(bench.Stop);
    const StageTimer timer("renames and journal end");
    return RunPreparedBatch(std::move(*prepared), bench.History, &steps);
}

// The row that shows a file now: its own row while that still shows the
// name, else whichever row does (looked up once for all records), else 0.
class RowFinder {
public:
    explicit RowFinder(const FileGridModel& grid)
        : m_grid(grid)
    {
    }
    int RowShowing(int row, const QString& name)
    {
        if (HasRow(m_grid, row) && m_grid.TextMatrix(row, FileGridModel::ColFileName) == name)
            return row;
        if (!m_built) {
            m_built = true;
            for (int r = m_grid.Rows() - 1; r >= 1; --r)
                m_rows.insert(m_grid.TextMatrix(r, FileGridModel::ColFileName), r);
        }
        return m_rows.value(name, 0);
    }

private:
    const FileGridModel& m_grid;
    QHash<QString, int> m_rows;
    bool m_built = false;
};

} // namespace

namespace {

ConflictReport checkNow(const CFiles& plan, const ListedFolder* listed, const QString& folderPath,
    const std::vector<std::pair<qint32, QString>>& faults)
{
    ListedFolder opened;
    const ListedFolder* folder = listed;
    if (!folder || !folder->IsOpen()) {
        opened.Open(folderPath);
        folder = &opened;
    }
    FolderListing listing;
    // The planned files are in the folder: any of them tells how it compares names.
    listing.CaseInsensitive = plan.Count() > 0 && folder->IgnoresCase(plan.Item(1).OriginalFile);
    listing.RenamesUnsafely = plan.Count() > 0 && folder->Safety() == RenameSafety::Unsafe;
    if (listing.CaseInsensitive) {
        // Names compared without case: every entry is folded as it streams by.
        listing.ForEachEntry
            = [folder](const std::function<void(const char*)>& visit) { return folder->ForEachEntry(visit); };
        return CheckConflicts(plan, listing, faults);
    }
    // The listing's names and what the watch saw change since; where the
    // watch lost track (a batch of thousands of renames overflows its queue)
    // or there was no listing, the folder is read afresh and watched again.
    StageTimer namesTimer("check: names known or read");
    const bool known = folder->KnowsNames() || folder->ReadNames();
    namesTimer.Stop();
    if (known) {
        listing.Holds = [folder](QByteArrayView raw) { return folder->Holds(raw); };
        listing.Vanished = folder->VanishedNames();
    }
    return CheckConflicts(plan, listing, faults);
}

ConflictReport checkPlan(Workbench& bench, ProgressClock& clock)
{
    return RunBeside(bench.Progress, clock, QCoreApplication::translate("Commands", "Checking New Names..."), bench.Ask,
        [&](Prompter&) {
            return checkNow(bench.Session.Plan, bench.Folder, bench.CurrentFolderPath, bench.Session.PlanFaults);
        });
}

void showMarks(Workbench& bench, const ConflictReport& report)
{
    FileGridModel& grid = bench.Grid;
    const CFiles& plan = bench.Session.Plan;
    grid.ClearConflictMarks();
    if (report.Count > 0 || report.Warnings > 0) {
        FileGridModel::BatchUpdate batch(grid);
        for (qint32 i = 1; i <= plan.Count(); ++i) {
            const ConflictMark& mark = report.Marks[size_t(i - 1)];
            if (mark.MarkKind == ConflictMark::Kind::None)
                continue;
            const ConflictWords words = ConflictWordsOf(plan, report, i);
            grid.SetConflictMark(plan.Item(i).RowLocation,
                mark.Blocks() ? FileGridModel::ConflictLevel::Blocks : FileGridModel::ConflictLevel::Warning,
                words.Before + words.After, words.Row, words.Before.size());
        }
    }
    bench.View.ShowStatusMessage(ConflictPanelText(report.Count), kConflictsPanel);
}

} // namespace

qint32 MarkPlanConflicts(Workbench& bench)
{
    SteadyProgressClock steady;
    return MarkPlanConflicts(bench, bench.Clock ? *bench.Clock : steady);
}

qint32 MarkPlanConflicts(Workbench& bench, ProgressClock& clock)
{
    return applyMarks(bench, checkPlan(bench, clock));
}

namespace {

qint32 applyMarks(Workbench& bench, const ConflictReport& report)
{
    showMarks(bench, report);
    std::vector<bool>& blocked = bench.Session.PlanBlocked;
    blocked.assign(report.Marks.size(), false);
    for (size_t i = 0; i < report.Marks.size(); ++i)
        blocked[i] = report.Marks[i].Blocks();
    return report.Count;
}

} // namespace

void PlanInvalidated(Workbench& bench)
{
    bench.Session.ResetRenamedFiles();
    bench.Grid.ClearConflictMarks();
    bench.View.ShowStatusMessage(QString(), kConflictsPanel);
    bench.View.SetApplyEnabled(false);
}

namespace {

CommandReport::Outcome commandOutcome(MoveOutcome o)
{
    switch (o) {
    case MoveOutcome::Renamed: return CommandReport::Outcome::Renamed;
    case MoveOutcome::Unchanged: return CommandReport::Outcome::Unchanged;
    case MoveOutcome::Failed: return CommandReport::Outcome::Failed;
    case MoveOutcome::NotTried: break;
    }
    return CommandReport::Outcome::NotTried;
}

// The report of records 1..count from a batch whose moves carry the record's
// position as their Record.
CommandReport reportOf(
    const FolderBatchReport& ran, qint32 count, const std::vector<bool>& blocked, const std::vector<bool>& unchanged)
{
    CommandReport report;
    report.Ran = true;
    report.Outcomes.assign(size_t(count), CommandReport::Outcome::NotTried);
    report.Errors.assign(size_t(count), 0);
    for (size_t i = 0; i < blocked.size() && i < size_t(count); ++i)
        if (blocked[i])
            report.Outcomes[i] = CommandReport::Outcome::Blocked;
    for (size_t i = 0; i < unchanged.size() && i < size_t(count); ++i)
        if (unchanged[i])
            report.Outcomes[i] = CommandReport::Outcome::Unchanged;
    for (size_t m = 0; m < ran.Plan.Moves.size(); ++m) {
        const auto at = size_t(ran.Plan.Moves[m].Record - 1);
        report.Outcomes[at] = commandOutcome(ran.Result.Outcomes[m]);
        report.Errors[at] = ran.Result.Errors[m];
    }
    report.Stopped = ran.Result.Stopped;
    report.EndNotRecorded = !ran.EndRecorded;
    report.HistoryId = ran.HistoryId;
    return report;
}

// Each record's outcome on the row that shows its file (rows moved, sorted
// or renamed in place since: the row found by name, or none), from the last
// record to the first as the renames used to run: the status, red for a
// failure with its reason as the cell's tooltip, and the name the file has
// now. Counts into the session.
void showOutcomes(Workbench& bench, const CFiles& records, bool undo, const CommandReport& report)
{
    const StageTimer timer("row statuses");
    FileGridModel& grid = bench.Grid;
    RenameSession& session = bench.Session;
    const qint32 count = records.Count();
    RowFinder rows(grid);
    std::vector<int> rowOf(size_t(count), 0);
    for (qint32 i = 1; i <= count; ++i) {
        const CFile& record = records.Item(i);
        rowOf[size_t(i - 1)] = rows.RowShowing(record.RowLocation, undo ? record.NewFile : record.OriginalFile);
    }
    const QString okText = undo ? QCoreApplication::translate("Commands", "Undo (OK)")
                                : QCoreApplication::translate("Commands", "Rename File (OK)");
    const QString errorText = undo ? QCoreApplication::translate("Commands", "Undo (Error)")
                                   : QCoreApplication::translate("Commands", "Rename File (Error)");
    FileGridModel::BatchUpdate batch(grid);
    for (qint32 i = count; i >= 1; --i) {
        const CFile& record = records.Item(i);
        const CommandReport::Outcome o = report.Outcomes[size_t(i - 1)];
        // A record the check marked was not attempted; it fails as a refused
        // rename would. One whose new name is its old one is no rename: it is
        // said so in the grid's own colour and not counted.
        if (o == CommandReport::Outcome::NotTried)
            continue;
        if (o == CommandReport::Outcome::Unchanged) {
            if (const int r = rowOf[size_t(i - 1)]; r != 0) {
                grid.SetTextMatrix(
                    r, FileGridModel::ColNewFileName, QCoreApplication::translate("Commands", "Unchanged"));
                grid.SetCellForeColor(r, FileGridModel::ColNewFileName, bench.ForeColor);
            }
            continue;
        }
        const bool renamed = o == CommandReport::Outcome::Renamed || o == CommandReport::Outcome::Unchanged;
        CountOne(renamed ? session.RenamedCount : session.FailedCount);
        const int r = rowOf[size_t(i - 1)];
        if (r == 0)
            continue;
        const QString& from = undo ? record.NewFile : record.OriginalFile;
        const QString& to = undo ? record.OriginalFile : record.NewFile;
        // The row shows the name the file has now.
        grid.SetTextMatrix(r, FileGridModel::ColFileName, renamed ? to : from);
        MarkOutcome(grid, r, renamed, okText, errorText);
        if (!renamed && o == CommandReport::Outcome::Failed)
            grid.SetOutcomeReason(r, RenameErrorText(report.Errors[size_t(i - 1)], to));
    }
}

// The records of a report that now have their new names, in order.
CFiles renamedRecords(const CFiles& records, const CommandReport& report)
{
    std::vector<qint32> gone;
    for (qint32 i = 1; i <= records.Count(); ++i) {
        if (report.Outcomes[size_t(i - 1)] != CommandReport::Outcome::Renamed)
            gone.push_back(i);
    }
    CFiles kept = records;
    kept.RemovePositions(gone);
    return kept;
}

// Renames records back (NewFile to OriginalFile) as an Undo batch; the
// undo list's order is kept: handed over in reverse, the planner runs them
// from the first to the last.
std::optional<CommandReport> undoRecords(Workbench& bench, ProgressClock* clock, const CFiles& records, qint64 undoes)
{
    const qint32 count = records.Count();
    std::vector<BatchMove> moves;
    moves.reserve(size_t(count));
    for (qint32 i = count; i >= 1; --i) {
        const CFile& record = records.Item(i);
        moves.push_back(
            {MoveName::Borrowed(record.NewFile), MoveName::Borrowed(record.OriginalFile), i, record.RowLocation});
    }
    const std::optional<FolderBatchReport> ran
        = runBatchCommand(bench, clock, QCoreApplication::translate("Commands", "Undoing Rename Files..."),
            QStringLiteral("Undo"), std::move(moves), undoes);
    if (!ran)
        return std::nullopt;
    return reportOf(*ran, count, {}, {});
}

void reportEndNotRecorded(Workbench& bench, const CommandReport& report)
{
    if (report.EndNotRecorded)
        bench.Ask.Message(EndNotRecordedText(), kAppTitle, Prompter::Icon::Critical);
}

} // namespace

QString UnsafeRenameQuestion()
{
    return QCoreApplication::translate(
               "Commands", "This file system cannot rename without risking to replace a file that appears meanwhile.")
        + kTwoBreaks + QCoreApplication::translate("Commands", "Rename with a check before each file instead?");
}

QString StoppedQuestion(qint64 done, qint64 total)
{
    return QCoreApplication::translate("Commands", "Stopped after %1 of %n files.", nullptr, int(total)).arg(done);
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

CommandReport RunApplyCommand(Workbench& bench, bool applyInSubFolder, const std::function<bool()>& subFolderPass,
    const std::function<QString()>& subFolderDetails)
{
    RenameSession& session = bench.Session;
    FileGridModel& grid = bench.Grid;
    CommandReport report;
    if (!FolderUnchanged(bench))
        return report;

    // The records that the check after the preview marked are not renamed;
    // the user agrees to that first.
    const qint32 planned = session.Plan.Count();
    std::vector<bool> blocked(size_t(planned), false);
    qint32 blockedCount = 0;
    if (session.PlanBlocked.size() == size_t(planned)) {
        blocked = session.PlanBlocked;
        blockedCount = qint32(std::count(blocked.cbegin(), blocked.cend(), true));
    }
    if (blockedCount > 0
        && bench.Ask.Message(QCoreApplication::translate("Commands",
                                 "%n of the planned names cannot be applied (see the marked rows). Rename the other "
                                 "files?",
                                 nullptr, blockedCount),
               kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
            != Prompter::Answer::Yes)
        return report;
    // The preview found that this folder cannot rename without the risk of
    // replacing a file; a rename checked right before it is the user's call.
    session.CheckBeforeEach = false;
    if (bench.Folder && bench.Folder->KnownSafety() == RenameSafety::Unsafe) {
        if (bench.Ask.Message(
                UnsafeRenameQuestion(), kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
            != Prompter::Answer::Yes)
            return report;
        session.CheckBeforeEach = true;
    }

    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    QString description;
    // A walk that stopped half-way leaves some sub-folders renamed: a second
    // Apply would rename them again, so it needs a new preview first.
    bool walking = false;
    std::optional<BatchGroup> group;
    if (bench.History)
        bench.History->StartCommand();
    try {
        BeginRenaming(bench, busy);
        grid.ClearConflictMarks();
        bench.View.ShowStatusMessage(QString(), kConflictsPanel);

        // With no sub-folder to walk there is nothing to ask.
        if (applyInSubFolder && HasSubFolders(bench.CurrentFolderPath)) {
            const qint32 subFolders = CountSubFolders(bench.CurrentFolderPath);
            // No is the default: a stray Enter must not start renames that
            // cannot be undone here. The history can, and says so.
            QString text = QCoreApplication::translate("Commands", "Files renamed in Sub Folders can't be undo.")
                + kTwoBreaks + QCoreApplication::translate("Commands", "Are sure to rename files in Sub Folders?")
                + QStringLiteral("\r\n")
                + QCoreApplication::translate(
                    "Commands", "This renames files in %n sub folder(s).", nullptr, subFolders);
            if (bench.History)
                text += QStringLiteral("\r\n")
                    + QCoreApplication::translate("Commands", "File > Rename History can undo them.");
            const QString details = subFolderDetails ? subFolderDetails() : QString();
            const Prompter::Answer answer = bench.Ask.MessageWithDetails(
                text, details, kAppTitle, Prompter::Icon::Critical, Prompter::Buttons::YesNoDefaultNo);
            if (answer == Prompter::Answer::Yes) {
                bench.View.ShowStatusMessage(
                    QCoreApplication::translate("Commands", "Renaming Files..."), kMessagePanel);
                walking = true;
                // Every folder's batch and this folder's are one entry of
                // the history, undone together.
                group.emplace(bench.History);
                if (!subFolderPass()) {
                    if (bench.History && bench.History->Cancelled()) {
                        // Not without history: what was renamed stays, nothing more.
                        busy.Release();
                        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
                        if (session.RenamedCount > 0 || session.FailedCount > 0)
                            bench.View.SetApplyEnabled(false);
                        return report;
                    }
                    throw WorkflowError(QString());
                }
                walking = false;
            }
        }

        bench.View.ShowStatusMessage(QCoreApplication::translate("Commands", "Renaming Files..."), kMessagePanel);
        // Planned names are renamed inside the current folder only: a name
        // that is not a plain file name fails like any refused rename.
        std::vector<BatchMove> moves;
        moves.reserve(size_t(planned - blockedCount));
        // A record whose new name is its old one is no rename: not attempted,
        // not journaled, not counted.
        std::vector<bool> unchanged(size_t(planned), false);
        for (qint32 i = 1; i <= planned; ++i) {
            if (blocked[size_t(i - 1)])
                continue;
            const CFile& record = session.Plan.Item(i);
            if (record.OriginalFile == record.NewFile) {
                unchanged[size_t(i - 1)] = true;
                continue;
            }
            // The plan's records stay as they are until the batch has run:
            // the moves refer to their names instead of holding their own.
            moves.push_back(
                {MoveName::Borrowed(record.OriginalFile), MoveName::Borrowed(record.NewFile), i, record.RowLocation});
        }
        const std::optional<FolderBatchReport> ran = runBatchCommand(bench, clock,
            QCoreApplication::translate("Commands", "Renaming Files..."), QStringLiteral("Apply"), std::move(moves), 0);
        if (!ran) {
            // Answered No: nothing of this folder was renamed, and the panel
            // says no more than the sub-folders' count, if any.
            busy.Release();
            bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
            return report;
        }
        report = reportOf(*ran, planned, blocked, unchanged);
        showOutcomes(bench, session.Plan, false, report);
        session.Plan = renamedRecords(session.Plan, report);
        session.UndoList = session.Plan;
        session.LivePlanAfterApply = false;
        busy.Release();
        bench.View.SetApplyEnabled(false);

        if (report.Stopped) {
            // Stopped between two steps: every file is under its old or its new
            // name. Undo puts back those renamed so far; Keep keeps them.
            const qint64 done = session.UndoList.Count();
            const qint64 tried
                = planned - blockedCount - qint64(std::count(unchanged.cbegin(), unchanged.cend(), true));
            const int choice = bench.Ask.Choose(StoppedQuestion(done, tried), kAppTitle, Prompter::Icon::Information,
                {QCoreApplication::translate("Commands", "Undo"), QCoreApplication::translate("Commands", "Keep")}, 0);
            if (choice == 0 && done > 0) {
                busy.Show();
                session.RenamedCount = 0;
                session.FailedCount = 0;
                const std::optional<CommandReport> back = undoRecords(bench, clock, session.UndoList, report.HistoryId);
                busy.Release();
                if (back) {
                    showOutcomes(bench, session.UndoList, true, *back);
                    session.UndoList = CFiles();
                    session.Plan = CFiles();
                    bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
                    reportEndNotRecorded(bench, *back);
                    return report;
                }
            }
        }
        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
        bench.View.SetUndoEnabled(true);
        reportEndNotRecorded(bench, report);
        return report;
    } catch (const std::exception& e) {
        description = DescriptionOf(e);
    }

    busy.Release();
    if (walking)
        bench.View.SetApplyEnabled(false);
    if (!session.LastErrorText.isEmpty())
        bench.Ask.Message(session.LastErrorText, kAppTitle, Prompter::Icon::Critical);
    else
        bench.Ask.Message(QCoreApplication::translate("Commands", "Unable to rename files.") + kTwoBreaks + description,
            kAppTitle, Prompter::Icon::Critical);
    return report;
}

CommandReport RunUndoCommand(Workbench& bench)
{
    RenameSession& session = bench.Session;
    CommandReport report;
    if (!FolderUnchanged(bench))
        return report;
    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    const qint64 undoes = bench.History ? bench.History->LastApply() : 0;
    if (bench.History)
        bench.History->StartCommand();
    try {
        BeginRenaming(bench, busy);
        bench.View.ShowStatusMessage(QCoreApplication::translate("Commands", "Undoing Rename Files..."), kMessagePanel);
        const std::optional<CommandReport> ran = undoRecords(bench, clock, session.UndoList, undoes);
        if (!ran) {
            busy.Release();
            return report;
        }
        report = *ran;
        showOutcomes(bench, session.UndoList, true, report);
        if (session.LivePlanAfterApply) {
            // The plan a preview while typing made from the names just put
            // back names files that are no longer there.
            session.ResetRenamedFiles();
            session.LivePlanAfterApply = false;
            bench.View.SetApplyEnabled(false);
        }
        if (report.HistoryId && undoes && session.FailedCount == 0)
            bench.History->History().MarkUndone(undoes, report.HistoryId);
        busy.Release();
        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
        bench.View.SetUndoEnabled(false);
        reportEndNotRecorded(bench, report);
        return report;
    } catch (const std::exception& e) {
        busy.Release();
        bench.Ask.Message(
            QCoreApplication::translate("Commands", "Unable to undo rename files.") + kTwoBreaks + DescriptionOf(e),
            kAppTitle, Prompter::Icon::Information);
    }
    return report;
}

void DropPreview(Workbench& bench)
{
    // As after any failed preview, the batch applied before can still be
    // undone: a pattern typed half-way must not lose it.
    bench.Session.ResetRenamedFiles();
    bench.Grid.ClearConflictMarks();
    bench.View.ShowStatusMessage(QString(), kConflictsPanel);
    ResetNewNameColours(bench, true);
    bench.View.SetApplyEnabled(false);
}

bool RenameEditedName(FileGridModel& grid, int row, const QString& folderPath, const QString& original, QString* error,
    BatchJournal* history, Prompter* ask, const ListedFolder* folder)
{
    const QString newName = grid.TextMatrix(row, FileGridModel::ColFileName);
    bool renamed = false;
    // The file stays in its folder: the new text must be a bare file name.
    if (folderPath.isEmpty()) {
        *error = QCoreApplication::translate("Commands", "No folder is selected.");
    } else if (!IsPlainFileName(newName)) {
        *error = QCoreApplication::translate("Commands", "The new name is not a valid file name.");
    } else if (folder && folder->IsOpen() && !folder->StillNamedBy(folderPath)) {
        *error = FolderChangedText(folderPath);
    } else {
        // Renamed through the listed folder's descriptor, as every batch is.
        std::optional<UniqueFd> opened;
        int fd = folder && folder->IsOpen() ? folder->Descriptor() : -1;
        if (fd < 0) {
            opened.emplace(::open(EncodeFileName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            fd = opened->get();
        }
        NoQuestions none;
        Prompter& asked = ask ? *ask : none;
        renamed = fd >= 0 ? RunEditRename(history, asked, fd, folderPath, original, newName, error)
                          : (*error = SystemErrorText(errno), false);
    }
    if (renamed) {
        // The next preview builds names from this cell.
        grid.SetTextMatrix(row, FileGridModel::ColExtension, GetExtension(newName));
        return true;
    }
    grid.SetTextMatrix(row, FileGridModel::ColFileName, original);
    return false;
}
