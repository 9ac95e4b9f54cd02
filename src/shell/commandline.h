#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of this run, decided before any window exists.
// A further way of running is another Mode with its fields here, its option
// and branch in ParseCommandLine and its lines in the usage text.
struct CommandLine {
    enum class Mode {
        Window, // the main window, on `folder` when one was given
        Help, // print `text` to standard output and end
        Version, // likewise
        Error, // print `text` to standard error and end with status 2
        RuleSet, // run the saved rule set `ruleSet` on `folder` without a window
        ListRuleSets, // print the saved rule sets' names, one a line, and end
        EditList, // rename the files of `folder` (or `files`) by a list edited in the user's editor
        Names, // the list rule with the lines of `nameList` on `folder`, without a window
    };

    Mode mode = Mode::Window;
    // The folder to open for this run, absolute and without symbolic links;
    // empty: the start-up folder of the settings.
    QString folder;
    // Names of files in `folder` that are the only ones checked; empty: all.
    QStringList files;
    // FILE... of more than one folder (or folders among other paths), and
    // with --rule-set any FILE...: every argument as an absolute path, its
    // folder without links, in the order given; `folder` is then the first
    // one's folder, `files` empty. Empty otherwise.
    QStringList paths;
    QString text;
    // RuleSet: the set's name, and whether to rename (also in sub-folders)
    // rather than print the preview; Names: whether to rename.
    QString ruleSet;
    bool apply = false;
    bool subFolders = false;
    // --folders: the folder's sub-folders are rows too ("Include Folders").
    bool folders = false;
    // Names: the file of new names, one a line; "-" is standard input.
    QString nameList;
    // RuleSet, Names and ListRuleSets: --null, every field printed raw and ended by
    // a NUL byte instead of escaped on tab-separated lines.
    bool nullTerminated = false;

    int ExitCode() const { return mode == Mode::Error ? 2 : 0; }
};

// arguments as main() got them, the program's own name first. Relative paths
// are taken from the current folder; folders and files are checked on disk.
CommandLine ParseCommandLine(const QStringList& arguments);

// The window's arguments, FOLDER or FILE...: the folder (canonical) and the
// files' names, or for paths of several folders every path, or an Error
// naming the first path that cannot be opened.
CommandLine FolderAndFiles(const QStringList& paths);
// An Error line: "torvane: <what>" and the pointer to --help.
CommandLine CommandLineError(const QString& what);
