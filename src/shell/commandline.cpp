#include "shell/commandline.h"

#include "base/fileops.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One line per way of running, then one per option; a new option gets its
// line here and its QCommandLineOption in ParseCommandLine.
const char* const kUsage = QT_TRANSLATE_NOOP("CommandLine",
    "Usage: torvane [FOLDER | FILE...]\n"
    "       torvane --rule-set NAME [--apply] [--sub-folders] [--folders] [--null]\n"
    "               FOLDER | FILE...\n"
    "       torvane --list-rule-sets [--null]\n"
    "       torvane --help | --version\n"
    "Renames many files at once: pick a folder, check its files, choose a rule,\n"
    "preview the new names and apply them.\n"
    "\n"
    "  FOLDER         open this folder for this run; the startup folder of the\n"
    "                 settings stays as it is\n"
    "  FILE...        open the folder of these files with only them checked;\n"
    "                 files (and folders) of several folders open all their\n"
    "                 folders in one grid, a folder with its files\n"
    "  --rule-set NAME\n"
    "                 run the saved rule set NAME on the files of FOLDER that\n"
    "                 the window would list (the set's filter pattern, all\n"
    "                 checked), or on the files given, without a window: print\n"
    "                 one line per file, old name, a tab, the new name, and a\n"
    "                 tab and the reason where the new name conflicts; files\n"
    "                 of several folders show their paths below the deepest\n"
    "                 folder they share; exit 0 when nothing conflicts, 1 when\n"
    "                 something does\n"
    "  --apply        with --rule-set: rename the files as Apply does (never\n"
    "                 replacing a file), print the summary and exit 0 only\n"
    "                 when every file was renamed, 1 otherwise\n"
    "  --sub-folders  with --rule-set: the files of the sub-folders (two levels\n"
    "                 deep) as well: each printed with its path relative to\n"
    "                 FOLDER, or with --apply renamed as Apply does with\n"
    "                 that setting\n"
    "  --folders      with --rule-set: the folder's sub-folders are renamed as\n"
    "                 well, as rows of their own (\"Include Folders\")\n"
    "  --list-rule-sets\n"
    "                 print the names of the saved rule sets, newest first, one\n"
    "                 a line; exit 0, or 1 when a set could not be read (its\n"
    "                 name is then on standard error)\n"
    "  -z, --null     with --rule-set: print every field (old name, new name,\n"
    "                 reason, which is empty where nothing conflicts; with\n"
    "                 --apply the summary) as it is, each ended by a NUL byte\n"
    "                 instead of a tab or a line break, for scripts; with\n"
    "                 --list-rule-sets: each name as it is, ended by a NUL byte\n"
    "  -h, --help     show this help and end\n"
    "  -v, --version  show the version and end\n"
    "\n"
    "With --rule-set, an error (no such set, a folder that cannot be read, bad\n"
    "arguments, with --apply a rename of an earlier run that was cut off and\n"
    "waits for the window) prints one line on standard error and exits with\n"
    "status 2, renaming nothing.\n"
    "\n"
    "Without --null, names and messages are escaped so that every file is one\n"
    "line and nothing printed can control the terminal: a tab is written \\t,\n"
    "a line break \\n, a backslash \\\\, other control characters and bytes\n"
    "that are not UTF-8 as \\xNN, the byte in two hexadecimal digits.\n");

CommandLine printed(CommandLine::Mode mode, const QString& text)
{
    CommandLine line;
    line.mode = mode;
    line.text = text;
    return line;
}

QString quoted(const QString& path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// Paths are taken as file names are (DecodeFileName), so a folder or file
// whose name is not valid UTF-8 is found by its own bytes.

// A folder the program can list: read and search permission.
bool canList(const QString& folder)
{
    return ::access(EncodeFileName(folder).constData(), R_OK | X_OK) == 0;
}

// A script reads one line for an error of --rule-set.
CommandLine ruleSetError(const QString& what)
{
    return printed(CommandLine::Mode::Error, QStringLiteral("torvane: ") + what + QLatin1Char('\n'));
}

} // namespace

CommandLine CommandLineError(const QString& what)
{
    return printed(CommandLine::Mode::Error,
        QStringLiteral("torvane: ") + what
            + QCoreApplication::translate("CommandLine", "\nTry 'torvane --help' for more information.\n"));
}

