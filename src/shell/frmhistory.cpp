#include "shell/frmhistory.h"

#include "shell/widgets/screenfit.h"
#include "workflow/history/batchfilesmodel.h"
#include "workflow/history/historymodel.h"
#include "workflow/rulecontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every column as wide as its heading and its texts need, and the window
// wide enough for them all where the screen allows (the last column takes
// what is left over).
void fitColumns(QTableView* list, QWidget* window)
{
    list->resizeColumnsToContents();
    QHeaderView* header = list->horizontalHeader();
    int needed = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < header->count(); ++col)
        needed += std::max(header->sectionSize(col), header->sectionSizeHint(col));
    const QMargins margins = window->layout() ? window->layout()->contentsMargins() : QMargins();
    needed += margins.left() + margins.right();
    if (window->width() < needed)
        window->resize(SizeWithinScreen(window, QSize(needed, window->height())));
}

} // namespace

frmHistory::frmHistory(Journal& journal, std::function<void(qint64 id)> undoBatch, QWidget* parent)
    : QDialog(parent)
    , m_journal(journal)
    , m_undoBatch(std::move(undoBatch))
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(tr("Rename History"));
    setModal(true);
    // The list names a rule tab as its tab reads.
    m_model = new HistoryModel(
        journal,
        [](const QString& key) {
            const std::optional<RuleTabKey> tab = RuleTabKeyFromText(key);
            return tab ? QCoreApplication::translate("RuleTabs", RuleTabCaptions().at(qsizetype(*tab)).toUtf8()) : key;
        },
        this);

    m_lblBatches = new QLabel(tr("&Batches, newest first:"), this);
    m_lblBatches->setObjectName(QStringLiteral("lblBatches"));
    m_lvwBatches = new QTableView(this);
    m_lvwBatches->setObjectName(QStringLiteral("lvwBatches"));
    m_lvwBatches->setAccessibleName(tr("Batches"));
    m_lblBatches->setBuddy(m_lvwBatches);
    m_lvwBatches->setModel(m_model);
    m_lvwBatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvwBatches->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwBatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwBatches->verticalHeader()->hide();
    m_lvwBatches->horizontalHeader()->setStretchLastSection(true);
    m_lvwBatches->setWordWrap(false);

    m_cmdUndoBatch = new QPushButton(tr("&Undo Batch"), this);
    m_cmdUndoBatch->setObjectName(QStringLiteral("cmdUndoBatch"));
    m_cmdBatchFiles = new QPushButton(tr("&Files..."), this);
    m_cmdBatchFiles->setObjectName(QStringLiteral("cmdBatchFiles"));
    m_cmdClose = new QPushButton(tr("&Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdBatchFiles);
    buttons->addWidget(m_cmdUndoBatch);
    buttons->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblBatches);
    layout->addWidget(m_lvwBatches, 1);
    layout->addLayout(buttons);
    resize(900, 420);
    // Enter in the list closes the window rather than starting an undo (which
    // asks first in any case); Tab takes the buttons in the order they show.
    m_cmdClose->setDefault(true);
    setTabOrder(m_lvwBatches, m_cmdBatchFiles);
    setTabOrder(m_cmdBatchFiles, m_cmdUndoBatch);
    setTabOrder(m_cmdUndoBatch, m_cmdClose);

    connect(m_cmdUndoBatch, &QPushButton::clicked, this, &frmHistory::UndoSelected);
    connect(m_cmdBatchFiles, &QPushButton::clicked, this, [this] { FilesOfSelected(); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_lvwBatches->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmHistory::updateButtons);
    connect(m_model, &QAbstractItemModel::modelReset, this, &frmHistory::updateButtons);
    fitColumns(m_lvwBatches, this);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(m_lvwBatches, this); });
    if (m_model->rowCount() > 0)
        SelectRow(0);
    updateButtons();
}

void frmHistory::SelectRow(int row)
{
    m_lvwBatches->selectRow(row);
    m_lvwBatches->setCurrentIndex(m_model->index(row, 0));
}

void frmHistory::UndoSelected()
{
    const QModelIndexList rows = m_lvwBatches->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    const qint64 id = m_model->BatchId(row);
    if (id == 0)
        return;
    m_undoBatch(id);
    // The undo is the newest batch now; the undone one keeps its place below it.
    m_model->Reload();
    SelectRow(std::min(row + 1, m_model->rowCount() - 1));
}

QDialog* frmHistory::FilesOfSelected(bool show)
{
    const QModelIndexList rows = m_lvwBatches->selectionModel()->selectedRows();
    const BatchSummary* batch = rows.isEmpty() ? nullptr : m_model->Summary(rows.first().row());
    if (!batch)
        return nullptr;
    auto* window = new QDialog(this);
    window->setObjectName(QStringLiteral("frmBatchFiles"));
    window->setWindowTitle(tr("Files of the Batch"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* label
        = new QLabel(tr("%1 in %2, %3:")
                         .arg(m_model->CellText(*batch, HistoryModel::ColBatch),
                             m_model->CellText(*batch, HistoryModel::ColFolder), HistoryModel::TimeText(*batch)),
            window);
    label->setObjectName(QStringLiteral("lblBatchFiles"));
    auto* list = new QTableView(window);
    list->setObjectName(QStringLiteral("lvwBatchFiles"));
    list->setAccessibleName(tr("Files of the batch"));
    list->setModel(new BatchFilesModel(
        m_journal, batch->Members.empty() ? std::vector<qint64> {batch->Id} : batch->Members, list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    auto* close = new QPushButton(tr("&Close"), window);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, window, &QDialog::accept);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    window->resize(700, 400);
    fitColumns(list, window);
    if (show)
        window->exec();
    return show ? nullptr : window;
}

void frmHistory::updateButtons()
{
    const QModelIndexList rows = m_lvwBatches->selectionModel()->selectedRows();
    const BatchSummary* batch = rows.isEmpty() ? nullptr : m_model->Summary(rows.first().row());
    m_cmdUndoBatch->setEnabled(batch && !batch->UndoneBy);
    m_cmdBatchFiles->setEnabled(batch != nullptr);
}
