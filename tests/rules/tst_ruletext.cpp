#include "rules/datepattern.h"
#include "rules/graphemes.h"
#include "rules/ruletext.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestRuleText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void graphemes_data();
    void graphemes();
    void findNth_data();
    void findNth();
    void replace_data();
    void replace();
    void convertCase_data();
    void convertCase();
    void reverse_data();
    void reverse();
    void pad_data();
    void pad();
    void datePattern_data();
    void datePattern();
};

void TestRuleText::graphemes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("left2");

    QTest::newRow("ascii") << u"photo"_s << 5 << u"ph"_s;
    QTest::newRow("combining-mark") << u"e\u0301te"_s << 3 << u"e\u0301t"_s;
    QTest::newRow("surrogate-pair") << u"\U0001F600ab"_s << 3 << u"\U0001F600a"_s;
    QTest::newRow("flag-sequence") << u"\U0001F1EB\U0001F1F7x"_s << 2 << u"\U0001F1EB\U0001F1F7x"_s;
    QTest::newRow("crlf") << u"a\r\nb"_s << 3 << u"a\r\n"_s;
}

void TestRuleText::graphemes()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, left2);
    const Graphemes g(text);
    QCOMPARE(g.Count(), qsizetype(count));
    QCOMPARE(g.Left(2), left2);
    QCOMPARE(g.Left(2) + g.From(2), text);
}

void TestRuleText::findNth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("position");

    QTest::newRow("no-overlap") << u"aaaa"_s << u"aa"_s << 2 << true << 3;
    QTest::newRow("third-of-two") << u"axbx"_s << u"x"_s << 3 << true << 0;
    QTest::newRow("n-1-gives-0") << u"axbx"_s << u"x"_s << 1 << true << 0;
    QTest::newRow("absent") << u"abc"_s << u"x"_s << 2 << true << 0;
    QTest::newRow("case-insensitive") << u"aXbx"_s << u"x"_s << 2 << false << 4;
    QTest::newRow("case-sensitive-skips") << u"aXbxcx"_s << u"x"_s << 2 << true << 6;
    QTest::newRow("counts-characters") << u"\U0001F600x\U0001F600x"_s << u"x"_s << 2 << true << 4;
    QTest::newRow("not-inside-accented") << u"e\u0301e"_s << u"e"_s << 2 << true << 0;
    QTest::newRow("greek-case") << u"σΣσ"_s << u"Σ"_s << 3 << false << 3;
}

void TestRuleText::findNth()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(int, n);
    QFETCH(bool, caseSensitive);
    QFETCH(int, position);
    QString error;
    QCOMPARE(int(FindNthOccurrence(text, find, qint16(n), caseSensitive, &error).value_or(-1)), position);
}

void TestRuleText::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all/case-insensitive") << u"aXbxc"_s << u"x"_s << u"-"_s << 1 << -1 << false << u"a-b-c"_s;
    QTest::newRow("all/case-sensitive-remove") << u"aXbxc"_s << u"X"_s << QString() << 1 << -1 << true << u"abxc"_s;
    QTest::newRow("second-only") << u"aXbXcX"_s << u"x"_s << QString() << 2 << 1 << false << u"aXbcX"_s;
    QTest::newRow("start-beyond") << u"axbx"_s << u"x"_s << QString() << 3 << -1 << false << u"axbx"_s;
    QTest::newRow("count-0") << u"axbx"_s << u"x"_s << u"y"_s << 1 << 0 << false << u"axbx"_s;
    QTest::newRow("no-rescan") << u"aaa"_s << u"a"_s << u"aa"_s << 1 << -1 << true << u"aaaaaa"_s;
    QTest::newRow("no-overlap") << u"aaaa"_s << u"aa"_s << u"X"_s << 2 << 1 << true << u"aaX"_s;
    QTest::newRow("spaces-found") << u"a  b"_s << u" "_s << QString() << 1 << -1 << true << u"ab"_s;
    QTest::newRow("combining-kept") << u"cafe\u0301"_s << u"e"_s << QString() << 1 << -1 << false << u"cafe\u0301"_s;
    QTest::newRow("cyrillic-case") << u"Привет"_s << u"ПРИ"_s << u"x"_s << 1 << -1 << false << u"xвет"_s;
    QTest::newRow("greek-case") << u"ΑΒΓ"_s << u"β"_s << u"b"_s << 1 << -1 << false << u"ΑbΓ"_s;
}

