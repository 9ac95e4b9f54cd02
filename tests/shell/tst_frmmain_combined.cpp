// The window's features used together, as a person does in one session: a
// preview followed by a heading sort, a row move or an in-place rename before
// Apply; rows must go on showing the names their files have.

#include "frmmainfixture.h"
#include "shell/filegridview.h"

#include <QLineEdit>
#include <QPushButton>

class TestMainWindowCombined : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void rowsReorderedAfterPreviewKeepTheirFiles_data();
    void rowsReorderedAfterPreviewKeepTheirFiles();
    void inPlaceRenameAfterPreviewKeepsTheEditedName();
    void reloadAfterAPreviewWithConflictsLeavesNoMarkAndNothingToApply();
    void invalidExpressionAfterApplyKeepsUndo_data();
    void invalidExpressionAfterApplyKeepsUndo();
    void conflictReasonsNameRowsWhereTheyAreNow_data();
    void conflictReasonsNameRowsWhereTheyAreNow();
};

namespace {

void Prefix(MainWindowFixture& f, const QString& prefix)
{
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->clear();
    QTest::keyClicks(f.Box("txtPrefix"), prefix);
}

QString NewNames(const MainWindowFixture& f)
{
    QStringList out;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        out << f.Grid().TextMatrix(r, FileGridModel::ColNewFileName);
    return out.join(QLatin1Char(','));
}

// Each row's name with the size its row shows, "name=size": the size tells
// which file the row was listed for.
QString NamesWithSizes(const MainWindowFixture& f)
{
    QStringList out;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        out << f.Grid().TextMatrix(r, FileGridModel::ColFileName) + QLatin1Char('=')
                + f.Grid().TextMatrix(r, FileGridModel::ColSize);
    return out.join(QLatin1Char(','));
}

enum class Reorder { SortDescending, MoveDown };

} // namespace

void TestMainWindowCombined::rowsReorderedAfterPreviewKeepTheirFiles_data()
{
    QTest::addColumn<int>("reorder");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("shownAfterApply");
    QTest::addColumn<QString>("statuses");
    QTest::addColumn<QStringList>("onDisk");

    // Only a.txt planned; the heading sort puts c.txt at its row.
    QTest::newRow("sort/one-checked") << int(Reorder::SortDescending) << QStringLiteral("100")
                                      << QStringLiteral("c.txt=3 KB,b.txt=2 KB,x_a.txt=1 KB")
                                      << QStringLiteral(",,Rename File (OK)")
                                      << QStringList {QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                                             QStringLiteral("x_a.txt")};
    QTest::newRow("sort/all-checked") << int(Reorder::SortDescending) << QStringLiteral("111")
                                      << QStringLiteral("x_c.txt=3 KB,x_b.txt=2 KB,x_a.txt=1 KB")
                                      << QStringLiteral("Rename File (OK),Rename File (OK),Rename File (OK)")
                                      << QStringList {QStringLiteral("x_a.txt"), QStringLiteral("x_b.txt"),
                                             QStringLiteral("x_c.txt")};
    // Alt+Down moves the checked a.txt below b.txt.
    QTest::newRow("move/one-checked") << int(Reorder::MoveDown) << QStringLiteral("100")
                                      << QStringLiteral("b.txt=2 KB,x_a.txt=1 KB,c.txt=3 KB")
                                      << QStringLiteral(",Rename File (OK),")
                                      << QStringList {QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                                             QStringLiteral("x_a.txt")};
}

void TestMainWindowCombined::rowsReorderedAfterPreviewKeepTheirFiles()
{
    QFETCH(int, reorder);
    QFETCH(QString, checks);
    QFETCH(QString, shownAfterApply);
    QFETCH(QString, statuses);
    QFETCH(QStringList, onDisk);

    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt"), 1000));
    QVERIFY(f.folder.AddFile(QStringLiteral("b.txt"), 2000));
    QVERIFY(f.folder.AddFile(QStringLiteral("c.txt"), 3000));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    f.SetChecks(checks);
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");

    FileGridView* view = f.window->GridView();
    if (Reorder(reorder) == Reorder::SortDescending) {
        view->SortByHeading(FileGridModel::ColFileName);
        view->SortByHeading(FileGridModel::ColFileName);
        QCOMPARE(f.Names(), QStringLiteral("c.txt,b.txt,a.txt"));
    } else {
        view->setFocus();
        view->setCurrentIndex(f.Grid().index(0, FileGridModel::ColFileName));
        QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(f.Names(), QStringLiteral("b.txt,a.txt,c.txt"));
    }

    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), onDisk);
    QCOMPARE(NamesWithSizes(f), shownAfterApply);
    QCOMPARE(NewNames(f), statuses);

    // Undo puts every file back, and every row shows its file's name again.
    f.Click("cmdUndo");
    QCOMPARE(
        f.folder.Names(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    QStringList back = shownAfterApply.split(QLatin1Char(','));
    for (QString& cell : back)
        cell.remove(QStringLiteral("x_"));
    QCOMPARE(NamesWithSizes(f), back.join(QLatin1Char(',')));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowCombined::inPlaceRenameAfterPreviewKeepsTheEditedName()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");

    // The user renames a.txt to z.txt in its cell after the preview.
    FileGridView* view = f.window->GridView();
    const QModelIndex index = f.Grid().index(0, FileGridModel::ColFileName);
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    editor->insert(QStringLiteral("z.txt"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->IsEditing());
    QVERIFY(f.folder.Exists(QStringLiteral("z.txt")));

    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("x_b.txt"), QStringLiteral("z.txt")}));
    // Row 1 shows the name its file has, not the one it had at the preview.
    QCOMPARE(f.Names(), QStringLiteral("z.txt,x_b.txt"));
}

