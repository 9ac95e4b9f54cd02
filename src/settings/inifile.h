#pragma once

#include <QList>
#include <QPair>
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

// One section as a whole: its name and its keys with their values, in file
// order, as ReadProfileString would see them (the first of two sections or
// keys with the same name wins; the others are left out).
struct ProfileSection {
    QString Name;
    QList<QPair<QString, QString>> Keys;
};

// Every section of the file in order; empty when the file cannot be read.
QList<ProfileSection> ReadProfileSections(const QString& filePath);

// Replaces the section's key lines by keys (or appends the section at the
// end of the file), in one write that leaves either the old file or the new
// one whole, never a mix; lines of comments inside the section go with it.
// False when the file cannot be written (the file is then unchanged).
bool WriteProfileSection(const QString& section, const QList<QPair<QString, QString>>& keys, const QString& filePath);

// Removes the section with its lines, in the same kind of write. True when
// the section is gone (also when it was never there).
bool RemoveProfileSection(const QString& section, const QString& filePath);
