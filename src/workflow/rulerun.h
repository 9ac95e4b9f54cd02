#pragma once

#include "rules/generators.h"
#include "workflow/filegridmodel.h"
#include "workflow/rulecontrols.h"

#include <QString>

// The rule of the controls as the main window and the command line run it.

// The converted controls; throws WorkflowError when a text does not convert.
RuleArgs RuleArgsOf(const RuleControls& controls);

// The preview generator over the checked rows of rows (the grid itself or a
// view of it) of the folder folderPath, each file's own date read from that
// folder (through folderFd, the listed folder's descriptor, when given)
// where the rule asks for one. Every row of grid gets as its tooltip where a
// file's own date could not be had ("" for the others). A template reads the
// files' values through folderFd too (-1: it opens folderPath). A list of
// new names with more lines than checked rows plans nothing: false, with
// session.LastErrorText saying so.
bool RunRulePreview(RenameSession& session, const RowSource& rows, FileGridModel& grid, const SequenceLimits& limits,
    const RuleControls& controls, const QString& folderPath, int folderFd = -1);

// Writes every row's "Extension" cell afresh from its name, as names split
// now (after "Extension after the last dot" changed).
void ShowExtensions(FileGridModel& grid);
