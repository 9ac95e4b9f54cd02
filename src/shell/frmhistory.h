#pragma once

#include <QDialog>

#include <functional>

class HistoryModel;
class Journal;
class QLabel;
class QPushButton;
class QTableView;

// "Rename History": the batches of the journal, newest first, and "Undo
// Batch" for the selected one. The window only lists and asks; the undo
// itself is the opener's (undoBatch gets the batch id). Modal; destroyed
// when closed by its opener.
class frmHistory : public QDialog {
    Q_OBJECT
public:
    frmHistory(Journal& journal, std::function<void(qint64 id)> undoBatch, QWidget* parent = nullptr);

    HistoryModel& Model() { return *m_model; }
    QTableView* List() const { return m_lvwBatches; }
    // Selects a row of the list (0 is the newest batch).
    void SelectRow(int row);
    // "Undo Batch" for the selected row.
    void UndoSelected();
    // "Files...": the files of the selected batch in a window of their own,
    // modal; returned for a caller that shows it itself (tests), else shown.
    QDialog* FilesOfSelected(bool show = true);

private:
    void updateButtons();

    Journal& m_journal;
    HistoryModel* m_model = nullptr;
    std::function<void(qint64)> m_undoBatch;
    QTableView* m_lvwBatches = nullptr;
    QLabel* m_lblBatches = nullptr;
    QPushButton* m_cmdUndoBatch = nullptr;
    QPushButton* m_cmdBatchFiles = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
