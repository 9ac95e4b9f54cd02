#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// The room a window's frame takes beside its inside: the real frame once the
// window has one, else what a window manager's frame and title usually take
// (nothing for a frameless window).
QSize FrameAllowance(const QWidget* window);

// The screen area a window may use: the available geometry (without panels
// and docks) of the screen it is on.
QRect AvailableArea(const QWidget* window);

// wanted, made smaller where the window with its frame would not fit the
// available area, but never below the window's minimum size.
QSize SizeWithinScreen(const QWidget* window, QSize wanted);

// Resizes and moves a window so that it lies, frame included, within the
// available area of its screen (as far as its minimum size allows).
void FitWindowToScreen(QWidget* window);

// Installed on the application: every main window and dialog that shows is
// first fitted into the available area of its screen, Qt's own message boxes
// and file dialogs included.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
