#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "common/workflowbench.h"
#include "settings/globalsettings.h"
#include "workflow/commandreport.h"
#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"

#include <QtTest>

#include <memory>

namespace {

class BusyRecordingView : public WorkflowView {
public:
    void ShowStatusMessage(const QString& sData, const QString& sPanelKey) override
    {
        if (sPanelKey == QStringLiteral("Message"))
            messages.append(sData);
    }
    void SetBusy(bool busy) override
    {
        QVERIFY(busy != busyNow);
        busyNow = busy;
        ++busyChanges;
    }
    void SetApplyEnabled(bool enabled) override { applyEnabled = enabled; }
    void SetUndoEnabled(bool enabled) override { undoEnabled = enabled; }

    QString Message() const { return messages.isEmpty() ? QString() : messages.last(); }

    QStringList messages;
    bool busyNow = false;
    int busyChanges = 0;
    bool applyEnabled = false;
    bool undoEnabled = false;
};

// The window's session over a temporary folder, every row checked.
struct Fixture {
    TempFolder folder;
    GlobalSettingsRecord settings = WorkflowSettings();
    FileGridModel grid;
    FolderSession session {grid, settings};
    ScriptedPrompter ask;
    BusyRecordingView view;

    void List()
    {
        QVERIFY(session.Open(folder.Path()));
        grid.SetAllCheckStates(FileGridModel::Checked);
    }
    void Preview(const RuleArgs& args) { session.Preview(ask, view, args); }
    CommandReport Apply(bool subFolders = false) { return session.Apply(ask, view, subFolders); }
    CommandReport Undo() { return session.Undo(ask, view); }
    QString Cell(int row, int col) const { return grid.TextMatrix(row, col); }
};

RuleArgs prefix(const QString& text)
{
    return PrefixSuffixArgs {text, QString()};
}

RuleArgs numbers(int start)
{
    return NumericArgs {Decimal::FromInt(start), Decimal::FromInt(1), QString(), false, false, false};
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewShowsThePlanAndEnablesApply();
    void previewOfNoCheckedRowKeepsApplyDisabled();
    void previewFailureShowsWhyAndPlansNothing();
    void applyAndUndoAChain();
    void applyOfATargetTakenAfterThePreview();
    void applySummaries_data();
    void applySummaries();
    void applyRefusesNamesThatLeaveTheFolder();
    void applySubFolderQuestion_data();
    void applySubFolderQuestion();
    void applyWithoutSubFoldersAsksNothing();
    void undoOfAnEmptyListClearsTheMessage();
};

void TestCommands::previewShowsThePlanAndEnablesApply()
{
    Fixture f;
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(f.folder.AddFile(QString::fromLatin1(n)));
    f.List();
    f.grid.SetCheckState(2, FileGridModel::Unchecked);
    f.view.undoEnabled = true;

    f.Preview(prefix(QStringLiteral("x_")));

    QCOMPARE(f.Cell(1, 2), QStringLiteral("x_a.txt"));
    QCOMPARE(f.Cell(2, 2), QString());
    QCOMPARE(f.Cell(3, 2), QStringLiteral("x_c.txt"));
    QCOMPARE(f.grid.CellForeColor(1, FileGridModel::ColNewFileName), std::nullopt);
    QCOMPARE(f.view.messages, (QStringList {QStringLiteral("Generating Preview..."), QStringLiteral("Done.")}));
    QVERIFY(f.view.applyEnabled);
    QVERIFY(f.session.CanApply());
    QVERIFY(!f.view.undoEnabled);
    QVERIFY(!f.view.busyNow);
    QVERIFY(f.ask.messages.isEmpty());
}

void TestCommands::previewOfNoCheckedRowKeepsApplyDisabled()
{
    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    f.List();
    f.grid.SetAllCheckStates(FileGridModel::Unchecked);
    f.view.applyEnabled = true;
    f.Preview(prefix(QStringLiteral("x_")));
    QCOMPARE(f.view.Message(), QStringLiteral("Done."));
    QVERIFY(!f.view.applyEnabled);
    QCOMPARE(f.Apply().Refused, Refusal::NothingToDo);
}

void TestCommands::previewFailureShowsWhyAndPlansNothing()
{
    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    QVERIFY(f.folder.AddFile(QStringLiteral("b.txt")));
    f.List();
    f.Preview(prefix(QStringLiteral("x_")));
    QVERIFY(f.view.applyEnabled);
    f.view.undoEnabled = true;

    // The second file's date lies past the last day there is.
    DateArgs last;
    last.Start = QDate(9999, 12, 31);
    last.Period = QStringLiteral("D");
    last.Part1 = QStringLiteral("YYYY");
    f.Preview(last);

    QCOMPARE(f.ask.messages.size(), 1);
    QVERIFY2(f.ask.LastText().startsWith(QStringLiteral("Unable to generate new file name.\r\n\r\n")),
        qPrintable(f.ask.LastText()));
    QCOMPARE(f.ask.messages.first().icon, Prompter::Icon::Critical);
    QCOMPARE(f.ask.messages.first().title, QStringLiteral("Torvane"));
    QCOMPARE(f.view.Message(), QStringLiteral("Generating Preview..."));
    QCOMPARE(f.Cell(1, 2), QString());
    // Nothing the failed run left is applied; Undo keeps its state.
    QVERIFY(!f.view.applyEnabled);
    QVERIFY(f.view.undoEnabled);
    QVERIFY(f.session.PlannedNames().empty());
    QVERIFY(!f.view.busyNow);
}

void TestCommands::applyAndUndoAChain()
{
    Fixture f;
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("1.txt"), "one"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("2.txt"), "two"));
    f.List();
    f.Preview(numbers(2)); // 1.txt -> 2.txt while 2.txt -> 3.txt

    const CommandReport report = f.Apply();

    QVERIFY2(report.Ran(), qPrintable(QString::number(int(report.Refused)) + f.ask.LastText()));
    QCOMPARE(report.Count(RecordOutcome::Renamed), 2);
    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("one"));
    QCOMPARE(f.folder.Contents(QStringLiteral("3.txt")), QByteArray("two"));
    QVERIFY(!f.folder.Exists(QStringLiteral("1.txt")));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("2.txt"));
    QCOMPARE(f.Cell(2, 0), QStringLiteral("3.txt"));
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (OK)"));
    QCOMPARE(f.view.messages.mid(2),
        (QStringList {
            QString(), QStringLiteral("Renaming Files..."), QStringLiteral("2 file(s) renamed successfully.")}));
    QVERIFY(!f.view.applyEnabled);
    QVERIFY(f.view.undoEnabled);

    const CommandReport back = f.Undo();

    QCOMPARE(back.Kind, BatchKind::Undo);
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}));
    QCOMPARE(f.folder.Contents(QStringLiteral("1.txt")), QByteArray("one"));
    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("two"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("1.txt"));
    QCOMPARE(f.Cell(2, 2), QStringLiteral("Undo (OK)"));
    QCOMPARE(f.view.messages.mid(5),
        (QStringList {
            QString(), QStringLiteral("Undoing Rename Files..."), QStringLiteral("2 file(s) renamed successfully.")}));
    QVERIFY(!f.view.undoEnabled);
    QVERIFY(!f.view.busyNow);
}

