#include "rules/decimal.h"
#include "rules/textconv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextConv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decimalParse_data();
    void decimalParse();
    void decimalSums_data();
    void decimalSums();
    void toInt16_data();
    void toInt16();
    void trimSpaces();
    void checkedAdd16();
};

void TestTextConv::decimalParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << u"42"_s << true << u"42"_s;
    QTest::newRow("leading-zeros") << u"007"_s << true << u"7"_s;
    QTest::newRow("spaces") << u"  12  "_s << true << u"12"_s;
    QTest::newRow("negative") << u"-3.50"_s << true << u"-3.5"_s;
    QTest::newRow("fraction-only") << u".25"_s << true << u"0.25"_s;
    QTest::newRow("grouping") << u"1,234"_s << true << u"1234"_s;
    QTest::newRow("max") << u"79228162514264337593543950335"_s << true << u"79228162514264337593543950335"_s;
    QTest::newRow("max+1") << u"79228162514264337593543950336"_s << false << QString();
    QTest::newRow("scale-28") << u"0.0000000000000000000000000001"_s << true << u"0.0000000000000000000000000001"_s;
    QTest::newRow("scale-29") << u"0.00000000000000000000000000001"_s << false << QString();
    QTest::newRow("scale-29-trailing-zero") << u"0.10000000000000000000000000000"_s << true << u"0.1"_s;
    QTest::newRow("letters") << u"12a"_s << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("sign-only") << u"-"_s << false << QString();
    QTest::newRow("two-points") << u"1.2.3"_s << false << QString();
}

void TestTextConv::decimalParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, written);
    const std::optional<Decimal> d = Decimal::Parse(text, QLocale::c());
    QCOMPARE(d.has_value(), ok);
    if (ok)
        QCOMPARE(d->ToString(), written);
}

void TestTextConv::decimalSums_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("result"); // "" when out of range

    QTest::newRow("exact-tenths") << u"0.1"_s << u"0.2"_s << true << u"0.3"_s;
    QTest::newRow("carry-to-integer") << u"0.75"_s << u"0.25"_s << true << u"1"_s;
    QTest::newRow("below-zero") << u"1"_s << u"2.5"_s << false << u"-1.5"_s;
    QTest::newRow("huge-exact") << u"79228162514264337593543950334"_s << u"1"_s << true
                                << u"79228162514264337593543950335"_s;
    QTest::newRow("overflow") << u"79228162514264337593543950335"_s << u"1"_s << true << QString();
    QTest::newRow("overflow-negative") << u"-79228162514264337593543950335"_s << u"1"_s << false << QString();
}

void TestTextConv::decimalSums()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, plus);
    QFETCH(QString, result);
    const Decimal x = *Decimal::Parse(a, QLocale::c());
    const Decimal y = *Decimal::Parse(b, QLocale::c());
    const std::optional<Decimal> r = plus ? x.Plus(y) : x.Minus(y);
    QCOMPARE(r.has_value(), !result.isEmpty());
    if (r)
        QCOMPARE(r->ToString(), result);
}

void TestTextConv::toInt16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error"); // "" when it converts

    QTest::newRow("plain") << u"12"_s << 12 << QString();
    QTest::newRow("half-to-even-down") << u"2.5"_s << 2 << QString();
    QTest::newRow("half-to-even-up") << u"3.5"_s << 4 << QString();
    QTest::newRow("negative-half") << u"-2.5"_s << -2 << QString();
    QTest::newRow("above-half") << u"2.51"_s << 3 << QString();
    QTest::newRow("min") << u"-32768"_s << -32768 << QString();
    QTest::newRow("max") << u"32767"_s << 32767 << QString();
    QTest::newRow("rounds-past-max") << u"32767.5"_s << 0 << u"\"32767.5\" is out of range."_s;
    QTest::newRow("too-large") << u"40000"_s << 0 << u"\"40000\" is out of range."_s;
    QTest::newRow("letters") << u"abc"_s << 0 << u"\"abc\" is not a number."_s;
    QTest::newRow("empty") << QString() << 0 << u"\"\" is not a number."_s;
}

void TestTextConv::toInt16()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, error);
    QString description;
    const std::optional<qint16> v = ToInt16(text, &description, QLocale::c());
    QCOMPARE(v.has_value(), error.isEmpty());
    if (v)
        QCOMPARE(int(*v), value);
    else
        QCOMPARE(description, error);
}

void TestTextConv::trimSpaces()
{
    QCOMPARE(TrimSpaces(u"  a b  "_s), u"a b"_s);
    QCOMPARE(TrimSpaces(u"\ta \t"_s), u"\ta \t"_s);
    QCOMPARE(TrimSpaces(u"   "_s), QString());
}

void TestTextConv::checkedAdd16()
{
    QCOMPARE(CheckedAdd16(32766, 1).value_or(0), qint16(32767));
    QVERIFY(!CheckedAdd16(32767, 1));
    QVERIFY(!CheckedAdd16(-32768, -1));
    QCOMPARE(CheckedAdd16(-32767, -1).value_or(0), qint16(-32768));
}

QTEST_GUILESS_MAIN(TestTextConv)
#include "tst_textconv.moc"
