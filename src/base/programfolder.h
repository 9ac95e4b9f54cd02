#pragma once

#include <QString>

// The folder of the executable this process runs, read from the kernel
// (/proc/self/exe, links resolved); "" when it cannot be read.
QString ExecutableFolder();

// The folder of the `torvane` command the user runs: a portable copy keeps
// its settings beside it, and the help, the translations and the report form
// lie in ../share from it. The executable of the window, installed apart from
// the command, sets it before anything reads it; otherwise it is the folder
// of this process's executable.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
