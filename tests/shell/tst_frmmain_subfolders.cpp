// Apply with renaming in sub-folders switched on, through the real main
// window over a real folder tree.

#include "common/disksnapshot.h"
#include "frmmainfixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>

class TestMainWindowSubFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walkRenamesTwoLevelsAndRestartsNumbering();
    void walkFailureStopsApply();
    void answeringNoRenamesOnlyThePlan();
    void aSubFolderSwappedForALinkIsNotFollowed();
};

namespace {

// C holds c1.txt and c2.dat; A (a1.txt, a2.txt) with A1 (x.txt) and A2
// (y.txt, z.dat), A1 with A1x (deep.txt, one level too deep); B (b.dat, b.txt).
void MakeTree(MainWindowFixture& f)
{
    for (const char* folder : {"A/A1/A1x", "A/A2", "B"})
        QVERIFY(f.folder.AddFolder(QString::fromLatin1(folder)));
    for (const char* file : {"c1.txt", "c2.dat", "A/a1.txt", "A/a2.txt", "A/A1/x.txt", "A/A2/y.txt", "A/A2/z.dat",
             "A/A1/A1x/deep.txt", "B/b.dat", "B/b.txt"})
        QVERIFY(f.folder.AddFile(QString::fromLatin1(file), 1));
}

void CommitPattern(MainWindowFixture& f, const QString& pattern)
{
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    combo->setFocus();
    combo->setEditText(pattern);
    QTest::keyClick(combo, Qt::Key_Return);
}

} // namespace

void TestMainWindowSubFolders::walkRenamesTwoLevelsAndRestartsNumbering()
{
    MainWindowFixture f;
    MakeTree(f);
    f.settings.ApplyInSubFolder = true;
    f.Start({});
    CommitPattern(f, QStringLiteral("*.txt"));
    QCOMPARE(f.Names(), QStringLiteral("c1.txt"));

    f.Box("txtStartWith")->clear();
    QTest::keyClicks(f.Box("txtStartWith"), QStringLiteral("1"));
    f.Click("cmdPreview");
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");

    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().buttons, Prompter::Buttons::YesNoDefaultNo);
    // A, A/A1, A/A2 and B; A/A1/A1x lies deeper than the walk goes.
    QVERIFY(f.prompter.messages.first().text.endsWith(
        QStringLiteral("Sub Folders?\r\nThis renames files in 4 sub folder(s).")));
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("1.txt"), QStringLiteral("c2.dat")}));
    QCOMPARE(f.folder.Names(QStringLiteral("A")), (QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}));
    QCOMPARE(f.folder.Names(QStringLiteral("A/A1")), QStringList {QStringLiteral("1.txt")});
    QCOMPARE(f.folder.Names(QStringLiteral("A/A2")), (QStringList {QStringLiteral("1.txt"), QStringLiteral("2.dat")}));
    QCOMPARE(f.folder.Names(QStringLiteral("A/A1/A1x")), QStringList {QStringLiteral("deep.txt")});
    QCOMPARE(f.folder.Names(QStringLiteral("B")), (QStringList {QStringLiteral("1.dat"), QStringLiteral("2.txt")}));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("8 file(s) renamed successfully."));
    // "Show Details..." lists each sub-folder file with its new name, in the
    // walk's order; the numbering starts afresh in each folder.
    QCOMPARE(f.prompter.details,
        QStringLiteral("A/a1.txt -> A/1.txt\nA/a2.txt -> A/2.txt\nA/A1/x.txt -> A/A1/1.txt\nA/A2/y.txt -> "
                       "A/A2/1.txt\nA/A2/z.dat -> A/A2/2.dat\nB/b.dat -> B/1.dat\nB/b.txt -> B/2.txt"));

    // Undo covers the current folder's plan only.
    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("c1.txt"), QStringLiteral("c2.dat")}));
    QCOMPARE(f.folder.Names(QStringLiteral("B")), (QStringList {QStringLiteral("1.dat"), QStringLiteral("2.txt")}));
}

