#include "workflow/rulecontrols.h"

#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The rule the controls convert to; nothing when they are refused or give another rule.
template <typename Args> std::optional<Args> converted(const RuleControls& c)
{
    RuleArgs args;
    QString error;
    if (!ConvertRuleControls(c, args, &error)) {
        qWarning().noquote() << "refused:" << error;
        return std::nullopt;
    }
    if (const Args* a = std::get_if<Args>(&args))
        return *a;
    return std::nullopt;
}

} // namespace

class TestRuleControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void numeric_data();
    void numeric();
    void alphabetic();
    void insertDelete_data();
    void insertDelete();
    void replaceRemove_data();
    void replaceRemove();
    void date();
    void dateSource_data();
    void dateSource();
    void regularExpression_data();
    void regularExpression();
    void prefixSuffixAndGeneral();
    void list();
    void conversionFailures_data();
    void conversionFailures();
    void validatePadding_data();
    void validatePadding();
    void validateMessages_data();
    void validateMessages();
};

void TestRuleControls::numeric_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedStep");

    QTest::newRow("empty-boxes-are-1") << QString() << u"   "_s << u"1"_s << u"1"_s;
    QTest::newRow("trimmed") << u" 007 "_s << u" 2.5 "_s << u"7"_s << u"2.5"_s;
    QTest::newRow("exact-28-digits") << u"1234567890123456789012345678"_s << u"0.1"_s
                                     << u"1234567890123456789012345678"_s << u"0.1"_s;
}

void TestRuleControls::numeric()
{
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedStep);
    RuleControls c;
    c.Tab = RuleTabKey::AlphaNumeric;
    c.TxtStartWith = start;
    c.TxtIncrement = step;
    c.TxtPadding = u" 00"_s;
    c.OptDecrement = true;
    c.ChkInsertAfter = true;
    const auto a = converted<NumericArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Start.ToString(), expectedStart);
    QCOMPARE(a->Step.ToString(), expectedStep);
    QCOMPARE(a->PaddingMask, u" 00"_s);
    QVERIFY(a->Decrement);
    QVERIFY(a->InsertAfter);
    QVERIFY(!a->InsertBefore);
}

void TestRuleControls::alphabetic()
{
    RuleControls c;
    c.Tab = RuleTabKey::AlphaNumeric;
    c.OptNumeric = false;
    c.TxtStartWith = u" ab "_s;
    c.TxtIncrement = u"2.5"_s;
    c.ChkInsertBefore = true;
    auto a = converted<AlphabeticArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Start, u"ab"_s);
    QCOMPARE(a->Step, qint16(2));
    QVERIFY(a->InsertBefore);

    c.TxtIncrement = u"3.5"_s;
    a = converted<AlphabeticArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Step, qint16(4));
    c.TxtIncrement = QString();
    c.TxtStartWith = u"  "_s;
    a = converted<AlphabeticArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Step, qint16(1));
    QCOMPARE(a->Start, QString());
}

void TestRuleControls::insertDelete_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<int>("expectedSecond");

    QTest::newRow("insert/default-position") << true << QString() << QString() << 1 << 0;
    QTest::newRow("insert/trimmed-position") << true << u" 4 "_s << QString() << 4 << 0;
    QTest::newRow("delete/defaults") << false << QString() << QString() << 1 << 256;
    QTest::newRow("delete/given") << false << u"2"_s << u"3"_s << 2 << 3;
}

void TestRuleControls::insertDelete()
{
    QFETCH(bool, insert);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, expectedFirst);
    QFETCH(int, expectedSecond);
    RuleControls c;
    c.Tab = RuleTabKey::InsertDelete;
    c.OptInsert = insert;
    c.TxtInsText = u" x "_s;
    c.TxtInsCharPos = first;
    c.TxtDelFromChar = first;
    c.TxtDelNoOfChars = second;
    if (insert) {
        const auto a = converted<InsertArgs>(c);
        QVERIFY(a);
        QCOMPARE(a->Text, u" x "_s);
        QCOMPARE(int(a->Position), expectedFirst);
    } else {
        const auto a = converted<DeleteArgs>(c);
        QVERIFY(a);
        QCOMPARE(int(a->FromPosition), expectedFirst);
        QCOMPARE(int(a->Count), expectedSecond);
    }
}

