#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

// The start-up splash: icon, product line and the maker's notice. It has no
// buttons and answers neither mouse nor keyboard; only Timer1 closes it,
// 2000 ms after it is shown, and then shows the main window.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* mainWindow, QWidget* parent = nullptr);

    QTimer* Timer1() { return &m_timer1; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Timer1Elapsed();

    QPointer<QWidget> m_mainWindow;
    QTimer m_timer1;
    bool m_closing = false;
};
