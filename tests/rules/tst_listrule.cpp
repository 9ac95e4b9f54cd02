// The list rule in the preview loop: line i names the i-th checked row, each
// line the new base name or the whole new name, and a row without a usable
// line keeps its name with the reason; the folder variant refuses the rule.
#include "common/tempfolder.h"
#include "rules/generators.h"
#include "rules/names.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Grid rows: every name is a checked row unless its row number is listed.
class FakeRows : public RowSource {
public:
    FakeRows(const QStringList& names, const QList<int>& unchecked)
        : m_names(names)
        , m_unchecked(unchecked)
    {
    }
    int Rows() const override { return int(m_names.size()) + 1; }
    bool IsRowChecked(int row) const override { return !m_unchecked.contains(row); }
    QString FileNameCell(int row) const override { return m_names.at(row - 1); }
    QString ExtensionCell(int row) const override { return GetExtension(m_names.at(row - 1)); }

private:
    QStringList m_names;
    QList<int> m_unchecked;
};

class OneFolder : public ListingSource {
public:
    explicit OneFolder(const QString& path)
        : m_path(path)
    {
    }
    QString Path() const override { return m_path; }
    int ListCount() const override { return 1; }
    QString List(int) const override { return u"a.txt"_s; }

private:
    QString m_path;
};

} // namespace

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
    QTest::addColumn<QList<int>>("unchecked");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("includeExtension");
    QTest::addColumn<QStringList>("newNames"); // per planned record
    QTest::addColumn<QStringList>("faults"); // "position: reason"

    const QStringList abc {u"a.txt"_s, u"b.tar.gz"_s, u"README"_s};
    // clang-format off
    QTest::newRow("base-names/extension-kept")
        << abc << QList<int> {} << QStringList {u"x"_s, u"y"_s, u"z"_s} << false
        << QStringList {u"x.txt"_s, u"y.tar.gz"_s, u"z"_s} << QStringList {};
    QTest::newRow("whole-names/extension-from-line")
        << abc << QList<int> {} << QStringList {u"x.md"_s, u"y"_s, u"z.txt"_s} << true
        << QStringList {u"x.md"_s, u"y"_s, u"z.txt"_s} << QStringList {};
    QTest::newRow("trailing-spaces-kept")
        << abc << QList<int> {} << QStringList {u"x "_s, u" y"_s, u"z  "_s} << false
        << QStringList {u"x .txt"_s, u" y.tar.gz"_s, u"z  "_s} << QStringList {};
    QTest::newRow("unchecked-rows-take-no-line")
        << abc << QList<int> {1} << QStringList {u"y"_s, u"z"_s} << false
        << QStringList {u"y.tar.gz"_s, u"z"_s} << QStringList {};
    QTest::newRow("short-list/rows-without-a-line")
        << abc << QList<int> {} << QStringList {u"x"_s} << false
        << QStringList {u"x.txt"_s, u"b.tar.gz"_s, u"README"_s}
        << QStringList {u"2: no line for this file"_s, u"3: no line for this file"_s};
    QTest::newRow("empty-list") << abc << QList<int> {2, 3} << QStringList {} << true
        << QStringList {u"a.txt"_s} << QStringList {u"1: no line for this file"_s};
    QTest::newRow("empty-line")
        << abc << QList<int> {} << QStringList {u"x"_s, QString(), u"z"_s} << false
        << QStringList {u"x.txt"_s, u"b.tar.gz"_s, u"z"_s} << QStringList {u"2: line 2 is empty"_s};
    QTest::newRow("folder-path")
        << abc << QList<int> {1} << QStringList {u"sub/y"_s, u"z"_s} << true
        << QStringList {u"b.tar.gz"_s, u"z"_s} << QStringList {u"1: line 1 holds \"/\""_s};
    QTest::newRow("line-of-spaces-is-a-name")
        << abc << QList<int> {2, 3} << QStringList {u"  "_s} << false
        << QStringList {u"  .txt"_s} << QStringList {};
    // clang-format on
}

void TestListRule::preview()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, unchecked);
    QFETCH(QStringList, lines);
    QFETCH(bool, includeExtension);
    QFETCH(QStringList, newNames);
    QFETCH(QStringList, faults);
    RenameSession session;
    QVERIFY(
        RunPreviewGenerator(session, FakeRows(names, unchecked), SequenceLimits(), ListArgs {lines, includeExtension}));
    QStringList planned;
    for (qint32 i = 1; i <= session.Plan.Count(); ++i)
        planned << session.Plan.Item(i).NewFile;
    QCOMPARE(planned, newNames);
    QStringList reasons;
    for (const auto& [position, reason] : session.PlanFaults)
        reasons << QString::number(position) + u": "_s + reason;
    QCOMPARE(reasons, faults);
}

// The lines name the checked rows of the grid: a sub-folder's files have none.
void TestListRule::folderVariantRefuses()
{
    TempFolder folder;
    QVERIFY(folder.AddFile(u"a.txt"_s, 1));
    RenameSession session;
    QVERIFY(!RunFolderGenerator(session, OneFolder(folder.Path()), SequenceLimits(), ListArgs {{u"b"_s}, false}));
    QCOMPARE(session.LastErrorText,
        u"Unable to rename sub folder files.\r\n\r\nThe List rule names the checked files of this folder only: it "
        "renames no files in sub folders."_s);
    QCOMPARE(session.RenamedCount, 0);
    QCOMPARE(folder.Names(), QStringList {u"a.txt"_s});
}

QTEST_MAIN(TestListRule)
#include "tst_listrule.moc"
