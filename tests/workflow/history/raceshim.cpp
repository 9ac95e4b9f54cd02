// Preloaded into the race test's child: inside the rename step of the listed
// file TORVANE_RACE_NAME (right before the first renameat2, renameat or
// linkat relative to a folder's descriptor whose source is that name), another
// program moves the file aside (to NAME.aside) and puts in its place a folder
// holding one file "inside" (TORVANE_RACE_PUT=folder) or a new regular file
// holding "stranger" (TORVANE_RACE_PUT=file). Then the call goes on.
// With TORVANE_RACE_SKIP_EXCHANGE set, a RENAME_EXCHANGE call is let through
// first: where the file system offers no exchange the runner's step is then
// the rename that follows it.
#include "common/otherprogram.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {

static const char* raceName;
static bool putFolder;
static bool skipExchange;
static bool done;

__attribute__((constructor)) static void setUp(void)
{
    raceName = getenv("TORVANE_RACE_NAME");
    const char* put = getenv("TORVANE_RACE_PUT");
    putFolder = put && strcmp(put, "folder") == 0;
    skipExchange = getenv("TORVANE_RACE_SKIP_EXCHANGE") != nullptr;
}

// Never destroyed: its thread waits to the end.
static OtherProgram& other = *new OtherProgram;

static void takeName(int dirFd, const char* name, unsigned flags)
{
    if (done || !raceName || dirFd == AT_FDCWD || strcmp(name, raceName) != 0
        || (skipExchange && (flags & RENAME_EXCHANGE)))
        return;
    done = true;
    other.Run([dirFd] {
        const std::string aside = std::string(raceName) + ".aside";
        renameat(dirFd, raceName, dirFd, aside.c_str());
        if (putFolder) {
            mkdirat(dirFd, raceName, 0755);
            const std::string inside = std::string(raceName) + "/inside";
            const int fd = openat(dirFd, inside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                (void)!write(fd, "kept", 4);
                close(fd);
            }
        } else {
            const int fd = openat(dirFd, raceName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                (void)!write(fd, "stranger", 8);
                close(fd);
            }
        }
    });
}

#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags)
{
    takeName(olddirfd, oldpath, flags);
    return NEXT(renameat2)(olddirfd, oldpath, newdirfd, newpath, flags);
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath)
{
    takeName(olddirfd, oldpath, 0);
    return NEXT(renameat)(olddirfd, oldpath, newdirfd, newpath);
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags)
{
    takeName(olddirfd, oldpath, 0);
    return NEXT(linkat)(olddirfd, oldpath, newdirfd, newpath, flags);
}

} // extern "C"
