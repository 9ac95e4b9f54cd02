// Times the rename history at 100,000 files in a temporary folder (and its
// history in another one) on the temporary folder's file system:
//   - Apply with the history beside the same Apply without it, and the
//     journal's two writes (the whole batch before the first rename, its end
//     after the last) timed on their own;
//   - "Undo Batch" of that batch beside a plain renameat2 loop that puts the
//     same names back, and the recovery (Undo) of the same batch found cut
//     off at the next start;
//   - the check each step makes of its source (one fstatat, no link
//     followed), as an fstatat + renameat2 loop beside the plain loop;
//   - opening the history window on 1,000 batches, and the memory that
//     opening takes when the batches hold 1 file each and when ten of them
//     hold 100,000 files each (each measured in a child process of its own).
//
//   bench_history [--files N] [--runs N]

#include "benchsession.h"

#include "rules/generators.h"
#include "shell/frmhistory.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::NoQuestions;
using bench::Seconds;

std::vector<std::string> SortedNames(const QString& dir)
{
    std::vector<std::string> out;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        out.push_back(name.toStdString());
    return out;
}

// The same loop with the runner's check of each source before its rename.
void CheckedRenameLoop(const std::string& dir, const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bench::CheckedRenameLoop(fd, from, to);
    ::close(fd);
}

// Makes batch id unended again, as a run cut off after its last rename
// leaves it.
void Unend(const QString& historyPath, qint64 id)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(historyPath).constData(), &db) != SQLITE_OK)
        Fail("open history");
    const std::string sql = "UPDATE batches SET ended_ms = NULL, ending = NULL WHERE id = " + std::to_string(id);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("unend");
    sqlite3_close(db);
}

void RenameLoop(const std::string& dir, const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    for (size_t i = 0; i < from.size(); ++i) {
        const std::string a = dir + "/" + from[i];
        const std::string b = dir + "/" + to[i];
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0)
            Fail("renameat2 " + a);
    }
}

long RssKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

// A history of `batches` batches in one folder, `big` of them (spread out)
// with `bigFiles` files each and the others with one file.
void FillHistory(const QString& path, int batches, int big, int bigFiles)
{
    Journal journal;
    if (!journal.Open(path))
        Fail("open " + journal.Error().toStdString());
    BatchHeader header;
    header.RuleTab = QStringLiteral("PrefixSuffix");
    header.Folder = QByteArray("/nowhere/");
    header.FolderDevice = 1;
    header.FolderInode = 2;
    std::vector<JournalFile> one {JournalFile {"a.txt", "b.txt", {}, 7}};
    std::vector<JournalFile> many;
    for (int i = 0; i < bigFiles; ++i)
        many.push_back(JournalFile {"file-" + QByteArray::number(i) + ".dat",
            "p_file-" + QByteArray::number(i) + ".dat", {}, quint64(1000 + i)});
    const int every = big > 0 ? batches / big : batches + 1;
    for (int b = 0; b < batches; ++b) {
        const bool isBig = big > 0 && b % every == 0;
        const std::vector<JournalFile>& files = isBig ? many : one;
        const std::optional<qint64> id = journal.Begin(header, files);
        if (!id)
            Fail("begin " + journal.Error().toStdString());
        if (!journal.End(
                *id, QStringLiteral("Finished"), QByteArray(qsizetype(files.size()), 1), qint64(files.size()), 0))
            Fail("end");
    }
}

// Child: opens the history window on path and prints the seconds it took
// and the resident memory it added.
int WindowChild(const QString& path)
{
    const long before = RssKb();
    double seconds = 0;
    int rows = 0;
    {
        const auto start = Clock::now();
        Journal journal;
        if (!journal.Open(path))
            Fail("open " + journal.Error().toStdString());
        frmHistory window(journal, [](qint64) {});
        window.show();
        QApplication::processEvents();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rows = window.Model().rowCount();
        std::printf("%.6f %ld %d\n", seconds, RssKb() - before, rows);
    }
    return 0;
}

struct ChildResult {
    double seconds = 0;
    long kb = 0;
    int rows = 0;
};

