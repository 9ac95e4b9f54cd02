#include "frmmainfixture.h"
#include "shell/filegridview.h"
#include "shell/frmhistory.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/journal.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>

#include <sqlite3.h>

namespace {

// The main window with a history of its own.
struct HistoryWindow : MainWindowFixture {
    TempFolder state;
    Journal journal;
    BatchJournal history {journal};

    void StartWithHistory(const QStringList& files)
    {
        QVERIFY2(journal.Open(state.PathOf(QStringLiteral("history.sqlite3"))), qPrintable(journal.Error()));
        Start(files);
        window->SetHistory(&history);
    }
    void ApplyPrefix(const QString& prefix)
    {
        QVERIFY(window->SelectTab(QStringLiteral("PrefixSuffix")));
        Box("txtPrefix")->SetProgramText(prefix);
        Click("cmdPreview");
        Click("cmdApply");
    }
    // Opens the history from the File menu and runs act on the window while
    // it is open; the window is closed afterwards in any case.
    void WithHistoryWindow(const std::function<void(frmHistory&)>& act)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<frmHistory*>(QApplication::activeModalWidget());
            if (shown) {
                ran = true;
                act(*shown);
                shown->accept();
            }
        });
        // A safety net: a window still open fails the test instead of hanging it.
        QTimer::singleShot(5000, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        window->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
        QVERIFY2(ran, "the history window did not open");
    }
};

QStringList rowTexts(const HistoryModel& model, int row)
{
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c)
        out << model.index(row, c).data().toString();
    return out;
}

} // namespace

class TestFrmHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menu_isThereOnlyWithAHistory();
    void list_showsBatchesNewestFirstAndUndoesAnOlderOneAfterTheNewer();
    void undoBatch_listsTheFileRenamedByHand();
    void editedName_isABatchThatCanBeUndone();
    void apply_asksBeforeRenamingWithoutTheHistory_data();
    void apply_asksBeforeRenamingWithoutTheHistory();
    void undoBatch_putsBackASwapAndAShift_data();
    void undoBatch_putsBackASwapAndAShift();
    void startup_offersUndoOrKeepForABatchCutOff_data();
    void startup_offersUndoOrKeepForABatchCutOff();
    void keys_enterUndoesNothingAndTabFollowsTheButtons();
    void columns_fitTheirTexts();
};

void TestFrmHistory::menu_isThereOnlyWithAHistory()
{
    HistoryWindow f;
    f.Start({QStringLiteral("a.txt")});
    auto* item = f.window->findChild<QAction*>(QStringLiteral("mnuHistory"));
    QVERIFY(item);
    QVERIFY(!item->isEnabled());
    // Its access key is its own in the File menu.
    QStringList keys;
    for (QAction* action : f.window->findChild<QMenu*>(QStringLiteral("mnuFile"))->actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size())
            keys << text.mid(amp + 1, 1).toLower();
    }
    QVERIFY2(keys.contains(QStringLiteral("h")), qPrintable(keys.join(QLatin1Char(' '))));
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    QVERIFY(f.journal.Open(f.state.PathOf(QStringLiteral("history.sqlite3"))));
    f.window->SetHistory(&f.history);
    QVERIFY(item->isEnabled());
}

