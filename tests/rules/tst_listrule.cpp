// The list rule in the preview loop: line i names the i-th checked row, each
// line the new base name or the whole new name, and a row without a usable
// line keeps its name with the reason; the folder variant refuses the rule.
#include "common/storefixture.h"
#include "rules/generators.h"
#include "rules/names.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<int>)

class TestListRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preview_data();
    void preview();
    void folderVariantRefuses();
};

void TestListRule::preview_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<std::vector<int>>("unchecked"); // places (from 0) of rows not checked
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("includeExtension");
    QTest::addColumn<QStringList>("newNames"); // per planned record
    QTest::addColumn<QStringList>("faults"); // "position: reason"

    const QStringList abc {u"a.txt"_s, u"b.tar.gz"_s, u"README"_s};
    // clang-format off
    QTest::newRow("base-names/extension-kept")
        << abc << std::vector<int> {} << QStringList {u"x"_s, u"y"_s, u"z"_s} << false
        << QStringList {u"x.txt"_s, u"y.tar.gz"_s, u"z"_s} << QStringList {};
    QTest::newRow("whole-names/extension-from-line")
        << abc << std::vector<int> {} << QStringList {u"x.md"_s, u"y"_s, u"z.txt"_s} << true
        << QStringList {u"x.md"_s, u"y"_s, u"z.txt"_s} << QStringList {};
    QTest::newRow("trailing-spaces-kept")
        << abc << std::vector<int> {} << QStringList {u"x "_s, u" y"_s, u"z  "_s} << false
        << QStringList {u"x .txt"_s, u" y.tar.gz"_s, u"z  "_s} << QStringList {};
    QTest::newRow("unchecked-rows-take-no-line")
        << abc << std::vector<int> {0} << QStringList {u"y"_s, u"z"_s} << false
        << QStringList {u"y.tar.gz"_s, u"z"_s} << QStringList {};
    QTest::newRow("short-list/rows-without-a-line")
        << abc << std::vector<int> {} << QStringList {u"x"_s} << false
        << QStringList {u"x.txt"_s, u"b.tar.gz"_s, u"README"_s}
        << QStringList {u"2: no line for this file"_s, u"3: no line for this file"_s};
    QTest::newRow("empty-list") << abc << std::vector<int> {1, 2} << QStringList {} << true
        << QStringList {u"a.txt"_s} << QStringList {u"1: no line for this file"_s};
    QTest::newRow("empty-line")
        << abc << std::vector<int> {} << QStringList {u"x"_s, QString(), u"z"_s} << false
        << QStringList {u"x.txt"_s, u"b.tar.gz"_s, u"z"_s} << QStringList {u"2: line 2 is empty"_s};
    QTest::newRow("folder-path")
        << abc << std::vector<int> {0} << QStringList {u"sub/y"_s, u"z"_s} << true
        << QStringList {u"b.tar.gz"_s, u"z"_s} << QStringList {u"1: line 1 holds \"/\""_s};
    QTest::newRow("line-of-spaces-is-a-name")
        << abc << std::vector<int> {1, 2} << QStringList {u"  "_s} << false
        << QStringList {u"  .txt"_s} << QStringList {};
    // clang-format on
}

void TestListRule::preview()
{
    QFETCH(QStringList, names);
    QFETCH(std::vector<int>, unchecked);
    QFETCH(QStringList, lines);
    QFETCH(bool, includeExtension);
    QFETCH(QStringList, newNames);
    QFETCH(QStringList, faults);
    const FileStore store = StoreOf(names);
    PlanMade made;
    QVERIFY(RunPreviewGenerator(
        made, store, FilesBut(store, unchecked), SequenceLimits(), ListArgs {lines, includeExtension}));
    QStringList planned;
    for (qint32 i = 1; i <= made.Plan.Count(); ++i)
        planned << made.Plan.NewFile(i);
    QCOMPARE(planned, newNames);
    QStringList reasons;
    for (const auto& [position, reason] : made.Faults)
        reasons << QString::number(position) + u": "_s + reason;
    QCOMPARE(reasons, faults);
}

// The lines name the checked rows of the grid: a sub-folder's files have none.
void TestListRule::folderVariantRefuses()
{
    const FileStore store = StoreOf({u"a.txt"_s});
    FolderPlan plan;
    QVERIFY(!RunFolderGenerator(plan, store, AllFiles(store), SequenceLimits(), ListArgs {{u"b"_s}, false}));
    QCOMPARE(plan.LastErrorText,
        u"Unable to rename sub folder files.\r\n\r\nThe List rule names the checked files of this folder only: it "
        "renames no files in sub folders."_s);
    QVERIFY(plan.Moves.empty());
}

QTEST_MAIN(TestListRule)
#include "tst_listrule.moc"
