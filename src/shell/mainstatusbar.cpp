#include "shell/mainstatusbar.h"

#include "shell/dlgproblems.h"
#include "shell/widgets/twips.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTime>

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sbGeneral"));
    setSizeGripEnabled(true);
    for (int i = 0; i < int(m_panels.size()); ++i) {
        const QString key = StatusPanelKeys().at(i);
        auto* label = new QLabel(this);
        label->setObjectName(key);
        // Spoken as the text it shows; the key tells the panels apart.
        label->setAccessibleDescription(key);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        m_panels[i] = label;
    }
    QLabel* files = panel(StatusPanel::Files);
    QLabel* clock = panel(StatusPanel::Clock);
    files->setMinimumWidth(TwipsToPixelsX(2400, this));
    clock->setMinimumWidth(TwipsToPixelsX(1200, this));
    clock->setAlignment(Qt::AlignCenter);
    addWidget(panel(StatusPanel::Message), 1);
    m_cmdShowProblems = new QPushButton(tr("Show Problems..."), this);
    m_cmdShowProblems->setObjectName(QStringLiteral("cmdShowProblems"));
    m_cmdShowProblems->setToolTip(tr("Lists the files the last batch left alone, with why"));
    m_cmdShowProblems->hide();
    connect(m_cmdShowProblems, &QPushButton::clicked, this, &MainStatusBar::ShowProblems);
    addWidget(m_cmdShowProblems);
    addWidget(files);
    panel(StatusPanel::Conflicts)->setMinimumWidth(TwipsToPixelsX(1500, this));
    addWidget(panel(StatusPanel::Conflicts));
    addWidget(clock);
    files->setMouseTracking(true);
    files->installEventFilter(this);

    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { updateClock(); });
    updateClock();
    m_clockTimer.start();
}

void MainStatusBar::SetText(StatusPanel which, const QString& text)
{
    panel(which)->setText(text);
}

QString MainStatusBar::Text(StatusPanel which) const
{
    return panel(which)->text();
}

void MainStatusBar::ShowNow(StatusPanel which, const QString& text)
{
    QLabel* label = panel(which);
    label->setText(text);
    label->repaint();
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* files = panel(StatusPanel::Files);
    if (watched == files
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip || event->type() == QEvent::Enter))
        files->setToolTip(QLocale().toString(QDate::currentDate(), QStringLiteral("dddd, MMMM dd, yyyy")));
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusBar::updateClock()
{
    panel(StatusPanel::Clock)->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
}

void MainStatusBar::SetProblems(std::vector<ProblemLine> lines)
{
    m_problems = std::move(lines);
    m_cmdShowProblems->setVisible(!m_problems.empty());
}

void MainStatusBar::ShowProblems()
{
    if (m_problems.empty())
        return;
    dlgProblems dialog(m_problems, window());
    dialog.exec();
}
