#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "workflow/commands.h"

#include <QtTest>

#include <memory>

namespace {

class RecordingView : public WorkflowView {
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

struct Fixture {
    FileGridModel grid;
    RenameSession session;
    ScriptedPrompter ask;
    RecordingView view;
    TempFolder folder;
    Workbench bench {grid, session, ask, view, folder.Path(), 0};

    // One grid row and one plan record per (old, new) pair.
    void Plan(const QList<QPair<QString, QString>>& renames)
    {
        grid.SetRows(1 + static_cast<int>(renames.size()));
        int row = 1;
        for (const auto& [from, to] : renames) {
            grid.SetTextMatrix(row, FileGridModel::ColFileName, from);
            grid.SetTextMatrix(row, FileGridModel::ColNewFileName, to);
            session.Plan.Add({from, to, row});
            ++row;
        }
    }
    QString Cell(int row, int col) const { return grid.TextMatrix(row, col); }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewCopiesThePlanAndEnablesApply();
    void previewOfAnEmptyPlanKeepsApplyDisabled();
    void previewFailurePaths_data();
    void previewFailurePaths();
    void applyAndUndoAChain();
    void applyMarksAnExistingTargetAndKeepsItOutOfUndo();
    void applySummaries_data();
    void applySummaries();
    void applyRefusesNamesThatLeaveTheFolder();
    void applyOnAGridRefilledWithFewerRows();
    void applySubFolderQuestion_data();
    void applySubFolderQuestion();
    void applyWithoutSubFoldersAsksNothing();
    void undoOfAnEmptyListClearsTheMessage();
};

void TestCommands::previewCopiesThePlanAndEnablesApply()
{
    Fixture f;
    f.grid.SetRows(4);
    for (int r = 1; r <= 3; ++r)
        f.grid.SetTextMatrix(r, FileGridModel::ColNewFileName, QStringLiteral("stale"));
    f.grid.SetCellForeColor(2, FileGridModel::ColNewFileName, 255);
    f.view.undoEnabled = true;

    RunPreviewCommand(f.bench, [&] {
        f.session.ResetRenamedFiles();
        f.session.Plan.Add({QStringLiteral("a.txt"), QStringLiteral("x_a.txt"), 1});
        f.session.Plan.Add({QStringLiteral("c.txt"), QStringLiteral("x_c.txt"), 3});
        return true;
    });

    QCOMPARE(f.Cell(1, 2), QStringLiteral("x_a.txt"));
    QCOMPARE(f.Cell(2, 2), QString());
    QCOMPARE(f.Cell(3, 2), QStringLiteral("x_c.txt"));
    QCOMPARE(f.grid.CellForeColor(2, FileGridModel::ColNewFileName), std::optional<qint32>(0));
    QCOMPARE(
        f.view.messages, (QStringList {QString(), QStringLiteral("Generating Preview..."), QStringLiteral("Done.")}));
    QVERIFY(f.view.applyEnabled);
    QVERIFY(!f.view.undoEnabled);
    QVERIFY(!f.view.busyNow);
    QVERIFY(f.ask.messages.isEmpty());
}

void TestCommands::previewOfAnEmptyPlanKeepsApplyDisabled()
{
    Fixture f;
    f.view.applyEnabled = true;
    RunPreviewCommand(f.bench, [&] {
        f.session.ResetRenamedFiles();
        return true;
    });
    QCOMPARE(f.view.Message(), QStringLiteral("Done."));
    QVERIFY(!f.view.applyEnabled);
}

void TestCommands::previewFailurePaths_data()
{
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("shown");

    QTest::newRow("generator-failure") << QStringLiteral("Unable to generate new file name.\r\n\r\nno dot") << false
                                       << QStringLiteral("Unable to generate new file name.\r\n\r\nno dot");
    QTest::newRow("refusal-without-earlier-error")
        << QString() << false << QStringLiteral("Unable to generate new file name.\r\n\r\n");
    QTest::newRow("conversion-failure") << QString() << true
                                        << QStringLiteral("Unable to generate new file name.\r\n\r\nOverflow");
    QTest::newRow("conversion-failure-shows-earlier-error")
        << QStringLiteral("earlier") << true << QStringLiteral("earlier");
}

void TestCommands::previewFailurePaths()
{
    QFETCH(QString, lastError);
    QFETCH(bool, throws);
    QFETCH(QString, shown);

    Fixture f;
    f.grid.SetRows(2);
    f.grid.SetTextMatrix(1, FileGridModel::ColNewFileName, QStringLiteral("old proposal"));
    f.session.Plan.Add({QStringLiteral("a.txt"), QStringLiteral("b.txt"), 1});
    f.view.applyEnabled = true;
    f.view.undoEnabled = true;

    RunPreviewCommand(f.bench, [&]() -> bool {
        f.session.LastErrorText = lastError;
        if (throws)
            throw WorkflowError(QStringLiteral("Overflow"));
        return false;
    });

    QCOMPARE(f.ask.messages.size(), 1);
    QCOMPARE(f.ask.LastText(), shown);
    QCOMPARE(f.ask.messages.first().icon, Prompter::Icon::Critical);
    QCOMPARE(f.ask.messages.first().title, QStringLiteral("Torvane"));
    QCOMPARE(f.view.Message(), QStringLiteral("Generating Preview..."));
    QCOMPARE(f.Cell(1, 2), QString());
    // Nothing the failed run left is applied; Undo keeps its state.
    QVERIFY(!f.view.applyEnabled);
    QVERIFY(f.view.undoEnabled);
    QCOMPARE(f.session.Plan.Count(), 0);
    QVERIFY(!f.view.busyNow);
}

void TestCommands::applyAndUndoAChain()
{
    Fixture f;
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("1.txt"), "one"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("2.txt"), "two"));
    f.Plan({{QStringLiteral("1.txt"), QStringLiteral("2.txt")}, {QStringLiteral("2.txt"), QStringLiteral("3.txt")}});

