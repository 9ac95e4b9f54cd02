#include "rules/records/fileops.h"
#include "settings/globalsettings.h"
#include "shell/commandline.h"
#include "shell/modglobal.h"
#include "workflow/headless.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The command line is read before the window system is asked for
    // anything, so --help, --version and a wrong folder need no display.
    // Arguments are read as file names are: a folder or file whose name is
    // not valid UTF-8 keeps its bytes, and lines that show such a name are
    // written back as the same bytes.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(DecodeFileName(QByteArray(argv[i])));
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.mode == CommandLine::Mode::RuleSet) {
        // No window system at all: a script runs this without a display.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        HeadlessRun run;
        run.SettingsFilePath = SettingsFile();
        run.RuleSetName = commandLine.ruleSet;
        run.Folder = commandLine.folder;
        run.Apply = commandLine.apply;
        run.SubFolders = commandLine.subFolders;
        const HeadlessResult result = RunRuleSetHeadless(run);
        for (const QString& line : result.Output)
            std::fputs(EncodeFileName(line + QLatin1Char('\n')).constData(), stdout);
        if (!result.Error.isEmpty())
            std::fputs(EncodeFileName(result.Error + QLatin1Char('\n')).constData(), stderr);
        return result.ExitCode;
    }
    if (commandLine.mode != CommandLine::Mode::Window) {
        std::fputs(EncodeFileName(commandLine.text).constData(),
            commandLine.mode == CommandLine::Mode::Error ? stderr : stdout);
        return commandLine.ExitCode();
    }

    // Qt sees only the program's name: a folder called "-style" is a folder.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return modGlobal::StartRoutine(app, commandLine);
}
