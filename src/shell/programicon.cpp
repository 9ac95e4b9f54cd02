#include "shell/programicon.h"

namespace {
// The sizes rendered from data/icons/torvane.svg; the desktop's menu entry
// shows the same pictures.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : kSizes)
        icon.addFile(QStringLiteral(":/icons/%1x%1/torvane.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap ProgramPixmap(int size)
{
    return ProgramIcon().pixmap(size);
}
