// The names a folder listing keeps for the check of new names: every name
// added is held, names that were not added are not, before and after the
// table is built again; and what the watch tells of the names a batch of our
// own renames leaves.

#include "base/fileops.h"
#include "base/folderwatch.h"
#include "common/tempfolder.h"

#include <QtTest>

#include <string>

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
    QTest::addColumn<bool>("exchange");
    QTest::newRow("a renamed to c") << false;
    QTest::newRow("a and b exchanged") << true;
}

void TestFolderWatch::namesHeldAfterRenames()
{
    // The folder listed with a and b, then a batch step: a rename of a to c,
    // or an exchange of a and b (one call, as a swap of two names runs).
    QFETCH(bool, exchange);
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(QStringLiteral("a"), "A"));
    QVERIFY(dir.AddFileWithText(QStringLiteral("b"), "B"));
    ListedFolder folder;
    QVERIFY(folder.Open(dir.Path()));
    folder.BeginNames();
    FolderNames names;
    QVERIFY(folder.ForEachEntry([&](const char* raw) { names.Add(raw); }));
    folder.SetNames(std::move(names));

    FolderRenamer renamer(folder.Descriptor());
    if (exchange) {
        const FolderRenamer::ExchangeResult result = renamer.Exchange(QStringLiteral("a"), QStringLiteral("b"));
        if (result == FolderRenamer::ExchangeResult::NotOffered)
            QSKIP("the file system offers no exchange");
        QCOMPARE(result, FolderRenamer::ExchangeResult::Exchanged);
        QCOMPARE(dir.Contents(QStringLiteral("a")), QByteArray("B"));
    } else {
        QVERIFY(renamer.Rename(QStringLiteral("a"), QStringLiteral("c")));
    }
    QVERIFY(folder.KnowsNames());
    QCOMPARE(folder.Holds("a"), exchange);
    QVERIFY(folder.Holds(exchange ? "a" : "c"));
    // inotify tells an exchange of a and b as a moved to b, then b moved to
    // a: b's last event is its move away, and the watch takes b for gone.
    // The next preview then marks the file under b "no longer exists".
    if (exchange)
        QEXPECT_FAIL("", "the watch takes the second name of an exchange for gone", Continue);
    QVERIFY(folder.Holds("b"));
    const std::optional<std::vector<QByteArray>> vanished = folder.VanishedNames();
    QVERIFY(vanished);
    if (exchange)
        QEXPECT_FAIL("", "the watch takes the second name of an exchange for gone", Continue);
    QCOMPARE(*vanished, exchange ? std::vector<QByteArray> {} : std::vector<QByteArray> {"a"});
}

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
