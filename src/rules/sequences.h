#pragma once

#include "rules/generators.h"

#include <QString>

#include <optional>

// Counting with carry over the letters a to z, on character codes (Unicode
// code points): the last position moves by n, a position that passes z
// becomes a (the last one 96 + n) and carries into the one before it, and a
// carry out of the first position adds a leading a. Characters below a are
// counted up unchanged until they pass z. nullopt with a description in
// *error when the value is longer than 255 characters or the last
// position's code plus n leaves the 16-bit range.
std::optional<QString> IncrementAlphaValue(const QString& value, qint16 n, QString* error);

// The mirror with borrow: a position that falls below a becomes z (the last
// one 123 - n) and borrows from the one before it; a borrow out of the first
// position drops it, so "a" - 1 is "". Failures as for IncrementAlphaValue.
std::optional<QString> DecrementAlphaValue(const QString& value, qint16 n, QString* error);

// True when every character of a numeric value text is a digit within
// MinNumVal..MaxNumVal (always true with the limits 0 and 9). A character
// that is no digit cannot be checked: then *isNumber becomes false (when
// given) and the result is false.
bool IsValidNumericValue(const QString& value, const SequenceLimits& limits, bool* isNumber = nullptr);

// True when every character code of value lies between the codes of the first
// characters of MinAlphVal and MaxAlphVal (always true with "a" and "z").
// An empty limit counts as code 0.
bool IsValidAlphaValue(const QString& value, const SequenceLimits& limits);
