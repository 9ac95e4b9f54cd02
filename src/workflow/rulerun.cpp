#include "workflow/rulerun.h"

#include "workflow/foldersession.h"

#include <QCoreApplication>

RuleArgs RuleArgsOf(const RuleControls& controls)
{
    RuleArgs args;
    QString error;
    if (!ConvertRuleControls(controls, args, &error))
        throw WorkflowError(error);
    return args;
}

QString ListMismatch(const RuleArgs& args, qsizetype files)
{
    const auto* list = std::get_if<ListArgs>(&args);
    if (!list || files == 0 || list->Lines.size() <= files)
        return QString();
    return QCoreApplication::translate("RuleRun", "%1 lines for %2 checked files.").arg(list->Lines.size()).arg(files);
}
