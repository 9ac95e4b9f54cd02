#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

// No picture the grid shows behind its cells comes near this size.
inline constexpr qint64 kMaxPictureFileSize = 64 * 1024 * 1024;

// The picture stored in the file at path, read without blocking: null when
// the path names no regular file (a pipe, a device or a folder are never
// opened for long, nor read), when the file is larger than
// kMaxPictureFileSize, or when its contents are no picture Qt can decode
// (which also refuses pictures too large to hold in memory).
QImage ReadPictureFile(const QString& path);
