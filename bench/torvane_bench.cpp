// Times listing, the eight preview generators, Apply and Undo at 1,000,
// 10,000 and 100,000 files, each beside a baseline of plain system calls
// measured in the same run, and the memory a listed file costs.
//
//   torvane_bench [--quick] [--memory FOLDER]

#include "benchsession.h"

#include "base/stagetimes.h"
#include "rules/generators.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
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

using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::Seconds;

std::string FileName(int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "photo_%06d.jpg", i);
    return buf;
}

void MakeFiles(const std::string& dir, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::string path = dir + "/" + FileName(i);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0)
            Fail("create " + path);
        ::close(fd);
    }
}

std::vector<std::string> SortedNames(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        Fail("opendir " + dir);
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.')
            names.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Baseline of the listing: readdir, stat of every entry, sort of the names.
std::size_t ListBaseline(const std::string& dir)
{
    std::vector<std::pair<std::string, struct stat>> entries;
    DIR* d = ::opendir(dir.c_str());
    const int dfd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat st;
        if (::fstatat(dfd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            entries.emplace_back(e->d_name, st);
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries.size();
}

// Baseline of Apply and Undo: renameat2(RENAME_NOREPLACE) over prepared names.
void RenameBaseline(const std::string& dir, const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    for (size_t i = 0; i < from.size(); ++i) {
        const std::string a = dir + "/" + from[i];
        const std::string b = dir + "/" + to[i];
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0)
            Fail("renameat2 " + a);
    }
}

struct Row {
    std::string stage;
    std::string fs;
    int n;
    double median;
    double baseline; // 0: none
};

std::vector<Row> g_rows;

void Report(const std::string& stage, const std::string& fs, int n, double median, double baseline)
{
    g_rows.push_back({stage, fs, n, median, baseline});
    std::fprintf(stderr, "  %-28s %-9s %7d  %9.3f ms\n", stage.c_str(), fs.c_str(), n, median * 1e3);
}

int MemoryChild(const QString& folder)
{
    bench::Session s;
    if (!s.session.Open(folder))
        return 3;
    std::printf("%ld %d\n", bench::PeakRssKb(), s.grid.Rows() - 1);
    return 0;
}

long ChildPeakKb(const QString& folder, int expectedRows)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder});
    p.waitForFinished(-1);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (p.exitCode() != 0 || parts.size() != 2 || parts[1].toInt() != expectedRows)
        Fail("memory child for " + folder.toStdString());
    return parts[0].toLong();
}

// --list: the listing rows only.
bool g_listOnly = false;

