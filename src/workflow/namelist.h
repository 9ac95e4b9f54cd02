#pragma once

class FileGridModel;

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The lists of new names the "List" tab reads: its lines, the names it copies
// from the grid and the text files it loads.

// The lines of a list of new names: "\n" and "\r\n" end a line, a final empty
// line (the text ends with a line end) is no line, and every other character,
// trailing spaces included, stays as it stands.
QStringList SplitNameLines(QStringView text);

// The names of the checked rows, top down: the rows the lines name.
QStringList CheckedFileNames(const FileGridModel& grid);

// The largest file read as a list of names.
inline constexpr qint64 kMaxNameListBytes = 16 * 1024 * 1024;

// The text of the list of names in the file at path, UTF-8 (a leading
// byte-order mark left out), with its line ends as they stand. nullopt, with
// the message to show in *error, when it is no regular file, cannot be read,
// is larger than kMaxNameListBytes or is not valid UTF-8. Never waits on a
// pipe.
std::optional<QString> ReadNameListFile(const QString& path, QString* error);
