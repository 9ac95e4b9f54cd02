#include "settings/gridstyles.h"

#include <QtTest>

class TestGridStyles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void name_data();
    void name();
};

void TestGridStyles::name_data()
{
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1-flat") << "1"
                            << "Flat";
    QTest::newRow("6-raised-horizontal") << "6"
                                         << "Raised Horizontal";
    QTest::newRow("8-flat-vertical") << "8"
                                     << "Flat Vertical";
    QTest::newRow("10-raised-vertical") << "10"
                                        << "Raised Vertical";
    QTest::newRow("12-explorer") << "12"
                                 << "Explorer";
    QTest::newRow("13-excel") << "13"
                              << "Excel";
    QTest::newRow("spaces-around") << " 13 "
                                   << "Excel";
    QTest::newRow("whole-with-point") << "10.0"
                                      << "Raised Vertical";
    QTest::newRow("fraction-names-none") << "10.4"
                                         << "";
    QTest::newRow("0-not-offered") << "0"
                                   << "";
    QTest::newRow("7-not-offered") << "7"
                                   << "";
    QTest::newRow("11-not-offered") << "11"
                                    << "";
    QTest::newRow("14-beyond") << "14"
                               << "";
    QTest::newRow("negative") << "-1"
                              << "";
    QTest::newRow("no-number") << "Flat"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGridStyles::name()
{
    QFETCH(QString, numberText);
    QFETCH(QString, expected);
    QCOMPARE(GridStyleName(numberText), expected);
}

QTEST_GUILESS_MAIN(TestGridStyles)
#include "tst_gridstyles.moc"
