// The one table of rule inputs: every control a rule tab reads is a field of
// the rule sets and the other way round, and every bound control of each tab
// keeps a value other than its default through Save Rule Set and a load.
#include "frmmainfixture.h"
#include "shell/tabs/ruletab.h"
#include "workflow/rulefields.h"

#include <QAction>
#include <QTabWidget>

class TestRuleFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyBoundControlIsAStoredField();
    void everyFieldSurvivesARuleSet_data();
    void everyFieldSurvivesARuleSet();
};

void TestRuleFields::everyBoundControlIsAStoredField()
{
    MainWindowFixture f;
    f.Start({});
    for (int i = 0; i < kRuleTabCount; ++i) {
        auto* tab = qobject_cast<RuleTab*>(f.Find<QTabWidget>("tabFN")->widget(i));
        QVERIFY(tab);
        QStringList bound = tab->BoundFieldNames();
        QStringList stored;
        for (const RuleInputField& field : RuleInputFields())
            if (field.Tab == RuleTabKey(i))
                stored << QString::fromLatin1(field.ObjectName);
        bound.sort();
        stored.sort();
        QCOMPARE(bound, stored);
        QVERIFY2(!stored.isEmpty(), qPrintable(RuleTabKeyText(RuleTabKey(i))));
    }
}

void TestRuleFields::everyFieldSurvivesARuleSet_data()
{
    QTest::addColumn<int>("tab");
    for (int i = 0; i < kRuleTabCount; ++i)
        QTest::newRow(qPrintable(RuleTabKeyText(RuleTabKey(i)))) << i;
}

// Each field of the tab gets a value other than the one it has now (another
// state, a digit, the last item, another day), is saved as a rule set, the
// tab is reset, and the set loaded: every field is back as it was saved.
void TestRuleFields::everyFieldSurvivesARuleSet()
{
    QFETCH(int, tab);
    MainWindowFixture f;
    f.Start({u"a.txt"_qs});
    const RuleTabKey key = RuleTabKey(tab);
    QVERIFY(f.window->SelectTab(RuleTabKeyText(key)));
    auto* panel = qobject_cast<RuleTab*>(f.Find<QTabWidget>("tabFN")->widget(tab));
    QVERIFY(panel);

    RuleControls wanted = f.window->ReadRuleControls();
    for (const RuleInputField& field : RuleInputFields()) {
        if (field.Tab != key)
            continue;
        switch (field.Kind) {
        case RuleInputKind::Flag: wanted.*field.Flag = !(wanted.*field.Flag); break;
        case RuleInputKind::Check: wanted.*field.Check = wanted.*field.Check == 1 ? 0 : 1; break;
        // A digit suits every box but an alphabetic start value.
        case RuleInputKind::Text:
            wanted.*field.Text = field.Text == &RuleControls::TxtStartWith && !wanted.OptNumeric ? u"c"_qs : u"7"_qs;
            break;
        case RuleInputKind::Choice: wanted.*field.Text = field.Choices(wanted).constLast(); break;
        case RuleInputKind::Date: wanted.*field.Day = QDate(2001, 2, 3); break;
        // Lines with a trailing space, a backslash, a no-break space and an empty last line.
        case RuleInputKind::Lines: wanted.*field.Text = u"7 \n\\8\u00a0\n"_qs; break;
        }
    }
    panel->Write(wanted);
    const RuleControls shown = f.window->ReadRuleControls();
    f.prompter.textAnswers = {u"every field"_qs};
    f.window->findChild<QAction*>(u"mnuSaveRuleSet"_qs)->trigger();
    f.window->ResetTab(RuleTabKeyText(key));
    QVERIFY(f.window->LoadRuleSet(u"every field"_qs));
    const RuleControls loaded = f.window->ReadRuleControls();
    QCOMPARE(loaded.Tab, key);
    int compared = 0;
    for (const RuleInputField& field : RuleInputFields()) {
        if (field.Tab != key)
            continue;
        const QString name = QString::fromLatin1(field.ObjectName);
        switch (field.Kind) {
        case RuleInputKind::Flag:
            QVERIFY2(shown.*field.Flag == wanted.*field.Flag, qPrintable(name));
            QVERIFY2(loaded.*field.Flag == shown.*field.Flag, qPrintable(name));
            break;
        case RuleInputKind::Check:
            QVERIFY2(shown.*field.Check == wanted.*field.Check, qPrintable(name));
            QVERIFY2(loaded.*field.Check == shown.*field.Check, qPrintable(name));
            break;
        case RuleInputKind::Text:
        case RuleInputKind::Choice:
        case RuleInputKind::Lines:
            QVERIFY2(shown.*field.Text == wanted.*field.Text, qPrintable(name + u": "_qs + shown.*field.Text));
            QCOMPARE(loaded.*field.Text, shown.*field.Text);
            break;
        case RuleInputKind::Date:
            QCOMPARE(shown.*field.Day, wanted.*field.Day);
            QCOMPARE(loaded.*field.Day, shown.*field.Day);
            break;
        }
        ++compared;
    }
    QVERIFY(compared > 0);
}

QTEST_MAIN(TestRuleFields)
#include "tst_rulefields.moc"
