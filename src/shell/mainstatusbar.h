#pragma once

#include "workflow/workflowview.h"

#include <QStatusBar>
#include <QTimer>

#include <array>

class QLabel;

// sbGeneral: the keyed panels "Message", "Files", "Conflicts" (the count of
// planned names that cannot be applied, empty without any) and "Clock". The clock keeps
// itself current; pointing at "Files" shows the date as its tooltip.
class MainStatusBar : public QStatusBar {
public:
    explicit MainStatusBar(QWidget* parent);

    void SetText(StatusPanel panel, const QString& text);
    QString Text(StatusPanel panel) const;
    // Sets the text and paints it at once, while the caller keeps the event
    // loop busy.
    void ShowNow(StatusPanel panel, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* panel(StatusPanel panel) const { return m_panels[int(panel)]; }
    void updateClock();

    std::array<QLabel*, 4> m_panels {};
    QTimer m_clockTimer;
};
