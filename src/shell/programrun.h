#pragma once

struct CommandLine;

// How an executable serves what needs the window system: the main window
// (CommandLine::Mode::Window), and the message box of an error where no one
// reads standard error (started from a file manager, a display there). Its
// return value is the program's exit status.
using WindowRequest = int (*)(int argc, char* argv[], const CommandLine& commandLine);

// Everything the program does with its arguments, for both executables: the
// command line is read, and every way of running that needs no window
// (--help, --version, --rule-set, --list-rule-sets, an error on a terminal)
// runs here on Qt Core alone; the rest goes to window. A new way of running
// gets its Mode in CommandLine and one case in the switch of RunProgram.
int RunProgram(int argc, char* argv[], WindowRequest window);

// Where window requests go from the command `torvane`: the window's own
// executable, installed apart (libexec/torvane/torvane-window), started in
// this process's place with the same arguments.
int ExecWindow(int argc, char* argv[], const CommandLine& commandLine);

// An error of the command line on standard error, each line escaped on its
// own (a message may name a path).
void PrintCommandLineError(const CommandLine& commandLine);
