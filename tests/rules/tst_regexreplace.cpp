#include "common/storefixture.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "rules/regexreplace.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

ReplaceRemoveArgs regexArgs(const QString& pattern, const QString& with, qint16 start = 1, qint16 count = -1)
{
    ReplaceRemoveArgs a {pattern, with, start, count, true};
    a.RegularExpression = true;
    return a;
}

} // namespace

class TestRegexReplace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replace_data();
    void replace();
    void invalid_data();
    void invalid();
    void previewTouchesBaseNameOnly();
    void invalidExpressionPlansNothing();
    void folderLoopNamesWhatChanges();
    void matchLimit_data();
    void matchLimit();
};

void TestRegexReplace::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");

    QTest::newRow("groups/swap") << u"IMG_2024_0101"_s << u"(\\d{4})_(\\d{4})"_s << u"$2-$1"_s << 1 << -1 << true
                                 << u"IMG_0101-2024"_s;
    QTest::newRow("groups/whole-match-and-literal-digit")
        << u"a1b2"_s << u"\\d"_s << u"<$0>"_s << 1 << -1 << true << u"a<1>b<2>"_s;
    QTest::newRow("groups/unmatched-optional-is-empty")
        << u"ab"_s << u"a(x)?b"_s << u"[$1]"_s << 1 << -1 << true << u"[]"_s;
    QTest::newRow("named/by-name") << u"scan-12"_s << u"(?<word>[a-z]+)-(?<num>\\d+)"_s << u"${num}_${word}"_s << 1
                                   << -1 << true << u"12_scan"_s;
    QTest::newRow("named/braced-number") << u"abc"_s << u"(b)"_s << u"${1}${1}"_s << 1 << -1 << true << u"abbc"_s;
    QTest::newRow("dollar/double-is-literal") << u"price"_s << u"price"_s << u"$$5"_s << 1 << -1 << true << u"$5"_s;
    QTest::newRow("dollar/lone-is-literal") << u"a"_s << u"a"_s << u"x$"_s << 1 << -1 << true << u"x$"_s;
    QTest::newRow("dollar/before-letter-is-literal") << u"a"_s << u"a"_s << u"$x"_s << 1 << -1 << true << u"$x"_s;
    QTest::newRow("occurrence/all") << u"aXbxc"_s << u"x"_s << u"-"_s << 1 << -1 << false << u"a-b-c"_s;
    QTest::newRow("occurrence/case-sensitive") << u"aXbxc"_s << u"X"_s << u""_s << 1 << -1 << true << u"abxc"_s;
    QTest::newRow("occurrence/second-only") << u"aXbXcX"_s << u"x"_s << u""_s << 2 << 1 << false << u"aXbcX"_s;
    QTest::newRow("occurrence/from-second-on") << u"a1b2c3"_s << u"\\d"_s << u"#"_s << 2 << -1 << true << u"a1b#c#"_s;
    QTest::newRow("occurrence/beyond-last") << u"axbx"_s << u"x"_s << u""_s << 3 << 1 << true << u"axbx"_s;
    QTest::newRow("occurrence/count-zero") << u"axbx"_s << u"x"_s << u"y"_s << 1 << 0 << true << u"axbx"_s;
    QTest::newRow("occurrence/no-overlap") << u"aaaa"_s << u"aa"_s << u"b"_s << 2 << 1 << true << u"aab"_s;
    QTest::newRow("empty-match/between-every-character")
        << u"abc"_s << u"x*"_s << u"-"_s << 1 << -1 << true << u"-a-b-c-"_s;
    QTest::newRow("empty-match/after-a-run") << u"baaac"_s << u"a*"_s << u"x"_s << 1 << -1 << true << u"xbxxcx"_s;
    QTest::newRow("empty-match/anchor-start") << u"photo"_s << u"^"_s << u"new_"_s << 1 << -1 << true << u"new_photo"_s;
    QTest::newRow("empty-match/anchor-end-once")
        << u"photo"_s << u"$"_s << u"_v2"_s << 1 << -1 << true << u"photo_v2"_s;
    QTest::newRow("non-ascii/case-insensitive")
        << u"ÄrgerÄ"_s << u"ä"_s << u"ae"_s << 1 << -1 << false << u"aergerae"_s;
    QTest::newRow("non-ascii/dot-takes-a-whole-surrogate-pair")
        << u"a😀b"_s << u"a.b"_s << u"ok"_s << 1 << -1 << true << u"ok"_s;
    QTest::newRow("combining/e-not-found-in-accented-e")
        << u"e\u0301te"_s << u"e"_s << u"E"_s << 1 << -1 << true << u"e\u0301tE"_s;
    QTest::newRow("combining/whole-cluster-matches")
        << u"e\u0301te"_s << u"e\\p{M}"_s << u"E"_s << 1 << -1 << true << u"Ete"_s;
    QTest::newRow("combining/empty-match-steps-over-cluster")
        << u"e\u0301x"_s << u""_s << u"|"_s << 1 << -1 << true << u"|e\u0301|x|"_s;
}

void TestRegexReplace::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);

    RegexReplacer replacer;
    QString error;
    QVERIFY2(replacer.Compile(pattern, with, caseSensitive, &error), qPrintable(error));
    const std::optional<QString> replaced = replacer.Replace(text, qint16(start), qint16(count));
    QVERIFY(replaced);
    QCOMPARE(*replaced, expected);
}

