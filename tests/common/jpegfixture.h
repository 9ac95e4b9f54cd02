#pragma once

#include "common/tempfolder.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// A small real JPEG in folder; tags ("Exif.Photo.DateTimeOriginal Ascii
// 2024:01:01 12:03:05") are written by the exiv2 tool, so the file holds
// exactly what a camera would write.
inline bool MakeJpeg(const TempFolder& folder, const QString& name, const QStringList& tags = {})
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    if (!image.save(folder.PathOf(name), "JPEG"))
        return false;
    if (tags.isEmpty())
        return true;
    QStringList arguments;
    for (const QString& tag : tags)
        arguments << QStringLiteral("-M") << (QStringLiteral("set ") + tag);
    arguments << folder.PathOf(name);
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), arguments);
    return exiv2.waitForFinished(10000) && exiv2.exitStatus() == QProcess::NormalExit && exiv2.exitCode() == 0;
}
