#include "base/cfiles.h"

#include <QtTest>

#include <stdexcept>

class TestCFiles : public QObject {
    Q_OBJECT

private:
    static CFiles three()
    {
        CFiles list;
        list.Add(CFile {QStringLiteral("a.txt"), QStringLiteral("1.txt"), 1});
        list.Add(CFile {QStringLiteral("b.txt"), QStringLiteral("2.txt"), 2});
        list.Add(CFile {QStringLiteral("c.txt"), QStringLiteral("3.txt"), 5});
        return list;
    }

private Q_SLOTS:
    void addAppendsAtTheEnd()
    {
        CFiles list;
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.Add(CFile {QStringLiteral("a"), QStringLiteral("b"), 7}));
        QVERIFY(list.Add(CFile {QStringLiteral("c"), QStringLiteral("d"), 3}));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Item(1).OriginalFile, QStringLiteral("a"));
        QCOMPARE(list.Item(1).NewFile, QStringLiteral("b"));
        QCOMPARE(list.Item(1).RowLocation, 7);
        QCOMPARE(list.Item(2).OriginalFile, QStringLiteral("c"));
        QCOMPARE(list.Item(2).RowLocation, 3);
    }

    void removeFirstMovesTheRestDown()
    {
        CFiles list = three();
        QVERIFY(list.Remove(1));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Item(1).OriginalFile, QStringLiteral("b.txt"));
        QCOMPARE(list.Item(1).RowLocation, 2);
        QCOMPARE(list.Item(2).OriginalFile, QStringLiteral("c.txt"));
        QCOMPARE(list.Item(2).RowLocation, 5);
    }

    void removePositionsKeepsTheOthersInOrder()
    {
        CFiles list = three();
        list.RemovePositions({3, 1, 9});
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Item(1).OriginalFile, QStringLiteral("b.txt"));
        list.RemovePositions({});
        QCOMPARE(list.Count(), 1);
    }

    void removeMissingPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("past-end") << 5;
        QTest::newRow("one-past-end") << 4;
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
    }
    void removeMissingPosition()
    {
        QFETCH(int, position);
        CFiles list = three();
        QVERIFY(!list.Remove(position));
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Item(1).OriginalFile, QStringLiteral("a.txt"));
        QCOMPARE(list.Item(3).OriginalFile, QStringLiteral("c.txt"));
    }

    void itemOutOfRangeThrows_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("zero") << 0;
        QTest::newRow("past-end") << 4;
        QTest::newRow("negative") << -3;
    }
    void itemOutOfRangeThrows()
    {
        QFETCH(int, position);
        const CFiles list = three();
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Item(position));
    }

    void emptyListHasNoItems()
    {
        CFiles list;
        QVERIFY(!list.Remove(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Item(1));
    }
};

QTEST_MAIN(TestCFiles)
#include "tst_cfiles.moc"
