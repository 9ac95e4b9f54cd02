#include "frmmainfixture.h"

#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

class TestFrmMainControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numericAndAlphabetic();
    void incrementCaptions();
    void insertAndDelete();
    void replaceAndRemove();
    void allOccurance();
    void periodMaxima_data();
    void periodMaxima();
    void tabSwitchResetsNothing();
    void upDowns_data();
    void upDowns();
    void upDownPassesFocusOn();
    void resetAlphaNumeric();
    void resetInsertDelete();
    void resetReplaceRemove();
    void resetPrefixSuffixAndUnknownKey();
    void resetDate();
    void resetGeneral();
};

namespace {
KeyFilteredLineEdit* edit(const MainWindowFixture& f, const char* name)
{
    return f.Find<KeyFilteredLineEdit>(name);
}
void choose(const MainWindowFixture& f, const char* name)
{
    f.Find<QAbstractButton>(name)->setChecked(true);
}
} // namespace

void TestFrmMainControls::numericAndAlphabetic()
{
    MainWindowFixture f;
    f.settings.MinNumVal = 2;
    f.settings.MinAlphVal = QStringLiteral("c");
    f.Start({});
    auto* udStartWith = f.Find<UpDown>("udStartWith");
    auto* udIncrement = f.Find<UpDown>("udIncrement");
    QCOMPARE(udStartWith->Min(), 2);
    QVERIFY(!udStartWith->isHidden());

    edit(f, "txtIncrement")->setText(QString());
    choose(f, "optAlphabetic");
    QVERIFY(udStartWith->isHidden());
    QCOMPARE(udIncrement->Max(), 26);
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("c"));
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("1"));

    edit(f, "txtIncrement")->setText(QStringLiteral("30"));
    choose(f, "optNumeric");
    QVERIFY(!udStartWith->isHidden());
    QCOMPARE(udIncrement->Max(), 99999);
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("2"));

    // Only an empty step box becomes "1".
    choose(f, "optAlphabetic");
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("30"));
    edit(f, "txtIncrement")->setText(QStringLiteral("  "));
    choose(f, "optNumeric");
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("1"));
}

void TestFrmMainControls::incrementCaptions()
{
    MainWindowFixture f;
    f.Start({});
    choose(f, "optDecrement");
    QCOMPARE(f.Find<QLabel>("lblIncrementDecrement")->text(), QStringLiteral("Decrement By"));
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Increment By"));
    choose(f, "optDtDecrement");
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Decrement By"));
    choose(f, "optIncrement");
    choose(f, "optDtIncrement");
    QCOMPARE(f.Find<QLabel>("lblIncrementDecrement")->text(), QStringLiteral("Increment By"));
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Increment By"));
}

void TestFrmMainControls::insertAndDelete()
{
    MainWindowFixture f;
    f.Start({});
    auto* fmeInsert = f.Find<QWidget>("fmeInsert");
    auto* fmeDelete = f.Find<QWidget>("fmeDelete");
    QVERIFY(fmeInsert->isEnabled());
    QVERIFY(!fmeDelete->isEnabled());

    edit(f, "txtDelFromChar")->setText(QStringLiteral(" "));
    choose(f, "optDelete");
    QVERIFY(!fmeInsert->isEnabled());
    QVERIFY(fmeDelete->isEnabled());
    QCOMPARE(f.Text("txtDelFromChar"), QStringLiteral("1")); // trimmed "" becomes "1"

    edit(f, "txtInsCharPos")->setText(QStringLiteral(" "));
    choose(f, "optInsert");
    QCOMPARE(f.Text("txtInsCharPos"), QStringLiteral(" ")); // only exactly "" becomes "1"
    edit(f, "txtInsCharPos")->setText(QString());
    choose(f, "optDelete");
    choose(f, "optInsert");
    QCOMPARE(f.Text("txtInsCharPos"), QStringLiteral("1"));
    QVERIFY(fmeInsert->isEnabled());
    QVERIFY(!fmeDelete->isEnabled());
}

void TestFrmMainControls::replaceAndRemove()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.Box("txtReplaceWith")->isEnabled());
    choose(f, "optRemove");
    QVERIFY(!f.Box("txtReplaceWith")->isEnabled());
    QVERIFY(f.Box("txtReplaceThis")->isEnabled());
    choose(f, "optReplace");
    QVERIFY(f.Box("txtReplaceWith")->isEnabled());
}

