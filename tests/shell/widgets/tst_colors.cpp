#include "shell/widgets/colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

class TestColors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Distinct colours, so that each system index shows which role it reads.
        QPalette p;
        p.setColor(QPalette::Base, QColor(1, 0, 0));
        p.setColor(QPalette::Text, QColor(2, 0, 0));
        p.setColor(QPalette::Highlight, QColor(3, 0, 0));
        p.setColor(QPalette::HighlightedText, QColor(4, 0, 0));
        p.setColor(QPalette::Button, QColor(5, 0, 0));
        p.setColor(QPalette::ButtonText, QColor(6, 0, 0));
        p.setColor(QPalette::WindowText, QColor(7, 0, 0));
        p.setColor(QPalette::Window, QColor(8, 0, 0));
        QGuiApplication::setPalette(p);
    }

    void explicitColours_data()
    {
        QTest::addColumn<qint32>("number");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << qint32(0) << QColor(0, 0, 0);
        QTest::newRow("red") << qint32(255) << QColor(255, 0, 0);
        QTest::newRow("green") << qint32(65280) << QColor(0, 255, 0);
        QTest::newRow("navy") << qint32(8388608) << QColor(0, 0, 128);
        QTest::newRow("mixed") << qint32(1 + 2 * 256 + 3 * 65536) << QColor(1, 2, 3);
        QTest::newRow("white") << qint32(16777215) << QColor(255, 255, 255);
    }
    void explicitColours()
    {
        QFETCH(qint32, number);
        QFETCH(QColor, colour);
        QCOMPARE(ColorFromNumber(number), colour);
    }

    void systemColours_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("5-window-background") << 0x80000005u << QColor(1, 0, 0);
        QTest::newRow("8-window-text") << 0x80000008u << QColor(2, 0, 0);
        QTest::newRow("13-highlight") << 0x8000000Du << QColor(3, 0, 0);
        QTest::newRow("14-highlighted-text") << 0x8000000Eu << QColor(4, 0, 0);
        QTest::newRow("15-button-face") << 0x8000000Fu << QColor(5, 0, 0);
        QTest::newRow("18-button-text") << 0x80000012u << QColor(6, 0, 0);
        QTest::newRow("7-menu-text") << 0x80000007u << QColor(7, 0, 0);
        QTest::newRow("4-menu") << 0x80000004u << QColor(8, 0, 0);
        QTest::newRow("unknown-index-is-black") << 0x800000FFu << QColor(0, 0, 0);
    }
    void systemColours()
    {
        QFETCH(quint32, number);
        QFETCH(QColor, colour);
        QCOMPARE(ColorFromNumber(qint32(number)), colour);
    }
};

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
