#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The pattern of the date rule: part 1, separator 1, part 2, separator 2,
// part 3, leaving out parts that are "None" (separators are kept even when
// the parts beside them are "None").
QString BuildDatePattern(
    const QString& part1, const QString& sep1, const QString& part2, const QString& sep2, const QString& part3);

// Writes date with a pattern of the tokens D, DD, DDD, DDDD (day, two-digit
// day, short and long weekday name), M, MM, MMM, MMMM (month likewise),
// Y (day of the year), YY and YYYY (year), letters in either case; every
// other character is copied. A run of one letter longer than any of its
// tokens is split from the left into the longest tokens that fit: DDDDD is
// DDDD then D, YYY is YY then Y. Names come from locale; an empty pattern
// gives "".
QString FormatDatePattern(const QDate& date, const QString& pattern, const QLocale& locale = QLocale());

// The same, with the time of day as well: H and HH (hour 0 to 23, two-digit
// hour), N and NN (minutes), S and SS (seconds) are tokens too. Only a file's
// own date carries a time that a name may show.
QString FormatDateTimePattern(const QDateTime& moment, const QString& pattern, const QLocale& locale = QLocale());

// True for valid dates from 1 January 100 to 31 December 9999.
bool IsInDateRange(const QDate& date);
