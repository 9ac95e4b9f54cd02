#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

// The texts of the grid's Size and Modified cells. Without a locale of their
// own (English and C, whose texts stay as written) they read
// "1,234 KB" and "04/12/2026 07:59 PM": whole kilobytes rounded up and
// dd/mm/yyyy hh:mm AM/PM, with the default locale's separators and day-time
// marks. With one, as the program's translation sets it, they are written as
// that locale writes them: "1.234 KB" and "04.12.2026 19:59" in German,
// "1 234 Ko" and "04/12/2026 19:59" in French.
void SetGridTextLocale(const std::optional<QLocale>& locale);
std::optional<QLocale> GridTextLocale();

QString GridSizeText(qint64 sizeBytes);
QString GridModifiedText(qint64 modifiedMs); // local time
