// The window's listing: a folder opened, its files read into the store and
// shown by the grid, one row per file.

#include "workflow/filegridmodel.h"
#include "workflow/foldersession.h"

#include "common/tempfolder.h"
#include "common/workflowbench.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

class TestListing : public QObject {
    Q_OBJECT

private:
    // A session of the test's own, listing the folders the test asks for.
    struct Listing {
        GlobalSettingsRecord settings = WorkflowSettings();
        FileGridModel grid;
        FolderSession session {grid, settings};
        RecordingWorkflowView view;
        bool Open(const QString& path, QString* error = nullptr) { return session.Open(path, error); }
    };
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
        Listing l;
        FileGridModel& grid = l.grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(l.Open(tmp.Path()));
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(column(grid, 0), QStringLiteral("a.b.c|empty.txt|README"));
        QCOMPARE(column(grid, 2), QStringLiteral("||"));
        QCOMPARE(column(grid, 3), QStringLiteral("2 KB|0 KB|1,500 KB"));
        QCOMPARE(column(grid, 4), QStringLiteral("b.c|txt|README"));
        QCOMPARE(column(grid, 5), QStringLiteral("04/12/2026 12:05 PM|02/01/2003 07:59 PM|04/12/2026 12:30 AM"));
        for (int r = 1; r < grid.Rows(); ++r)
            QCOMPARE(grid.CheckState(r), 0);
    }

    void aListingNeverShownReadsNoStatus_data()
    {
        QTest::addColumn<QString>("base"); // the folder's file system
        QTest::newRow("ext4") << QDir::tempPath();
        QTest::newRow("tmpfs") << QStringLiteral("/dev/shm");
    }

    // The command line's listing: a regular file by its folder entry alone
    // (no status call, so no size or time), a link by its status as always.
    void aListingNeverShownReadsNoStatus()
    {
        QFETCH(QString, base);
        TempFolder tmp(base);
        QVERIFY(tmp.AddFile(QStringLiteral("data.bin"), 1025));
        QVERIFY(tmp.AddFile(QStringLiteral("target.txt"), 10));
        QVERIFY(tmp.AddFolder(QStringLiteral("sub")));
        QVERIFY(QFile::link(tmp.PathOf(QStringLiteral("target.txt")), tmp.PathOf(QStringLiteral("link.txt"))));
        QVERIFY(QFile::link(tmp.PathOf(QStringLiteral("sub")), tmp.PathOf(QStringLiteral("folder-link"))));
        Listing shown;
        Listing names;
        names.session.SetListNamesOnly(true);
        QVERIFY(shown.Open(tmp.Path()));
        QVERIFY(names.Open(tmp.Path()));
        QCOMPARE(column(names.grid, 0), QStringLiteral("data.bin|link.txt|target.txt"));
        QCOMPARE(column(shown.grid, 0), column(names.grid, 0));
        QCOMPARE(column(shown.grid, 3), QStringLiteral("2 KB|1 KB|1 KB"));
        QCOMPARE(column(names.grid, 3), QStringLiteral("0 KB|1 KB|0 KB"));
        for (int r = 1; r < names.grid.Rows(); ++r)
            QCOMPARE(
                names.session.Store().Inode(names.grid.FileAt(r)), shown.session.Store().Inode(shown.grid.FileAt(r)));
    }

    void extensionsOfManyKinds()
    {
        // Many distinct extensions between runs of one kind: each row shows
        // its own, kept once in the store.
        TempFolder tmp;
        QStringList expected;
        for (int i = 0; i < 600; ++i) {
            const QString ext = i % 2 ? QStringLiteral("jpg") : QStringLiteral("x%1").arg(i);
            QVERIFY(tmp.AddFile(QStringLiteral("f%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(ext)));
            expected << ext;
        }
        Listing l;
        FileGridModel& grid = l.grid;
        QVERIFY(l.Open(tmp.Path()));
        QCOMPARE(column(grid, FileGridModel::ColExtension), expected.join(QLatin1Char('|')));
    }

    void oneResetForTheWholeList()
    {
        TempFolder tmp;
        for (int i = 0; i < 50; ++i)
            QVERIFY(tmp.AddFile(QStringLiteral("f%1").arg(i)));
        Listing l;
        FileGridModel& grid = l.grid;
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        QVERIFY(l.Open(tmp.Path()));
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
        Listing l;
        FileGridModel& grid = l.grid;
        QCOMPARE(l.session.CommitPattern(QStringLiteral("*.txt"), l.view), FolderSession::PatternChange::NoFolder);
        QVERIFY(l.Open(tmp.Path()));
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
        Listing l;
        FileGridModel& grid = l.grid;
        QVERIFY(l.session.CommitPattern(pattern, l.view) != FolderSession::PatternChange::Invalid);
        QVERIFY(l.Open(tmp.Path()));
        QCOMPARE(grid.Rows(), 1);
    }

    void sameFolderAgainShowsTheDiskNow()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("old.txt")));
        Listing l;
        FileGridModel& grid = l.grid;
        QVERIFY(l.Open(tmp.Path()));
        QCOMPARE(column(grid, 0), QStringLiteral("old.txt"));
        QVERIFY(tmp.AddFile(QStringLiteral("new.txt")));
        QVERIFY(QFile::remove(tmp.PathOf(QStringLiteral("old.txt"))));
        QVERIFY(l.Open(tmp.Path()));
        QCOMPARE(column(grid, 0), QStringLiteral("new.txt"));
    }

    void refillDropsOldCellContents()
    {
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a")));
        Listing l;
        FileGridModel& grid = l.grid;
        QVERIFY(l.Open(tmp.Path()));
        grid.SetCheckState(1, 1);
        grid.SetNewNameCell(0, FileGridModel::NewNameCell::RenameError, QStringLiteral("why"));
        QVERIFY(l.session.Reload());
        QCOMPARE(grid.CheckState(1), 0);
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(grid.CellForeColor(1, 2), std::nullopt);
    }

    void unreadableFolderEmptiesTheGrid_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing-folder") << QStringLiteral("gone/");
        QTest::newRow("file-instead-of-folder") << QStringLiteral("a.txt/");
    }
    void unreadableFolderEmptiesTheGrid()
    {
        QFETCH(QString, relative);
        TempFolder tmp;
        QVERIFY(tmp.AddFile(QStringLiteral("a.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral("b.txt")));
        Listing l;
        FileGridModel& grid = l.grid;
        QVERIFY(l.Open(tmp.Path()));
        QString error;
        QVERIFY(!l.Open(tmp.PathOf(relative), &error));
        QVERIFY(!error.isEmpty());
        // Rows of another folder must never be planned inside this one.
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(l.session.FolderPath(), tmp.PathOf(relative));
    }
};

QTEST_MAIN(TestListing)
#include "tst_listing.moc"