void TestFrmMainControls::allOccurance()
{
    MainWindowFixture f;
    f.Start({});
    edit(f, "txtStartOnOccurance")->setText(QStringLiteral("2"));
    edit(f, "txtOccuranceCount")->setText(QStringLiteral("x"));
    auto* all = f.Find<QCheckBox>("chkAllOccurance");
    QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(all->isChecked());
    for (const char* name : {"txtStartOnOccurance", "txtOccuranceCount"}) {
        QCOMPARE(f.Text(name), QString());
        QVERIFY(!f.Box(name)->isEnabled());
    }
    QVERIFY(!f.Find<QWidget>("udStartOnOccurance")->isEnabled());
    QVERIFY(!f.Find<QWidget>("udOccuranceCount")->isEnabled());

    QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(!all->isChecked());
    for (const char* name : {"txtStartOnOccurance", "txtOccuranceCount", "udStartOnOccurance", "udOccuranceCount"})
        QVERIFY2(f.Find<QWidget>(name)->isEnabled(), name);
    QCOMPARE(f.Text("txtStartOnOccurance"), QString());
}

void TestFrmMainControls::periodMaxima_data()
{
    // clang-format off
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("maximum");
    QTest::newRow("month") << "Month" << 12;
    QTest::newRow("year") << "Year" << 9999;
    QTest::newRow("day-after-month") << "Day" << 31;
    // clang-format on
}

void TestFrmMainControls::periodMaxima()
{
    QFETCH(QString, period);
    QFETCH(int, maximum);
    MainWindowFixture f;
    f.Start({});
    auto* ud = f.Find<UpDown>("udDtIncrementby");
    QCOMPARE(ud->Max(), 31); // "Day" chosen at start-up
    f.Find<QComboBox>("cmbPeriod")->setCurrentText(QStringLiteral("Month"));
    f.Find<QComboBox>("cmbPeriod")->setCurrentText(period);
    QCOMPARE(ud->Max(), maximum);
}

void TestFrmMainControls::tabSwitchResetsNothing()
{
    MainWindowFixture f;
    f.Start({});
    edit(f, "txtStartWith")->setText(QStringLiteral("7"));
    auto* tabs = f.Find<QTabWidget>("tabFN");
    tabs->setCurrentIndex(4);
    QCOMPARE(f.window->SelectedTabKey(), QStringLiteral("Date"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("fmeTab4"));
    QVERIFY(f.window->SelectTab(QStringLiteral("General")));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("fmeTab5"));
    QVERIFY(!f.window->SelectTab(QStringLiteral("general")));
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("7"));
}

void TestFrmMainControls::upDowns_data()
{
    // clang-format off
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("option"); // chosen first
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    QTest::newRow("ins-pos/up") << "udInsCharPos" << "txtInsCharPos" << "" << "1" << true << "2";
    QTest::newRow("ins-pos/at-max") << "udInsCharPos" << "txtInsCharPos" << "" << "256" << true << "256";
    QTest::newRow("ins-pos/at-min") << "udInsCharPos" << "txtInsCharPos" << "" << "1" << false << "1";
    QTest::newRow("del-count/empty-counts-from-25") << "udDelNoOfChars" << "txtDelNoOfChars" << "optDelete" << ""
                                                    << true << "26";
    QTest::newRow("del-from/down") << "udDelFromChar" << "txtDelFromChar" << "optDelete" << "9" << false << "8";
    QTest::newRow("increment/alphabetic-max") << "udIncrement" << "txtIncrement" << "optAlphabetic" << "26" << true
                                              << "26";
    QTest::newRow("increment/numeric") << "udIncrement" << "txtIncrement" << "" << "26" << true << "27";
    QTest::newRow("start-with/min-is-MinNumVal") << "udStartWith" << "txtStartWith" << "" << "0" << false << "0";
    QTest::newRow("date-step/day-max") << "udDtIncrementby" << "txtDtIncrementBy" << "" << "31" << true << "31";
    QTest::newRow("occurrence/up") << "udOccuranceCount" << "txtOccuranceCount" << "" << "" << true << "2";
    QTest::newRow("steps/up") << "udSteps" << "txtSteps" << "" << "0" << true << "1";
    QTest::newRow("start-from/min-1") << "udStartStepsFrom" << "txtStartStepsFrom" << "" << "1" << false << "1";
    // clang-format on
}

void TestFrmMainControls::upDowns()
{
    QFETCH(QString, upDown);
    QFETCH(QString, box);
    QFETCH(QString, option);
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);
    MainWindowFixture f;
    f.Start({});
    if (!option.isEmpty())
        choose(f, option.toLatin1().constData());
    edit(f, box.toLatin1().constData())->setText(before);
    auto* ud = f.Find<UpDown>(upDown.toLatin1().constData());
    QCOMPARE(ud->Buddy(), f.Box(box.toLatin1().constData()));
    QTest::mouseClick(up ? ud->UpButton() : ud->DownButton(), Qt::LeftButton);
    QCOMPARE(f.Text(box.toLatin1().constData()), after);
}

