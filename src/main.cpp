#include "shell/commandline.h"
#include "shell/modglobal.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The command line is read before the window system is asked for
    // anything, so --help, --version and a wrong folder need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.mode != CommandLine::Mode::Window) {
        std::fputs(
            commandLine.text.toLocal8Bit().constData(), commandLine.mode == CommandLine::Mode::Error ? stderr : stdout);
        return commandLine.ExitCode();
    }

    // Qt sees only the program's name: a folder called "-style" is a folder.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return modGlobal::StartRoutine(app, commandLine);
}
