#include <QtTest>

class TestSmallScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() { }
};

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
