#pragma once

#include <QWidget>
#include <QtTest>

// Shows a window and waits until it has the focus, so that key clicks and the
// focus checks that follow reach it; false when it never became active.
[[nodiscard]] inline bool showActive(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowActive(&window);
}
