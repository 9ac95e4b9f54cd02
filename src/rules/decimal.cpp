#include "rules/decimal.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMaxScale = 28;

const mpz_class& maxMantissa()
{
    static const mpz_class value = (mpz_class(1) << 96) - 1;
    return value;
}

mpz_class powerOfTen(int exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return result;
}

// Drops trailing zeros of the fraction so that equal values have one form.
void normalize(mpz_class& mantissa, int& scale)
{
    while (scale > 0 && mpz_divisible_ui_p(mantissa.get_mpz_t(), 10)) {
        mantissa /= 10;
        --scale;
    }
}

bool inRange(const mpz_class& mantissa, int scale)
{
    return scale >= 0 && scale <= kMaxScale && abs(mantissa) <= maxMantissa();
}

bool startsWithAt(const QString& text, qsizetype at, const QString& what)
{
    return !what.isEmpty() && QStringView(text).mid(at).startsWith(what);
}

} // namespace

Decimal Decimal::FromInt(long long value)
{
    Decimal d;
    d.m_mantissa = mpz_class(static_cast<long>(value));
    return d;
}

std::optional<Decimal> Decimal::Parse(const QString& text, const QLocale& locale, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && text.at(end - 1) == QLatin1Char(' '))
        --end;
    const QString body = text.mid(i, end - i);

    qsizetype pos = 0;
    bool negative = false;
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    if (startsWithAt(body, pos, QStringLiteral("-"))) {
        negative = true;
        pos += 1;
    } else if (startsWithAt(body, pos, minus)) {
        negative = true;
        pos += minus.size();
    } else if (startsWithAt(body, pos, QStringLiteral("+"))) {
        pos += 1;
    } else if (startsWithAt(body, pos, plus)) {
        pos += plus.size();
    }

    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    std::string digits;
    int scale = 0;
    bool inFraction = false;
    bool anyDigit = false;
    while (pos < body.size()) {
        const QChar c = body.at(pos);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.push_back(static_cast<char>(c.unicode()));
            anyDigit = true;
            if (inFraction)
                ++scale;
            ++pos;
        } else if (!inFraction && startsWithAt(body, pos, point)) {
            inFraction = true;
            pos += point.size();
        } else if (!inFraction && anyDigit && startsWithAt(body, pos, group)) {
            pos += group.size();
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    Decimal d;
    d.m_mantissa = mpz_class(digits, 10);
    if (negative)
        d.m_mantissa = -d.m_mantissa;
    d.m_scale = scale;
    normalize(d.m_mantissa, d.m_scale);
    if (!inRange(d.m_mantissa, d.m_scale)) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    return d;
}

std::optional<Decimal> Decimal::Plus(const Decimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    Decimal d;
    d.m_mantissa = m_mantissa * powerOfTen(scale - m_scale) + other.m_mantissa * powerOfTen(scale - other.m_scale);
    d.m_scale = scale;
    normalize(d.m_mantissa, d.m_scale);
    if (!inRange(d.m_mantissa, d.m_scale))
        return std::nullopt;
    return d;
}

std::optional<Decimal> Decimal::Minus(const Decimal& other) const
{
    Decimal negated = other;
    negated.m_mantissa = -negated.m_mantissa;
    return Plus(negated);
}

int Decimal::Compare(const Decimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    const mpz_class a = m_mantissa * powerOfTen(scale - m_scale);
    const mpz_class b = other.m_mantissa * powerOfTen(scale - other.m_scale);
    const int c = cmp(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool Decimal::IsPositive() const
{
    return sgn(m_mantissa) > 0;
}

std::optional<long long> Decimal::RoundHalfEven() const
{
    mpz_class quotient = m_mantissa;
    if (m_scale > 0) {
        const mpz_class divisor = powerOfTen(m_scale);
        mpz_class remainder;
        // Floor division keeps the remainder non-negative for either sign.
        mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), m_mantissa.get_mpz_t(), divisor.get_mpz_t());
        const int half = cmp(remainder * 2, divisor);
        if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t())))
            quotient += 1;
    }
    if (!quotient.fits_slong_p())
        return std::nullopt;
    return quotient.get_si();
}

QString Decimal::ToString() const
{
    const bool negative = sgn(m_mantissa) < 0;
    std::string digits = mpz_class(abs(m_mantissa)).get_str();
    if (m_scale > 0) {
        if (digits.size() <= static_cast<size_t>(m_scale))
            digits.insert(0, static_cast<size_t>(m_scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<size_t>(m_scale), 1, '.');
    }
    if (negative)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}
