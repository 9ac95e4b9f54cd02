// Times the sub-folder walk of Apply: 100 sub-folders of 1,000 files each,
// renamed with a prefix through the real walk (each folder listed and named
// by the folder loop) and its batches,
// beside a plain loop of opendir, readdir, a sort and renameat2 over the
// same folders in the same run; and the same walk with the rename history
// on (each folder a journaled batch, the history on the same file system),
// with its folders listed, named and renamed several at once as Apply does,
// and one at a time; and the program itself as a whole process,
// `torvane --rule-set NAME --apply --sub-folders FOLDER`, start to exit.
//
//   torvane_bench_subfolders [--runs N] [--stages] [--program PATH]

#include "benchtools.h"
#include "benchtree.h"

#include "base/prompter.h"
#include "base/stagetimes.h"
#include "rules/generators.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"
#include "workflow/historycommands.h"
#include "workflow/subfolderwalk.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::CheckTreePrefix;
using bench::Clock;
using bench::Fail;
using bench::kTreeFilesPerFolder;
using bench::kTreeFolders;
using bench::MakeTree;
using bench::Median;
using bench::NoQuestions;
using bench::Seconds;
using bench::TreeRenameLoop;

// The program's walk, as Apply runs it with the prefix rule: the current
// folder opened, its sub-folders listed and named, and the folders' batches
// renamed on threads folders at once; with a history, each folder's batch
// journaled in it as one command, as Apply does.
void ProgramWalk(const QString& root, const QString& prefix, BatchJournal* history, int threads)
{
    const RuleArgs args = PrefixSuffixArgs {prefix, QString()};
    NoQuestions ask;
    const UniqueFd folder(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        Fail("open " + root.toStdString());
    if (history)
        history->StartCommand();
    const BatchGroup group(history);
    const SubFolderWalk walk
        = WalkSubFolders(folder.get(), root + QLatin1Char('/'), SequenceLimits {}, args, kSubFolderDepth, threads);
    if (walk.Folders.size() != size_t(kTreeFolders) || walk.StoppedAt >= 0)
        Fail("walk found " + std::to_string(walk.Folders.size()) + " folders");
    const SubFolderRun run = RunSubFolderBatches(walk, history, ask, QStringLiteral("PrefixSuffix"), false, threads);
    const SubFolderCounts& c = run.Counts;
    if (run.Cancelled || run.EndNotRecorded || c.Failed != 0 || c.NotTried != 0
        || c.Renamed != kTreeFolders * kTreeFilesPerFolder)
        Fail("walk renamed " + std::to_string(c.Renamed) + ", failed " + std::to_string(c.Failed));
}

// The program as a user runs it, renaming the tree with the saved rule set
// named prefix (whose prefix it is), its settings and history in config.
void ProgramProcess(const QString& program, const QString& root, const QString& config, const QString& prefix)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_STATE_HOME"), config + QStringLiteral("/state"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program,
        {QStringLiteral("--rule-set"), prefix, QStringLiteral("--apply"), QStringLiteral("--sub-folders"), root});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Fail("the program ended with " + std::to_string(p.exitCode()) + ": " + p.readAllStandardError().toStdString());
}

