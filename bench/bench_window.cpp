// Times the real main window as a user meets it: a folder of N empty files on
// /dev/shm (tmpfs) and on /tmp (ext4), the rename history on the same file
// system, and a mouse click on Preview, Apply and Undo until the summary shows
// in the "Message" panel and the window has repainted, with the accessibility
// bridge on and off. Beside every batch, in the same process, a plain
// renameat2(RENAME_NOREPLACE) loop over the same files, and the same loop with
// the status call the program makes on each source right before its rename
// (the floor of a checked rename). The window's own
// stage timers say where the time goes; the peak resident memory, less that of
// the window on an empty folder, gives the bytes per file.
//
//   bench_window [--sizes 10000,100000,1000000] [--fs shm,tmp] [--runs N]
//
// Each configuration runs in a child process of its own (fresh memory peak,
// fresh history); without a display the benchmark starts itself again under
// xvfb-run and dbus-run-session.

#include "benchtools.h"

#include "base/freedmemory.h"
#include "base/prompter.h"
#include "base/stagetimes.h"
#include "settings/globalsettings.h"
#include "shell/frmmain.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Fail;
using bench::Median;
using bench::NoQuestions;
using bench::PeakRssKb;
using bench::Seconds;

std::string FileName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "photo_%07d.jpg", i);
    return name;
}

void MakeFiles(const std::string& dir, int n)
{
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0)
        Fail("open " + dir);
    for (int i = 0; i < n; ++i) {
        const int fd = ::openat(dfd, FileName(i).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0)
            Fail("create a file in " + dir);
        ::close(fd);
    }
    ::close(dfd);
}

GlobalSettingsRecord Settings(const QString& folder)
{
    GlobalSettingsRecord s;
    s.MinNumVal = 0;
    s.MaxNumVal = 9;
    s.MinAlphVal = QStringLiteral("a");
    s.MaxAlphVal = QStringLiteral("z");
    s.Style = 1;
    s.ForeColor = kDefaultForeColor;
    s.ForeColorSel = kDefaultForeColorSel;
    s.BackColor = kDefaultBackColor;
    s.BackColorSel = kDefaultBackColorSel;
    s.GridColor = kDefaultGridColor;
    s.StartupFolder = folder;
    return s;
}

// Lets the window take every event waiting: the repaint after a command and
// what the grid and the accessibility bridge queued.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// One line per figure on stdout for the parent: "key value".
void Emit(const std::string& key, double value)
{
    std::printf("%s %.9g\n", key.c_str(), value);
}

void EmitStages(const std::string& batch, int run)
{
    for (const StageTimes::Stage& s : StageTimes::Take())
        Emit("stage " + batch + " " + std::to_string(run) + " " + std::string(s.Name), s.Seconds);
}

// A click until the summary shows, then the repaint.
void TimeClick(frmMain& window, const char* button, const QString& summary, const std::string& batch, int run)
{
    auto* b = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (!b || !b->isEnabled())
        Fail(std::string(button) + " missing or disabled");
    StageTimes::Take();
    const auto start = bench::Clock::now();
    QTest::mouseClick(b, Qt::LeftButton);
    const auto shown = bench::Clock::now();
    if (window.PanelText(QStringLiteral("Message")) != summary)
        Fail(batch + ": the Message panel says " + window.PanelText(QStringLiteral("Message")).toStdString());
    Settle();
    const auto idle = bench::Clock::now();
    StageTimes::Add("repaint after the click", idle - shown);
    const std::string key = batch + " " + std::to_string(run);
    Emit("click " + key, std::chrono::duration<double>(shown - start).count());
    Emit("total " + key, std::chrono::duration<double>(idle - start).count());
    EmitStages(batch, run);
}

