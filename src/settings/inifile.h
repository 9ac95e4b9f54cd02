#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A profile (INI) file reader and writer: "[Section]" lines and "key=value"
// lines, UTF-8. Section and key names match without regard to case.

// A settings file larger than this is not read (nor rewritten): nothing the
// program writes comes near it, and reading it whole would only cost time and
// memory.
inline constexpr qint64 kMaxProfileFileSize = 16 * 1024 * 1024;

// One section as a whole: its name and its keys with their values, in file
// order, as ReadProfileString would see them (the first of two sections or
// keys with the same name wins; the others are left out).
struct ProfileSection {
    QString Name;
    QList<QPair<QString, QString>> Keys;
};

// A profile file read once, its lines found once; keys are then looked up in
// memory. Memory stays within a few times the file's size.
class ProfileFile {
public:
    enum class State {
        Missing, // nothing there (or a link to nothing): every key has its default
        Loaded,
        NotAFile, // a folder, a pipe, a device: read as empty, never written
        Unopenable, // there but not readable (permissions): read as empty, never written
        TooLarge, // over kMaxProfileFileSize
        OutOfMemory,
    };

    // Reads filePath without blocking on a pipe and without reading more
    // than kMaxProfileFileSize bytes.
    explicit ProfileFile(const QString& filePath);

    State Status() const { return m_state; }
    // TooLarge and OutOfMemory: a file that exists but cannot be taken in.
    bool Unreadable() const { return m_state == State::TooLarge || m_state == State::OutOfMemory; }

    // The stored value of key in section, at most capacity - 1 characters;
    // the default text when the section or the key is missing (or the file
    // was not loaded).
    QString Read(const QString& section, const QString& key, const QString& defaultText, int capacity) const;

    // The file's bytes with key set to value (its line replaced in place, or
    // appended at the end of its section, or in a new section at the end).
    QByteArray WithValue(const QString& section, const QString& key, const QString& value) const;

    // Every section with its keys, as Read would see them.
    QList<ProfileSection> Sections() const;
    // The file's bytes with the section's lines replaced by a section of
    // these keys (or such a section appended), or with the section removed
    // (keys null). Nothing when the section to remove is not there.
    std::optional<QByteArray> WithSection(const QString& section, const QList<QPair<QString, QString>>* keys) const;

    // Identity and ownership of the file that was read (Loaded only).
    quint64 Device() const { return m_device; }
    quint64 Inode() const { return m_inode; }
    uint Owner() const { return m_owner; }
    uint Group() const { return m_group; }
    uint Mode() const { return m_mode; } // permission bits, 07777
    quint64 LinkCount() const { return m_links; }

private:
    struct Location {
        qsizetype section = -1; // line numbers; -1 when absent
        qsizetype key = -1;
        qsizetype lastKey = -1; // the section's last key line
        QString value; // of the key, when found
    };

    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    qsizetype lineStart(qsizetype i) const;
    qsizetype lineEnd(qsizetype i) const; // past the line end
    qsizetype textEnd(qsizetype i) const; // before the line end
    // The line's text without its line end (and, on the first line, without
    // a byte order mark).
    QByteArrayView lineText(qsizetype i) const;
    Location locate(const QString& section, const QString& key) const;
    // The first line of the first section of that name and the line after
    // its last one (the next section's line or the end); first is -1 when
    // absent.
    QPair<qsizetype, qsizetype> sectionSpan(const QString& section) const;
    QByteArray newLineEnd() const; // as the file's first whole line ends

    State m_state = State::Missing;
    QByteArray m_data;
    // Where each line starts; the top bit marks section lines, so sections
    // are found without looking at every line again.
    std::vector<quint32> m_lines;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    uint m_owner = 0;
    uint m_group = 0;
    uint m_mode = 0;
    quint64 m_links = 0;
};

// The stored value of key in section, at most capacity - 1 characters; the
// default text when the file, the section or the key is missing.
QString ReadProfileString(
    const QString& section, const QString& key, const QString& defaultText, int capacity, const QString& filePath);

// Replaces the key's line in place, or appends the key at the end of its
// section, or appends the section at the end of the file; creates a missing
// file but never a missing folder. The file written keeps its owner, group,
// mode and hard links: it is replaced in one rename where that keeps them,
// and written in place where it has other links or its folder takes no new
// file. A link is followed to the file it names. A file that is not a regular
// file, is write-protected or cannot be read is left alone. Failures are
// silent.
void WriteProfileString(const QString& section, const QString& key, const QString& value, const QString& filePath);

// Every section of the file in order; empty when the file cannot be read.
QList<ProfileSection> ReadProfileSections(const QString& filePath);

// Replaces the section's key lines by keys (or appends the section at the
// end of the file), in one replace of the file that leaves either the old
// file or the new one whole, never a mix (written in place instead where the
// file has other links or its folder takes no new file, as by
// WriteProfileString); lines of comments inside the section go with it.
// False when the file cannot be written, or would grow past
// kMaxProfileFileSize (the file is then unchanged).
bool WriteProfileSection(const QString& section, const QList<QPair<QString, QString>>& keys, const QString& filePath);

// Removes the section with its lines (every section of that name), in the
// same kind of write. True when it is gone (also when it was never there).
bool RemoveProfileSection(const QString& section, const QString& filePath);
