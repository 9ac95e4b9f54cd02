#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, drawn once: a folder page with a pencil across it.
QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();
