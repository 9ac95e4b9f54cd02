#include "shell/programrun.h"

#include "base/fileops.h"
#include "base/programfolder.h"
#include "settings/globalsettings.h"
#include "shell/clioutput.h"
#include "shell/commandline.h"
#include "shell/editlist.h"
#include "shell/rulesetlisting.h"
#include "shell/translations.h"
#include "workflow/headless.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

void put(const QByteArray& bytes, FILE* to)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

// Every line of text escaped on its own (a message may name a path).
QByteArray escapedLines(const QString& text)
{
    QByteArray out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.append('\n');
        out.append(EscapedForOutput(lines.at(i)));
    }
    return out;
}

// Each field as its own bytes with a NUL after it (--null), or escaped, the
// fields of a line joined by tabs and the line ended by a line break.
class FieldWriter {
public:
    explicit FieldWriter(bool nullTerminated)
        : m_null(nullTerminated)
    {
    }
    void Line(const QStringList& fields)
    {
        QByteArray out;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (m_null) {
                out.append(EncodeFileName(fields.at(i))).append('\0');
            } else {
                if (i > 0)
                    out.append('\t');
                out.append(EscapedForOutput(fields.at(i)));
            }
        }
        if (!m_null)
            out.append('\n');
        put(out, stdout);
    }

private:
    bool m_null;
};

// A way of running without a window, under a core application (no display)
// that carries the translation while it runs.
template <typename Run> int withCore(char* argv[], const CommandLine& commandLine, Run run)
{
    int coreArgc = 1;
    QCoreApplication core(coreArgc, argv);
    ProgramTranslations translations;
    return run(commandLine);
}

// What a run without a window tells: the history's notes on standard
// error, the preview's rows and the summary on standard output, an error on
// standard error.
int printResult(const CommandLine& commandLine, const HeadlessResult& result)
{
    for (const QString& note : result.Notes)
        put(EscapedForOutput(note) + '\n', stderr);
    FieldWriter out(commandLine.nullTerminated);
    // With --null a row always has its three fields, the reason empty where
    // nothing conflicts, so that a script can count them.
    for (const HeadlessRow& row : result.Rows) {
        QStringList fields {row.OldName, row.NewName};
        if (row.Reason || commandLine.nullTerminated)
            fields.append(row.Reason.value_or(QString()));
        out.Line(fields);
    }
    if (commandLine.apply) {
        for (const QString& line : result.Output)
            out.Line({line});
    }
    if (!result.Error.isEmpty())
        put(EscapedForOutput(result.Error) + '\n', stderr);
    return result.ExitCode;
}

int runRuleSet(const CommandLine& commandLine)
{
    HeadlessRun run;
    run.SettingsFilePath = SettingsFile();
    run.RuleSetName = commandLine.ruleSet;
    run.Folder = commandLine.folder;
    run.Paths = commandLine.paths;
    run.Apply = commandLine.apply;
    run.SubFolders = commandLine.subFolders;
    run.Folders = commandLine.folders;
    return printResult(commandLine, RunRuleSetHeadless(run));
}

int runNames(const CommandLine& commandLine)
{
    return printResult(
        commandLine, RunNamesHeadless({SettingsFile(), commandLine.folder, commandLine.nameList, commandLine.apply}));
}

int runEditList(const CommandLine& commandLine)
{
    const EditorCommand editor = EditorFromEnvironment();
    const HeadlessResult result = RunEditListHeadless({SettingsFile(), commandLine.folder, commandLine.files},
        [&editor](const QList<QByteArray>& names, QList<QByteArray>* lines, QString* refusal) {
            return EditNamesInEditor(editor, names, lines, refusal);
        });
    for (const QString& note : result.Notes)
        put(EscapedForOutput(note) + '\n', stderr);
    for (const QString& line : result.Output)
        put(EscapedForOutput(line) + '\n', stdout);
    if (!result.Error.isEmpty())
        put(EscapedForOutput(result.Error) + '\n', stderr);
    return result.ExitCode;
}

int listRuleSets(const CommandLine& commandLine)
{
    const RuleSetListing listing = ListRuleSets(SettingsFile(), commandLine.nullTerminated);
    put(listing.Out, stdout);
    put(listing.Err, stderr);
    return listing.ExitCode;
}

// Started from a file manager or a menu, standard error goes where no one
// reads it: where a display is, an error shows in a message box too.
bool errorWantsMessageBox()
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return display && ::isatty(STDERR_FILENO) == 0;
}

} // namespace

void PrintCommandLineError(const CommandLine& commandLine)
{
    // An error names the path it was given, which may hold anything.
    put(escapedLines(commandLine.text), stderr);
}

int RunProgram(int argc, char* argv[], WindowRequest window)
{
    // The command line is read before the window system is asked for
    // anything, so --help, --version and a wrong folder need no display.
    // Arguments are read as file names are: a folder or file whose name is
    // not valid UTF-8 keeps its bytes, and lines that show such a name are
    // written back as the same bytes.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(DecodeFileName(QByteArray(argv[i])));
    // The messages and --help are read in the user's language: a core
    // application (no display) carries the translation while they are made.
    CommandLine commandLine;
    {
        int probeArgc = 1;
        QCoreApplication probe(probeArgc, argv);
        ProgramTranslations translations;
        commandLine = ParseCommandLine(arguments);
    }
    switch (commandLine.mode) {
    case CommandLine::Mode::Window: return window(argc, argv, commandLine);
    case CommandLine::Mode::Error:
        if (errorWantsMessageBox())
            return window(argc, argv, commandLine);
        PrintCommandLineError(commandLine);
        return commandLine.ExitCode();
    case CommandLine::Mode::Help:
    case CommandLine::Mode::Version: put(EncodeFileName(commandLine.text), stdout); return commandLine.ExitCode();
    // No window system at all: a script runs these without a display.
    case CommandLine::Mode::RuleSet: return withCore(argv, commandLine, runRuleSet);
    case CommandLine::Mode::Names: return withCore(argv, commandLine, runNames);
    case CommandLine::Mode::EditList: return withCore(argv, commandLine, runEditList);
    case CommandLine::Mode::ListRuleSets: return withCore(argv, commandLine, listRuleSets);
    }
    return 2;
}

int ExecWindow(int, char* argv[], const CommandLine& commandLine)
{
    const QString window = QDir::cleanPath(ExecutableFolder() + QStringLiteral("/" TORVANE_WINDOW_FROM_PROGRAM));
    // The same arguments, the program's own name first as it was typed: the
    // window reads them again and is known by that name to the desktop.
    ::execv(QFile::encodeName(window).constData(), argv);
    const int failure = errno;
    if (commandLine.mode == CommandLine::Mode::Error) {
        PrintCommandLineError(commandLine);
        return commandLine.ExitCode();
    }
    return withCore(argv, commandLine, [&](const CommandLine&) {
        put(EscapedForOutput(QStringLiteral("torvane: ")
                + QCoreApplication::translate("CommandLine", "cannot start the window's program %1: %2")
                      .arg(window, SystemErrorText(failure)))
                + '\n',
            stderr);
        return 2;
    });
}