void TestMainWindowSubFolders::walkFailureStopsApply()
{
    // Counted by days from 29 December 9999, the dates run out after the
    // third file: the current folder's two files and those of A and A/A1
    // get theirs, A/A2's fourth file has none.
    MainWindowFixture f;
    MakeTree(f);
    for (const char* file : {"A/A2/w1.txt", "A/A2/w2.txt"})
        QVERIFY(f.folder.AddFile(QString::fromLatin1(file), 1));
    f.settings.ApplyInSubFolder = true;
    f.Start({});
    QVERIFY(f.window->SelectTab(QStringLiteral("Date")));
    f.Find<QDateTimeEdit>("dtpStartDate")->setDate(QDate(9999, 12, 29));
    f.Click("cmdPreview");
    QCOMPARE(f.Grid().TextMatrix(2, FileGridModel::ColNewFileName), QStringLiteral("30Dec9999.dat"));
    QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());

    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");

    QCOMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(f.prompter.messages.first().buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(f.prompter.LastText(),
        QStringLiteral("Unable to rename sub folder files.\r\n\r\nThe date lies outside 1 January 100 to 31 "
                       "December 9999."));
    QCOMPARE(f.prompter.messages.last().icon, Prompter::Icon::Critical);
    // The folders before the failing one are renamed, and in it the files
    // that got a name; nothing after it, nor the current folder's plan.
    QCOMPARE(f.folder.Names(QStringLiteral("A")),
        (QStringList {QStringLiteral("29Dec9999.txt"), QStringLiteral("30Dec9999.txt")}));
    QCOMPARE(f.folder.Names(QStringLiteral("A/A1")), QStringList {QStringLiteral("29Dec9999.txt")});
    QCOMPARE(f.folder.Names(QStringLiteral("A/A2")),
        (QStringList {QStringLiteral("29Dec9999.txt"), QStringLiteral("30Dec9999.txt"), QStringLiteral("31Dec9999.txt"),
            QStringLiteral("z.dat")}));
    QCOMPARE(f.folder.Names(QStringLiteral("B")), (QStringList {QStringLiteral("b.dat"), QStringLiteral("b.txt")}));
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("c1.txt"), QStringLiteral("c2.dat")}));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Renaming Files..."));
    // A failed walk needs a new preview before the next Apply.
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("cmdUndo")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMainWindowSubFolders::answeringNoRenamesOnlyThePlan()
{
    MainWindowFixture f;
    MakeTree(f);
    f.settings.ApplyInSubFolder = true;
    f.Start({});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    f.Click("cmdPreview");
    f.prompter.answers = {Prompter::Answer::No};
    f.Click("cmdApply");

    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("p_c1.txt"), QStringLiteral("p_c2.dat")}));
    QCOMPARE(f.folder.Names(QStringLiteral("B")), (QStringList {QStringLiteral("b.dat"), QStringLiteral("b.txt")}));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("2 file(s) renamed successfully."));
}

void TestMainWindowSubFolders::aSubFolderSwappedForALinkIsNotFollowed()
{
    // A first Apply has walked A; then A is moved away and a link to a
    // folder outside takes its name. The second Apply renames only what is
    // inside the current folder.
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(QStringLiteral("A")));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("f.txt"), "f"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("A/a1.txt"), "a1"));
    TempFolder outside;
    QVERIFY(outside.AddFileWithText(QStringLiteral("o1.txt"), "o1"));
    QVERIFY(outside.AddFileWithText(QStringLiteral("o2.txt"), "o2"));
    TempFolder moved;
    f.settings.ApplyInSubFolder = true;
    f.Start({});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("x_"));
    f.Click("cmdPreview");
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(QStringLiteral("A")), QStringList {QStringLiteral("x_a1.txt")});

    QVERIFY(QDir().rename(f.folder.PathOf(QStringLiteral("A")), moved.PathOf(QStringLiteral("A"))));
    QVERIFY(QFile::link(outside.Path(), f.folder.PathOf(QStringLiteral("A"))));
    const DiskSnapshot outsideBefore = DiskSnapshot::Take(outside.Path());
    f.Click("cmdPreview");
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");

    // The first Apply's question only: the link is no sub-folder to walk, so
    // the second asks nothing.
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("1 file(s) renamed successfully."));
    QCOMPARE(f.folder.Names(), QStringList {QStringLiteral("x_x_f.txt")});
    const DiskSnapshot outsideAfter = DiskSnapshot::Take(outside.Path());
    QCOMPARE(DiskSnapshot::LostOrReplaced(outsideBefore, outsideAfter), QString());
    QCOMPARE(DiskSnapshot::Moves(outsideBefore, outsideAfter), QStringList());
    QCOMPARE(outsideAfter.Names(), (QStringList {QStringLiteral("o1.txt"), QStringLiteral("o2.txt")}));
}

QTEST_MAIN(TestMainWindowSubFolders)
#include "tst_frmmain_subfolders.moc"
