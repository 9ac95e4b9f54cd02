#include "rules/safenames.h"

#include <QCoreApplication>

#include "base/fileops.h"
#include "rules/graphemes.h"

#include <climits>

namespace {

bool isForbidden(QChar c)
{
    switch (c.unicode()) {
    case u'<':
    case u'>':
    case u':':
    case u'"':
    case u'\\':
    case u'/':
    case u'|':
    case u'?':
    case u'*': return true;
    default: return c.unicode() < 0x20;
    }
}

bool isTrailingTrimmed(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(' ');
}

// The length of the reserved device name that name starts with (its part
// before the first ".", without the spaces at its end), or 0.
qsizetype reservedLength(QStringView name)
{
    qsizetype base = name.indexOf(QLatin1Char('.'));
    if (base < 0)
        base = name.size();
    while (base > 0 && name[base - 1] == QLatin1Char(' '))
        --base;
    const QStringView word = name.left(base);
    if (word.size() == 3) {
        for (const char* device : {"CON", "PRN", "AUX", "NUL"})
            if (word.compare(QLatin1StringView(device), Qt::CaseInsensitive) == 0)
                return 3;
        return 0;
    }
    if (word.size() == 4
        && (word.left(3).compare(QLatin1StringView("COM"), Qt::CaseInsensitive) == 0
            || word.left(3).compare(QLatin1StringView("LPT"), Qt::CaseInsensitive) == 0)) {
        // Windows reserves the superscript digits one to three as well.
        const char16_t digit = word[3].unicode();
        if ((digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3')
            return 4;
    }
    return 0;
}

qsizetype utf8Length(QStringView text)
{
    // Most names are ASCII: one byte a unit, no encoding needed.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    return ascii ? text.size() : EncodeFileName(text.toString()).size();
}

bool fits(QStringView name)
{
    return name.size() <= kWindowsNameUnits && (name.size() * 3 <= NAME_MAX || utf8Length(name) <= NAME_MAX);
}

// The longest start of text, ending where a character (a grapheme, or where
// one grapheme alone is too long, a code point) ends, with at most units
// UTF-16 units and bytes bytes.
QString fittingStart(const QString& text, qsizetype units, qsizetype bytes)
{
    const Graphemes characters(text);
    qsizetype end = 0;
    qsizetype used = 0;
    for (qsizetype i = 0; i < characters.Count(); ++i) {
        const QStringView c = characters.At(i);
        const qsizetype cost = utf8Length(c);
        if (end + c.size() > units || used + cost > bytes)
            break;
        end += c.size();
        used += cost;
    }
    if (end == 0) {
        // A first grapheme longer than the room: cut between its code points.
        while (end < text.size()) {
            const qsizetype size = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
            const qsizetype cost = utf8Length(QStringView(text).mid(end, size));
            if (end + size > units || used + cost > bytes)
                break;
            end += size;
            used += cost;
        }
    }
    return text.left(end);
}

void dropTrailing(QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && isTrailingTrimmed(name[end - 1]))
        --end;
    name.truncate(end);
}

// An extension up to this long (with its ".") is kept when a name is cut.
constexpr qsizetype kKeptExtensionUnits = 17;

} // namespace

ForeignNameFault ForeignNameFaultOf(FileSystemKind kind, const QString& name)
{
    if (!HoldsWindowsNamesOnly(kind) || name.isEmpty())
        return ForeignNameFault::None;
    for (QChar c : name)
        if (isForbidden(c))
            return ForeignNameFault::ForbiddenCharacter;
    if (isTrailingTrimmed(name.back()))
        return ForeignNameFault::TrailingDotOrSpace;
    if (reservedLength(name) > 0)
        return ForeignNameFault::ReservedName;
    if (name.size() > kWindowsNameUnits)
        return ForeignNameFault::TooLong;
    return ForeignNameFault::None;
}

QString ForeignNameFaultText(ForeignNameFault fault, const QString& name)
{
    switch (fault) {
    case ForeignNameFault::None: return QString();
    case ForeignNameFault::ForbiddenCharacter:
        for (QChar c : name) {
            if (!isForbidden(c))
                continue;
            if (c.unicode() < 0x20)
                return QCoreApplication::translate(
                    "SafeNames", "the control character U+%1 is not allowed on this file system")
                    .arg(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
            return QCoreApplication::translate("SafeNames", "'%1' is not allowed on this file system").arg(c);
        }
        return QString();
    case ForeignNameFault::TrailingDotOrSpace:
        return QCoreApplication::translate("SafeNames", "a name may not end in a dot or a space here");
    case ForeignNameFault::ReservedName:
        return QCoreApplication::translate("SafeNames", "%1 is a reserved name here")
            .arg(name.left(reservedLength(name)).toUpper());
    case ForeignNameFault::TooLong:
        return QCoreApplication::translate("SafeNames", "longer than %1 characters here").arg(kWindowsNameUnits);
    }
    return QString();
}

QString MakeSafeName(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (isForbidden(c))
            c = QLatin1Char('_');
    dropTrailing(out);
    if (const qsizetype reserved = reservedLength(out); reserved > 0)
        out.insert(reserved, QLatin1Char('_'));
    if (!fits(out)) {
        const qsizetype dot = out.lastIndexOf(QLatin1Char('.'));
        const QString kept = dot > 0 && out.size() - dot <= kKeptExtensionUnits ? out.mid(dot) : QString();
        out = fittingStart(
                  out.left(out.size() - kept.size()), kWindowsNameUnits - kept.size(), NAME_MAX - utf8Length(kept))
            + kept;
        dropTrailing(out);
    }
    return out;
}
