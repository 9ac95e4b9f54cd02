#include "rules/datepattern.h"

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dayToken(const QDate& date, int length, const QLocale& locale)
{
    switch (length) {
    case 1: return QString::number(date.day());
    case 2: return twoDigits(date.day());
    case 3: return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    default: return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    }
}

QString monthToken(const QDate& date, int length, const QLocale& locale)
{
    switch (length) {
    case 1: return QString::number(date.month());
    case 2: return twoDigits(date.month());
    case 3: return locale.monthName(date.month(), QLocale::ShortFormat);
    default: return locale.monthName(date.month(), QLocale::LongFormat);
    }
}

QString yearToken(const QDate& date, int length)
{
    switch (length) {
    case 1: return QString::number(date.dayOfYear());
    case 2: return twoDigits(date.year() % 100);
    default: return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    }
}

// The longest token of a letter that a run of `run` letters can start with.
int tokenLength(char16_t letter, qsizetype run)
{
    if (run >= 4)
        return 4;
    if (letter == u'y' && run == 3)
        return 2;
    return static_cast<int>(run);
}

} // namespace

QString BuildDatePattern(
    const QString& part1, const QString& sep1, const QString& part2, const QString& sep2, const QString& part3)
{
    const QString none = QStringLiteral("None");
    QString pattern;
    if (part1 != none)
        pattern += part1;
    pattern += sep1;
    if (part2 != none)
        pattern += part2;
    pattern += sep2;
    if (part3 != none)
        pattern += part3;
    return pattern;
}

namespace {

QString timeToken(int value, qsizetype length)
{
    return length >= 2 ? twoDigits(value) : QString::number(value);
}

QString formatPattern(const QDate& date, const QTime* time, const QString& pattern, const QLocale& locale)
{
    QString result;
    result.reserve(pattern.size() + 16);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern.at(i).unicode();
        const char16_t letter = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        const bool timeLetter = time && (letter == u'h' || letter == u'n' || letter == u's');
        if (letter != u'd' && letter != u'm' && letter != u'y' && !timeLetter) {
            result.append(pattern.at(i));
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && (pattern.at(i + run).unicode() | 0x20) == letter)
            ++run;
        while (timeLetter && run > 0) {
            const qsizetype length = qMin<qsizetype>(run, 2);
            const int value = letter == u'h' ? time->hour() : letter == u'n' ? time->minute() : time->second();
            result += timeToken(value, length);
            run -= length;
            i += length;
        }
        while (run > 0) {
            const int length = tokenLength(letter, run);
            if (letter == u'd')
                result += dayToken(date, length, locale);
            else if (letter == u'm')
                result += monthToken(date, length, locale);
            else
                result += yearToken(date, length);
            run -= length;
            i += length;
        }
    }
    return result;
}

} // namespace

QString FormatDatePattern(const QDate& date, const QString& pattern, const QLocale& locale)
{
    return formatPattern(date, nullptr, pattern, locale);
}

QString FormatDateTimePattern(const QDateTime& moment, const QString& pattern, const QLocale& locale)
{
    const QTime time = moment.time();
    return formatPattern(moment.date(), &time, pattern, locale);
}

bool IsInDateRange(const QDate& date)
{
    return date.isValid() && date >= QDate(100, 1, 1) && date <= QDate(9999, 12, 31);
}