void TestCommands::applyOfATargetTakenAfterThePreview()
{
    Fixture f;
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "a"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "b"));
    f.List();
    f.Preview(prefix(QStringLiteral("x")));
    // The name is taken after the check: the rename never replaces it.
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("xa.txt"), "taken"));

    const CommandReport report = f.Apply();

    QVERIFY2(report.Ran(), qPrintable(QString::number(int(report.Refused)) + f.ask.LastText()));
    QCOMPARE(f.folder.Contents(QStringLiteral("a.txt")), QByteArray("a"));
    QCOMPARE(f.folder.Contents(QStringLiteral("xa.txt")), QByteArray("taken"));
    QCOMPARE(f.folder.Contents(QStringLiteral("xb.txt")), QByteArray("b"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("a.txt")); // the name the file kept
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (Error)"));
    QCOMPARE(f.grid.CellForeColor(1, FileGridModel::ColNewFileName), std::optional<qint32>(255));
    QCOMPARE(f.grid.OutcomeReason(1), QStringLiteral("xa.txt already exists"));
    QCOMPARE(report.Outcomes, (std::vector<RecordOutcome> {RecordOutcome::Failed, RecordOutcome::Renamed}));
    QCOMPARE(report.Reasons.value(0), QStringLiteral("xa.txt already exists"));
    QCOMPARE(f.view.Message(), QStringLiteral("1 file(s) renamed successfully. Unable to rename 1 file(s)"));

    // Only what was renamed goes back.
    f.Undo();
    QCOMPARE(
        f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("xa.txt")}));
    QCOMPARE(f.folder.Contents(QStringLiteral("xa.txt")), QByteArray("taken"));
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (Error)"));
    // The red marks of the Apply are reset when Undo starts.
    QCOMPARE(f.grid.CellForeColor(1, FileGridModel::ColNewFileName), std::nullopt);
    QCOMPARE(f.grid.OutcomeReason(1), QString());
    QCOMPARE(f.Cell(2, 2), QStringLiteral("Undo (OK)"));
    QCOMPARE(f.view.Message(), QStringLiteral("1 file(s) renamed successfully."));
}

