// Timing and checking helpers shared by the benchmarks.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/prompter.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// Wall-clock seconds that work takes.
inline double Seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A benchmark whose result is wrong measures nothing: it stops with status 2.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "check failed: %s\n", what.c_str());
    std::exit(2);
}

// Every question is a fault here: a batch of the benchmark asks nothing.
class NoQuestions : public Prompter {
public:
    Answer Message(const QString& text, const QString&, Icon, Buttons) override
    {
        Fail("unexpected message: " + text.toStdString());
    }
    int Choose(const QString& text, const QString&, Icon, const QStringList&, int) override
    {
        Fail("unexpected question: " + text.toStdString());
    }
    std::optional<QString> OpenFile(const QString&) override { return std::nullopt; }
    std::optional<qint32> PickColor() override { return std::nullopt; }
};

// The baseline of a batch: a plain loop of renameat2(RENAME_NOREPLACE) over
// prepared full paths, from[i] to to[i] in that order. Its seconds.
inline double RenameLoop(const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    return Seconds([&] {
        for (size_t i = 0; i < from.size(); ++i)
            if (::renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0)
                Fail("renameat2 " + from[i]);
    });
}

// The same loop with the check the program's runner makes of each source
// right before its rename: one status call, no link followed, a regular
// file. Names relative to dirFd (AT_FDCWD: paths).
inline double CheckedRenameLoop(int dirFd, const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    return Seconds([&] {
        for (size_t i = 0; i < from.size(); ++i) {
            struct stat st { };
            if (::fstatat(dirFd, from[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
                || ::renameat2(dirFd, from[i].c_str(), dirFd, to[i].c_str(), RENAME_NOREPLACE) != 0)
                Fail("checked renameat2 " + from[i]);
        }
    });
}

// The peak resident memory of this process so far, in KiB (VmHWM).
inline long PeakRssKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    if (f)
        std::fclose(f);
    return kb;
}

} // namespace bench
