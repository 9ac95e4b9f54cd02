#pragma once

#include "rules/decimal.h"

#include <QLocale>
#include <QString>

#include <optional>

// Leading and trailing space characters removed (spaces only, not tabs).
QString TrimSpaces(const QString& text);

// The text read as a number by the locale's rules and rounded to a signed
// 16-bit integer, halves to the even neighbour ("2.5" is 2, "3.5" is 4).
// nullopt with a description in *error when the text is not a number or the
// result lies outside -32768..32767.
std::optional<qint16> ToInt16(const QString& text, QString* error, const QLocale& locale = QLocale());

// The text read as an exact decimal number; nullopt with a description in
// *error when it is not a number or lies outside the decimal range.
std::optional<Decimal> ToDecimal(const QString& text, QString* error, const QLocale& locale = QLocale());

// Signed 16-bit arithmetic: nullopt when the exact result leaves -32768..32767.
std::optional<qint16> CheckedAdd16(int a, int b);

// The description used when 16-bit arithmetic leaves its range.
QString OverflowText();
