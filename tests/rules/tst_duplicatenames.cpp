#include "base/fileops.h"
#include "common/storefixture.h"
#include "rules/duplicatenames.h"
#include "rules/generators.h"
#include "rules/names.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// "Number new names that come out the same": the later files wanting a name
// get " (2)", " (3)" ... before the extension, in the order given, also
// where a file that keeps its name holds it; never a name over NAME_MAX
// bytes, never a character cut.
class TestDuplicateNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbering_data();
    void numbering();
    void numberedName_data();
    void numberedName();
    void previewLoopNumbersAndCounts();
    void folderLoopDropsANameThatComesBackToItsOwn();
    void offByDefault();
};

namespace {

// "photo.jpg" of kBytes bytes: a base of n characters c and ".jpg".
QString longName(const QString& c, int n, const QString& extension = u".jpg"_s)
{
    return c.repeated(n) + extension;
}

} // namespace

void TestDuplicateNames::numbering_data()
{
    QTest::addColumn<QStringList>("listed"); // the folder's files, in the store
    QTest::addColumn<QList<int>>("files"); // those renamed, by place in listed, in grid order
    QTest::addColumn<QStringList>("wanted"); // what the rule made for each
    QTest::addColumn<QList<int>>("keeps"); // of files: the rule could not name them
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two-want-one/the second gets (2)")
        << QStringList {u"a.txt"_s, u"b.txt"_s} << QList<int> {0, 1} << QStringList {u"x.txt"_s, u"x.txt"_s}
        << QList<int>() << QStringList {u"x.txt"_s, u"x (2).txt"_s};
    QTest::newRow("three-want-one/(2) and (3) in grid order")
        << QStringList {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s} << QList<int> {2, 0, 1}
        << QStringList {u"x.txt"_s, u"x.txt"_s, u"x.txt"_s} << QList<int>()
        << QStringList {u"x.txt"_s, u"x (2).txt"_s, u"x (3).txt"_s};
    QTest::newRow("held-by-an-unchecked-file/even the first gets (2)")
        << QStringList {u"x.txt"_s, u"b.txt"_s} << QList<int> {1} << QStringList {u"x.txt"_s} << QList<int>()
        << QStringList {u"x (2).txt"_s};
    QTest::newRow("held-by-a-file-keeping-its-name/a later row keeps it, the earlier is numbered")
        << QStringList {u"a.txt"_s, u"b.txt"_s} << QList<int> {0, 1} << QStringList {u"b.txt"_s, u"b.txt"_s}
        << QList<int>() << QStringList {u"b (2).txt"_s, u"b.txt"_s};
    QTest::newRow("freed-by-a-rename/a chain needs no number")
        << QStringList {u"a.txt"_s, u"b.txt"_s} << QList<int> {0, 1} << QStringList {u"b.txt"_s, u"c.txt"_s}
        << QList<int>() << QStringList {u"b.txt"_s, u"c.txt"_s};
    QTest::newRow("swap/no number") << QStringList {u"a.txt"_s, u"b.txt"_s} << QList<int> {0, 1}
                                    << QStringList {u"b.txt"_s, u"a.txt"_s} << QList<int>()
                                    << QStringList {u"b.txt"_s, u"a.txt"_s};
    QTest::newRow("held-by-a-file-the-rule-could-not-name/it keeps its name")
        << QStringList {u"a.txt"_s, u"b.txt"_s} << QList<int> {0, 1} << QStringList {u"b.txt"_s, u"b.txt"_s}
        << QList<int> {1} << QStringList {u"b (2).txt"_s, u"b.txt"_s};
    QTest::newRow("number-taken/the next free one")
        << QStringList {u"x.txt"_s, u"x (2).txt"_s, u"b.txt"_s} << QList<int> {2} << QStringList {u"x.txt"_s}
        << QList<int>() << QStringList {u"x (3).txt"_s};
    QTest::newRow("numbered-back-to-its-own-name/the file keeps it")
        << QStringList {u"a.txt"_s, u"x (2).txt"_s} << QList<int> {0, 1} << QStringList {u"x.txt"_s, u"x.txt"_s}
        << QList<int>() << QStringList {u"x.txt"_s, u"x (2).txt"_s};
    QTest::newRow("no-extension") << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1}
                                  << QStringList {u"README"_s, u"README"_s} << QList<int>()
                                  << QStringList {u"README"_s, u"README (2)"_s};
    QTest::newRow("several-dots/before the extension after the first dot")
        << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1} << QStringList {u"x.tar.gz"_s, u"x.tar.gz"_s}
        << QList<int>() << QStringList {u"x.tar.gz"_s, u"x (2).tar.gz"_s};
    QTest::newRow("hidden-name/.bashrc has no extension")
        << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1} << QStringList {u".bashrc"_s, u".bashrc"_s} << QList<int>()
        << QStringList {u".bashrc"_s, u".bashrc (2)"_s};
    QTest::newRow("not-a-file-name/left for the check")
        << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1} << QStringList {u"s/x"_s, u"s/x"_s} << QList<int>()
        << QStringList {u"s/x"_s, u"s/x"_s};
    // 250 + 4 bytes: " (2)" takes 4 more, so the base gives up 3 letters.
    QTest::newRow("too-long/the base is shortened to 255 bytes")
        << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1}
        << QStringList {longName(u"n"_s, 250), longName(u"n"_s, 250)} << QList<int>()
        << QStringList {longName(u"n"_s, 250), longName(u"n"_s, 247, u" (2).jpg"_s)};
    // "é" is two bytes: 125 of them and ".jpg" are 254; two go, none is cut.
    QTest::newRow("too-long-in-utf8/whole characters go")
        << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1}
        << QStringList {longName(u"é"_s, 125), longName(u"é"_s, 125)} << QList<int>()
        << QStringList {longName(u"é"_s, 125), longName(u"é"_s, 123, u" (2).jpg"_s)};
    // "e" with a combining acute accent: three bytes, one character.
    QTest::newRow("too-long-with-marks/a letter goes with its mark")
        << QStringList {u"a"_s, u"b"_s} << QList<int> {0, 1}
        << QStringList {longName(u"e\u0301"_s, 83), longName(u"e\u0301"_s, 83)} << QList<int>()
        << QStringList {longName(u"e\u0301"_s, 83), longName(u"e\u0301"_s, 82, u" (2).jpg"_s)};
}