void TestRuleControls::replaceRemove_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("allOccurance");
    QTest::addColumn<int>("caseSensitive");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("expectedCase");

    QTest::newRow("replace/all-ignores-boxes") << true << 1 << 0 << u"y"_s << 1 << -1 << false;
    QTest::newRow("replace/counted") << true << 0 << 1 << u"y"_s << 2 << 3 << true;
    QTest::newRow("remove/all") << false << 1 << 0 << QString() << 1 << -1 << false;
    QTest::newRow("remove/grayed-boxes-count") << false << 2 << 2 << QString() << 2 << 3 << true;
}

void TestRuleControls::replaceRemove()
{
    QFETCH(bool, replace);
    QFETCH(int, allOccurance);
    QFETCH(int, caseSensitive);
    QFETCH(QString, replacement);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, expectedCase);
    RuleControls c;
    c.Tab = RuleTabKey::ReplaceRemove;
    c.OptReplace = replace;
    c.TxtReplaceThis = u" x"_s;
    c.TxtReplaceWith = u"y"_s;
    c.ChkAllOccurance = allOccurance;
    c.ChkCaseSensitive = caseSensitive;
    c.TxtStartOnOccurance = allOccurance == 1 ? u"abc"_s : u" 2"_s;
    c.TxtOccuranceCount = allOccurance == 1 ? u"abc"_s : u"3 "_s;
    const auto a = converted<ReplaceRemoveArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Find, u" x"_s);
    QCOMPARE(a->Replacement, replacement);
    QCOMPARE(int(a->StartOccurrence), start);
    QCOMPARE(int(a->OccurrenceCount), count);
    QCOMPARE(a->CaseSensitive, expectedCase);
}

void TestRuleControls::date()
{
    RuleControls c;
    c.Tab = RuleTabKey::Date;
    c.DtpStartDate = QDate(2003, 3, 5);
    c.TxtDtIncrementBy = u"2"_s;
    c.CmbPeriod = u"Month"_s;
    c.CmbDtPart1 = u"DD"_s;
    c.TxtSep1 = u"-"_s;
    c.CmbDtPart2 = u"None"_s;
    c.TxtSep2 = u" "_s;
    c.CmbDtPart3 = u"YYYY"_s;
    c.TxtDtPrefix = u" p"_s;
    c.TxtDtSuffix = u"s "_s;
    c.OptDtDecrement = true;
    const auto a = converted<DateArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Start, QDate(2003, 3, 5));
    QCOMPARE(a->Step, qint16(2));
    QCOMPARE(a->Period, u"M"_s);
    QCOMPARE(QStringList({a->Part1, a->Sep1, a->Part2, a->Sep2, a->Part3}),
        QStringList({u"DD"_s, u"-"_s, u"None"_s, u" "_s, u"YYYY"_s}));
    QCOMPARE(a->Prefix, u" p"_s);
    QCOMPARE(a->Suffix, u"s "_s);
    QVERIFY(a->Decrement);
}

void TestRuleControls::dateSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("expected"); // -1: refused
    QTest::addColumn<int>("expectedStep");

    QTest::newRow("running/reads-step") << u"Running Date"_s << u"3"_s << int(DateSource::RunningDate) << 3;
    QTest::newRow("running/empty-step-fails") << u"Running Date"_s << QString() << -1 << 0;
    QTest::newRow("modified/step-not-read") << u"File Modified"_s << QString() << int(DateSource::FileModified) << 1;
    QTest::newRow("taken/step-not-read") << u"Date Taken"_s << u"x"_s << int(DateSource::DateTaken) << 1;
    QTest::newRow("unknown-source") << u"Yesterday"_s << u"1"_s << -1 << 0;
}

void TestRuleControls::dateSource()
{
    QFETCH(QString, source);
    QFETCH(QString, step);
    QFETCH(int, expected);
    QFETCH(int, expectedStep);
    RuleControls c;
    c.Tab = RuleTabKey::Date;
    c.DtpStartDate = QDate(2003, 3, 5);
    c.CmbDtSource = source;
    c.TxtDtIncrementBy = step;
    RuleArgs args;
    QString error;
    QCOMPARE(ConvertRuleControls(c, args, &error), expected >= 0);
    if (expected < 0) {
        QVERIFY(!error.isEmpty());
        return;
    }
    const DateArgs& a = std::get<DateArgs>(args);
    QCOMPARE(int(a.Source), expected);
    QCOMPARE(int(a.Step), expectedStep);
    QVERIFY(!a.FileDates); // read from the folder when the rule runs
}

