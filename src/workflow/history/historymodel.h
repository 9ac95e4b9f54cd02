#pragma once

#include "workflow/history/journal.h"

#include <QAbstractTableModel>

#include <vector>

// The list of the history window: one row per batch, newest first, with
// counts only. A batch's files are never read here, so the list costs the
// same whatever the size of its batches.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColTime, ColBatch, ColFolder, ColRuleTab, ColRenamed, ColEnding, ColUndone, ColumnCount };

    explicit HistoryModel(Journal& journal, QObject* parent = nullptr);

    // Reads the list again from the journal.
    void Reload();
    // The batch of a row; 0 outside the list.
    qint64 BatchId(int row) const;
    const BatchSummary* Summary(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The texts of one cell, as the list shows them.
    static QString CellText(const BatchSummary& batch, int column);

private:
    Journal& m_journal;
    std::vector<BatchSummary> m_batches;
};
