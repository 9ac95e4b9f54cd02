#include "base/batchthread.h"

#include <QCoreApplication>

#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include <cerrno>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_landlock_create_ruleset
#define SYS_landlock_create_ruleset 444
#endif
#ifndef SYS_landlock_restrict_self
#define SYS_landlock_restrict_self 446
#endif

namespace {

// What a batch thread hands to the thread waiting for it.
struct Waiting {
    std::mutex Lock;
    std::condition_variable Changed;
    const std::function<void()>* Pending = nullptr;
    std::exception_ptr PendingFailure;
    bool Answered = false;
    bool Finished = false;
};

thread_local Waiting* t_waiting = nullptr;

// Forbids the calling thread, for good, to make or remove a folder (and so to
// rename one, or anything into another folder).
bool refuseFolderMoves()
{
    if (Landlock().Abi < 1)
        return false;
    landlock_ruleset_attr attr {};
    attr.handled_access_fs = LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR;
    const int ruleset = int(::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
    if (ruleset < 0)
        return false;
    // Both act on the calling thread only (and on threads it starts later).
    const bool refused
        = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return refused;
}

} // namespace

LandlockSupport ProbeLandlock()
{
    const int saved = errno;
    LandlockSupport support;
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi >= 1) {
        support.Abi = int(abi);
    } else if (errno == ENOSYS) {
        support.Missing = QCoreApplication::translate("FileOps", "this kernel has no Landlock");
    } else if (errno == EOPNOTSUPP) {
        support.Missing = QCoreApplication::translate("FileOps", "Landlock is turned off in this kernel");
    } else {
        support.Missing = QCoreApplication::translate("FileOps", "Landlock is not allowed here (%1)")
                              .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    errno = saved;
    return support;
}

const LandlockSupport& Landlock()
{
    static const LandlockSupport support = ProbeLandlock();
    return support;
}

QString RenameGuardNote(const LandlockSupport& support)
{
    if (support.Abi >= 1)
        return QString();
    return QCoreApplication::translate("FileOps",
        "Renames cannot be kept from folders by the kernel here: %1. Each file is looked at right before its "
        "rename instead.")
        .arg(support.Missing);
}

void RunOnBatchThread(bool refuseFolders, const std::function<void(bool refused)>& work)
{
    Waiting waiting;
    std::exception_ptr failure;
    std::thread batch;
    try {
        batch = std::thread([&] {
            t_waiting = &waiting;
            const bool refused = refuseFolders && refuseFolderMoves();
            try {
                work(refused);
            } catch (...) {
                failure = std::current_exception();
            }
            t_waiting = nullptr;
            const std::lock_guard<std::mutex> guard(waiting.Lock);
            waiting.Finished = true;
            waiting.Changed.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, unrestricted.
        work(false);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(waiting.Lock);
        for (;;) {
            waiting.Changed.wait(lock, [&] { return waiting.Finished || waiting.Pending; });
            if (!waiting.Pending)
                break;
            const std::function<void()>* call = std::exchange(waiting.Pending, nullptr);
            lock.unlock();
            std::exception_ptr callFailure;
            try {
                (*call)();
            } catch (...) {
                callFailure = std::current_exception();
            }
            lock.lock();
            waiting.PendingFailure = callFailure;
            waiting.Answered = true;
            waiting.Changed.notify_all();
        }
    }
    batch.join();
    if (failure)
        std::rethrow_exception(failure);
}

void CallOnWaitingThread(const std::function<void()>& call)
{
    Waiting* waiting = t_waiting;
    if (!waiting) {
        call();
        return;
    }
    std::unique_lock<std::mutex> lock(waiting->Lock);
    waiting->Answered = false;
    waiting->Pending = &call;
    waiting->Changed.notify_all();
    waiting->Changed.wait(lock, [&] { return waiting->Answered; });
    if (std::exception_ptr failure = std::exchange(waiting->PendingFailure, nullptr))
        std::rethrow_exception(failure);
}
