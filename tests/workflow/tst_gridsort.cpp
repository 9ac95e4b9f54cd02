#include "common/storefixture.h"
#include "rules/generators.h"
#include "workflow/filegridmodel.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Sorting the grid by a heading: the order, the rows' cells and check marks
// travelling together, and the numbering of a preview following the order.
class TestGridSort : public QObject {
    Q_OBJECT

private:
    struct File {
        QString name;
        qint64 size;
        qint64 modifiedMs;
        QString extension;
    };
    // The grid shows the files, from a store of the test's own (one per
    // test, kept until the next fill).
    void fill(FileGridModel& grid, const QList<File>& files)
    {
        m_store = FileStore();
        const qint32 folder = m_store.AddFolder(u"/"_s);
        for (const File& f : files) {
            const FileId id = m_store.Add(folder, f.name.toUtf8(), FileKind::File, 0, f.size, f.modifiedMs);
            m_store.SetExtension(id, f.extension);
        }
        grid.ShowStore(&m_store);
    }
    // Names only; the extension is the text after the first ".".
    void fillNames(FileGridModel& grid, const QStringList& names)
    {
        QList<File> files;
        for (const QString& n : names)
            files.append({n, 0, 0, n.section(QLatin1Char('.'), 1)});
        fill(grid, files);
    }
    static QString column(const FileGridModel& grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out.join(QLatin1Char(' '));
    }
    static QString checks(const FileGridModel& grid)
    {
        QString out;
        for (int r = 1; r < grid.Rows(); ++r)
            out += QString::number(grid.CheckState(r));
        return out;
    }

