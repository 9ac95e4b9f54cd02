#include "rules/datepattern.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestDatePattern : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void timeTokens_data();
    void timeTokens();
};

void TestDatePattern::timeTokens_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("withTime");
    QTest::addColumn<QString>("dateOnly");

    QTest::newRow("camera-name") << u"YYYYMMDD_hhnnss"_s << u"20240101_070809"_s << u"20240101_hhnnss"_s;
    QTest::newRow("one-letter-no-zero") << u"h:n:s"_s << u"7:8:9"_s << u"h:n:s"_s;
    QTest::newRow("either-case") << u"HHNNSS"_s << u"070809"_s << u"HHNNSS"_s;
    QTest::newRow("long-run-splits-from-left") << u"hhh"_s << u"077"_s << u"hhh"_s;
    QTest::newRow("date-tokens-unchanged") << u"DDD MMM YY"_s << u"Mon Jan 24"_s << u"Mon Jan 24"_s;
}

void TestDatePattern::timeTokens()
{
    QFETCH(QString, pattern);
    QFETCH(QString, withTime);
    QFETCH(QString, dateOnly);
    const QDateTime moment(QDate(2024, 1, 1), QTime(7, 8, 9));
    QCOMPARE(FormatDateTimePattern(moment, pattern), withTime);
    QCOMPARE(FormatDatePattern(moment.date(), pattern), dateOnly);
}

QTEST_GUILESS_MAIN(TestDatePattern)
#include "tst_datepattern.moc"
