// Batches through the real main window: rows that show the names their files
// have, plans that a failed preview or a refilled grid leave behind, names
// without ".", the conflict marks with the "Conflicts" panel and Apply's
// question, swaps, and a current folder replaced after it was listed.

#include "frmmainfixture.h"
#include "shell/messageboxprompter.h"
#include "shell/widgets/colors.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

class TestMainWindowBatches : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void failedRenameShowsTheOldNameAndTheNextBatchRenamesThatFile();
    void failedUndoShowsTheNameTheFileKept();
    void failedPreviewLeavesNothingToApplyAndKeepsUndo();
    void patternCommitEmptiesThePlanAndUndoFindsTheRows();
    void unchangedPatternKeepsRowOrderAndChecks();
    void nameWithoutADotIsRenamed();
    void conflictsAreMarkedCountedAndAskedAbout();
    void swapAndShiftThroughTheWindow();
    void folderReplacedAfterListingRenamesNothing();
    void questionDefaultsToNo();
};

namespace {

void Prefix(MainWindowFixture& f, const QString& prefix)
{
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->clear();
    QTest::keyClicks(f.Box("txtPrefix"), prefix);
}

QString Conflicts(const MainWindowFixture& f)
{
    return f.window->PanelText(QStringLiteral("Conflicts"));
}

} // namespace

void TestMainWindowBatches::failedRenameShowsTheOldNameAndTheNextBatchRenamesThatFile()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "A"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "B"));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    // Another program takes a's new name before Apply.
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("x_a.txt"), "newcomer"));
    f.Click("cmdApply");
    QCOMPARE(f.NewNames(), QStringLiteral("Rename File (Error),Rename File (OK)"));
    QCOMPARE(f.Names(), QStringLiteral("a.txt,x_b.txt"));

    // The next batch takes the names the rows show: a.txt is renamed, the
    // newcomer is left alone.
    f.SetChecks(QStringLiteral("12"));
    Prefix(f, QStringLiteral("y_"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("y_a.txt,"));
    f.Click("cmdApply");
    QCOMPARE(f.folder.Contents(QStringLiteral("y_a.txt")), QByteArray("A"));
    QCOMPARE(f.folder.Contents(QStringLiteral("x_a.txt")), QByteArray("newcomer"));
    QCOMPARE(f.folder.Contents(QStringLiteral("x_b.txt")), QByteArray("B"));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowBatches::failedUndoShowsTheNameTheFileKept()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "newcomer")); // a's old name is taken again
    f.Click("cmdUndo");
    QCOMPARE(f.NewNames(), QStringLiteral("Undo (Error),Undo (OK)"));
    QCOMPARE(f.Names(), QStringLiteral("x_a.txt,b.txt"));
    QCOMPARE(f.folder.Contents(QStringLiteral("a.txt")), QByteArray("newcomer"));
    QVERIFY(f.folder.Exists(QStringLiteral("x_a.txt")));
}

void TestMainWindowBatches::failedPreviewLeavesNothingToApplyAndKeepsUndo()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QVERIFY(f.Enabled("cmdUndo"));

    // The date after 31 December 9999 does not exist: the run stops after
    // planning the first row, a name that is never shown.
    QVERIFY(f.window->SelectTab(QStringLiteral("Date")));
    f.Find<QDateTimeEdit>("dtpStartDate")->setDate(QDate(9999, 12, 31));
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.messages.size(), 1);
    QVERIFY(f.prompter.LastText().startsWith(QStringLiteral("Unable to generate new file name.")));
    QCOMPARE(f.NewNames(), QStringLiteral(",,"));
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(!f.window->Folder().CanApply());
    QVERIFY(!f.Enabled("cmdApply"));
    QVERIFY(f.Enabled("cmdUndo"));

    // Undo still renames back what Apply renamed.
    f.Click("cmdUndo");
    QCOMPARE(
        f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("3 file(s) renamed successfully."));
}