void TestFrmMainControls::upDownPassesFocusOn()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QLineEdit* steps = f.Box("txtSteps");
    QLineEdit* from = f.Box("txtStartStepsFrom");
    steps->setFocus(Qt::OtherFocusReason);
    QVERIFY(steps->hasFocus());
    QTest::keyClick(steps, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), from); // udSteps handed it on
    QTest::keyClick(from, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), steps);
}

void TestFrmMainControls::resetAlphaNumeric()
{
    MainWindowFixture f;
    f.settings.MinNumVal = 1;
    f.Start({});
    choose(f, "optAlphabetic");
    choose(f, "optDecrement");
    edit(f, "txtStartWith")->setText(QStringLiteral("xyz"));
    edit(f, "txtIncrement")->setText(QStringLiteral("5"));
    QTest::keyClicks(f.Box("txtPadding"), QStringLiteral("00"));
    f.Find<QCheckBox>("chkInsertBefore")->setChecked(true);
    f.Find<QCheckBox>("chkInsertAfter")->setChecked(true);

    f.Click("cmdReset");
    QVERIFY(f.Find<QRadioButton>("optNumeric")->isChecked());
    QVERIFY(f.Find<QRadioButton>("optIncrement")->isChecked());
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("1"));
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("1"));
    QCOMPARE(f.Text("txtPadding"), QString());
    QVERIFY(!f.Find<QCheckBox>("chkInsertBefore")->isChecked());
    QVERIFY(!f.Find<QCheckBox>("chkInsertAfter")->isChecked());
    QCOMPARE(f.Find<QLabel>("lblIncrementDecrement")->text(), QStringLiteral("Increment By"));
    QCOMPARE(f.Find<UpDown>("udIncrement")->Max(), 99999);
    QCOMPARE(f.Find<UpDown>("udStartWith")->Min(), 1);
    QVERIFY(!f.Find<QWidget>("udStartWith")->isHidden());
    // The length limit of the mask is gone.
    edit(f, "txtStartWith")->setText(QString());
    QTest::keyClicks(f.Box("txtStartWith"), QStringLiteral("12345"));
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("12345"));
}

void TestFrmMainControls::resetInsertDelete()
{
    MainWindowFixture f;
    f.Start({});
    edit(f, "txtInsText")->setText(QStringLiteral("x"));
    edit(f, "txtInsCharPos")->setText(QStringLiteral("9"));
    choose(f, "optDelete");
    edit(f, "txtDelFromChar")->setText(QStringLiteral("4"));
    edit(f, "txtDelNoOfChars")->setText(QStringLiteral("2"));
    edit(f, "txtPrefix")->setText(QStringLiteral("keep"));
    QVERIFY(f.window->SelectTab(QStringLiteral("InsertDelete")));
    f.Click("cmdReset");
    QVERIFY(f.Find<QRadioButton>("optInsert")->isChecked());
    QVERIFY(f.Find<QWidget>("fmeInsert")->isEnabled());
    QVERIFY(!f.Find<QWidget>("fmeDelete")->isEnabled());
    QCOMPARE(f.Text("txtInsText"), QString());
    QCOMPARE(f.Text("txtInsCharPos"), QStringLiteral("1"));
    QCOMPARE(f.Text("txtDelFromChar"), QStringLiteral("1"));
    QCOMPARE(f.Text("txtDelNoOfChars"), QString());
    QCOMPARE(f.Text("txtPrefix"), QStringLiteral("keep"));
}

void TestFrmMainControls::resetReplaceRemove()
{
    MainWindowFixture f;
    f.Start({});
    choose(f, "optRemove");
    edit(f, "txtReplaceThis")->setText(QStringLiteral("a"));
    edit(f, "txtReplaceWith")->setText(QStringLiteral("b"));
    f.Find<QCheckBox>("chkCaseSensitive")->setChecked(true);
    edit(f, "txtStartOnOccurance")->setText(QStringLiteral("2"));
    f.Find<QCheckBox>("chkAllOccurance")->setChecked(true);
    QVERIFY(!f.Box("txtOccuranceCount")->isEnabled());
    QVERIFY(f.window->SelectTab(QStringLiteral("ReplaceRemove")));
    f.Click("cmdReset");
    QVERIFY(f.Find<QRadioButton>("optReplace")->isChecked());
    QVERIFY(f.Box("txtReplaceWith")->isEnabled());
    QCOMPARE(f.Text("txtReplaceThis"), QString());
    QCOMPARE(f.Text("txtReplaceWith"), QString());
    QVERIFY(!f.Find<QCheckBox>("chkCaseSensitive")->isChecked());
    QVERIFY(!f.Find<QCheckBox>("chkAllOccurance")->isChecked());
    for (const char* name : {"txtStartOnOccurance", "txtOccuranceCount", "udStartOnOccurance", "udOccuranceCount"})
        QVERIFY2(f.Find<QWidget>(name)->isEnabled(), name);
    QCOMPARE(f.Text("txtStartOnOccurance"), QString());
}

