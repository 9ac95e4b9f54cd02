#pragma once

#include <QColor>
#include <QtGlobal>

// Colour numbers as the settings and the grid store them: a number with the
// top bit set names a system colour by the index in its low byte (the classic
// indexes: 5 window background, 8 window text, 13 highlight, ...), which is
// taken from the application palette; any other number is
// red + 256 * green + 65536 * blue.
QColor ColorFromNumber(qint32 lData);