void TestMainWindowBatches::patternCommitEmptiesThePlanAndUndoFindsTheRows()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.doc"), QStringLiteral("c.txt")});
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    QVERIFY(f.Enabled("cmdApply"));
    combo->setEditText(QStringLiteral("*.txt"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(f.Names(), QStringLiteral("a.txt,c.txt"));
    QVERIFY(!f.Enabled("cmdApply"));
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(!f.window->Folder().CanApply());

    // After an Apply the rows are refilled: Undo renames by its list and
    // writes each status on the row that shows that file.
    combo->setEditText(QStringLiteral("*.*"));
    QTest::keyClick(combo, Qt::Key_Return);
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QCOMPARE(f.Names(), QStringLiteral("x_a.txt,x_b.doc,x_c.txt"));
    combo->setEditText(QStringLiteral("*.doc"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(f.Names(), QStringLiteral("x_b.doc"));
    QVERIFY(f.Enabled("cmdUndo"));
    f.Click("cmdUndo");
    QCOMPARE(
        f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.doc"), QStringLiteral("c.txt")}));
    QCOMPARE(f.Names(), QStringLiteral("b.doc"));
    QCOMPARE(f.NewNames(), QStringLiteral("Undo (OK)"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("3 file(s) renamed successfully."));
}

void TestMainWindowBatches::unchangedPatternKeepsRowOrderAndChecks()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    f.Grid().MoveRow(3, 1);
    f.SetChecks(QStringLiteral("121"));
    auto* combo = f.Find<QComboBox>("cmbFilterPattern");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(f.Names(), QStringLiteral("c.txt,a.txt,b.txt"));
    QCOMPARE(f.Checks(), QStringLiteral("121"));
}

void TestMainWindowBatches::nameWithoutADotIsRenamed()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("README"), "R"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "A"));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    Prefix(f, QStringLiteral("p"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("pa.txt,pREADME"));
    f.Click("cmdApply");
    QCOMPARE(f.folder.Contents(QStringLiteral("pREADME")), QByteArray("R"));

    QVERIFY(f.window->SelectTab(QStringLiteral("AlphaNumeric")));
    f.Box("txtStartWith")->clear();
    QTest::keyClicks(f.Box("txtStartWith"), QStringLiteral("1"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("1.txt,2"));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowBatches::conflictsAreMarkedCountedAndAskedAbout()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "A"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "B"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("xa.txt"), "kept"));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    QCOMPARE(Conflicts(f), QString());
    f.SetChecks(QStringLiteral("112")); // xa.txt stays: a's new name is taken
    Prefix(f, QStringLiteral("x"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("xa.txt,xb.txt,"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));
    QCOMPARE(Conflicts(f), QStringLiteral("1 conflict(s)"));
    const QModelIndex marked = f.Grid().index(0, FileGridModel::ColNewFileName);
    QCOMPARE(marked.data(Qt::ToolTipRole).toString(), QStringLiteral("xa.txt already exists"));
    const QColor colour = ColorFromNumber(marked.data(FileGridModel::ColorNumberRole).toInt());
    QCOMPARE(colour, QColor(255, 128, 0));
    QVERIFY(colour != QColor(255, 0, 0)); // not Apply's red
    QVERIFY(!f.Grid().index(1, FileGridModel::ColNewFileName).data(Qt::ToolTipRole).isValid());

    // No: nothing happens.
    f.prompter.answers = {Prompter::Answer::No};
    f.Click("cmdApply");
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.LastText(),
        QStringLiteral("1 of the planned names cannot be applied (see the marked rows). Rename the other files?"));
    QCOMPARE(f.prompter.messages.first().buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(
        f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("xa.txt")}));
    QVERIFY(f.Enabled("cmdApply"));
    QCOMPARE(f.NewNames(), QStringLiteral("xa.txt,xb.txt,"));

    // Yes: the marked row is not attempted and counts as skipped.
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");
    QCOMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(f.NewNames(), QStringLiteral("Rename File (Error),Rename File (OK),"));
    QCOMPARE(f.Grid().CellForeColor(1, FileGridModel::ColNewFileName), std::optional<qint32>(255));
    QCOMPARE(f.Names(), QStringLiteral("a.txt,xb.txt,xa.txt"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")),
        QStringLiteral("1 file(s) renamed successfully. 1 file(s) skipped."));
    QCOMPARE(Conflicts(f), QString());
    QCOMPARE(f.folder.Contents(QStringLiteral("xa.txt")), QByteArray("kept"));
    QCOMPARE(f.folder.Contents(QStringLiteral("a.txt")), QByteArray("A"));
}

void TestMainWindowBatches::swapAndShiftThroughTheWindow()
{
    // Numbered downwards from 2, files 1 and 2 trade names; numbered from 0,
    // 1..3 shift down by one. Neither asks anything.
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("1.txt"), "one"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("2.txt"), "two"));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    f.Box("txtStartWith")->clear();
    QTest::keyClicks(f.Box("txtStartWith"), QStringLiteral("2"));
    QTest::mouseClick(f.Find<QAbstractButton>("optDecrement"), Qt::LeftButton);
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("2.txt,1.txt"));
    QCOMPARE(Conflicts(f), QString());
    f.Click("cmdApply");
    QCOMPARE(f.folder.Contents(QStringLiteral("1.txt")), QByteArray("two"));
    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("one"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("2 file(s) renamed successfully."));
    f.Click("cmdUndo");
    QCOMPARE(f.folder.Contents(QStringLiteral("1.txt")), QByteArray("one"));
    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("two"));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowBatches::folderReplacedAfterListingRenamesNothing()
{
    MainWindowFixture f;
    f.Start({});
    const QString work = f.folder.PathOf(QStringLiteral("files"));
    QVERIFY(f.folder.AddFolder(QStringLiteral("files")));
    QVERIFY(f.folder.AddFolder(QStringLiteral("other")));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("files/a.txt"), "A"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("other/a.txt"), "other A"));
    QVERIFY(f.window->SelectFolder(work));
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    QVERIFY(QDir().rename(work, f.folder.PathOf(QStringLiteral("moved"))));
    QVERIFY(QFile::link(f.folder.PathOf(QStringLiteral("other")), work));
    f.Click("cmdApply");
    QCOMPARE(f.prompter.LastText(), QStringLiteral("The folder %1 has changed since it was listed.").arg(work));
    QCOMPARE(f.folder.Names(QStringLiteral("other")), QStringList {QStringLiteral("a.txt")});
    QCOMPARE(f.folder.Names(QStringLiteral("moved")), QStringList {QStringLiteral("a.txt")});
    QCOMPARE(f.NewNames(), QStringLiteral("x_a.txt"));
}

void TestMainWindowBatches::questionDefaultsToNo()
{
    // The real message box: No is the default and Escape's answer.
    MessageBoxPrompter prompter;
    bool defaultIsNo = false;
    bool escapeIsNo = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        escapeIsNo = box->escapeButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
    });
    const Prompter::Answer answer = prompter.Message(QStringLiteral("question"), QStringLiteral("Torvane"),
        Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo);
    QVERIFY(defaultIsNo);
    QVERIFY(escapeIsNo);
    QCOMPARE(answer, Prompter::Answer::No);
}

QTEST_MAIN(TestMainWindowBatches)
#include "tst_frmmain_batches.moc"
