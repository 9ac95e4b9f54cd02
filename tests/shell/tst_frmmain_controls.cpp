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

using namespace Qt::StringLiterals;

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
    void resetTab_data();
    void resetTab();
    void resetUnknownKeyChangesNothing();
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

    edit(f, "txtIncrement")->SetProgramText(QString());
    choose(f, "optAlphabetic");
    QVERIFY(udStartWith->isHidden());
    QCOMPARE(udIncrement->Max(), 26);
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("c"));
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("1"));

    edit(f, "txtIncrement")->SetProgramText(QStringLiteral("30"));
    choose(f, "optNumeric");
    QVERIFY(!udStartWith->isHidden());
    QCOMPARE(udIncrement->Max(), 99999);
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("2"));

    // Only an empty step box becomes "1".
    choose(f, "optAlphabetic");
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("30"));
    edit(f, "txtIncrement")->SetProgramText(QStringLiteral("  "));
    choose(f, "optNumeric");
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("1"));
}

void TestFrmMainControls::incrementCaptions()
{
    MainWindowFixture f;
    f.Start({});
    choose(f, "optDecrement");
    QCOMPARE(f.Find<QLabel>("lblIncrementDecrement")->text(), QStringLiteral("Decrement &By"));
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Increment &By"));
    choose(f, "optDtDecrement");
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Decrement &By"));
    choose(f, "optIncrement");
    choose(f, "optDtIncrement");
    QCOMPARE(f.Find<QLabel>("lblIncrementDecrement")->text(), QStringLiteral("Increment &By"));
    QCOMPARE(f.Find<QLabel>("lblDtIncrementBy")->text(), QStringLiteral("Increment &By"));
}