CommandLine FolderAndFiles(const QStringList& paths)
{
    CommandLine line;
    QStringList items; // each path, absolute, its folder without links
    QStringList names; // the files' names, while all lie in one folder
    bool anyFolder = false;
    bool oneFolder = true;
    for (const QString& path : paths) {
        struct stat st { };
        if (path.isEmpty() || ::stat(EncodeFileName(path).constData(), &st) != 0)
            return CommandLineError(
                QCoreApplication::translate("CommandLine", "cannot open %1: there is no such file or folder")
                    .arg(quoted(path)));
        QString holder;
        if (S_ISDIR(st.st_mode)) {
            const QString folder = ResolvedPath(path);
            if (folder.isEmpty() || !canList(folder))
                return CommandLineError(
                    QCoreApplication::translate("CommandLine", "cannot open the folder %1: permission denied")
                        .arg(quoted(path)));
            anyFolder = true;
            holder = folder;
            items.append(folder);
        } else {
            if (!S_ISREG(st.st_mode))
                return CommandLineError(
                    QCoreApplication::translate("CommandLine", "cannot open %1: it is neither a file nor a folder")
                        .arg(quoted(path)));
            // The folder that holds the name as given (a link stays in its
            // own folder), without links itself.
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            const QString given
                = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
            const QString folder = ResolvedPath(given);
            if (folder.isEmpty() || !canList(folder))
                return CommandLineError(
                    QCoreApplication::translate("CommandLine", "cannot open the folder of %1: permission denied")
                        .arg(quoted(path)));
            holder = folder;
            const QString name = path.mid(slash + 1);
            const QString item = (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + name;
            if (!items.contains(item))
                items.append(item);
            if (!names.contains(name))
                names.append(name);
        }
        if (line.folder.isEmpty())
            line.folder = holder;
        oneFolder = oneFolder && holder == line.folder;
    }
    // One folder, or files that lie in one: that folder, with only them checked.
    if (!anyFolder && oneFolder)
        line.files = names;
    else if (paths.size() > 1)
        line.paths = items;
    return line;
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // Every option of the program.
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList {QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption ruleSet(QStringLiteral("rule-set"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption apply(QStringLiteral("apply"));
    const QCommandLineOption subFolders(QStringLiteral("sub-folders"));
    const QCommandLineOption folders(QStringLiteral("folders"));
    const QCommandLineOption null(QStringList {QStringLiteral("z"), QStringLiteral("null")});
    const QCommandLineOption listRuleSets(QStringLiteral("list-rule-sets"));
    QCommandLineParser parser;
    parser.addOptions({help, version, ruleSet, apply, subFolders, folders, null, listRuleSets});
    if (!parser.parse(arguments.isEmpty() ? QStringList {QStringLiteral("torvane")} : arguments)) {
        // A script that runs a rule set reads one line, whatever went wrong.
        const bool forRuleSet = std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& a) {
            return a == QLatin1String("--rule-set") || a.startsWith(QLatin1String("--rule-set="));
        });
        return forRuleSet ? ruleSetError(parser.errorText()) : CommandLineError(parser.errorText());
    }

    // Printing options win over everything else on the line.
    if (parser.isSet(help))
        return printed(CommandLine::Mode::Help, QCoreApplication::translate("CommandLine", kUsage));
    if (parser.isSet(version))
        return printed(CommandLine::Mode::Version, QStringLiteral(TORVANE_PRODUCT_LINE " (" TORVANE_VERSION ")\n"));

    // A further way of running branches off here on its own option, before
    // the window's FOLDER | FILE...
    if (parser.isSet(listRuleSets)) {
        if (parser.isSet(ruleSet) || parser.isSet(apply) || parser.isSet(subFolders) || parser.isSet(folders))
            return CommandLineError(
                QCoreApplication::translate("CommandLine", "--list-rule-sets goes with no other option but --null"));
        if (!parser.positionalArguments().isEmpty())
            return CommandLineError(QCoreApplication::translate("CommandLine", "--list-rule-sets takes no FOLDER"));
        CommandLine line;
        line.mode = CommandLine::Mode::ListRuleSets;
        line.nullTerminated = parser.isSet(null);
        return line;
    }
    if (parser.isSet(ruleSet)) {
        const QStringList paths = parser.positionalArguments();
        if (parser.value(ruleSet).trimmed().isEmpty())
            return ruleSetError(
                QCoreApplication::translate("CommandLine", "--rule-set needs the name of a saved rule set"));
        if (paths.isEmpty())
            return ruleSetError(QCoreApplication::translate("CommandLine", "--rule-set takes a FOLDER or FILE..."));
        CommandLine line = FolderAndFiles(paths);
        if (line.mode == CommandLine::Mode::Error)
            return printed(CommandLine::Mode::Error, line.text.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n'));
        // Files of one folder: only they, as files of any folders are.
        if (!line.files.isEmpty()) {
            const QString folder = line.folder == QLatin1String("/") ? line.folder : line.folder + QLatin1Char('/');
            for (const QString& name : std::as_const(line.files))
                line.paths.append(folder + name);
            line.files.clear();
        }
        line.mode = CommandLine::Mode::RuleSet;
        line.ruleSet = parser.value(ruleSet);
        line.apply = parser.isSet(apply);
        line.subFolders = parser.isSet(subFolders);
        line.folders = parser.isSet(folders);
        line.nullTerminated = parser.isSet(null);
        return line;
    }
    if (parser.isSet(apply) || parser.isSet(subFolders))
        return CommandLineError(
            QCoreApplication::translate("CommandLine", "--apply and --sub-folders work only with --rule-set"));
    if (parser.isSet(folders))
        return CommandLineError(QCoreApplication::translate("CommandLine", "--folders works only with --rule-set"));
    if (parser.isSet(null))
        return CommandLineError(
            QCoreApplication::translate("CommandLine", "--null works only with --rule-set or --list-rule-sets"));
    return FolderAndFiles(parser.positionalArguments());
}