void TestRuleControls::regularExpression_data()
{
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("invalid");

    QTest::newRow("off/pattern-is-literal") << false << u"(a"_s << QString() << false;
    QTest::newRow("on/valid") << true << u"(\\d+)"_s << QString() << false;
    QTest::newRow("on/unclosed-group") << true << u"ab(c"_s
                                       << u"The regular expression is not valid: missing closing parenthesis at "
                                          "position 5."_s
                                       << true;
    QTest::newRow("on/empty-is-the-usual-message")
        << true << QString() << u"Replace this text must be entered."_s << false;
}

void TestRuleControls::regularExpression()
{
    QFETCH(bool, regex);
    QFETCH(QString, find);
    QFETCH(QString, message);
    QFETCH(bool, invalid);
    RuleControls c;
    c.Tab = RuleTabKey::ReplaceRemove;
    c.ChkRegularExpression = regex;
    c.TxtReplaceThis = find;
    c.TxtReplaceWith = u"$1"_s;
    c.ChkAllOccurance = 1;
    QCOMPARE(ValidateRuleInput(c), message);
    QCOMPARE(HasInvalidExpression(c), invalid);
    if (message.isEmpty()) {
        const auto a = converted<ReplaceRemoveArgs>(c);
        QVERIFY(a);
        QCOMPARE(a->RegularExpression, regex);
        QCOMPARE(a->Replacement, u"$1"_s);
    }
}

void TestRuleControls::prefixSuffixAndGeneral()
{
    RuleControls c;
    c.Tab = RuleTabKey::PrefixSuffix;
    c.TxtPrefix = u" a "_s;
    c.TxtSuffix = u"b"_s;
    const auto p = converted<PrefixSuffixArgs>(c);
    QVERIFY(p);
    QCOMPARE(p->Prefix, u" a "_s);
    QCOMPARE(p->Suffix, u"b"_s);

    c.Tab = RuleTabKey::General;
    c.CmbNewFileNameFormat = u"Upper Case"_s;
    c.CmbExtensionFormat = u"Proper Case"_s;
    c.ChkReverseFileName = true;
    const auto g = converted<GeneralArgs>(c);
    QVERIFY(g);
    QCOMPARE(g->NameCase, u"Upper Case"_s);
    QCOMPARE(g->ExtensionCase, u"Proper Case"_s);
    QVERIFY(g->ReverseName);
    QVERIFY(!g->RemoveExtension);
}

// The box's text as lines, untrimmed; the check box as it stands.
void TestRuleControls::list()
{
    RuleControls c;
    c.Tab = RuleTabKey::List;
    c.TxtNewNames = u" a \r\nb\n\nc\n"_s;
    auto a = converted<ListArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Lines, (QStringList {u" a "_s, u"b"_s, QString(), u"c"_s}));
    QVERIFY(!a->LinesIncludeExtension);
    c.ChkLinesIncludeExtension = true;
    c.TxtNewNames.clear();
    a = converted<ListArgs>(c);
    QVERIFY(a);
    QCOMPARE(a->Lines, QStringList());
    QVERIFY(a->LinesIncludeExtension);
    QCOMPARE(RuleTabKeyFromText(u"List"_s), std::optional<RuleTabKey>(RuleTabKey::List));
    QCOMPARE(RuleTabCaptions().at(int(RuleTabKey::List)), u"List"_s);
}

void TestRuleControls::conversionFailures_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("date/empty-step") << u"Date"_s << QString() << u"\"\" is not a number."_s;
    QTest::newRow("date/step-out-of-range") << u"Date"_s << u"40000"_s << u"\"40000\" is out of range."_s;
    QTest::newRow("insert/position-out-of-range") << u"InsertDelete"_s << u"40000"_s << u"\"40000\" is out of range."_s;
    QTest::newRow("insert/pasted-letters") << u"InsertDelete"_s << u"abc"_s << u"\"abc\" is not a number."_s;
    QTest::newRow("numeric/start-letters") << u"AlphaNumeric"_s << u"1x"_s << u"\"1x\" is not a number."_s;
    QTest::newRow("replace/start-letters") << u"ReplaceRemove"_s << u"abc"_s << u"\"abc\" is not a number."_s;
}

