// Times the grid over the files of a whole tree ("List Sub-Folders"): 100
// sub-folders of 1,000 files each listed into the grid, through the session
// and through a click on the real window's check box, beside one
// single-threaded walk of the same tree (opendir, readdir and a status call
// per entry); and Apply over those 100,000 rows with the rename history on
// (one batch per folder, the folders' files renamed a few folders at once),
// beside a plain single-threaded loop of opendir, readdir, a sort and
// renameat2 over the same folders; and the command line as a whole process,
// timed from its start to its exit, renaming the files of the same 100
// folders given as its arguments (`torvane --rule-set C --apply sub_000 ...`:
// its start, the listing, the preview and Apply), beside the same loop. Runs
// alternate which goes first; every run is checked (rows listed, files
// renamed).
//
//   bench_picked [--runs N] [--stages] [--program PATH]

#include "benchsession.h"
#include "benchtree.h"

#include "base/stagetimes.h"
#include "rules/generators.h"
#include "settings/globalsettings.h"
#include "shell/frmmain.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"
#include "workflow/rulecontrols.h"
#include "workflow/rulesets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool g_stages = false;
QString g_program; // the program the command line runs

using bench::CheckTreePrefix;
using bench::Fail;
using bench::kTreeFilesPerFolder;
using bench::kTreeFolders;
using bench::MakeTree;
using bench::Median;
using bench::Seconds;
using bench::TreeRenameLoop;

constexpr int kFiles = kTreeFolders * kTreeFilesPerFolder;

long plainWalk(const std::string& folder)
{
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        Fail("opendir " + folder);
    const int fd = ::dirfd(d);
    long files = 0;
    std::vector<std::string> below;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat st { };
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            Fail(std::string("fstatat ") + e->d_name);
        if (S_ISDIR(st.st_mode))
            below.push_back(folder + "/" + e->d_name);
        else
            ++files;
    }
    ::closedir(d);
    for (const std::string& sub : below)
        files += plainWalk(sub);
    return files;
}

struct Row {
    std::string Label;
    std::function<void()> Run;
    std::vector<double> Times;
    int Baseline = -1; // the row it is a ratio of
};

void print(const char* fsName, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        const double t = Median(row.Times);
        char ratio[16] = "";
        if (row.Baseline >= 0)
            std::snprintf(ratio, sizeof ratio, "%.3f", t / Median(rows[size_t(row.Baseline)].Times));
        std::printf("| %s, %d x %d files | %s | %.1f ms | %.3f us | %s |\n", row.Label.c_str(), kTreeFolders,
            kTreeFilesPerFolder, fsName, t * 1e3, t / kFiles * 1e6, ratio);
    }
    std::fflush(stdout);
}

