#pragma once

#include "rules/generators.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"
#include "workflow/rulecontrols.h"

#include <QString>

// The two ways the main window and the command line run the rule of the
// controls: both convert the controls (throwing WorkflowError when a text
// does not convert) and give the rule each file's own date from the folder
// being renamed where it asks for one.

// The preview generator over the grid's checked rows of the folder
// folderPath. Every row's tooltip says where a file's own date could not be
// had ("" for the others).
bool RunRulePreview(RenameSession& session, FileGridModel& grid, const SequenceLimits& limits,
    const RuleControls& controls, const QString& folderPath);

// The folder generator over every file of folderPath with listing's pattern;
// listing is re-read first (throwing WorkflowError when it cannot be).
bool RunRuleInFolder(RenameSession& session, FileList& listing, const SequenceLimits& limits,
    const RuleControls& controls, const QString& folderPath);
