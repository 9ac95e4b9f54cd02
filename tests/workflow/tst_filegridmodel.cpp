#include "workflow/filegridmodel.h"

#include "base/fileops.h"
#include "common/storefixture.h"
#include "workflow/conflicts.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

class TestFileGridModel : public QObject {
    Q_OBJECT

private:
    // The grid shows a store of files of these names.
    static void fill(FileGridModel& grid, FileStore& store, const QStringList& names)
    {
        store = StoreOf(names);
        grid.ShowStore(&store);
    }
    // A plan giving each of these files (by id) the name given.
    static std::shared_ptr<const CFiles> planOf(const std::vector<std::pair<FileId, QString>>& records)
    {
        auto plan = std::make_shared<CFiles>();
        for (const auto& [file, name] : records)
            plan->Add(file, name);
        return plan;
    }
    static QString column0(const FileGridModel& grid)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, FileGridModel::ColFileName);
        return out.join(QLatin1Char(' '));
    }
    static qint64 localMs(int y, int m, int d, int h, int min)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min)).toMSecsSinceEpoch();
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void startsWithHeadingRowOnly()
    {
        FileGridModel grid;
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), 6);
    }

    void headings_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("heading");
        QTest::newRow("file-name") << 0 << QStringLiteral("File Name");
        QTest::newRow("select") << 1 << QString();
        QTest::newRow("new-name") << 2 << QStringLiteral("New File Name");
        QTest::newRow("size") << 3 << QStringLiteral("Size");
        QTest::newRow("extension") << 4 << QStringLiteral("Extension");
        QTest::newRow("modified") << 5 << QStringLiteral("Modified");
    }
    void headings()
    {
        QFETCH(int, col);
        QFETCH(QString, heading);
        FileGridModel grid;
        QCOMPARE(grid.headerData(col, Qt::Horizontal).toString(), heading);
        QCOMPARE(grid.TextMatrix(0, col), heading);
    }

    void formatSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0 KB");
        QTest::newRow("one-byte") << qint64(1) << QStringLiteral("1 KB");
        QTest::newRow("exactly-1024") << qint64(1024) << QStringLiteral("1 KB");
        QTest::newRow("1025-rounds-up") << qint64(1025) << QStringLiteral("2 KB");
        QTest::newRow("grouped-1500") << qint64(1536000) << QStringLiteral("1,500 KB");
        QTest::newRow("999-kb-ungrouped") << qint64(999 * 1024) << QStringLiteral("999 KB");
        QTest::newRow("two-groups") << qint64(1073741824) << QStringLiteral("1,048,576 KB");
        QTest::newRow("past-32-bit") << qint64(5368709120LL) << QStringLiteral("5,242,880 KB");
    }
    void formatSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileGridModel::FormatSize(bytes), text);
    }

    void formatSizeUsesLocaleGroupSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(FileGridModel::FormatSize(1536000), QStringLiteral("1.500 KB"));
    }

    void formatModified_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("half-past-midnight") << localMs(2026, 12, 4, 0, 30) << QStringLiteral("04/12/2026 12:30 AM");
        QTest::newRow("five-past-noon") << localMs(2026, 12, 4, 12, 5) << QStringLiteral("04/12/2026 12:05 PM");
        QTest::newRow("evening") << localMs(2026, 12, 4, 19, 59) << QStringLiteral("04/12/2026 07:59 PM");
        QTest::newRow("before-noon") << localMs(2003, 1, 2, 11, 59) << QStringLiteral("02/01/2003 11:59 AM");
        QTest::newRow("day-before-month") << localMs(1999, 10, 31, 23, 1) << QStringLiteral("31/10/1999 11:01 PM");
    }
    void formatModified()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(FileGridModel::FormatModified(ms), text);
    }

    void formatModifiedUsesLocaleMarks_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("c-locale-falls-back-to-slash") << QLocale::c() << QStringLiteral("04/12/2026 07:59 PM");
        QTest::newRow("german-dots") << QLocale(QLocale::German, QLocale::Germany)
                                     << QStringLiteral("04.12.2026 07:59 PM");
        QTest::newRow("finnish-time-dot-and-designator")
            << QLocale(QLocale::Finnish, QLocale::Finland) << QStringLiteral("04.12.2026 07.59 ip.");
        QTest::newRow("japanese-designator")
            << QLocale(QLocale::Japanese, QLocale::Japan) << QStringLiteral("04/12/2026 07:59 \u5348\u5F8C");
    }
    void formatModifiedUsesLocaleMarks()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QCOMPARE(FileGridModel::FormatModified(localMs(2026, 12, 4, 19, 59)), text);
    }

    void fileRowCells()
    {
        FileStore store;
        const qint32 f = store.AddFolder(QStringLiteral("/"));
        const FileId id = store.Add(f, "a.b.c", FileKind::File, 7, 1536000, localMs(2026, 12, 4, 0, 30));
        store.SetExtension(id, QStringLiteral("b.c"));
        FileGridModel grid;
        grid.ShowStore(&store);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.FileAt(1), id);
        QCOMPARE(grid.RowOf(id), 1);
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("a.b.c"));
        QCOMPARE(grid.TextMatrix(1, 1), QString());
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(grid.TextMatrix(1, 3), QStringLiteral("1,500 KB"));
        QCOMPARE(grid.TextMatrix(1, 4), QStringLiteral("b.c"));
        QCOMPARE(grid.TextMatrix(1, 5), QStringLiteral("04/12/2026 12:30 AM"));
        QCOMPARE(grid.CheckState(1), 0);
        QCOMPARE(grid.data(grid.index(0, 3)).toString(), QStringLiteral("1,500 KB"));
        QCOMPARE(grid.data(grid.index(0, 5)).toString(), QStringLiteral("04/12/2026 12:30 AM"));
    }

    void nameNotUtf8ShownWithoutLoss()
    {
        FileStore store;
        store.Add(store.AddFolder(QStringLiteral("/")), "caf\xe9.txt");
        FileGridModel grid;
        grid.ShowStore(&store);
        QCOMPARE(EncodeFileName(grid.TextMatrix(1, 0)), QByteArray("caf\xe9.txt"));
    }

    void storeShownAndGone()
    {
        FileStore store;
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.FileAt(0), kNoFile);
        QCOMPARE(grid.FileAt(3), kNoFile);
        QCOMPARE(grid.TextMatrix(3, 0), QString());
        grid.ShowStore(nullptr);
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.RowOf(0), 0);
    }

    void checkStateRole_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("role");
        QTest::newRow("never-set") << 0 << int(Qt::Unchecked);
        QTest::newRow("checked") << 1 << int(Qt::Checked);
        QTest::newRow("unchecked") << 2 << int(Qt::Unchecked);
    }
    void checkStateRole()
    {
        QFETCH(int, state);
        QFETCH(int, role);
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a")});
        if (state != 0)
            grid.SetCheckState(1, state);
        QCOMPARE(grid.data(grid.index(0, 1), Qt::CheckStateRole).toInt(), role);
        QCOMPARE(grid.IsRowChecked(1), state == 1);
        QVERIFY(!grid.data(grid.index(0, 0), Qt::CheckStateRole).isValid());
    }

    void userToggleStoresOneOrTwo()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a")});
        QVERIFY(grid.setData(grid.index(0, 1), int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(grid.CheckState(1), 1);
        QVERIFY(grid.setData(grid.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(grid.CheckState(1), 2);
    }

    void checkedFilesInGridOrder()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        grid.SetAllCheckStates(1);
        grid.SetCheckState(2, 2);
        grid.MoveRow(4, 1);
        QCOMPARE(grid.CheckedFiles(), (std::vector<FileId> {3, 0, 2}));
    }

    void flagsPerColumn_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("file-name") << 0 << true << false;
        QTest::newRow("select") << 1 << false << true;
        QTest::newRow("new-name") << 2 << false << false;
        QTest::newRow("size") << 3 << false << false;
        QTest::newRow("extension") << 4 << false << false;
        QTest::newRow("modified") << 5 << false << false;
    }
    void flagsPerColumn()
    {
        QFETCH(int, col);
        QFETCH(bool, editable);
        QFETCH(bool, checkable);
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a")});
        const Qt::ItemFlags f = grid.flags(grid.index(0, col));
        QCOMPARE(bool(f & Qt::ItemIsEditable), editable);
        QCOMPARE(bool(f & Qt::ItemIsUserCheckable), checkable);
        QVERIFY(f & Qt::ItemIsEnabled);
    }

    void editOfNameAsksForTheRename()
    {
        // The cell keeps the file's name: the store changes only once the
        // file is renamed.
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b")});
        grid.MoveRow(2, 1);
        QSignalSpy edited(&grid, &FileGridModel::NameEdited);
        QVERIFY(grid.setData(grid.index(0, 0), QStringLiteral("renamed.txt"), Qt::EditRole));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).value<FileId>(), FileId(1));
        QCOMPARE(edited.at(0).at(1).toString(), QStringLiteral("renamed.txt"));
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("b"));
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        store.SetName(1, "renamed.txt");
        grid.FileChanged(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("renamed.txt"));
    }

    void editOfOtherColumnsRefused()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a")});
        QSignalSpy edited(&grid, &FileGridModel::NameEdited);
        QVERIFY(!grid.setData(grid.index(0, 2), QStringLiteral("x"), Qt::EditRole));
        QVERIFY(!grid.setData(grid.index(0, 4), QStringLiteral("x"), Qt::EditRole));
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(edited.count(), 0);
    }

    void alignment_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("alignment");
        QTest::newRow("file-name") << 0 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("new-name") << 2 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("size") << 3 << int(Qt::AlignRight | Qt::AlignVCenter);
    }
    void alignment()
    {
        QFETCH(int, col);
        QFETCH(int, alignment);
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a")});
        QCOMPARE(grid.data(grid.index(0, col), Qt::TextAlignmentRole).toInt(), alignment);
    }

    void newNameCells_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour"); // -1: none
        QTest::newRow("planned") << int(FileGridModel::NewNameCell::Planned) << QStringLiteral("new-b") << -1;
        QTest::newRow("rename-ok") << int(FileGridModel::NewNameCell::RenameOk) << QStringLiteral("Rename File (OK)")
                                   << -1;
        QTest::newRow("rename-error") << int(FileGridModel::NewNameCell::RenameError)
                                      << QStringLiteral("Rename File (Error)") << 255;
        QTest::newRow("undo-ok") << int(FileGridModel::NewNameCell::UndoOk) << QStringLiteral("Undo (OK)") << -1;
        QTest::newRow("undo-error") << int(FileGridModel::NewNameCell::UndoError) << QStringLiteral("Undo (Error)")
                                    << 255;
        QTest::newRow("unchanged") << int(FileGridModel::NewNameCell::Unchanged) << QStringLiteral("Unchanged") << -1;
        QTest::newRow("empty") << int(FileGridModel::NewNameCell::Empty) << QString() << -1;
    }
    void newNameCells()
    {
        QFETCH(int, cell);
        QFETCH(QString, text);
        QFETCH(int, colour);
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b")});
        grid.ShowPlan(planOf({{1, QStringLiteral("new-b")}, {0, QStringLiteral("new-a")}}));
        QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("new-a"));
        grid.SetNewNameCell(1, FileGridModel::NewNameCell(cell), QStringLiteral("why"));
        QCOMPARE(grid.TextMatrix(2, 2), text);
        QCOMPARE(grid.CellForeColor(2, 2), colour < 0 ? std::nullopt : std::optional<qint32>(colour));
        QCOMPARE(grid.data(grid.index(1, 2), FileGridModel::ColorNumberRole).isValid(), colour >= 0);
        QCOMPARE(grid.OutcomeReason(2), QStringLiteral("why"));
        QCOMPARE(grid.data(grid.index(1, 2), Qt::ToolTipRole).toString(), QStringLiteral("why"));
        // Only the "New File Name" column has colours of its own.
        QCOMPARE(grid.CellForeColor(2, 0), std::nullopt);
        QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("new-a"));
        grid.ClearNewNames();
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(grid.TextMatrix(2, 2), QString());
        QCOMPARE(grid.OutcomeReason(2), QString());
    }

    void conflictMarksOnPlannedNames()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto plan = planOf({{0, QStringLiteral("x")}, {1, QStringLiteral("x")}, {2, QStringLiteral(".c")}});
        auto marks = std::make_shared<ConflictReport>(CheckConflicts(store, *plan, ListingOf({}, false)));
        grid.ShowPlan(plan, marks);
        QCOMPARE(grid.ConflictLevelOf(1), FileGridModel::ConflictLevel::Blocks);
        QCOMPARE(grid.CellForeColor(1, 2), std::optional<qint32>(FileGridModel::kConflictColour));
        QCOMPARE(grid.ConflictLevelOf(3), FileGridModel::ConflictLevel::Warning);
        QCOMPARE(grid.CellForeColor(3, 2), std::optional<qint32>(FileGridModel::kWarningColour));
        QCOMPARE(grid.ConflictReason(1), QStringLiteral("same new name as row 2"));
        // The reason names the other file's row where it is now.
        grid.MoveRow(2, 3);
        QCOMPARE(grid.ConflictReason(1), QStringLiteral("same new name as row 3"));
        QCOMPARE(grid.data(grid.index(0, 2), Qt::AccessibleDescriptionRole).toString(),
            QStringLiteral("same new name as row 3"));
        // After a batch the cell shows its outcome, no mark.
        grid.SetNewNameCell(0, FileGridModel::NewNameCell::RenameError);
        QCOMPARE(grid.ConflictLevelOf(1), FileGridModel::ConflictLevel::None);
        QCOMPARE(grid.CellForeColor(1, 2), std::optional<qint32>(FileGridModel::kErrorColour));
    }

    void notesAsRowToolTips()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b")});
        grid.SetFileNotes({{1, QStringLiteral("no date taken")}});
        grid.MoveRow(2, 1);
        QCOMPARE(grid.RowToolTip(1), QStringLiteral("no date taken"));
        QCOMPARE(grid.data(grid.index(0, 4), Qt::ToolTipRole).toString(), QStringLiteral("no date taken"));
        QCOMPARE(grid.RowToolTip(2), QString());
    }

    void moveRow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("down/first-to-third") << 1 << 3 << QStringLiteral("b c a d");
        QTest::newRow("up/last-to-first") << 4 << 1 << QStringLiteral("d a b c");
        QTest::newRow("down/adjacent") << 2 << 3 << QStringLiteral("a c b d");
        QTest::newRow("same-place") << 2 << 2 << QStringLiteral("a b c d");
        QTest::newRow("past-end-ignored") << 2 << 5 << QStringLiteral("a b c d");
        QTest::newRow("heading-row-ignored") << 0 << 2 << QStringLiteral("a b c d");
    }
    void moveRow()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        FileStore store;
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        grid.SetCheckState(1, 1);
        grid.ShowPlan(planOf({{0, QStringLiteral("new-a")}, {2, QStringLiteral("new-c")}}));
        grid.SetNewNameCell(2, FileGridModel::NewNameCell::RenameError);
        grid.MoveRow(from, to);
        QCOMPARE(column0(grid), order);
        const QStringList rows = order.split(QLatin1Char(' '));
        const int aRow = int(rows.indexOf(QStringLiteral("a"))) + 1;
        const int cRow = int(rows.indexOf(QStringLiteral("c"))) + 1;
        QCOMPARE(grid.CheckState(aRow), 1);
        QCOMPARE(grid.TextMatrix(aRow, 2), QStringLiteral("new-a"));
        QCOMPARE(grid.CellForeColor(cRow, 2), std::optional<qint32>(255));
        QCOMPARE(grid.RowOf(0), aRow);
        QCOMPARE(grid.FileAt(cRow), FileId(2));
    }

    void setRowOrder()
    {
        FileStore store;
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        grid.SetCheckState(3, 1);
        const QPersistentModelIndex cIndex = grid.index(2, 0);
        QSignalSpy layout(&grid, &QAbstractItemModel::layoutChanged);
        grid.SetRowOrder({3, 1, 2});
        QCOMPARE(column0(grid), QStringLiteral("c a b"));
        QCOMPARE(grid.CheckState(1), 1);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(cIndex.row(), 0);
        QCOMPARE(grid.RowOf(2), 1);

        grid.SetRowOrder({1, 1, 2}); // not a permutation
        grid.SetRowOrder({1, 2}); // wrong length
        QCOMPARE(column0(grid), QStringLiteral("c a b"));
        QCOMPARE(layout.count(), 1);
    }

    void batchSendsOneChange()
    {
        FileStore store;
        FileGridModel grid;
        QStringList names;
        for (int i = 0; i < 1000; ++i)
            names << QStringLiteral("f%1").arg(i);
        fill(grid, store, names);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        {
            FileGridModel::BatchUpdate batch(grid);
            for (FileId f = 0; f < 1000; ++f)
                grid.SetNewNameCell(f, FileGridModel::NewNameCell::RenameOk);
            grid.SetCheckState(500, 1);
            QCOMPARE(changed.count(), 0);
        }
        QCOMPARE(changed.count(), 1);
        const QModelIndex topLeft = changed.at(0).at(0).value<QModelIndex>();
        const QModelIndex bottomRight = changed.at(0).at(1).value<QModelIndex>();
        QCOMPARE(topLeft.row(), 0);
        QCOMPARE(topLeft.column(), 1);
        QCOMPARE(bottomRight.row(), 999);
        QCOMPARE(bottomRight.column(), 2);
        QCOMPARE(grid.TextMatrix(1000, 2), QStringLiteral("Rename File (OK)"));
    }

    void nestedBatchSendsAtOuterEnd()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        {
            FileGridModel::BatchUpdate outer(grid);
            {
                FileGridModel::BatchUpdate inner(grid);
                grid.SetNewNameCell(0, FileGridModel::NewNameCell::RenameOk);
            }
            QCOMPARE(changed.count(), 0);
            grid.SetNewNameCell(1, FileGridModel::NewNameCell::RenameOk);
        }
        QCOMPARE(changed.count(), 1);
    }

    void cellChangeOutsideBatch()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        grid.SetNewNameCell(1, FileGridModel::NewNameCell::Unchanged);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), grid.index(1, 2));
    }

    void showStoreIsOneReset()
    {
        FileStore old;
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, old, {QStringLiteral("old")});
        grid.SetAllCheckStates(1);
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        FileStore store = StoreOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        grid.ShowStore(&store);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(column0(grid), QStringLiteral("a b c"));
        QCOMPARE(grid.CheckState(1), 0); // a new listing: nothing checked yet
    }

    void setAllCheckStates()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        grid.SetAllCheckStates(1);
        QCOMPARE(changed.count(), 1);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(grid.CheckState(r), 1);
    }

    void outOfRangeCellsIgnored()
    {
        FileStore store;
        FileGridModel grid;
        fill(grid, store, {QStringLiteral("a")});
        grid.SetCheckState(5, 1);
        grid.SetNewNameCell(7, FileGridModel::NewNameCell::RenameOk);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(2, 0), QString());
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("File Name"));
        QCOMPARE(grid.CheckState(5), 0);
    }

    void modelTesterOverEveryOperation()
    {
        FileStore store;
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, store, {QStringLiteral("a.txt"), QStringLiteral("b"), QStringLiteral("c.d.e")});
        grid.SetAllCheckStates(1);
        grid.ShowPlan(planOf({{1, QStringLiteral("n")}}));
        grid.SetNewNameCell(1, FileGridModel::NewNameCell::RenameError);
        grid.setData(grid.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole);
        grid.setData(grid.index(0, 0), QStringLiteral("z"), Qt::EditRole);
        grid.MoveRow(1, 3);
        grid.SetRowOrder({2, 3, 1});
        grid.SortByColumn(FileGridModel::ColFileName, Qt::DescendingOrder);
        grid.SetFileNotes({{0, QStringLiteral("note")}});
        FileStore other = StoreOf({QStringLiteral("x"), QStringLiteral("y")});
        grid.ShowStore(&other);
        grid.ShowStore(nullptr);
        QCOMPARE(grid.Rows(), 1);
    }
};

QTEST_MAIN(TestFileGridModel)
#include "tst_filegridmodel.moc"
