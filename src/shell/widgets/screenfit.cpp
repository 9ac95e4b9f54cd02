#include "shell/widgets/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// A window manager's frame on the sides and its title bar with the frame
// above and below, in pixels, for a window not yet shown.
constexpr int kFrameSides = 8;
constexpr int kFrameTitle = 36;
} // namespace

QSize FrameAllowance(const QWidget* window)
{
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (!frame.isNull() || (window->windowFlags() & Qt::FramelessWindowHint))
        return frame;
    // Not known yet (a window manager tells it only after the window maps).
    return QSize(kFrameSides, kFrameTitle);
}

QRect AvailableArea(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize SizeWithinScreen(const QWidget* window, QSize wanted)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return wanted;
    const QSize room = area.size() - FrameAllowance(window);
    return wanted.boundedTo(room).expandedTo(window->minimumSize());
}

void FitWindowToScreen(QWidget* window)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    // A window that made itself too large for the screen (a message box with
    // a long name in it fixes its own size) is let smaller.
    const QSize room = area.size() - FrameAllowance(window);
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height()) {
        const bool fixedWidth = window->minimumWidth() == window->maximumWidth();
        const bool fixedHeight = window->minimumHeight() == window->maximumHeight();
        window->setMinimumSize(window->minimumSize().boundedTo(room));
        if (fixedWidth)
            window->setMaximumWidth(window->minimumWidth());
        if (fixedHeight)
            window->setMaximumHeight(window->minimumHeight());
    }
    const QSize size = SizeWithinScreen(window, window->size());
    if (size != window->size())
        window->resize(size);
    const QSize outer = size + FrameAllowance(window);
    // The frame's top left corner inside the area, the frame inside it too.
    const QPoint at = window->frameGeometry().topLeft();
    const int x = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != at)
        window->move(x, y);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet)) {
            FitWindowToScreen(widget);
            // Once more after the window's own show handling, which may size
            // it (as a message box does).
            QTimer::singleShot(0, widget, [widget] { FitWindowToScreen(widget); });
        }
    }
    return QObject::eventFilter(watched, event);
}
