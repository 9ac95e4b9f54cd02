#include "frmmainfixture.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include <QClipboard>
#include <QRadioButton>

class TestFrmMainKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isDigitKey_data();
    void isDigitKey();
    void isInvalidFileNameChar_data();
    void isInvalidFileNameChar();
    void typed_data();
    void typed();
    void caretInTheMiddle();
    void backspacePasses();
    void nonAsciiCharacters();
    void paddingMaskLimitsTypedLength();
    void pasted_data();
    void pasted();
};

void TestFrmMainKeys::isDigitKey_data()
{
    // clang-format off
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("result");
    QTest::newRow("zero") << 48 << true;
    QTest::newRow("nine") << 57 << true;
    QTest::newRow("backspace") << 8 << true;
    QTest::newRow("enter") << 13 << true;
    QTest::newRow("slash-below-zero") << 47 << false;
    QTest::newRow("colon-above-nine") << 58 << false;
    QTest::newRow("letter") << 97 << false;
    QTest::newRow("tab") << 9 << false;
    QTest::newRow("arabic-indic-digit") << 0x0661 << false;
    // clang-format on
}

void TestFrmMainKeys::isDigitKey()
{
    QFETCH(int, code);
    QFETCH(bool, result);
    QCOMPARE(IsDigitKey(code), result);
}

void TestFrmMainKeys::isInvalidFileNameChar_data()
{
    // clang-format off
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("result");
    for (int code : {124, 92, 63, 62, 60, 58, 47, 42, 34})
        QTest::addRow("invalid-%d", code) << code << true;
    QTest::newRow("space") << 32 << false;
    QTest::newRow("dot") << 46 << false;
    QTest::newRow("letter") << 65 << false;
    QTest::newRow("semicolon") << 59 << false;
    QTest::newRow("e-acute") << 0xE9 << false;
    // clang-format on
}

void TestFrmMainKeys::isInvalidFileNameChar()
{
    QFETCH(int, code);
    QFETCH(bool, result);
    QCOMPARE(IsInvalidFileNameChar(code), result);
}

void TestFrmMainKeys::typed_data()
{
    // clang-format off
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("option"); // chosen first
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");

    QTest::newRow("start-with/numeric-keeps-digits") << "txtStartWith" << "" << "" << "1q2" << "12";
    QTest::newRow("start-with/alphabetic-lowers-capitals") << "txtStartWith" << "optAlphabetic" << "" << "Q1b" << "qb";
    QTest::newRow("start-with/alphabetic-no-punctuation") << "txtStartWith" << "optAlphabetic" << "" << "a-z." << "az";
    QTest::newRow("increment/alphabetic-27-refused") << "txtIncrement" << "optAlphabetic" << "" << "27" << "2";
    QTest::newRow("increment/alphabetic-26-passes") << "txtIncrement" << "optAlphabetic" << "" << "26" << "26";
    QTest::newRow("increment/alphabetic-leading-zero") << "txtIncrement" << "optAlphabetic" << "" << "026" << "026";
    QTest::newRow("increment/numeric-no-limit") << "txtIncrement" << "" << "" << "2799" << "2799";
    QTest::newRow("increment/slash-refused") << "txtIncrement" << "" << "" << "1/2" << "12";
    QTest::newRow("ins-pos/256-passes") << "txtInsCharPos" << "" << "25" << "6" << "256";
    QTest::newRow("ins-pos/257-refused") << "txtInsCharPos" << "" << "25" << "7" << "25";
    QTest::newRow("del-from/257-refused") << "txtDelFromChar" << "optDelete" << "" << "2579" << "25";
    QTest::newRow("del-count/digits-only") << "txtDelNoOfChars" << "optDelete" << "" << "3a0/0" << "300";
    QTest::newRow("date-step/digits-only") << "txtDtIncrementBy" << "" << "" << "1x5" << "15";
    QTest::newRow("steps/digits-only") << "txtSteps" << "" << "" << "1 a2" << "12";
    QTest::newRow("start-from/digits-only") << "txtStartStepsFrom" << "" << "" << "-4" << "4";
    QTest::newRow("prefix/nine-refused") << "txtPrefix" << "" << "" << "a|\\?><:/*\"b" << "ab";
    QTest::newRow("prefix/space-passes") << "txtPrefix" << "" << "" << "a b.c" << "a b.c";
    QTest::newRow("padding/colon") << "txtPadding" << "" << "" << "0:0" << "00";
    QTest::newRow("ins-text/slash") << "txtInsText" << "" << "" << "x/y" << "xy";
    QTest::newRow("replace-this/star") << "txtReplaceThis" << "" << "" << "*a?" << "a";
    QTest::newRow("replace-with/pipe") << "txtReplaceWith" << "" << "" << "b|" << "b";
    QTest::newRow("suffix/quote") << "txtSuffix" << "" << "" << "\"s\"" << "s";
    QTest::newRow("sep1/colon") << "txtSep1" << "" << "" << ":-" << "-";
    QTest::newRow("sep2/backslash") << "txtSep2" << "" << "" << "\\_" << "_";
    QTest::newRow("date-prefix/angle") << "txtDtPrefix" << "" << "" << "<p>" << "p";
    QTest::newRow("date-suffix/question") << "txtDtSuffix" << "" << "" << "s?" << "s";
    QTest::newRow("start-occurrence/no-filter") << "txtStartOnOccurance" << "" << "" << "a:/1" << "a:/1";
    QTest::newRow("occurrence-count/no-filter") << "txtOccuranceCount" << "" << "" << "x*" << "x*";
    // clang-format on
}

