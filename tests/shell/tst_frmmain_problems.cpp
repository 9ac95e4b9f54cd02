#include "frmmainfixture.h"
#include "shell/dlgproblems.h"
#include "shell/filegridview.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

// The window's side of a batch's report: "Show Problems..." in the status
// bar after a batch that left files alone, the list it opens (a real
// dialog whose lines can be copied), and a sort after Preview.
class TestFrmMainProblems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showProblemsListsWhatTheBatchLeftAlone();
    void problemsDialogCopies();
    void sortByAHeadingAfterPreview_data();
    void sortByAHeadingAfterPreview();
};

namespace {

// Opens the modal window open() shows, hands it to look, and closes it; a
// safety timer closes anything still open, so that a broken test fails
// instead of hanging.
template <typename Look> bool withModal(const std::function<void()>& open, Look look)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        look(dialog);
        dialog->accept();
    });
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    open();
    return seen;
}

QStringList rowsOf(const QTableWidget* list)
{
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->item(r, c)->text();
        rows << cells.join(u" | "_s);
    }
    return rows;
}

} // namespace

// A row blocked by the check (the user said Yes) and a row whose file went
// away: the summary counts them apart, the status bar offers the list, the
// list says why, and the next Preview takes the offer away.
void TestFrmMainProblems::showProblemsListsWhatTheBatchLeftAlone()
{
    MainWindowFixture f;
    f.Start({u"gone.txt"_s, u"new_x.txt"_s, u"x.txt"_s, u"y.txt"_s});
    f.SetChecks(u"1211"_s);
    QVERIFY(f.window->SelectTab(u"PrefixSuffix"_s));
    QTest::keyClicks(f.Box("txtPrefix"), u"new_"_s);
    f.Click("cmdPreview");
    auto* showProblems = f.Find<QPushButton>("cmdShowProblems");
    QVERIFY(!showProblems->isVisible());
    QVERIFY(QFile::remove(f.folder.PathOf(u"gone.txt"_s)));

    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");

    QCOMPARE(f.window->PanelText(u"Message"_s),
        u"1 file(s) renamed successfully. 1 file(s) skipped. Unable to rename 1 file(s)"_s);
    QVERIFY(showProblems->isVisible());
    QCOMPARE(showProblems->text(), u"Show Problems..."_s);
    const QString folder = QDir::toNativeSeparators(f.folder.Path().chopped(1));
    QStringList rows;
    QString title;
    QVERIFY(withModal([&] { f.Click("cmdShowProblems"); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle();
            auto* list = dialog->findChild<QTableWidget*>(u"lvwProblems"_s);
            QVERIFY(list);
            QCOMPARE(list->accessibleName(), u"Problems"_s);
            QCOMPARE(dialog->findChild<QLabel*>(u"lblProblems"_s)->buddy(), list);
            rows = rowsOf(list);
        }));
    QCOMPARE(title, u"Problems"_s);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows.at(0).startsWith(u"gone.txt | "_s + folder + u" | "_s), qPrintable(rows.at(0)));
    QCOMPARE(rows.at(1), u"x.txt | "_s + folder + u" | new_x.txt already exists"_s);

    f.Click("cmdPreview");
    QVERIFY(!showProblems->isVisible());
}

void TestFrmMainProblems::problemsDialogCopies()
{
    QWidget parent;
    dlgProblems dialog({{ProblemLine::Kind::Failed, u"a.txt"_s, u"/srv/Photos"_s, u"Permission denied"_s},
                           {ProblemLine::Kind::FolderSkipped, QString(), u"/srv/Photos/2026"_s, u"changed"_s}},
        &parent);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(rowsOf(dialog.List()),
        (QStringList {
            u"a.txt | /srv/Photos | Permission denied"_s, u"(the whole folder) | /srv/Photos/2026 | changed"_s}));
    QCOMPARE(dialog.List()->horizontalHeaderItem(2)->text(), u"Reason"_s);

    // "Copy" with no line selected takes every line.
    QTest::mouseClick(dialog.findChild<QPushButton*>(u"cmdCopy"_s), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
        u"File\tFolder\tReason\na.txt\t/srv/Photos\tPermission denied\n\t/srv/Photos/2026\tchanged\n"_s);
    // Ctrl+C in the list takes the selected ones.
    dialog.List()->selectRow(0);
    QTest::keyClick(dialog.List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"File\tFolder\tReason\na.txt\t/srv/Photos\tPermission denied\n"_s);
}

void TestFrmMainProblems::sortByAHeadingAfterPreview_data()
{
    QTest::addColumn<bool>("previewWhileTyping");
    QTest::newRow("preview-while-typing/numbered again") << true;
    QTest::newRow("pressed-preview/dropped until the next") << false;
}

// A click on the "File Name" heading after an AlphaNumeric preview: the
// numbers follow the new order, or Apply waits for the next Preview.
void TestFrmMainProblems::sortByAHeadingAfterPreview()
{
    QFETCH(bool, previewWhileTyping);
    MainWindowFixture f;
    f.settings.PreviewWhileTyping = previewWhileTyping;
    // c.txt holds "c" before the window lists the folder: written after,
    // the folder's change would reach the preview while typing.
    QVERIFY(f.folder.AddFileWithText(u"c.txt"_s, "c"));
    f.Start({u"a.txt"_s, u"b.txt"_s});
    QVERIFY(f.window->SelectTab(u"AlphaNumeric"_s));
    f.Click("cmdPreview");
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), u"0.txt"_s);
    QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());

    QHeaderView* header = f.window->GridView()->horizontalHeader();
    const int col = FileGridModel::ColFileName;
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(f.Names(), u"c.txt,b.txt,a.txt"_s);

    if (previewWhileTyping) {
        QTRY_COMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), u"0.txt"_s);
        QCOMPARE(f.Grid().TextMatrix(3, FileGridModel::ColNewFileName), u"2.txt"_s);
        QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());
    } else {
        QTRY_VERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
        QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), QString());
        f.Click("cmdPreview");
        QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), u"0.txt"_s);
        QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());
    }
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), (QStringList {u"0.txt"_s, u"1.txt"_s, u"2.txt"_s}));
    // c.txt, first after the sort, is 0.txt now.
    QCOMPARE(f.folder.Contents(u"0.txt"_s), QByteArray("c"));
    QCOMPARE(f.Names(), u"0.txt,1.txt,2.txt"_s);
}

QTEST_MAIN(TestFrmMainProblems)
#include "tst_frmmain_problems.moc"
