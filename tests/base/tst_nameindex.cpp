// The name index of the planner and the conflict check: first positions of
// keys, duplicates reported against the first, misses as -1, also when many
// keys share a probe chain.

#include "base/nameindex.h"

#include <QtTest>

class TestNameIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsFirstPositionsAndReportsDuplicates_data();
    void findsFirstPositionsAndReportsDuplicates();
    void fullChainsOfAThousandKeys();
    void emptyIndexFindsNothing();
};

void TestNameIndex::findsFirstPositionsAndReportsDuplicates_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("duplicates"); // "i>first" pairs in the order reported
    QTest::addColumn<QStringList>("lookups");
    QTest::addColumn<QList<int>>("found");

    QTest::newRow("distinct") << QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c")}
                              << QString()
                              << QStringList {QStringLiteral("c"), QStringLiteral("a.txt"), QStringLiteral("d")}
                              << QList<int> {2, 0, -1};
    QTest::newRow("repeated keys keep the first")
        << QStringList {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x"), QStringLiteral("x"),
               QStringLiteral("y")}
        << QStringLiteral("2>0,3>0,4>1") << QStringList {QStringLiteral("x"), QStringLiteral("y")} << QList<int> {0, 1};
    QTest::newRow("case and prefixes differ")
        << QStringList {QStringLiteral("Photo.JPG"), QStringLiteral("photo.jpg"), QStringLiteral("photo")} << QString()
        << QStringList {QStringLiteral("photo.jpg"), QStringLiteral("PHOTO.JPG"), QStringLiteral("photo"),
               QStringLiteral("photo.jp")}
        << QList<int> {1, -1, 2, -1};
    QTest::newRow("empty and non-ASCII keys")
        << QStringList {QString(), QStringLiteral("caf\u00e9"), QStringLiteral("\U0001F600.png")} << QString()
        << QStringList {QStringLiteral("\U0001F600.png"), QString(), QStringLiteral("cafe")} << QList<int> {2, 0, -1};
}

void TestNameIndex::findsFirstPositionsAndReportsDuplicates()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, duplicates);
    QFETCH(QStringList, lookups);
    QFETCH(QList<int>, found);

    NameIndex index;
    QStringList reported;
    const auto keyOf = [&keys](qint32 i) -> const QString& { return keys.at(i); };
    index.Build(qint32(keys.size()), keyOf,
        [&reported](qint32 i, qint32 first) { reported << QStringLiteral("%1>%2").arg(i).arg(first); });
    QCOMPARE(reported.join(QLatin1Char(',')), duplicates);
    for (qsizetype k = 0; k < lookups.size(); ++k)
        QCOMPARE(index.Find(lookups.at(k), keyOf), found.at(k));
}

void TestNameIndex::fullChainsOfAThousandKeys()
{
    // 1,000 keys in 2,048 slots: long probe chains, hashes that share their
    // slot bits, and every miss probing past keys it must not match.
    QStringList keys;
    for (int i = 0; i < 1000; ++i)
        keys << QStringLiteral("n%1.dat").arg(i, 7, 10, QLatin1Char('0'));
    NameIndex index;
    const auto keyOf = [&keys](qint32 i) -> const QString& { return keys.at(i); };
    int duplicates = 0;
    index.Build(qint32(keys.size()), keyOf, [&duplicates](qint32, qint32) { ++duplicates; });
    QCOMPARE(duplicates, 0);
    QCOMPARE(index.Find(QStringLiteral("n0000000.dat"), keyOf), 0);
    QCOMPARE(index.Find(QStringLiteral("n0000517.dat"), keyOf), 517);
    QCOMPARE(index.Find(QStringLiteral("n0000999.dat"), keyOf), 999);
    int misses = 0;
    for (int i = 1000; i < 3000; ++i)
        misses += index.Find(QStringLiteral("n%1.dat").arg(i, 7, 10, QLatin1Char('0')), keyOf) == -1 ? 1 : 0;
    QCOMPARE(misses, 2000);
    int hits = 0;
    for (int i = 0; i < 1000; ++i)
        hits += index.Find(keys.at(i), keyOf) == i ? 1 : 0;
    QCOMPARE(hits, 1000);
}

void TestNameIndex::emptyIndexFindsNothing()
{
    const QStringList none;
    const auto keyOf = [&none](qint32 i) -> const QString& { return none.at(i); };
    NameIndex unbuilt;
    QCOMPARE(unbuilt.Find(QStringLiteral("a"), keyOf), -1);
    NameIndex built;
    built.Build(0, keyOf);
    QCOMPARE(built.Find(QString(), keyOf), -1);
}

QTEST_APPLESS_MAIN(TestNameIndex)
#include "tst_nameindex.moc"
