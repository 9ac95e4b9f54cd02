#include "shell/widgets/keyfilteredlineedit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QtTest>

namespace {

// A digit passes while the text with it appended stays at most 50.
std::optional<QChar> digitUpTo50(QChar typed, const QString& currentText)
{
    if (!LimitKeys::Digit(typed, currentText))
        return std::nullopt;
    return QString(currentText + typed).toInt() <= 50 ? std::optional<QChar>(typed) : std::nullopt;
}

// A synthetic drop without a drag before it never reaches the handler
// through the event loop, so the test hands it over directly.
class DropTarget : public KeyFilteredLineEdit {
public:
    using KeyFilteredLineEdit::KeyFilteredLineEdit;
    void Drop(QDropEvent* event) { dropEvent(event); }
};

} // namespace

class TestDlgKeyFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data();
    void rules();
    void pasteKeepsPassingCharacters_data();
    void pasteKeepsPassingCharacters();
    void ruleSeesCurrentText();
    void dropIsFiltered();
    void inputMethodIsFiltered();
    void rejectedKeyKeepsSelection();
    void backspaceFlag();
    void shortcutsStillWork();
    void programTextIsNotFiltered();
    void selectAllOnFocus();
};

void TestDlgKeyFilter::rules_data()
{
    QTest::addColumn<bool>("digit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // "" for discarded

    QTest::newRow("digit/0") << true << "0"
                             << "0";
    QTest::newRow("digit/9") << true << "9"
                             << "9";
    QTest::newRow("digit/slash") << true << "/"
                                 << "";
    QTest::newRow("digit/colon") << true << ":"
                                 << "";
    QTest::newRow("digit/arabic-indic-five") << true << QStringLiteral("\u0665") << "";
    QTest::newRow("letter/A-to-a") << false << "A"
                                   << "a";
    QTest::newRow("letter/Z-to-z") << false << "Z"
                                   << "z";
    QTest::newRow("letter/m") << false << "m"
                              << "m";
    QTest::newRow("letter/at-sign") << false << "@"
                                    << "";
    QTest::newRow("letter/brace") << false << "{"
                                  << "";
    QTest::newRow("letter/e-acute") << false << QStringLiteral("\u00E9") << "";
}

void TestDlgKeyFilter::rules()
{
    QFETCH(bool, digit);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const std::optional<QChar> result
        = digit ? LimitKeys::Digit(typed.at(0), QString()) : LimitKeys::SmallLetter(typed.at(0), QString());
    QCOMPARE(result ? QString(*result) : QString(), expected);
}

void TestDlgKeyFilter::pasteKeepsPassingCharacters_data()
{
    QTest::addColumn<bool>("digit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("digits/mixed-into-empty") << true << "" << 0 << "1a2b3"
                                             << "123" << 3;
    QTest::newRow("digits/into-middle") << true << "15" << 1 << "x7y"
                                        << "175" << 2;
    QTest::newRow("digits/none-pass") << true << "15" << 1 << "abc"
                                      << "15" << 1;
    QTest::newRow("letters/capitals-turned") << false << "" << 0 << "AbC-1"
                                             << "abc" << 3;
    QTest::newRow("letters/at-end") << false << "xy" << 2 << "Z9"
                                    << "xyz" << 3;
}

void TestDlgKeyFilter::pasteKeepsPassingCharacters()
{
    QFETCH(bool, digit);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    KeyFilteredLineEdit edit(digit ? KeyFilterRule(LimitKeys::Digit) : KeyFilterRule(LimitKeys::SmallLetter), true);
    edit.SetProgramText(before);
    edit.setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(clipboard);
    edit.paste();
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TestDlgKeyFilter::ruleSeesCurrentText()
{
    KeyFilteredLineEdit edit(digitUpTo50, true);
    QTest::keyClicks(&edit, QStringLiteral("490"));
    QCOMPARE(edit.text(), QStringLiteral("49"));

    // Pasted characters are judged one by one against what already passed.
    edit.SetProgramText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("607"));
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("6"));
}

void TestDlgKeyFilter::dropIsFiltered()
{
    DropTarget edit(LimitKeys::Digit, true);
    edit.resize(200, 30);
    edit.SetProgramText(QStringLiteral("1"));
    QMimeData mime;
    mime.setText(QStringLiteral("a2b"));
    QDropEvent drop(QPointF(190, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    edit.Drop(&drop);
    QCOMPARE(edit.text(), QStringLiteral("12"));
}

void TestDlgKeyFilter::inputMethodIsFiltered()
{
    KeyFilteredLineEdit edit(LimitKeys::SmallLetter, true);
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("Q\u00E9r"));
    QCoreApplication::sendEvent(&edit, &event);
    QCOMPARE(edit.text(), QStringLiteral("qr"));
}

void TestDlgKeyFilter::rejectedKeyKeepsSelection()
{
    KeyFilteredLineEdit edit(LimitKeys::Digit, true);
    edit.SetProgramText(QStringLiteral("42"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QCOMPARE(edit.text(), QStringLiteral("42"));
    QCOMPARE(edit.selectedText(), QStringLiteral("42"));
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QCOMPARE(edit.text(), QStringLiteral("7"));
}

void TestDlgKeyFilter::backspaceFlag()
{
    KeyFilteredLineEdit edit(LimitKeys::Digit, false);
    edit.SetProgramText(QStringLiteral("12"));
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("12"));
    edit.SetBackspacePasses(true);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("1"));
}

void TestDlgKeyFilter::shortcutsStillWork()
{
    KeyFilteredLineEdit edit(LimitKeys::Digit, false);
    edit.SetProgramText(QStringLiteral("123"));
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit.selectedText(), QStringLiteral("123"));
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QString());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("123"));
}

void TestDlgKeyFilter::programTextIsNotFiltered()
{
    KeyFilteredLineEdit edit(LimitKeys::Digit, true);
    edit.SetProgramText(QStringLiteral("A1"));
    QCOMPARE(edit.text(), QStringLiteral("A1"));
    // The user's next change is judged on its own characters only.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("2b"));
    QCOMPARE(edit.text(), QStringLiteral("A12"));
}

void TestDlgKeyFilter::selectAllOnFocus()
{
    QWidget window;
    auto* plain = new KeyFilteredLineEdit(LimitKeys::Digit, true, &window);
    auto* selecting = new KeyFilteredLineEdit(LimitKeys::Digit, true, &window);
    selecting->move(0, 40);
    plain->SetProgramText(QStringLiteral("12"));
    selecting->SetProgramText(QStringLiteral("34"));
    selecting->SetSelectAllOnFocus(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    plain->setFocus(Qt::OtherFocusReason);
    QVERIFY(plain->hasFocus());
    QCOMPARE(plain->selectedText(), QString());
    selecting->setFocus(Qt::OtherFocusReason);
    QVERIFY(selecting->hasFocus());
    QCOMPARE(selecting->selectedText(), QStringLiteral("34"));
}

QTEST_MAIN(TestDlgKeyFilter)
#include "tst_keyfilteredlineedit.moc"
