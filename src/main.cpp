#include "base/freedmemory.h"
#include "shell/programrun.h"

// The command `torvane`: on Qt Core alone, so that the command line loads no
// window system; a window is the window's own executable's, which takes this
// process's place.
int main(int argc, char* argv[])
{
    KeepLargeBlocksMapped();
    return RunProgram(argc, argv, ExecWindow);
}
