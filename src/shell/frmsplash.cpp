#include "shell/frmsplash.h"
#include "version.h"

#include "shell/programicon.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Torvane"));
    setAccessibleName(tr("Torvane is starting"));
    setModal(true);
    // The main window is still hidden when the splash closes; that must not
    // count as the last window of the program closing.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);

    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("imgLogo"));
    icon->setPixmap(ProgramPixmap(64));
    icon->setAlignment(Qt::AlignTop);

    auto* product = new QLabel(QStringLiteral(TORVANE_PRODUCT_LINE), frame);
    product->setObjectName(QStringLiteral("lblProductName"));
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    product->setFont(bold);

    auto* notice = new QLabel(tr("Renames many files at once.\n\n"
                                 "Copyright \u00a9 Torvane Software. All rights reserved.\n"
                                 "This program is protected by copyright law. Unauthorized copying\n"
                                 "or distribution of it, or of any part of it, is not permitted."),
        frame);
    notice->setObjectName(QStringLiteral("lblNotice"));

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addSpacing(8);
    text->addWidget(notice);
    text->addStretch();

    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(20);
    row->addWidget(icon);
    row->addLayout(text);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(2000);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &frmSplash::Timer1Elapsed);
}

void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_timer1.isActive() && !m_closing)
        m_timer1.start();
}

void frmSplash::Timer1Elapsed()
{
    m_closing = true;
    done(QDialog::Accepted);
    if (m_mainWindow)
        m_mainWindow->show();
}

// Esc and the window frame's close button end up here or in closeEvent.
void frmSplash::reject()
{
    if (m_closing)
        QDialog::reject();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void frmSplash::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void frmSplash::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void frmSplash::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
