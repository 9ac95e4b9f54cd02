#include "rules/ruletext.h"

#include "rules/choices.h"
#include "rules/graphemes.h"
#include "rules/textconv.h"

#include <algorithm>

namespace {

// Finds grapheme-aligned occurrences of one search text in one text.
class OccurrenceFinder {
public:
    OccurrenceFinder(const QString& text, const QString& find, bool caseSensitive)
        : m_text(text)
        , m_chars(text)
        , m_find(find)
        , m_cs(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
    {
    }

    // Code-unit offset of the first occurrence at or after offset from; -1 if none.
    qsizetype Next(qsizetype from) const
    {
        while (from <= m_text.size()) {
            const qsizetype at = m_text.indexOf(m_find, from, m_cs);
            if (at < 0)
                return -1;
            if (m_chars.IsBoundary(at) && m_chars.IsBoundary(at + m_find.size()))
                return at;
            from = at + 1;
        }
        return -1;
    }
    // 1-based character position of an occurrence's offset.
    qsizetype Position(qsizetype offset) const { return m_chars.IndexOfOffset(offset) + 1; }
    qsizetype MatchLength(qsizetype offset) const
    {
        return m_chars.IndexOfOffset(offset + m_find.size()) - m_chars.IndexOfOffset(offset);
    }
    qsizetype FindSize() const { return m_find.size(); }

private:
    const QString& m_text;
    Graphemes m_chars;
    const QString& m_find;
    Qt::CaseSensitivity m_cs;
};

bool fits16(qsizetype value, QString* error)
{
    if (value >= -32768 && value <= 32767)
        return true;
    if (error)
        *error = OverflowText();
    return false;
}

// The offset of the n-th occurrence, -1 when FindNthOccurrence gives 0.
std::optional<qsizetype> nthOffset(const OccurrenceFinder& finder, qint16 n, QString* error)
{
    qsizetype at = finder.Next(0);
    if (at < 0)
        return qsizetype(-1);
    if (!fits16(finder.Position(at), error))
        return std::nullopt;
    if (n == 1)
        return qsizetype(-1);
    for (int k = 1; k < n; ++k) {
        if (!fits16(finder.Position(at) + finder.MatchLength(at), error))
            return std::nullopt;
        at = finder.Next(at + finder.FindSize());
        if (at < 0)
            return qsizetype(-1);
        if (!fits16(finder.Position(at), error))
            return std::nullopt;
    }
    return at;
}

bool isWordSeparator(QStringView grapheme)
{
    for (QChar c : grapheme) {
        switch (c.unicode()) {
        case u' ':
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\0': break;
        default: return false;
        }
    }
    return !grapheme.isEmpty();
}

// In a file name a lone surrogate stands for a byte that is not UTF-8
// (DecodeFileName). Qt's case mapping would turn it into U+FFFD, and the file
// would be renamed to other bytes, so it is kept as it is.
bool isLoneSurrogateAt(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

using CaseMap = QString (QString::*)() const&;

QString mapCaseKeepingStrays(const QString& text, CaseMap map)
{
    QString result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLoneSurrogateAt(text, i))
            continue;
        result += (text.mid(start, i - start).*map)();
        result += text.at(i);
        start = i + 1;
    }
    if (start == 0)
        return (text.*map)();
    result += (text.mid(start).*map)();
    return result;
}

QString properCase(const QString& text)
{
    const Graphemes chars(text);
    if (chars.IsPlain()) {
        // ASCII: map the letters in place.
        QString result = text;
        bool wordStart = true;
        for (QChar& c : result) {
            const char16_t u = c.unicode();
            if (isWordSeparator(QStringView(&c, 1))) {
                wordStart = true;
                continue;
            }
            if (wordStart && u >= u'a' && u <= u'z')
                c = QChar(u - 32);
            else if (!wordStart && u >= u'A' && u <= u'Z')
                c = QChar(u + 32);
            wordStart = false;
        }
        return result;
    }
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < chars.Count(); ++i) {
        const QStringView c = chars.At(i);
        if (isWordSeparator(c)) {
            result.append(c);
            wordStart = true;
        } else {
            const QString one = c.toString();
            result.append(
                mapCaseKeepingStrays(one, wordStart ? CaseMap(&QString::toUpper) : CaseMap(&QString::toLower)));
            wordStart = false;
        }
    }
    return result;
}

} // namespace

std::optional<qint16> FindNthOccurrence(
    const QString& text, const QString& find, qint16 n, bool caseSensitive, QString* error)
{
    if (find.isEmpty())
        return qint16(0);
    const OccurrenceFinder finder(text, find, caseSensitive);
    const std::optional<qsizetype> at = nthOffset(finder, n, error);
    if (!at)
        return std::nullopt;
    return *at < 0 ? qint16(0) : static_cast<qint16>(finder.Position(*at));
}

std::optional<QString> ReplaceOccurrences(const QString& text, const QString& find, const QString& replacement,
    qint16 startOccurrence, qint16 count, bool caseSensitive, QString* error)
{
    if (find.isEmpty())
        return text;
    const OccurrenceFinder finder(text, find, caseSensitive);
    qsizetype from = 0;
    if (startOccurrence > 1) {
        const std::optional<qsizetype> at = nthOffset(finder, startOccurrence, error);
        if (!at)
            return std::nullopt;
        if (*at < 0)
            return text;
        from = *at;
    }
    QString result;
    result.reserve(text.size());
    result.append(QStringView(text).left(from));
    int replaced = 0;
    while (count == -1 || replaced < count) {
        const qsizetype at = finder.Next(from);
        if (at < 0)
            break;
        result.append(QStringView(text).mid(from, at - from));
        result.append(replacement);
        from = at + find.size();
        ++replaced;
    }
    result.append(QStringView(text).mid(from));
    return result;
}

QString ConvertCase(const QString& text, const QString& choice)
{
    switch (CaseChoiceFromCaption(choice).value_or(CaseChoice::None)) {
    case CaseChoice::Upper: return mapCaseKeepingStrays(text, &QString::toUpper);
    case CaseChoice::Lower: return mapCaseKeepingStrays(text, &QString::toLower);
    case CaseChoice::Proper: return properCase(text);
    case CaseChoice::None: break;
    }
    return text;
}

QString ReverseCharacters(const QString& text)
{
    const Graphemes chars(text);
    if (chars.IsPlain()) {
        QString result = text;
        std::reverse(result.begin(), result.end());
        return result;
    }
    QString result;
    result.reserve(text.size());
    for (qsizetype i = chars.Count() - 1; i >= 0; --i)
        result.append(chars.At(i));
    return result;
}

QString PadSequence(const QString& value, const QString& mask)
{
    if (mask.isEmpty())
        return value;
    const Graphemes maskChars(mask);
    const Graphemes valueChars(value);
    if (maskChars.Count() < valueChars.Count())
        return valueChars.Left(maskChars.Count());
    return maskChars.Left(maskChars.Count() - valueChars.Count()) + value;
}
