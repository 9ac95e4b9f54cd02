#include "workflow/rulerun.h"

#include "workflow/foldersession.h"

RuleArgs RuleArgsOf(const RuleControls& controls)
{
    RuleArgs args;
    QString error;
    if (!ConvertRuleControls(controls, args, &error))
        throw WorkflowError(error);
    return args;
}