void TestDuplicateNames::numbering()
{
    QFETCH(QStringList, listed);
    QFETCH(QList<int>, files);
    QFETCH(QStringList, wanted);
    QFETCH(QList<int>, keeps);
    QFETCH(QStringList, expected);

    const FileStore store = StoreOf(listed);
    std::vector<FileId> ids;
    for (const int f : files)
        ids.push_back(FileId(f));
    std::vector<QString> names(wanted.cbegin(), wanted.cend());
    std::vector<bool> keep(ids.size(), false);
    for (const int k : keeps)
        keep[size_t(k)] = true;

    NumberDuplicateNames(store, ids, names, keep);

    QCOMPARE(QStringList(names.cbegin(), names.cend()), expected);
    for (const QString& name : names)
        QVERIFY2(EncodeFileName(name).size() <= NAME_MAX, qPrintable(name));
}

void TestDuplicateNames::numberedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extension") << u"photo.jpg"_s << qint64(2) << u"photo (2).jpg"_s;
    QTest::newRow("two-digits") << u"photo.jpg"_s << qint64(12) << u"photo (12).jpg"_s;
    QTest::newRow("no-room/an extension of 254 bytes") << (u"a."_s + u"x"_s.repeated(253)) << qint64(2) << QString();
}

void TestDuplicateNames::numberedName()
{
    QFETCH(QString, name);
    QFETCH(qint64, number);
    QFETCH(QString, expected);
    QCOMPARE(NumberedName(name, number), expected);
}

// The preview loop numbers with the setting, after every name is made, and
// says how many it numbered; a file the template could not name keeps its
// name and holds it.
void TestDuplicateNames::previewLoopNumbersAndCounts()
{
    const FileStore store = StoreOf({u"IMG_1.jpg"_s, u"IMG_2.jpg"_s, u"IMG_3.jpg"_s, u"Holiday.jpg"_s});
    SequenceLimits limits;
    limits.NumberDuplicates = true;
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, FilesBut(store, {3}), limits, TemplateArgs {u"Holiday"_s}));
    QCOMPARE(made.Numbered, qint64(3));
    QCOMPARE(made.Plan.Count(), 3);
    QCOMPARE(made.Plan.NewFile(1), u"Holiday (2).jpg"_s);
    QCOMPARE(made.Plan.NewFile(2), u"Holiday (3).jpg"_s);
    QCOMPARE(made.Plan.NewFile(3), u"Holiday (4).jpg"_s);
}

// In the folder loop a name numbered back to the file's own is no move.
void TestDuplicateNames::folderLoopDropsANameThatComesBackToItsOwn()
{
    const FileStore store = StoreOf({u"a.txt"_s, u"x (2).txt"_s, u"c.txt"_s});
    SequenceLimits limits;
    limits.NumberDuplicates = true;
    FolderPlan plan;
    QVERIFY(RunFolderGenerator(plan, store, AllFiles(store), limits, TemplateArgs {u"x"_s}));
    QStringList moves;
    for (const FolderPlan::Move& m : plan.Moves)
        moves << store.Name(m.File) + u" -> "_s + m.NewName;
    QCOMPARE(moves, (QStringList {u"a.txt -> x.txt"_s, u"c.txt -> x (3).txt"_s}));
}

// Without the setting equal names stay equal (the check marks them).
void TestDuplicateNames::offByDefault()
{
    const FileStore store = StoreOf({u"a.txt"_s, u"b.txt"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), SequenceLimits(), TemplateArgs {u"x"_s}));
    QCOMPARE(made.Numbered, qint64(0));
    QCOMPARE(made.Plan.NewFile(1), u"x.txt"_s);
    QCOMPARE(made.Plan.NewFile(2), u"x.txt"_s);
}

QTEST_GUILESS_MAIN(TestDuplicateNames)
#include "tst_duplicatenames.moc"
