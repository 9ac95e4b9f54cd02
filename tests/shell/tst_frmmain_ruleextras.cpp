// The controls beside the six tabs' own: the regular-expression box of
// "Replace/Remove", the date source of "Date" and the saved rule sets of the
// "File" menu, driven through the real main window.

#include "common/jpegfixture.h"
#include "frmmainfixture.h"
#include "workflow/rulesets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

void Trigger(const MainWindowFixture& f, const char* action)
{
    QAction* item = f.Find<QAction>(action);
    QVERIFY2(item, action);
    item->trigger();
}

// The captions of the "Rule Sets" submenu as it opens.
QStringList RuleSetItems(const MainWindowFixture& f)
{
    QMenu* menu = f.window->RuleSetsMenu();
    Q_EMIT menu->aboutToShow();
    QStringList captions;
    for (const QAction* item : menu->actions())
        captions << item->text();
    return captions;
}

void TypeInto(const MainWindowFixture& f, const char* box, const QString& text)
{
    f.Box(box)->clear();
    QTest::keyClicks(f.Box(box), text);
}

QString RuleSetsFile(const MainWindowFixture& f)
{
    return f.settingsDir.path() + u"/RuleSets.ini"_s;
}

} // namespace

class TestFrmMainRuleExtras : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void regularExpressionBox_data();
    void regularExpressionBox();
    void regularExpressionPreview();
    void invalidExpressionDropsThePlan();
    void dateSourceControls();
    void dateTakenPreviewWithNote();
    void sameDateTakenIsMarked();
    void ruleSetSavedLoadedAndDeleted();
    void ruleSetNameReplacedOnlyWhenAgreed();
    void damagedRuleSetsAreNamed();
    void ruleSetKeepsItsFilterPattern();
    void resetAfterALoadedSetGivesTheDefaults_data();
    void resetAfterALoadedSetGivesTheDefaults();
};

void TestFrmMainRuleExtras::regularExpressionBox_data()
{
    QTest::addColumn<QString>("typed"); // with the box on
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterOff");

    QTest::newRow("pattern-characters-pass") << u"^(\\d+)?|*<>:/\""_s << u"^(\\d+)?|*<>:/\""_s << QString();
    QTest::newRow("plain-text-stays") << u"IMG (1)"_s << u"IMG (1)"_s << u"IMG (1)"_s;
}

void TestFrmMainRuleExtras::regularExpressionBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterOff);
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectTab(u"ReplaceRemove"_s));
    auto* box = f.Find<QCheckBox>("chkRegularExpression");
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    QCOMPARE(box->text(), u"Re&gular Expression"_s);
    // Off, "This" refuses what a file name cannot hold.
    QTest::keyClicks(f.Box("txtReplaceThis"), u"a*b"_s);
    QCOMPARE(f.Text("txtReplaceThis"), u"ab"_s);

    box->click();
    TypeInto(f, "txtReplaceThis", typed);
    QCOMPARE(f.Text("txtReplaceThis"), shown);
    // "With" keeps its rule.
    QTest::keyClicks(f.Box("txtReplaceWith"), u"$1*"_s);
    QCOMPARE(f.Text("txtReplaceWith"), u"$1"_s);

    box->click();
    QCOMPARE(f.Text("txtReplaceThis"), afterOff);
    QCOMPARE(f.Text("txtReplaceWith"), u"$1"_s);
}

void TestFrmMainRuleExtras::regularExpressionPreview()
{
    MainWindowFixture f;
    f.Start({u"IMG_2024_0101.jpg"_s, u"scan-12.png"_s, u"été 5.txt"_s});
    QVERIFY(f.window->SelectTab(u"ReplaceRemove"_s));
    f.Find<QCheckBox>("chkRegularExpression")->click();
    f.Find<QCheckBox>("chkAllOccurance")->click();
    TypeInto(f, "txtReplaceThis", u"(\\d+)"_s);
    TypeInto(f, "txtReplaceWith", u"[$1]"_s);
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), u"IMG_[2024]_[0101].jpg,scan-[12].png,été [5].txt"_s);
    QVERIFY(f.Enabled("cmdApply"));
    QVERIFY(f.prompter.messages.isEmpty());

    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), (QStringList {u"IMG_[2024]_[0101].jpg"_s, u"scan-[12].png"_s, u"été [5].txt"_s}));
}

