#include "workflow/commands.h"

#include "rules/choices.h"
#include "rules/names.h"
#include "rules/records/fileops.h"
#include "workflow/batchplan.h"
#include "workflow/conflicts.h"
#include "workflow/historycommands.h"
#include "workflow/subfolderwalk.h"

#include <QHash>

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
        throw WorkflowError(QStringLiteral("Overflow"));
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
    if (grid.Rows() <= 1)
        return;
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

// Tells the history about a batch before its first rename; false when the
// user chose not to rename without history.
// steps is asked for only when there is a journal: a batch of a million
// files would hold its rows for nothing.
bool BeginBatch(Workbench& bench, Prompter& ask, const QString& kind,
    const std::function<std::vector<JournalStep>()>& steps, qint64 undoes = 0)
{
    return !bench.History
        || bench.History->Begin(ask, kind, bench.RuleTab, bench.CurrentFolderPath, steps(), undoes)
        != BatchJournal::Go::Cancel;
}

// Records how the batch ended; its counts come from the outcomes, so the
// sub-folder renames of the same Apply are not counted here. A batch that
// stopped before its outcomes were known has none: what it did is read from
// the disk when it is undone.
void EndBatch(Workbench& bench, const QString& ending, const QByteArray& outcomes)
{
    if (!bench.History)
        return;
    const qint64 renamed = std::count(outcomes.cbegin(), outcomes.cend(), static_cast<char>(FileOutcome::Renamed));
    const qint64 failed = std::count(outcomes.cbegin(), outcomes.cend(), static_cast<char>(FileOutcome::Failed));
    bench.History->End(ending, outcomes, renamed, failed);
}

// One journal row per move of a planned batch, in the plan's order. A move
// that a cycle or an exchange may park carries the plan's temporary name, so
// that a batch cut off while the file waits there is found.
std::vector<JournalStep> JournalStepsOf(const BatchPlan& plan)
{
    std::vector<bool> parks(plan.Moves.size(), false);
    for (const BatchStep& step : plan.Steps) {
        if (step.Cycle < 0 && step.StepKind != BatchStep::Kind::Exchange)
            continue;
        if (step.Move >= 0)
            parks[size_t(step.Move)] = true;
        if (step.PartnerMove >= 0)
            parks[size_t(step.PartnerMove)] = true;
    }
    std::vector<JournalStep> out;
    out.reserve(plan.Moves.size());
    for (size_t m = 0; m < plan.Moves.size(); ++m)
        out.push_back(
            JournalStep {plan.Moves[m].From.Name(), plan.Moves[m].To.Name(), parks[m] ? plan.Temporary : QString()});
    return out;
}

QByteArray OutcomesOf(const BatchResult& result)
{
    QByteArray out;
    out.reserve(qsizetype(result.Renamed.size()));
    for (const bool renamed : result.Renamed)
        out.append(static_cast<char>(renamed ? FileOutcome::Renamed : FileOutcome::Failed));
    return out;
}

QString Summary(qint64 renamed, qint64 failed)
{
    QString text;
    if (renamed > 0)
        text = QString::number(renamed) + QStringLiteral(" file(s) renamed successfully.");
    if (failed > 0)
        text += QStringLiteral(" ") + QStringLiteral("Unable to rename ") + QString::number(failed)
            + QStringLiteral(" file(s)");
    return text;
}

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
ConflictReport checkNow(const CFiles& plan, const ListedFolder* listed, const QString& folderPath);
// The check's marks on the rows, its count in the panel, its blocked records
// in the session; the count.
qint32 applyMarks(Workbench& bench, const ConflictReport& report);

} // namespace

