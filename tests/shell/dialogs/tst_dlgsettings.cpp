#include "shell/dialogs/dlgsettings.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include "common/scriptedprompter.h"
#include "common/shownactive.h"
#include "common/tempfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

GlobalSettingsRecord defaultLimits()
{
    GlobalSettingsRecord record;
    record.MinNumVal = 0;
    record.MaxNumVal = 9;
    record.MinAlphVal = QStringLiteral("a");
    record.MaxAlphVal = QStringLiteral("z");
    return record;
}

KeyFilteredLineEdit* box(QWidget& dialog, const QString& name)
{
    return dialog.findChild<KeyFilteredLineEdit*>(name);
}

QPushButton* button(QWidget& dialog, const QString& name)
{
    return dialog.findChild<QPushButton*>(name);
}

// Gives a box the focus the way tabbing into it does, so it behaves as when
// the user reaches it.
KeyFilteredLineEdit* tabInto(QWidget& dialog, const QString& name)
{
    KeyFilteredLineEdit* edit = box(dialog, name);
    edit->setFocus(Qt::TabFocusReason);
    return edit;
}

// The default limits and a settings file, not yet there, in a fresh folder.
struct SettingsFixture {
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Settings.ini"));
    GlobalSettingsRecord record = defaultLimits();
    ScriptedPrompter prompter;
};

const QByteArray kOtherFile = "; kept\n[Grid]\nStyle=3\n[Settings]\nMinNumVal=0\nMaxAlphVal=z\n";

} // namespace

class TestDlgSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout();
    void opening();
    void tabOrderAndSelectAll();
    void clickSelectsAll();
    void typed_data();
    void typed();
    void typedReplacesSelection();
    void backspaceAndDelete_data();
    void backspaceAndDelete();
    void pasted_data();
    void pasted();
    void emptyBoxes_data();
    void emptyBoxes();
    void okWrites_data();
    void okWrites();
    void okWithoutSettingsFolder();
    void cancel_data();
    void cancel();
};

void TestDlgSettings::layout()
{
    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));

    const QList<QPair<QString, QString>> boxes = {
        {QStringLiteral("txtMinNumVal"), QStringLiteral("Numeric minimum")},
        {QStringLiteral("txtMaxNumVal"), QStringLiteral("Numeric maximum")},
        {QStringLiteral("txtMinAlphVal"), QStringLiteral("Alphabetic minimum")},
        {QStringLiteral("txtMaxAlphVal"), QStringLiteral("Alphabetic maximum")},
    };
    for (const auto& [name, spoken] : boxes) {
        KeyFilteredLineEdit* edit = box(dialog, name);
        QVERIFY2(edit, qPrintable(name));
        QCOMPARE(edit->accessibleName(), spoken);
        QCOMPARE(edit->maxLength(), 1);
    }
    QCOMPARE(button(dialog, QStringLiteral("cmdOk"))->text(), QStringLiteral("&OK"));
    QVERIFY(button(dialog, QStringLiteral("cmdOk"))->isDefault());
    QCOMPARE(button(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
}

void TestDlgSettings::opening()
{
    SettingsFixture s;
    s.record.MinNumVal = 3;
    s.record.MaxNumVal = 8;
    s.record.MinAlphVal = QStringLiteral("A");
    s.record.MaxAlphVal = QStringLiteral("m");
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    QCOMPARE(box(dialog, QStringLiteral("txtMinNumVal"))->text(), QStringLiteral("3"));
    QCOMPARE(box(dialog, QStringLiteral("txtMaxNumVal"))->text(), QStringLiteral("8"));
    // The record's own text is shown as it is, even when typing could not
    // produce it.
    QCOMPARE(box(dialog, QStringLiteral("txtMinAlphVal"))->text(), QStringLiteral("A"));
    QCOMPARE(box(dialog, QStringLiteral("txtMaxAlphVal"))->text(), QStringLiteral("m"));
    QCOMPARE(QApplication::focusWidget(), box(dialog, QStringLiteral("txtMinNumVal")));
    QCOMPARE(box(dialog, QStringLiteral("txtMinNumVal"))->selectedText(), QStringLiteral("3"));
}

void TestDlgSettings::tabOrderAndSelectAll()
{
    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));

    const QStringList order
        = {QStringLiteral("txtMaxNumVal"), QStringLiteral("txtMinAlphVal"), QStringLiteral("txtMaxAlphVal"),
            QStringLiteral("cmdOk"), QStringLiteral("cmdCancel"), QStringLiteral("txtMinNumVal")};
    const QStringList selected = {QStringLiteral("9"), QStringLiteral("a"), QStringLiteral("z")};
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
        if (i < selected.size())
            QCOMPARE(box(dialog, order.at(i))->selectedText(), selected.at(i));
    }

    // Tabbing into a box and typing replaces its character.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtMaxNumVal"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QCOMPARE(box(dialog, QStringLiteral("txtMaxNumVal"))->text(), QStringLiteral("4"));
}

