#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// What the command line prints of a name or a message, as one line that a
// terminal shows as it stands and a script splits at its tabs: a tab is
// written "\t", a line break "\n", a backslash "\\", every other byte below
// 0x20 and 0x7f as "\xNN" (two lowercase hex digits), and so are the two
// bytes of each control character U+0080..U+009F (read by some terminals as
// ESC sequences) and every byte that is not part of valid UTF-8. All other
// bytes stay as they are.
QByteArray EscapedForOutput(QByteArrayView bytes);
// Text as file names are written (EncodeFileName), then escaped: the bytes
// of a name that are not UTF-8 come out as "\xNN" of those bytes.
QByteArray EscapedForOutput(const QString& text);

// The escapes of EscapedForOutput undone, for a name as a person edited it:
// "\t", "\n", "\\" and "\xNN" (hex digits in either case) give their bytes
// back, and every other byte stays as it is (a raw tab, or UTF-8 typed in).
// nullopt when a backslash starts none of them, or gives a NUL byte, which no
// name can hold; *errorAt then gets that backslash's offset.
std::optional<QByteArray> UnescapedFromOutput(QByteArrayView line, qsizetype* errorAt = nullptr);

// The lines --list-rule-sets prints: each name escaped on a line of its own,
// or with nullTerminated as it is, ended by a NUL byte.
QByteArray NameListOutput(const QStringList& names, bool nullTerminated);