void TestFrmHistory::list_showsBatchesNewestFirstAndUndoesAnOlderOneAfterTheNewer()
{
    HistoryWindow f;
    f.StartWithHistory({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    f.ApplyPrefix(QStringLiteral("x"));
    f.ApplyPrefix(QStringLiteral("y"));
    QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("yxa.txt"), QStringLiteral("yxb.txt")}));

    f.WithHistoryWindow([&](frmHistory& w) {
        HistoryModel& model = w.Model();
        QCOMPARE(model.rowCount(), 2);
        const QStringList newest = rowTexts(model, 0);
        // The window's batch, its rule tab by the tab's caption.
        QCOMPARE(newest.mid(1),
            QStringList(
                {QStringLiteral("Apply"), QStringLiteral("Window"), f.folder.Path(), QStringLiteral("Prefix/Suffix"),
                    QStringLiteral("2 of 2"), QStringLiteral("Finished"), QStringLiteral("No")}));
        QCOMPARE(model.headerData(HistoryModel::ColOrigin, Qt::Horizontal).toString(), QStringLiteral("From"));
        QVERIFY(QDateTime::fromString(newest.at(0), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
        QVERIFY(w.List()->accessibleName() == QStringLiteral("Batches"));

        // The older batch first: the newer one, named by its time, renamed
        // the same files. The refusal comes without the question.
        w.SelectRow(1);
        f.prompter.answers = {Prompter::Answer::Yes};
        w.UndoSelected();
        QCOMPARE(f.prompter.LastText(),
            QStringLiteral("The batch of %1 renamed the same files later in this folder. Undo it first.")
                .arg(newest.at(0)));
        QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("yxa.txt"), QStringLiteral("yxb.txt")}));

        // Asked first; No, the default, renames nothing.
        const QString folder = f.folder.Path().chopped(1);
        w.SelectRow(0);
        f.prompter.answers = {Prompter::Answer::No};
        w.UndoSelected();
        QCOMPARE(f.prompter.LastText(), QStringLiteral("Undo the renaming of 2 file(s) in %1?").arg(folder));
        QCOMPARE(f.prompter.messages.constLast().buttons, Prompter::Buttons::YesNoDefaultNo);
        QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("yxa.txt"), QStringLiteral("yxb.txt")}));
        QCOMPARE(model.rowCount(), 2);

        f.prompter.answers = {Prompter::Answer::Yes};
        w.SelectRow(0);
        w.UndoSelected();
        QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("xa.txt"), QStringLiteral("xb.txt")}));
        // The undo is a batch of its own, listed first; the undone batch says so.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0, HistoryModel::ColBatch).data().toString(), QStringLiteral("History undo"));
        QCOMPARE(model.index(1, HistoryModel::ColUndone).data().toString(), QStringLiteral("Yes"));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdUndoBatch"))->isEnabled());

        // Files... of the undone batch: each file back under its old name.
        w.SelectRow(1);
        QDialog* undone = w.FilesOfSelected(false);
        QVERIFY(undone);
        QAbstractItemModel* files = undone->findChild<QTableView*>(QStringLiteral("lvwBatchFiles"))->model();
        QCOMPARE(files->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            QCOMPARE(files->index(r, 2).data().toString(), QStringLiteral("Undone"));
        delete undone;

        w.SelectRow(2);
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdUndoBatch"))->isEnabled());
        f.prompter.answers = {Prompter::Answer::Yes};
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdUndoBatch")), Qt::LeftButton);
        QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    });
    // The grid is read again, since its files changed names.
    QCOMPARE(f.Names(), QStringLiteral("a.txt,b.txt"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("2 file(s) renamed successfully."));
}

