#pragma once

#include "workflow/commandreport.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// "Problems": what the last batch left alone and why, a line per file (its
// name, its folder, the reason) or per folder the walk left out. "Copy"
// puts the selected lines (every line when none is selected) on the
// clipboard as text, a line each, the columns separated by tabs; so does
// Ctrl+C in the list. Modal.
class dlgProblems : public QDialog {
    Q_OBJECT
public:
    dlgProblems(std::vector<ProblemLine> lines, QWidget* parent = nullptr);

    QTableWidget* List() const { return m_lvwProblems; }
    // The text "Copy" puts on the clipboard.
    QString CopiedText() const;
    void Copy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<ProblemLine> m_lines;
    QLabel* m_lblProblems = nullptr;
    QTableWidget* m_lvwProblems = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
