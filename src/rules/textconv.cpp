#include "rules/textconv.h"

#include <QCoreApplication>

QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

namespace {

QString notANumber(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\" is not a number.");
}

QString outOfRange(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\" is out of range.");
}

} // namespace

std::optional<Decimal> ToDecimal(const QString& text, QString* error, const QLocale& locale)
{
    bool tooLarge = false;
    std::optional<Decimal> value = Decimal::Parse(text, locale, &tooLarge);
    if (!value && error)
        *error = tooLarge ? outOfRange(text) : notANumber(text);
    return value;
}

std::optional<qint16> ToInt16(const QString& text, QString* error, const QLocale& locale)
{
    const std::optional<Decimal> value = ToDecimal(text, error, locale);
    if (!value)
        return std::nullopt;
    const std::optional<long long> rounded = value->RoundHalfEven();
    if (!rounded || *rounded < -32768 || *rounded > 32767) {
        if (error)
            *error = outOfRange(text);
        return std::nullopt;
    }
    return static_cast<qint16>(*rounded);
}

std::optional<qint16> CheckedAdd16(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum < -32768 || sum > 32767)
        return std::nullopt;
    return static_cast<qint16>(sum);
}

QString OverflowText()
{
    return QCoreApplication::translate("TextConversion", "Overflow: the result lies outside -32768 to 32767.");
}