void TestRuleText::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);
    QString error;
    QCOMPARE(ReplaceOccurrences(text, find, replacement, qint16(start), qint16(count), caseSensitive, &error)
                 .value_or(u"<failed>"_s),
        expected);
}

void TestRuleText::convertCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("expected");

    QTest::newRow("upper") << u"My Photo"_s << u"Upper Case"_s << u"MY PHOTO"_s;
    QTest::newRow("lower") << u"JPG"_s << u"Lower Case"_s << u"jpg"_s;
    QTest::newRow("proper/underscore-no-break") << u"hELLO wORLD_again"_s << u"Proper Case"_s << u"Hello World_again"_s;
    QTest::newRow("proper/hyphen-dot-no-break") << u"a-b.c d"_s << u"Proper Case"_s << u"A-b.c D"_s;
    QTest::newRow("proper/tab-breaks") << u"one\ttwo"_s << u"Proper Case"_s << u"One\tTwo"_s;
    QTest::newRow("proper/cyrillic") << u"иван ПЕТРОВ"_s << u"Proper Case"_s << u"Иван Петров"_s;
    QTest::newRow("proper/accent-with-mark") << u"e\u0301cole"_s << u"Proper Case"_s << u"E\u0301cole"_s;
    QTest::newRow("upper/greek") << u"αβγ"_s << u"Upper Case"_s << u"ΑΒΓ"_s;
    QTest::newRow("none") << u"AbC"_s << u"None"_s << u"AbC"_s;
    QTest::newRow("unknown-choice") << u"AbC"_s << u"upper case"_s << u"AbC"_s;
}

void TestRuleText::convertCase()
{
    QFETCH(QString, text);
    QFETCH(QString, choice);
    QFETCH(QString, expected);
    QCOMPARE(ConvertCase(text, choice), expected);
}

void TestRuleText::reverse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ascii") << u"abc"_s << u"cba"_s;
    QTest::newRow("combining-stays") << u"e\u0301a"_s << u"ae\u0301"_s;
    QTest::newRow("emoji-stays") << u"x\U0001F600y"_s << u"y\U0001F600x"_s;
}

void TestRuleText::reverse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ReverseCharacters(text), expected);
}

void TestRuleText::pad_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pad") << u"1"_s << u"000"_s << u"001"_s;
    QTest::newRow("cut") << u"1234"_s << u"00"_s << u"12"_s;
    QTest::newRow("mask-letters") << u"b"_s << u"xyz"_s << u"xyb"_s;
    QTest::newRow("equal") << u"12"_s << u"ab"_s << u"12"_s;
    QTest::newRow("empty-mask") << u"12"_s << QString() << u"12"_s;
    QTest::newRow("mask-with-marks") << u"7"_s << u"e\u0301e\u0301e\u0301"_s << u"e\u0301e\u03017"_s;
}

void TestRuleText::pad()
{
    QFETCH(QString, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(PadSequence(value, mask), expected);
}

void TestRuleText::datePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // 5 March 2003 was a Wednesday, day 64 of its year.
    QTest::newRow("default") << u"DDMMMYYYY"_s << u"05Mar2003"_s;
    QTest::newRow("short-numbers") << u"D-M-YY"_s << u"5-3-03"_s;
    QTest::newRow("lower-case") << u"dd mmmm yyyy"_s << u"05 March 2003"_s;
    QTest::newRow("weekdays") << u"DDD DDDD"_s << u"Wed Wednesday"_s;
    QTest::newRow("day-of-year") << u"Y"_s << u"64"_s;
    QTest::newRow("run-yyy") << u"YYY"_s << u"0364"_s;
    QTest::newRow("run-ddddd") << u"DDDDD"_s << u"Wednesday5"_s;
    QTest::newRow("mixed-case-run") << u"Mm"_s << u"03"_s;
    QTest::newRow("other-letters-copied") << u"x_h"_s << u"x_h"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestRuleText::datePattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(FormatDatePattern(QDate(2003, 3, 5), pattern, QLocale::c()), expected);
}

QTEST_GUILESS_MAIN(TestRuleText)
#include "tst_ruletext.moc"