void TestCommands::applySummaries_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("summary");

    QTest::newRow("one-renamed") << 1 << 0 << QStringLiteral("1 file(s) renamed successfully.");
    QTest::newRow("both-counts") << 2 << 1
                                 << QStringLiteral("2 file(s) renamed successfully. Unable to rename 1 file(s)");
    QTest::newRow("all-failed") << 0 << 3 << QStringLiteral(" Unable to rename 3 file(s)");
}

void TestCommands::applySummaries()
{
    QFETCH(int, existing);
    QFETCH(int, missing);
    QFETCH(QString, summary);

    Fixture f;
    for (int i = 0; i < existing; ++i)
        QVERIFY(f.folder.AddFile(QStringLiteral("e%1.txt").arg(i)));
    for (int i = 0; i < missing; ++i)
        QVERIFY(f.folder.AddFile(QStringLiteral("gone%1.txt").arg(i)));
    f.List();
    f.Preview(prefix(QStringLiteral("r")));
    // Files that vanish after the preview fail at Apply.
    for (int i = 0; i < missing; ++i)
        QVERIFY(QFile::remove(f.folder.PathOf(QStringLiteral("gone%1.txt").arg(i))));

    const CommandReport report = f.Apply();

    QCOMPARE(f.view.Message(), summary);
    QCOMPARE(report.Count(RecordOutcome::Renamed), existing);
    QCOMPARE(report.Count(RecordOutcome::Failed), missing);
    QCOMPARE(SummaryText(report), summary);
    QVERIFY(f.view.undoEnabled);
    QVERIFY(!f.view.applyEnabled);
}

void TestCommands::applyRefusesNamesThatLeaveTheFolder()
{
    Fixture f;
    QVERIFY(f.folder.AddFolder(QStringLiteral("sub")));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "a"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "b"));
    f.List();
    f.Preview(prefix(QStringLiteral("sub/")));
    QCOMPARE(f.grid.ConflictReason(1), QStringLiteral("holds \"/\""));
    f.ask.answers = {Prompter::Answer::Yes};

    const CommandReport report = f.Apply();

    QCOMPARE(f.ask.questions, QList<Prompter::Question> {Prompter::Question::BlockedNames});
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(f.folder.Names(QStringLiteral("sub")).isEmpty());
    QCOMPARE(report.Count(RecordOutcome::Blocked), 2);
    // Left alone by the user's Yes: skipped, not failed.
    QCOMPARE(f.view.Message(), QStringLiteral("2 file(s) skipped."));
}

void TestCommands::applySubFolderQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("walkFails");
    QTest::addColumn<bool>("planApplied");

    QTest::newRow("no-skips-only-the-sub-folders") << false << false << true;
    QTest::newRow("yes-and-success") << true << false << true;
    QTest::newRow("yes-and-failure-stops-apply") << true << true << false;
}