void RunSize(const std::string& fsName, const QString& base, int n, int runs)
{
    QTemporaryDir tmp(base + QStringLiteral("/torvane-bench-XXXXXX"));
    if (!tmp.isValid())
        Fail("temporary folder in " + base.toStdString());
    const std::string dir = QFile::encodeName(tmp.path()).toStdString();
    MakeFiles(dir, n);
    const std::vector<std::string> names = SortedNames(dir);

    // Listing: the folder opened and listed into the grid, as the window
    // lists a folder it is given. Each run in a fresh session: a session
    // that lets go of a folder closes its watch, which waits for the
    // kernel (about 16 ms), and that is no part of the listing.
    std::vector<double> t, tb;
    std::unique_ptr<bench::Session> opened;
    for (int r = 0; r < runs; ++r) {
        tb.push_back(Seconds([&] {
            if (ListBaseline(dir) != size_t(n))
                Fail("baseline listing");
        }));
        opened = std::make_unique<bench::Session>();
        t.push_back(Seconds([&] {
            if (!opened->session.Open(tmp.path()))
                Fail("FolderSession::Open");
        }));
        if (opened->grid.Rows() != n + 1 || opened->grid.TextMatrix(1, 0) != QString::fromStdString(names.front()))
            Fail("listed rows");
    }
    bench::Session& s = *opened;
    FileGridModel& grid = s.grid;
    const double listBaseline = Median(tb);
    Report("list", fsName, n, Median(t), listBaseline);
    // The file list alone, without the grid: the folder opened and read, the
    // status calls and the sort, beside the same single-threaded baseline.
    std::vector<double> alone;
    for (int r = 0; r < runs; ++r) {
        std::optional<FileStore> plain;
        alone.push_back(Seconds([&] {
            plain = ListFolderFiles(tmp.path());
            if (!plain || plain->Count() != n)
                Fail("ListFolderFiles");
        }));
    }
    Report("list, file list alone", fsName, n, Median(alone), listBaseline);
    if (g_listOnly) {
        // Where the file list's time goes, over the runs above.
        for (const StageTimes::Stage& s : StageTimes::Take())
            std::fprintf(stderr, "    %-26s %9.3f ms a run\n", s.Name, s.Seconds * 1e3 / s.Calls);
    }
    if (g_listOnly)
        return;
    grid.SetAllCheckStates(FileGridModel::Checked);

    // The rename baseline that previews, Apply and Undo are measured against.
    std::vector<std::string> prefixed;
    prefixed.reserve(names.size());
    for (const auto& s : names)
        prefixed.push_back("p_" + s);
    std::vector<double> rb;
    for (int r = 0; r < runs; ++r) {
        rb.push_back(Seconds([&] { RenameBaseline(dir, names, prefixed); }));
        RenameBaseline(dir, prefixed, names);
    }
    const double renameBaseline = Median(rb);
    Report("renameat2 loop", fsName, n, renameBaseline, 0);

    const SequenceLimits limits;
    NumericArgs numeric {Decimal::FromInt(1), Decimal::FromInt(1), QString(), false, false, true};
    AlphabeticArgs alpha {QString(), 1, QString(), false, false, false};
    DateArgs date {QDate(2003, 3, 5), 1, QStringLiteral("D"), QStringLiteral("DD"), QString(), QStringLiteral("MMM"),
        QString(), QStringLiteral("YYYY"), QString(), QString(), false};
    const std::vector<std::pair<std::string, RuleArgs>> rules = {
        {"preview numeric", numeric},
        {"preview alphabetic", alpha},
        {"preview insert", InsertArgs {QStringLiteral("_x"), 3}},
        {"preview delete", DeleteArgs {2, 3}},
        {"preview prefix/suffix", PrefixSuffixArgs {QStringLiteral("p_"), QStringLiteral("_s")}},
        {"preview replace", ReplaceRemoveArgs {QStringLiteral("o"), QStringLiteral("0"), 1, -1, false}},
        {"preview date", date},
        {"preview general", GeneralArgs {QStringLiteral("Proper Case"), QStringLiteral("Upper Case"), false, true}},
    };
    // The loop over the checked rows as the preview runs it.
    for (const auto& [stage, args] : rules) {
        std::vector<double> tp;
        for (int r = 0; r < runs; ++r) {
            PlanMade made;
            tp.push_back(Seconds([&] {
                if (!RunPreviewGenerator(made, s.session.Store(), grid.CheckedFiles(), limits, args))
                    Fail(stage + ": " + made.LastErrorText.toStdString());
            }));
            if (made.Plan.Count() != n)
                Fail(stage + ": plan size");
        }
        Report(stage, fsName, n, Median(tp), renameBaseline);
    }

    // Apply and Undo of a prefix plan through the real commands, each run
    // beside a plain loop that renames the same names in the same order
    // (Apply goes from the last row to the first, Undo from the first).
    std::vector<std::string> namesReversed(names.rbegin(), names.rend());
    std::vector<std::string> prefixedReversed(prefixed.rbegin(), prefixed.rend());
    std::vector<double> ta, tu, tab, tub;
    for (int r = 0; r < runs; ++r) {
        tab.push_back(Seconds([&] { RenameBaseline(dir, namesReversed, prefixedReversed); }));
        tub.push_back(Seconds([&] { RenameBaseline(dir, prefixed, names); }));

        s.Preview(PrefixSuffixArgs {QStringLiteral("p_"), QString()});
        CommandReport report;
        ta.push_back(Seconds([&] { report = s.Apply(); }));
        bench::CheckRenamed(report, n, "apply");
        if (SortedNames(dir) != prefixed)
            Fail("apply result");
        tu.push_back(Seconds([&] { report = s.Undo(); }));
        bench::CheckRenamed(report, n, "undo");
        if (SortedNames(dir) != names)
            Fail("undo result");
    }
    Report("renameat2 loop, last first", fsName, n, Median(tab), 0);
    Report("apply", fsName, n, Median(ta), Median(tab));
    Report("undo", fsName, n, Median(tu), Median(tub));

    // Memory of a process holding the listed files, beside an empty folder.
    QTemporaryDir empty(base + QStringLiteral("/torvane-bench-empty-XXXXXX"));
    const long withFiles = ChildPeakKb(tmp.path(), n);
    const long without = ChildPeakKb(empty.path(), 0);
    g_rows.push_back({"memory (bytes/file)", fsName, n, double(withFiles - without) * 1024.0 / n, 0});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--memory"))
        return MemoryChild(args[2]);
    const bool quick = args.contains(QStringLiteral("--quick"));
    g_listOnly = args.contains(QStringLiteral("--list"));
    StageTimes::Enable(g_listOnly);

    std::vector<std::pair<std::string, QString>> places = {{"tmp", QDir::tempPath()}};
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir())
        places.push_back({"/dev/shm", QStringLiteral("/dev/shm")});
    std::vector<int> sizes = quick ? std::vector<int> {1000, 10000} : std::vector<int> {1000, 10000, 100000};
    if (g_listOnly)
        sizes = {10000, 100000, 1000000};
    for (const auto& [fsName, base] : places)
        for (int n : sizes)
            RunSize(fsName, base, n, n >= 1000000 ? 3 : n >= 100000 ? 5 : 9);

    std::printf("| stage | fs | N | median | per file | ratio to baseline |\n|---|---|---|---|---|---|\n");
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
