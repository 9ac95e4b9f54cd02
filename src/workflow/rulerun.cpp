#include "workflow/rulerun.h"

#include "workflow/commands.h"
#include "workflow/filedates.h"

namespace {

RuleArgs convert(const RuleControls& controls)
{
    RuleArgs args;
    QString error;
    if (!ConvertRuleControls(controls, args, &error))
        throw WorkflowError(error);
    return args;
}

} // namespace

bool RunRulePreview(RenameSession& session, FileGridModel& grid, const SequenceLimits& limits,
    const RuleControls& controls, const QString& folderPath)
{
    RuleArgs args = convert(controls);
    const std::shared_ptr<const FolderFileDates> dates = AttachFileDates(args, folderPath);
    const bool done = RunPreviewGenerator(session, grid, limits, args);
    FileGridModel::BatchUpdate batch(grid);
    for (int r = 1; r < grid.Rows(); ++r)
        grid.SetRowToolTip(r, dates ? dates->Note(grid.FileNameCell(r)) : QString());
    return done;
}

bool RunRuleInFolder(RenameSession& session, FileList& listing, const SequenceLimits& limits,
    const RuleControls& controls, const QString& folderPath)
{
    RuleArgs args = convert(controls);
    QString error;
    if (!listing.SetPath(folderPath, &error))
        throw WorkflowError(error);
    AttachFileDates(args, folderPath);
    return RunFolderGenerator(session, listing, limits, args);
}
