#pragma once

#include "rules/generators.h"
#include "rules/records/prompter.h"
#include "workflow/filegridmodel.h"
#include "workflow/folderitem.h"
#include "workflow/progress.h"
#include "workflow/subfolderwalk.h"

#include <QString>

#include <functional>
#include <stdexcept>

// What Preview, Apply and Undo need of the main window besides the grid.
class WorkflowView {
public:
    virtual ~WorkflowView() = default;
    virtual void ShowStatusMessage(const QString& sData, const QString& sPanelKey) = 0;
    virtual void SetBusy(bool busy) = 0; // busy pointer on / default pointer
    virtual void SetApplyEnabled(bool enabled) = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
};

// The main window's renaming state, lent to the commands.
struct Workbench {
    FileGridModel& Grid;
    RenameSession& Session;
    Prompter& Ask;
    WorkflowView& View;
    QString CurrentFolderPath; // ends in "/"
    qint32 ForeColor = 0; // the grid text colour of the settings
    // Progress of the long loops; none shown without a view. The clock runs
    // from the start of the command (nullptr: the command starts its own).
    ProgressView* Progress = nullptr;
    ProgressClock* Clock = nullptr;
};

// An error that ends a command (a rule box that does not convert, a folder
// that cannot be listed); its text is the description shown to the user.
class WorkflowError : public std::runtime_error {
public:
    explicit WorkflowError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }
    QString Description() const { return m_description; }

private:
    QString m_description;
};

// Preview after ValidateRuleInput passed. runGenerator converts the rule
// inputs and calls the tab's preview generator; it returns the generator's
// result, or throws WorkflowError when an input does not convert.
void RunPreviewCommand(Workbench& bench, const std::function<bool()>& runGenerator);
// The same, handing runGenerator the grid to read: through it the preview
// shows how far the generator got.
void RunPreviewCommand(Workbench& bench, const std::function<bool(const RowSource& rows)>& runGenerator);

// Apply. subFolderPass is asked for only when applyInSubFolder is on and the
// user agreed; it returns RenameSubFolderFiles's result or throws WorkflowError.
void RunApplyCommand(Workbench& bench, bool applyInSubFolder, const std::function<bool()>& subFolderPass);

void RunUndoCommand(Workbench& bench);
