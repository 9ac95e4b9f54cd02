#include "workflow/commands.h"

#include "rules/records/fileops.h"

#include <limits>

namespace {

const QString kMessagePanel = QStringLiteral("Message");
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

QString Summary(qint32 renamed, qint32 failed)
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
            bench.View.ShowStatusMessage(QStringLiteral("Done."), kMessagePanel);
            busy.Release();
            bench.View.SetApplyEnabled(false);
            bench.View.SetUndoEnabled(false);
            if (count > 0)
                bench.View.SetApplyEnabled(true);
            return;
        }
    } catch (const std::exception& e) {
        description = DescriptionOf(e);
    }

    busy.Release();
    if (!bench.Session.LastErrorText.isEmpty())
        bench.Ask.Message(bench.Session.LastErrorText, kAppTitle, Prompter::Icon::Critical);
    else
        bench.Ask.Message(QStringLiteral("Unable to generate new file name.") + kTwoBreaks + description, kAppTitle,
            Prompter::Icon::Critical);
}

void RunApplyCommand(Workbench& bench, bool applyInSubFolder, const std::function<bool()>& subFolderPass)
{
    RenameSession& session = bench.Session;
    FileGridModel& grid = bench.Grid;
    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    QString description;
    // Failed records leave the plan once the loop is over (or stopped): one
    // pass instead of shifting the records behind each failure.
    std::vector<qint32> failed;
    // A walk that stopped half-way leaves some sub-folders renamed: a second
    // Apply would rename them again, so it needs a new preview first.
    bool walking = false;
    try {
        BeginRenaming(bench, busy);

        if (applyInSubFolder) {
            const Prompter::Answer answer
                = bench.Ask.Message(QStringLiteral("Files renamed in Sub Folders can't be undo.") + kTwoBreaks
                        + QStringLiteral("Are sure to rename files in Sub Folders?"),
                    kAppTitle, Prompter::Icon::Critical, Prompter::Buttons::YesNo);
            if (answer == Prompter::Answer::Yes) {
                bench.View.ShowStatusMessage(QStringLiteral("Renaming Files..."), kMessagePanel);
                walking = true;
                if (!subFolderPass())
                    throw WorkflowError(QString());
                walking = false;
            }
        }

        bench.View.ShowStatusMessage(QStringLiteral("Renaming Files..."), kMessagePanel);
        {
            // Planned names are renamed inside the current folder only: a name
            // that is not a plain file name fails like any refused rename.
            FolderRenamer folder(bench.CurrentFolderPath);
            FileGridModel::BatchUpdate batch(grid);
            const qint32 count = session.Plan.Count();
            ProgressReporter progress(bench.Progress, clock, QStringLiteral("Renaming Files..."), count);
            for (qint32 i = count; i >= 1; --i) {
                progress.Step(count - i);
                const CFile& record = session.Plan.Item(i);
                const int r = record.RowLocation;
                // A grid refilled since the preview may have fewer rows: the file
                // named in the plan is still renamed, only its cells are missing.
                const bool rowShown = HasRow(grid, r);
                if (rowShown)
                    grid.SetTextMatrix(
                        r, FileGridModel::ColFileName, grid.TextMatrix(r, FileGridModel::ColNewFileName));
                const bool renamed = folder.Rename(record.OriginalFile, record.NewFile);
                CountOne(renamed ? session.RenamedCount : session.FailedCount);
                if (rowShown)
                    MarkOutcome(
                        grid, r, renamed, QStringLiteral("Rename File (OK)"), QStringLiteral("Rename File (Error)"));
                if (!renamed)
                    failed.push_back(i);
            }
        }
        session.Plan.RemovePositions(failed);

        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
        busy.Release();
        bench.View.SetApplyEnabled(false);
        bench.View.SetUndoEnabled(true);
        return;
    } catch (const std::exception& e) {
        description = DescriptionOf(e);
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
    BusyPointer busy(bench.View);
    SteadyProgressClock steady;
    ProgressClock* clock = bench.Clock ? bench.Clock : &steady;
    try {
        BeginRenaming(bench, busy);
        bench.View.ShowStatusMessage(QStringLiteral("Undoing Rename Files..."), kMessagePanel);

        {
            FolderRenamer folder(bench.CurrentFolderPath);
            FileGridModel::BatchUpdate batch(grid);
            const qint32 count = session.Plan.Count();
            ProgressReporter progress(bench.Progress, clock, QStringLiteral("Undoing Rename Files..."), count);
            for (qint32 i = 1; i <= count; ++i) {
                progress.Step(i - 1);
                const CFile& record = session.Plan.Item(i);
                const int r = record.RowLocation;
                const bool rowShown = HasRow(grid, r);
                if (rowShown)
                    grid.SetTextMatrix(r, FileGridModel::ColFileName, record.OriginalFile);
                const bool renamed = folder.Rename(record.NewFile, record.OriginalFile);
                if (rowShown)
                    MarkOutcome(grid, r, renamed, QStringLiteral("Undo (OK)"), QStringLiteral("Undo (Error)"));
                CountOne(renamed ? session.RenamedCount : session.FailedCount);
            }
        }

        busy.Release();
        bench.View.ShowStatusMessage(Summary(session.RenamedCount, session.FailedCount), kMessagePanel);
        bench.View.SetUndoEnabled(false);
        return;
    } catch (const std::exception& e) {
        busy.Release();
        bench.Ask.Message(QStringLiteral("Unable to undo rename files.") + kTwoBreaks + DescriptionOf(e), kAppTitle,
            Prompter::Icon::Information);
    }
}