void TestFrmHistory::undoBatch_listsTheFileRenamedByHand()
{
    HistoryWindow f;
    f.StartWithHistory({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    f.ApplyPrefix(QStringLiteral("x"));
    QVERIFY(QFile::rename(f.folder.PathOf(QStringLiteral("xb.txt")), f.folder.PathOf(QStringLiteral("hand.txt"))));
    f.prompter.messages.clear();

    f.WithHistoryWindow([&](frmHistory& w) {
        // The batch's files, read when asked for.
        QDialog* files = w.FilesOfSelected(false);
        QVERIFY(files);
        QCOMPARE(files->objectName(), QStringLiteral("frmBatchFiles"));
        auto* list = files->findChild<QTableView*>(QStringLiteral("lvwBatchFiles"));
        QVERIFY(list);
        QCOMPARE(list->accessibleName(), QStringLiteral("Files of the batch"));
        QAbstractItemModel* rows = list->model();
        QCOMPARE(rows->rowCount(), 3);
        // Each file with its names and outcome, under the headings (in the
        // order of the file names: the list's is the order of the renames).
        QStringList listed;
        for (int r = 0; r < rows->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows->columnCount(); ++c)
                cells << rows->headerData(c, Qt::Horizontal).toString() + QLatin1Char('=')
                        + rows->index(r, c).data().toString();
            listed << cells.join(QLatin1Char(' '));
        }
        listed.sort();
        QCOMPARE(listed,
            QStringList({QStringLiteral("Old Name=a.txt New Name=xa.txt Outcome=Renamed"),
                QStringLiteral("Old Name=b.txt New Name=xb.txt Outcome=Renamed"),
                QStringLiteral("Old Name=c.txt New Name=xc.txt Outcome=Renamed")}));
        delete files;
        f.prompter.answers = {Prompter::Answer::Yes};
        w.UndoSelected();

        // The file renamed by hand stays "Renamed"; the two put back are "Undone".
        w.SelectRow(1);
        QDialog* after = w.FilesOfSelected(false);
        QVERIFY(after);
        QAbstractItemModel* outcomes = after->findChild<QTableView*>(QStringLiteral("lvwBatchFiles"))->model();
        QStringList states;
        for (int r = 0; r < outcomes->rowCount(); ++r)
            states << outcomes->index(r, 0).data().toString() + QLatin1Char('=')
                    + outcomes->index(r, 2).data().toString();
        states.sort();
        QCOMPARE(states,
            QStringList(
                {QStringLiteral("a.txt=Undone"), QStringLiteral("b.txt=Renamed"), QStringLiteral("c.txt=Undone")}));
        delete after;
    });
    QCOMPARE(
        f.folder.Names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("c.txt"), QStringLiteral("hand.txt")}));
    QCOMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(f.prompter.messages[0].text,
        QStringLiteral("Undo the renaming of 3 file(s) in %1?").arg(f.folder.Path().chopped(1)));
    QCOMPARE(f.prompter.messages[1].text,
        QStringLiteral("2 file(s) renamed back. 1 file(s) left alone:\r\n\r\nxb.txt: renamed since"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("2 file(s) renamed successfully."));
}

void TestFrmHistory::apply_asksBeforeRenamingWithoutTheHistory_data()
{
    QTest::addColumn<int>("answer"); // a Prompter::Answer
    QTest::addColumn<QStringList>("namesAfter");
    QTest::newRow("no") << int(Prompter::Answer::No) << QStringList {QStringLiteral("a.txt")};
    QTest::newRow("yes") << int(Prompter::Answer::Yes) << QStringList {QStringLiteral("xa.txt")};
}

// Another program holds the history's write lock: the window asks, by the
// question's id, whether to rename without it.
void TestFrmHistory::apply_asksBeforeRenamingWithoutTheHistory()
{
    QFETCH(int, answer);
    QFETCH(QStringList, namesAfter);
    HistoryWindow f;
    f.StartWithHistory({QStringLiteral("a.txt")});
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(f.state.PathOf(QStringLiteral("history.sqlite3"))).constData(), &other),
        SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    f.prompter.answers = {Prompter::Answer(answer)};
    f.ApplyPrefix(QStringLiteral("x"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    QCOMPARE(f.prompter.questions, QList<Prompter::Question>({Prompter::Question::RenameWithoutHistory}));
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().buttons, Prompter::Buttons::YesNoDefaultNo);
    QVERIFY2(f.prompter.LastText().contains(QStringLiteral("database is locked")), qPrintable(f.prompter.LastText()));
    QCOMPARE(f.folder.Names(), namesAfter);
    QVERIFY(f.journal.Batches().empty());
}

void TestFrmHistory::undoBatch_putsBackASwapAndAShift_data()
{
    QTest::addColumn<QString>("startWith");
    QTest::addColumn<bool>("decrement");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("afterApply"); // contents under names, in order

    // Numbered down from 2, 1.txt and 2.txt trade names; numbered from 0,
    // 1..3 shift down by one.
    QTest::newRow("swap") << QStringLiteral("2") << true
                          << QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}
                          << QByteArrayList {"2.txt", "1.txt"};
    QTest::newRow("shift") << QStringLiteral("0") << false
                           << QStringList {QStringLiteral("0.txt"), QStringLiteral("1.txt"), QStringLiteral("2.txt")}
                           << QByteArrayList {"1.txt", "2.txt", "3.txt"};
}

