#pragma once

#include "base/filesystemkind.h"

#include <QString>

// Names for file systems that hold only the names Windows allows (FAT,
// exFAT, NTFS, Windows shares): the check of a new name against them, and
// the making-safe of any name so that each of them can hold it.

// The most a name may hold there: 255 UTF-16 code units.
inline constexpr qsizetype kWindowsNameUnits = 255;

// Why such a file system cannot hold a name; the first reason in this order.
enum class ForeignNameFault : quint8 {
    None,
    ForbiddenCharacter, // < > : " \ | ? * / or a control character (U+0000 to U+001F)
    TrailingDotOrSpace,
    ReservedName, // CON, PRN, AUX, NUL, COM1-9, LPT1-9 before the first ".", in any case
    TooLong, // more than 255 UTF-16 code units
};

// None on a kind that holds every name a Linux disk does
// (HoldsWindowsNamesOnly false), and for a name the kind can hold.
ForeignNameFault ForeignNameFaultOf(FileSystemKind kind, const QString& name);
// The reason in words, naming what is wrong in name: "':' is not allowed on
// this file system", "a name may not end in a dot or a space here", "CON is
// a reserved name here", "longer than 255 characters here"; "" for None.
QString ForeignNameFaultText(ForeignNameFault fault, const QString& name);

// name made safe for all of them: each forbidden character becomes "_",
// trailing dots and spaces are dropped, a reserved name gets "_" after it
// ("CON.txt" -> "CON_.txt"), and the name is cut to 255 UTF-16 units (and
// 255 bytes, the most a name may have here) at the end of a character, a
// short extension after the last "." kept. A name that needs none of it is
// returned as it is.
QString MakeSafeName(const QString& name);