void TestDlgSettings::clickSelectsAll()
{
    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    KeyFilteredLineEdit* edit = box(dialog, QStringLiteral("txtMinAlphVal"));
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    QTRY_COMPARE(edit->selectedText(), QStringLiteral("a"));
}

void TestDlgSettings::typed_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    QTest::newRow("minnum/digit") << "txtMinNumVal"
                                  << "5"
                                  << "5";
    QTest::newRow("minnum/letter") << "txtMinNumVal"
                                   << "a"
                                   << "";
    QTest::newRow("minnum/minus") << "txtMinNumVal"
                                  << "-"
                                  << "";
    QTest::newRow("minnum/space") << "txtMinNumVal"
                                  << " "
                                  << "";
    QTest::newRow("minnum/one-character-only") << "txtMinNumVal"
                                               << "57"
                                               << "5";
    QTest::newRow("maxnum/letters-then-digit") << "txtMaxNumVal"
                                               << "x.+3"
                                               << "3";
    QTest::newRow("minalph/capital-B-gives-b") << "txtMinAlphVal"
                                               << "B"
                                               << "b";
    QTest::newRow("minalph/digit") << "txtMinAlphVal"
                                   << "5"
                                   << "";
    QTest::newRow("minalph/minus") << "txtMinAlphVal"
                                   << "-"
                                   << "";
    QTest::newRow("minalph/small") << "txtMinAlphVal"
                                   << "q"
                                   << "q";
    QTest::newRow("maxalph/capital-Z") << "txtMaxAlphVal"
                                       << "Z"
                                       << "z";
    QTest::newRow("maxalph/bracket") << "txtMaxAlphVal"
                                     << "["
                                     << "";
    QTest::newRow("maxalph/digits-then-letter") << "txtMaxAlphVal"
                                                << "12M"
                                                << "m";
}

void TestDlgSettings::typed()
{
    QFETCH(QString, boxName);
    QFETCH(QString, keys);
    QFETCH(QString, expected);

    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    KeyFilteredLineEdit* edit = tabInto(dialog, boxName);
    edit->SetProgramText(QString());
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), expected);
}

void TestDlgSettings::typedReplacesSelection()
{
    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    KeyFilteredLineEdit* edit = box(dialog, QStringLiteral("txtMinNumVal"));
    QCOMPARE(edit->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(edit->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(edit, QStringLiteral("6"));
    QCOMPARE(edit->text(), QStringLiteral("6"));
}

void TestDlgSettings::backspaceAndDelete_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("backspace/minnum-discarded") << "txtMinNumVal" << int(Qt::Key_Backspace) << "0";
    QTest::newRow("backspace/maxnum-discarded") << "txtMaxNumVal" << int(Qt::Key_Backspace) << "9";
    QTest::newRow("backspace/minalph-discarded") << "txtMinAlphVal" << int(Qt::Key_Backspace) << "a";
    QTest::newRow("backspace/maxalph-deletes") << "txtMaxAlphVal" << int(Qt::Key_Backspace) << "";
    QTest::newRow("delete/minnum") << "txtMinNumVal" << int(Qt::Key_Delete) << "";
    QTest::newRow("delete/maxnum") << "txtMaxNumVal" << int(Qt::Key_Delete) << "";
    QTest::newRow("delete/minalph") << "txtMinAlphVal" << int(Qt::Key_Delete) << "";
    QTest::newRow("delete/maxalph") << "txtMaxAlphVal" << int(Qt::Key_Delete) << "";
}

void TestDlgSettings::backspaceAndDelete()
{
    QFETCH(QString, boxName);
    QFETCH(int, key);
    QFETCH(QString, expected);

    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    KeyFilteredLineEdit* edit = tabInto(dialog, boxName);
    // Backspace removes the character before the cursor, Delete the one after.
    if (key == Qt::Key_Backspace)
        edit->end(false);
    else
        edit->home(false);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), expected);
}

