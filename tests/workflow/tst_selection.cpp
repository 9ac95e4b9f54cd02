#include "common/storefixture.h"
#include "workflow/filegridmodel.h"
#include "workflow/selection.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

class TestSelection : public QObject {
    Q_OBJECT

private:
    // A grid with one row per state digit ("120": three rows, states 1, 2, 0),
    // named a, b, c, ... (the store lives as long as the test object).
    void makeGrid(FileGridModel& grid, const QString& states)
    {
        QStringList names;
        for (int i = 0; i < states.size(); ++i)
            names << QString(QChar(u'a' + i));
        m_store = StoreOf(names);
        grid.ShowStore(&m_store);
        for (int i = 0; i < states.size(); ++i) {
            const int state = states[i].digitValue();
            if (state != 0)
                grid.SetCheckState(i + 1, state);
        }
    }
    static QString states(const FileGridModel& grid)
    {
        QString out;
        for (int r = 1; r < grid.Rows(); ++r)
            out += QString::number(grid.CheckState(r));
        return out;
    }
    // The states a fresh grid of `before` has after one whole-grid command.
    QString statesAfter(void (*command)(FileGridModel&), const QString& before)
    {
        FileGridModel grid;
        makeGrid(grid, before);
        command(grid);
        return states(grid);
    }
    static QString order(const FileGridModel& grid)
    {
        QString out;
        for (int r = 1; r < grid.Rows(); ++r)
            out += grid.TextMatrix(r, FileGridModel::ColFileName);
        return out;
    }

