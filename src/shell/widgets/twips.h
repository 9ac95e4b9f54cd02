#pragma once

#include <QPaintDevice>
#include <QtMath>

// Lengths are designed in twips, 1/1440 inch; screens count pixels.
inline int TwipsToPixelsX(double twips, const QPaintDevice* device)
{
    return qRound(twips * device->logicalDpiX() / 1440.0);
}
inline int TwipsToPixelsY(double twips, const QPaintDevice* device)
{
    return qRound(twips * device->logicalDpiY() / 1440.0);
}
inline double PixelsToTwipsX(int pixels, const QPaintDevice* device)
{
    return pixels * 1440.0 / device->logicalDpiX();
}
