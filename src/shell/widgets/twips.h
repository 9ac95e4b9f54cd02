#pragma once

#include <QPaintDevice>
#include <QtMath>

// Lengths are designed in twips, 1/1440 inch; screens count pixels.
inline constexpr double kTwipsPerInch = 1440.0;

inline int TwipsToPixelsX(double twips, const QPaintDevice* device)
{
    return qRound(twips * device->logicalDpiX() / kTwipsPerInch);
}
inline int TwipsToPixelsY(double twips, const QPaintDevice* device)
{
    return qRound(twips * device->logicalDpiY() / kTwipsPerInch);
}
inline double PixelsToTwipsX(int pixels, const QPaintDevice* device)
{
    return pixels * kTwipsPerInch / device->logicalDpiX();
}
