// Times a batch's renames (RunBatch, a prefix over every file, the last file
// first as Apply runs) under each arrangement side by side: a status call per
// file, fresh reads, the kernel's refusal of folders (Landlock), both; each
// beside a plain renameat2(RENAME_NOREPLACE) loop and the same loop with one
// status call before each rename, all in one run on the same files. Prints
// the arrangement each file system gets.
//
//   bench_arrangements [--files N] [--runs N] [--fs shm,tmp]

#include "benchtools.h"

#include "base/batchplan.h"
#include "base/batchthread.h"
#include "base/fileops.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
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

std::string oldName(int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "f%06d.dat", i);
    return buf;
}

std::string newName(int i)
{
    return "x_" + oldName(i);
}

void row(const std::string& what, const std::string& fs, int n, double s, double baseline)
{
    std::printf("| %s | %s | %d | %.1f ms |", what.c_str(), fs.c_str(), n, s * 1000);
    if (baseline > 0)
        std::printf(" %.3f |\n", s / baseline);
    else
        std::printf(" |\n");
}

// Every file under its new name (renamed) or its old one.
void check(const std::string& dir, int n, bool renamed, const std::string& who)
{
    for (int i = 1; i <= n; i += std::max(1, n / 1000))
        if (::access((dir + "/" + (renamed ? newName(i) : oldName(i))).c_str(), F_OK) != 0)
            Fail(who + ": " + (renamed ? newName(i) : oldName(i)) + " is missing");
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
    if (Landlock().Abi < 1)
        std::printf("(Landlock cannot be used here: %s; its rows run with a status call per file)\n",
            qPrintable(Landlock().Missing));
    else
        std::printf("(Landlock ABI %d)\n", Landlock().Abi);
    const std::vector<std::pair<std::string, BatchArrangement>> arrangements
        = {{"status call per file", {false, false}}, {"fresh reads", {false, true}}, {"Landlock", {true, false}},
            {"Landlock and fresh reads", {true, true}}};

    std::printf("| run | fs | N | median | ratio to the loop |\n|---|---|---|---|---|\n");
    for (const QString& fs : option("--fs", QStringLiteral("shm,tmp")).split(QLatin1Char(','))) {
        const QString base = fs == QLatin1String("shm") ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const std::string fsName = fs == QLatin1String("shm") ? "/dev/shm" : "tmp";
        QTemporaryDir root(base + QStringLiteral("/torvane-bench-arrangements-XXXXXX"));
        if (!root.isValid())
            Fail("no folder in " + base.toStdString());
        const std::string dir = root.path().toStdString();
        for (int i = 1; i <= n; ++i) {
            const int fd = ::open((dir + "/" + oldName(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0)
                Fail("create " + oldName(i));
            ::close(fd);
        }
        const UniqueFd folderFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The moves carry the listing's inodes, as Apply's do.
        std::vector<QByteArray> from, to;
        std::vector<std::string> fromPath, toPath, fromName, toName;
        std::vector<BatchMove> moves;
        for (int i = 1; i <= n; ++i) {
            from.push_back(QByteArray::fromStdString(oldName(i)));
            to.push_back(QByteArray::fromStdString(newName(i)));
        }
        FolderEntries listed;
        if (!listed.Read(folderFd.get(), n, [&](qint32 i) { return QByteArrayView(from[size_t(i)]); }))
            Fail("read " + dir);
        for (int i = 0; i < n; ++i) {
            const std::optional<FolderEntries::Entry> entry = listed.Find(from[size_t(i)]);
            moves.push_back({MoveName::Borrowed(from[size_t(i)]), MoveName::Borrowed(to[size_t(i)]), i + 1,
                entry ? entry->Inode : 0});
        }
        // The loops in Apply's order: the last file first.
        for (int i = n; i >= 1; --i) {
            fromPath.push_back(dir + "/" + oldName(i));
            toPath.push_back(dir + "/" + newName(i));
            fromName.push_back(oldName(i));
            toName.push_back(newName(i));
        }
        const BatchPlan plan = PlanBatch(std::move(moves), {});
        const auto back = [&] {
            bench::RenameLoop(toPath, fromPath);
            check(dir, n, false, "back");
        };

        std::vector<double> loops, checked;
        std::map<std::string, std::vector<double>> times;
        for (int r = 0; r < runs; ++r) {
            loops.push_back(bench::RenameLoop(fromPath, toPath));
            check(dir, n, true, "the loop");
            back();
            checked.push_back(bench::CheckedRenameLoop(folderFd.get(), fromName, toName));
            check(dir, n, true, "the checked loop");
            back();
            for (const auto& [name, arrangement] : arrangements) {
                FolderRenamer renamer(folderFd.get());
                BatchResult result;
                times[name].push_back(Seconds([&] { result = RunBatch(renamer, plan, nullptr, arrangement); }));
                if (result.RenamedCount != n)
                    Fail(name + ": " + std::to_string(result.RenamedCount) + " renamed");
                check(dir, n, true, name);
                back();
            }
        }
        const double baseline = Median(loops);
        row("renameat2 loop", fsName, n, baseline, 0);
        row("loop, a status call before each rename", fsName, n, Median(checked), baseline);
        for (const auto& [name, arrangement] : arrangements)
            row("RunBatch, " + name, fsName, n, Median(times[name]), baseline);
        std::printf("(%s gets %s)\n", fsName.c_str(), qPrintable(ArrangementName(ChooseArrangement(folderFd.get()))));
        std::fflush(stdout);
    }
    return 0;
}