void TestFrmMainRuleExtras::invalidExpressionDropsThePlan()
{
    MainWindowFixture f;
    f.Start({u"a1.txt"_s, u"b2.txt"_s});
    QVERIFY(f.window->SelectTab(u"ReplaceRemove"_s));
    TypeInto(f, "txtReplaceThis", u"a"_s);
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), u"1.txt,b2.txt"_s);
    QVERIFY(f.Enabled("cmdApply"));

    f.Find<QCheckBox>("chkRegularExpression")->click();
    TypeInto(f, "txtReplaceThis", u"a(\\d"_s);
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(
        f.prompter.LastText(), u"The regular expression is not valid: missing closing parenthesis at position 5."_s);
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(!f.window->Folder().CanApply());
    QCOMPARE(f.NewNames(), u","_s);
    QVERIFY(!f.Enabled("cmdApply"));
    QVERIFY(!f.Enabled("cmdUndo"));
    QCOMPARE(f.folder.Names(), (QStringList {u"a1.txt"_s, u"b2.txt"_s}));
}

void TestFrmMainRuleExtras::dateSourceControls()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectTab(u"Date"_s));
    auto* source = f.Find<QComboBox>("cmbDtSource");
    QVERIFY(source);
    QCOMPARE(source->currentText(), u"Running Date"_s);
    QCOMPARE(source->count(), 3);
    QCOMPARE(source->accessibleName(), u"Date Source"_s);
    auto* part3 = f.Find<QComboBox>("cmbDtPart3");
    QCOMPARE(part3->count(), 13);

    source->setCurrentText(u"Date Taken"_s);
    for (const char* name :
        {"dtpStartDate", "optDtIncrement", "optDtDecrement", "txtDtIncrementBy", "udDtIncrementby", "cmbPeriod"})
        QVERIFY2(!f.Enabled(name), name);
    QCOMPARE(part3->count(), 16);
    QCOMPARE(part3->itemText(13), u"hh"_s);
    QCOMPARE(part3->itemText(15), u"ss"_s);
    part3->setCurrentText(u"ss"_s);
    QCOMPARE(part3->currentText(), u"ss"_s);

    // Back to the running date: the time parts go, a chosen one becomes "None".
    source->setCurrentText(u"Running Date"_s);
    QCOMPARE(part3->count(), 13);
    QCOMPARE(part3->currentText(), u"None"_s);
    for (const char* name : {"dtpStartDate", "optDtIncrement", "txtDtIncrementBy", "cmbPeriod"})
        QVERIFY2(f.Enabled(name), name);

    source->setCurrentText(u"File Modified"_s);
    part3->setCurrentText(u"hh"_s);
    f.Click("cmdReset");
    QCOMPARE(source->currentText(), u"Running Date"_s);
    QCOMPARE(part3->currentText(), u"YYYY"_s);
    QCOMPARE(part3->count(), 13);
    QVERIFY(f.Enabled("dtpStartDate"));
}

void TestFrmMainRuleExtras::dateTakenPreviewWithNote()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(MakeJpeg(f.folder, u"a.jpg"_s, {u"Exif.Photo.DateTimeOriginal Ascii 2024:01:01 12:03:05"_s}));
    QVERIFY(MakeJpeg(f.folder, u"b.jpg"_s));
    QVERIFY(f.folder.SetModified(u"b.jpg"_s, QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6))));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    QVERIFY(f.window->SelectTab(u"Date"_s));
    f.Find<QComboBox>("cmbDtSource")->setCurrentText(u"Date Taken"_s);
    f.Find<QComboBox>("cmbDtPart1")->setCurrentText(u"YYYY"_s);
    TypeInto(f, "txtSep1", u"MM"_s);
    f.Find<QComboBox>("cmbDtPart2")->setCurrentText(u"DD"_s);
    TypeInto(f, "txtSep2", u"_hhnn"_s);
    f.Find<QComboBox>("cmbDtPart3")->setCurrentText(u"ss"_s);
    TypeInto(f, "txtDtPrefix", u"IMG_"_s);
    // "Increment By" is not read with a file's own date.
    f.Box("txtDtIncrementBy")->SetProgramText(QString());
    f.Click("cmdPreview");
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.NewNames(), u"IMG_20240101_120305.jpg,IMG_20210203_040506.jpg"_s);
    const QModelIndex plain = f.Grid().index(1, FileGridModel::ColNewFileName);
    QCOMPARE(plain.data(Qt::ToolTipRole).toString(), u"No date taken in this file: its modification time is used."_s);
    QVERIFY(f.Grid().index(0, FileGridModel::ColNewFileName).data(Qt::ToolTipRole).isNull());
}

