#include "shell/dlgproblems.h"

#include "shell/widgets/screenfit.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

dlgProblems::dlgProblems(std::vector<ProblemLine> lines, QWidget* parent)
    : QDialog(parent)
    , m_lines(std::move(lines))
{
    setObjectName(QStringLiteral("dlgProblems"));
    setWindowTitle(tr("Problems"));
    setModal(true);

    m_lblProblems = new QLabel(tr("&Not renamed, and why:"), this);
    m_lblProblems->setObjectName(QStringLiteral("lblProblems"));
    m_lvwProblems = new QTableWidget(int(m_lines.size()), 3, this);
    m_lvwProblems->setObjectName(QStringLiteral("lvwProblems"));
    m_lvwProblems->setAccessibleName(tr("Problems"));
    m_lblProblems->setBuddy(m_lvwProblems);
    m_lvwProblems->setHorizontalHeaderLabels({tr("File"), tr("Folder"), tr("Reason")});
    m_lvwProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwProblems->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvwProblems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lvwProblems->verticalHeader()->hide();
    m_lvwProblems->horizontalHeader()->setStretchLastSection(true);
    m_lvwProblems->setWordWrap(false);
    m_lvwProblems->installEventFilter(this);
    for (int row = 0; row < int(m_lines.size()); ++row) {
        const ProblemLine& line = m_lines[size_t(row)];
        // A folder the walk left out has no file: its line says so.
        const QString file = line.LineKind == ProblemLine::Kind::FolderSkipped ? tr("(the whole folder)") : line.File;
        int col = 0;
        for (const QString& text : {file, line.Folder, line.Reason}) {
            auto* item = new QTableWidgetItem(text);
            item->setToolTip(text);
            m_lvwProblems->setItem(row, col++, item);
        }
    }

    m_cmdCopy = new QPushButton(tr("&Copy"), this);
    m_cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    m_cmdCopy->setToolTip(tr("Copies the selected lines, or every line, as text"));
    m_cmdClose = new QPushButton(tr("C&lose"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setDefault(true);
    connect(m_cmdCopy, &QPushButton::clicked, this, &dlgProblems::Copy);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdCopy);
    buttons->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblProblems);
    layout->addWidget(m_lvwProblems, 1);
    layout->addLayout(buttons);
    setTabOrder(m_lvwProblems, m_cmdCopy);
    setTabOrder(m_cmdCopy, m_cmdClose);

    // Every column as wide as its texts need, the window as wide as they
    // together need where the screen allows.
    resize(720, 360);
    m_lvwProblems->resizeColumnsToContents();
    int needed = 2 * m_lvwProblems->frameWidth() + m_lvwProblems->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < m_lvwProblems->columnCount(); ++col)
        needed += m_lvwProblems->horizontalHeader()->sectionSize(col);
    needed += layout->contentsMargins().left() + layout->contentsMargins().right();
    if (width() < needed)
        resize(SizeWithinScreen(this, QSize(needed, height())));
    if (!m_lines.empty())
        m_lvwProblems->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

QString dlgProblems::CopiedText() const
{
    std::set<int> rows;
    for (const QModelIndex& index : m_lvwProblems->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty())
        return ProblemLinesText(m_lines);
    std::vector<ProblemLine> chosen;
    for (const int row : rows)
        chosen.push_back(m_lines[size_t(row)]);
    return ProblemLinesText(chosen);
}

void dlgProblems::Copy()
{
    QApplication::clipboard()->setText(CopiedText());
}

bool dlgProblems::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvwProblems && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