void TestMainWindowCombined::reloadAfterAPreviewWithConflictsLeavesNoMarkAndNothingToApply()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("x_a.txt")});
    f.SetChecks(QStringLiteral("110"));
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    QCOMPARE(f.window->PanelText(QStringLiteral("Conflicts")), QStringLiteral("1 conflict(s)"));

    // F5 reads the folder again: the rows of the preview are gone, and so are
    // its conflicts.
    QAction* reload = f.window->findChild<QAction*>(QStringLiteral("actReload"));
    QVERIFY(reload);
    reload->trigger();
    QCOMPARE(f.Checks(), QStringLiteral("111"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Conflicts")), QString());
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowCombined::invalidExpressionAfterApplyKeepsUndo_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("preview-pressed") << false;
    // Half-way through typing a pattern, "a(" does not compile.
    QTest::newRow("preview-while-typing") << true;
}

void TestMainWindowCombined::invalidExpressionAfterApplyKeepsUndo()
{
    QFETCH(bool, live);
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = live;
    f.Start({QStringLiteral("a1.txt"), QStringLiteral("b2.txt")});
    Prefix(f, QStringLiteral("x_"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("x_a1.txt"), QStringLiteral("x_b2.txt")}));
    QVERIFY(f.Find<QPushButton>("cmdUndo")->isEnabled());

    QVERIFY(f.window->SelectTab(QStringLiteral("ReplaceRemove")));
    f.Find<QAbstractButton>("chkRegularExpression")->click();
    f.Box("txtReplaceThis")->SetProgramText(QStringLiteral("a("));
    if (live) {
        QTRY_VERIFY(
            f.window->PanelText(QStringLiteral("Message")).startsWith(QStringLiteral("The regular expression")));
    } else {
        f.Click("cmdPreview");
        QCOMPARE(f.prompter.LastText(),
            QStringLiteral("The regular expression is not valid: missing closing parenthesis at position 3."));
    }
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());

    // The batch before can still be undone.
    QVERIFY(f.Find<QPushButton>("cmdUndo")->isEnabled());
    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("a1.txt"), QStringLiteral("b2.txt")}));
    QCOMPARE(f.Names(), QStringLiteral("a1.txt,b2.txt"));
}

void TestMainWindowCombined::conflictReasonsNameRowsWhereTheyAreNow_data()
{
    QTest::addColumn<int>("reorder");
    QTest::newRow("sort-descending") << int(Reorder::SortDescending);
    QTest::newRow("move-down") << int(Reorder::MoveDown);
}

// "same new name as row N" must name a row that gets the same name after the
// rows were sorted or moved, not the row that had that number at the preview.
void TestMainWindowCombined::conflictReasonsNameRowsWhereTheyAreNow()
{
    QFETCH(int, reorder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("ReplaceRemove")));
    f.Find<QAbstractButton>("chkRegularExpression")->click();
    f.Box("txtReplaceThis")->SetProgramText(QStringLiteral("^[abc]"));
    f.Box("txtReplaceWith")->SetProgramText(QStringLiteral("z"));
    f.Click("cmdPreview");
    QCOMPARE(f.window->PanelText(QStringLiteral("Conflicts")), QStringLiteral("3 conflict(s)"));

    FileGridModel& grid = f.Grid();
    if (Reorder(reorder) == Reorder::SortDescending) {
        grid.SortByColumn(FileGridModel::ColFileName, Qt::DescendingOrder);
    } else {
        grid.MoveRow(1, 4);
        grid.MoveRow(1, 3);
    }
    int marked = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.ConflictLevelOf(r) == FileGridModel::ConflictLevel::None)
            continue;
        ++marked;
        const QString reason = grid.ConflictReason(r);
        QVERIFY2(reason.startsWith(QStringLiteral("same new name as row ")), qPrintable(reason));
        bool ok = false;
        const int other = reason.mid(21).toInt(&ok);
        QVERIFY2(ok && other != r && other >= 1 && other < grid.Rows(), qPrintable(reason));
        QCOMPARE(grid.TextMatrix(other, FileGridModel::ColNewFileName), QStringLiteral("z.txt"));
        QCOMPARE(grid.TextMatrix(r, FileGridModel::ColNewFileName), QStringLiteral("z.txt"));
    }
    QCOMPARE(marked, 3);
}

QTEST_MAIN(TestMainWindowCombined)
#include "tst_frmmain_combined.moc"
