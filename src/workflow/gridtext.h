#pragma once

#include <QString>
#include <QtGlobal>

// The texts of the grid's Size and Modified cells. While the program speaks
// English or C (no TranslationLocale, base/translationlocale.h) they read
// "1,234 KB" and "04/12/2026 07:59 PM": whole kilobytes rounded up and
// dd/mm/yyyy hh:mm AM/PM, with the default locale's separators and day-time
// marks. With a translation they are written as its locale writes them:
// "1.234 KB" and "04.12.2026 19:59" in German, "1 234 Ko" and
// "04/12/2026 19:59" in French.

QString GridSizeText(qint64 sizeBytes);
QString GridModifiedText(qint64 modifiedMs); // local time
