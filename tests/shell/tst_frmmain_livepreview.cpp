// Preview while typing in the real main window: changes of the active tab,
// the checks and the row order preview by themselves once that setting is
// on; a failing one speaks in the "Message" panel and keeps Apply disabled.

#include "frmmainfixture.h"
#include "shell/filegridview.h"

#include <QPushButton>

class TestMainWindowLivePreview : public QObject {
    Q_OBJECT

private:
    static QString newNames(const MainWindowFixture& f)
    {
        QStringList out;
        for (int r = 1; r < f.Grid().Rows(); ++r)
            out << f.Grid().TextMatrix(r, FileGridModel::ColNewFileName);
        return out.join(QLatin1Char(','));
    }
    static bool applyEnabled(const MainWindowFixture& f) { return f.Find<QPushButton>("cmdApply")->isEnabled(); }

private Q_SLOTS:
    void offByDefault();
    void changesPreviewByThemselves();
    void failureSpeaksInThePanel();
    void applyCatchesUpFirst();
    void keepsTheWayBackAfterApply();
};

void TestMainWindowLivePreview::offByDefault()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    QVERIFY(!f.settings.PreviewWhileTyping);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    QTest::qWait(400); // well past the pause after which a live preview would run
    QCOMPARE(newNames(f), QString());
    QVERIFY(!applyEnabled(f));
}

void TestMainWindowLivePreview::changesPreviewByThemselves()
{
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = true;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    // Typing in the active tab.
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    QTRY_COMPARE(newNames(f), QStringLiteral("p_a.txt,p_b.txt,p_c.txt"));
    QVERIFY(applyEnabled(f));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));
    QVERIFY(f.prompter.messages.isEmpty());

    // A check mark.
    f.Grid().SetCheckState(2, FileGridModel::Unchecked);
    QTRY_COMPARE(newNames(f), QStringLiteral("p_a.txt,,p_c.txt"));

    // The row order: a row moved by Alt+Down takes the number of its new place.
    QVERIFY(f.window->SelectTab(QStringLiteral("AlphaNumeric")));
    QTRY_COMPARE(newNames(f), QStringLiteral("0.txt,,1.txt"));
    f.SetChecks(QStringLiteral("122"));
    QTRY_COMPARE(newNames(f), QStringLiteral("0.txt,,"));
    f.window->GridView()->setFocus();
    QTest::keyClick(f.window->GridView(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(f.Names(), QStringLiteral("b.txt,a.txt,c.txt"));
    f.SetChecks(QStringLiteral("111"));
    QTRY_COMPARE(newNames(f), QStringLiteral("0.txt,1.txt,2.txt"));
    QCOMPARE(f.Names(), QStringLiteral("b.txt,a.txt,c.txt"));
}

void TestMainWindowLivePreview::failureSpeaksInThePanel()
{
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = true;
    f.Start({QStringLiteral("a.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    QTRY_VERIFY(applyEnabled(f));
    // "Insert" with no text to insert does not pass the check of the tab.
    QVERIFY(f.window->SelectTab(QStringLiteral("InsertDelete")));
    QTRY_COMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Insert String must be entered."));
    QVERIFY(!applyEnabled(f));
    QVERIFY(f.prompter.messages.isEmpty());
    // The same with Preview pressed is a message box, as before.
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.LastText(), QStringLiteral("Insert String must be entered."));
}

// Apply pressed before the pause ran out renames what the latest change
// shows, not the preview before it.
void TestMainWindowLivePreview::applyCatchesUpFirst()
{
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = true;
    f.Start({QStringLiteral("a.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p"));
    QTRY_COMPARE(newNames(f), QStringLiteral("pa.txt"));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("q"));
    f.Click("cmdApply");
    QVERIFY(QFile::exists(f.folder.PathOf(QStringLiteral("pqa.txt"))));
    QCOMPARE(f.Names(), QStringLiteral("pqa.txt"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("1 file(s) renamed successfully."));
}

// A keystroke after Apply runs a preview while typing; it never takes Undo
// away. Undo then puts the batch back and drops the plan made from the names
// it changed. A pressed Preview still ends the way back.
void TestMainWindowLivePreview::keepsTheWayBackAfterApply()
{
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = true;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p"));
    QTRY_COMPARE(newNames(f), QStringLiteral("pa.txt,pb.txt"));
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("pa.txt"), QStringLiteral("pb.txt")}));
    auto* undo = f.Find<QPushButton>("cmdUndo");
    QVERIFY(undo->isEnabled());

    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("q"));
    QTRY_COMPARE(newNames(f), QStringLiteral("pqpa.txt,pqpb.txt"));
    QVERIFY(applyEnabled(f));
    QVERIFY(undo->isEnabled());
    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(!applyEnabled(f));
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(!f.window->Folder().CanApply());

    // Applied again, then Preview pressed: that preview ends the way back.
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("r"));
    QTRY_VERIFY(applyEnabled(f));
    f.Click("cmdApply");
    QVERIFY(undo->isEnabled());
    f.Click("cmdPreview");
    QVERIFY(!undo->isEnabled());
}

QTEST_MAIN(TestMainWindowLivePreview)
#include "tst_frmmain_livepreview.moc"