void TestCommands::applySubFolderQuestion()
{
    QFETCH(bool, yes);
    QFETCH(bool, walkFails);
    QFETCH(bool, planApplied);

    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    QVERIFY(f.folder.AddFolder(QStringLiteral("sub")));
    // Four files in the sub-folder; with the failing rule there is no date
    // after the second of them.
    for (const char* n : {"sub/1.txt", "sub/2.txt", "sub/3.txt", "sub/4.txt"})
        QVERIFY(f.folder.AddFile(QString::fromLatin1(n)));
    f.List();
    DateArgs dates;
    dates.Start = walkFails ? QDate(9999, 12, 30) : QDate(2026, 1, 1);
    dates.Period = QStringLiteral("D");
    dates.Part1 = QStringLiteral("YYYY");
    dates.Part2 = QStringLiteral("MM");
    dates.Part3 = QStringLiteral("DD");
    f.Preview(dates);
    QVERIFY2(f.ask.messages.isEmpty(), qPrintable(f.ask.LastText()));
    f.ask.answers = {yes ? Prompter::Answer::Yes : Prompter::Answer::No};

    const CommandReport report = f.Apply(true);

    // The question as it always read, one line with the number of sub-folders
    // after it, and No as its default; its details list what the walk renames.
    QCOMPARE(f.ask.questions.first(), Prompter::Question::SubFolders);
    QCOMPARE(f.ask.messages.first().text,
        QStringLiteral("Files renamed in Sub Folders can't be undo.\r\n\r\nAre sure to rename files in Sub "
                       "Folders?\r\nThis renames files in 1 sub folder(s)."));
    QCOMPARE(f.ask.messages.first().buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(f.ask.messages.first().icon, Prompter::Icon::Critical);
    QVERIFY(f.ask.details.startsWith(QStringLiteral("sub/1.txt -> sub/")));
    QCOMPARE(report.SubFolders.Walked, yes);
    QCOMPARE(f.folder.Exists(QStringLiteral("a.txt")), !planApplied);
    QVERIFY(!f.view.busyNow);
    if (planApplied) {
        QCOMPARE(f.view.Message(),
            yes ? QStringLiteral("5 file(s) renamed successfully.")
                : QStringLiteral("1 file(s) renamed successfully."));
        QCOMPARE(f.folder.Exists(QStringLiteral("sub/1.txt")), !yes);
        QVERIFY(f.view.undoEnabled);
    } else {
        QVERIFY2(f.ask.LastText().startsWith(QStringLiteral("Unable to rename sub folder files.\r\n\r\n")),
            qPrintable(f.ask.LastText()));
        QCOMPARE(f.view.Message(), QStringLiteral("Renaming Files..."));
        // The names made before the failure were renamed, no more.
        QCOMPARE(f.folder.Names(QStringLiteral("sub")),
            (QStringList {QStringLiteral("3.txt"), QStringLiteral("4.txt"), QStringLiteral("99991230.txt"),
                QStringLiteral("99991231.txt")}));
        // Sub-folders renamed before the failure stay renamed: a second Apply
        // would rename them again, so it waits for a new preview.
        QVERIFY(!f.view.applyEnabled);
        QVERIFY(!f.view.undoEnabled);
    }
}

void TestCommands::undoOfAnEmptyListClearsTheMessage()
{
    Fixture f;
    f.view.undoEnabled = true;
    f.view.messages.append(QStringLiteral(" Unable to rename 3 file(s)"));
    QCOMPARE(f.Undo().Refused, Refusal::NothingToDo);
    QCOMPARE(f.view.Message(), QString());
    QVERIFY(!f.view.undoEnabled);
}

// With the sub-folder setting on but no sub-folder to walk, Apply asks
// nothing and renames the plan.
void TestCommands::applyWithoutSubFoldersAsksNothing()
{
    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    f.List();
    f.Preview(prefix(QStringLiteral("b")));
    const CommandReport report = f.Apply(true);
    QVERIFY(f.ask.messages.isEmpty());
    QVERIFY(!report.SubFolders.Asked);
    QVERIFY(f.folder.Exists(QStringLiteral("ba.txt")));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