void TestFrmHistory::undoBatch_putsBackASwapAndAShift()
{
    QFETCH(QString, startWith);
    QFETCH(bool, decrement);
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, afterApply);

    HistoryWindow f;
    f.StartWithHistory({});
    QStringList original
        = decrement ? names : QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt"), QStringLiteral("3.txt")};
    for (const QString& name : original)
        QVERIFY(f.folder.AddFileWithText(name, name.toUtf8()));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    f.Box("txtStartWith")->SetProgramText(startWith);
    if (decrement)
        QTest::mouseClick(f.Find<QAbstractButton>("optDecrement"), Qt::LeftButton);
    f.Click("cmdPreview");
    f.Click("cmdApply");
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.folder.Contents(names.at(i)), afterApply.at(i));
    f.prompter.messages.clear();

    f.WithHistoryWindow([&](frmHistory& w) {
        w.SelectRow(0);
        f.prompter.answers = {Prompter::Answer::Yes};
        w.UndoSelected();
    });
    // Every file has its old name back, each with its own content.
    QCOMPARE(f.folder.Names(), original);
    for (const QString& name : original)
        QCOMPARE(f.folder.Contents(name), name.toUtf8());
    for (const auto& shown : f.prompter.messages)
        QVERIFY2(!shown.text.contains(QStringLiteral("left alone")), qPrintable(shown.text));
}

void TestFrmHistory::editedName_isABatchThatCanBeUndone()
{
    HistoryWindow f;
    f.StartWithHistory({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    FileGridView* view = f.window->GridView();
    const QModelIndex index = f.Grid().index(0, FileGridModel::ColFileName);
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(QStringLiteral("edited.txt"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->IsEditing());
    QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("b.txt"), QStringLiteral("edited.txt")}));

    const std::vector<BatchSummary> batches = f.journal.Batches();
    QCOMPARE(batches.size(), size_t(1));
    QCOMPARE(batches[0].Header.Kind, BatchKind::Edit);
    QCOMPARE(batches[0].Renamed, qint64(1));
    QCOMPARE(f.journal.Files(batches[0].Id).at(0).NewName, QByteArray("edited.txt"));

    f.WithHistoryWindow([&](frmHistory& w) {
        f.prompter.answers = {Prompter::Answer::Yes};
        w.UndoSelected();
    });
    QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QCOMPARE(f.Names(), QStringLiteral("a.txt,b.txt"));
}

void TestFrmHistory::startup_offersUndoOrKeepForABatchCutOff_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<QString>("message");
    QTest::newRow("undo") << 0 << QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")})
                          << QStringLiteral("1 file(s) renamed successfully.");
    QTest::newRow("keep") << 1 << QStringList({QStringLiteral("a.txt"), QStringLiteral("xb.txt")}) << QString();
}

void TestFrmHistory::startup_offersUndoOrKeepForABatchCutOff()
{
    QFETCH(int, choice);
    QFETCH(QStringList, namesAfter);
    QFETCH(QString, message);
    HistoryWindow f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt"), 3));
    QVERIFY(f.folder.AddFile(QStringLiteral("b.txt"), 3));
    // An earlier run journaled two renames and died after the first.
    {
        Journal earlier;
        QVERIFY(earlier.Open(f.state.PathOf(QStringLiteral("history.sqlite3"))));
        BatchJournal run(earlier);
        run.StartCommand();
        QCOMPARE(run.Begin(f.prompter, BatchKind::Apply, QStringLiteral("PrefixSuffix"), f.folder.Path(),
                     {JournalStep {QStringLiteral("b.txt"), QStringLiteral("xb.txt"), {}},
                         JournalStep {QStringLiteral("a.txt"), QStringLiteral("xa.txt"), {}}}),
            BatchJournal::Go::WithHistory);
        QVERIFY(QFile::rename(f.folder.PathOf(QStringLiteral("b.txt")), f.folder.PathOf(QStringLiteral("xb.txt"))));
    }
    f.StartWithHistory({});
    QCOMPARE(f.Names(), QStringLiteral("a.txt,xb.txt"));
    f.prompter.choiceAnswers = {choice};
    f.window->RecoverInterruptedBatch();

    QCOMPARE(f.prompter.choices, QList<QStringList>({{QStringLiteral("Undo"), QStringLiteral("Keep")}}));
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages[0].text,
        QStringLiteral("The last rename in %1 stopped after 1 of 2 files.").arg(f.folder.Path()));
    QCOMPARE(f.folder.Names(), namesAfter);
    QCOMPARE(f.Names(), namesAfter.join(QLatin1Char(',')));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), message);
    QVERIFY(f.journal.Unfinished().empty());

    // Asked once: the next start finds nothing to recover.
    f.window->RecoverInterruptedBatch();
    QCOMPARE(f.prompter.choices.size(), 1);
}

