#include "workflow/rulerun.h"

#include "workflow/commands.h"
#include "workflow/filedates.h"
#include "workflow/filevalues.h"

#include "rules/names.h"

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
    const bool done = RunPreviewGenerator(session, rows, limits, args);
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