int Child(const QString& folder, int runs, bool accessible, int argc, char** argv)
{
    KeepLargeBlocksMapped(); // as the window's main does
    AllocateFromOnePool();
    if (accessible)
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    else
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StageTimes::Enable(true);

    // The history where the program keeps it ($XDG_STATE_HOME, set by the parent).
    Journal journal;
    if (!journal.Open(Journal::DefaultPath()))
        Fail("open the history at " + Journal::DefaultPath().toStdString());
    BatchJournal history(journal);
    NoQuestions ask;
    GlobalSettingsRecord settings = Settings(folder);
    QTemporaryDir settingsDir;

    const auto built = bench::Clock::now();
    frmMain window(settings, ask, settingsDir.filePath(QStringLiteral("Settings.ini")));
    window.SetHistory(&history);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowExposed(&window))
        Fail("the window did not show");
    Settle();
    Emit("open", std::chrono::duration<double>(bench::Clock::now() - built).count());
    EmitStages("open", 0);
    // The bridge comes up once the accessibility bus has answered.
    for (int i = 0; accessible && !QAccessible::isActive() && i < 100; ++i)
        QTest::qWait(50);
    Emit("accessible", QAccessible::isActive() ? 1 : 0);
    const int n = window.Grid().Rows() - 1;
    Emit("rows", n);
    Emit("peak_open", double(PeakRssKb()));
    if (runs == 0)
        return 0;

    if (!window.SelectTab(QStringLiteral("PrefixSuffix")))
        Fail("no Prefix/Suffix tab");
    auto* prefix = window.findChild<KeyFilteredLineEdit*>(QStringLiteral("txtPrefix"));
    if (!prefix)
        Fail("no txtPrefix");
    QTest::keyClicks(prefix, QStringLiteral("x_"));
    Settle();
    Emit("peak_ready", double(PeakRssKb()));

    const std::string dir = folder.toStdString() + "/";
    const std::string first = dir + FileName(0);
    const std::string last = dir + FileName(n - 1);
    const std::string firstRenamed = dir + "x_" + FileName(0);
    const std::string lastRenamed = dir + "x_" + FileName(n - 1);
    const QString renamed = QString::number(n) + QStringLiteral(" file(s) renamed successfully.");
    QAction* reload = window.findChild<QAction*>(QStringLiteral("actReload"));
    if (!reload)
        Fail("no actReload");

    for (int run = 0; run < runs; ++run) {
        // The loop runs in a process of its own, so that its prepared
        // names do not count in the window's memory, and with the window's
        // watch off the folder, which would cost it two events a rename
        // (F5 below watches the folder again).
        if (ListedFolder* listed = window.Folder().Store().Folder(0))
            listed->StopWatching();
        QProcess loop;
        loop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        loop.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--loop"), folder, QString::number(n), QString::number(run)});
        if (!loop.waitForFinished(-1) || loop.exitStatus() != QProcess::NormalExit || loop.exitCode() != 0)
            Fail("the renameat2 loop");
        const QByteArray times = loop.readAllStandardOutput();
        std::fwrite(times.constData(), 1, size_t(times.size()), stdout);
        Emit("peak_loop", double(PeakRssKb()));

        // F5, as the user reloads the folder.
        StageTimes::Take();
        const double listing = Seconds([&] {
            reload->trigger();
            Settle();
        });
        if (window.Grid().Rows() - 1 != n)
            Fail("rows after the reload");
        Emit("total listing " + std::to_string(run), listing);
        EmitStages("listing", run);
        Emit("peak_listing", double(PeakRssKb()));

        TimeClick(window, "cmdPreview", QStringLiteral("Done."), "preview", run);
        if (window.Grid().TextMatrix(n, FileGridModel::ColNewFileName)
            != QStringLiteral("x_") + QString::fromStdString(FileName(n - 1)))
            Fail("the preview's names");
        Emit("peak_preview", double(PeakRssKb()));
        TimeClick(window, "cmdApply", renamed, "apply", run);
        if (::access(firstRenamed.c_str(), F_OK) != 0 || ::access(lastRenamed.c_str(), F_OK) != 0)
            Fail("apply left files unrenamed");
        Emit("peak_apply", double(PeakRssKb()));
        TimeClick(window, "cmdUndo", renamed, "undo", run);
        if (::access(first.c_str(), F_OK) != 0 || ::access(last.c_str(), F_OK) != 0)
            Fail("undo left files renamed");
        Emit("peak_undo", double(PeakRssKb()));
    }
    std::fflush(stdout);
    return 0;
}

// The baseline, in a process of its own: every file renamed as Apply renames
// it (the last row first) and back as Undo does (the first row first).
int LoopChild(const std::string& folder, int n, int run)
{
    std::vector<std::string> plain;
    std::vector<std::string> prefixed;
    for (int i = n - 1; i >= 0; --i) {
        plain.push_back(folder + "/" + FileName(i));
        prefixed.push_back(folder + "/x_" + FileName(i));
    }
    Emit("loop_apply " + std::to_string(run), bench::RenameLoop(plain, prefixed));
    std::reverse(plain.begin(), plain.end());
    std::reverse(prefixed.begin(), prefixed.end());
    Emit("loop_undo " + std::to_string(run), bench::RenameLoop(prefixed, plain));
    // The floor of any rename that checks its source right before it.
    std::reverse(plain.begin(), plain.end());
    std::reverse(prefixed.begin(), prefixed.end());
    Emit("loop_checked " + std::to_string(run), bench::CheckedRenameLoop(AT_FDCWD, plain, prefixed));
    bench::RenameLoop(prefixed, plain);
    return 0;
}

