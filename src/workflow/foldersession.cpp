#include "workflow/foldersession.h"

#include <QCoreApplication>
#include <QSet>

#include "settings/globalsettings.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelistloader.h"
#include "workflow/historycommands.h"
#include "workflow/rulerun.h"
#include "workflow/subfolderwalk.h"

#include <cerrno>

FolderSession::FolderSession(FileGridModel& grid, const GlobalSettingsRecord& settings)
    : m_grid(grid)
    , m_settings(settings)
{
    m_subFolderFiles.SetPattern(QStringLiteral("*.*"));
}

bool FolderSession::Open(const QString& folderPath, QString* error)
{
    QString path = folderPath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_folderPath = path;
    if (!m_listed.Open(path)) {
        if (error)
            *error = SystemErrorText(errno);
        m_grid.SetRows(1);
        return false;
    }
    return Reload(error);
}

bool FolderSession::Reload(QString* error)
{
    if (!m_listed.IsOpen() || !listWatched(error)) {
        // Rows of another folder must not be planned inside this one.
        m_grid.SetRows(1);
        return false;
    }
    // The grid holds the rows; the list is kept for its pattern and folder.
    m_file1.ForgetEntries();
    return true;
}

bool FolderSession::listWatched(QString* error)
{
    // The read also keeps every name of the folder, and the folder's watch
    // tells what changes after it: the check of new names reads no more.
    m_listed.BeginNames();
    FolderNames names;
    m_file1.KeepFolderNames(&names);
    const bool listed = LoadFileList(m_grid, m_file1, m_folderPath, error, m_progress, m_clock, m_listed.Descriptor());
    m_file1.KeepFolderNames(nullptr);
    if (listed)
        m_listed.SetNames(std::move(names));
    return listed;
}

FolderSession::PatternChange FolderSession::CommitPattern(const QString& pattern, Prompter& ask, WorkflowView& view)
{
    if (pattern == m_file1.Pattern())
        return PatternChange::Unchanged;
    if (!m_file1.SetPattern(pattern))
        return PatternChange::Invalid;
    if (m_folderPath.isEmpty())
        return PatternChange::NoFolder;
    if (!listWatched(nullptr))
        return PatternChange::Invalid;
    m_file1.ForgetEntries();
    // The plan's rows are gone; the undo list names its files and stays.
    Workbench bench = Bench(ask, view);
    PlanInvalidated(bench);
    return PatternChange::Relisted;
}

Workbench FolderSession::Bench(Prompter& ask, WorkflowView& view, const QString& ruleTab, BatchStop* stop)
{
    Workbench bench {m_grid, m_state, ask, view, m_folderPath, m_settings.ForeColor};
    m_state.SafeNames = m_settings.SafeNames;
    bench.Progress = m_progress;
    bench.Clock = m_clock;
    bench.History = m_history;
    bench.RuleTab = ruleTab;
    bench.Folder = &m_listed;
    bench.Stop = stop;
    return bench;
}

void FolderSession::Preview(Prompter& ask, WorkflowView& view, const RuleControls& controls, bool live, BatchStop* stop)
{
    Workbench bench = Bench(ask, view, RuleTabKeyText(controls.Tab), stop);
    bench.LivePreview = live;
    bench.NewFiles = NewFilesSinceListing();
    RunPreviewCommand(bench, [this, &controls](const RowSource& rows) {
        return RunRulePreview(
            m_state, rows, m_grid, LimitsOf(m_settings), controls, m_folderPath, m_listed.Descriptor());
    });
}

qint64 FolderSession::NewFilesSinceListing() const
{
    if (!m_listed.KnowsNames())
        return 0;
    const std::vector<QByteArray> appeared = m_listed.AppearedNames();
    if (appeared.empty())
        return 0;
    // Names the grid shows already (this folder's own renames) are not new.
    QSet<QString> shown;
    for (int r = 1; r < m_grid.Rows(); ++r)
        shown.insert(m_grid.TextMatrix(r, FileGridModel::ColFileName));
    qint64 count = 0;
    for (const QByteArray& raw : appeared) {
        const QString name = DecodeFileName(raw);
        count += !name.startsWith(QLatin1Char('.')) && m_file1.Matches(name) && !shown.contains(name);
    }
    return count;
}

CommandReport FolderSession::Apply(Prompter& ask, WorkflowView& view, const QString& ruleTab, bool applyInSubFolder,
    const std::function<RuleArgs()>& ruleArgs, BatchStop* stop)
{
    Workbench bench = Bench(ask, view, ruleTab, stop);
    return RunApplyCommand(
        bench, applyInSubFolder,
        [&] {
            if (m_folderPath.isEmpty())
                return true;
            // Each folder is one batch, journaled when there is a history.
            SubFolderBatches batches(m_history, ask, ruleTab, m_state.CheckBeforeEach);
            SteadyProgressClock steady;
            ProgressReporter progress(m_progress, m_clock ? m_clock : &steady,
                QCoreApplication::translate("Commands", "Renaming Files in Sub Folders... folder"), 0);
            qint64 folders = 0;
            // The rule is read once per folder: that is when the pass enters the next one.
            return RunSubFolderPass(
                m_folderPath, m_subFolderFiles, m_state, LimitsOf(m_settings),
                [&] {
                    progress.Step(++folders);
                    return ruleArgs();
                },
                &batches, m_listed.Descriptor());
        },
        [&] {
            // The walk itself reports a folder it cannot read; the question only
            // goes without its details then.
            try {
                qint64 total = 0;
                const auto lines = PreviewSubFolderPass(m_folderPath, LimitsOf(m_settings), ruleArgs,
                    m_listed.Descriptor(), kSubFolderDetailLines, &total, m_settings.SafeNames);
                return SubFolderDetailsText(lines, total);
            } catch (const WorkflowError&) {
                return QString();
            }
        });
}

CommandReport FolderSession::Undo(Prompter& ask, WorkflowView& view, BatchStop* stop)
{
    Workbench bench = Bench(ask, view, QString(), stop);
    return RunUndoCommand(bench);
}

bool FolderSession::RenameEdited(int row, const QString& original, QString* error, Prompter& ask)
{
    return RenameEditedName(m_grid, row, m_folderPath, original, error, m_history, &ask, &m_listed);
}
