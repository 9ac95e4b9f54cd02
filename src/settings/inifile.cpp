#include "settings/inifile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

#include <unistd.h>

// The file is handled as bytes, line by line, so that a write changes only the
// line it means to and everything else (comments, junk, invalid UTF-8, the
// line ends) goes back to disk exactly as it was read. Only the names and the
// value of the line being looked at are decoded.
//
// Rules for hand-edited files: a section line is "[name]" (anything after the
// "]" is ignored), a key line is "name=value"; spaces and tabs around a name
// and spaces around a value do not count; lines starting with ";" or "#" are
// comments; quotes are part of the value. Of two sections with the same name
// only the first is used, and of two keys in it the first; keys above the
// first section belong to none.

namespace {

struct Line {
    QByteArray text; // without its line end
    QByteArray end; // "\n", "\r\n", or for a last line without "\n" either
                    // "\r" (what is left of a cut "\r\n") or ""
};

QList<Line> splitLines(const QByteArray& data)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) {
            const bool cutEnd = data.endsWith('\r');
            const qsizetype textEnd = data.size() - (cutEnd ? 1 : 0);
            lines.append({data.mid(start, textEnd - start), data.mid(textEnd)});
            break;
        }
        qsizetype textEnd = nl;
        if (textEnd > start && data.at(textEnd - 1) == '\r')
            --textEnd;
        lines.append({data.mid(start, textEnd - start), data.mid(textEnd, nl + 1 - textEnd)});
        start = nl + 1;
    }
    return lines;
}

QByteArray lineEndOf(const QList<Line>& lines)
{
    for (const Line& line : lines) {
        if (line.end.endsWith('\n'))
            return line.end;
    }
    return QByteArrayLiteral("\n");
}