    RunApplyCommand(f.bench, false, [] { return true; });

    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("one"));
    QCOMPARE(f.folder.Contents(QStringLiteral("3.txt")), QByteArray("two"));
    QVERIFY(!f.folder.Exists(QStringLiteral("1.txt")));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("2.txt"));
    QCOMPARE(f.Cell(2, 0), QStringLiteral("3.txt"));
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (OK)"));
    QCOMPARE(f.view.messages,
        (QStringList {
            QString(), QStringLiteral("Renaming Files..."), QStringLiteral("2 file(s) renamed successfully.")}));
    QVERIFY(!f.view.applyEnabled);
    QVERIFY(f.view.undoEnabled);

    RunUndoCommand(f.bench);

    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}));
    QCOMPARE(f.folder.Contents(QStringLiteral("1.txt")), QByteArray("one"));
    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("two"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("1.txt"));
    QCOMPARE(f.Cell(2, 2), QStringLiteral("Undo (OK)"));
    QCOMPARE(f.view.messages.mid(3),
        (QStringList {
            QString(), QStringLiteral("Undoing Rename Files..."), QStringLiteral("2 file(s) renamed successfully.")}));
    QVERIFY(!f.view.undoEnabled);
    QVERIFY(!f.view.busyNow);
}

void TestCommands::applyMarksAnExistingTargetAndKeepsItOutOfUndo()
{
    Fixture f;
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "a"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "b"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("taken.txt"), "taken"));
    f.Plan({{QStringLiteral("a.txt"), QStringLiteral("taken.txt")},
        {QStringLiteral("b.txt"), QStringLiteral("new_b.txt")}});

    RunApplyCommand(f.bench, false, [] { return true; });

    QCOMPARE(f.folder.Contents(QStringLiteral("a.txt")), QByteArray("a"));
    QCOMPARE(f.folder.Contents(QStringLiteral("taken.txt")), QByteArray("taken"));
    QCOMPARE(f.folder.Contents(QStringLiteral("new_b.txt")), QByteArray("b"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("a.txt")); // the name the file kept
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (Error)"));
    QCOMPARE(f.grid.CellForeColor(1, FileGridModel::ColNewFileName), std::optional<qint32>(255));
    QCOMPARE(f.session.Plan.Count(), 1);
    QCOMPARE(f.session.Plan.Item(1).OriginalFile, QStringLiteral("b.txt"));
    QCOMPARE(f.view.Message(), QStringLiteral("1 file(s) renamed successfully. Unable to rename 1 file(s)"));

    RunUndoCommand(f.bench);
    QCOMPARE(f.folder.Names(),
        (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("taken.txt")}));
    QCOMPARE(f.folder.Contents(QStringLiteral("taken.txt")), QByteArray("taken"));
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (Error)"));
    // The red marks of the Apply are reset when Undo starts.
    QCOMPARE(f.grid.CellForeColor(1, FileGridModel::ColNewFileName), std::optional<qint32>(0));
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
    QTest::newRow("nothing-planned") << 0 << 0 << QString();
}

void TestCommands::applySummaries()
{
    QFETCH(int, existing);
    QFETCH(int, missing);
    QFETCH(QString, summary);

    Fixture f;
    QList<QPair<QString, QString>> renames;
    for (int i = 0; i < existing; ++i) {
        const QString name = QStringLiteral("e%1.txt").arg(i);
        QVERIFY(f.folder.AddFile(name));
        renames.append({name, QStringLiteral("r") + name});
    }
    for (int i = 0; i < missing; ++i)
        renames.append({QStringLiteral("gone%1.txt").arg(i), QStringLiteral("r%1.txt").arg(i)});
    f.Plan(renames);

    RunApplyCommand(f.bench, false, [] { return true; });

    QCOMPARE(f.view.Message(), summary);
    QCOMPARE(f.session.Plan.Count(), existing);
    QVERIFY(f.view.undoEnabled);
    QVERIFY(!f.view.applyEnabled);
}