void TestRuleControls::conversionFailures()
{
    // A tab is typed from the start; its key text is read only at the edges,
    // where a text that names no tab is refused.
    QVERIFY(!RuleTabKeyFromText(u"Nothing"_s));
    QCOMPARE(RuleTabKeyFromText(u"Template"_s), std::optional<RuleTabKey>(RuleTabKey::Template));
    QFETCH(QString, tab);
    QFETCH(QString, text);
    QFETCH(QString, error);
    RuleControls c;
    c.Tab = *RuleTabKeyFromText(tab);
    c.TxtDtIncrementBy = text;
    c.TxtInsCharPos = text;
    c.TxtStartWith = text;
    c.TxtStartOnOccurance = text;
    c.TxtInsText = u"x"_s;
    RuleArgs args = InsertArgs {u"kept"_s, 3};
    QString description;
    QVERIFY(!ConvertRuleControls(c, args, &description));
    QCOMPARE(description, error);
    QCOMPARE(std::get<InsertArgs>(args).Text, u"kept"_s);
}

void TestRuleControls::validatePadding_data()
{
    QTest::addColumn<QString>("padding");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedStep");

    QTest::newRow("cuts-start-keeps-step") << u"000"_s << u"1234"_s << u"25"_s << u"123"_s << u"25"_s;
    QTest::newRow("cuts-step") << u"00"_s << u"1"_s << u"125"_s << u"1"_s << u"12"_s;
    QTest::newRow("padding-untrimmed") << u" 0 "_s << u"12345"_s << u"1"_s << u"123"_s << u"1"_s;
    QTest::newRow("empty-padding") << QString() << u"12345"_s << u"125"_s << u"12345"_s << u"125"_s;
    QTest::newRow("whole-characters") << u"00"_s << u"e\u0301\U0001F600x"_s << u"1"_s << u"e\u0301\U0001F600"_s
                                      << u"1"_s;
}

void TestRuleControls::validatePadding()
{
    QFETCH(QString, padding);
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedStep);
    RuleControls c;
    c.Tab = RuleTabKey::AlphaNumeric;
    c.TxtPadding = padding;
    c.TxtStartWith = start;
    c.TxtIncrement = step;
    QCOMPARE(ValidateRuleInput(c), QString());
    QCOMPARE(c.TxtStartWith, expectedStart);
    QCOMPARE(c.TxtIncrement, expectedStep);
}

void TestRuleControls::validateMessages_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("insert/empty") << u"InsertDelete"_s << true << QString() << u"Insert String must be entered."_s;
    QTest::newRow("insert/space-accepted") << u"InsertDelete"_s << true << u" "_s << QString();
    QTest::newRow("delete/never-refused") << u"InsertDelete"_s << false << QString() << QString();
    QTest::newRow("replace/empty") << u"ReplaceRemove"_s << true << QString()
                                   << u"Replace this text must be entered."_s;
    QTest::newRow("remove/empty") << u"ReplaceRemove"_s << false << QString()
                                  << u"Replace this text must be entered."_s;
    QTest::newRow("replace/spaces-accepted") << u"ReplaceRemove"_s << true << u"  "_s << QString();
    QTest::newRow("prefix/always") << u"PrefixSuffix"_s << true << QString() << QString();
    QTest::newRow("template/empty") << u"Template"_s << true << QString() << u"Template must be entered."_s;
    QTest::newRow("template/given") << u"Template"_s << true << u"[N]"_s << QString();
    // An empty list leaves every checked row without a line: the check says so per row.
    QTest::newRow("list/empty-box") << u"List"_s << true << QString() << QString();
}

void TestRuleControls::validateMessages()
{
    QFETCH(QString, tab);
    QFETCH(bool, option);
    QFETCH(QString, text);
    QFETCH(QString, message);
    RuleControls c;
    c.Tab = *RuleTabKeyFromText(tab);
    c.OptInsert = option;
    c.OptReplace = option;
    c.TxtInsText = text;
    c.TxtReplaceThis = text;
    c.TxtTemplate = text;
    QCOMPARE(ValidateRuleInput(c), message);
}

QTEST_GUILESS_MAIN(TestRuleControls)
#include "tst_rulecontrols.moc"