void runOn(const char* fsName, const QString& base, int runs)
{
    QTemporaryDir tmp(base + QStringLiteral("/torvane-bench-XXXXXX"));
    QTemporaryDir settingsDir(base + QStringLiteral("/torvane-bench-settings-XXXXXX"));
    QTemporaryDir state(base + QStringLiteral("/torvane-bench-state-XXXXXX"));
    if (!tmp.isValid() || !settingsDir.isValid() || !state.isValid())
        Fail("temporary folders in " + base.toStdString());
    const std::string root = QFile::encodeName(tmp.path()).toStdString();
    MakeTree(root);
    Journal journal;
    if (!journal.Open(state.filePath(QStringLiteral("history.sqlite3"))))
        Fail("open a history in " + base.toStdString());
    BatchJournal history(journal);

    // The listing: the session as the window drives it, and the window's
    // own check box (the relisting, the grid's reset and the checks).
    GlobalSettingsRecord settings = bench::FreshSettings();
    settings.StartupFolder = tmp.path();
    bench::NoQuestions ask;
    frmMain window(settings, ask, settingsDir.filePath(QStringLiteral("Settings.ini")));
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("chkListSubFolders"));
    if (!box)
        Fail("no check box List Sub-Folders");
    std::vector<Row> listing {
        {"list, List Sub-Folders, session",
            [&] {
                bench::Session s;
                s.session.SetListSubFolders(true);
                s.Open(tmp.path());
                if (s.grid.Rows() - 1 != kFiles)
                    Fail("the session listed " + std::to_string(s.grid.Rows() - 1));
            },
            {}, 2},
        {"list, List Sub-Folders, window's check box",
            [&] {
                box->click();
                if (window.Grid().Rows() - 1 != kFiles || !window.Grid().IsRowChecked(kFiles))
                    Fail("the window listed " + std::to_string(window.Grid().Rows() - 1));
                box->blockSignals(true);
                box->setChecked(false);
                box->blockSignals(false);
                window.Folder().SetListSubFolders(false);
            },
            {}, 2},
        {"single-threaded walk (readdir + stat)",
            [&] {
                if (plainWalk(root) != kFiles)
                    Fail("the walk counted another number of files");
            },
            {}, -1},
    };
    for (int r = 0; r < runs; ++r)
        for (size_t k = 0; k < listing.size(); ++k)
            listing[r % 2 == 0 ? k : listing.size() - 1 - k].Times.push_back(
                Seconds(listing[r % 2 == 0 ? k : listing.size() - 1 - k].Run));
    print(fsName, listing);

    // The command line's rule set "C" (the prefix "c") and its history, on
    // the tree's file system; it runs without a display.
    const QString config = settingsDir.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/torvane"));
    RuleControls prefixC;
    prefixC.Tab = RuleTabKey::PrefixSuffix;
    prefixC.TxtPrefix = QStringLiteral("c");
    if (!SaveRuleSet(RuleSetsFilePath(config + QStringLiteral("/torvane/Settings.ini")), QStringLiteral("C"), prefixC,
            QStringLiteral("*.*"), QDateTime::currentDateTimeUtc()))
        Fail("save the rule set");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QStringList commandLine {QStringLiteral("--rule-set"), QStringLiteral("C"), QStringLiteral("--apply")};
    for (int f = 0; f < kTreeFolders; ++f)
        commandLine << QString::fromStdString(bench::TreeFolderName(f));
    const auto runCommandLine = [&] {
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(g_program, commandLine);
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            Fail("torvane --rule-set C --apply: exit " + std::to_string(p.exitCode()));
    };

    // Apply: each run one letter more before every name, "a" by the
    // session, "b" by the loop, "c" by the command line, in turns; the
    // session's listing and preview are not timed, the command line's are.
    std::string names;
    std::vector<double> apply;
    std::vector<double> loop;
    std::vector<double> command;
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < 3; ++k) {
            const int turn = (k + r) % 3;
            if (turn == 2) {
                command.push_back(Seconds(runCommandLine));
                names = "c" + names;
            } else if (turn == 0) {
                bench::Session s;
                if (qEnvironmentVariableIsSet("BENCH_THREADS"))
                    s.session.SetSubFolderThreads(qEnvironmentVariableIntValue("BENCH_THREADS"));
                s.session.SetHistory(&history);
                s.session.SetListSubFolders(true);
                s.Open(tmp.path());
                s.Preview(PrefixSuffixArgs {QStringLiteral("a"), QString()}, QStringLiteral("PrefixSuffix"));
                history.StartCommand();
                CommandReport report;
                apply.push_back(Seconds([&] { report = s.Apply(); }));
                bench::CheckRenamed(report, kFiles, "apply");
                names = "a" + names;
            } else {
                loop.push_back(Seconds([&] { TreeRenameLoop(root, "b"); }));
                names = "b" + names;
            }
            CheckTreePrefix(root, names);
        }
    }
    if (g_stages) {
        // One more Apply, with where its time goes.
        bench::Session s;
        s.session.SetHistory(&history);
        s.session.SetListSubFolders(true);
        s.Open(tmp.path());
        s.Preview(PrefixSuffixArgs {QStringLiteral("a"), QString()}, QStringLiteral("PrefixSuffix"));
        history.StartCommand();
        StageTimes::Enable(true);
        CommandReport report;
        const double t = Seconds([&] { report = s.Apply(); });
        StageTimes::Enable(false);
        bench::CheckRenamed(report, kFiles, "apply");
        names = "a" + names;
        CheckTreePrefix(root, names);
        std::printf("stages of one Apply on %s, %.1f ms in all (renames summed over the threads):\n", fsName, t * 1e3);
        for (const StageTimes::Stage& stage : StageTimes::Take())
            std::printf("  %-36s %9.1f ms  %ld calls\n", stage.Name, stage.Seconds * 1e3, stage.Calls);
    }
    const double a = Median(apply);
    const double b = Median(loop);
    std::printf("| apply with history, List Sub-Folders, %d x %d files | %s | %.1f ms | %.3f us | %.3f |\n",
        kTreeFolders, kTreeFilesPerFolder, fsName, a * 1e3, a / kFiles * 1e6, a / b);
    const double c = Median(command);
    std::printf(
        "| command line --apply, the 100 folders as arguments, whole process, %d x %d files | %s | %.1f ms | %.3f us "
        "| %.3f |\n",
        kTreeFolders, kTreeFilesPerFolder, fsName, c * 1e3, c / kFiles * 1e6, c / b);
    std::printf("| single-threaded loop (readdir, sort, renameat2), %d x %d files | %s | %.1f ms | %.3f us | |\n",
        kTreeFolders, kTreeFilesPerFolder, fsName, b * 1e3, b / kFiles * 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());
    g_stages = args.contains(QStringLiteral("--stages"));
    g_program = QCoreApplication::applicationDirPath() + QStringLiteral("/torvane");
    if (const qsizetype i = args.indexOf(QStringLiteral("--program")); i >= 0 && i + 1 < args.size())
        g_program = args.at(i + 1);
    if (!QFileInfo::exists(g_program))
        Fail("no program at " + g_program.toStdString());
    std::printf("| stage | fs | median | per file | ratio |\n|---|---|---|---|---|\n");
    runOn("tmp", QDir::tempPath(), runs);
    if (QDir(QStringLiteral("/dev/shm")).exists())
        runOn("/dev/shm", QStringLiteral("/dev/shm"), runs);
    return 0;
}
