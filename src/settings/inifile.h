#pragma once

#include <QString>

// A profile (INI) file reader and writer: "[Section]" lines and "key=value"
// lines, UTF-8. Section and key names match without regard to case.

// The stored value of key in section, at most capacity - 1 characters; the
// default text when the file, the section or the key is missing.
QString ReadProfileString(
    const QString& section, const QString& key, const QString& defaultText, int capacity, const QString& filePath);

// Replaces the key's line in place, or appends the key at the end of its
// section, or appends the section at the end of the file; creates a missing
// file but never a missing folder. Failures are silent.
void WriteProfileString(const QString& section, const QString& key, const QString& value, const QString& filePath);
