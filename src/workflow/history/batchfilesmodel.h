#pragma once

#include "workflow/history/journal.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The files of one batch as the journal holds them: old name, new name and
// the outcome recorded when the batch ended, "Undone" for a file that a
// later undo of the batch renamed back, and after them the files the command
// left out ("Skipped: " and why). Read when the user asks for them,
// never with the list of batches. The batches of one command (an Apply with
// its sub-folders) show together, each file named with its folder below the
// first batch's.
class BatchFilesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColOldName, ColNewName, ColOutcome, ColumnCount };

    BatchFilesModel(Journal& journal, qint64 batchId, QObject* parent = nullptr);
    // batchIds: the command's batches, the first one's folder the top.
    BatchFilesModel(Journal& journal, const std::vector<qint64>& batchIds, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void addBatch(Journal& journal, qint64 batchId, const QByteArray& topFolder);

    std::vector<JournalFile> m_files;
    // Per file, its FileOutcome; kNotRecorded where its batch never ended.
    QByteArray m_outcomes;
    static constexpr char kNotRecorded = char(-1);
    static constexpr char kSkipped = char(-2); // left out of the batch
    QStringList m_reasons; // per file, why a failed one failed or a skipped one was left out
    // Per file: the undo of the batch renamed it back.
    std::vector<bool> m_undone;
};