void RunPreviewCommand(Workbench& bench, const std::function<bool()>& runGenerator)
{
    RunPreviewCommand(bench, [&runGenerator](const RowSource&) { return runGenerator(); });
}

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
        const QString caption = QStringLiteral("Generating Preview...");
        bench.View.ShowStatusMessage(caption, kMessagePanel);

        bool generated = false;
        {
            // The generators read the rows top down: the row asked about is
            // how far the preview got.
            ProgressReporter progress(bench.Progress, clock, caption, qint64(bench.Grid.Rows()) - 1);
            const ProgressRows rows(bench.Grid, progress);
            generated = runGenerator(rows);
        }
        if (generated) {
            const CFiles& plan = bench.Session.Plan;
            const qint32 count = plan.Count();
            // The folder is read for the check while the new names go into
            // the grid: neither changes the plan.
            std::future<ConflictReport> checked = std::async(std::launch::async,
                [&bench] { return checkNow(bench.Session.Plan, bench.Folder, bench.CurrentFolderPath); });
            {
                ProgressReporter progress(bench.Progress, clock, QStringLiteral("Showing Preview..."), count);
                FileGridModel::BatchUpdate batch(bench.Grid);
                for (qint32 i = 1; i <= count; ++i) {
                    progress.Step(i - 1);
                    const CFile& record = plan.Item(i);
                    if (!HasRow(bench.Grid, record.RowLocation))
                        throw WorkflowError(QStringLiteral("Subscript out of range"));
                    bench.Grid.SetTextMatrix(record.RowLocation, FileGridModel::ColNewFileName, record.NewFile);
                }
            }
            applyMarks(bench,
                RunBeside(bench.Progress, *clock, QStringLiteral("Checking New Names..."), bench.Ask,
                    [&](Prompter&) { return checked.get(); }));
            bench.View.ShowStatusMessage(QStringLiteral("Done."), kMessagePanel);
            busy.Release();
            bench.Session.UndoList = CFiles();
            bench.View.SetApplyEnabled(false);
            bench.View.SetUndoEnabled(false);
            if (count > 0)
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
        bench.Ask.Message(QStringLiteral("Unable to generate new file name.") + kTwoBreaks + description, kAppTitle,
            Prompter::Icon::Critical);
}

