#pragma once

#include "common/disksnapshot.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "rules/generators.h"
#include "workflow/commands.h"
#include "workflow/filelist.h"
#include "workflow/filelistloader.h"

#include <QDir>
#include <QString>

// Keeps what the commands last showed: the "Message" panel and whether Apply
// and Undo are enabled.
class RecordingWorkflowView : public WorkflowView {
public:
    void ShowStatusMessage(const QString& sData, const QString& sPanelKey) override
    {
        if (sPanelKey == QStringLiteral("Message"))
            message = sData;
    }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool enabled) override { applyEnabled = enabled; }
    void SetUndoEnabled(bool enabled) override { undoEnabled = enabled; }

    QString message;
    bool applyEnabled = false;
    bool undoEnabled = false;
};

// What the commands work on, with the current folder "work/" inside a
// temporary root, so that the root's snapshot also sees files that leave
// the folder. Members added by a derived fixture (mount guards) end before
// the root is removed.
struct WorkflowBench {
    TempFolder root;
    QString work = root.Path() + QStringLiteral("work/");
    FileGridModel grid;
    RenameSession session;
    ScriptedPrompter ask;
    RecordingWorkflowView view;
    FileList file1;
    ListedFolder listed; // opened by LoadAndCheckAll, as the window opens it when it lists
    Workbench bench {grid, session, ask, view, work, 0, nullptr, nullptr, &listed};

    WorkflowBench() { QDir().mkpath(work); }
    WorkflowBench(const WorkflowBench&) = delete;
    WorkflowBench& operator=(const WorkflowBench&) = delete;

    bool LoadAndCheckAll()
    {
        if (!LoadFileList(grid, file1, work) || !listed.Open(work))
            return false;
        grid.SetAllCheckStates(FileGridModel::Checked);
        return true;
    }
    void Preview(const RuleArgs& args)
    {
        RunPreviewCommand(bench, [&] { return RunPreviewGenerator(session, grid, SequenceLimits {}, args); });
    }
    void Apply()
    {
        RunApplyCommand(bench, false, [] { return true; });
    }
    void Undo() { RunUndoCommand(bench); }
    DiskSnapshot Snapshot() const { return DiskSnapshot::Take(root.Path()); }
};
