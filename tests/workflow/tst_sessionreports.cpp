#include "common/rootguards.h"
#include "common/workflowbench.h"
#include "rules/names.h"
#include "workflow/history/batchfilesmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/journal.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RuleArgs)

// What the session says of its commands: the preview's summary names what
// a template lacked, a plan that follows the rows' order follows a sort, a
// name wanted twice is numbered, the way to the other split of names is told
// once, and every file a batch left alone carries its reason into the
// report, the problems list and the history.
class TestSessionReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewSaysWhatTheTemplateLacks();
    void reorder_data();
    void reorder();
    void moveOfARowToo();
    void numberDuplicatesInTheFolder();
    void numberDuplicatesWithoutRegardToCase();
    void severalDotsHintOnce_data();
    void severalDotsHintOnce();
    void leftAloneFilesKeepTheirReasons();
    void subFolderFailuresAreProblemLines();
};

namespace {

struct Bench : WorkflowBench {
    bool AddFiles(const QStringList& names)
    {
        for (const QString& name : names)
            if (!root.AddFileWithText(u"work/"_s + name, name.toUtf8()))
                return false;
        return true;
    }
};

RuleArgs numbers()
{
    return NumericArgs {Decimal::FromInt(4), Decimal::FromInt(1), QString(), false, false, false};
}

} // namespace

// Text files have no Artist tag: every name stays, and the summary says why.
void TestSessionReports::previewSaysWhatTheTemplateLacks()
{
    Bench b;
    QVERIFY(b.AddFiles({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(TemplateArgs {u"[Artist?Title] - [Name]"_s});
    QCOMPARE(b.view.message, u"Nothing to rename: 3 file(s) lack a value the template needs (Artist)."_s);
    QVERIFY(!b.session.CanApply());
    QVERIFY(!b.view.applyEnabled);
}

void TestSessionReports::reorder_data()
{
    QTest::addColumn<RuleArgs>("rule");
    QTest::addColumn<bool>("numberDuplicates");
    QTest::addColumn<bool>("followsOrder");
    QTest::addColumn<QStringList>("live"); // "New File Name" after the sort, "Preview while typing" on

    // The rows 1.txt, 2.txt, 3.txt sorted to 3.txt, 2.txt, 1.txt.
    QTest::newRow("alphanumeric/numbers in the new order")
        << numbers() << false << true << QStringList {u"4.txt"_s, u"5.txt"_s, u"6.txt"_s};
    QTest::newRow("alphabetic") << RuleArgs(AlphabeticArgs {u"a"_s, 1, QString(), false, false, false}) << false << true
                                << QStringList {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s};
    DateArgs running;
    running.Start = QDate(2026, 1, 1);
    running.Period = u"D"_s;
    running.Part1 = u"DD"_s;
    QTest::newRow("running-date") << RuleArgs(running) << false << true
                                  << QStringList {u"01.txt"_s, u"02.txt"_s, u"03.txt"_s};
    QTest::newRow("template-with-a-counter") << RuleArgs(TemplateArgs {u"p[N:1,1,2]"_s}) << false << true
                                             << QStringList {u"p01.txt"_s, u"p02.txt"_s, u"p03.txt"_s};
    QTest::newRow("list") << RuleArgs(ListArgs {{u"x"_s, u"y"_s, u"z"_s}, false}) << false << true
                          << QStringList {u"x.txt"_s, u"y.txt"_s, u"z.txt"_s};
    QTest::newRow("numbered-duplicates/the first in the new order keeps the name") << RuleArgs(
        TemplateArgs {u"same"_s}) << true << true << QStringList {u"same.txt"_s, u"same (2).txt"_s, u"same (3).txt"_s};
    // Names that do not depend on the order stay as they were.
    QTest::newRow("prefix/kept") << RuleArgs(PrefixSuffixArgs {u"x_"_s, QString()}) << false << false
                                 << QStringList {u"x_3.txt"_s, u"x_2.txt"_s, u"x_1.txt"_s};
    QTest::newRow("template-without-a-counter/kept") << RuleArgs(TemplateArgs {u"[Name]-v"_s}) << false << false
                                                     << QStringList {u"3-v.txt"_s, u"2-v.txt"_s, u"1-v.txt"_s};
}

// After a sort by a heading a plan numbered in grid order is made again with
// "Preview while typing", else dropped until the next Preview.
void TestSessionReports::reorder()
{
    QFETCH(RuleArgs, rule);
    QFETCH(bool, numberDuplicates);
    QFETCH(bool, followsOrder);
    QFETCH(QStringList, live);

    for (const bool previewWhileTyping : {true, false}) {
        Bench b;
        b.settings.PreviewWhileTyping = previewWhileTyping;
        b.settings.NumberDuplicates = numberDuplicates;
        QVERIFY(b.AddFiles({u"1.txt"_s, u"2.txt"_s, u"3.txt"_s}));
        QVERIFY(b.LoadAndCheckAll());
        b.Preview(rule);
        QVERIFY(b.session.CanApply());
        QCOMPARE(b.session.PlanFollowsRowOrder(), followsOrder);

        b.grid.SortByColumn(FileGridModel::ColFileName, Qt::DescendingOrder);
        b.session.RowOrderChanged(b.ask, b.view);

        QCOMPARE(b.Column(FileGridModel::ColFileName), (QStringList {u"3.txt"_s, u"2.txt"_s, u"1.txt"_s}));
        if (followsOrder && !previewWhileTyping) {
            QVERIFY(!b.session.CanApply());
            QVERIFY(!b.view.applyEnabled);
            QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {QString(), QString(), QString()}));
            QCOMPARE(b.view.message, u"The rows were reordered: Preview again to number them in their new order."_s);
            QCOMPARE(b.Apply().Refused, Refusal::NothingToDo);
            continue;
        }
        QVERIFY(b.session.CanApply());
        QCOMPARE(b.Column(FileGridModel::ColNewFileName), live);
        // The files get the names the rows show, by their rows.
        b.Apply();
        QStringList onDisk = live;
        onDisk.sort();
        QCOMPARE(b.root.Names(u"work"_s), onDisk);
        QCOMPARE(b.Column(FileGridModel::ColFileName), live);
        QVERIFY(b.ask.messages.isEmpty());
    }
}

// A row moved by hand is a new order too; a sort that leaves the rows as
// they were is none.
void TestSessionReports::moveOfARowToo()
{
    Bench b;
    QVERIFY(b.AddFiles({u"1.txt"_s, u"2.txt"_s, u"3.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(numbers());
    b.grid.SortByColumn(FileGridModel::ColFileName, Qt::AscendingOrder);
    b.session.RowOrderChanged(b.ask, b.view);
    QVERIFY(b.session.CanApply());
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {u"4.txt"_s, u"5.txt"_s, u"6.txt"_s}));
    b.grid.MoveRow(3, 1);
    b.session.RowOrderChanged(b.ask, b.view);
    QVERIFY(!b.session.CanApply());

    b.settings.PreviewWhileTyping = true;
    b.Preview(numbers());
    b.grid.MoveRow(3, 1);
    b.session.RowOrderChanged(b.ask, b.view);
    QCOMPARE(b.Column(FileGridModel::ColFileName), (QStringList {u"2.txt"_s, u"3.txt"_s, u"1.txt"_s}));
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {u"4.txt"_s, u"5.txt"_s, u"6.txt"_s}));
    QVERIFY(b.session.CanApply());
}