void TestDlgSettings::pasted_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    QTest::newRow("minnum/letter-by-menu") << "txtMinNumVal" << false << "x"
                                           << "0";
    QTest::newRow("minnum/letter-by-keys") << "txtMinNumVal" << true << "x"
                                           << "0";
    QTest::newRow("minnum/minus-by-menu") << "txtMinNumVal" << false << "-"
                                          << "0";
    QTest::newRow("minnum/digit-by-menu") << "txtMinNumVal" << false << "7"
                                          << "7";
    QTest::newRow("maxnum/digit-by-keys") << "txtMaxNumVal" << true << "4"
                                          << "4";
    QTest::newRow("maxnum/digits-cut-to-one") << "txtMaxNumVal" << false << "73"
                                              << "7";
    QTest::newRow("maxnum/letter-first") << "txtMaxNumVal" << false << "a3"
                                         << "9";
    QTest::newRow("minalph/capital-by-menu") << "txtMinAlphVal" << false << "B"
                                             << "b";
    QTest::newRow("minalph/digit-by-keys") << "txtMinAlphVal" << true << "5"
                                           << "a";
    QTest::newRow("maxalph/space") << "txtMaxAlphVal" << false << " "
                                   << "z";
    QTest::newRow("maxalph/non-ascii-letter") << "txtMaxAlphVal" << false << QStringLiteral("\u00E9") << "z";
}

void TestDlgSettings::pasted()
{
    QFETCH(QString, boxName);
    QFETCH(bool, byKeys);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    KeyFilteredLineEdit* edit = tabInto(dialog, boxName);
    edit->selectAll();
    QGuiApplication::clipboard()->setText(clipboard);
    if (byKeys)
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else
        edit->paste(); // what the context menu's Paste does
    QCOMPARE(edit->text(), expected);
}

void TestDlgSettings::emptyBoxes_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    QTest::newRow("minnum") << QStringList {u""_s, u"9"_s, u"a"_s, u"z"_s} << "Minimum Numeric value must be entered."
                            << "txtMinNumVal";
    QTest::newRow("maxnum-and-minalph-reports-maxnum")
        << QStringList {u"0"_s, u""_s, u""_s, u"z"_s} << "Maximum Numeric value must be entered."
        << "txtMaxNumVal";
    QTest::newRow("minalph") << QStringList {u"0"_s, u"9"_s, u""_s, u"z"_s}
                             << "Minimum Alphabetic value must be entered."
                             << "txtMinAlphVal";
    QTest::newRow("minalph-space-only") << QStringList {u"0"_s, u"9"_s, u" "_s, u"z"_s}
                                        << "Minimum Alphabetic value must be entered."
                                        << "txtMinAlphVal";
    QTest::newRow("maxalph") << QStringList {u"0"_s, u"9"_s, u"a"_s, u""_s}
                             << "Maximum Alphabetic value must be entered."
                             << "txtMaxAlphVal";
    QTest::newRow("all-empty") << QStringList {u""_s, u""_s, u""_s, u""_s} << "Minimum Numeric value must be entered."
                               << "txtMinNumVal";
}

void TestDlgSettings::emptyBoxes()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(QString, focused);

    SettingsFixture s;
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));
    const QStringList names = {QStringLiteral("txtMinNumVal"), QStringLiteral("txtMaxNumVal"),
        QStringLiteral("txtMinAlphVal"), QStringLiteral("txtMaxAlphVal")};
    for (qsizetype i = 0; i < names.size(); ++i)
        box(dialog, names.at(i))->SetProgramText(texts.at(i));
    // Start from another box than the one that should get the focus.
    button(dialog, QStringLiteral("cmdCancel"))->setFocus();

    QTest::mouseClick(button(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    QCOMPARE(s.prompter.messages.size(), 1);
    QCOMPARE(s.prompter.messages.at(0).text, message);
    QCOMPARE(s.prompter.messages.at(0).title, QStringLiteral("Torvane"));
    QCOMPARE(s.prompter.messages.at(0).icon, Prompter::Icon::Information);
    QCOMPARE(s.prompter.messages.at(0).buttons, Prompter::Buttons::Ok);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(QApplication::focusWidget(), box(dialog, focused));
    QVERIFY(!s.folder.Exists(QStringLiteral("Settings.ini")));
    QCOMPARE(s.record.MinNumVal, qint16(0));
    QCOMPARE(s.record.MaxAlphVal, QStringLiteral("z"));
}

void TestDlgSettings::okWrites_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new-file/min-7-max-2") << QByteArray() << false
                                          << QByteArray("[Settings]\nMinNumVal=7\nMaxNumVal=2\nMinAlphVal=c\n"
                                                        "MaxAlphVal=x\n");
    QTest::newRow("new-file/enter-key") << QByteArray() << true
                                        << QByteArray("[Settings]\nMinNumVal=7\nMaxNumVal=2\nMinAlphVal=c\n"
                                                      "MaxAlphVal=x\n");
    QTest::newRow("other-file/in-place-and-appended")
        << kOtherFile << false
        << QByteArray("; kept\n[Grid]\nStyle=3\n[Settings]\nMinNumVal=7\nMaxAlphVal=x\nMaxNumVal=2\nMinAlphVal=c\n");
}

