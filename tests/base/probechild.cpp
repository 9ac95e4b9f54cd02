// The rename-safety probe in a process of its own, which the crash shim
// (tests/workflow/history/crashshim.cpp) may kill at any rename, link or
// unlink:
//   probe_child probe FOLDER    ProbeRenameSafety, as a listing asks it
//   probe_child try FOLDER      TryRenameSafety, the probe itself, also where
//                               the kind of file system would answer
// Prints "Safe", "Unsafe" or "Unknown".
#include "base/fileops.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int fd = ::open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 3;
    const RenameSafety safety = std::strcmp(argv[1], "try") == 0 ? TryRenameSafety(fd) : ProbeRenameSafety(fd);
    ::close(fd);
    switch (safety) {
    case RenameSafety::Safe: std::puts("Safe"); break;
    case RenameSafety::Unsafe: std::puts("Unsafe"); break;
    default: std::puts("Unknown"); break;
    }
    return 0;
}