// The figures of one child: every key with its values, and the keys in the
// order first heard.
struct Figures {
    std::map<std::string, std::vector<double>> values;
    std::vector<std::string> order;
    std::vector<double>& operator[](const std::string& key) { return values[key]; }
    auto find(const std::string& key) { return values.find(key); }
    auto end() { return values.end(); }
};

Figures RunChild(const QString& folder, const QString& state, int runs, bool accessible)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), folder, QString::number(runs),
            accessible ? QStringLiteral("1") : QStringLiteral("0")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        Fail("child on " + folder.toStdString());
    Figures out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const qsizetype space = line.lastIndexOf(' ');
        if (space <= 0)
            continue;
        const std::string key = line.left(space).toStdString();
        if (!out.values.count(key))
            out.order.push_back(key);
        out[key].push_back(line.mid(space + 1).toDouble());
    }
    if (out["accessible"].empty() || out["accessible"][0] != (accessible ? 1 : 0))
        Fail("the accessibility bridge is not as asked");
    return out;
}

double MedianOf(Figures& f, const std::string& prefix, int runs)
{
    std::vector<double> v;
    for (int r = 0; r < runs; ++r) {
        const auto it = f.find(prefix + " " + std::to_string(r));
        if (it != f.end())
            v.push_back(it->second.front());
    }
    return v.empty() ? 0 : Median(v);
}