void TestRegexReplace::invalid_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("message");

    QTest::newRow("pattern/missing-parenthesis")
        << u"IMG_(\\d+"_s << u""_s
        << u"The regular expression is not valid: missing closing parenthesis at position 9."_s;
    QTest::newRow("pattern/nothing-to-repeat")
        << u"a**+"_s << u""_s
        << u"The regular expression is not valid: quantifier does not follow a repeatable item at position 3."_s;
    QTest::newRow("replacement/group-number-beyond")
        << u"(a)"_s << u"$2"_s
        << u"The replacement refers to the group $2, which the regular expression does not have."_s;
    QTest::newRow("replacement/unknown-name")
        << u"(?<x>a)"_s << u"${y}"_s
        << u"The replacement refers to the group ${y}, which the regular expression does not have."_s;
}

void TestRegexReplace::invalid()
{
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(QString, message);

    RegexReplacer replacer;
    QString error;
    QVERIFY(!replacer.Compile(pattern, with, true, &error));
    QCOMPARE(error, message);
}

void TestRegexReplace::previewTouchesBaseNameOnly()
{
    const FileStore store = StoreOf({u"a1.b2"_s, u"IMG_7.jpg"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, regexArgs(u"(\\w)(\\d)"_s, u"$2$1"_s)));
    QCOMPARE(made.Plan.Count(), 2);
    QCOMPARE(made.Plan.Item(1).NewFile, u"1a.b2"_s);
    QCOMPARE(made.Plan.Item(2).NewFile, u"IMG7_.jpg"_s);
}

void TestRegexReplace::invalidExpressionPlansNothing()
{
    const FileStore store = StoreOf({u"a.txt"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, regexArgs(u"a"_s, u"b"_s)));
    QCOMPARE(made.Plan.Count(), 1);
    QVERIFY(!RunPreviewGenerator(made, store, AllFiles(store), {}, regexArgs(u"a[b"_s, u"c"_s)));
    QCOMPARE(made.LastErrorText,
        u"Unable to generate new file name.\r\n\r\nThe regular expression is not valid: missing terminating ] for "
        "character class at position 4."_s);
    // The expression fails before any record is made, and nothing of the
    // earlier run is left in what the loop hands back.
    QCOMPARE(made.Plan.Count(), 0);
}

void TestRegexReplace::folderLoopNamesWhatChanges()
{
    const FileStore store = StoreOf({u"scan 01.pdf"_s, u"notes.txt"_s});
    FolderPlan plan;
    QVERIFY(RunFolderGenerator(plan, store, AllFiles(store), {}, regexArgs(u"\\s+(\\d+)"_s, u"_$1"_s)));
    QCOMPARE(plan.Moves.size(), size_t(1));
    QCOMPARE(plan.Moves.front().File, FileId(0));
    QCOMPARE(plan.Moves.front().NewName, u"scan_01.pdf"_s);
    QCOMPARE(plan.LastErrorText, QString());
}

void TestRegexReplace::matchLimit_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("firstNewName"); // "" when the preview fails
    QTest::addColumn<QString>("failure");

    const QString tooComplex = u"Unable to generate new file name.\r\n\r\nThe regular expression is too complex for "
                               "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa_0000.txt."_s;
    QTest::newRow("nested-repeat-fails-at-the-first-name") << u"(a+)+$"_s << u"x"_s << QString() << tooComplex;
    QTest::newRow("own-higher-limit-is-not-used")
        << u"(*LIMIT_MATCH=1000000000)(a+)+$"_s << u"x"_s << QString() << tooComplex;
    QTest::newRow("alternation-blowup") << u"(a|aa)+$"_s << u"x"_s << QString() << tooComplex;
    QTest::newRow("normal-pattern-unaffected")
        << u"^(a+)_(\\d+)$"_s << u"$2-$1"_s << u"0000-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.txt"_s << QString();
    QTest::newRow("own-start-settings-kept") << u"(*UCP)(*NO_JIT)_(\\d)"_s << u"#$1"_s
                                             << u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa#0000.txt"_s << QString();
    QTest::newRow("leading-verb-stays-a-verb")
        << u"(*FAIL)|_"_s << u"-"_s << u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa-0000.txt"_s << QString();
}

void TestRegexReplace::matchLimit()
{
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(QString, firstNewName);
    QFETCH(QString, failure);
    // Each name takes the engine's whole limit before it gives up, so a
    // preview that did not stop at the first would run for minutes.
    QStringList names;
    for (int i = 0; i < 3000; ++i)
        names.append(QString(40, u'a') + u"_%1.txt"_s.arg(i, 4, 10, QLatin1Char('0')));
    const FileStore store = StoreOf(names);
    PlanMade made;
    const bool done = RunPreviewGenerator(made, store, AllFiles(store), {}, regexArgs(pattern, with));
    QCOMPARE(made.LastErrorText, failure);
    QCOMPARE(done, failure.isEmpty());
    if (done) {
        QCOMPARE(made.Plan.Count(), 3000);
        QCOMPARE(made.Plan.Item(1).NewFile, firstNewName);
    }
}

QTEST_MAIN(TestRegexReplace)
#include "tst_regexreplace.moc"
