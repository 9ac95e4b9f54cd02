#pragma once

#include "rules/generators.h"
#include "workflow/rulecontrols.h"

// The converted controls; throws WorkflowError when a text does not convert.
RuleArgs RuleArgsOf(const RuleControls& controls);
