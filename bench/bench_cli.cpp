// Times the command line as a whole process, start to exit, renaming a
// folder of files with --apply (the history on, on the folder's file system):
// a prefix, a regular expression and a shift by one, each beside a plain
// renameat2(RENAME_NOREPLACE) loop over the same files in the same run, and
// beside the command-line peers where they are installed: util-linux's
// rename (rename.ul), Perl's rename (Debian's "rename" package) and mmv.
//
// With --stages, each case also runs once inside this process with the stage
// timers on, and where that run's time goes is printed after the rows. With
// --arrangements, the program also runs under each batch arrangement in turn
// (TORVANE_BATCH_ARRANGEMENT), in the same runs.
//
//   bench_cli [--files N] [--fs shm,tmp] [--runs N] [--program PATH] [--stages] [--arrangements]

#include "base/stagetimes.h"
#include "benchtools.h"
#include "workflow/headless.h"
#include "workflow/rulecontrols.h"
#include "workflow/rulesets.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using bench::Fail;
using bench::Median;
using bench::Seconds;

namespace {

enum class Case { Prefix, Regex, Shift };

// The name of file i (1-based) before and after each case's rename.
std::string oldName(Case c, int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, c == Case::Shift ? "%06d.dat" : "f%06d.dat", i);
    return buf;
}

std::string newName(Case c, int i)
{
    char buf[32];
    switch (c) {
    case Case::Prefix: std::snprintf(buf, sizeof buf, "x_f%06d.dat", i); break;
    case Case::Regex: std::snprintf(buf, sizeof buf, "g%06d.dat", i); break;
    case Case::Shift: std::snprintf(buf, sizeof buf, "%06d.dat", i + 1); break;
    }
    return buf;
}

const char* caseName(Case c)
{
    switch (c) {
    case Case::Prefix: return "prefix";
    case Case::Regex: return "regular expression";
    case Case::Shift: return "shift by one";
    }
    return "";
}

RuleControls controlsOf(Case c)
{
    RuleControls r;
    switch (c) {
    case Case::Prefix:
        r.Tab = RuleTabKey::PrefixSuffix;
        r.TxtPrefix = QStringLiteral("x_");
        break;
    case Case::Regex:
        r.Tab = RuleTabKey::ReplaceRemove;
        r.ChkRegularExpression = true;
        r.ChkCaseSensitive = 1;
        r.TxtReplaceThis = QStringLiteral("^f(\\d+)");
        r.TxtReplaceWith = QStringLiteral("g$1");
        break;
    case Case::Shift:
        r.Tab = RuleTabKey::AlphaNumeric;
        r.TxtStartWith = QStringLiteral("2");
        r.TxtIncrement = QStringLiteral("1");
        r.TxtPadding = QStringLiteral("000000");
        break;
    }
    return r;
}

