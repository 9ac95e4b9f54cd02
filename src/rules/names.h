#pragma once

#include <QString>

#include <optional>

// Where a name's extension starts. By default at the first "."; with the
// preference "Extension after the last dot" at the last one, except that
// .tar.gz, .tar.bz2, .tar.xz and .tar.zst stay whole. A name whose only "."
// is its first character (".bashrc") has no extension either way. The
// choice holds for the whole program (every rule, the grid's "Extension"
// column), so it is kept here rather than handed through every caller.
void SetExtensionAtLastDot(bool atLastDot);
bool ExtensionAtLastDot();

// The offset of the "." that starts the extension of name; -1 when it has
// none.
qsizetype ExtensionDot(const QString& name);

// The text after the extension's "."; the whole name when it has none.
QString GetExtension(const QString& name);

// The text before the extension's "."; nullopt when it has none (the rules
// then take the whole name as the base name, with no extension).
std::optional<QString> BaseName(const QString& name);