void TestFrmMainRuleExtras::sameDateTakenIsMarked()
{
    MainWindowFixture f;
    f.Start({});
    const QString taken = u"Exif.Photo.DateTimeOriginal Ascii 2024:01:01 12:03:05"_s;
    QVERIFY(MakeJpeg(f.folder, u"a.jpg"_s, {taken}));
    QVERIFY(MakeJpeg(f.folder, u"b.jpg"_s, {taken}));
    QVERIFY(MakeJpeg(f.folder, u"c.jpg"_s, {u"Exif.Photo.DateTimeOriginal Ascii 2024:01:01 12:03:06"_s}));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    QVERIFY(f.window->SelectTab(u"Date"_s));
    f.Find<QComboBox>("cmbDtSource")->setCurrentText(u"Date Taken"_s);
    f.Find<QComboBox>("cmbDtPart3")->setCurrentText(u"ss"_s);
    f.Click("cmdPreview");
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.NewNames(), u"01Jan05.jpg,01Jan05.jpg,01Jan06.jpg"_s);
    QCOMPARE(f.Grid().ConflictLevelOf(1), FileGridModel::ConflictLevel::Blocks);
    QCOMPARE(f.Grid().ConflictReason(2), u"same new name as row 1"_s);
    QCOMPARE(f.Grid().ConflictLevelOf(3), FileGridModel::ConflictLevel::None);

    // Apply renames the one that is free and leaves the two alone.
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), (QStringList {u"01Jan06.jpg"_s, u"a.jpg"_s, u"b.jpg"_s}));
}

void TestFrmMainRuleExtras::ruleSetSavedLoadedAndDeleted()
{
    MainWindowFixture f;
    f.Start({u"a.txt"_s});
    QCOMPARE(RuleSetItems(f), QStringList {u"(none)"_s});

    QVERIFY(f.window->SelectTab(u"ReplaceRemove"_s));
    f.Find<QRadioButton>("optRemove")->click();
    f.Find<QCheckBox>("chkRegularExpression")->click();
    f.Find<QCheckBox>("chkAllOccurance")->click();
    TypeInto(f, "txtReplaceThis", u" \\d+ "_s);
    f.prompter.textAnswers = {u"  Numbers & more "_s};
    Trigger(f, "mnuSaveRuleSet");
    QCOMPARE(
        f.prompter.asked.constLast(), (QStringList {u"dlgSaveRuleSet"_s, u"Rule set &name:"_s, u"Save Rule Set"_s}));
    QVERIFY(f.prompter.messages.isEmpty());

    QVERIFY(f.window->SelectTab(u"Date"_s));
    f.Find<QComboBox>("cmbDtSource")->setCurrentText(u"File Modified"_s);
    f.Find<QComboBox>("cmbDtPart3")->setCurrentText(u"nn"_s);
    f.prompter.textAnswers = {u"Times"_s};
    Trigger(f, "mnuSaveRuleSet");
    QCOMPARE(RuleSetItems(f), (QStringList {u"Times"_s, u"Numbers && more"_s}));

    // Back to the defaults, then each set brings its tab and values back,
    // with the controls that follow them.
    f.Click("cmdReset");
    QVERIFY(f.window->SelectTab(u"ReplaceRemove"_s));
    f.Click("cmdReset");
    QVERIFY(f.window->SelectTab(u"General"_s));
    f.window->RuleSetsMenu()->actions().at(1)->trigger();
    QCOMPARE(f.window->SelectedTabKey(), u"ReplaceRemove"_s);
    QVERIFY(f.Find<QRadioButton>("optRemove")->isChecked());
    QVERIFY(!f.Enabled("txtReplaceWith"));
    QVERIFY(f.Find<QCheckBox>("chkRegularExpression")->isChecked());
    QVERIFY(f.Find<QCheckBox>("chkAllOccurance")->isChecked());
    QVERIFY(!f.Enabled("txtOccuranceCount"));
    QCOMPARE(f.Text("txtReplaceThis"), u" \\d+ "_s);

    QVERIFY(f.window->LoadRuleSet(u"times"_s));
    QCOMPARE(f.window->SelectedTabKey(), u"Date"_s);
    QCOMPARE(f.Find<QComboBox>("cmbDtSource")->currentText(), u"File Modified"_s);
    QCOMPARE(f.Find<QComboBox>("cmbDtPart3")->currentText(), u"nn"_s);
    QVERIFY(!f.Enabled("dtpStartDate"));
    QVERIFY(f.prompter.messages.isEmpty());

    f.prompter.textAnswers = {u"Times"_s};
    Trigger(f, "mnuDeleteRuleSet");
    QCOMPARE(f.prompter.offered, (QStringList {u"Times"_s, u"Numbers & more"_s}));
    QCOMPARE(RuleSetItems(f), QStringList {u"Numbers && more"_s});
    QVERIFY(!f.window->LoadRuleSet(u"Times"_s));
    QCOMPARE(f.prompter.LastText(), u"There is no rule set named \"Times\"."_s);
}