void TestFrmMainKeys::typed()
{
    QFETCH(QString, box);
    QFETCH(QString, option);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    MainWindowFixture f;
    f.Start({});
    if (!option.isEmpty())
        f.Find<QRadioButton>(option.toLatin1().constData())->setChecked(true);
    auto* edit = f.Find<KeyFilteredLineEdit>(box.toLatin1().constData());
    QVERIFY(edit);
    edit->SetProgramText(before);
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), after);
}

void TestFrmMainKeys::caretInTheMiddle()
{
    // The appended-digit test always appends at the end: with "25" and the
    // caret in front, "7" is judged as 257 and refused, "1" as 251 and put
    // where the caret is.
    MainWindowFixture f;
    f.Start({});
    auto* edit = f.Find<KeyFilteredLineEdit>("txtInsCharPos");
    edit->SetProgramText(QStringLiteral("25"));
    edit->home(false);
    QTest::keyClicks(edit, QStringLiteral("7"));
    QCOMPARE(edit->text(), QStringLiteral("25"));
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(edit->text(), QStringLiteral("125"));
}

void TestFrmMainKeys::backspacePasses()
{
    MainWindowFixture f;
    f.Start({});
    for (const char* name : {"txtSteps", "txtIncrement", "txtPrefix"}) {
        auto* edit = f.Find<KeyFilteredLineEdit>(name);
        edit->SetProgramText(QStringLiteral("12"));
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }
}

void TestFrmMainKeys::nonAsciiCharacters()
{
    MainWindowFixture f;
    f.Start({});
    f.Find<QRadioButton>("optAlphabetic")->setChecked(true);
    auto type = [](QWidget* w, const QString& text) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    };
    auto* prefix = f.Find<KeyFilteredLineEdit>("txtPrefix");
    type(prefix, QStringLiteral("é€"));
    QCOMPARE(prefix->text(), QStringLiteral("é€"));
    auto* start = f.Find<KeyFilteredLineEdit>("txtStartWith");
    start->SetProgramText(QString());
    type(start, QStringLiteral("éÄb"));
    QCOMPARE(start->text(), QStringLiteral("b"));
    auto* steps = f.Find<KeyFilteredLineEdit>("txtSteps");
    steps->SetProgramText(QString());
    type(steps, QStringLiteral("١2")); // an Arabic-Indic one is no digit here
    QCOMPARE(steps->text(), QStringLiteral("2"));
}

void TestFrmMainKeys::paddingMaskLimitsTypedLength()
{
    MainWindowFixture f;
    f.Start({});
    auto* padding = f.Find<KeyFilteredLineEdit>("txtPadding");
    auto* start = f.Find<KeyFilteredLineEdit>("txtStartWith");
    auto* step = f.Find<KeyFilteredLineEdit>("txtIncrement");

    start->SetProgramText(QStringLiteral("123456"));
    QTest::keyClicks(padding, QStringLiteral("0000"));
    QCOMPARE(start->text(), QStringLiteral("123456")); // text already there is not cut

    start->SetProgramText(QString());
    step->SetProgramText(QString());
    QTest::keyClicks(start, QStringLiteral("987654"));
    QTest::keyClicks(step, QStringLiteral("12345"));
    QCOMPARE(start->text(), QStringLiteral("9876"));
    QCOMPARE(step->text(), QStringLiteral("1234"));

    // A typed digit that replaces the selection needs no extra room.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("5"));
    QCOMPARE(start->text(), QStringLiteral("5"));

    // An empty mask lifts the limit.
    padding->SetProgramText(QString());
    start->SetProgramText(QString());
    QTest::keyClicks(start, QStringLiteral("987654"));
    QCOMPARE(start->text(), QStringLiteral("987654"));
}

void TestFrmMainKeys::pasted_data()
{
    // clang-format off
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("steps/letters-dropped") << "txtSteps" << false << "" << "1a2b3" << "123";
    QTest::newRow("start-with/alphabetic") << "txtStartWith" << true << "" << "aB1c" << "abc";
    QTest::newRow("increment/alphabetic-limit") << "txtIncrement" << true << "" << "27" << "2";
    QTest::newRow("ins-pos/limit-with-text") << "txtInsCharPos" << false << "2" << "59" << "25";
    QTest::newRow("prefix/nine-dropped") << "txtPrefix" << false << "" << "a:b/c*d" << "abcd";
    QTest::newRow("occurrence/unfiltered") << "txtOccuranceCount" << false << "" << "x:y" << "x:y";
    // clang-format on
}

void TestFrmMainKeys::pasted()
{
    QFETCH(QString, box);
    QFETCH(bool, alphabetic);
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    MainWindowFixture f;
    f.Start({});
    if (alphabetic)
        f.Find<QRadioButton>("optAlphabetic")->setChecked(true);
    auto* edit = f.Find<KeyFilteredLineEdit>(box.toLatin1().constData());
    edit->SetProgramText(before);
    edit->setFocus();
    edit->end(false);
    QGuiApplication::clipboard()->setText(clipboard);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->text(), after);
}

QTEST_MAIN(TestFrmMainKeys)
#include "tst_frmmain_keys.moc"
