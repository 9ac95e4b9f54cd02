#include "rules/regexreplace.h"

#include <QCoreApplication>

#include "rules/graphemes.h"

namespace {

QRegularExpression::PatternOptions optionsFor(bool caseSensitive)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return options;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBacktrackingVerb(QStringView name)
{
    for (const char* verb : {"ACCEPT", "FAIL", "F", "COMMIT", "PRUNE", "SKIP", "THEN"})
        if (name == QLatin1String(verb))
            return true;
    return false;
}

// The pattern with the match limit as a start-of-pattern setting. Such
// settings must all come first and the last of two limits is the one used,
// so it goes after the pattern's own (a pattern cannot raise it).
QString withMatchLimit(const QString& pattern)
{
    static const QRegularExpression startItem(QStringLiteral(R"(\(\*([A-Z][A-Z0-9_]*)(=[0-9]+)?\))"));
    qsizetype at = 0;
    for (;;) {
        const QRegularExpressionMatch m = startItem.match(
            pattern, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || isBacktrackingVerb(m.capturedView(1)))
            break;
        at = m.capturedEnd();
    }
    const QString limit = QStringLiteral("(*LIMIT_MATCH=%1)").arg(RegexReplacer::kMatchLimit);
    return pattern.left(at) + limit + pattern.mid(at);
}

} // namespace

QString RegexReplacer::PatternError(const QString& pattern)
{
    const QRegularExpression re(pattern, optionsFor(true));
    if (re.isValid())
        return QString();
    return QCoreApplication::translate("RegularExpression", "The regular expression is not valid: %1 at position %2.")
        .arg(re.errorString())
        .arg(re.patternErrorOffset() + 1);
}

bool RegexReplacer::Compile(const QString& pattern, const QString& replacement, bool caseSensitive, QString* error)
{
    m_re = QRegularExpression(withMatchLimit(pattern), optionsFor(caseSensitive));
    m_parts.clear();
    if (!m_re.isValid()) {
        *error = PatternError(pattern);
        if (!error->isEmpty())
            return false;
        // Only the limit's place made it invalid: the very start always takes it.
        m_re = QRegularExpression(
            QStringLiteral("(*LIMIT_MATCH=%1)").arg(kMatchLimit) + pattern, optionsFor(caseSensitive));
        if (!m_re.isValid()) {
            *error = PatternError(pattern);
            return false;
        }
    }
    m_re.optimize();
    const int groups = m_re.captureCount();
    const QStringList names = m_re.namedCaptureGroups();

    Part literal;
    const auto flush = [&] {
        if (!literal.Literal.isEmpty())
            m_parts.push_back(literal);
        literal = Part();
    };
    const auto badGroup = [&](const QString& which) {
        *error = QCoreApplication::translate(
            "RegularExpression", "The replacement refers to the group %1, which the regular expression does not have.")
                     .arg(which);
        return false;
    };
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        const QChar next = i + 1 < replacement.size() ? replacement.at(i + 1) : QChar();
        if (c != u'$' || next.isNull()) {
            literal.Literal += c;
        } else if (next == u'$') {
            literal.Literal += c;
            ++i;
        } else if (isAsciiDigit(next)) {
            const int n = next.unicode() - u'0';
            if (n > groups)
                return badGroup(QStringLiteral("$%1").arg(n));
            flush();
            Part group;
            group.Group = n;
            m_parts.push_back(group);
            ++i;
        } else if (next == u'{' && replacement.indexOf(u'}', i + 2) > i + 2) {
            const qsizetype close = replacement.indexOf(u'}', i + 2);
            const QString name = replacement.mid(i + 2, close - i - 2);
            bool isNumber = false;
            const int n = name.toInt(&isNumber);
            Part group;
            if (isNumber && n >= 0) {
                if (n > groups)
                    return badGroup(QStringLiteral("${%1}").arg(name));
                group.Group = n;
            } else {
                if (!names.contains(name))
                    return badGroup(QStringLiteral("${%1}").arg(name));
                group.Name = name;
            }
            flush();
            m_parts.push_back(group);
            i = close;
        } else {
            literal.Literal += c;
        }
    }
    flush();
    return true;
}

std::optional<QString> RegexReplacer::Replace(const QString& text, qint16 startOccurrence, qint16 count) const
{
    if (count == 0)
        return text;
    const Graphemes chars(text);
    const qint16 skip = startOccurrence > 1 ? qint16(startOccurrence - 1) : qint16(0);
    QString result;
    qsizetype copied = 0; // text before this offset is in result
    qsizetype from = 0;
    int seen = 0;
    int replaced = 0;
    while (from <= text.size() && (count < 0 || replaced < count)) {
        const QRegularExpressionMatch m = m_re.match(text, from);
        // An engine error (the match limit or its stack) leaves the match invalid.
        if (!m.isValid())
            return std::nullopt;
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
        if (!chars.IsBoundary(start) || !chars.IsBoundary(end)) {
            // Inside a character: try again from the next code unit.
            from = start + 1;
            continue;
        }
        // An empty match moves on by one character, so the same place is not found again.
        from = end > start ? end : chars.Offset(chars.IndexOfOffset(start) + 1);
        if (end == start && start == text.size())
            from = text.size() + 1;
        if (seen++ < skip)
            continue;
        result.append(QStringView(text).mid(copied, start - copied));
        for (const Part& part : m_parts) {
            if (part.Group >= 0)
                result.append(m.capturedView(part.Group));
            else if (!part.Name.isEmpty())
                result.append(m.capturedView(part.Name));
            else
                result.append(part.Literal);
        }
        copied = end;
        ++replaced;
    }
    if (replaced == 0)
        return text;
    result.append(QStringView(text).mid(copied));
    return result;
}