void makeFiles(const std::string& dir, Case c, int n)
{
    for (int i = 1; i <= n; ++i) {
        const int fd = ::open((dir + "/" + oldName(c, i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("create " + oldName(c, i));
        ::close(fd);
    }
}

// The folder holds exactly the names of one side of the case.
void checkFolder(const std::string& dir, Case c, int n, bool renamed, const std::string& who)
{
    for (int i = 1; i <= n; i += std::max(1, n / 1000)) {
        const std::string name = renamed ? newName(c, i) : oldName(c, i);
        if (::access((dir + "/" + name).c_str(), F_OK) != 0)
            Fail(who + ": " + name + " is missing");
    }
    const QStringList all = QDir(QString::fromStdString(dir)).entryList(QDir::Files);
    if (all.size() != n)
        Fail(who + ": the folder holds " + std::to_string(all.size()) + " files");
}

// The loop renames in the order that never meets a taken name (the shift
// from the last file down).
double loop(const std::string& dir, Case c, int n, bool back)
{
    std::vector<std::string> from, to;
    for (int k = 0; k < n; ++k) {
        const int i = c == Case::Shift && !back ? n - k : k + 1;
        const std::string a = dir + "/" + oldName(c, i);
        const std::string b = dir + "/" + newName(c, i);
        from.push_back(back ? b : a);
        to.push_back(back ? a : b);
    }
    return bench::RenameLoop(from, to);
}

// Runs a program to its exit; its seconds, or -1 when it failed.
double runProcess(const QString& program, const QStringList& args, const QString& cwd,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setWorkingDirectory(cwd);
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    bool ok = false;
    const double s = Seconds([&] {
        p.start(program, args);
        ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    });
    return ok ? s : -1;
}

// A peer's command for a case, or {} when it has none for it. Run in the
// folder through sh, as a user would type it.
QString peerCommand(const std::string& peer, Case c)
{
    if (peer == "rename.ul") {
        switch (c) {
        case Case::Prefix: return QStringLiteral("find . -name 'f*' -exec rename.ul f x_f {} +");
        case Case::Regex: return QStringLiteral("find . -name 'f*' -exec rename.ul f g {} +");
        case Case::Shift: return QString(); // one literal replacement: no numbering
        }
    }
    if (peer == "rename") {
        switch (c) {
        case Case::Prefix: return QStringLiteral("find . -name 'f*' -exec rename 's/^\\.\\/f/.\\/x_f/' {} +");
        case Case::Regex: return QStringLiteral("find . -name 'f*' -exec rename 's/^\\.\\/f(\\d+)/.\\/g$1/' {} +");
        case Case::Shift:
            // Refused in any other order: each new name is taken until its
            // file has moved on.
            return QStringLiteral("ls -r | xargs rename 's/(\\d+)/sprintf(\"%06d\", $1 + 1)/e'");
        }
    }
    if (peer == "mmv") {
        switch (c) {
        case Case::Prefix: return QStringLiteral("mmv 'f*' 'x_f#1'");
        case Case::Regex: return QStringLiteral("mmv 'f*' 'g#1'");
        case Case::Shift: return QString(); // mmv has no arithmetic on names
        }
    }
    return QString();
}

void row(const char* what, const std::string& fs, int n, double s, double baseline)
{
    std::printf("| %s | %s | %d | %.1f ms |", what, fs.c_str(), n, s * 1000);
    if (baseline > 0)
        std::printf(" %.3f |\n", s / baseline);
    else
        std::printf(" |\n");
}

// The same --apply run inside this process, its stages timed; the folder is
// renamed as by the program.
double inProcess(const QString& settingsFile, Case c, const QString& folder, std::vector<StageTimes::Stage>* stages)
{
    HeadlessRun run;
    run.SettingsFilePath = settingsFile;
    run.RuleSetName = QString::fromLatin1(caseName(c));
    run.Folder = folder;
    run.Apply = true;
    StageTimes::Take();
    StageTimes::Enable(true);
    int exitCode = -1;
    const double s = Seconds([&] { exitCode = RunRuleSetHeadless(run).ExitCode; });
    StageTimes::Enable(false);
    *stages = StageTimes::Take();
    if (exitCode != 0)
        Fail(std::string("in process, ") + caseName(c) + ": exit " + std::to_string(exitCode));
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const char* name, const QString& otherwise) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : otherwise;
    };
    const int n = option("--files", QStringLiteral("100000")).toInt();
    const int runs = option("--runs", QStringLiteral("3")).toInt();
    const bool stages = args.contains(QLatin1String("--stages"));
    QStringList arrangements;
    if (args.contains(QLatin1String("--arrangements")))
        arrangements = {QStringLiteral("status-calls"), QStringLiteral("fresh-reads"), QStringLiteral("landlock"),
            QStringLiteral("landlock+fresh-reads")};
    const QString program = option("--program", QCoreApplication::applicationDirPath() + QStringLiteral("/torvane"));
    if (!QFileInfo::exists(program))
        Fail("no program at " + program.toStdString());
    std::vector<std::string> peers;
    for (const char* peer : {"rename.ul", "rename", "mmv"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(peer)).isEmpty())
            peers.push_back(peer);
        else
            std::printf("(%s is not installed: its rows are left out)\n", peer);

    std::printf("| run | fs | N | median | ratio to the loop |\n|---|---|---|---|---|\n");
    for (const QString& fs : option("--fs", QStringLiteral("shm,tmp")).split(QLatin1Char(','))) {
        const QString base = fs == QLatin1String("shm") ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const std::string fsName = fs == QLatin1String("shm") ? "/dev/shm" : "tmp";
        QTemporaryDir root(base + QStringLiteral("/torvane-bench-cli-XXXXXX"));
        if (!root.isValid())
            Fail("no folder in " + base.toStdString());
        // The rule sets and the history beside the folder, on its file system.
        const QString config = root.path() + QStringLiteral("/config");
        const QString state = root.path() + QStringLiteral("/state");
        QDir().mkpath(config + QStringLiteral("/torvane"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_STATE_HOME"), state);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (stages)
            qputenv("XDG_STATE_HOME", state.toLocal8Bit());
        const QString ruleSets = RuleSetsFilePath(config + QStringLiteral("/torvane/Settings.ini"));
        for (const Case c : {Case::Prefix, Case::Regex, Case::Shift})
            if (!SaveRuleSet(ruleSets, QString::fromLatin1(caseName(c)), controlsOf(c), QStringLiteral("*.*"),
                    QDateTime::currentDateTimeUtc()))
                Fail("save the rule set");

        for (const Case c : {Case::Prefix, Case::Regex, Case::Shift}) {
            const QString folder = root.path() + QStringLiteral("/files");
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            const std::string dir = folder.toStdString();
            makeFiles(dir, c, n);
            std::vector<double> loops, torvane;
            std::map<std::string, std::vector<double>> peerTimes;
            std::map<QString, std::vector<double>> arranged;
            for (int r = 0; r < runs; ++r) {
                loops.push_back(loop(dir, c, n, false));
                checkFolder(dir, c, n, true, "the loop");
                loop(dir, c, n, true);
                const double t = runProcess(program,
                    {QStringLiteral("--rule-set"), QString::fromLatin1(caseName(c)), QStringLiteral("--apply"), folder},
                    folder, env);
                if (t < 0)
                    Fail(std::string("torvane --apply, ") + caseName(c));
                torvane.push_back(t);
                checkFolder(dir, c, n, true, "torvane");
                loop(dir, c, n, true);
                for (const QString& arrangement : std::as_const(arrangements)) {
                    QProcessEnvironment asked = env;
                    asked.insert(QStringLiteral("TORVANE_BATCH_ARRANGEMENT"), arrangement);
                    const double a = runProcess(program,
                        {QStringLiteral("--rule-set"), QString::fromLatin1(caseName(c)), QStringLiteral("--apply"),
                            folder},
                        folder, asked);
                    if (a < 0)
                        Fail("torvane --apply, " + arrangement.toStdString());
                    arranged[arrangement].push_back(a);
                    checkFolder(dir, c, n, true, "torvane, " + arrangement.toStdString());
                    loop(dir, c, n, true);
                }
                for (const std::string& peer : peers) {
                    const QString command = peerCommand(peer, c);
                    if (command.isEmpty())
                        continue;
                    const double p = runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}, folder);
                    if (p < 0)
                        Fail(peer + ", " + caseName(c));
                    peerTimes[peer].push_back(p);
                    checkFolder(dir, c, n, true, peer);
                    loop(dir, c, n, true);
                }
            }
            const double base = Median(loops);
            const std::string label = std::string("renameat2 loop, ") + caseName(c);
            row(label.c_str(), fsName, n, base, 0);
            const std::string mine = std::string("torvane --apply, ") + caseName(c);
            row(mine.c_str(), fsName, n, Median(torvane), base);
            for (const auto& [arrangement, times] : arranged) {
                const std::string asked = mine + ", " + arrangement.toStdString();
                row(asked.c_str(), fsName, n, Median(times), base);
            }
            for (const auto& [peer, times] : peerTimes) {
                const std::string theirs = peer + ", " + caseName(c);
                row(theirs.c_str(), fsName, n, Median(times), base);
            }
            if (stages) {
                std::vector<StageTimes::Stage> spent;
                const double whole = inProcess(config + QStringLiteral("/torvane/Settings.ini"), c, folder, &spent);
                checkFolder(dir, c, n, true, "torvane in process");
                loop(dir, c, n, true);
                std::fprintf(stderr, "%s, %s, in process: %.1f ms (%.3f)\n", caseName(c), fsName.c_str(), whole * 1000,
                    whole / base);
                for (const StageTimes::Stage& st : spent)
                    std::fprintf(stderr, "  %-40s %8.1f ms (%.3f) x%ld\n", st.Name, st.Seconds * 1000,
                        st.Seconds / base, st.Calls);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
