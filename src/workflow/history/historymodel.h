#pragma once

#include "workflow/history/journal.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

// The batches of one command (newest first) as one entry: the newest's kind
// and rule tab, the deepest folder all their folders lie in, the oldest's
// start, the counts summed, ended when all ended and undone when all were
// undone; Members lists their ids.
BatchSummary MergeCommand(const std::vector<BatchSummary>& members);
// The deepest folder (an encoded path ending in "/") that every one of
// folders is or lies in; "/" at the least.
QByteArray CommonFolder(const std::vector<QByteArray>& folders);
// Batches newest first, those of one command merged where the newest is.
std::vector<BatchSummary> GroupCommands(const std::vector<BatchSummary>& batches);
// Batch id with the other batches of its command, merged; nullopt when it is
// not in the history.
std::optional<BatchSummary> CommandOf(Journal& journal, qint64 id);

// The list of the history window: one row per command, newest first, with
// counts only. A batch's files are never read here, so the list costs the
// same whatever the size of its batches.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColTime,
        ColBatch,
        ColOrigin, // "From": the window or the command line
        ColFolder,
        ColRuleTab,
        ColRenamed,
        ColEnding,
        ColUndone,
        ColumnCount
    };

    // ruleTabCaption turns a rule tab's key into the caption its tab shows
    // ("PrefixSuffix" into "Prefix/Suffix"); unset, the key shows.
    explicit HistoryModel(
        Journal& journal, std::function<QString(const QString& key)> ruleTabCaption = {}, QObject* parent = nullptr);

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
    QString CellText(const BatchSummary& batch, int column) const;
    // A batch is named by its time wherever the program speaks of one, as
    // the list's "Time" column shows it: "2026-12-25 09:14:03", local time.
    static QString TimeText(const BatchSummary& batch);

private:
    Journal& m_journal;
    std::function<QString(const QString&)> m_ruleTabCaption;
    std::vector<BatchSummary> m_batches;
};