ChildResult RunWindowChild(const QString& program, const QString& path)
{
    QProcess child;
    child.start(program, {QStringLiteral("--window"), path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        Fail("window child: " + child.readAllStandardError().toStdString());
    ChildResult r;
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 3)
        Fail("window child output");
    r.seconds = parts[0].toDouble();
    r.kb = parts[1].toLong();
    r.rows = parts[2].toInt();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--window"))
        return WindowChild(args[2]);
    int n = 100000;
    int runs = 5;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QStringLiteral("--files"))
            n = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--runs"))
            runs = args[i + 1].toInt();
    }

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/torvane-bench-history-XXXXXX"));
    QTemporaryDir state(QDir::tempPath() + QStringLiteral("/torvane-bench-state-XXXXXX"));
    const std::string dir = QFile::encodeName(folder.path()).toStdString();
    std::vector<std::string> names, prefixed;
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file-%06d.dat", i);
        names.push_back(name);
        prefixed.push_back(std::string("p_") + name);
        const int fd = ::open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("create");
        ::close(fd);
    }
    const std::vector<std::string> namesReversed(names.rbegin(), names.rend());
    const std::vector<std::string> prefixedReversed(prefixed.rbegin(), prefixed.rend());
    const QString folderPath = folder.path() + QLatin1Char('/');

    Journal journal;
    if (!journal.Open(state.path() + QStringLiteral("/history.sqlite3")))
        Fail("open " + journal.Error().toStdString());
    BatchJournal history(journal);
    NoQuestions ask;

    std::vector<double> plain, journaled, writes, undoBatch, loopBack, recovery, checkedLoop, plainLoop;
    for (int r = 0; r < runs; ++r) {
        for (const bool withHistory : {false, true}) {
            bench::Session s;
            s.session.SetHistory(withHistory ? &history : nullptr);
            s.Open(folderPath);
            s.Preview(PrefixSuffixArgs {QStringLiteral("p_"), QString()}, QStringLiteral("PrefixSuffix"));
            CommandReport applied;
            const double t = Seconds([&] { applied = s.Apply(); });
            bench::CheckRenamed(applied, n, "apply");
            if (SortedNames(folder.path()) != prefixed)
                Fail("apply result");
            (withHistory ? journaled : plain).push_back(t);
            if (!withHistory) {
                RenameLoop(dir, prefixed, names);
                continue;
            }

            // "Undo Batch" of the batch just applied, then the same renames
            // as a plain loop (after applying them again).
            const qint64 id = journal.Batches(1).front().Id;
            UndoReport report;
            undoBatch.push_back(Seconds([&] { report = UndoHistoryBatch(history, ask, id); }));
            if (report.Renamed != n || !report.Skipped.isEmpty() || SortedNames(folder.path()) != names)
                Fail("undo batch result");
            RenameLoop(dir, namesReversed, prefixedReversed);
            loopBack.push_back(Seconds([&] { RenameLoop(dir, prefixed, names); }));

            // The recovery of the same batch, found cut off after its last
            // rename: the files all have their new names, and Undo is asked.
            RenameLoop(dir, namesReversed, prefixedReversed);
            Unend(state.path() + QStringLiteral("/history.sqlite3"), id);
            const std::optional<InterruptedBatch> cut = FindInterrupted(journal);
            if (!cut || cut->Moved != n)
                Fail("interrupted batch");
            recovery.push_back(Seconds([&] { report = UndoInterrupted(history, ask, *cut); }));
            if (report.Renamed != n || SortedNames(folder.path()) != names)
                Fail("recovery result");

            // The source check's own cost: the loop with and without it.
            plainLoop.push_back(Seconds([&] { RenameLoop(dir, names, prefixed); }));
            checkedLoop.push_back(Seconds([&] { CheckedRenameLoop(dir, prefixed, names); }));
        }

        // The journal's own part: the batch written whole, then its end.
        std::vector<JournalStep> steps;
        steps.reserve(size_t(n));
        for (int i = n - 1; i >= 0; --i)
            steps.push_back(JournalStep {
                QString::fromStdString(names[size_t(i)]), QString::fromStdString(prefixed[size_t(i)]), QString()});
        writes.push_back(Seconds([&] {
            history.StartCommand();
            if (history.Begin(ask, BatchKind::Apply, QStringLiteral("PrefixSuffix"), folderPath, steps)
                != BatchJournal::Go::WithHistory)
                Fail("begin");
            history.End(QStringLiteral("Finished"), QByteArray(n, 1), n, 0);
        }));
    }

    std::printf("| stage | N | median | ratio |\n|---|---|---|---|\n");
    std::printf("| apply without history | %d | %.1f ms | |\n", n, Median(plain) * 1e3);
    std::printf("| apply with history | %d | %.1f ms | %.3f of apply without |\n", n, Median(journaled) * 1e3,
        Median(journaled) / Median(plain));
    std::printf("| journal: batch written + end recorded | %d | %.1f ms | %.3f of apply without |\n", n,
        Median(writes) * 1e3, Median(writes) / Median(plain));
    std::printf("| renameat2 loop, names back | %d | %.1f ms | |\n", n, Median(loopBack) * 1e3);
    std::printf("| Undo Batch | %d | %.1f ms | %.3f of the loop |\n", n, Median(undoBatch) * 1e3,
        Median(undoBatch) / Median(loopBack));
    std::printf("| recovery (Undo) of the batch cut off | %d | %.1f ms | %.3f of the loop |\n", n,
        Median(recovery) * 1e3, Median(recovery) / Median(loopBack));
    std::printf("| renameat2 loop | %d | %.1f ms | |\n", n, Median(plainLoop) * 1e3);
    std::printf("| fstatat + renameat2 loop (the source check) | %d | %.1f ms | %.3f of the loop |\n", n,
        Median(checkedLoop) * 1e3, Median(checkedLoop) / Median(plainLoop));

    // The window on 1,000 batches: small ones, then ten of 100,000 files.
    const QString small = state.path() + QStringLiteral("/small.sqlite3");
    const QString large = state.path() + QStringLiteral("/large.sqlite3");
    FillHistory(small, Journal::kMaxBatches, 0, 0);
    FillHistory(large, Journal::kMaxBatches, 10, n);
    std::vector<double> openSmall, openLarge;
    long kbSmall = 0, kbLarge = 0;
    for (int r = 0; r < runs; ++r) {
        const ChildResult s = RunWindowChild(app.applicationFilePath(), small);
        const ChildResult l = RunWindowChild(app.applicationFilePath(), large);
        if (s.rows != Journal::kMaxBatches || l.rows != Journal::kMaxBatches)
            Fail("window rows");
        openSmall.push_back(s.seconds);
        openLarge.push_back(l.seconds);
        kbSmall = std::max(kbSmall, s.kb);
        kbLarge = std::max(kbLarge, l.kb);
    }
    std::printf("\n| history window, 1000 batches | open | memory added |\n|---|---|---|\n");
    std::printf("| 1 file each | %.1f ms | %ld KiB |\n", Median(openSmall) * 1e3, kbSmall);
    std::printf("| ten of %d files | %.1f ms | %ld KiB |\n", n, Median(openLarge) * 1e3, kbLarge);
    return 0;
}