double Max(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

struct Config {
    std::string fs;
    int n;
    bool accessible;
    Figures figures;
    int runs;
};

void PrintTables(std::vector<Config>& configs, const std::map<std::pair<std::string, bool>, double>& emptyPeak)
{
    std::printf("\n| batch | fs | N | a11y | click to summary | with repaint | loop | ratio to loop |\n"
                "|---|---|---|---|---|---|---|---|\n");
    for (Config& c : configs) {
        const char* a11y = c.accessible ? "on" : "off";
        const double loopApply = MedianOf(c.figures, "loop_apply", c.runs);
        const double loopUndo = MedianOf(c.figures, "loop_undo", c.runs);
        std::printf("| renameat2 loop | %s | %d | %s | | | %.1f ms | |\n", c.fs.c_str(), c.n, a11y, loopApply * 1e3);
        const double checked = MedianOf(c.figures, "loop_checked", c.runs);
        std::printf("| loop, a status call before each rename | %s | %d | %s | | | %.1f ms | %.3f |\n", c.fs.c_str(),
            c.n, a11y, checked * 1e3, checked / loopApply);
        const double listing = MedianOf(c.figures, "total listing", c.runs);
        std::printf("| listing (F5) | %s | %d | %s | | %.1f ms | | %.3f |\n", c.fs.c_str(), c.n, a11y, listing * 1e3,
            listing / loopApply);
        for (const char* batch : {"preview", "apply", "undo"}) {
            const double click = MedianOf(c.figures, std::string("click ") + batch, c.runs);
            const double total = MedianOf(c.figures, std::string("total ") + batch, c.runs);
            const double loop = std::string(batch) == "undo" ? loopUndo : loopApply;
            std::printf("| %s | %s | %d | %s | %.1f ms | %.1f ms | %.1f ms | %.3f |\n", batch, c.fs.c_str(), c.n, a11y,
                click * 1e3, total * 1e3, loop * 1e3, total / loop);
        }
    }

    std::printf(
        "\n| memory (bytes a file above the empty window) | fs | N | a11y | opened | F5 | preview | apply | undo |\n"
        "|---|---|---|---|---|---|---|---|---|\n");
    for (Config& c : configs) {
        const double base = emptyPeak.at({c.fs, c.accessible});
        // The peaks of the first run: later runs start above them.
        auto per = [&](const char* key) {
            const std::vector<double>& v = c.figures[key];
            return v.empty() ? 0 : (v.front() - base) * 1024.0 / c.n;
        };
        std::printf("| peak so far | %s | %d | %s | %.0f B | %.0f B | %.0f B | %.0f B | %.0f B |\n", c.fs.c_str(), c.n,
            c.accessible ? "on" : "off", per("peak_open"), per("peak_listing"), per("peak_preview"), per("peak_apply"),
            per("peak_undo"));
    }

    // Where the time goes: each stage's median over the runs, beside the loop.
    for (Config& c : configs) {
        const double loopApply = MedianOf(c.figures, "loop_apply", c.runs);
        std::printf("\nWhere the time goes, %s, %d files, accessibility %s (median of %d; loop %.1f ms):\n\n"
                    "| batch | stage | time | share of the batch | ratio to loop |\n|---|---|---|---|---|\n",
            c.fs.c_str(), c.n, c.accessible ? "on" : "off", c.runs, loopApply * 1e3);
        for (const char* batch : {"listing", "preview", "apply", "undo"}) {
            const double total = MedianOf(c.figures, std::string("total ") + batch, c.runs);
            // The stages in the order the window ran them in the first run.
            std::vector<std::string> names;
            const std::string head = std::string("stage ") + batch + " 0 ";
            for (const std::string& key : c.figures.order)
                if (key.rfind(head, 0) == 0)
                    names.push_back(key.substr(head.size()));
            for (const std::string& name : names) {
                std::vector<double> v;
                for (int r = 0; r < c.runs; ++r) {
                    const auto it
                        = c.figures.find(std::string("stage ") + batch + " " + std::to_string(r) + " " + name);
                    if (it != c.figures.end())
                        v.push_back(it->second.front());
                }
                const double t = Median(v);
                std::printf("| %s | %s | %.1f ms | %.1f %% | %.3f |\n", batch, name.c_str(), t * 1e3,
                    total > 0 ? 100.0 * t / total : 0, t / loopApply);
            }
            std::printf("| %s | **whole batch** | %.1f ms | 100 %% | %.3f |\n", batch, total * 1e3, total / loopApply);
        }
    }
}

int Parent(const QStringList& args)
{
    auto option = [&args](const QString& name, const QString& fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    std::vector<int> sizes;
    for (const QString& s :
        option(QStringLiteral("--sizes"), QStringLiteral("10000,100000,1000000")).split(QLatin1Char(',')))
        sizes.push_back(s.toInt());
    const QStringList fsList = option(QStringLiteral("--fs"), QStringLiteral("shm,tmp")).split(QLatin1Char(','));
    const int runsOption = option(QStringLiteral("--runs"), QStringLiteral("0")).toInt();

    // The accessibility bus starts when first asked for; the bridge of a
    // program started before that waits for it.
    QProcess busStart;
    busStart.setStandardOutputFile(QProcess::nullDevice());
    busStart.start(QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
    if (!busStart.waitForFinished(-1) || busStart.exitCode() != 0)
        Fail("start the accessibility bus");

    std::vector<Config> configs;
    std::map<std::pair<std::string, bool>, double> emptyPeak;
    for (const QString& fs : fsList) {
        const QString base = fs == QStringLiteral("shm") ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
        const std::string fsName = fs == QStringLiteral("shm") ? "/dev/shm" : "tmp";
        QTemporaryDir empty(base + QStringLiteral("/torvane-window-empty-XXXXXX"));
        for (const bool accessible : {false, true}) {
            QTemporaryDir state(base + QStringLiteral("/torvane-window-state-XXXXXX"));
            Figures f = RunChild(empty.path(), state.path(), 0, accessible);
            emptyPeak[{fsName, accessible}] = Max(f["peak_open"]);
            std::fprintf(stderr, "empty window %s a11y %d: %.0f KiB\n", fsName.c_str(), accessible,
                emptyPeak[{fsName, accessible}]);
        }
        for (const int n : sizes) {
            QTemporaryDir folder(base + QStringLiteral("/torvane-window-XXXXXX"));
            if (!folder.isValid())
                Fail("temporary folder in " + base.toStdString());
            MakeFiles(folder.path().toStdString(), n);
            const int runs = runsOption > 0 ? runsOption : (n >= 1000000 ? 1 : n >= 100000 ? 3 : 5);
            for (const bool accessible : {false, true}) {
                QTemporaryDir state(base + QStringLiteral("/torvane-window-state-XXXXXX"));
                std::fprintf(stderr, "%s %d files, accessibility %s, %d run(s)...\n", fsName.c_str(), n,
                    accessible ? "on" : "off", runs);
                Figures f = RunChild(folder.path(), state.path(), runs, accessible);
                if (f["rows"].empty() || int(f["rows"][0]) != n)
                    Fail("rows listed");
                configs.push_back({fsName, n, accessible, std::move(f), runs});
            }
        }
    }
    PrintTables(configs, emptyPeak);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--loop") == 0)
        return LoopChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return Child(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) == 1, argc, argv);

    // A display and a session bus for the children: Xvfb and dbus-run-session
    // when this was started without them.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        if (argc > 1 && std::strcmp(argv[argc - 1], "--under-x") == 0)
            Fail("no display or session bus under xvfb-run");
        std::vector<const char*> again
            = {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24 -nolisten tcp", "dbus-run-session", "--"};
        for (int i = 0; i < argc; ++i)
            again.push_back(argv[i]);
        again.push_back("--under-x");
        again.push_back(nullptr);
        ::execvp("xvfb-run", const_cast<char* const*>(again.data()));
        Fail("xvfb-run");
    }
    QCoreApplication app(argc, argv);
    return Parent(app.arguments());
}
