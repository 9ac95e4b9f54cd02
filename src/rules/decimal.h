#pragma once

#include <QLocale>
#include <QString>

#include <gmpxx.h>

#include <optional>

// An exact decimal number: mantissa * 10^-scale, with the range of a 96-bit
// decimal (|mantissa| <= 2^96 - 1, scale 0..28). Sums are exact; a result
// outside the range is reported, never rounded.
class Decimal {
public:
    Decimal() = default;
    static Decimal FromInt(long long value);
    // Optional surrounding spaces, a sign, digits with the locale's group
    // separators, and a fraction after the locale's decimal point. When it
    // returns nullopt, *outOfRange (when given) tells a well-formed number
    // beyond the range from a text that is no number.
    static std::optional<Decimal> Parse(
        const QString& text, const QLocale& locale = QLocale(), bool* outOfRange = nullptr);

    // nullopt when the exact result lies outside the range.
    std::optional<Decimal> Plus(const Decimal& other) const;
    std::optional<Decimal> Minus(const Decimal& other) const;
    int Compare(const Decimal& other) const; // -1, 0, 1
    bool operator<(const Decimal& other) const { return Compare(other) < 0; }
    bool operator==(const Decimal& other) const { return Compare(other) == 0; }
    bool IsPositive() const;
    // The nearest whole number, halves to the even neighbour; nullopt when it
    // does not fit in a long long.
    std::optional<long long> RoundHalfEven() const;

    // Plain digits: no grouping, no leading zeros, "-" only for negative
    // values, "." before a fraction (trailing zeros of the fraction dropped).
    QString ToString() const;

private:
    mpz_class m_mantissa;
    int m_scale = 0;
};
