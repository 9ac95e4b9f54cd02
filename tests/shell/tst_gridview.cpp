#include "base/fileops.h"
#include "base/filestore.h"
#include "shell/filegridview.h"
#include "workflow/filegridmodel.h"
#include "workflow/selection.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The grid view on its own, between two other controls: keyboard, headings,
// column widths and tooltips.
class TestGridView : public QObject {
    Q_OBJECT

private:
    struct Window {
        QWidget top;
        QLineEdit* before = nullptr;
        FileGridView* view = nullptr;
        QPushButton* after = nullptr;
        FileStore store;
        FileGridModel grid;

        explicit Window(const QStringList& names)
        {
            auto* layout = new QHBoxLayout(&top);
            before = new QLineEdit(&top);
            view = new FileGridView(&top);
            after = new QPushButton(u"After"_s, &top);
            layout->addWidget(before);
            layout->addWidget(view);
            layout->addWidget(after);
            view->setModel(&grid);
            Fill(names);
            top.resize(900, 400);
            top.show();
            QApplication::setActiveWindow(&top);
        }
        void Fill(const QStringList& names)
        {
            // A new listing of the folder, as a relisting gives the grid.
            grid.ShowStore(nullptr);
            store = FileStore();
            const qint32 folder = store.AddFolder(u"/"_s);
            for (const QString& name : names) {
                const FileId id = store.Add(folder, EncodeFileName(name), FileKind::File, 0, 10, 0);
                store.SetExtension(id, name.section(QLatin1Char('.'), 1));
            }
            grid.ShowStore(&store);
            grid.SetAllCheckStates(FileGridModel::Checked);
        }
        QString Checks() const
        {
            QString out;
            for (int r = 1; r < grid.Rows(); ++r)
                out += QString::number(grid.CheckState(r));
            return out;
        }
        QString Names() const
        {
            QStringList out;
            for (int r = 1; r < grid.Rows(); ++r)
                out << grid.TextMatrix(r, FileGridModel::ColFileName);
            return out.join(QLatin1Char(' '));
        }
        void ClickHeading(int col) const
        {
            QHeaderView* header = view->horizontalHeader();
            const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        }
    };

private Q_SLOTS:
    void tabLeavesTheGrid()
    {
        Window w({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        w.view->setFocus();
        w.view->setCurrentIndex(w.grid.index(0, 0));
        QTRY_VERIFY(w.view->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(w.after->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w.view->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w.before->hasFocus());
    }

    void arrowsMoveTheCurrentCell()
    {
        Window w({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
        w.view->setFocus();
        w.view->setCurrentIndex(w.grid.index(0, 0));
        QTest::keyClick(w.view, Qt::Key_Down);
        QTest::keyClick(w.view, Qt::Key_Right);
        QCOMPARE(w.view->currentIndex().row(), 1);
        QCOMPARE(w.view->currentIndex().column(), 1);
        QTest::keyClick(w.view, Qt::Key_Up);
        QCOMPARE(w.view->currentIndex().row(), 0);
    }

    void spaceTogglesTheCurrentRow_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("on-the-name") << int(FileGridModel::ColFileName);
        QTest::newRow("on-the-check-box") << int(FileGridModel::ColSelect);
        QTest::newRow("on-the-size") << int(FileGridModel::ColSize);
    }
    void spaceTogglesTheCurrentRow()
    {
        QFETCH(int, col);
        Window w({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
        w.view->setCurrentIndex(w.grid.index(1, col));
        QTest::keyClick(w.view, Qt::Key_Space);
        QCOMPARE(w.Checks(), u"121"_s);
        QVERIFY(!w.view->IsEditing());
        QTest::keyClick(w.view, Qt::Key_Space);
        QCOMPARE(w.Checks(), u"111"_s);
    }

    void spaceSetsEverySelectedRowLikeTheCurrentOne()
    {
        Window w({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s});
        w.grid.SetCheckState(3, FileGridModel::Unchecked);
        w.view->setCurrentIndex(w.grid.index(0, 0));
        QTest::keyClick(w.view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(w.view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(w.view->currentIndex().row(), 2);
        // The current row (3) is unchecked: the three selected rows get checked.
        QTest::keyClick(w.view, Qt::Key_Space);
        QCOMPARE(w.Checks(), u"1111"_s);
        QTest::keyClick(w.view, Qt::Key_Space);
        QCOMPARE(w.Checks(), u"2221"_s);
    }

    void altArrowsAskForARowMove()
    {
        Window w({u"a.txt"_s, u"b.txt"_s});
        QSignalSpy spy(w.view, &FileGridView::MoveRowsRequested);
        w.view->setCurrentIndex(w.grid.index(0, 0));
        QTest::keyClick(w.view, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(w.view, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QCOMPARE(w.view->currentIndex().row(), 0);
    }

    void headingClickSortsAndReverses()
    {
        Window w({u"photo10.jpg"_s, u"photo2.jpg"_s, u"photo1.jpg"_s});
        w.grid.SetCheckState(1, FileGridModel::Unchecked);
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(w.Names(), u"photo1.jpg photo2.jpg photo10.jpg"_s);
        QCOMPARE(w.Checks(), u"112"_s);
        QVERIFY(w.view->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(w.view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // The click sorts; it selects no column.
        QVERIFY(!w.view->selectionModel()->hasSelection());
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(w.Names(), u"photo10.jpg photo2.jpg photo1.jpg"_s);
        QCOMPARE(w.view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        w.ClickHeading(FileGridModel::ColNewFileName);
        QCOMPARE(w.Names(), u"photo10.jpg photo2.jpg photo1.jpg"_s);
    }

    // Moving the checked rows (the arrows of the selection-steps row, Alt+Up,
    // Alt+Down) puts them in an order of the user's: the arrow goes, and the
    // next click on the heading sorts ascending again.
    void rowMoveTakesTheSortArrowAway()
    {
        Window w({u"b.txt"_s, u"c.txt"_s, u"a.txt"_s});
        w.ClickHeading(FileGridModel::ColFileName);
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(w.Names(), u"c.txt b.txt a.txt"_s);
        QVERIFY(w.view->horizontalHeader()->isSortIndicatorShown());
        w.grid.SetAllCheckStates(FileGridModel::Unchecked);
        w.grid.SetCheckState(2, FileGridModel::Checked);
        QVERIFY(MoveSelectionUp(w.grid));
        QCOMPARE(w.Names(), u"b.txt c.txt a.txt"_s);
        QVERIFY(!w.view->horizontalHeader()->isSortIndicatorShown());
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(w.Names(), u"a.txt b.txt c.txt"_s);
        QVERIFY(w.view->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(w.view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // A screen reader says the sorted heading's order: the header section's
    // accessible description.
    void sortArrowIsSpoken()
    {
        Window w({u"b.txt"_s, u"a.txt"_s});
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.view);
        QVERIFY(table);
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        auto headingDescription = [&](int col) {
            QAccessibleInterface* cell = cells->cellAt(0, col);
            const QList<QAccessibleInterface*> headings = cell && cell->tableCellInterface()
                ? cell->tableCellInterface()->columnHeaderCells()
                : QList<QAccessibleInterface*>();
            return headings.size() == 1 ? headings.first()->text(QAccessible::Description) : u"(no heading)"_s;
        };
        QCOMPARE(headingDescription(FileGridModel::ColFileName), QString());
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(headingDescription(FileGridModel::ColFileName), u"Sorted ascending"_s);
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(headingDescription(FileGridModel::ColFileName), u"Sorted descending"_s);
        QCOMPARE(headingDescription(FileGridModel::ColSize), QString());
    }

    void refillShowsTheListingOrderUnmarked()
    {
        Window w({u"b.txt"_s, u"a.txt"_s});
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(w.Names(), u"a.txt b.txt"_s);
        w.Fill({u"d.txt"_s, u"c.txt"_s});
        QCOMPARE(w.Names(), u"d.txt c.txt"_s);
        QVERIFY(!w.view->horizontalHeader()->isSortIndicatorShown());
        // The next click starts ascending again.
        w.ClickHeading(FileGridModel::ColFileName);
        QCOMPARE(w.Names(), u"c.txt d.txt"_s);
    }

    void cutCellShowsItsTextInATooltip()
    {
        const QString longName = u"a-name-far-too-long-for-its-column-to-show-whole.txt"_s;
        Window w({longName, u"a.txt"_s});
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        const QModelIndex cut = w.grid.index(0, FileGridModel::ColFileName);
        const QModelIndex whole = w.grid.index(1, FileGridModel::ColFileName);
        QCOMPARE(w.view->CutCellText(cut), longName);
        QCOMPARE(w.view->CutCellText(whole), QString());

        const QPoint at = w.view->visualRect(cut).center();
        QHelpEvent help(QEvent::ToolTip, at, w.view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w.view->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), longName);

        w.view->setColumnWidth(FileGridModel::ColFileName, 900);
        QCOMPARE(w.view->CutCellText(cut), QString());
    }

    void doubleClickOnAHeadingEdgeFitsTheColumn()
    {
        const QString longName = u"a-name-far-too-long-for-its-column-to-show-whole.txt"_s;
        Window w({longName});
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        QHeaderView* header = w.view->horizontalHeader();
        const int before = header->sectionSize(FileGridModel::ColFileName);
        const int edge = header->sectionViewportPosition(FileGridModel::ColFileName) + before - 1;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(edge, header->height() / 2));
        QTRY_VERIFY(header->sectionSize(FileGridModel::ColFileName) > before);
        QCOMPARE(w.view->CutCellText(w.grid.index(0, FileGridModel::ColFileName)), QString());
    }

    void modifiedColumnShowsAWholeTime()
    {
        Window w({u"a.txt"_s});
        const int width = w.view->columnWidth(FileGridModel::ColModified);
        QVERIFY2(width >= w.view->fontMetrics().horizontalAdvance(u"28/08/2088 08:58 PM"_s),
            qPrintable(QString::number(width)));
        QCOMPARE(w.view->CutCellText(w.grid.index(0, FileGridModel::ColModified)), QString());
    }

    void userWidthsOutliveARefill()
    {
        Window w({u"a.txt"_s});
        w.view->horizontalHeader()->resizeSection(FileGridModel::ColSize, 231);
        w.Fill({u"b.txt"_s, u"c.txt"_s});
        w.Fill({});
        w.Fill({u"d.txt"_s});
        QCOMPARE(w.view->columnWidth(FileGridModel::ColSize), 231);
    }
};

QTEST_MAIN(TestGridView)
#include "tst_gridview.moc"
