#include "rules/sequences.h"

#include "rules/textconv.h"

#include <QCoreApplication>
#include <vector>

namespace {

constexpr int kMaxAlphaLength = 255;

// Code points of a text; a lone surrogate keeps its code unit as its code.
std::vector<int> codesOf(const QString& text)
{
    std::vector<int> codes;
    codes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codes.push_back(static_cast<int>(QChar::surrogateToUcs4(c, text.at(i + 1))));
            ++i;
        } else {
            codes.push_back(c.unicode());
        }
    }
    return codes;
}

bool appendCode(QString& out, int code, QString* error)
{
    if (code <= 0 || code > 0x10FFFF) {
        if (error)
            *error = QCoreApplication::translate("Sequences", "Invalid character code %1.").arg(code);
        return false;
    }
    if (code >= 0xD800 && code <= 0xDFFF)
        out.append(QChar(static_cast<char16_t>(code))); // a lone surrogate that was there already
    else
        out.append(QChar::fromUcs4(static_cast<char32_t>(code)));
    return true;
}

QString tooLongText()
{
    return QCoreApplication::translate(
        "Sequences", "The sequence value is longer than %n characters.", nullptr, kMaxAlphaLength);
}

// c[L] +/- n in 16-bit arithmetic; a code that does not fit in 16 bits fails.
bool stepLast(int& code, int delta, QString* error)
{
    const std::optional<qint16> r = code > 32767 ? std::nullopt : CheckedAdd16(code, delta);
    if (!r) {
        if (error)
            *error = OverflowText();
        return false;
    }
    code = *r;
    return true;
}

int firstCode(const QString& limit)
{
    return limit.isEmpty() ? 0 : codesOf(limit.left(2)).front();
}

} // namespace

std::optional<QString> IncrementAlphaValue(const QString& value, qint16 n, QString* error)
{
    std::vector<int> c = codesOf(value);
    const size_t length = c.size();
    if (length > kMaxAlphaLength) {
        if (error)
            *error = tooLongText();
        return std::nullopt;
    }
    c.insert(c.begin(), 0); // c[0]: the position a carry out of the first one creates
    if (!stepLast(c[length], n, error))
        return std::nullopt;
    for (size_t i = length; i >= 1; --i) {
        if (c[i] > 122) {
            if (i == length) {
                c[i] = 96;
                if (!stepLast(c[i], n, error))
                    return std::nullopt;
            } else {
                c[i] = 97;
            }
            if (i == 1)
                c[0] = 97;
            else
                c[i - 1] += 1;
        }
    }
    QString result;
    result.reserve(static_cast<qsizetype>(length) + 1);
    for (size_t i = c[0] > 0 ? 0 : 1; i <= length; ++i) {
        if (!appendCode(result, c[i], error))
            return std::nullopt;
    }
    return result;
}

std::optional<QString> DecrementAlphaValue(const QString& value, qint16 n, QString* error)
{
    std::vector<int> c = codesOf(value);
    const size_t length = c.size();
    if (length > kMaxAlphaLength) {
        if (error)
            *error = tooLongText();
        return std::nullopt;
    }
    if (length == 0)
        return QString();
    c.insert(c.begin(), 0); // 1-based like the positions
    if (!stepLast(c[length], -static_cast<int>(n), error))
        return std::nullopt;
    for (size_t i = length; i >= 1; --i) {
        if (c[i] < 97) {
            if (i == length) {
                c[i] = 123;
                if (!stepLast(c[i], -static_cast<int>(n), error))
                    return std::nullopt;
            } else {
                c[i] = 122;
            }
            if (i == 1)
                c[i] = 0;
            else
                c[i - 1] -= 1;
        }
    }
    QString result;
    result.reserve(static_cast<qsizetype>(length));
    for (size_t i = 1; i <= length; ++i) {
        if (c[i] > 0 && !appendCode(result, c[i], error))
            return std::nullopt;
    }
    return result;
}

bool IsValidNumericValue(const QString& value, const SequenceLimits& limits, bool* isNumber)
{
    if (isNumber)
        *isNumber = true;
    if (limits.MinNumVal == 0 && limits.MaxNumVal == 9)
        return true;
    for (QChar ch : value) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            if (isNumber)
                *isNumber = false;
            return false;
        }
        const int d = ch.unicode() - u'0';
        if (d < limits.MinNumVal || d > limits.MaxNumVal)
            return false;
    }
    return true;
}

bool IsValidAlphaValue(const QString& value, const SequenceLimits& limits)
{
    if (limits.MinAlphVal == QLatin1String("a") && limits.MaxAlphVal == QLatin1String("z"))
        return true;
    const int low = firstCode(limits.MinAlphVal);
    const int high = firstCode(limits.MaxAlphVal);
    for (int k : codesOf(value)) {
        if (k > high || k < low)
            return false;
    }
    return true;
}
