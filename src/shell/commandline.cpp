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
    "       torvane --names LIST [--apply] [--null] FOLDER\n"
    "       torvane --edit [FOLDER | FILE...]\n"
    "       torvane --list-rule-sets [--null]\n"
    "       torvane --help | --version\n"
    "Renames many files at once: pick a folder, check its files, choose a rule,\n"
    "preview the new names and apply them. New names that you already have come\n"
    "in a list, one name a line: in the window's List tab, from a file with\n"
    "--names, or edited in your own text editor with --edit.\n"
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
    "                 tab and the reason where the new name conflicts or calls\n"
    "                 for a warning; files of several folders show their paths\n"
    "                 below the deepest folder they share; exit 0 when no line\n"
    "                 has a reason, 1 when one does\n"
    "  --names LIST   the same with the List rule: line i of the text file\n"
    "                 LIST (UTF-8; - reads standard input) is the new name of\n"
    "                 the i-th file of FOLDER in the listing order, without\n"
    "                 its extension, which the file keeps; a list of more or\n"
    "                 fewer lines than files renames nothing and exits 2\n"
    "  --edit         write the names of the files of FOLDER (the current\n"
    "                 folder when none is given), or of FILE..., one a line\n"
    "                 and escaped as below, to a temporary file and open it in\n"
    "                 $VISUAL, else $EDITOR, else editor, else vi; when the\n"
    "                 editor ends, rename each file whose line was changed to\n"
    "                 that line as Apply does, print the summary and exit 0\n"
    "                 when every change was made, 1 otherwise. A line added or\n"
    "                 deleted, a line that cannot be unescaped, two lines with\n"
    "                 the same name or an editor that fails renames nothing\n"
    "                 and exits 2; the rename history can undo the batch\n"
    "  --apply        with --rule-set or --names: rename the files as Apply\n"
    "                 does (never replacing a file), print the summary and\n"
    "                 exit 0 only when every file was renamed, 1 otherwise\n"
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
    "  -z, --null     with --rule-set or --names: print every field (old name,\n"
    "                 new name, reason, which is empty where there is none;\n"
    "                 with --apply the summary) as it is, each ended by a NUL\n"
    "                 byte instead of a tab or a line break, for scripts; with\n"
    "                 --list-rule-sets: each name as it is, ended by a NUL byte\n"
    "  -h, --help     show this help and end\n"
    "  -v, --version  show the version and end\n"
    "\n"
    "With --rule-set, --names or --edit, an error (no such set, a folder that\n"
    "cannot be read, bad arguments, with --apply or --edit a rename of an\n"
    "earlier run that was cut off and waits for the window) prints one line on\n"
    "standard error and exits with status 2, renaming nothing.\n"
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

// A script reads one line for an error of --rule-set or --names.
CommandLine ruleSetError(const QString& what)
{
    return printed(CommandLine::Mode::Error, QStringLiteral("torvane: ") + what + QLatin1Char('\n'));
}

} // namespace

namespace {

// The one FOLDER of --rule-set or --names, or its error on one line
// (notOne when there are none or several).
CommandLine scriptFolder(const QStringList& paths, const QString& notOne)
{
    if (paths.size() != 1)
        return ruleSetError(notOne);
    CommandLine line = FolderAndFiles(paths);
    if (line.mode == CommandLine::Mode::Error)
        return printed(CommandLine::Mode::Error, line.text.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n'));
    if (!line.files.isEmpty())
        return ruleSetError(
            QCoreApplication::translate("CommandLine", "%1 is not a folder").arg(quoted(paths.first())));
    return line;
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
    const QCommandLineOption names(QStringLiteral("names"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption edit(QStringLiteral("edit"));
    QCommandLineParser parser;
    parser.addOptions({help, version, ruleSet, apply, subFolders, folders, null, listRuleSets, names, edit});
    if (!parser.parse(arguments.isEmpty() ? QStringList {QStringLiteral("torvane")} : arguments)) {
        // A script that runs a rule set or a list reads one line, whatever
        // went wrong.
        const bool forRuleSet = std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& a) {
            return a == QLatin1String("--rule-set") || a.startsWith(QLatin1String("--rule-set="))
                || a == QLatin1String("--names") || a.startsWith(QLatin1String("--names="));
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
        if (parser.isSet(ruleSet) || parser.isSet(apply) || parser.isSet(subFolders) || parser.isSet(folders)
            || parser.isSet(names) || parser.isSet(edit))
            return CommandLineError(
                QCoreApplication::translate("CommandLine", "--list-rule-sets goes with no other option but --null"));
        if (!parser.positionalArguments().isEmpty())
            return CommandLineError(QCoreApplication::translate("CommandLine", "--list-rule-sets takes no FOLDER"));
        CommandLine line;
        line.mode = CommandLine::Mode::ListRuleSets;
        line.nullTerminated = parser.isSet(null);
        return line;
    }
    if (parser.isSet(edit)) {
        if (parser.isSet(ruleSet) || parser.isSet(names) || parser.isSet(apply) || parser.isSet(subFolders)
            || parser.isSet(folders) || parser.isSet(null))
            return CommandLineError(QCoreApplication::translate("CommandLine", "--edit goes with no other option"));
        // As ls and the like, the current folder when none is given.
        const QStringList paths = parser.positionalArguments();
        CommandLine line = FolderAndFiles(paths.isEmpty() ? QStringList {QStringLiteral(".")} : paths);
        if (line.mode == CommandLine::Mode::Error)
            return line;
        // The editor's lines are the names of one folder.
        if (!line.paths.isEmpty())
            return CommandLineError(
                QCoreApplication::translate("CommandLine", "give one folder, or files that lie in one folder"));
        line.mode = CommandLine::Mode::EditList;
        return line;
    }
    if (parser.isSet(names)) {
        const QStringList paths = parser.positionalArguments();
        if (parser.isSet(ruleSet))
            return ruleSetError(
                QCoreApplication::translate("CommandLine", "--names and --rule-set cannot go together"));
        // The lines name the files of one folder; a sub-folder's files have none.
        if (parser.isSet(subFolders))
            return ruleSetError(QCoreApplication::translate("CommandLine", "--names takes no --sub-folders"));
        if (parser.isSet(folders))
            return ruleSetError(QCoreApplication::translate("CommandLine", "--folders works only with --rule-set"));
        if (parser.value(names).isEmpty())
            return ruleSetError(QCoreApplication::translate(
                "CommandLine", "--names needs a file of new names, or - for standard input"));
        CommandLine line
            = scriptFolder(paths, QCoreApplication::translate("CommandLine", "--names takes exactly one FOLDER"));
        if (line.mode == CommandLine::Mode::Error)
            return line;
        line.mode = CommandLine::Mode::Names;
        line.nameList = parser.value(names);
        line.apply = parser.isSet(apply);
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
    if (parser.isSet(apply))
        return CommandLineError(
            QCoreApplication::translate("CommandLine", "--apply works only with --rule-set or --names"));
    if (parser.isSet(subFolders))
        return CommandLineError(QCoreApplication::translate("CommandLine", "--sub-folders works only with --rule-set"));
    if (parser.isSet(folders))
        return CommandLineError(QCoreApplication::translate("CommandLine", "--folders works only with --rule-set"));
    if (parser.isSet(null))
        return CommandLineError(QCoreApplication::translate(
            "CommandLine", "--null works only with --rule-set, --names or --list-rule-sets"));
    return FolderAndFiles(parser.positionalArguments());
}
