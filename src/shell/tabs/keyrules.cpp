#include "shell/tabs/keyrules.h"

bool IsDigitKey(int code)
{
    return (code >= '0' && code <= '9') || code == 8 || code == 13;
}

bool IsInvalidFileNameChar(int code)
{
    switch (code) {
    case 124: // |
    case 92: // backslash
    case 63: // ?
    case 62: // >
    case 60: // <
    case 58: // :
    case 47: // /
    case 42: // *
    case 34: // "
        return true;
    default: return false;
    }
}

namespace MainKeyRules {

namespace {
bool isControl(QChar ch)
{
    return ch.unicode() == 8 || ch.unicode() == 13;
}
} // namespace

std::optional<QChar> Digit(QChar typed, const QString&)
{
    if (IsDigitKey(typed.unicode()))
        return typed;
    return std::nullopt;
}

std::optional<QChar> DigitUpTo(QChar typed, const QString& currentText, int limit)
{
    if (isControl(typed))
        return typed;
    if (!Digit(typed, currentText))
        return std::nullopt;
    // Only the value counts, so leading zeros pass; a text that is no whole
    // number (set by the program) cannot grow into one within the limit.
    bool ok = false;
    const qlonglong value = QString(currentText + typed).toLongLong(&ok);
    if (!ok || value > limit)
        return std::nullopt;
    return typed;
}

std::optional<QChar> Letter(QChar typed, const QString&)
{
    const char16_t u = typed.unicode();
    if (isControl(typed) || (u >= 'a' && u <= 'z'))
        return typed;
    if (u >= 'A' && u <= 'Z')
        return QChar(char16_t(u - 'A' + 'a'));
    return std::nullopt;
}

std::optional<QChar> FileNameChar(QChar typed, const QString&)
{
    if (IsInvalidFileNameChar(typed.unicode()))
        return std::nullopt;
    return typed;
}

} // namespace MainKeyRules
