// The real window over what the user picked: "Include Folders" and "List
// Sub-Folders" beside the filter, "Add Files..." of the File menu and a drop
// from a file manager add rows of any folder, the command line's files of
// several folders open in one grid; F5 reads every folder again.

#include "common/progressclocks.h"
#include "frmmainfixture.h"
#include "shell/commandline.h"
#include "shell/filegridview.h"
#include "shell/modglobal.h"

#include <QAction>
#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The rows as "Folder|File Name" ("Folder" only while the grid shows it),
// each with "*" when checked.
QStringList rows(const MainWindowFixture& f)
{
    QStringList out;
    const FileGridModel& grid = f.Grid();
    for (int r = 1; r < grid.Rows(); ++r) {
        QString row = grid.TextMatrix(r, FileGridModel::ColFileName);
        if (grid.ShowsFolders())
            row.prepend(grid.TextMatrix(r, FileGridModel::ColFolder) + u'|');
        out << row + (grid.IsRowChecked(r) ? u"*"_s : QString());
    }
    return out;
}

// A drop of these paths on the grid, as a file manager makes it.
void drop(FileGridView* view, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(enter.dropAction() != Qt::MoveAction);
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &dropped);
    // Never taken as a move: the file manager would remove what it dragged.
    QCOMPARE(dropped.dropAction(), Qt::CopyAction);
}

} // namespace

class TestFrmMainPicked : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkBoxes_offByDefault_listAsBefore();
    void includeFolders_listsTheSubFoldersAsRows();
    void listSubFolders_listsTheirFilesWithTheirFolder();
    void listSubFolders_escStopsTheListing();
    void addFiles_addsRowsOfAnyFolderAndKeepsTheChecks();
    void drop_addsTheDroppedFiles();
    void commandLineFilesOfTwoFolders_openInOneGrid();
};

void TestFrmMainPicked::checkBoxes_offByDefault_listAsBefore()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"sub"_s));
    QVERIFY(f.folder.AddFile(u"sub/in.txt"_s));
    f.Start({u"a.txt"_s, u"b.txt"_s});
    auto* include = f.Find<QCheckBox>("chkIncludeFolders");
    auto* below = f.Find<QCheckBox>("chkListSubFolders");
    QVERIFY(!include->isChecked());
    QVERIFY(!below->isChecked());
    QCOMPARE(include->accessibleName().isEmpty() ? include->text() : include->accessibleName(), u"Include Folders"_s);
    QCOMPARE(below->text(), u"List Sub-Folders"_s);
    QVERIFY(include->isVisible() && below->isVisible());
    // The same six columns in the same places.
    QCOMPARE(f.Grid().columnCount(), 6);
    QCOMPARE(rows(f), (QStringList {u"a.txt*"_s, u"b.txt*"_s}));
}

void TestFrmMainPicked::includeFolders_listsTheSubFoldersAsRows()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"sub"_s));
    f.Start({u"a.txt"_s});
    f.Find<QCheckBox>("chkIncludeFolders")->click();
    QCOMPARE(rows(f), (QStringList {u"a.txt*"_s, u"sub*"_s}));
    QCOMPARE(f.window->PanelText(u"Files"_s), u"2 file(s) found"_s);
    // Another folder keeps the box: its sub-folders are rows too.
    f.Find<QCheckBox>("chkIncludeFolders")->click();
    QCOMPARE(rows(f), (QStringList {u"a.txt*"_s}));
}

void TestFrmMainPicked::listSubFolders_listsTheirFilesWithTheirFolder()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"sub/deep"_s));
    QVERIFY(f.folder.AddFile(u"sub/deep/in.txt"_s));
    f.Start({u"a.txt"_s});
    f.Find<QCheckBox>("chkListSubFolders")->click();
    QCOMPARE(rows(f), (QStringList {u"|a.txt*"_s, u"sub/deep|in.txt*"_s}));
    QCOMPARE(f.Grid().TextMatrix(0, FileGridModel::ColFolder), u"Folder"_s);
    // F5 reads the tree again.
    QVERIFY(f.folder.AddFile(u"sub/new.txt"_s));
    f.window->findChild<QAction*>(u"actReload"_s)->trigger();
    QCOMPARE(rows(f), (QStringList {u"|a.txt*"_s, u"sub|new.txt*"_s, u"sub/deep|in.txt*"_s}));
}