void TestFrmMainControls::insertAndDelete()
{
    MainWindowFixture f;
    f.Start({});
    auto* fmeInsert = f.Find<QWidget>("fmeInsert");
    auto* fmeDelete = f.Find<QWidget>("fmeDelete");
    QVERIFY(fmeInsert->isEnabled());
    QVERIFY(!fmeDelete->isEnabled());

    edit(f, "txtDelFromChar")->SetProgramText(QStringLiteral(" "));
    choose(f, "optDelete");
    QVERIFY(!fmeInsert->isEnabled());
    QVERIFY(fmeDelete->isEnabled());
    QCOMPARE(f.Text("txtDelFromChar"), QStringLiteral("1")); // trimmed "" becomes "1"

    edit(f, "txtInsCharPos")->SetProgramText(QStringLiteral(" "));
    choose(f, "optInsert");
    QCOMPARE(f.Text("txtInsCharPos"), QStringLiteral(" ")); // only exactly "" becomes "1"
    edit(f, "txtInsCharPos")->SetProgramText(QString());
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
    edit(f, "txtStartOnOccurance")->SetProgramText(QStringLiteral("2"));
    edit(f, "txtOccuranceCount")->SetProgramText(QStringLiteral("x"));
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
    edit(f, "txtStartWith")->SetProgramText(QStringLiteral("7"));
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
    edit(f, box.toLatin1().constData())->SetProgramText(before);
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

namespace {
// Steps of a reset row, one a string:
//   "name=value"        sets a control as the program does (a box's text, a
//                       list's choice, "true"/"false" for a button, a date)
//   "name<<text"        types the text into a box
//   "name.what==value"  checks a control: checked, text, currentText, enabled,
//                       hidden, max, min, or date ("today" for today's date)
void runSteps(const MainWindowFixture& f, const QStringList& steps)
{
    for (const QString& step : steps) {
        if (const qsizetype is = step.indexOf(QLatin1String("==")); is >= 0) {
            const qsizetype dot = step.indexOf(QLatin1Char('.'));
            const QByteArray name = step.left(dot).toLatin1();
            const QString what = step.mid(dot + 1, is - dot - 1);
            QString expected = step.mid(is + 2);
            auto* w = f.Find<QWidget>(name.constData());
            QString actual;
            if (what == QLatin1String("hidden"))
                actual = QVariant(w->isHidden()).toString();
            else if (what == QLatin1String("max"))
                actual = QString::number(qobject_cast<UpDown*>(w)->Max());
            else if (what == QLatin1String("min"))
                actual = QString::number(qobject_cast<UpDown*>(w)->Min());
            else
                actual = w->property(what.toLatin1().constData()).toString();
            if (what == QLatin1String("date") && expected == QLatin1String("today"))
                expected = QDate::currentDate().toString(Qt::ISODate);
            QVERIFY2(actual == expected, qPrintable(step + QStringLiteral(": ") + actual));
        } else if (const qsizetype typed = step.indexOf(QLatin1String("<<")); typed >= 0) {
            QTest::keyClicks(f.Box(step.left(typed).toLatin1().constData()), step.mid(typed + 2));
        } else {
            const qsizetype is1 = step.indexOf(QLatin1Char('='));
            QVERIFY2(is1 > 0, qPrintable(step));
            const QByteArray name = step.left(is1).toLatin1();
            const QString value = step.mid(is1 + 1);
            QWidget* w = f.Find<QWidget>(name.constData());
            if (auto* box = qobject_cast<KeyFilteredLineEdit*>(w))
                box->SetProgramText(value);
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setChecked(value == QLatin1String("true"));
            else if (auto* list = qobject_cast<QComboBox*>(w))
                list->setCurrentText(value);
            else if (auto* date = qobject_cast<QDateTimeEdit*>(w))
                date->setDate(QDate::fromString(value, Qt::ISODate));
            else
                QFAIL(qPrintable(QStringLiteral("cannot set ") + step));
        }
    }
}
} // namespace

// Each row changes its tab's controls (and one of another tab), presses
// "&Reset" on its tab, and checks the defaults and what must stay.
void TestFrmMainControls::resetTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("AlphaNumeric") << QStringLiteral("AlphaNumeric")
                                  << QStringList {u"optAlphabetic=true"_s, u"optDecrement=true"_s,
                                         u"txtStartWith=xyz"_s, u"txtIncrement=5"_s, u"txtPadding<<00"_s,
                                         u"chkInsertBefore=true"_s, u"chkInsertAfter=true"_s}
                                  << QStringList {u"optNumeric.checked==true"_s, u"optIncrement.checked==true"_s,
                                         u"txtStartWith.text==1"_s, u"txtIncrement.text==1"_s, u"txtPadding.text=="_s,
                                         u"chkInsertBefore.checked==false"_s, u"chkInsertAfter.checked==false"_s,
                                         u"lblIncrementDecrement.text==Increment &By"_s, u"udIncrement.max==99999"_s,
                                         u"udStartWith.min==1"_s, u"udStartWith.hidden==false"_s,
                                         // The length limit of the mask is gone.
                                         u"txtStartWith="_s, u"txtStartWith<<12345"_s, u"txtStartWith.text==12345"_s};
    QTest::newRow("InsertDelete") << QStringLiteral("InsertDelete")
                                  << QStringList {u"txtInsText=x"_s, u"txtInsCharPos=9"_s, u"optDelete=true"_s,
                                         u"txtDelFromChar=4"_s, u"txtDelNoOfChars=2"_s, u"txtPrefix=keep"_s}
                                  << QStringList {u"optInsert.checked==true"_s, u"fmeInsert.enabled==true"_s,
                                         u"fmeDelete.enabled==false"_s, u"txtInsText.text=="_s,
                                         u"txtInsCharPos.text==1"_s, u"txtDelFromChar.text==1"_s,
                                         u"txtDelNoOfChars.text=="_s, u"txtPrefix.text==keep"_s};
    QTest::newRow("ReplaceRemove") << QStringLiteral("ReplaceRemove")
                                   << QStringList {u"optRemove=true"_s, u"txtReplaceThis=a"_s, u"txtReplaceWith=b"_s,
                                          u"chkCaseSensitive=true"_s, u"txtStartOnOccurance=2"_s,
                                          u"chkAllOccurance=true"_s, u"txtOccuranceCount.enabled==false"_s}
                                   << QStringList {u"optReplace.checked==true"_s, u"txtReplaceWith.enabled==true"_s,
                                          u"txtReplaceThis.text=="_s, u"txtReplaceWith.text=="_s,
                                          u"chkCaseSensitive.checked==false"_s, u"chkAllOccurance.checked==false"_s,
                                          u"txtStartOnOccurance.enabled==true"_s, u"txtOccuranceCount.enabled==true"_s,
                                          u"udStartOnOccurance.enabled==true"_s, u"udOccuranceCount.enabled==true"_s,
                                          u"txtStartOnOccurance.text=="_s};
    QTest::newRow("ReplaceRemove/regular-expression")
        << QStringLiteral("ReplaceRemove")
        << QStringList {u"chkRegularExpression=true"_s, u"txtReplaceThis<<a\\d*"_s, u"txtReplaceThis.text==a\\d*"_s}
        << QStringList {u"chkRegularExpression.checked==false"_s, u"txtReplaceThis.text=="_s,
               // The rule of "This" is back.
               u"txtReplaceThis<<a*b"_s, u"txtReplaceThis.text==ab"_s};
    QTest::newRow("PrefixSuffix") << QStringLiteral("PrefixSuffix") << QStringList {u"txtPrefix=p"_s, u"txtSuffix=s"_s}
                                  << QStringList {u"txtPrefix.text=="_s, u"txtSuffix.text=="_s};
    QTest::newRow("Date") << QStringLiteral("Date")
                          << QStringList {u"dtpStartDate=2000-01-01"_s, u"optDtDecrement=true"_s,
                                 u"txtDtIncrementBy=5"_s, u"cmbPeriod=Month"_s, u"cmbDtPart1=YY"_s,
                                 u"cmbDtPart2=None"_s, u"cmbDtPart3=D"_s, u"txtSep1=-"_s, u"txtSep2=-"_s,
                                 u"txtDtPrefix=-"_s, u"txtDtSuffix=-"_s, u"txtInsText=keep"_s}
                          << QStringList {u"dtpStartDate.date==today"_s, u"optDtIncrement.checked==true"_s,
                                 u"lblDtIncrementBy.text==Increment &By"_s, u"txtDtIncrementBy.text==1"_s,
                                 u"cmbPeriod.currentText==Day"_s, u"udDtIncrementby.max==31"_s,
                                 u"cmbDtPart1.currentText==DD"_s, u"cmbDtPart2.currentText==MMM"_s,
                                 u"cmbDtPart3.currentText==YYYY"_s, u"txtSep1.text=="_s, u"txtSep2.text=="_s,
                                 u"txtDtPrefix.text=="_s, u"txtDtSuffix.text=="_s, u"txtInsText.text==keep"_s};
    QTest::newRow("Date/own-date") << QStringLiteral("Date")
                                   << QStringList {u"cmbDtSource=Date Taken"_s, u"cmbDtPart1=hh"_s,
                                          u"dtpStartDate.enabled==false"_s, u"cmbPeriod.enabled==false"_s}
                                   << QStringList {u"cmbDtSource.currentText==Running Date"_s,
                                          u"cmbDtPart1.currentText==DD"_s, u"cmbDtPart1.count==13"_s,
                                          u"dtpStartDate.enabled==true"_s, u"txtDtIncrementBy.enabled==true"_s,
                                          u"udDtIncrementby.enabled==true"_s, u"optDtDecrement.enabled==true"_s,
                                          u"cmbPeriod.enabled==true"_s};
    QTest::newRow("General") << QStringLiteral("General")
                             << QStringList {u"cmbNewFileNameFormat=Upper Case"_s, u"cmbExtensionFormat=Proper Case"_s,
                                    u"chkRemoveExtension=true"_s, u"chkReverseFileName=true"_s}
                             << QStringList {u"cmbNewFileNameFormat.currentText==None"_s,
                                    u"cmbExtensionFormat.currentText==None"_s, u"chkRemoveExtension.checked==false"_s,
                                    u"chkReverseFileName.checked==false"_s};
}

void TestFrmMainControls::resetTab()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    MainWindowFixture f;
    f.settings.MinNumVal = 1;
    f.Start({});
    runSteps(f, before);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(f.window->SelectTab(tab));
    f.Click("cmdReset");
    runSteps(f, after);
}

void TestFrmMainControls::resetUnknownKeyChangesNothing()
{
    MainWindowFixture f;
    f.Start({});
    f.Box("txtPrefix")->SetProgramText(QStringLiteral("p"));
    f.window->ResetTab(QStringLiteral("prefixsuffix"));
    QCOMPARE(f.Text("txtPrefix"), QStringLiteral("p"));
}

QTEST_MAIN(TestFrmMainControls)
#include "tst_frmmain_controls.moc"