void TestFrmMainRuleExtras::ruleSetNameReplacedOnlyWhenAgreed()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectTab(u"PrefixSuffix"_s));
    TypeInto(f, "txtPrefix", u"old_"_s);
    f.prompter.textAnswers = {u"Weekly"_s};
    Trigger(f, "mnuSaveRuleSet");

    TypeInto(f, "txtPrefix", u"new_"_s);
    f.prompter.textAnswers = {u"WEEKLY"_s};
    f.prompter.answers = {Prompter::Answer::No};
    Trigger(f, "mnuSaveRuleSet");
    QCOMPARE(f.prompter.LastText(), u"A rule set named \"Weekly\" already exists.\r\n\r\nDo you want to replace it?"_s);
    // Replacing loses the old set: Enter answers No.
    QCOMPARE(f.prompter.messages.constLast().buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(ReadRuleSets(RuleSetsFile(f)).Sets.constFirst().Controls.TxtPrefix, u"old_"_s);

    f.prompter.textAnswers = {u"WEEKLY"_s};
    f.prompter.answers = {Prompter::Answer::Yes};
    Trigger(f, "mnuSaveRuleSet");
    const RuleSetList list = ReadRuleSets(RuleSetsFile(f));
    QCOMPARE(list.Sets.size(), 1);
    QCOMPARE(list.Sets.constFirst().Name, u"WEEKLY"_s);
    QCOMPARE(list.Sets.constFirst().Controls.TxtPrefix, u"new_"_s);

    // A name that cannot name a set is refused; a cancelled question does nothing.
    f.prompter.textAnswers = {u"a[b]"_s};
    Trigger(f, "mnuSaveRuleSet");
    QCOMPARE(f.prompter.LastText(), u"A rule set name cannot hold \"[\", \"]\" or a line break."_s);
    const qsizetype shown = f.prompter.messages.size();
    Trigger(f, "mnuSaveRuleSet");
    QCOMPARE(f.prompter.messages.size(), shown);
    QCOMPARE(ReadRuleSets(RuleSetsFile(f)).Sets.size(), 1);
}

void TestFrmMainRuleExtras::damagedRuleSetsAreNamed()
{
    MainWindowFixture f;
    f.Start({});
    QFile file(RuleSetsFile(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Good]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\n"
               "[Broken]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"p_\"\ntxtColour=red\n");
    file.close();
    QCOMPARE(RuleSetItems(f), QStringList {u"Good"_s});
    QVERIFY(f.window->LoadRuleSet(u"Good"_s));
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.LastText(), u"These rule sets could not be read and were skipped: \"Broken\"."_s);
    QCOMPARE(f.Text("txtPrefix"), u"p_"_s);
}

