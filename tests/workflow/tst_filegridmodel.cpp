#include "workflow/filegridmodel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

class TestFileGridModel : public QObject {
    Q_OBJECT

private:
    // A grid of files named by letters, a..: size 1 KB each, no time shown.
    static void fill(FileGridModel& grid, const QStringList& names)
    {
        grid.SetRows(1);
        grid.SetRows(int(names.size()) + 1);
        for (int i = 0; i < names.size(); ++i)
            grid.SetFileRow(i + 1, names[i], 100, 0, QString());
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
        FileGridModel grid;
        grid.SetRows(2);
        grid.SetFileRow(1, QStringLiteral("a.b.c"), 1536000, localMs(2026, 12, 4, 0, 30), QStringLiteral("b.c"));
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("a.b.c"));
        QCOMPARE(grid.TextMatrix(1, 1), QString());
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(grid.TextMatrix(1, 3), QStringLiteral("1,500 KB"));
        QCOMPARE(grid.TextMatrix(1, 4), QStringLiteral("b.c"));
        QCOMPARE(grid.TextMatrix(1, 5), QStringLiteral("04/12/2026 12:30 AM"));
        QCOMPARE(grid.CheckState(1), 0);
        QCOMPARE(grid.data(grid.index(0, 3)).toString(), QStringLiteral("1,500 KB"));
        QCOMPARE(grid.data(grid.index(0, 5)).toString(), QStringLiteral("04/12/2026 12:30 AM"));
        QCOMPARE(grid.FileNameCell(1), QStringLiteral("a.b.c"));
        QCOMPARE(grid.ExtensionCell(1), QStringLiteral("b.c"));
    }

    void appendedRowsAreEmpty()
    {
        FileGridModel grid;
        grid.SetRows(3);
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.TextMatrix(2, 0), QString());
        QCOMPARE(grid.TextMatrix(2, 3), QString());
        QCOMPARE(grid.TextMatrix(2, 5), QString());
        QCOMPARE(grid.CheckState(2), 0);
        grid.SetRows(1);
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.rowCount(), 0);
    }

    void textKeptExactlyAsSet_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("name") << 0;
        QTest::newRow("new-name") << 2;
        QTest::newRow("size-as-text") << 3;
        QTest::newRow("extension") << 4;
        QTest::newRow("modified-as-text") << 5;
    }
    void textKeptExactlyAsSet()
    {
        QFETCH(int, col);
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        const QString text = QStringLiteral("  Rename File (OK) ");
        grid.SetTextMatrix(1, col, text);
        QCOMPARE(grid.TextMatrix(1, col), text);
        QCOMPARE(grid.data(grid.index(0, col)).toString(), text);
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
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        if (state != 0)
            grid.SetCheckState(1, state);
        QCOMPARE(grid.data(grid.index(0, 1), Qt::CheckStateRole).toInt(), role);
        QCOMPARE(grid.IsRowChecked(1), state == 1);
        QVERIFY(!grid.data(grid.index(0, 0), Qt::CheckStateRole).isValid());
    }

    void userToggleStoresOneOrTwo()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        QVERIFY(grid.setData(grid.index(0, 1), int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(grid.CheckState(1), 1);
        QVERIFY(grid.setData(grid.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(grid.CheckState(1), 2);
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
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        const Qt::ItemFlags f = grid.flags(grid.index(0, col));
        QCOMPARE(bool(f & Qt::ItemIsEditable), editable);
        QCOMPARE(bool(f & Qt::ItemIsUserCheckable), checkable);
        QVERIFY(f & Qt::ItemIsEnabled);
    }

    void editOfNameEmitsCellEdited()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy edited(&grid, &FileGridModel::CellEdited);
        QVERIFY(grid.setData(grid.index(1, 0), QStringLiteral("renamed.txt"), Qt::EditRole));
        QCOMPARE(grid.TextMatrix(2, 0), QStringLiteral("renamed.txt"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), 2);
        QCOMPARE(edited.at(0).at(1).toInt(), 0);
    }

    void editOfOtherColumnsRefused()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        QSignalSpy edited(&grid, &FileGridModel::CellEdited);
        QVERIFY(!grid.setData(grid.index(0, 2), QStringLiteral("x"), Qt::EditRole));
        QVERIFY(!grid.setData(grid.index(0, 4), QStringLiteral("x"), Qt::EditRole));
        QCOMPARE(grid.TextMatrix(1, 2), QString());
        QCOMPARE(grid.TextMatrix(1, 4), QString());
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
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        QCOMPARE(grid.data(grid.index(0, col), Qt::TextAlignmentRole).toInt(), alignment);
    }

    void cellColour()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(!grid.data(grid.index(0, 2), Qt::ForegroundRole).isValid());
        QCOMPARE(grid.CellForeColor(1, 2), std::nullopt);
        grid.SetCellForeColor(1, 2, 255);
        QCOMPARE(grid.CellForeColor(1, 2), std::optional<qint32>(255));
        QCOMPARE(qvariant_cast<QBrush>(grid.data(grid.index(0, 2), Qt::ForegroundRole)).color(), QColor(255, 0, 0));
        QVERIFY(!grid.data(grid.index(1, 2), Qt::ForegroundRole).isValid());

        QPalette p = QGuiApplication::palette();
        p.setColor(QPalette::Text, QColor(1, 2, 3));
        QGuiApplication::setPalette(p);
        grid.SetCellForeColor(2, 2, qint32(0x80000008u));
        QCOMPARE(qvariant_cast<QBrush>(grid.data(grid.index(1, 2), Qt::ForegroundRole)).color(), QColor(1, 2, 3));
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
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        grid.SetCheckState(1, 1);
        grid.SetCellForeColor(1, 2, 255);
        grid.SetTextMatrix(1, 2, QStringLiteral("new-a"));
        grid.MoveRow(from, to);
        QCOMPARE(column0(grid), order);
        const int aRow = int(order.split(QLatin1Char(' ')).indexOf(QStringLiteral("a"))) + 1;
        QCOMPARE(grid.CheckState(aRow), 1);
        QCOMPARE(grid.CellForeColor(aRow, 2), std::optional<qint32>(255));
        QCOMPARE(grid.TextMatrix(aRow, 2), QStringLiteral("new-a"));
    }

    void setRowOrder()
    {
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        grid.SetCheckState(3, 1);
        const QPersistentModelIndex cIndex = grid.index(2, 0);
        QSignalSpy layout(&grid, &QAbstractItemModel::layoutChanged);
        grid.SetRowOrder({3, 1, 2});
        QCOMPARE(column0(grid), QStringLiteral("c a b"));
        QCOMPARE(grid.CheckState(1), 1);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(cIndex.row(), 0);

        grid.SetRowOrder({1, 1, 2}); // not a permutation
        grid.SetRowOrder({1, 2}); // wrong length
        QCOMPARE(column0(grid), QStringLiteral("c a b"));
        QCOMPARE(layout.count(), 1);
    }

    void batchSendsOneChange()
    {
        FileGridModel grid;
        QStringList names;
        for (int i = 0; i < 1000; ++i)
            names << QStringLiteral("f%1").arg(i);
        fill(grid, names);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        {
            FileGridModel::BatchUpdate batch(grid);
            for (int r = 1; r < grid.Rows(); ++r) {
                grid.SetTextMatrix(r, 2, QStringLiteral("Rename File (OK)"));
                grid.SetCellForeColor(r, 2, 255);
            }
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
        FileGridModel grid;
        fill(grid, {QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        {
            FileGridModel::BatchUpdate outer(grid);
            {
                FileGridModel::BatchUpdate inner(grid);
                grid.SetTextMatrix(1, 2, QStringLiteral("x"));
            }
            QCOMPARE(changed.count(), 0);
            grid.SetTextMatrix(2, 2, QStringLiteral("y"));
        }
        QCOMPARE(changed.count(), 1);
    }

    void cellChangeOutsideBatch()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        grid.SetTextMatrix(2, 2, QStringLiteral("x"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), grid.index(1, 2));
    }

    void rowsShrunkInsideBatch()
    {
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        {
            FileGridModel::BatchUpdate batch(grid);
            grid.SetTextMatrix(3, 2, QStringLiteral("x"));
            grid.SetRows(2);
            grid.SetTextMatrix(1, 2, QStringLiteral("y"));
        }
        QCOMPARE(changed.count(), 2);
        for (const QList<QVariant>& args : changed)
            QVERIFY(args.at(1).value<QModelIndex>().row() < 3);
    }

    void refillIsOneReset()
    {
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, {QStringLiteral("old")});
        QSignalSpy reset(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        {
            FileGridModel::Refill refill(grid);
            fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            grid.SetAllCheckStates(1);
        }
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(column0(grid), QStringLiteral("a b c"));
    }

    void setAllCheckStates()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        grid.SetAllCheckStates(1);
        QCOMPARE(changed.count(), 1);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(grid.CheckState(r), 1);
    }

    void outOfRangeCellsIgnored()
    {
        FileGridModel grid;
        fill(grid, {QStringLiteral("a")});
        grid.SetTextMatrix(2, 0, QStringLiteral("x"));
        grid.SetTextMatrix(0, 0, QStringLiteral("x"));
        grid.SetCheckState(5, 1);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(2, 0), QString());
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("File Name"));
        QCOMPARE(grid.CheckState(5), 0);
    }

    void modelTesterOverEveryOperation()
    {
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, {QStringLiteral("a.txt"), QStringLiteral("b"), QStringLiteral("c.d.e")});
        grid.SetAllCheckStates(1);
        grid.SetTextMatrix(2, 2, QStringLiteral("n"));
        grid.SetCellForeColor(2, 2, 255);
        grid.setData(grid.index(0, 1), int(Qt::Unchecked), Qt::CheckStateRole);
        grid.setData(grid.index(0, 0), QStringLiteral("z"), Qt::EditRole);
        grid.MoveRow(1, 3);
        grid.SetRowOrder({2, 3, 1});
        grid.SetRows(6);
        grid.SetRows(2);
        {
            FileGridModel::Refill refill(grid);
            fill(grid, {QStringLiteral("x"), QStringLiteral("y")});
        }
        grid.SetRows(1);
        QCOMPARE(grid.Rows(), 1);
    }
};

QTEST_MAIN(TestFileGridModel)
#include "tst_filegridmodel.moc"
