// Times LoadSettings and one written key on settings files grown by hand to
// 1, 4 and 15 MB of short "key=value" lines (the program's own keys at the
// end), and the peak memory each costs, measured in a fresh process of this
// program by how far its resident high-water mark rises above what it held.
//
//   torvane_bench_settings [--runs N]

#include "benchtools.h"

#include "common/scriptedprompter.h"
#include "settings/globalsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::Seconds;

void MakeFile(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        Fail("create " + path.toStdString());
    QByteArray block;
    for (int i = 0; block.size() < 1024 * 1024; ++i)
        block += "k" + QByteArray::number(i) + "=v\n";
    for (qint64 written = 0; written < bytes; written += block.size())
        f.write(bytes - written < block.size() ? block.left(bytes - written) : block);
    f.write("\n[Settings]\nMinNumVal=1\nMaxNumVal=8\n[Grid]\nStyle=3\n[General]\nApplyInSubFolder=N\n");
}

void CheckLoad(const QString& path, bool subFolders)
{
    GlobalSettingsRecord record;
    ScriptedPrompter ask;
    if (!LoadSettings(record, ask, path) || record.MinNumVal != 1 || record.MaxNumVal != 8 || record.Style != 3
        || record.ApplyInSubFolder != subFolders)
        Fail("load of " + path.toStdString());
}

long StatusKb(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, n) == 0)
            kb = std::strtol(line + n, nullptr, 10);
    }
    if (status)
        std::fclose(status);
    return kb;
}

// The memory that the load or the write of one key takes at its peak, in kB:
// measured in a fresh process of this program (the high-water mark of a
// forked one would start at the parent's).
long PeakKb(const QString& what, const QString& path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), what, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        Fail("memory child for " + path.toStdString());
    return p.readAllStandardOutput().trimmed().toLong();
}

// The child's side: resident memory before, high-water mark after.
int MeasurePeak(const QString& what, const QString& path)
{
    const long before = StatusKb("VmRSS:");
    if (what == QStringLiteral("load"))
        CheckLoad(path, false);
    else
        WriteSetting(QStringLiteral("Grid"), QStringLiteral("Style"), QStringLiteral("3"), path);
    std::printf("%ld\n", StatusKb("VmHWM:") - before);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QStringLiteral("--peak"))
        return MeasurePeak(args.at(2), args.at(3));
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        runs = std::max(1, args.at(i + 1).toInt());
    QTemporaryDir tmp;
    if (!tmp.isValid())
        Fail("temporary folder");
    std::printf("| settings file | load | write one key | peak memory, load | peak memory, write |\n"
                "|---|---|---|---|---|\n");
    for (const int megabytes : {1, 4, 15}) {
        const QString path = tmp.path() + QStringLiteral("/Settings%1.ini").arg(megabytes);
        MakeFile(path, qint64(megabytes) * 1024 * 1024);
        const double size = double(QFile(path).size());
        std::vector<double> load, write;
        for (int r = 0; r < runs; ++r) {
            load.push_back(Seconds([&] { CheckLoad(path, r % 2 == 1); }));
            write.push_back(Seconds([&] {
                WriteSetting(QStringLiteral("General"), QStringLiteral("ApplyInSubFolder"),
                    r % 2 == 0 ? QStringLiteral("Y") : QStringLiteral("N"), path);
            }));
        }
        // The measuring child expects ApplyInSubFolder off.
        WriteSetting(QStringLiteral("General"), QStringLiteral("ApplyInSubFolder"), QStringLiteral("N"), path);
        const long loadKb = PeakKb(QStringLiteral("load"), path);
        const long writeKb = PeakKb(QStringLiteral("write"), path);
        std::printf("| %.1f MB | %.1f ms | %.1f ms | %.1f MB (%.2f x the file) | %.1f MB (%.2f x the file) |\n",
            size / (1024 * 1024), Median(load) * 1e3, Median(write) * 1e3, loadKb / 1024.0, loadKb * 1024.0 / size,
            writeKb / 1024.0, writeKb * 1024.0 / size);
        std::fflush(stdout);
    }
    return 0;
}
