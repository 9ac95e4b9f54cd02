// Preloaded into the crash sweep's children: counts the calls that change the
// disk for a batch (renames, links and unlinks relative to a folder's
// descriptor, and every fsync or fdatasync, which is how the history's writes
// reach the disk) and kills the process with SIGKILL right before or right
// after call number TORVANE_CRASH_AT (TORVANE_CRASH_WHEN=before|after).
// With TORVANE_CRASH_COUNT_FILE set, the number of calls made is written
// there at exit instead. With TORVANE_SWAP_PATH and TORVANE_SWAP_TARGET set,
// right before the first rename, link or unlink of a batch the folder at
// TORVANE_SWAP_PATH is moved aside (to its name + ".moved") and a symbolic
// link to TORVANE_SWAP_TARGET put in its place, as another user might (on a
// thread of its own: the batch's may not move folders).
#include "common/otherprogram.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {

static long events;
static long crashAt = -1;
static int crashAfter;
static const char* countFile;
static const char* swapPath;
static const char* swapTarget;

__attribute__((constructor)) static void setUp(void)
{
    const char* at = getenv("TORVANE_CRASH_AT");
    const char* when = getenv("TORVANE_CRASH_WHEN");
    crashAt = at ? atol(at) : -1;
    crashAfter = when && strcmp(when, "after") == 0;
    countFile = getenv("TORVANE_CRASH_COUNT_FILE");
    swapPath = getenv("TORVANE_SWAP_PATH");
    swapTarget = getenv("TORVANE_SWAP_TARGET");
}

// Never destroyed: its thread waits to the end.
static OtherProgram& other = *new OtherProgram;

static void swapFolder(void)
{
    if (!swapPath || !swapTarget)
        return;
    other.Run([] {
        char moved[4096];
        snprintf(moved, sizeof moved, "%s.moved", swapPath);
        syscall(SYS_renameat2, AT_FDCWD, swapPath, AT_FDCWD, moved, 0);
        syscall(SYS_symlinkat, swapTarget, AT_FDCWD, swapPath);
    });
    swapPath = nullptr;
}

__attribute__((destructor)) static void tearDown(void)
{
    if (!countFile)
        return;
    FILE* f = fopen(countFile, "w");
    if (f) {
        fprintf(f, "%ld\n", __atomic_load_n(&events, __ATOMIC_SEQ_CST));
        fclose(f);
    }
}

// Counted across threads (the batches of several folders rename at once):
// each call gets its own number, before and after it.
static long before(void)
{
    const long event = __atomic_add_fetch(&events, 1, __ATOMIC_SEQ_CST);
    if (!crashAfter && event == crashAt)
        raise(SIGKILL);
    return event;
}

static void after(long event)
{
    if (crashAfter && event == crashAt)
        raise(SIGKILL);
}

#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags)
{
    const int counted = olddirfd != AT_FDCWD;
    long event = 0;
    if (counted) {
        swapFolder();
        event = before();
    }
    const int r = NEXT(renameat2)(olddirfd, oldpath, newdirfd, newpath, flags);
    if (counted)
        after(event);
    return r;
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath)
{
    const int counted = olddirfd != AT_FDCWD;
    long event = 0;
    if (counted) {
        swapFolder();
        event = before();
    }
    const int r = NEXT(renameat)(olddirfd, oldpath, newdirfd, newpath);
    if (counted)
        after(event);
    return r;
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags)
{
    const int counted = olddirfd != AT_FDCWD;
    long event = 0;
    if (counted) {
        swapFolder();
        event = before();
    }
    const int r = NEXT(linkat)(olddirfd, oldpath, newdirfd, newpath, flags);
    if (counted)
        after(event);
    return r;
}

int unlinkat(int dirfd, const char* path, int flags)
{
    const int counted = dirfd != AT_FDCWD;
    long event = 0;
    if (counted) {
        swapFolder();
        event = before();
    }
    const int r = NEXT(unlinkat)(dirfd, path, flags);
    if (counted)
        after(event);
    return r;
}

int fsync(int fd)
{
    const long event = before();
    const int r = NEXT(fsync)(fd);
    after(event);
    return r;
}

int fdatasync(int fd)
{
    const long event = before();
    const int r = NEXT(fdatasync)(fd);
    after(event);
    return r;
}

} // extern "C"
