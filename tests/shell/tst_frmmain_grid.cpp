#include "common/fifowatchdog.h"
#include "frmmainfixture.h"

#include "shell/filegridview.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <sys/stat.h>

class TestFrmMainGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectionSteps_data();
    void selectionSteps();
    void emptyStartFromBecomesOne();
    void typedSteps();
    void selectionButtons();
    void rightClickInverts();
    void clickTogglesCheckBox();
    void moveRows_data();
    void moveRows();
    void editRefusedOutsideFileName_data();
    void editRefusedOutsideFileName();
    void inPlaceRename_data();
    void inPlaceRename();
    void previewAfterAnInPlaceRename();
    void backPictureThatIsAPipe();
    void lineStylesDrawDifferently();
    void backPicture();
};

namespace {
const QStringList kTen = QStringLiteral("f01 f02 f03 f04 f05 f06 f07 f08 f09 f10").split(QLatin1Char(' '));
const QStringList kThree = QStringLiteral("a.txt b.txt c.txt").split(QLatin1Char(' '));

void setBox(const MainWindowFixture& f, const char* name, const QString& text)
{
    f.Find<KeyFilteredLineEdit>(name)->SetProgramText(text);
}

// Opens the in-place editor on a "File Name" cell, types the text and
// presses Enter.
void editName(MainWindowFixture& f, int row, const QString& text)
{
    FileGridView* view = f.window->GridView();
    const QModelIndex index = f.Grid().index(row - 1, 0);
    view->setCurrentIndex(index);
    view->edit(index);
    QVERIFY(view->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the editor's text on its way out, queued.
    QTRY_VERIFY(!view->IsEditing());
}
} // namespace

void TestFrmMainGrid::selectionSteps_data()
{
    // clang-format off
    QTest::addColumn<QString>("start"); // set first
    QTest::addColumn<QString>("steps"); // then
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("startAfter");
    QTest::newRow("start-2-step-3") << "2" << "3" << "2122122122" << "2";
    QTest::newRow("step-1") << "1" << "1" << "1111111111" << "1";
    QTest::newRow("step-2") << "1" << "2" << "1212121212" << "1";
    QTest::newRow("steps-0") << "1" << "0" << "2222222222" << "1";
    QTest::newRow("steps-00") << "1" << "00" << "2222222222" << "1";
    QTest::newRow("steps-empty") << "1" << "" << "2222222222" << "1";
    QTest::newRow("steps-spaces") << "1" << "  " << "2222222222" << "1";
    QTest::newRow("start-empty-becomes-1") << "" << "3" << "1221221221" << "1";
    QTest::newRow("start-0-becomes-1") << "0" << "4" << "1222122212" << "1";
    QTest::newRow("start-beyond-rows") << "11" << "1" << "2222222222" << "11";
    QTest::newRow("steps-huge") << "1" << "40000" << "2222222222" << "1";
    QTest::newRow("start-huge") << "40000" << "2" << "2222222222" << "40000";
    QTest::newRow("step-beyond-rows") << "3" << "32767" << "2212222222" << "3";
    // clang-format on
}

void TestFrmMainGrid::selectionSteps()
{
    QFETCH(QString, start);
    QFETCH(QString, steps);
    QFETCH(QString, checks);
    QFETCH(QString, startAfter);
    MainWindowFixture f;
    f.Start(kTen, false);
    // Every box below is a change: steps first to a value none of the rows use.
    setBox(f, "txtSteps", QStringLiteral("7"));
    QCOMPARE(f.Checks(), QStringLiteral("1222222122"));
    setBox(f, "txtStartStepsFrom", start);
    setBox(f, "txtSteps", steps);
    QCOMPARE(f.Checks(), checks);
    QCOMPARE(f.Text("txtStartStepsFrom"), startAfter);
}

void TestFrmMainGrid::emptyStartFromBecomesOne()
{
    MainWindowFixture f;
    f.Start(kTen, false);
    setBox(f, "txtSteps", QStringLiteral("3"));
    setBox(f, "txtStartStepsFrom", QStringLiteral("5"));
    QCOMPARE(f.Checks(), QStringLiteral("2222122122"));
    setBox(f, "txtStartStepsFrom", QString());
    QCOMPARE(f.Text("txtStartStepsFrom"), QStringLiteral("1"));
    QCOMPARE(f.Checks(), QStringLiteral("1221221221"));
}

void TestFrmMainGrid::typedSteps()
{
    MainWindowFixture f;
    f.Start(kTen);
    QLineEdit* steps = f.Box("txtSteps");
    steps->selectAll();
    QTest::keyClicks(steps, QStringLiteral("3"));
    QCOMPARE(f.Checks(), QStringLiteral("1221221221"));
    QTest::mouseClick(f.Find<UpDown>("udStartStepsFrom")->UpButton(), Qt::LeftButton);
    QCOMPARE(f.Text("txtStartStepsFrom"), QStringLiteral("2"));
    QCOMPARE(f.Checks(), QStringLiteral("2122122122"));
}

void TestFrmMainGrid::selectionButtons()
{
    MainWindowFixture f;
    f.Start(kThree);
    f.Click("cmdDeselectAll");
    QCOMPARE(f.Checks(), QStringLiteral("222"));
    f.Click("cmdSelectAll");
    QCOMPARE(f.Checks(), QStringLiteral("111"));
    f.SetChecks(QStringLiteral("121"));
    f.Click("cmdInvertSelection");
    QCOMPARE(f.Checks(), QStringLiteral("212"));
}

void TestFrmMainGrid::rightClickInverts()
{
    MainWindowFixture f;
    f.Start(kThree);
    f.SetChecks(QStringLiteral("121"));
    QWidget* viewport = f.window->GridView()->viewport();
    const QPoint inside = f.window->GridView()->visualRect(f.Grid().index(1, 3)).center();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, inside);
    QCOMPARE(f.Checks(), QStringLiteral("212"));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseClick(viewport, Qt::MiddleButton, Qt::NoModifier, inside);
    QCOMPARE(f.Checks(), QStringLiteral("212"));
}

