#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"
#include "workflow/filelistloader.h"

#include "common/tempfolder.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

class TestFileListLoader : public QObject {
    Q_OBJECT

private:
    static QString column(const FileGridModel& grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void fillsOneRowPerFile()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a.b.c"), 1025));
        QVERIFY(tmp.AddFile(QStringLiteral("README"), 1536000));
        QVERIFY(tmp.AddFile(QStringLiteral("empty.txt"), 0));
        QVERIFY(tmp.AddFolder(QStringLiteral("sub")));
        QVERIFY(tmp.SetModified(QStringLiteral("README"), QDateTime(QDate(2026, 12, 4), QTime(0, 30))));
        QVERIFY(tmp.SetModified(QStringLiteral("a.b.c"), QDateTime(QDate(2026, 12, 4), QTime(12, 5))));
        QVERIFY(tmp.SetModified(QStringLiteral("empty.txt"), QDateTime(QDate(2003, 1, 2), QTime(19, 59))));
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        FileList file1;
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(column(grid, 0), QStringLiteral("a.b.c|empty.txt|README"));
        QCOMPARE(column(grid, 2), QStringLiteral("||"));
        QCOMPARE(column(grid, 3), QStringLiteral("2 KB|0 KB|1,500 KB"));
        QCOMPARE(column(grid, 4), QStringLiteral("b.c|txt|README"));
        QCOMPARE(column(grid, 5), QStringLiteral("04/12/2026 12:05 PM|02/01/2003 07:59 PM|04/12/2026 12:30 AM"));
        for (int r = 1; r < grid.Rows(); ++r)
            QCOMPARE(grid.CheckState(r), 0);
    }

    void extensionsOfManyKinds()
    {
        // More distinct extensions than the rows share strings for, between
        // runs of one kind; each row shows its own, and changing one row's
        // leaves the rows that shared it alone.
        TempFolder tmp;
        QStringList expected;
        for (int i = 0; i < 600; ++i) {
            const QString ext = i % 2 ? QStringLiteral("jpg") : QStringLiteral("x%1").arg(i);
            QVERIFY(tmp.AddFile(QStringLiteral("f%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(ext)));
            expected << ext;
        }
        FileGridModel grid;
        FileList file1;
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(column(grid, FileGridModel::ColExtension), expected.join(QLatin1Char('|')));
        grid.SetTextMatrix(2, FileGridModel::ColExtension, QStringLiteral("png"));
        QCOMPARE(grid.TextMatrix(2, FileGridModel::ColExtension), QStringLiteral("png"));
        QCOMPARE(grid.TextMatrix(4, FileGridModel::ColExtension), QStringLiteral("jpg"));
        QCOMPARE(grid.TextMatrix(600, FileGridModel::ColExtension), QStringLiteral("jpg"));
    }

    void oneResetForTheWholeList()
    {
        TempFolder tmp;
        for (int i = 0; i < 50; ++i)
            QVERIFY(tmp.AddFile(QStringLiteral("f%1").arg(i)));
        FileGridModel grid;
        grid.SetRows(3);
        FileList file1;
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(grid.Rows(), 51);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count() + removed.count() + changed.count(), 0);
    }

    void patternOfTheListApplies()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral("b.doc")));
        QVERIFY(tmp.AddFile(QStringLiteral("c.TXT")));
        FileGridModel grid;
        FileList file1;
        QVERIFY(file1.SetPattern(QStringLiteral("*.txt")));
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(column(grid, 0), QStringLiteral("a.txt|c.TXT"));
    }

    void emptyFolderLeavesHeadingRow_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty-folder") << QStringLiteral("*.*");
        QTest::newRow("nothing-matches") << QStringLiteral("*.none");
    }
    void emptyFolderLeavesHeadingRow()
    {
        QFETCH(QString, pattern);
        TempFolder tmp;
        if (pattern != QStringLiteral("*.*"))
            QVERIFY(tmp.AddFile(QStringLiteral("a.txt")));
        FileGridModel grid;
        grid.SetRows(4);
        FileList file1;
        QVERIFY(file1.SetPattern(pattern));
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(grid.Rows(), 1);
    }

    void sameFolderAgainShowsTheDiskNow()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("old.txt")));
        FileGridModel grid;
        FileList file1;
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(column(grid, 0), QStringLiteral("old.txt"));
        QVERIFY(tmp.AddFile(QStringLiteral("new.txt")));
        QVERIFY(QFile::remove(tmp.PathOf(QStringLiteral("old.txt"))));
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(column(grid, 0), QStringLiteral("new.txt"));
    }

    void refillDropsOldCellContents()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a")));
        FileGridModel grid;
        FileList file1;
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        grid.SetCheckState(1, 1);
        grid.SetTextMatrix(1, 2, QStringLiteral("Rename File (Error)"));
        grid.SetCellForeColor(1, 2, 255);
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QCOMPARE(grid.CheckState(1), 0);
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(grid.CellForeColor(1, 2), std::nullopt);
    }

    void unreadableFolderKeepsTheGrid_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing-folder") << QStringLiteral("gone/");
        QTest::newRow("file-instead-of-folder") << QStringLiteral("a.txt/");
    }
    void unreadableFolderKeepsTheGrid()
    {
        QFETCH(QString, relative);
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral("b.txt")));
        FileGridModel grid;
        FileList file1;
        QVERIFY(LoadFileList(grid, file1, tmp.Path()));
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        QString error;
        QVERIFY(!LoadFileList(grid, file1, tmp.PathOf(relative), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(reset.count(), 0);
        QCOMPARE(column(grid, 0), QStringLiteral("a.txt|b.txt"));
    }
};

QTEST_MAIN(TestFileListLoader)
#include "tst_filelistloader.moc"
