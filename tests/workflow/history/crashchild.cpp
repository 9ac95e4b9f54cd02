// The program's Apply with its history, in a process of its own that the
// crash test kills while it renames. Usage: history_crash_child FOLDER/
// The folder holds f00000.dat ... and the plan is CrashPlan's.
#include "common/scriptedprompter.h"
#include "crashplan.h"
#include "workflow/commands.h"
#include "workflow/filelist.h"
#include "workflow/filelistloader.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

class SilentView : public WorkflowView {
public:
    void ShowStatusMessage(const QString&, const QString&) override { }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    FileGridModel grid;
    FileList file1;
    if (!LoadFileList(grid, file1, folder))
        return 3;
    RenameSession session;
    const int count = grid.Rows() - 1;
    for (int r = 1; r <= count; ++r)
        session.Plan.Add(CFile {grid.TextMatrix(r, FileGridModel::ColFileName), CrashPlan::NewName(r - 1), r});

    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    ScriptedPrompter ask; // answers No: without history nothing is renamed
    SilentView view;
    Workbench bench {grid, session, ask, view, folder, 0};
    bench.History = &history;
    bench.RuleTab = QStringLiteral("AlphaNumeric");
    RunApplyCommand(bench, false, [] { return true; });
    std::printf("%d %d\n", session.RenamedCount, session.FailedCount);
    return ask.messages.isEmpty() ? 0 : 4;
}
