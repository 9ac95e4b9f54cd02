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
#include "common/silentview.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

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
    GlobalSettingsRecord settings;
    FileGridModel grid;
    FolderSession session(grid, settings);
    if (!session.Open(folder))
        return 3;
    // The plan's files at the top of the grid in its order, named by a list.
    std::vector<int> order;
    QStringList names;
    for (const auto& [from, to] : plan) {
        int row = 1;
        while (row < grid.Rows() && grid.TextMatrix(row, FileGridModel::ColFileName) != from)
            ++row;
        if (row == grid.Rows())
            return 3;
        order.push_back(row);
        names << to;
    }
    for (int row = 1; row < grid.Rows(); ++row)
        if (std::find(order.cbegin(), order.cend(), row) == order.cend())
            order.push_back(row);
    grid.SetRowOrder(order);
    grid.SetAllCheckStates(FileGridModel::Unchecked);
    for (int row = 1; row <= int(plan.size()); ++row)
        grid.SetCheckState(row, FileGridModel::Checked);
    std::printf("%s\n", qPrintable(ArrangementName(ChooseArrangement(session.Store().FolderFd(0)))));
    Journal journal;
    journal.Open(Journal::DefaultPath());
    BatchJournal history(journal);
    session.SetHistory(&history);
    ScriptedPrompter ask;
    SilentView view;
    session.Preview(ask, view, ListArgs {names, true}, QStringLiteral("AlphaNumeric"));
    const CommandReport report = session.Apply(ask, view, false);
    if (!report.Ran() || report.Outcomes.size() != size_t(plan.size()))
        return 4;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const QString move = plan[i].first + QLatin1Char('>') + plan[i].second;
        if (report.Outcomes[size_t(i)] == RecordOutcome::Renamed)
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
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3)
        return apply(args[1], args[2]);
    return 2;
}
