// The command line's table from what a command did to what it prints and
// how it exits (ApplyResultOf).

#include "workflow/commandreport.h"
#include "workflow/headless.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CommandReport)

class TestHeadless : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyResult_data();
    void applyResult();
};

void TestHeadless::applyResult_data()
{
    QTest::addColumn<CommandReport>("report");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("error");

    const auto ran = [](std::vector<RecordOutcome> outcomes) {
        CommandReport report;
        report.Files.assign(outcomes.size(), FileId(0));
        report.Errors.assign(outcomes.size(), 0);
        report.Outcomes = std::move(outcomes);
        return report;
    };
    CommandReport nothingToDo;
    nothingToDo.Refused = Refusal::NothingToDo;
    QTest::newRow("refused/nothing-to-do") << nothingToDo << 1 << QStringList() << QString();
    CommandReport noHistory;
    noHistory.Refused = Refusal::NoHistory;
    noHistory.HistoryReason = u"disk I/O error"_s;
    QTest::newRow("refused/no-history")
        << noHistory << 2 << QStringList()
        << u"torvane: the rename history cannot be written (disk I/O error); nothing was renamed"_s;
    QTest::newRow("ran/every-file-renamed") << ran({RecordOutcome::Renamed, RecordOutcome::Renamed}) << 0
                                            << QStringList {u"2 file(s) renamed successfully."_s} << QString();
    QTest::newRow("ran/one-blocked") << ran({RecordOutcome::Renamed, RecordOutcome::Blocked}) << 1
                                     << QStringList {u"1 file(s) renamed successfully. 1 file(s) skipped."_s}
                                     << QString();
    CommandReport walkedNothing = ran({});
    walkedNothing.SubFolders.Asked = walkedNothing.SubFolders.Walked = true;
    QTest::newRow("ran/nothing-anywhere") << walkedNothing << 0 << QStringList {u"0 file(s) renamed."_s} << QString();
    CommandReport walkedOnly = ran({});
    walkedOnly.SubFolders.Asked = walkedOnly.SubFolders.Walked = true;
    walkedOnly.SubFolders.Folders = 2;
    walkedOnly.SubFolders.Renamed = 3;
    QTest::newRow("ran/only-in-sub-folders")
        << walkedOnly << 0 << QStringList {u"3 file(s) renamed successfully."_s} << QString();
    CommandReport unrecorded = ran({RecordOutcome::Renamed});
    unrecorded.EndNotRecorded = true;
    QTest::newRow("ran/end-not-recorded") << unrecorded << 1 << QStringList {u"1 file(s) renamed successfully."_s}
                                          << u"torvane: The rename history could not record the end of this batch."_s;
}

void TestHeadless::applyResult()
{
    QFETCH(CommandReport, report);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    QFETCH(QString, error);
    const HeadlessResult result = ApplyResultOf(report);
    QCOMPARE(result.Output, output);
    QCOMPARE(result.Error, error);
    QCOMPARE(result.ExitCode, exitCode);
}

QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
