#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon (data/icons/torvane.svg rendered to PNGs): a folder
// with two name lines and a pencil writing on it.
QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();
