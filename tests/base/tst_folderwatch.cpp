// The names a folder listing keeps for the check of new names: every name
// added is held, names that were not added are not, before and after the
// table is built again; and what the watch tells of the names a batch of our
// own renames leaves.

#include "base/fileops.h"
#include "base/folderwatch.h"
#include "common/tempfolder.h"

#include <QtTest>

#include <string>

using namespace Qt::StringLiterals;

class TestFolderWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesHeldAreExactlyThoseAdded_data();
    void namesHeldAreExactlyThoseAdded();
    void namesHeldAfterRenames_data();
    void namesHeldAfterRenames();
};

void TestFolderWatch::namesHeldAreExactlyThoseAdded_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("a folder of 100,000") << 100000;
}

void TestFolderWatch::namesHeldAreExactlyThoseAdded()
{
    QFETCH(int, count);
    const auto name = [](const char* stem, int i) { return std::string(stem) + std::to_string(i) + ".jpg"; };
    FolderNames names;
    for (int i = 0; i < count; ++i)
        names.Add(name("photo_", i).c_str());
    names.Add("\xc3\xa9t\xc3\xa9"); // "été", and a name that is not UTF-8
    names.Add("caf\xe9");
    names.Index();
    for (int i = 0; i < count; ++i)
        QVERIFY(names.Contains(QByteArrayView(name("photo_", i))));
    QVERIFY(names.Contains("\xc3\xa9t\xc3\xa9"));
    QVERIFY(names.Contains("caf\xe9"));
    // Names one byte off, in case and in length, and names never added.
    QVERIFY(!names.Contains("\xc3\x89t\xc3\xa9"));
    QVERIFY(!names.Contains("caf"));
    QVERIFY(!names.Contains(""));
    for (int i = 0; i < std::max(count, 1000); ++i) {
        QVERIFY(!names.Contains(QByteArrayView(name("Photo_", i))));
        QVERIFY(!names.Contains(QByteArrayView(name("photo_", count + i))));
    }
    names.Clear();
    QVERIFY(!names.Contains("caf\xe9"));
    names.Add("caf\xe9");
    names.Index();
    QVERIFY(names.Contains("caf\xe9"));
}

void TestFolderWatch::namesHeldAfterRenames_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArrayList>("held");
    QTest::addColumn<QByteArrayList>("gone");
    QTest::newRow("a renamed to c") << u"a>c"_s << QByteArrayList {"b", "c"} << QByteArrayList {"a"};
    // One call, as a batch swaps two names.
    QTest::newRow("a and b exchanged") << u"a<>b"_s << QByteArrayList {"a", "b"} << QByteArrayList {};
    // The same two moves as an exchange tells, but two renames: c is gone.
    QTest::newRow("a renamed to c and back") << u"a>c c>a"_s << QByteArrayList {"a", "b"} << QByteArrayList {"c"};
}

void TestFolderWatch::namesHeldAfterRenames()
{
    // The folder listed with a and b, then the steps of a batch.
    QFETCH(QString, steps);
    QFETCH(QByteArrayList, held);
    QFETCH(QByteArrayList, gone);
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(u"a"_s, "A"));
    QVERIFY(dir.AddFileWithText(u"b"_s, "B"));
    ListedFolder folder;
    QVERIFY(folder.Open(dir.Path()));
    folder.BeginNames();
    FolderNames names;
    QVERIFY(folder.ForEachEntry([&](const char* raw) { names.Add(raw); }));
    folder.SetNames(std::move(names));

    FolderRenamer renamer(folder.Descriptor());
    for (const QString& step : steps.split(u' ')) {
        if (step.contains(u"<>"_s)) {
            const FolderRenamer::ExchangeResult result
                = renamer.Exchange(step.section(u"<>"_s, 0, 0).toUtf8(), step.section(u"<>"_s, 1).toUtf8());
            if (result == FolderRenamer::ExchangeResult::NotOffered)
                QSKIP("the file system offers no exchange");
            QCOMPARE(result, FolderRenamer::ExchangeResult::Exchanged);
        } else {
            QVERIFY(renamer.Rename(step.section(u'>', 0, 0).toUtf8(), step.section(u'>', 1).toUtf8()));
        }
    }
    QVERIFY(folder.KnowsNames());
    for (const QByteArray& name : held)
        QVERIFY2(folder.Holds(name), name.constData());
    QVERIFY(!folder.Holds("c") || held.contains("c"));
    const std::optional<std::vector<QByteArray>> vanished = folder.VanishedNames();
    QVERIFY(vanished);
    QCOMPARE(QByteArrayList(vanished->cbegin(), vanished->cend()), gone);
}

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
