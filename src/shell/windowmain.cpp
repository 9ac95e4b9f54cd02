#include "base/freedmemory.h"
#include "base/programfolder.h"
#include "shell/commandline.h"
#include "shell/messageboxprompter.h"
#include "shell/modglobal.h"
#include "shell/programrun.h"
#include "shell/translations.h"

#include <QApplication>
#include <QDir>

namespace {

int startWindow(int, char* argv[], const CommandLine& commandLine)
{
    // Qt sees only the program's name: a folder called "-style" is a folder.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (commandLine.mode == CommandLine::Mode::Error) {
        PrintCommandLineError(commandLine);
        MessageBoxPrompter ask;
        ask.Message(commandLine.text.section(QLatin1Char('\n'), 0, 0), kAppTitle, Prompter::Icon::Critical);
        return commandLine.ExitCode();
    }
    ProgramTranslations translations;
    return modGlobal::StartRoutine(app, commandLine);
}

} // namespace

// The window's executable, which `torvane` starts in its place when a window
// is wanted. It lies apart from the command (libexec/torvane), and finds the
// settings of a portable copy, the help and the translations from the
// command's folder.
int main(int argc, char* argv[])
{
    KeepLargeBlocksMapped();
    AllocateFromOnePool();
    SetProgramFolder(QDir::cleanPath(ExecutableFolder() + QStringLiteral("/" TORVANE_PROGRAM_FROM_WINDOW)));
    return RunProgram(argc, argv, startWindow);
}