void TestFrmMainControls::resetPrefixSuffixAndUnknownKey()
{
    MainWindowFixture f;
    f.Start({});
    edit(f, "txtPrefix")->setText(QStringLiteral("p"));
    edit(f, "txtSuffix")->setText(QStringLiteral("s"));
    f.window->ResetTab(QStringLiteral("prefixsuffix"));
    QCOMPARE(f.Text("txtPrefix"), QStringLiteral("p"));
    f.window->ResetTab(QStringLiteral("PrefixSuffix"));
    QCOMPARE(f.Text("txtPrefix"), QString());
    QCOMPARE(f.Text("txtSuffix"), QString());
}

void TestFrmMainControls::resetDate()
{
    MainWindowFixture f;
    f.Start({});
    auto* date = f.Find<QDateTimeEdit>("dtpStartDate");
    date->setDate(QDate(2000, 1, 1));
    choose(f, "optDtDecrement");
    edit(f, "txtDtIncrementBy")->setText(QStringLiteral("5"));
    f.Find<QComboBox>("cmbPeriod")->setCurrentText(QStringLiteral("Month"));
    f.Find<QComboBox>("cmbDtPart1")->setCurrentText(QStringLiteral("YY"));
    f.Find<QComboBox>("cmbDtPart2")->setCurrentText(QStringLiteral("None"));
    f.Find<QComboBox>("cmbDtPart3")->setCurrentText(QStringLiteral("D"));
    for (const char* name : {"txtSep1", "txtSep2", "txtDtPrefix", "txtDtSuffix"})
        edit(f, name)->setText(QStringLiteral("-"));
    edit(f, "txtInsText")->setText(QStringLiteral("keep"));
    QVERIFY(f.window->SelectTab(QStringLiteral("Date")));
    f.Click("cmdReset");
    QCOMPARE(date->date(), QDate::currentDate());
    QVERIFY(f.Find<QRadioButton>("optDtIncrement")->isChecked());
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Increment By"));
    QCOMPARE(f.Text("txtDtIncrementBy"), QStringLiteral("1"));
    QCOMPARE(f.Find<QComboBox>("cmbPeriod")->currentText(), QStringLiteral("Day"));
    QCOMPARE(f.Find<UpDown>("udDtIncrementby")->Max(), 31);
    QCOMPARE(f.Find<QComboBox>("cmbDtPart1")->currentText(), QStringLiteral("DD"));
    QCOMPARE(f.Find<QComboBox>("cmbDtPart2")->currentText(), QStringLiteral("MMM"));
    QCOMPARE(f.Find<QComboBox>("cmbDtPart3")->currentText(), QStringLiteral("YYYY"));
    for (const char* name : {"txtSep1", "txtSep2", "txtDtPrefix", "txtDtSuffix"})
        QCOMPARE(f.Text(name), QString());
    QCOMPARE(f.Text("txtInsText"), QStringLiteral("keep"));
}

void TestFrmMainControls::resetGeneral()
{
    MainWindowFixture f;
    f.Start({});
    f.Find<QComboBox>("cmbNewFileNameFormat")->setCurrentText(QStringLiteral("Upper Case"));
    f.Find<QComboBox>("cmbExtensionFormat")->setCurrentText(QStringLiteral("Proper Case"));
    f.Find<QCheckBox>("chkRemoveExtension")->setChecked(true);
    f.Find<QCheckBox>("chkReverseFileName")->setChecked(true);
    QVERIFY(f.window->SelectTab(QStringLiteral("General")));
    f.Click("cmdReset");
    QCOMPARE(f.Find<QComboBox>("cmbNewFileNameFormat")->currentText(), QStringLiteral("None"));
    QCOMPARE(f.Find<QComboBox>("cmbExtensionFormat")->currentText(), QStringLiteral("None"));
    QVERIFY(!f.Find<QCheckBox>("chkRemoveExtension")->isChecked());
    QVERIFY(!f.Find<QCheckBox>("chkReverseFileName")->isChecked());
}

QTEST_MAIN(TestFrmMainControls)
#include "tst_frmmain_controls.moc"