// The second and later files wanting one name are numbered, also where a
// file the filter leaves out of the grid holds it; the check finds nothing
// left to mark and Apply renames them all.
void TestSessionReports::numberDuplicatesInTheFolder()
{
    Bench b;
    b.settings.NumberDuplicates = true;
    QVERIFY(b.AddFiles({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"cover.jpg"_s}));
    QVERIFY(b.session.Open(b.work));
    QCOMPARE(b.session.CommitPattern(u"*.txt"_s, b.view), FolderSession::PatternChange::Relisted);
    b.grid.SetAllCheckStates(FileGridModel::Checked);
    b.Preview(ListArgs {{u"cover.jpg"_s, u"cover.jpg"_s, u"notes.txt"_s}, true});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {u"cover (2).jpg"_s, u"cover (3).jpg"_s, u"notes.txt"_s}));
    QCOMPARE(b.view.conflicts, QString());
    const CommandReport report = b.Apply();
    QCOMPARE(report.Count(RecordOutcome::Renamed), 3);
    QCOMPARE(b.root.Names(u"work"_s),
        (QStringList {u"cover (2).jpg"_s, u"cover (3).jpg"_s, u"cover.jpg"_s, u"notes.txt"_s}));
}

// On FAT "notes.txt" and "NOTES.TXT" are one name: a file keeping one holds
// the other, and two rows wanting them in two cases are numbered too.
void TestSessionReports::numberDuplicatesWithoutRegardToCase()
{
    Bench b;
    MountGuard mount;
    const QString reason = mount.MountFat(b.root.Path() + u"fat.img"_s, b.work);
    if (!reason.isEmpty())
        QSKIP(qPrintable(u"no FAT mount: "_s + reason));
    b.settings.NumberDuplicates = true;
    QVERIFY(b.AddFiles({u"A.TXT"_s, u"B.TXT"_s, u"NOTES.TXT"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.grid.SetCheckState(3, FileGridModel::Unchecked);
    b.Preview(ListArgs {{u"notes.txt"_s, u"NOTES.txt"_s}, true});
    QCOMPARE(
        b.Column(FileGridModel::ColNewFileName), (QStringList {u"notes (2).txt"_s, u"NOTES (3).txt"_s, QString()}));
    QCOMPARE(b.view.conflicts, QString());
}

void TestSessionReports::severalDotsHintOnce_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("lastDot");
    QTest::addColumn<QStringList>("messages"); // of two previews in a row

    const QString hint = u"Done. Names with several dots keep everything after the first dot as their extension "
                         u"(File > Preferences)."_s;
    QTest::newRow("several-dots/told once")
        << QStringList {u"IMG_2024.01.05.jpg"_s, u"plain.jpg"_s} << false << QStringList {hint, u"Done."_s};
    QTest::newRow("one-dot-each/nothing to tell")
        << QStringList {u"a.jpg"_s, u"b.jpg"_s} << false << QStringList {u"Done."_s, u"Done."_s};
    QTest::newRow("extension-after-the-last-dot/nothing to tell")
        << QStringList {u"IMG_2024.01.05.jpg"_s} << true << QStringList {u"Done."_s, u"Done."_s};
}

void TestSessionReports::severalDotsHintOnce()
{
    QFETCH(QStringList, files);
    QFETCH(bool, lastDot);
    QFETCH(QStringList, messages);
    SetExtensionAtLastDot(lastDot);
    const auto restore = qScopeGuard([] { SetExtensionAtLastDot(false); });
    Bench b;
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    QStringList said;
    for (const QString& suffix : {u"_x"_s, u"_y"_s}) {
        b.Preview(PrefixSuffixArgs {QString(), suffix});
        said << b.view.message;
    }
    QCOMPARE(said, messages);
}

// A row the check blocked (the user agreed to rename the others) and one
// whose rename failed: each is counted apart, its reason is in the report,
// the problems list names it, and the history's files show it with why.
void TestSessionReports::leftAloneFilesKeepTheirReasons()
{
    Bench b;
    TempFolder state;
    Journal journal;
    QVERIFY2(journal.Open(state.Path() + u"history.sqlite3"_s), qPrintable(journal.Error()));
    BatchJournal history(journal);
    b.session.SetHistory(&history);
    QVERIFY(b.AddFiles({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"taken.txt"_s}));
    b.PlanRenames({u"a.txt>n1.txt"_s, u"b.txt>taken.txt"_s, u"c.txt>n3.txt"_s});
    QVERIFY(QFile::remove(b.work + u"c.txt"_s));
    b.ask.answers = {Prompter::Answer::Yes};

    const CommandReport report = b.Apply();

    QCOMPARE(b.view.message, u"1 file(s) renamed successfully. 1 file(s) skipped. Unable to rename 1 file(s)"_s);
    QCOMPARE(report.Outcomes,
        (std::vector<RecordOutcome> {RecordOutcome::Renamed, RecordOutcome::Blocked, RecordOutcome::Failed}));
    QCOMPARE(report.Reasons.value(1), u"taken.txt already exists"_s);
    const QString gone = report.Reasons.value(2);
    QVERIFY2(!gone.isEmpty(), "the failed row says why");

    const std::vector<ProblemLine> lines = ProblemLines(report, b.session.Store());
    QCOMPARE(lines.size(), size_t(2));
    const QString folder = QDir::toNativeSeparators(b.work.chopped(1));
    QCOMPARE(lines[0].LineKind, ProblemLine::Kind::Skipped);
    QCOMPARE(lines[0].File + u'|' + lines[0].Folder + u'|' + lines[0].Reason,
        u"b.txt|"_s + folder + u"|taken.txt already exists"_s);
    QCOMPARE(lines[1].LineKind, ProblemLine::Kind::Failed);
    QCOMPARE(lines[1].File + u'|' + lines[1].Folder + u'|' + lines[1].Reason, u"c.txt|"_s + folder + u'|' + gone);

    BatchFilesModel files(journal, report.HistoryId);
    QStringList rows;
    for (int r = 0; r < files.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < files.columnCount(); ++c)
            cells << files.data(files.index(r, c)).toString();
        rows << cells.join(u" | "_s);
    }
    QCOMPARE(rows,
        (QStringList {u"c.txt | n3.txt | Failed: "_s + gone, u"a.txt | n1.txt | Renamed"_s,
            u"b.txt | taken.txt | Skipped: taken.txt already exists"_s}));
}

// A file of a sub-folder whose rename failed is a line of the problems list,
// with its folder.
void TestSessionReports::subFolderFailuresAreProblemLines()
{
    Bench b;
    QVERIFY(QDir().mkpath(b.work + u"s1"_s));
    QVERIFY(b.AddFiles({u"main.txt"_s, u"s1/a.txt"_s, u"s1/x_a.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(PrefixSuffixArgs {u"x_"_s, QString()});
    // s1/a.txt wants the name s1/x_a.txt holds, which the walk renames after it:
    // a plain rename of a.txt first would replace it, so it is refused.
    QVERIFY(QFile::remove(b.work + u"s1/x_a.txt"_s));
    QVERIFY(QDir().mkpath(b.work + u"s1/x_a.txt"_s));
    b.ask.answers = {Prompter::Answer::Yes};
    const CommandReport report = b.Apply(true);
    const std::vector<ProblemLine> lines = ProblemLines(report, b.session.Store());
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0].LineKind, ProblemLine::Kind::Failed);
    QCOMPARE(lines[0].File, u"a.txt"_s);
    QCOMPARE(lines[0].Folder, QDir::toNativeSeparators(b.work + u"s1"_s));
    QVERIFY(!lines[0].Reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestSessionReports)
#include "tst_sessionreports.moc"
