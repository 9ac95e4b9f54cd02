#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The list of names that --edit hands to the user's editor, and back.

// The words of an editor variable as a shell splits them (blanks separate
// words; quotes, backslashes, "~" and "$NAME" as in a shell), without running
// a shell: a command substitution, or an unquoted |, &, ;, <, >, (, ), {, }
// or line break, is refused with *error saying so (the list is then empty).
QStringList SplitCommandWords(const QString& text, QString* error);

// The editor --edit runs: $VISUAL, else $EDITOR (an empty one counts as
// unset), else "editor" where the PATH has one, else "vi". Program is empty
// when the variable cannot be split into words (Error says why).
struct EditorCommand {
    QString Program;
    QStringList Arguments; // the variable's further words, before the file
    QString Shown; // as the user named it, for messages
    QString Error;
};
EditorCommand EditorFromEnvironment();

// Writes names (as the folder holds them), escaped as the command line prints
// them, one a line, to a file of the user's own (mode 0600, in a folder of its
// own of mode 0700) and runs editor on it, the file's path its last argument,
// with the terminal as it is, and waits for it to end. Then *lines gets the
// file's lines with the escapes undone (a final line break ends the last
// line, a CR before it is dropped). False, with the one line that says why
// in *refusal, when the editor cannot start, fails (exits non-zero, is
// killed) or a line cannot be unescaped. The file and its folder are removed
// in every case, also when the program is interrupted or told to end while
// the editor runs.
bool EditNamesInEditor(
    const EditorCommand& editor, const QList<QByteArray>& names, QList<QByteArray>* lines, QString* refusal);
