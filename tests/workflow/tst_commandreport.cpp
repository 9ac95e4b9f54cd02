#include "common/storefixture.h"
#include "workflow/commandreport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SubFolderCounts)
Q_DECLARE_METATYPE(PreviewCounts)

// The words of a report: each mix of outcomes gives its summary; the
// preview's summary names what the files lacked; the problems list names
// each file left alone, its folder and why.
class TestCommandReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summary_data();
    void summary();
    void previewSummary_data();
    void previewSummary();
    void problemLinesNameFileFolderAndReason();
    void problemLinesTextKeepsOneLineEach();
};

namespace {

using O = RecordOutcome;

CommandReport reportOf(const QList<O>& outcomes, const SubFolderCounts& sub = {})
{
    CommandReport report;
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        report.Files.push_back(FileId(i));
        report.Outcomes.push_back(outcomes.at(i));
        report.Errors.push_back(0);
    }
    report.SubFolders = sub;
    return report;
}

SubFolderCounts walked(qint64 renamed, qint64 unchanged, qint64 failed, qint64 notTried)
{
    SubFolderCounts sub;
    sub.Asked = sub.Walked = true;
    sub.Folders = 2;
    sub.Renamed = renamed;
    sub.Unchanged = unchanged;
    sub.Failed = failed;
    sub.NotTried = notTried;
    return sub;
}

} // namespace

void TestCommandReport::summary_data()
{
    QTest::addColumn<QList<O>>("outcomes");
    QTest::addColumn<SubFolderCounts>("sub");
    QTest::addColumn<QString>("expected");

    // Renamed and failed alone read as they always did.
    QTest::newRow("renamed") << QList<O> {O::Renamed, O::Renamed} << SubFolderCounts()
                             << u"2 file(s) renamed successfully."_s;
    QTest::newRow("renamed-and-failed") << QList<O> {O::Renamed, O::Renamed, O::Failed} << SubFolderCounts()
                                        << u"2 file(s) renamed successfully. Unable to rename 1 file(s)"_s;
    QTest::newRow("all-failed/with the leading space")
        << QList<O> {O::Failed, O::Failed, O::Failed} << SubFolderCounts() << u" Unable to rename 3 file(s)"_s;
    QTest::newRow("nothing") << QList<O>() << SubFolderCounts() << QString();
    // Each other outcome counted apart, failures last.
    QTest::newRow("skipped-by-the-answer/not counted as failed")
        << QList<O> {O::Blocked, O::Blocked} << SubFolderCounts() << u"2 file(s) skipped."_s;
    QTest::newRow("renamed-skipped-failed")
        << QList<O> {O::Renamed, O::Blocked, O::Failed} << SubFolderCounts()
        << u"1 file(s) renamed successfully. 1 file(s) skipped. Unable to rename 1 file(s)"_s;
    QTest::newRow("unchanged") << QList<O> {O::Unchanged} << SubFolderCounts() << u"1 file(s) unchanged."_s;
    QTest::newRow("renamed-and-unchanged") << QList<O> {O::Renamed, O::Unchanged, O::Unchanged} << SubFolderCounts()
                                           << u"1 file(s) renamed successfully. 2 file(s) unchanged."_s;
    QTest::newRow("stopped/the rest not tried") << QList<O> {O::Renamed, O::NotTried, O::NotTried} << SubFolderCounts()
                                                << u"1 file(s) renamed successfully. 2 file(s) not tried."_s;
    QTest::newRow("every-outcome") << QList<O> {O::Failed, O::NotTried, O::Blocked, O::Unchanged, O::Renamed}
                                   << SubFolderCounts()
                                   << u"1 file(s) renamed successfully. 1 file(s) unchanged. 1 file(s) skipped. "
                                      u"1 file(s) not tried. Unable to rename 1 file(s)"_s;
    QTest::newRow("with-sub-folders/their files counted in")
        << QList<O> {O::Renamed, O::Blocked} << walked(3, 1, 2, 1)
        << u"4 file(s) renamed successfully. 1 file(s) unchanged. 1 file(s) skipped. 1 file(s) not tried. "
           u"Unable to rename 2 file(s)"_s;
    QTest::newRow("sub-folders-alone-failed") << QList<O>() << walked(0, 0, 2, 0) << u" Unable to rename 2 file(s)"_s;
}

