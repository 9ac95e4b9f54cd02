// Times the conflict check and Apply of batches without chains, of a shift
// by one and of a full reversal, at 1,000, 10,000 and 100,000 files (and
// 1,000,000 on tmpfs), each beside a loop of renameat2(RENAME_NOREPLACE)
// over as many files measured in the same run, and the memory per listed
// file of a process that lists, checks and applies 1,000,000 files.
//
//   bench_batches [--quick] [--no-million] [--check] [--memory FOLDER KIND]

#include "benchsession.h"

#include "rules/generators.h"
#include "workflow/conflicts.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::Seconds;

// n0000001.dat ..: numbered names, in the grid's order.
QString Numbered(int i)
{
    return QStringLiteral("n%1.dat").arg(i, 7, 10, QLatin1Char('0'));
}

void MakeFiles(const QString& dir, int n)
{
    for (int i = 1; i <= n; ++i) {
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + Numbered(i));
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0)
            Fail("create " + path.toStdString());
        ::close(fd);
    }
}

enum class Kind { Prefix, Shift, Reversal };

// The rule that makes each plan: "x_" before every name; the numbers one
// down (n0000001.dat -> n0000000.dat, ...); the numbers the other way round.
RuleArgs RuleOf(Kind kind, int n)
{
    switch (kind) {
    case Kind::Prefix: return PrefixSuffixArgs {QStringLiteral("x_"), QString()};
    case Kind::Shift: return TemplateArgs {QStringLiteral("n[N:0,1,7]")};
    case Kind::Reversal: return TemplateArgs {QStringLiteral("n[N:%1,-1,7]").arg(n)};
    }
    return {};
}

// The folder listed into the grid, every row checked; plans are previewed
// and Apply and Undo run through the session's commands.
struct Batch {
    bench::Session s;
    int n = 0;

    explicit Batch(const QString& folder)
    {
        s.Open(folder);
        n = s.grid.Rows() - 1;
    }
    // The conflict check of the plan of kind as the preview makes it (the
    // rule's loop untimed), with the marks handed to the grid; its count.
    qint32 Check(Kind kind, double* seconds)
    {
        PlanMade made;
        if (!RunPreviewGenerator(made, s.session.Store(), s.grid.CheckedFiles(), LimitsOf(s.settings), RuleOf(kind, n)))
            Fail("plan: " + made.LastErrorText.toStdString());
        auto plan = std::make_shared<const CFiles>(std::move(made.Plan));
        qint32 conflicts = -1;
        *seconds = Seconds([&] {
            auto report = std::make_shared<const ConflictReport>(CheckPlan(s.session.Store(), *plan, made.Faults));
            s.grid.ShowPlan(plan, report);
            conflicts = report->Count;
        });
        return conflicts;
    }
    // The session's own preview of kind, that Apply then renames.
    void Plan(Kind kind)
    {
        s.Preview(RuleOf(kind, n));
        if (s.view.last != QStringLiteral("Done."))
            Fail("preview: " + s.view.last.toStdString());
    }
};

// The baseline: renameat2(RENAME_NOREPLACE) over n files, there and back.
double RenameLoop(const QString& dir, int n, bool back)
{
    std::vector<std::string> from;
    std::vector<std::string> to;
    for (int i = 1; i <= n; ++i) {
        const std::string a = QFile::encodeName(dir + QLatin1Char('/') + Numbered(i)).toStdString();
        const std::string b = QFile::encodeName(dir + QStringLiteral("/y_") + Numbered(i)).toStdString();
        from.push_back(back ? b : a);
        to.push_back(back ? a : b);
    }
    return Seconds([&] {
        for (size_t i = 0; i < from.size(); ++i)
            if (::renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0)
                Fail("renameat2 " + from[i]);
    });
}

