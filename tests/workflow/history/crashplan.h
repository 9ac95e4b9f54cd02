#pragma once

#include <QString>

// The plan the crash test's child applies to f00000.dat ... f09999.dat: a
// swap (0 and 1), a cycle of three (2 -> 3 -> 4 -> 2), a chain in which each
// of the last thousand files but one takes the name of the next, and a "g"
// name for every other file.
namespace CrashPlan {

inline constexpr int kFiles = 10000;

inline QString OldName(int i)
{
    return QStringLiteral("f%1.dat").arg(i, 5, 10, QLatin1Char('0'));
}

inline QString NewName(int i)
{
    switch (i) {
    case 0: return OldName(1);
    case 1: return OldName(0);
    case 2: return OldName(3);
    case 3: return OldName(4);
    case 4: return OldName(2);
    default: break;
    }
    if (i >= kFiles - 1000 && i < kFiles - 1)
        return OldName(i + 1);
    return QStringLiteral("g%1.dat").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace CrashPlan