// Esc while the folders below are listed ends the listing: the grid holds
// the folder's own files and the "Message" panel says the rest is missing.
void TestFrmMainPicked::listSubFolders_escStopsTheListing()
{
    // The window's own stop; at its first question Esc is pressed, as the
    // user would while the listing shows its count.
    class EscAtOnce : public BatchStop {
    public:
        explicit EscAtOnce(frmMain* window)
            : m_window(window)
        {
        }
        bool Requested() override
        {
            if (!pressed) {
                pressed = true;
                stopShown = m_window->findChild<QPushButton*>(u"cmdStop"_s)->isVisible();
                QCoreApplication::postEvent(m_window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                QCoreApplication::processEvents();
            }
            return window().Requested();
        }
        void Started() override { window().Started(); }
        void Ended() override { window().Ended(); }
        bool pressed = false;
        bool stopShown = false;

    private:
        BatchStop& window() { return *m_window; }
        frmMain* m_window;
    };
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"sub/deep"_s));
    QVERIFY(f.folder.AddFile(u"sub/deep/in.txt"_s));
    QVERIFY(f.folder.AddFile(u"sub/s.txt"_s));
    f.Start({u"a.txt"_s, u"b.txt"_s});
    TickingClock clock(400); // the count is shown at every reading
    f.window->SetProgressClock(&clock);
    EscAtOnce esc(f.window.get());
    f.window->Folder().SetStop(&esc);
    f.Find<QCheckBox>("chkListSubFolders")->click();
    QVERIFY(esc.pressed);
    QVERIFY(esc.stopShown);
    QCOMPARE(rows(f), (QStringList {u"a.txt*"_s, u"b.txt*"_s}));
    QCOMPARE(f.window->PanelText(u"Message"_s), u"Stopped: not every folder below was listed."_s);
    QCOMPARE(f.window->PanelText(u"Files"_s), u"2 file(s) found"_s);
    QVERIFY(!f.Find<QPushButton>("cmdStop")->isVisible());
    QVERIFY(f.Find<QPushButton>("cmdPreview")->isEnabled());
    // F5 without a stop lists the tree whole.
    f.window->Folder().SetStop(f.window.get());
    f.window->findChild<QAction*>(u"actReload"_s)->trigger();
    QCOMPARE(rows(f), (QStringList {u"|a.txt*"_s, u"|b.txt*"_s, u"sub|s.txt*"_s, u"sub/deep|in.txt*"_s}));
    QCOMPARE(f.window->PanelText(u"Message"_s), QString());
}

void TestFrmMainPicked::addFiles_addsRowsOfAnyFolderAndKeepsTheChecks()
{
    MainWindowFixture f;
    TempFolder other;
    QVERIFY(other.AddFile(u"x.txt"_s));
    QVERIFY(other.AddFile(u"y.txt"_s));
    f.Start({u"a.txt"_s, u"b.txt"_s});
    f.Grid().SetCheckState(2, FileGridModel::Unchecked);
    f.prompter.filesToOpen = {other.PathOf(u"y.txt"_s)};
    f.window->findChild<QAction*>(u"mnuAddFiles"_s)->trigger();
    QCOMPARE(f.prompter.asked.last().value(0), u"dlgAddFiles"_s);
    QCOMPARE(f.prompter.asked.last().value(2), u"Add Files"_s);
    // Both folders lie in the same temporary folder: each row names its own.
    const QString mine = QFileInfo(f.folder.Path().chopped(1)).fileName();
    const QString otherName = QFileInfo(other.Path().chopped(1)).fileName();
    QCOMPARE(rows(f), (QStringList {mine + u"|a.txt*"_s, mine + u"|b.txt"_s, otherName + u"|y.txt*"_s}));
    QCOMPARE(f.window->PanelText(u"Files"_s), u"3 file(s) found"_s);
    // A cancelled dialog adds nothing.
    f.prompter.filesToOpen.clear();
    f.window->findChild<QAction*>(u"mnuAddFiles"_s)->trigger();
    QCOMPARE(f.Grid().Rows(), 4);
}

void TestFrmMainPicked::drop_addsTheDroppedFiles()
{
    MainWindowFixture f;
    TempFolder other;
    QVERIFY(other.AddFolder(u"pics"_s));
    QVERIFY(other.AddFile(u"pics/p.jpg"_s));
    QVERIFY(other.AddFile(u"z.txt"_s));
    f.Start({u"a.txt"_s});
    drop(f.window->GridView(), {other.PathOf(u"z.txt"_s), other.PathOf(u"pics"_s)});
    // A dropped folder adds its files.
    QCOMPARE(f.Grid().Rows(), 4);
    QStringList names;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        names << f.Grid().TextMatrix(r, FileGridModel::ColFileName);
    QCOMPARE(names, (QStringList {u"a.txt"_s, u"z.txt"_s, u"p.jpg"_s}));
    QVERIFY(other.Exists(u"z.txt"_s)); // where it was
}

void TestFrmMainPicked::commandLineFilesOfTwoFolders_openInOneGrid()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(u"one"_s));
    QVERIFY(f.folder.AddFolder(u"two"_s));
    for (const QString& name : {u"one/a.txt"_s, u"one/b.txt"_s, u"two/c.txt"_s})
        QVERIFY(f.folder.AddFile(name));
    f.Start({});
    CommandLine line;
    line.folder = f.folder.PathOf(u"two"_s);
    line.paths = {f.folder.PathOf(u"two/c.txt"_s), f.folder.PathOf(u"one/a.txt"_s)};
    modGlobal::OpenCommandLineFolder(*f.window, line);
    QCOMPARE(rows(f), (QStringList {u"two|c.txt*"_s, u"one|a.txt*"_s, u"one|b.txt"_s}));
    // The tree shows the folder of the first row.
    QCOMPARE(f.window->CurrentFolderPath(), f.folder.PathOf(u"two/"_s));
    QCOMPARE(f.window->windowTitle(), u"Torvane - "_s + f.folder.PathOf(u"two"_s));
}

QTEST_MAIN(TestFrmMainPicked)
#include "tst_frmmain_picked.moc"