QString trimmed(QString text, bool tabsToo)
{
    const auto isPadding = [tabsToo](QChar c) { return c == u' ' || (tabsToo && c == u'\t'); };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isPadding(text.at(first)))
        ++first;
    while (last > first && isPadding(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QString decode(const QByteArray& bytes, bool firstLine)
{
    static const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    if (firstLine && bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    return QString::fromUtf8(bytes);
}

// The section name of a section line.
std::optional<QString> sectionName(const QString& line)
{
    const QString text = trimmed(line, true);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed(text.mid(1, close - 1), true);
}

struct KeyLine {
    QString name;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString text = trimmed(line, true);
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#') || text.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    const QString name = trimmed(text.left(eq), true);
    if (name.isEmpty())
        return std::nullopt;
    return KeyLine {name, trimmed(line.mid(line.indexOf(u'=') + 1), false)};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section and one of its keys sit in the file; -1 when absent.
struct Location {
    qsizetype section = -1;
    qsizetype key = -1;
    qsizetype lastKey = -1; // the section's last key line
};

Location locate(const QList<Line>& lines, const QString& section, const QString& key, QString* value)
{
    Location where;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = decode(lines.at(i).text, i == 0);
        if (const auto name = sectionName(text)) {
            if (where.section >= 0)
                break; // the end of the first matching section
            if (sameName(*name, section))
                where.section = i;
            continue;
        }
        if (where.section < 0)
            continue;
        if (const auto entry = keyLine(text)) {
            where.lastKey = i;
            if (where.key < 0 && sameName(entry->name, key)) {
                where.key = i;
                if (value)
                    *value = entry->value;
            }
        }
    }
    return where;
}

QString cut(const QString& text, int capacity)
{
    if (capacity <= 1)
        return QString();
    qsizetype length = qMin<qsizetype>(text.size(), capacity - 1);
    // Never keep half of a character that takes two UTF-16 units.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

std::optional<QByteArray> readAll(const QString& filePath)
{
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Write-protected by its mode bits; checked by hand because a process with
// full rights would otherwise write into a file the user made read-only.
bool isWriteProtected(const QFileInfo& info)
{
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

// The new content goes to a temporary file beside the old one and replaces
// it in one rename, so an interrupted write leaves the old file whole.
// Unbuffered, so that a full disk fails the write itself: a buffered
// QSaveFile meets the error only while committing, does not notice it, and
// replaces the old file with an empty one. The sync catches file systems
// that report the lack of space only then.
bool commitLines(const QList<Line>& lines, const QString& filePath)
{
    QByteArray out;
    for (const Line& line : lines)
        out += line.text + line.end;
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(out) != out.size() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The lines of a file about to be rewritten; nullopt when it must not be
// (not a plain file, write-protected, unreadable). A missing file has none.
std::optional<QList<Line>> linesToRewrite(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return QList<Line>();
    if (!info.isFile() || isWriteProtected(info))
        return std::nullopt;
    const std::optional<QByteArray> existing = readAll(filePath);
    if (!existing)
        return std::nullopt; // unreadable: rewriting it would lose what it holds
    return splitLines(*existing);
}

// The first line of the first section of that name and the line after its
// last one (the next section's line or the end); first is -1 when absent.
QPair<qsizetype, qsizetype> sectionSpan(const QList<Line>& lines, const QString& section)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(decode(lines.at(i).text, i == 0));
        if (!name)
            continue;
        if (first >= 0)
            return {first, i};
        if (sameName(*name, section))
            first = i;
    }
    return {first, lines.size()};
}

QString firstLineOf(const QString& value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\r' || value.at(i) == u'\n')
            return value.left(i);
    }
    return value;
}

} // namespace

QString ReadProfileString(
    const QString& section, const QString& key, const QString& defaultText, int capacity, const QString& filePath)
{
    const std::optional<QByteArray> data = readAll(filePath);
    if (!data)
        return cut(defaultText, capacity);
    QString value;
    const Location where = locate(splitLines(*data), section, key, &value);
    return cut(where.key >= 0 ? value : defaultText, capacity);
}

void WriteProfileString(const QString& section, const QString& key, const QString& value, const QString& filePath)
{
    const QFileInfo info(filePath);
    QByteArray data;
    if (info.exists()) {
        if (!info.isFile() || isWriteProtected(info))
            return;
        const std::optional<QByteArray> existing = readAll(filePath);
        if (!existing)
            return; // unreadable: rewriting it would lose what it holds
        data = *existing;
    }

    // A line break inside the value would start a new line of the file.
    QString oneLine = value;
    for (qsizetype i = 0; i < oneLine.size(); ++i) {
        if (oneLine.at(i) == u'\r' || oneLine.at(i) == u'\n') {
            oneLine.truncate(i);
            break;
        }
    }

    QList<Line> lines = splitLines(data);
    const QByteArray end = lineEndOf(lines);
    const QByteArray keyText = key.toUtf8() + '=' + oneLine.toUtf8();
    const Location where = locate(lines, section, key, nullptr);

    // A line that gets a successor needs a whole line end; a lone "\r" is
    // completed, so the line reads the same afterwards.
    const auto terminateLine = [&lines, &end](qsizetype i) {
        if (i < 0 || i >= lines.size() || lines[i].end.endsWith('\n'))
            return;
        lines[i].end = lines[i].end.isEmpty() ? end : QByteArrayLiteral("\r\n");
    };
    if (where.key >= 0) {
        lines[where.key].text = keyText;
    } else if (where.section >= 0) {
        const qsizetype after = where.lastKey >= 0 ? where.lastKey : where.section;
        terminateLine(after);
        lines.insert(after + 1, {keyText, end});
    } else {
        terminateLine(lines.size() - 1);
        lines.append({'[' + section.toUtf8() + ']', end});
        lines.append({keyText, end});
    }

    commitLines(lines, filePath);
}

QList<ProfileSection> ReadProfileSections(const QString& filePath)
{
    QList<ProfileSection> sections;
    const std::optional<QByteArray> data = readAll(filePath);
    if (!data)
        return sections;
    const QList<Line> lines = splitLines(*data);
    bool skipping = true; // keys above the first section, or in a repeated one
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = decode(lines.at(i).text, i == 0);
        if (const auto name = sectionName(text)) {
            skipping = std::any_of(
                sections.cbegin(), sections.cend(), [&](const ProfileSection& s) { return sameName(s.Name, *name); });
            if (!skipping)
                sections.append({*name, {}});
            continue;
        }
        if (skipping)
            continue;
        if (const auto entry = keyLine(text)) {
            auto& keys = sections.last().Keys;
            if (std::none_of(keys.cbegin(), keys.cend(), [&](const auto& k) { return sameName(k.first, entry->name); }))
                keys.append({entry->name, entry->value});
        }
    }
    return sections;
}

bool WriteProfileSection(const QString& section, const QList<QPair<QString, QString>>& keys, const QString& filePath)
{
    std::optional<QList<Line>> lines = linesToRewrite(filePath);
    if (!lines)
        return false;
    const QByteArray end = lineEndOf(*lines);
    QList<Line> block;
    block.append({'[' + section.toUtf8() + ']', end});
    for (const auto& [key, value] : keys)
        block.append({key.toUtf8() + '=' + firstLineOf(value).toUtf8(), end});

    const auto [first, after] = sectionSpan(*lines, section);
    if (first >= 0) {
        // The next section keeps its place right after the new block.
        if (after < lines->size() && !block.isEmpty())
            block.last().end = end;
        lines->remove(first, after - first);
        for (qsizetype k = 0; k < block.size(); ++k)
            lines->insert(first + k, block.at(k));
    } else {
        if (!lines->isEmpty() && !lines->last().end.endsWith('\n'))
            lines->last().end = lines->last().end.isEmpty() ? end : QByteArrayLiteral("\r\n");
        lines->append(block);
    }
    return commitLines(*lines, filePath);
}

bool RemoveProfileSection(const QString& section, const QString& filePath)
{
    if (!QFileInfo::exists(filePath))
        return true;
    std::optional<QList<Line>> lines = linesToRewrite(filePath);
    if (!lines)
        return false;
    const auto [first, after] = sectionSpan(*lines, section);
    if (first < 0)
        return true;
    lines->remove(first, after - first);
    return commitLines(*lines, filePath);
}