    FileStore m_store;

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void sortsByName_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("sorted");
        QTest::newRow("digits-by-value") << u"photo10.jpg photo2.jpg photo1.jpg"_s << int(Qt::AscendingOrder)
                                         << u"photo1.jpg photo2.jpg photo10.jpg"_s;
        QTest::newRow("second-click-reverses") << u"photo10.jpg photo2.jpg photo1.jpg"_s << int(Qt::DescendingOrder)
                                               << u"photo10.jpg photo2.jpg photo1.jpg"_s;
        QTest::newRow("case-ignored") << u"b.txt C.txt a.txt"_s << int(Qt::AscendingOrder) << u"a.txt b.txt C.txt"_s;
        QTest::newRow("accent-beside-base-letter")
            << u"zeta.txt \u00e9mile.txt eve.txt"_s << int(Qt::AscendingOrder) << u"\u00e9mile.txt eve.txt zeta.txt"_s;
        QTest::newRow("leading-zeros-and-long-numbers")
            << u"v100000000000.txt v9.txt v010.txt"_s << int(Qt::AscendingOrder)
            << u"v9.txt v010.txt v100000000000.txt"_s;
        QTest::newRow("cyrillic") << u"\u0431.txt \u0430.txt"_s << int(Qt::AscendingOrder)
                                  << u"\u0430.txt \u0431.txt"_s;
    }
    void sortsByName()
    {
        QFETCH(QString, names);
        QFETCH(int, order);
        QFETCH(QString, sorted);
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillNames(grid, names.split(QLatin1Char(' ')));
        grid.sort(FileGridModel::ColFileName, Qt::SortOrder(order));
        QCOMPARE(column(grid, FileGridModel::ColFileName), sorted);
    }

    void equalNamesKeepTheirOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("ascending") << int(Qt::AscendingOrder);
        QTest::newRow("descending") << int(Qt::DescendingOrder);
    }
    void equalNamesKeepTheirOrder()
    {
        QFETCH(int, order);
        FileGridModel grid;
        fillNames(grid, {u"b.txt"_s, u"A.txt"_s, u"a.txt"_s});
        grid.SortByColumn(FileGridModel::ColFileName, Qt::SortOrder(order));
        QCOMPARE(column(grid, FileGridModel::ColFileName),
            order == Qt::AscendingOrder ? u"A.txt a.txt b.txt"_s : u"b.txt A.txt a.txt"_s);
    }

    void sortsByOtherHeadings_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("sorted");
        QTest::newRow("size") << int(FileGridModel::ColSize) << int(Qt::AscendingOrder) << u"small mid big"_s;
        QTest::newRow("size/descending") << int(FileGridModel::ColSize) << int(Qt::DescendingOrder)
                                         << u"big mid small"_s;
        QTest::newRow("modified") << int(FileGridModel::ColModified) << int(Qt::AscendingOrder) << u"mid big small"_s;
        QTest::newRow("extension") << int(FileGridModel::ColExtension) << int(Qt::AscendingOrder) << u"mid small big"_s;
        QTest::newRow("new-name-does-not-sort")
            << int(FileGridModel::ColNewFileName) << int(Qt::AscendingOrder) << u"big small mid"_s;
        QTest::newRow("check-column-does-not-sort")
            << int(FileGridModel::ColSelect) << int(Qt::AscendingOrder) << u"big small mid"_s;
    }
    void sortsByOtherHeadings()
    {
        QFETCH(int, col);
        QFETCH(int, order);
        QFETCH(QString, sorted);
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid,
            {
                {u"big"_s, 900000, 2000, u"Z10"_s},
                {u"small"_s, 10, 3000, u"z9"_s},
                {u"mid"_s, 5000, 1000, u"doc"_s},
            });
        grid.SortByColumn(col, Qt::SortOrder(order));
        QCOMPARE(column(grid, FileGridModel::ColFileName), sorted);
    }

    void checksAndCellsTravelWithTheirRows()
    {
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillNames(grid, {u"c3.txt"_s, u"c1.txt"_s, u"c2.txt"_s});
        grid.SetCheckState(1, FileGridModel::Checked);
        grid.SetCheckState(2, FileGridModel::Unchecked);
        grid.SetCheckState(3, FileGridModel::Unchecked);
        auto plan = std::make_shared<CFiles>();
        plan->Add(grid.FileAt(1), u"new3"_s);
        grid.ShowPlan(plan);
        grid.SetNewNameCell(grid.FileAt(2), FileGridModel::NewNameCell::RenameError);
        const QPersistentModelIndex third(grid.index(0, FileGridModel::ColFileName));
        QSignalSpy layout(&grid, &QAbstractItemModel::layoutChanged);

        grid.SortByColumn(FileGridModel::ColFileName, Qt::AscendingOrder);

        QCOMPARE(layout.count(), 1);
        QCOMPARE(column(grid, FileGridModel::ColFileName), u"c1.txt c2.txt c3.txt"_s);
        QCOMPARE(checks(grid), u"221"_s);
        QCOMPARE(grid.TextMatrix(3, FileGridModel::ColNewFileName), u"new3"_s);
        QCOMPARE(grid.CellForeColor(1, FileGridModel::ColNewFileName), std::optional<qint32>(255));
        QCOMPARE(third.row(), 2);
    }

    // The sorted column and its order, in the heading's accessible
    // description, until the rows take an order of the user's or the
    // listing's again.
    void sortMarkEndsWithAnOrderOfTheUsers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("move-checked-rows") << u"move-checked-rows"_s;
        QTest::newRow("move-one-row") << u"move-one-row"_s;
        QTest::newRow("refill") << u"refill"_s;
    }
    void sortMarkEndsWithAnOrderOfTheUsers()
    {
        QFETCH(QString, change);
        FileGridModel grid;
        fillNames(grid, {u"b.txt"_s, u"c.txt"_s, u"a.txt"_s});
        QCOMPARE(grid.SortedColumn(), -1);
        QSignalSpy headings(&grid, &QAbstractItemModel::headerDataChanged);

        grid.SortByColumn(FileGridModel::ColSize, Qt::DescendingOrder);
        QCOMPARE(grid.SortedColumn(), int(FileGridModel::ColSize));
        QCOMPARE(grid.SortedOrder(), Qt::DescendingOrder);
        grid.SortByColumn(FileGridModel::ColFileName, Qt::AscendingOrder);
        QCOMPARE(grid.SortedColumn(), int(FileGridModel::ColFileName));
        QCOMPARE(grid.SortedOrder(), Qt::AscendingOrder);
        QVERIFY(headings.count() >= 2);
        const auto description = [&grid](int col) {
            return grid.headerData(col, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
        };
        QCOMPARE(description(FileGridModel::ColFileName), u"Sorted ascending"_s);
        QCOMPARE(description(FileGridModel::ColSize), QString());
        grid.SortByColumn(FileGridModel::ColFileName, Qt::DescendingOrder);
        QCOMPARE(description(FileGridModel::ColFileName), u"Sorted descending"_s);

        headings.clear();
        if (change == u"move-checked-rows"_s)
            grid.SetRowOrder({2, 1, 3});
        else if (change == u"move-one-row"_s)
            grid.MoveRow(3, 1);
        else
            fillNames(grid, {u"d.txt"_s});
        QCOMPARE(grid.SortedColumn(), -1);
        QCOMPARE(description(FileGridModel::ColFileName), QString());
        if (change != u"refill"_s)
            QCOMPARE(headings.count(), 1);
    }

    // The preview numbers the checked rows top down: after a sort that is the
    // sorted order, as after a row move.
    void numberingFollowsTheSortedOrder()
    {
        FileGridModel grid;
        fillNames(grid, {u"photo10.jpg"_s, u"photo2.jpg"_s, u"photo1.jpg"_s});
        grid.SetAllCheckStates(FileGridModel::Checked);
        grid.SortByColumn(FileGridModel::ColFileName, Qt::AscendingOrder);
        PlanMade made;
        QVERIFY(RunPreviewGenerator(made, m_store, grid.CheckedFiles(), SequenceLimits(),
            NumericArgs {Decimal::FromInt(1), Decimal::FromInt(1), QString(), false, false, false}));
        QCOMPARE(made.Plan.Count(), 3);
        QStringList planned;
        for (int i = 1; i <= 3; ++i)
            planned << m_store.Name(made.Plan.File(i)) + QLatin1Char('>') + made.Plan.NewFile(i);
        QCOMPARE(planned.join(QLatin1Char(' ')), u"photo1.jpg>1.jpg photo2.jpg>2.jpg photo10.jpg>3.jpg"_s);
    }
};

QTEST_MAIN(TestGridSort)
#include "tst_gridsort.moc"