// Undo Batch asks nothing, so Enter in the list of batches, where the
// window opens, must not press it; Tab goes through the buttons in the order
// they show, and Escape closes the window.
void TestFrmHistory::keys_enterUndoesNothingAndTabFollowsTheButtons()
{
    HistoryWindow f;
    f.StartWithHistory({QStringLiteral("a.txt")});
    f.ApplyPrefix(QStringLiteral("x"));
    bool closedByEnter = false;
    f.WithHistoryWindow([&](frmHistory& w) {
        w.List()->setFocus();
        QTest::keyClick(w.List(), Qt::Key_Return);
        closedByEnter = !w.isVisible();
    });
    QVERIFY(closedByEnter);
    QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("xa.txt")}));

    bool closedByEscape = false;
    QStringList order;
    f.WithHistoryWindow([&](frmHistory& w) {
        QWidget* at = w.List();
        for (int i = 0; i < 4; ++i) {
            at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus || !at->isVisible())
                at = at->nextInFocusChain();
            order << at->objectName();
        }
        w.List()->setFocus();
        QTest::keyClick(w.List(), Qt::Key_Escape);
        closedByEscape = !w.isVisible();
    });
    QCOMPARE(order,
        QStringList({QStringLiteral("cmdBatchFiles"), QStringLiteral("cmdUndoBatch"), QStringLiteral("cmdClose"),
            QStringLiteral("lvwBatches")}));
    QVERIFY(closedByEscape);
    QCOMPARE(f.folder.Names(), QStringList({QStringLiteral("xa.txt")}));
}

namespace {
// The columns whose texts or heading are wider than the column.
QStringList cutColumns(QTableView* list)
{
    QStringList cut;
    QHeaderView* header = list->horizontalHeader();
    const QAbstractItemView* view = list; // where the hint is public
    for (int col = 0; col < header->count(); ++col)
        if (header->sectionSize(col) < std::max(view->sizeHintForColumn(col), header->sectionSizeHint(col)))
            cut << list->model()->headerData(col, Qt::Horizontal).toString();
    return cut;
}
} // namespace

// The history's columns and those of a batch's files are as wide as their
// texts, after a batch with long names and after an undo refills the list.
void TestFrmHistory::columns_fitTheirTexts()
{
    HistoryWindow f;
    f.StartWithHistory({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    f.ApplyPrefix(QStringLiteral("A rather long prefix for the holiday photos of July 2026_"));
    f.WithHistoryWindow([](frmHistory& window) {
        auto* list = window.findChild<QTableView*>(QStringLiteral("lvwBatches"));
        QVERIFY2(cutColumns(list).isEmpty(), qPrintable(cutColumns(list).join(QStringLiteral(", "))));
        window.UndoSelected();
        QVERIFY2(cutColumns(list).isEmpty(), qPrintable(cutColumns(list).join(QStringLiteral(", "))));
        QDialog* files = window.FilesOfSelected(false);
        QVERIFY(files);
        auto* names = files->findChild<QTableView*>(QStringLiteral("lvwBatchFiles"));
        QVERIFY2(cutColumns(names).isEmpty(), qPrintable(cutColumns(names).join(QStringLiteral(", "))));
        delete files;
    });
}

QTEST_MAIN(TestFrmHistory)
#include "tst_frmhistory.moc"