void RunOn(const char* fsName, const QString& base, int runs, bool stages, const QString& program)
{
    QTemporaryDir tmp(base + QStringLiteral("/torvane-bench-XXXXXX"));
    if (!tmp.isValid())
        Fail("temporary folder in " + base.toStdString());
    const std::string root = QFile::encodeName(tmp.path()).toStdString();
    MakeTree(root);
    // The command line renames nothing without a file of the folder's own.
    ::close(::open((root + "/top.dat").c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644));
    QTemporaryDir config(base + QStringLiteral("/torvane-bench-config-XXXXXX"));
    if (!config.isValid() || !QDir().mkpath(config.filePath(QStringLiteral("torvane"))))
        Fail("a settings folder in " + base.toStdString());
    {
        QFile sets(config.filePath(QStringLiteral("torvane/RuleSets.ini")));
        if (!sets.open(QIODevice::WriteOnly)
            || sets.write("[p]\nTab=PrefixSuffix\nSaved=2027-01-04T09:00:00.000Z\ntxtPrefix=\"p\"\n") < 0)
            Fail("write the rule set");
    }
    QTemporaryDir state(base + QStringLiteral("/torvane-bench-state-XXXXXX"));
    Journal journal;
    if (!state.isValid() || !journal.Open(state.filePath(QStringLiteral("history.sqlite3"))))
        Fail("open a history in " + base.toStdString());
    BatchJournal history(journal);

    // Every run adds one letter before each name: "w" by the walk, "h" by
    // the walk with history, "s" by that walk one folder at a time, "b" by
    // the baseline, in turns.
    const int threads = SubFolderThreads();
    struct Row {
        std::string Label;
        std::string Letter;
        std::function<void()> Run;
        std::vector<double> Times;
    };
    std::vector<Row> rows {
        {"walk, " + std::to_string(threads) + " folders at once", "w",
            [&] { ProgramWalk(tmp.path(), QStringLiteral("w"), nullptr, threads); }, {}},
        {"walk with history, " + std::to_string(threads) + " folders at once", "h",
            [&] { ProgramWalk(tmp.path(), QStringLiteral("h"), &history, threads); }, {}},
        {"walk with history, one folder at a time", "s",
            [&] { ProgramWalk(tmp.path(), QStringLiteral("s"), &history, 1); }, {}},
        {"the program as a process, with history", "p",
            [&] { ProgramProcess(program, tmp.path(), config.path(), QStringLiteral("p")); }, {}},
        {"plain loop", "b", [&] { TreeRenameLoop(root, "b"); }, {}},
    };
    std::string names;
    for (int r = 0; r < runs; ++r) {
        for (size_t k = 0; k < rows.size(); ++k) {
            Row& row = rows[r % 2 == 0 ? k : rows.size() - 1 - k];
            row.Times.push_back(Seconds(row.Run));
            names = row.Letter + names;
            CheckTreePrefix(root, names);
        }
    }
    if (stages) {
        // One more walk as Apply runs it, with where its time goes.
        StageTimes::Enable(true);
        const double t = Seconds(rows[1].Run);
        StageTimes::Enable(false);
        names = rows[1].Letter + names;
        CheckTreePrefix(root, names);
        std::printf("stages of one walk with history on %s, %.1f ms in all (renames summed over the threads):\n",
            fsName, t * 1e3);
        for (const StageTimes::Stage& stage : StageTimes::Take())
            std::printf("  %-36s %9.1f ms  %ld calls\n", stage.Name, stage.Seconds * 1e3, stage.Calls);
    }
    const double b = Median(rows.back().Times);
    const int files = kTreeFolders * kTreeFilesPerFolder;
    for (const Row& row : rows) {
        const double t = Median(row.Times);
        char ratio[16] = "";
        if (&row != &rows.back())
            std::snprintf(ratio, sizeof ratio, "%.3f", t / b);
        std::printf("| %s, %d x %d files | %s | %.1f ms | %.3f us | %s |\n", row.Label.c_str(), kTreeFolders,
            kTreeFilesPerFolder, fsName, t * 1e3, t / files * 1e6, ratio);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 9;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());
    std::printf("| stage | fs | median | per file | ratio to plain loop |\n|---|---|---|---|---|\n");
    const bool stages = args.contains(QStringLiteral("--stages"));
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/torvane");
    if (const qsizetype i = args.indexOf(QStringLiteral("--program")); i >= 0 && i + 1 < args.size())
        program = args.at(i + 1);
    if (!QFileInfo::exists(program))
        Fail("no program at " + program.toStdString());
    RunOn("tmp", QDir::tempPath(), runs, stages, program);
    if (QDir(QStringLiteral("/dev/shm")).exists())
        RunOn("/dev/shm", QStringLiteral("/dev/shm"), runs, stages, program);
    return 0;
}