void TestFrmMainRuleExtras::ruleSetKeepsItsFilterPattern()
{
    MainWindowFixture f;
    f.Start({u"a.txt"_s, u"b.doc"_s, u"c.TXT"_s});
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    auto commit = [&](const QString& pattern) {
        combo->setFocus();
        combo->setEditText(pattern);
        QTest::keyClick(combo, Qt::Key_Return);
    };
    commit(u"*.txt"_s);
    QCOMPARE(f.Names(), u"a.txt,c.TXT"_s);
    QVERIFY(f.window->SelectTab(u"PrefixSuffix"_s));
    TypeInto(f, "txtPrefix", u"p_"_s);
    f.prompter.textAnswers = {u"Texts"_s};
    Trigger(f, "mnuSaveRuleSet");
    QCOMPARE(ReadRuleSets(RuleSetsFile(f)).Sets.constFirst().FilterPattern, u"*.txt"_s);

    commit(u"*.*"_s);
    QCOMPARE(f.Names(), u"a.txt,b.doc,c.TXT"_s);
    f.SetChecks(u"122"_s);
    QVERIFY(f.window->LoadRuleSet(u"Texts"_s));
    QCOMPARE(combo->currentText(), u"*.txt"_s);
    QCOMPARE(f.Names(), u"a.txt,c.TXT"_s);
    QCOMPARE(f.Checks(), u"11"_s);

    // The same pattern again: the list and its check marks stay as they are.
    f.SetChecks(u"21"_s);
    QVERIFY(f.window->LoadRuleSet(u"Texts"_s));
    QCOMPARE(f.Checks(), u"21"_s);
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestFrmMainRuleExtras::resetAfterALoadedSetGivesTheDefaults_data()
{
    QTest::addColumn<QString>("tab");
    for (const char* tab : {"AlphaNumeric", "InsertDelete", "ReplaceRemove", "PrefixSuffix", "Date", "General"})
        QTest::newRow(tab) << QString::fromLatin1(tab);
}

// A set with values other than the defaults, loaded and then reset: the tab
// reads as it did when the window opened, the controls that follow others
// included. ("Include Extension" is left out: Reset does not touch it.)
void TestFrmMainRuleExtras::resetAfterALoadedSetGivesTheDefaults()
{
    QFETCH(QString, tab);
    MainWindowFixture f;
    f.Start({u"a.txt"_s});
    QVERIFY(f.window->SelectTab(tab));
    const QList<QPair<QString, QString>> defaults = RuleSetValues(f.window->ReadRuleControls());

    RuleControls c = f.window->ReadRuleControls();
    c.OptNumeric = false;
    c.OptDecrement = true;
    c.ChkInsertAfter = true;
    c.TxtStartWith = u"aa"_s;
    c.TxtIncrement = u"2"_s;
    c.TxtPadding = u"000"_s;
    c.OptInsert = false;
    c.TxtDelFromChar = u"3"_s;
    c.TxtDelNoOfChars = u"4"_s;
    c.OptReplace = false;
    c.ChkRegularExpression = true;
    c.TxtReplaceThis = u"(\\d+)"_s;
    c.ChkCaseSensitive = 1;
    c.ChkAllOccurance = 1;
    c.TxtPrefix = u"new_"_s;
    c.TxtSuffix = u"_v2"_s;
    c.CmbDtSource = u"Date Taken"_s;
    c.CmbDtPart3 = u"ss"_s;
    c.TxtDtPrefix = u"IMG_"_s;
    c.CmbNewFileNameFormat = u"Proper Case"_s;
    c.CmbExtensionFormat = u"Lower Case"_s;
    c.ChkRemoveExtension = true;
    const QString sets = RuleSetsFilePath(f.settingsDir.path() + u"/Settings.ini"_s);
    QVERIFY(SaveRuleSet(sets, u"Other"_s, c, u"*.txt"_s, QDateTime::currentDateTimeUtc()));
    QVERIFY(f.window->LoadRuleSet(u"Other"_s));
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE_NE(RuleSetValues(f.window->ReadRuleControls()), defaults);

    f.Click("cmdReset");
    QCOMPARE(RuleSetValues(f.window->ReadRuleControls()), defaults);
}

QTEST_MAIN(TestFrmMainRuleExtras)
#include "tst_frmmain_ruleextras.moc"
