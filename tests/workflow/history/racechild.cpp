// The race test's child: the program's Apply with its history, in a process
// of its own into which the race shim is preloaded.
//   race_child FOLDER/ PLAN      Apply of PLAN (lines "old<TAB>new")
// Prints the arrangement the batch gets, then one line per planned move:
// "old>new renamed" or "old>new failed: REASON". With TORVANE_RACE_NO_LANDLOCK
// set, the child first forbids itself the Landlock calls (a seccomp filter
// answers ENOSYS), as a sandbox may.
#include "base/batchplan.h"
#include "common/nolandlock.h"
#include "common/scriptedprompter.h"
#include "workflow/commands.h"
#include "workflow/filelist.h"
#include "workflow/filelistloader.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QFile>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

class SilentView : public WorkflowView {
public:
    void ShowStatusMessage(const QString&, const QString&) override { }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }
};

int apply(const QString& folder, const QString& planFile)
{
    QFile planText(planFile);
    if (!planText.open(QIODevice::ReadOnly))
        return 3;
    QList<QPair<QString, QString>> plan;
    for (const QByteArray& line : planText.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            plan.append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1])});
    }
    FileGridModel grid;
    FileList file1;
    ListedFolder listed;
    if (!listed.Open(folder) || !LoadFileList(grid, file1, folder, nullptr, nullptr, nullptr, listed.Descriptor()))
        return 3;
    RenameSession session;
    for (const auto& [from, to] : plan)
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, FileGridModel::ColFileName) == from)
                session.Plan.Add(CFile {from, to, r});
    if (session.Plan.Count() != plan.size())
        return 3;
    std::printf("%s\n", qPrintable(ArrangementName(ChooseArrangement(listed.Descriptor()))));
    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    ScriptedPrompter ask;
    SilentView view;
    Workbench bench {grid, session, ask, view, folder, 0};
    bench.History = &history;
    bench.Folder = &listed;
    bench.RuleTab = QStringLiteral("AlphaNumeric");
    const CommandReport report = RunApplyCommand(bench, false, [] { return true; });
    if (!report.Ran || report.Outcomes.size() != size_t(plan.size()))
        return 4;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const QString move = plan[i].first + QLatin1Char('>') + plan[i].second;
        if (report.Outcomes[size_t(i)] == CommandReport::Outcome::Renamed)
            std::printf("%s renamed\n", qPrintable(move));
        else
            std::printf("%s failed: %s\n", qPrintable(move),
                qPrintable(RenameErrorText(report.Errors[size_t(i)], plan[i].second)));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("TORVANE_RACE_NO_LANDLOCK") && !ForbidLandlock(ENOSYS))
        return 5;
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3)
        return apply(args[1], args[2]);
    return 2;
}