void TestCommands::applyRefusesNamesThatLeaveTheFolder()
{
    Fixture f;
    QVERIFY(f.folder.AddFolder(QStringLiteral("sub")));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "a"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "b"));
    f.Plan({{QStringLiteral("a.txt"), QStringLiteral("sub/a.txt")}, {QStringLiteral("b.txt"), QStringLiteral("..")}});

    RunApplyCommand(f.bench, false, [] { return true; });

    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QVERIFY(f.folder.Names(QStringLiteral("sub")).isEmpty());
    QCOMPARE(f.view.Message(), QStringLiteral(" Unable to rename 2 file(s)"));
}

void TestCommands::applyOnAGridRefilledWithFewerRows()
{
    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    QVERIFY(f.folder.AddFile(QStringLiteral("b.txt")));
    f.Plan({{QStringLiteral("a.txt"), QStringLiteral("1.txt")}, {QStringLiteral("b.txt"), QStringLiteral("2.txt")}});
    f.grid.SetRows(2); // a pattern commit left one row

    RunApplyCommand(f.bench, false, [] { return true; });

    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}));
    QCOMPARE(f.Cell(1, 2), QStringLiteral("Rename File (OK)"));
    QCOMPARE(f.view.Message(), QStringLiteral("2 file(s) renamed successfully."));
}

void TestCommands::applySubFolderQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("passSucceeds");
    QTest::addColumn<bool>("passCalled");
    QTest::addColumn<bool>("planApplied");

    QTest::newRow("no-skips-only-the-sub-folders") << false << true << false << true;
    QTest::newRow("yes-and-success") << true << true << true << true;
    QTest::newRow("yes-and-failure-stops-apply") << true << false << true << false;
}

void TestCommands::applySubFolderQuestion()
{
    QFETCH(bool, yes);
    QFETCH(bool, passSucceeds);
    QFETCH(bool, passCalled);
    QFETCH(bool, planApplied);

    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    QVERIFY(f.folder.AddFolder(QStringLiteral("sub")));
    f.Plan({{QStringLiteral("a.txt"), QStringLiteral("b.txt")}});
    f.ask.answers = {yes ? Prompter::Answer::Yes : Prompter::Answer::No};
    f.view.applyEnabled = true;
    bool called = false;

    RunApplyCommand(f.bench, true, [&] {
        called = true;
        f.session.RenamedCount += 4; // the sub-folder files count in the summary
        if (!passSucceeds)
            f.session.LastErrorText = QStringLiteral("Unable to rename sub folder files.\r\n\r\nno dot");
        return passSucceeds;
    });

    // The question as it always read, one line with the number of sub-folders
    // after it, and No as its default.
    QCOMPARE(f.ask.messages.first().text,
        QStringLiteral("Files renamed in Sub Folders can't be undo.\r\n\r\nAre sure to rename files in Sub "
                       "Folders?\r\nThis renames files in 1 sub folder(s)."));
    QCOMPARE(f.ask.messages.first().buttons, Prompter::Buttons::YesNoDefaultNo);
    QCOMPARE(f.ask.messages.first().icon, Prompter::Icon::Critical);
    QCOMPARE(called, passCalled);
    QCOMPARE(f.folder.Exists(QStringLiteral("b.txt")), planApplied);
    QVERIFY(!f.view.busyNow);
    if (planApplied) {
        QCOMPARE(f.view.Message(),
            passCalled ? QStringLiteral("5 file(s) renamed successfully.")
                       : QStringLiteral("1 file(s) renamed successfully."));
        QVERIFY(f.view.undoEnabled);
    } else {
        QCOMPARE(f.ask.LastText(), QStringLiteral("Unable to rename sub folder files.\r\n\r\nno dot"));
        QCOMPARE(f.view.Message(), QStringLiteral("Renaming Files..."));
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
    RunUndoCommand(f.bench);
    QCOMPARE(f.view.Message(), QString());
    QVERIFY(!f.view.undoEnabled);
}

// With the sub-folder setting on but no sub-folder to walk, Apply asks
// nothing and renames the plan.
void TestCommands::applyWithoutSubFoldersAsksNothing()
{
    Fixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt")));
    f.Plan({{QStringLiteral("a.txt"), QStringLiteral("b.txt")}});
    f.view.applyEnabled = true;
    bool called = false;
    RunApplyCommand(f.bench, true, [&] {
        called = true;
        return true;
    });
    QVERIFY(f.ask.messages.isEmpty());
    QVERIFY(!called);
    QVERIFY(f.folder.Exists(QStringLiteral("b.txt")));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