void TestCommandReport::summary()
{
    QFETCH(QList<O>, outcomes);
    QFETCH(SubFolderCounts, sub);
    QFETCH(QString, expected);
    QCOMPARE(SummaryText(reportOf(outcomes, sub)), expected);
}

void TestCommandReport::previewSummary_data()
{
    QTest::addColumn<PreviewCounts>("counts");
    QTest::addColumn<QString>("expected");

    const auto counts
        = [](qint64 planned, qint64 changing, qint64 lacking = 0, QStringList values = {}, qint64 withoutLine = 0) {
              return PreviewCounts {planned, changing, lacking, std::move(values), withoutLine};
          };
    QTest::newRow("names-change") << counts(3, 2) << u"Done."_s;
    QTest::newRow("no-rows") << counts(0, 0) << u"Done."_s;
    QTest::newRow("every-name-the-old") << counts(4, 0) << u"Nothing to rename: every new name is the old name."_s;
    QTest::newRow("template-lacks-a-value") << counts(
        12, 0, 12, {u"Artist"_s}) << u"Nothing to rename: 12 file(s) lack a value the template needs (Artist)."_s;
    QTest::newRow("some-lack-the-others-keep")
        << counts(5, 0, 2, {u"Artist"_s, u"Title"_s})
        << u"Nothing to rename: 2 file(s) lack a value the template needs (Artist, Title). "
           u"Every other new name is the old name."_s;
    QTest::newRow("done-and-some-lack") << counts(3, 2, 1, {u"Taken"_s})
                                        << u"Done. 1 file(s) lack a value the template needs (Taken)."_s;
    QTest::newRow("list-too-short") << counts(3, 0, 0, {}, 3)
                                    << u"Nothing to rename: 3 file(s) have no usable line in the list."_s;
}

void TestCommandReport::previewSummary()
{
    QFETCH(PreviewCounts, counts);
    QFETCH(QString, expected);
    QCOMPARE(PreviewSummaryText(counts), expected);
}

// Failed and skipped records by their names now and their folders, the
// walk's lines after them, then what the Undo of a stopped batch left.
void TestCommandReport::problemLinesNameFileFolderAndReason()
{
    const FileStore store = StoreOf({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}, u"/home/u/Photos/"_s);
    CommandReport report = reportOf({O::Renamed, O::Failed, O::Blocked, O::Unchanged});
    report.Reasons.insert(1, u"Permission denied"_s);
    report.Reasons.insert(2, u"same name as row 4"_s);
    report.OtherProblems.push_back(
        {ProblemLine::Kind::FolderSkipped, QString(), u"/home/u/Photos/2026"_s, u"changed since it was read"_s});
    auto back = std::make_shared<CommandReport>(reportOf({O::Failed}));
    back->Kind = BatchKind::Undo;
    report.PutBack = back;

    const std::vector<ProblemLine> lines = ProblemLines(report, store);

    QStringList shown;
    for (const ProblemLine& line : lines)
        shown << QString::number(int(line.LineKind)) + u'|' + line.File + u'|' + line.Folder + u'|' + line.Reason;
    QCOMPARE(shown,
        (QStringList {u"0|b.txt|/home/u/Photos|Permission denied"_s, u"1|c.txt|/home/u/Photos|same name as row 4"_s,
            u"2||/home/u/Photos/2026|changed since it was read"_s, u"0|a.txt|/home/u/Photos|the rename failed"_s}));
    QVERIFY(ProblemLines(reportOf({O::Renamed, O::Unchanged, O::NotTried}), store).empty());
}

void TestCommandReport::problemLinesTextKeepsOneLineEach()
{
    const QString text = ProblemLinesText({{ProblemLine::Kind::Failed, u"tab\there.txt"_s, u"/srv"_s, u"why"_s},
        {ProblemLine::Kind::Skipped, u"line\nbreak"_s, u"/srv"_s, u"back\\slash"_s}});
    QCOMPARE(text,
        u"File\tFolder\tReason\n"
        u"tab\\there.txt\t/srv\twhy\n"
        u"line\\nbreak\t/srv\tback\\\\slash\n"_s);
}

QTEST_GUILESS_MAIN(TestCommandReport)
#include "tst_commandreport.moc"
