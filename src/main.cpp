#include "base/fileops.h"
#include "settings/globalsettings.h"
#include "shell/clioutput.h"
#include "shell/commandline.h"
#include "shell/messageboxprompter.h"
#include "shell/modglobal.h"
#include "shell/rulesetlisting.h"
#include "shell/translations.h"
#include "workflow/headless.h"

#include <QApplication>
#include <QCoreApplication>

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

} // namespace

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
    // The messages and --help are read in the user's language: a core
    // application (no display) carries the translation while they are made.
    CommandLine commandLine;
    {
        int probeArgc = 1;
        QCoreApplication probe(probeArgc, argv);
        ProgramTranslations translations;
        commandLine = ParseCommandLine(arguments);
    }
    if (commandLine.mode == CommandLine::Mode::RuleSet) {
        // No window system at all: a script runs this without a display.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        ProgramTranslations translations;
        HeadlessRun run;
        run.SettingsFilePath = SettingsFile();
        run.RuleSetName = commandLine.ruleSet;
        run.Folder = commandLine.folder;
        run.Paths = commandLine.paths;
        run.Folders = commandLine.folders;
        run.Apply = commandLine.apply;
        run.SubFolders = commandLine.subFolders;
        const HeadlessResult result = RunRuleSetHeadless(run);
        FieldWriter out(commandLine.nullTerminated);
        // With --null a row always has its three fields, the reason empty
        // where nothing conflicts, so that a script can count them.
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
    if (commandLine.mode == CommandLine::Mode::ListRuleSets) {
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        ProgramTranslations translations;
        const RuleSetListing listing = ListRuleSets(SettingsFile(), commandLine.nullTerminated);
        put(listing.Out, stdout);
        put(listing.Err, stderr);
        return listing.ExitCode;
    }
    if (commandLine.mode == CommandLine::Mode::Error) {
        // An error names the path it was given, which may hold anything.
        put(escapedLines(commandLine.text), stderr);
        // Started from a file manager or a menu, standard error goes where no
        // one reads it: where a display is, the message shows there too.
        const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        if (display && ::isatty(STDERR_FILENO) == 0) {
            int qtArgc = 1;
            QApplication app(qtArgc, argv);
            MessageBoxPrompter ask;
            ask.Message(commandLine.text.section(QLatin1Char('\n'), 0, 0), kAppTitle, Prompter::Icon::Critical);
        }
        return commandLine.ExitCode();
    }
    if (commandLine.mode != CommandLine::Mode::Window) {
        put(EncodeFileName(commandLine.text), stdout);
        return commandLine.ExitCode();
    }

    // Qt sees only the program's name: a folder called "-style" is a folder.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    ProgramTranslations translations;
    return modGlobal::StartRoutine(app, commandLine);
}