    FileStore m_store;

private Q_SLOTS:
    void selectionSteps_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("step-1/all") << 10 << 1 << 1 << QStringLiteral("1111111111");
        QTest::newRow("step-2/odd-rows") << 10 << 1 << 2 << QStringLiteral("1212121212");
        QTest::newRow("start-2-step-3") << 10 << 2 << 3 << QStringLiteral("2122122122");
        QTest::newRow("start-1-step-3") << 10 << 1 << 3 << QStringLiteral("1221221221");
        QTest::newRow("start-on-last-row") << 10 << 10 << 4 << QStringLiteral("2222222221");
        QTest::newRow("start-past-last-row") << 10 << 11 << 1 << QStringLiteral("2222222222");
        QTest::newRow("step-larger-than-rows") << 10 << 3 << 100 << QStringLiteral("2212222222");
        QTest::newRow("step-0/nothing") << 10 << 1 << 0 << QStringLiteral("2222222222");
    }
    void selectionSteps()
    {
        QFETCH(int, rows);
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(QString, expected);
        FileGridModel grid;
        makeGrid(grid, QString(rows, QLatin1Char('1')));
        UncheckAllRows(grid);
        ApplySelectionSteps(grid, qint16(start), qint16(step));
        QCOMPARE(states(grid), expected);
    }

    void selectionStepsUncheckNothing()
    {
        FileGridModel grid;
        makeGrid(grid, QStringLiteral("2121"));
        ApplySelectionSteps(grid, 1, 2);
        QCOMPARE(states(grid), QStringLiteral("1111"));
    }

    void selectionStepsSendOneChange()
    {
        FileGridModel grid;
        makeGrid(grid, QString(100, QLatin1Char('2')));
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        ApplySelectionSteps(grid, 1, 2);
        QCOMPARE(changed.count(), 1);
    }

    void wholeGridCommands_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("none");
        QTest::addColumn<QString>("inverted");
        QTest::newRow("checked-unchecked-checked")
            << QStringLiteral("121") << QStringLiteral("111") << QStringLiteral("222") << QStringLiteral("212");
        QTest::newRow("never-set-becomes-checked")
            << QStringLiteral("0201") << QStringLiteral("1111") << QStringLiteral("2222") << QStringLiteral("1112");
        QTest::newRow("no-data-rows") << QString() << QString() << QString() << QString();
    }
    void wholeGridCommands()
    {
        QFETCH(QString, before);
        QFETCH(QString, all);
        QFETCH(QString, none);
        QFETCH(QString, inverted);
        QCOMPARE(statesAfter(InvertSelection, before), inverted);
        QCOMPARE(statesAfter(SelectAll, before), all);
        QCOMPARE(statesAfter(DeselectAll, before), none);
        QCOMPARE(statesAfter(UncheckAllRows, before), none);
    }

    void invertTwiceRestores()
    {
        FileGridModel grid;
        makeGrid(grid, QStringLiteral("1221"));
        InvertSelection(grid);
        InvertSelection(grid);
        QCOMPARE(states(grid), QStringLiteral("1221"));
    }

    void moveSelection_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("after");
        QTest::newRow("down/first-two-of-three")
            << true << QStringLiteral("112") << true << QStringLiteral("cab") << QStringLiteral("211");
        QTest::newRow("down/blocked/last-row-checked")
            << true << QStringLiteral("211") << false << QStringLiteral("abc") << QStringLiteral("211");
        QTest::newRow("down/blocked/last-checked-others-too")
            << true << QStringLiteral("121") << false << QStringLiteral("abc") << QStringLiteral("121");
        QTest::newRow("down/blocked/none-checked")
            << true << QStringLiteral("202") << false << QStringLiteral("abc") << QStringLiteral("202");
        QTest::newRow("down/two-blocks") << true << QStringLiteral("12112") << true << QStringLiteral("baecd")
                                         << QStringLiteral("21211");
        QTest::newRow("down/single-row-in-middle")
            << true << QStringLiteral("2122") << true << QStringLiteral("acbd") << QStringLiteral("2212");
        QTest::newRow("down/blocked/one-row")
            << true << QStringLiteral("1") << false << QStringLiteral("a") << QStringLiteral("1");
        QTest::newRow("down/blocked/no-rows") << true << QString() << false << QString() << QString();
        QTest::newRow("up/last-two-of-three")
            << false << QStringLiteral("211") << true << QStringLiteral("bca") << QStringLiteral("112");
        QTest::newRow("up/blocked/first-row-checked")
            << false << QStringLiteral("121") << false << QStringLiteral("abc") << QStringLiteral("121");
        QTest::newRow("up/blocked/none-checked")
            << false << QStringLiteral("022") << false << QStringLiteral("abc") << QStringLiteral("022");
        QTest::newRow("up/two-blocks") << false << QStringLiteral("21121") << true << QStringLiteral("bcaed")
                                       << QStringLiteral("11212");
        QTest::newRow("up/blocked/no-rows") << false << QString() << false << QString() << QString();
    }
    void moveSelection()
    {
        QFETCH(bool, down);
        QFETCH(QString, before);
        QFETCH(bool, moved);
        QFETCH(QString, order);
        QFETCH(QString, after);
        FileGridModel grid;
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        makeGrid(grid, before);
        QCOMPARE(down ? MoveSelectionDown(grid) : MoveSelectionUp(grid), moved);
        QCOMPARE(TestSelection::order(grid), order);
        QCOMPARE(states(grid), after);
    }

    void moveDownTwiceStopsAtTheBottom()
    {
        FileGridModel grid;
        makeGrid(grid, QStringLiteral("112"));
        QVERIFY(MoveSelectionDown(grid));
        QVERIFY(!MoveSelectionDown(grid));
        QCOMPARE(order(grid), QStringLiteral("cab"));
        QCOMPARE(states(grid), QStringLiteral("211"));
    }

    void movedRowsTakeAllTheirCells()
    {
        FileGridModel grid;
        makeGrid(grid, QStringLiteral("122"));
        m_store = FileStore();
        const qint32 folder = m_store.AddFolder(QStringLiteral("/"));
        m_store.SetExtension(m_store.Add(folder, "a.txt", FileKind::File, 0, 2048), QStringLiteral("txt"));
        m_store.Add(folder, "b");
        m_store.Add(folder, "c");
        grid.ShowStore(&m_store);
        grid.SetCheckState(1, 1);
        grid.SetCheckState(2, 2);
        grid.SetCheckState(3, 2);
        auto plan = std::make_shared<CFiles>();
        plan->Add(0, QStringLiteral("1.txt"));
        grid.ShowPlan(plan);
        QVERIFY(MoveSelectionDown(grid));
        QCOMPARE(grid.TextMatrix(2, 0), QStringLiteral("a.txt"));
        QCOMPARE(grid.TextMatrix(2, 2), QStringLiteral("1.txt"));
        QCOMPARE(grid.TextMatrix(2, 3), QStringLiteral("2 KB"));
        QCOMPARE(grid.TextMatrix(2, 4), QStringLiteral("txt"));
        QCOMPARE(grid.CheckState(2), 1);
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("b"));
        QCOMPARE(grid.TextMatrix(1, 2), QString());
    }

    void selectionBoxValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: no value
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("spaces-only") << QStringLiteral("   ") << -1;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("double-zero") << QStringLiteral("00") << 0;
        QTest::newRow("spaces-around") << QStringLiteral("  12 ") << 12;
        QTest::newRow("leading-zeros") << QStringLiteral("0000000000000007") << 7;
        QTest::newRow("largest") << QStringLiteral("32767") << 32767;
        QTest::newRow("above-16-bit") << QStringLiteral("32768") << -1;
        QTest::newRow("up-down-maximum") << QStringLiteral("99999") << -1;
        QTest::newRow("very-long") << QStringLiteral("123456789012345678901234567890") << -1;
        QTest::newRow("decimal") << QStringLiteral("1.5") << -1;
        QTest::newRow("negative") << QStringLiteral("-1") << -1;
        QTest::newRow("plus-sign") << QStringLiteral("+3") << -1;
        QTest::newRow("inner-space") << QStringLiteral("1 2") << -1;
        QTest::newRow("letters") << QStringLiteral("abc") << -1;
        QTest::newRow("tab-is-not-space") << QStringLiteral("\t5") << -1;
        QTest::newRow("non-ascii-digit") << QStringLiteral("\u0663") << -1;
    }
    void selectionBoxValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<qint16> got = SelectionBoxValue(text);
        if (value < 0)
            QCOMPARE(got, std::nullopt);
        else
            QCOMPARE(got, std::optional<qint16>(qint16(value)));
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
