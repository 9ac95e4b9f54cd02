#pragma once

#include <QString>

#include <optional>

// The text after the first "." of a file name; the whole name when it has none.
QString GetExtension(const QString& name);

// The text before the first "." of a file name; nullopt when it has no "."
// (the rules then take the whole name as the base name, with no extension).
std::optional<QString> BaseName(const QString& name);
