#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The character tests of the rule boxes, by character code.

// The digits 0 to 9, Backspace (8) and Enter (13).
bool IsDigitKey(int code);

// The nine characters a file name cannot hold: | \ ? > < : / * and ".
bool IsInvalidFileNameChar(int code);

// What a rule box of the main window makes of one character the user puts
// into it, given the text the box holds: the character to insert (possibly
// changed) or nullopt to discard it. Backspace and Enter pass.
namespace MainKeyRules {
// A digit passes.
std::optional<QChar> Digit(QChar typed, const QString& currentText);
// A digit passes when the text with the digit appended at its end (wherever
// the caret stands), read as a number, is at most limit.
std::optional<QChar> DigitUpTo(QChar typed, const QString& currentText, int limit);
// A letter a to z passes; a capital A to Z becomes the small letter.
std::optional<QChar> Letter(QChar typed, const QString& currentText);
// Anything but the nine characters of IsInvalidFileNameChar passes.
std::optional<QChar> FileNameChar(QChar typed, const QString& currentText);
} // namespace MainKeyRules