void TestDlgSettings::okWrites()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, byEnter);
    QFETCH(QByteArray, after);

    SettingsFixture s;
    if (!before.isEmpty())
        QVERIFY(s.folder.AddFileWithText(QStringLiteral("Settings.ini"), before));
    s.record.Style = 3;
    s.record.StartupFolder = QStringLiteral("/home/");
    dlgSettings dialog(s.record, s.path, s.prompter);
    QVERIFY(showActive(dialog));

    const QList<QPair<QString, QString>> typing = {
        {QStringLiteral("txtMinNumVal"), QStringLiteral("7")},
        {QStringLiteral("txtMaxNumVal"), QStringLiteral("2")},
        {QStringLiteral("txtMinAlphVal"), QStringLiteral("C")},
        {QStringLiteral("txtMaxAlphVal"), QStringLiteral("x")},
    };
    for (const auto& [name, keys] : typing)
        QTest::keyClicks(tabInto(dialog, name), keys);
    if (byEnter)
        QTest::keyClick(box(dialog, QStringLiteral("txtMaxAlphVal")), Qt::Key_Return);
    else
        QTest::mouseClick(button(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(s.prompter.messages.isEmpty());
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")), after);
    QCOMPARE(s.record.MinNumVal, qint16(7));
    QCOMPARE(s.record.MaxNumVal, qint16(2));
    QCOMPARE(s.record.MinAlphVal, QStringLiteral("c"));
    QCOMPARE(s.record.MaxAlphVal, QStringLiteral("x"));
    QCOMPARE(s.record.Style, quint8(3));
    QCOMPARE(s.record.StartupFolder, QStringLiteral("/home/"));
}

void TestDlgSettings::okWithoutSettingsFolder()
{
    SettingsFixture s;
    dlgSettings dialog(s.record, s.folder.PathOf(QStringLiteral("Settings/Settings.ini")), s.prompter);
    QVERIFY(showActive(dialog));
    QTest::keyClicks(tabInto(dialog, QStringLiteral("txtMaxNumVal")), QStringLiteral("5"));
    QTest::mouseClick(button(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(s.prompter.messages.isEmpty());
    QCOMPARE(s.record.MaxNumVal, qint16(5));
    QVERIFY(!s.folder.Exists(QStringLiteral("Settings")));
}

void TestDlgSettings::cancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel-button") << "cancel-button";
    QTest::newRow("escape") << "escape";
    QTest::newRow("window-frame") << "window-frame";
}

void TestDlgSettings::cancel()
{
    QFETCH(QString, how);

    SettingsFixture s;
    QVERIFY(s.folder.AddFileWithText(QStringLiteral("Settings.ini"), kOtherFile));
    {
        dlgSettings dialog(s.record, s.path, s.prompter);
        QVERIFY(showActive(dialog));
        QTest::keyClicks(tabInto(dialog, QStringLiteral("txtMinNumVal")), QStringLiteral("4"));
        QTest::keyClicks(tabInto(dialog, QStringLiteral("txtMaxAlphVal")), QStringLiteral("k"));
        QCOMPARE(box(dialog, QStringLiteral("txtMinNumVal"))->text(), QStringLiteral("4"));

        if (how == u"cancel-button")
            QTest::mouseClick(button(dialog, QStringLiteral("cmdCancel")), Qt::LeftButton);
        else if (how == u"escape")
            QTest::keyClick(box(dialog, QStringLiteral("txtMaxAlphVal")), Qt::Key_Escape);
        else
            dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(s.prompter.messages.isEmpty());
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")), kOtherFile);
    QCOMPARE(s.record.MinNumVal, qint16(0));
    QCOMPARE(s.record.MaxAlphVal, QStringLiteral("z"));

    dlgSettings reopened(s.record, s.path, s.prompter);
    QCOMPARE(box(reopened, QStringLiteral("txtMinNumVal"))->text(), QStringLiteral("0"));
    QCOMPARE(box(reopened, QStringLiteral("txtMaxAlphVal"))->text(), QStringLiteral("z"));
}

QTEST_MAIN(TestDlgSettings)
#include "tst_dlgsettings.moc"
