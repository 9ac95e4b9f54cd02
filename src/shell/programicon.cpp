#include "shell/programicon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap ProgramPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // Folder
    QPainterPath folder;
    folder.moveTo(4, 16);
    folder.lineTo(24, 16);
    folder.lineTo(29, 21);
    folder.lineTo(60, 21);
    folder.lineTo(60, 56);
    folder.lineTo(4, 56);
    folder.closeSubpath();
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 2));
    p.setBrush(QColor(0xf2, 0xb7, 0x33));
    p.drawPath(folder);

    // Name lines on the folder
    p.setPen(QPen(QColor(0x6b, 0x45, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(12, 33, 40, 33);
    p.drawLine(12, 43, 32, 43);

    // Pencil
    p.translate(46, 30);
    p.rotate(-45);
    p.setPen(QPen(QColor(0x20, 0x20, 0x50), 1.5));
    p.setBrush(QColor(0x3a, 0x6e, 0xd8));
    p.drawRect(QRectF(-4, -22, 8, 30));
    p.setBrush(QColor(0xf5, 0xde, 0xb3));
    QPainterPath tip;
    tip.moveTo(-4, 8);
    tip.lineTo(4, 8);
    tip.lineTo(0, 16);
    tip.closeSubpath();
    p.drawPath(tip);
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(ProgramPixmap(size));
    return icon;
}
