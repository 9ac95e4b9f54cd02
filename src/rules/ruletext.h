#pragma once

#include <QString>

#include <optional>

// Text operations of the rules. Positions and lengths count user-perceived
// characters (see Graphemes); an occurrence of a search text only counts
// where it starts and ends on character boundaries, so "e" is not found in
// an "e" that carries a combining accent. Case-insensitive matching compares
// case-folded text.

// The 1-based position of the n-th occurrence of find in text, occurrences
// counted without overlap; 0 when there is none or when n is 1 (callers ask
// for n > 1 only). nullopt with a description in *error when a position
// leaves the 16-bit range.
std::optional<qint16> FindNthOccurrence(
    const QString& text, const QString& find, qint16 n, bool caseSensitive, QString* error);

// text with occurrences of find replaced, starting with occurrence
// startOccurrence (1 or less: the first) and at most count of them (-1: all);
// the scan goes on after each replacement. text unchanged when the starting
// occurrence does not exist or find is empty.
std::optional<QString> ReplaceOccurrences(const QString& text, const QString& find, const QString& replacement,
    qint16 startOccurrence, qint16 count, bool caseSensitive, QString* error);

// "Upper Case", "Lower Case" or "Proper Case"; any other choice keeps text.
// Proper case upper-cases the first character of every word and lower-cases
// the rest; only space, tab, LF, VT, FF, CR and NUL separate words.
QString ConvertCase(const QString& text, const QString& choice);

// The characters of text in reverse order, each character kept whole.
QString ReverseCharacters(const QString& text);

// A sequence value fitted to a padding mask: cut to the mask's length when
// longer, otherwise preceded by the mask's leading characters up to that
// length. An empty mask keeps the value.
QString PadSequence(const QString& value, const QString& mask);
