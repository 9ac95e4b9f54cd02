#pragma once

#include "rules/generators.h"
#include "workflow/rulecontrols.h"

// The converted controls; throws WorkflowError when a text does not convert.
RuleArgs RuleArgsOf(const RuleControls& controls);

// More lines than files for the list rule: "5 lines for 3 checked files.";
// "" when the lines fit (no file to name: nothing to say, as with every rule).
QString ListMismatch(const RuleArgs& args, qsizetype files);
