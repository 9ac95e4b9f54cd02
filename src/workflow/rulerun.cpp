#include "workflow/rulerun.h"

#include "workflow/commands.h"
#include "workflow/filedates.h"
#include "workflow/filevalues.h"

#include "rules/names.h"

#include <QCoreApplication>

namespace {

// More lines than checked rows: the list does not fit the files, and nothing
// is planned. The rows are counted up to the lines' count only.
bool listFitsRows(RenameSession& session, const RowSource& rows, const ListArgs& list)
{
    qsizetype checked = 0;
    for (int r = 1; r < rows.Rows() && checked < list.Lines.size(); ++r)
        checked += rows.IsRowChecked(r) ? 1 : 0;
    // With no row checked there is nothing to name, as with every rule.
    if (checked == list.Lines.size() || checked == 0)
        return true;
    session.LastErrorText
        = QCoreApplication::translate("RuleRun", "%1 lines for %2 checked files.").arg(list.Lines.size()).arg(checked);
    return false;
}

} // namespace

RuleArgs RuleArgsOf(const RuleControls& controls)
{
    RuleArgs args;
    QString error;
    if (!ConvertRuleControls(controls, args, &error))
        throw WorkflowError(error);
    return args;
}

bool RunRulePreview(RenameSession& session, const RowSource& rows, FileGridModel& grid, const SequenceLimits& limits,
    const RuleControls& controls, const QString& folderPath, int folderFd)
{
    RuleArgs args = RuleArgsOf(controls);
    const std::shared_ptr<const FolderFileDates> dates = AttachFileDates(args, folderPath, folderFd);
    AttachFileValues(args, folderPath, folderFd);
    // The rows are the grid's; it is counted without stepping their progress.
    const auto* list = std::get_if<ListArgs>(&args);
    const bool done = (!list || listFitsRows(session, grid, *list)) && RunPreviewGenerator(session, rows, limits, args);
    FileGridModel::BatchUpdate batch(grid);
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetRowToolTip(r, dates ? dates->Note(grid.FileNameCell(r)) : QString());
    return done;
}

void ShowExtensions(FileGridModel& grid)
{
    FileGridModel::BatchUpdate batch(grid);
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, FileGridModel::ColExtension, GetExtension(grid.FileNameCell(r)));
}