void TestFrmMainGrid::clickTogglesCheckBox()
{
    MainWindowFixture f;
    f.Start(kThree);
    FileGridView* view = f.window->GridView();
    const QPoint cell = view->visualRect(f.Grid().index(1, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(f.Checks(), QStringLiteral("121"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(f.Checks(), QStringLiteral("111"));
    QCOMPARE(f.Grid().index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// The grid sorted by "File Name" first: a move that changes the order takes
// the heading's sort arrow away, one that moves nothing leaves it.
void TestFrmMainGrid::moveRows_data()
{
    // clang-format off
    QTest::addColumn<QString>("checks");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("checksAfter");
    QTest::addColumn<bool>("arrowAfter");
    QTest::newRow("down/block-of-two") << "112" << true << 1 << "c.txt,a.txt,b.txt" << "211" << false;
    QTest::newRow("down/blocked-at-bottom") << "112" << true << 2 << "c.txt,a.txt,b.txt" << "211" << false;
    QTest::newRow("down/last-checked") << "211" << true << 1 << "a.txt,b.txt,c.txt" << "211" << true;
    QTest::newRow("down/none-checked") << "222" << true << 1 << "a.txt,b.txt,c.txt" << "222" << true;
    QTest::newRow("up/block-of-two") << "211" << false << 1 << "b.txt,c.txt,a.txt" << "112" << false;
    QTest::newRow("up/first-checked") << "121" << false << 1 << "a.txt,b.txt,c.txt" << "121" << true;
    QTest::newRow("up/gapped") << "212" << false << 1 << "b.txt,a.txt,c.txt" << "122" << false;
    // clang-format on
}

void TestFrmMainGrid::moveRows()
{
    QFETCH(QString, checks);
    QFETCH(bool, down);
    QFETCH(int, clicks);
    QFETCH(QString, names);
    QFETCH(QString, checksAfter);
    QFETCH(bool, arrowAfter);
    MainWindowFixture f;
    f.Start(kThree);
    f.window->GridView()->SortByHeading(FileGridModel::ColFileName);
    QHeaderView* heading = f.window->GridView()->horizontalHeader();
    QVERIFY(heading->isSortIndicatorShown());
    f.SetChecks(checks);
    auto* ud = f.Find<UpDown>("udMoveUpDown");
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(down ? ud->DownButton() : ud->UpButton(), Qt::LeftButton);
    QCOMPARE(f.Names(), names);
    QCOMPARE(f.Checks(), checksAfter);
    QCOMPARE(heading->isSortIndicatorShown(), arrowAfter);
}

void TestFrmMainGrid::editRefusedOutsideFileName_data()
{
    // clang-format off
    QTest::addColumn<int>("column");
    QTest::newRow("new-file-name") << 2;
    QTest::newRow("size") << 3;
    QTest::newRow("extension") << 4;
    QTest::newRow("modified") << 5;
    // clang-format on
}

void TestFrmMainGrid::editRefusedOutsideFileName()
{
    QFETCH(int, column);
    MainWindowFixture f;
    f.Start(kThree);
    FileGridView* view = f.window->GridView();
    const QModelIndex index = f.Grid().index(0, column);
    view->setCurrentIndex(index);
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    view->edit(index);
    QVERIFY(!view->IsEditing());
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClicks(view, QStringLiteral("x"));
    QVERIFY(!view->IsEditing());
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColExtension), QStringLiteral("txt"));
}

void TestFrmMainGrid::inPlaceRename_data()
{
    // clang-format off
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("filesAfter");
    QTest::addColumn<QString>("extension"); // of the row afterwards
    // The row's planned name: a renamed file leaves the plan, one that kept
    // its name keeps it.
    QTest::addColumn<QString>("planned");
    QTest::newRow("plain-name") << "z.doc" << true << "b.txt,c.txt,z.doc" << "doc" << "";
    QTest::newRow("two-dots") << "z.tar.gz" << true << "b.txt,c.txt,z.tar.gz" << "tar.gz" << "";
    QTest::newRow("no-dot") << "README" << true << "README,b.txt,c.txt" << "README" << "";
    QTest::newRow("unchanged") << "a.txt" << true << "a.txt,b.txt,c.txt" << "txt" << "p_a.txt";
    QTest::newRow("existing-target") << "b.txt" << false << "a.txt,b.txt,c.txt" << "txt" << "p_a.txt";
    QTest::newRow("slash") << "sub/a.txt" << false << "a.txt,b.txt,c.txt" << "txt" << "p_a.txt";
    QTest::newRow("dot-dot") << ".." << false << "a.txt,b.txt,c.txt" << "txt" << "p_a.txt";
    QTest::newRow("empty") << "" << false << "a.txt,b.txt,c.txt" << "txt" << "p_a.txt";
    // clang-format on
}

void TestFrmMainGrid::inPlaceRename()
{
    QFETCH(QString, newName);
    QFETCH(bool, renamed);
    QFETCH(QString, filesAfter);
    QFETCH(QString, extension);
    QFETCH(QString, planned);
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(QStringLiteral("sub")));
    f.Start({});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("a.txt"), "A"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("b.txt"), "B"));
    QVERIFY(f.folder.AddFile(QStringLiteral("c.txt")));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    setBox(f, "txtPrefix", QStringLiteral("p_"));
    f.Click("cmdPreview");
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), QStringLiteral("p_a.txt"));

    editName(f, 1, newName);
    QCOMPARE(f.folder.Names().join(QLatin1Char(',')), filesAfter);
    QVERIFY(f.folder.Names(QStringLiteral("sub")).isEmpty());
    QCOMPARE(f.folder.Contents(renamed ? newName : QStringLiteral("a.txt")), QByteArray("A"));
    QCOMPARE(f.folder.Contents(QStringLiteral("b.txt")), QByteArray("B"));
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColFileName), renamed ? newName : QStringLiteral("a.txt"));
    // The extension follows the name the file has; nothing else of the row changes.
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColExtension), extension);
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), planned);
    QCOMPARE(f.Grid().TextMatrix(2, FileGridModel::ColNewFileName), QStringLiteral("p_b.txt"));
    if (renamed) {
        QVERIFY(f.prompter.messages.isEmpty());
    } else {
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY2(f.prompter.messages.at(0).text.startsWith(QStringLiteral("Unable to rename.\r\n\r\n")),
            qPrintable(f.prompter.messages.at(0).text));
        QVERIFY(f.prompter.messages.at(0).text.size() > 20); // a description follows
        QCOMPARE(f.prompter.messages.at(0).icon, Prompter::Icon::Information);
        QCOMPARE(f.prompter.messages.at(0).title, QStringLiteral("Torvane"));
    }
}