// The same renames in the shift's working order (n1 -> n0 first).
double ShiftLoop(const QString& dir, int n, bool back)
{
    std::vector<std::string> names;
    for (int i = 0; i <= n; ++i)
        names.push_back(QFile::encodeName(dir + QLatin1Char('/') + Numbered(i)).toStdString());
    return Seconds([&] {
        for (int k = 0; k < n; ++k) {
            const int i = back ? n - 1 - k : k; // there: i+1 -> i; back: i -> i+1
            const std::string& a = back ? names[size_t(i)] : names[size_t(i + 1)];
            const std::string& b = back ? names[size_t(i + 1)] : names[size_t(i)];
            if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0)
                Fail("renameat2 " + a);
        }
    });
}

// --check: the loop and the conflict check only, at 10,000, 100,000 and
// 1,000,000 files on both file systems.
bool g_checkOnly = false;

struct Row {
    std::string stage;
    std::string fs;
    int n;
    double median;
    double baseline;
};
std::vector<Row> g_rows;

void Report(const std::string& stage, const std::string& fs, int n, double median, double baseline)
{
    g_rows.push_back({stage, fs, n, median, baseline});
    std::fprintf(stderr, "  %-34s %-9s %8d  %10.3f ms  (loop %10.3f ms)\n", stage.c_str(), fs.c_str(), n, median * 1e3,
        baseline * 1e3);
}

void CheckApplied(const CommandReport& report, int n, const char* what)
{
    bench::CheckRenamed(report, n, what);
}

void RunSize(const std::string& fsName, const QString& base, int n, int runs)
{
    QTemporaryDir tmp(base + QStringLiteral("/torvane-batches-XXXXXX"));
    if (!tmp.isValid())
        Fail("temporary folder in " + base.toStdString());
    const QString dir = tmp.path();
    MakeFiles(dir, n);

    const bool chains = n < 1000000 && !g_checkOnly; // the million-file row times the check and a plain Apply only
    std::vector<double> loop;
    std::vector<double> shiftLoop;
    for (int r = 0; r < runs; ++r) {
        loop.push_back(RenameLoop(dir, n, false));
        RenameLoop(dir, n, true);
        if (chains) {
            shiftLoop.push_back(ShiftLoop(dir, n, false));
            ShiftLoop(dir, n, true);
        }
    }
    const double baseline = Median(loop);
    Report("renameat2 loop", fsName, n, baseline, 0);

    Batch b(dir);
    std::vector<double> check;
    std::vector<double> apply;
    for (int r = 0; r < runs; ++r) {
        double seconds = 0;
        if (b.Check(Kind::Prefix, &seconds) != 0)
            Fail("conflicts in a prefix plan");
        check.push_back(seconds);
        if (g_checkOnly)
            continue;
        b.Plan(Kind::Prefix);
        CommandReport report;
        apply.push_back(Seconds([&] { report = b.s.Apply(); }));
        CheckApplied(report, n, "apply");
        CheckApplied(b.s.Undo(), n, "undo");
    }
    Report("conflict check", fsName, n, Median(check), baseline);
    if (g_checkOnly)
        return;
    Report("apply, no chains", fsName, n, Median(apply), baseline);

    if (!chains)
        return;
    std::vector<double> shift;
    std::vector<double> reversal;
    for (int r = 0; r < runs; ++r) {
        // The preview's check finds no conflict in either plan (Plan fails
        // otherwise).
        CommandReport report;
        b.Plan(Kind::Shift);
        shift.push_back(Seconds([&] { report = b.s.Apply(); }));
        CheckApplied(report, n, "shift");
        CheckApplied(b.s.Undo(), n, "shift undo");

        b.Plan(Kind::Reversal);
        reversal.push_back(Seconds([&] { report = b.s.Apply(); }));
        CheckApplied(report, n, "reversal");
        CheckApplied(b.s.Undo(), n, "reversal undo");
    }
    Report("renameat2 loop, shift order", fsName, n, Median(shiftLoop), 0);
    Report("apply, shift by one", fsName, n, Median(shift), Median(shiftLoop));
    Report("apply, full reversal (n/2 swaps)", fsName, n, Median(reversal), baseline);
}

