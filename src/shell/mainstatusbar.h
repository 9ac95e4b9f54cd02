#pragma once

#include "workflow/commandreport.h"
#include "workflow/workflowview.h"

#include <QStatusBar>
#include <QTimer>

#include <array>

class QLabel;
class QPushButton;

// sbGeneral: the keyed panels "Message", "Files", "Conflicts" (the count of
// planned names that cannot be applied, empty without any) and "Clock". The clock keeps
// itself current; pointing at "Files" shows the date as its tooltip. After a
// batch that left files alone, "Show Problems..." (cmdShowProblems) beside
// the message opens the list of them (dlgProblems).
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent);

    void SetText(StatusPanel panel, const QString& text);
    QString Text(StatusPanel panel) const;
    // Sets the text and paints it at once, while the caller keeps the event
    // loop busy.
    void ShowNow(StatusPanel panel, const QString& text);
    // What the last batch left alone; none hides "Show Problems...".
    void SetProblems(std::vector<ProblemLine> lines);
    const std::vector<ProblemLine>& Problems() const { return m_problems; }
    // "Show Problems...": the list, modal.
    void ShowProblems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* panel(StatusPanel panel) const { return m_panels[int(panel)]; }
    void updateClock();

    std::array<QLabel*, 4> m_panels {};
    QPushButton* m_cmdShowProblems = nullptr;
    std::vector<ProblemLine> m_problems;
    QTimer m_clockTimer;
};
