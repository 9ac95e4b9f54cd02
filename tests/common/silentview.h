#pragma once

#include "workflow/workflowview.h"

// A view that shows nothing: for the children that run a command in a
// process of their own and report by their output.
class SilentView : public WorkflowView {
public:
    void ShowStatusMessage(const QString&, const QString&) override { }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }
};