void TestFrmMainGrid::previewAfterAnInPlaceRename()
{
    // The suffix goes between the base name and the extension of the name
    // the file has now, not of the name it was listed with.
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    editName(f, 1, QStringLiteral("report.final.doc"));
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtSuffix"), QStringLiteral("_v2"));
    f.Click("cmdPreview");
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColNewFileName), QStringLiteral("report_v2.final.doc"));
    f.Click("cmdApply");
    QCOMPARE(f.folder.Names(), QStringList {QStringLiteral("report_v2.final.doc")});
}

void TestFrmMainGrid::lineStylesDrawDifferently()
{
    MainWindowFixture f;
    f.settings.GridColor = 0x808080;
    f.settings.BackColor = 0xFFFFFF;
    f.Start(kThree);
    FileGridView* view = f.window->GridView();
    view->resize(400, 200);
    QList<QImage> images;
    const int styles[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13};
    for (int style : styles) {
        view->SetLineStyle(style);
        QCOMPARE(view->LineStyleNumber(), style);
        view->setCurrentIndex(f.Grid().index(1, 0));
        images.append(view->viewport()->grab().toImage());
    }
    for (int i = 0; i < images.size(); ++i)
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images.at(i) != images.at(j),
                qPrintable(QStringLiteral("styles %1 and %2 look alike").arg(styles[i]).arg(styles[j])));
}

