#include "base/cfiles.h"

#include <QtTest>

#include <stdexcept>

class TestCFiles : public QObject {
    Q_OBJECT

private:
    // Files 0, 1 and 4 of a store, in that order.
    static CFiles three()
    {
        CFiles list;
        list.Add(CFile {0, QStringLiteral("1.txt")});
        list.Add(CFile {1, QStringLiteral("2.txt")});
        list.Add(CFile {4, QStringLiteral("3.txt")});
        return list;
    }

private Q_SLOTS:
    void addAppendsAtTheEnd()
    {
        CFiles list;
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.Add(CFile {7, QStringLiteral("b")}));
        QVERIFY(list.Add(3, QStringLiteral("d")));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Item(1).File, FileId(7));
        QCOMPARE(list.Item(1).NewFile, QStringLiteral("b"));
        QCOMPARE(list.File(2), FileId(3));
        QCOMPARE(list.NewFile(2), QStringLiteral("d"));
        QCOMPARE(list.PositionOf(7), 1);
        QCOMPARE(list.PositionOf(3), 2);
        QCOMPARE(list.PositionOf(5), 0);
        QCOMPARE(list.PositionOf(100), 0);
    }

    void newNamesAreKeptEncoded()
    {
        // The bytes the folder will hold: UTF-8, and a name's undecodable
        // byte as the byte itself.
        const QString undecodable = QString(QChar(char16_t(0xDC00 + 0xff))) + QStringLiteral("x");
        CFiles list;
        QVERIFY(list.Add(0, QStringLiteral("caf\u00e9.txt")));
        QVERIFY(list.Add(1, undecodable));
        QCOMPARE(list.RawNewFile(1).toByteArray(), QByteArray("caf\xc3\xa9.txt"));
        QCOMPARE(list.NewFile(1), QStringLiteral("caf\u00e9.txt"));
        QCOMPARE(list.RawNewFile(2).toByteArray(), QByteArray("\xffx"));
        QCOMPARE(list.NewFile(2), undecodable);
        QCOMPARE(QByteArray(list.RawNewFileZ(1)), QByteArray("caf\xc3\xa9.txt"));
    }

    void copiesShareUntilOneChanges()
    {
        const CFiles list = three();
        CFiles copy = list;
        QVERIFY(copy.Add(9, QStringLiteral("4.txt")));
        QVERIFY(copy.Remove(1));
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.File(1), FileId(0));
        QCOMPARE(list.PositionOf(9), 0);
        QCOMPARE(copy.Count(), 3);
        QCOMPARE(copy.File(1), FileId(1));
        QCOMPARE(copy.PositionOf(9), 3);
    }

    void removeFirstMovesTheRestDown()
    {
        CFiles list = three();
        QCOMPARE(list.PositionOf(4), 3); // asked before the removal, found afresh after it
        QVERIFY(list.Remove(1));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Item(1).File, FileId(1));
        QCOMPARE(list.Item(1).NewFile, QStringLiteral("2.txt"));
        QCOMPARE(list.Item(2).File, FileId(4));
        QCOMPARE(list.Item(2).NewFile, QStringLiteral("3.txt"));
        QCOMPARE(list.PositionOf(0), 0);
        QCOMPARE(list.PositionOf(4), 2);
    }

    void removePositionsKeepsTheOthersInOrder()
    {
        CFiles list = three();
        list.RemovePositions({3, 1, 9});
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Item(1).File, FileId(1));
        QCOMPARE(list.Item(1).NewFile, QStringLiteral("2.txt"));
        QCOMPARE(list.PositionOf(1), 1);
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
        QCOMPARE(list.Item(1).File, FileId(0));
        QCOMPARE(list.Item(3).File, FileId(4));
        QCOMPARE(list.Item(3).NewFile, QStringLiteral("3.txt"));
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
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.File(position));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.RawNewFile(position));
    }

    void emptyListHasNoItems()
    {
        CFiles list;
        QVERIFY(!list.Remove(1));
        QCOMPARE(list.PositionOf(0), 0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Item(1));
    }
};

QTEST_MAIN(TestCFiles)
#include "tst_cfiles.moc"
