#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a forked child and hands back what it returned, so that a
// crash, an exhausted address space or a lost privilege stays in the child.
// The result is the child's text, or "exit N" / "signal N" when the child did
// not finish normally ("exit 94": an exception left work).
struct ChildOptions {
    // More address space than the child uses when it starts; 0: no limit.
    qint64 extraAddressSpace = 0;
    // Run as this user and group (needs root); -1: as the test.
    int user = -1;
};

inline QString RunInChild(const std::function<QByteArray()>& work, const ChildOptions& options = {})
{
    int out[2];
    if (::pipe(out) != 0)
        return QStringLiteral("no pipe");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no fork");
    if (child == 0) {
        ::close(out[0]);
        // A crash ends the child at once: the test framework's crash handler
        // would wait for locks held by threads that did not come along.
        for (const int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(sig, SIG_DFL);
        if (options.user >= 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(options.user)) != 0
                || ::setuid(uid_t(options.user)) != 0))
            ::_exit(90);
        if (options.extraAddressSpace > 0) {
            // The first field of statm: the address space in use, in pages.
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1)
                    pages = 0;
                std::fclose(statm);
            }
            if (pages <= 0)
                ::_exit(91);
            const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(options.extraAddressSpace);
            const struct rlimit rl {
                limit, limit
            };
            if (::setrlimit(RLIMIT_AS, &rl) != 0)
                ::_exit(92);
        }
        // Nothing may leave the child but its exit: an exception would run
        // the rest of the test suite in it.
        QByteArray report;
        try {
            report = work();
        } catch (...) {
            ::_exit(94);
        }
        qsizetype done = 0;
        while (done < report.size()) {
            const ssize_t n = ::write(out[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                ::_exit(93);
            done += n;
        }
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        report.append(buffer, n);
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (WIFSIGNALED(status))
        return QStringLiteral("signal %1").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("exit %1").arg(WEXITSTATUS(status));
    return QString::fromUtf8(report);
}