namespace {

QString FolderChangedText(const QString& folderPath)
{
    QString shown = folderPath;
    if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return QStringLiteral("The folder %1 has changed since it was listed.").arg(shown);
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

FolderFacts FactsOf(FolderRenamer& folder)
{
    FolderFacts facts;
    facts.CaseInsensitive = folder.CaseInsensitive();
    facts.NameTaken = [&folder](const QString& name) { return folder.Exists(name); };
    return facts;
}

// Counts the steps of a batch for its progress.
class ProgressSteps : public StepObserver {
public:
    explicit ProgressSteps(ProgressReporter& progress)
        : m_progress(progress)
    {
    }
    void StepRun(qint32, const BatchStep&, bool) override { m_progress.Step(++m_done); }
    void PutBack(const QString&, const QString&, bool) override { }

private:
    ProgressReporter& m_progress;
    qint64 m_done = 0;
};

// A batch that ran: its plan and what each step did.
struct RanBatch {
    BatchPlan Plan;
    BatchResult Result;
    qint64 HistoryId = 0; // the batch's id in the history, 0 without one
};

// Opens the current folder for renaming, plans the moves and writes the batch
// to the history beside the window (none of it has rows to count), then runs
// the steps with progress and records how the batch ended. nullopt when the
// user chose not to rename without history: nothing was renamed. *journaled
// is true while the history holds the batch as begun and not ended.
std::optional<RanBatch> runBatchCommand(Workbench& bench, ProgressClock* clock, const QString& caption,
    const QString& kind, std::vector<BatchMove> moves, qint64 undoes, bool* journaled)
{
    std::optional<FolderRenamer> renamer;
    std::optional<BatchPlan> madePlan;
    const bool begun = RunBeside(bench.Progress, *clock, caption, bench.Ask, [&](Prompter& ask) {
        renamer.emplace(bench.Folder, bench.CurrentFolderPath);
        madePlan.emplace(PlanBatch(std::move(moves), FactsOf(*renamer)));
        return BeginBatch(
            bench, ask, kind, [&] { return JournalStepsOf(*madePlan); }, undoes);
    });
    if (!begun)
        return std::nullopt;
    *journaled = true;
    const qint64 historyId = bench.History ? bench.History->Current() : 0;
    ProgressReporter progress(bench.Progress, clock, caption, qint64(madePlan->Steps.size()));
    ProgressSteps steps(progress);
    BatchResult result = RunBatch(*renamer, *madePlan, &steps);
    EndBatch(bench, QStringLiteral("Finished"), OutcomesOf(result));
    *journaled = false;
    return RanBatch {std::move(*madePlan), std::move(result), historyId};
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

ConflictReport checkNow(const CFiles& plan, const ListedFolder* listed, const QString& folderPath)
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
    listing.ForEachEntry
        = [folder](const std::function<void(const char*)>& visit) { return folder->ForEachEntry(visit); };
    return CheckConflicts(plan, listing);
}

ConflictReport checkPlan(Workbench& bench, ProgressClock& clock)
{
    return RunBeside(bench.Progress, clock, QStringLiteral("Checking New Names..."), bench.Ask,
        [&](Prompter&) { return checkNow(bench.Session.Plan, bench.Folder, bench.CurrentFolderPath); });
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

void RunApplyCommand(Workbench& bench, bool applyInSubFolder, const std::function<bool()>& subFolderPass)
{
    RenameSession& session = bench.Session;
    FileGridModel& grid = bench.Grid;
    if (!FolderUnchanged(bench))
        return;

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
        && bench.Ask.Message(QString::number(blockedCount)
                   + QStringLiteral(" of the planned names cannot be applied (see the marked rows). Rename the other "
                                    "files?"),
               kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo)
            != Prompter::Answer::Yes)
        return;

    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    QString description;
    // Failed records leave the plan once the batch is over (or stopped): one
    // pass instead of shifting the records behind each failure.
    std::vector<qint32> failed;
    // A walk that stopped half-way leaves some sub-folders renamed: a second
    // Apply would rename them again, so it needs a new preview first.
    bool walking = false;
    bool journaled = false; // begun and not yet ended
    if (bench.History)
        bench.History->StartCommand();
    try {
        BeginRenaming(bench, busy);
        grid.ClearConflictMarks();
        bench.View.ShowStatusMessage(QString(), kConflictsPanel);

        if (applyInSubFolder) {
            // No is the default: a stray Enter must not start renames that
            // cannot be undone.
            const Prompter::Answer answer
                = bench.Ask.Message(QStringLiteral("Files renamed in Sub Folders can't be undo.") + kTwoBreaks
                        + QStringLiteral("Are sure to rename files in Sub Folders?") + QStringLiteral("\r\n")
                        + QStringLiteral("This renames files in %1 sub folder(s).")
                              .arg(CountSubFolders(bench.CurrentFolderPath)),
                    kAppTitle, Prompter::Icon::Critical, Prompter::Buttons::YesNoDefaultNo);
            if (answer == Prompter::Answer::Yes) {
                bench.View.ShowStatusMessage(QStringLiteral("Renaming Files..."), kMessagePanel);
                walking = true;
                if (!subFolderPass()) {
                    if (bench.History && bench.History->Cancelled()) {
                        // Not without history: what was renamed stays, nothing more.
                        busy.Release();
                        if (session.RenamedCount > 0 || session.FailedCount > 0)
                            bench.View.SetApplyEnabled(false);
                        return;
                    }
                    throw WorkflowError(QString());
                }
                walking = false;
            }
        }

        bench.View.ShowStatusMessage(QStringLiteral("Renaming Files..."), kMessagePanel);
        {
            // Planned names are renamed inside the current folder only: a name
            // that is not a plain file name fails like any refused rename.
            std::vector<BatchMove> moves;
            moves.reserve(size_t(planned - blockedCount));
            for (qint32 i = 1; i <= planned; ++i) {
                if (blocked[size_t(i - 1)])
                    continue;
                const CFile& record = session.Plan.Item(i);
                // The plan's records stay as they are until the batch has run:
                // the moves refer to their names instead of holding their own.
                moves.push_back({MoveName::Borrowed(record.OriginalFile), MoveName::Borrowed(record.NewFile), i,
                    record.RowLocation});
            }
            const std::optional<RanBatch> ran = runBatchCommand(bench, clock, QStringLiteral("Renaming Files..."),
                QStringLiteral("Apply"), std::move(moves), 0, &journaled);
            if (!ran) {
                busy.Release();
                return;
            }
            const BatchPlan& batchPlan = ran->Plan;
            const BatchResult& result = ran->Result;

            std::vector<qint8> outcome(size_t(planned), 0); // 1 renamed, 0 failed
            for (size_t m = 0; m < batchPlan.Moves.size(); ++m)
                outcome[size_t(batchPlan.Moves[m].Record - 1)] = result.Renamed[m] ? 1 : 0;

            // Rows moved, sorted or renamed in place since the preview: each
            // status goes on the row that shows the record's file, or on none.
            RowFinder rows(grid);
            std::vector<int> rowOf(size_t(planned), 0);
            for (qint32 i = 1; i <= planned; ++i)
                rowOf[size_t(i - 1)]
                    = rows.RowShowing(session.Plan.Item(i).RowLocation, session.Plan.Item(i).OriginalFile);

            // Rows are written from the last record to the first, as the renames used to run.
            FileGridModel::BatchUpdate batch(grid);
            for (qint32 i = planned; i >= 1; --i) {
                const CFile& record = session.Plan.Item(i);
                const int r = rowOf[size_t(i - 1)];
                const bool renamed = outcome[size_t(i - 1)] == 1;
                CountOne(renamed ? session.RenamedCount : session.FailedCount);
                if (r != 0) {
                    // The row shows the name the file has now.
                    grid.SetTextMatrix(r, FileGridModel::ColFileName, renamed ? record.NewFile : record.OriginalFile);
                    MarkOutcome(
                        grid, r, renamed, QStringLiteral("Rename File (OK)"), QStringLiteral("Rename File (Error)"));
                }
                if (!renamed)
                    failed.push_back(i);
            }
        }
        session.Plan.RemovePositions(failed);
        session.UndoList = session.Plan;

        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
        busy.Release();
        bench.View.SetApplyEnabled(false);
        bench.View.SetUndoEnabled(true);
        return;
    } catch (const std::exception& e) {
        description = DescriptionOf(e);
        if (journaled)
            EndBatch(bench, QStringLiteral("Stopped"), QByteArray());
        session.Plan.RemovePositions(failed);
    }

    busy.Release();
    if (walking)
        bench.View.SetApplyEnabled(false);
    if (!session.LastErrorText.isEmpty())
        bench.Ask.Message(session.LastErrorText, kAppTitle, Prompter::Icon::Critical);
    else
        bench.Ask.Message(
            QStringLiteral("Unable to rename files.") + kTwoBreaks + description, kAppTitle, Prompter::Icon::Critical);
}

void RunUndoCommand(Workbench& bench)
{
    RenameSession& session = bench.Session;
    FileGridModel& grid = bench.Grid;
    if (!FolderUnchanged(bench))
        return;
    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    bool journaled = false; // begun and not yet ended
    qint64 undoBatch = 0;
    const qint64 undoes = bench.History ? bench.History->LastApply() : 0;
    if (bench.History)
        bench.History->StartCommand();
    try {
        BeginRenaming(bench, busy);
        bench.View.ShowStatusMessage(QStringLiteral("Undoing Rename Files..."), kMessagePanel);

        {
            const CFiles& undo = session.UndoList;
            const qint32 count = undo.Count();
            // The planner runs unchained moves from the last to the first; handed
            // over in reverse, the records go back from the first to the last.
            std::vector<BatchMove> moves;
            moves.reserve(size_t(count));
            for (qint32 i = count; i >= 1; --i) {
                const CFile& record = undo.Item(i);
                moves.push_back({MoveName::Borrowed(record.NewFile), MoveName::Borrowed(record.OriginalFile), i,
                    record.RowLocation});
            }
            const std::optional<RanBatch> ran = runBatchCommand(bench, clock, QStringLiteral("Undoing Rename Files..."),
                QStringLiteral("Undo"), std::move(moves), undoes, &journaled);
            if (!ran) {
                busy.Release();
                return;
            }
            undoBatch = ran->HistoryId;
            const BatchResult& result = ran->Result;

            RowFinder rows(grid);
            std::vector<int> rowOf(size_t(count), 0);
            for (qint32 i = 1; i <= count; ++i)
                rowOf[size_t(i - 1)] = rows.RowShowing(undo.Item(i).RowLocation, undo.Item(i).NewFile);

            FileGridModel::BatchUpdate batch(grid);
            for (qint32 i = 1; i <= count; ++i) {
                const CFile& record = undo.Item(i);
                const bool renamed = result.Renamed[size_t(count - i)];
                CountOne(renamed ? session.RenamedCount : session.FailedCount);
                const int r = rowOf[size_t(i - 1)];
                if (r == 0)
                    continue;
                grid.SetTextMatrix(r, FileGridModel::ColFileName, renamed ? record.OriginalFile : record.NewFile);
                MarkOutcome(grid, r, renamed, QStringLiteral("Undo (OK)"), QStringLiteral("Undo (Error)"));
            }
        }

        if (undoBatch && undoes && session.FailedCount == 0)
            bench.History->History().MarkUndone(undoes, undoBatch);
        busy.Release();
        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
        bench.View.SetUndoEnabled(false);
        return;
    } catch (const std::exception& e) {
        if (journaled)
            EndBatch(bench, QStringLiteral("Stopped"), QByteArray());
        busy.Release();
        bench.Ask.Message(QStringLiteral("Unable to undo rename files.") + kTwoBreaks + DescriptionOf(e), kAppTitle,
            Prompter::Icon::Information);
    }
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
    BatchJournal* history, Prompter* ask)
{
    const QString newName = grid.TextMatrix(row, FileGridModel::ColFileName);
    bool renamed = false;
    // The file stays in its folder: the new text must be a bare file name.
    if (folderPath.isEmpty())
        *error = QStringLiteral("No folder is selected.");
    else if (!IsPlainFileName(newName))
        *error = QStringLiteral("The new name is not a valid file name.");
    else
        renamed = history && ask ? RunEditRename(history, *ask, folderPath, original, newName, error)
                                 : RenameFileNoReplace(folderPath + original, folderPath + newName, error);
    if (renamed) {
        // The next preview builds names from this cell.
        grid.SetTextMatrix(row, FileGridModel::ColExtension, GetExtension(newName));
        return true;
    }
    grid.SetTextMatrix(row, FileGridModel::ColFileName, original);
    return false;
}