// kind "list": list only; "check": list, preview (plan and check); "apply":
// all and Apply.
int MemoryChild(const QString& folder, const QString& kind)
{
    Batch b(folder);
    const int n = b.n;
    if (kind != QStringLiteral("list"))
        b.Plan(Kind::Prefix);
    if (kind == QStringLiteral("apply"))
        CheckApplied(b.s.Apply(), n, "memory apply");
    std::printf("%ld %d\n", bench::PeakRssKb(), n);
    std::fflush(stdout);
    if (kind == QStringLiteral("apply"))
        CheckApplied(b.s.Undo(), n, "memory undo");
    return 0;
}

long ChildPeakKb(const QString& folder, const QString& kind, int expectedRows)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder, kind});
    p.waitForFinished(-1);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (p.exitCode() != 0 || parts.size() != 2 || parts[1].toInt() != expectedRows)
        Fail("memory child for " + folder.toStdString());
    return parts[0].toLong();
}

void Memory(const std::string& fsName, const QString& base, int n)
{
    QTemporaryDir tmp(base + QStringLiteral("/torvane-batches-XXXXXX"));
    QTemporaryDir empty(base + QStringLiteral("/torvane-batches-empty-XXXXXX"));
    MakeFiles(tmp.path(), n);
    const long without = ChildPeakKb(empty.path(), QStringLiteral("list"), 0);
    for (const char* kind : {"list", "check", "apply"}) {
        const long with = ChildPeakKb(tmp.path(), QString::fromLatin1(kind), n);
        g_rows.push_back(
            {std::string("memory, ") + kind + " (bytes/file)", fsName, n, double(with - without) * 1024.0 / n, 0});
        std::fprintf(stderr, "  memory %-6s %8d: %ld kB\n", kind, n, with - without);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("--memory"))
        return MemoryChild(args[2], args[3]);
    const bool quick = args.contains(QStringLiteral("--quick"));
    g_checkOnly = args.contains(QStringLiteral("--check"));
    const bool million = !quick && !g_checkOnly && !args.contains(QStringLiteral("--no-million"));

    std::vector<std::pair<std::string, QString>> places = {{"tmp", QDir::tempPath()}};
    const bool shm = QFileInfo(QStringLiteral("/dev/shm")).isDir();
    if (shm)
        places.push_back({"/dev/shm", QStringLiteral("/dev/shm")});
    std::vector<int> sizes = quick ? std::vector<int> {1000, 10000} : std::vector<int> {1000, 10000, 100000};
    if (g_checkOnly)
        sizes = {10000, 100000, 1000000};
    for (const auto& [fsName, base] : places)
        for (int n : sizes)
            RunSize(fsName, base, n, n >= 1000000 ? 3 : n >= 100000 ? 5 : 9);
    if (million && shm) {
        RunSize("/dev/shm", QStringLiteral("/dev/shm"), 1000000, 3);
        Memory("/dev/shm", QStringLiteral("/dev/shm"), 1000000);
    }

    std::printf("| stage | fs | N | median | per file | ratio to loop |\n|---|---|---|---|---|---|\n");
    for (const Row& r : g_rows) {
        if (r.stage.rfind("memory", 0) == 0) {
            std::printf("| %s | %s | %d | | %.0f B | |\n", r.stage.c_str(), r.fs.c_str(), r.n, r.median);
            continue;
        }
        char ratio[32] = "";
        if (r.baseline > 0)
            std::snprintf(ratio, sizeof ratio, "%.3f", r.median / r.baseline);
        std::printf("| %s | %s | %d | %.2f ms | %.3f us | %s |\n", r.stage.c_str(), r.fs.c_str(), r.n, r.median * 1e3,
            r.median / r.n * 1e6, ratio);
    }
    return 0;
}
