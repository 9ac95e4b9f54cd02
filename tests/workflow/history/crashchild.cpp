// The program's Apply with its history, in a process of its own that the
// crash test kills while it renames. Usage: history_crash_child FOLDER/
// The folder holds f00000.dat ... and the plan is CrashPlan's.
#include "common/scriptedprompter.h"
#include "common/silentview.h"
#include "crashplan.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    GlobalSettingsRecord settings;
    FileGridModel grid;
    FolderSession session(grid, settings);
    if (!session.Open(folder))
        return 3;
    grid.SetAllCheckStates(FileGridModel::Checked);
    QStringList names;
    for (int r = 1; r < grid.Rows(); ++r)
        names << CrashPlan::NewName(r - 1);

    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    session.SetHistory(&history);
    ScriptedPrompter ask; // answers No: without history nothing is renamed
    SilentView view;
    session.Preview(ask, view, ListArgs {names, true}, QStringLiteral("AlphaNumeric"));
    const CommandReport report = session.Apply(ask, view, false);
    std::printf("%lld %lld\n", static_cast<long long>(report.Count(RecordOutcome::Renamed)),
        static_cast<long long>(report.Count(RecordOutcome::Failed) + report.Count(RecordOutcome::Blocked)));
    return ask.messages.isEmpty() ? 0 : 4;
}
