// The names a folder listing keeps for the check of new names: every name
// added is held, names that were not added are not, before and after the
// table is built again.

#include "base/folderwatch.h"

#include <QtTest>

#include <string>

class TestFolderWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesHeldAreExactlyThoseAdded_data();
    void namesHeldAreExactlyThoseAdded();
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

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "tst_folderwatch.moc"