void TestFrmMainGrid::backPicture()
{
    MainWindowFixture f;
    f.Start(kThree);
    FileGridView* view = f.window->GridView();
    QVERIFY(!view->HasBackPicture());
    QVERIFY(!view->SetBackPicture(f.folder.PathOf(QStringLiteral("missing.png"))));
    QVERIFY(!view->HasBackPicture());

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    const QString path = f.settingsDir.path() + QStringLiteral("/back.png");
    QVERIFY(picture.save(path));
    QVERIFY(view->SetBackPicture(path));
    QVERIFY(view->HasBackPicture());
    const QImage shot = view->viewport()->grab().toImage();
    const QPoint empty(shot.width() - 3, shot.height() - 3); // below the rows, right of the columns
    QCOMPARE(shot.pixelColor(empty), QColor(0, 200, 0));
    QVERIFY(view->SetBackPicture(QString()));
    QVERIFY(!view->HasBackPicture());
}

void TestFrmMainGrid::backPictureThatIsAPipe()
{
    // A settings file naming a pipe as the picture: the window opens
    // without one, and so does a later attempt to set it.
    MainWindowFixture f;
    const QString fifo = f.settingsDir.path() + QStringLiteral("/pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    f.settings.BackPicture = fifo;
    FifoWatchdog watchdog(QFile::encodeName(fifo), std::chrono::seconds(10));
    f.Start(kThree);
    FileGridView* view = f.window->GridView();
    QVERIFY(!view->SetBackPicture(fifo));
    QVERIFY2(!watchdog.Stop(), "the window waited for a writer of the pipe");
    QVERIFY(f.window->isVisible());
    QVERIFY(!view->HasBackPicture());
    QCOMPARE(f.Names(), QStringLiteral("a.txt,b.txt,c.txt"));
}

QTEST_MAIN(TestFrmMainGrid)
#include "tst_frmmain_grid.moc"
