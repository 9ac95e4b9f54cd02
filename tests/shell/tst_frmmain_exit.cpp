#include "frmmainfixture.h"

#include <QAction>
#include <QDialog>
#include <QTimer>

// Each run enters the application's event loop, which the exit command ends.
class TestFrmMainExit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
};

void TestFrmMainExit::exitEndsTheProgram_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("menu") << QStringLiteral("mnuExit");
    QTest::newRow("button") << QStringLiteral("cmdExit");
}

void TestFrmMainExit::exitEndsTheProgram()
{
    QFETCH(QString, command);
    MainWindowFixture f;
    f.Start({});
    QDialog other; // stands for an open About box
    other.show();
    bool timedOut = false;
    QTimer::singleShot(0, f.window.get(), [&f, command] {
        if (auto* action = f.window->findChild<QAction*>(command))
            action->trigger();
        else
            QTest::mouseClick(f.Find<QAbstractButton>(command.toLatin1().constData()), Qt::LeftButton);
    });
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, this, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    safety.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!timedOut);
    QVERIFY(!f.window->isVisible());
    QVERIFY(!other.isVisible());
}

QTEST_MAIN(TestFrmMainExit)
#include "tst_frmmain_exit.moc"
