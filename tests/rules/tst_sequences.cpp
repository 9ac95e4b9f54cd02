#include "rules/sequences.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSequences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void increment_data();
    void increment();
    void decrement_data();
    void decrement();
    void alphaFailures();
    void numericValidity_data();
    void numericValidity();
    void alphaValidity_data();
    void alphaValidity();
};

void TestSequences::increment_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("alpha/plain") << u"a"_s << 1 << u"b"_s;
    QTest::newRow("alpha/carry-z") << u"z"_s << 1 << u"aa"_s;
    QTest::newRow("alpha/carry-az") << u"az"_s << 1 << u"ba"_s;
    QTest::newRow("alpha/carry-zz") << u"zz"_s << 1 << u"aaa"_s;
    QTest::newRow("alpha/overshoot-y2") << u"y"_s << 2 << u"ab"_s;
    QTest::newRow("alpha/capital") << u"Z"_s << 1 << u"["_s;
    QTest::newRow("alpha/grave-to-a") << u"`"_s << 1 << u"a"_s;
    QTest::newRow("alpha/step-to-z") << u"a"_s << 25 << u"z"_s;
    QTest::newRow("alpha/step-past-z-writes-96+n") << u"x"_s << 30 << u"a~"_s;
    QTest::newRow("alpha/empty") << QString() << 1 << u"\u0001"_s;
    QTest::newRow("alpha/accent-carries") << u"\u00e9z"_s << 1 << u"aaa"_s;
    QTest::newRow("alpha/emoji-above-z-carries") << u"\U0001F600a"_s << 1 << u"aab"_s;
}

void TestSequences::increment()
{
    QFETCH(QString, value);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QString error;
    QCOMPARE(IncrementAlphaValue(value, qint16(n), &error).value_or(u"<failed>"_s), expected);
}

void TestSequences::decrement_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("alpha/plain") << u"c"_s << 1 << u"b"_s;
    QTest::newRow("alpha/borrow-aa") << u"aa"_s << 1 << u"z"_s;
    QTest::newRow("alpha/borrow-ba") << u"ba"_s << 1 << u"az"_s;
    QTest::newRow("alpha/a-drops") << u"a"_s << 1 << QString();
    QTest::newRow("alpha/b-by-3") << u"bb"_s << 3 << u"ax"_s;
    QTest::newRow("alpha/capital-wraps") << u"A"_s << 1 << QString();
    QTest::newRow("alpha/capital-last") << u"bA"_s << 1 << u"az"_s;
    QTest::newRow("alpha/empty") << QString() << 1 << QString();
    QTest::newRow("alpha/emoji-kept") << u"\U0001F600b"_s << 1 << u"\U0001F600a"_s;
}

void TestSequences::decrement()
{
    QFETCH(QString, value);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QString error;
    QCOMPARE(DecrementAlphaValue(value, qint16(n), &error).value_or(u"<failed>"_s), expected);
}

void TestSequences::alphaFailures()
{
    QString error;
    QVERIFY(!IncrementAlphaValue(QString(256, u'a'), 1, &error));
    QVERIFY(error.contains(u"255"_s));
    QVERIFY(IncrementAlphaValue(QString(255, u'a'), 1, &error));
    // 16-bit: the last code plus n must stay within 32767.
    QVERIFY(!IncrementAlphaValue(u"a"_s, 32767, &error));
    QVERIFY(error.startsWith(u"Overflow"_s));
    QVERIFY(!IncrementAlphaValue(u"a\U0001F600"_s, 1, &error));
    QVERIFY(!DecrementAlphaValue(u"a\U0001F600"_s, 1, &error));
}

void TestSequences::numericValidity_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isNumber");

    QTest::newRow("default-skips-check") << u"1.5"_s << 0 << 9 << true << true;
    QTest::newRow("within") << u"123"_s << 1 << 3 << true << true;
    QTest::newRow("digit-above") << u"14"_s << 1 << 3 << false << true;
    QTest::newRow("digit-below") << u"10"_s << 1 << 3 << false << true;
    QTest::newRow("point-is-no-digit") << u"1.5"_s << 1 << 5 << false << false;
}

void TestSequences::numericValidity()
{
    QFETCH(QString, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, valid);
    QFETCH(bool, isNumber);
    SequenceLimits limits;
    limits.MinNumVal = qint16(minimum);
    limits.MaxNumVal = qint16(maximum);
    bool number = false;
    QCOMPARE(IsValidNumericValue(value, limits, &number), valid);
    QCOMPARE(number, isNumber);
}

void TestSequences::alphaValidity_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("valid");

    QTest::newRow("default-skips-check") << u"A_["_s << u"a"_s << u"z"_s << true;
    QTest::newRow("within") << u"abc"_s << u"a"_s << u"c"_s << true;
    QTest::newRow("above") << u"abd"_s << u"a"_s << u"c"_s << false;
    QTest::newRow("below") << u"Y"_s << u"a"_s << u"y"_s << false;
    QTest::newRow("empty-value") << QString() << u"b"_s << u"c"_s << true;
}

void TestSequences::alphaValidity()
{
    QFETCH(QString, value);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, valid);
    SequenceLimits limits;
    limits.MinAlphVal = minimum;
    limits.MaxAlphVal = maximum;
    QCOMPARE(IsValidAlphaValue(value, limits), valid);
}

QTEST_GUILESS_MAIN(TestSequences)
#include "tst_sequences.moc"
