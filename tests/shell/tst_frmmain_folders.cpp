#include "frmmainfixture.h"
#include "workflow/folderitem.h"
#include "workflow/foldertreemodel.h"

#include <QAction>
#include <QDir>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {
// The names of the folders under the tree's current folder's parent.
QStringList siblingsOfCurrent(frmMain& window)
{
    const QModelIndex parent = window.FolderTree()->currentIndex().parent();
    QStringList out;
    for (int row = 0; row < window.Folders().rowCount(parent); ++row)
        out << window.Folders().data(window.Folders().index(row, 0, parent)).toString();
    return out;
}

QString withoutSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}
} // namespace

// The folder tree of the real window as the disk changes, F5, and the path
// typed into "Go to Folder..." (Ctrl+L).
class TestFrmMainFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeShowsNewAndRemovedFolders();
    void f5ReadsTheTreeAgain();
    void currentFolderRemovedGoesToItsParent();
    void folderChosenWhileItsParentGainsFoldersStaysChosen();
    void goToFolder_data();
    void goToFolder();
    void goToFolderCancelled();
};

// The folders beside the current one (its parent is expanded, so watched).
void TestFrmMainFolders::treeShowsNewAndRemovedFolders()
{
    TempFolder top;
    QVERIFY(top.AddFolder(u"photos"_s));
    QVERIFY(top.AddFolder(u"scans"_s));
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectFolder(top.PathOf(u"photos"_s)));
    QCOMPARE(siblingsOfCurrent(*f.window), (QStringList {u"photos"_s, u"scans"_s}));
    QVERIFY(top.AddFolder(u"album"_s));
    QTRY_COMPARE(siblingsOfCurrent(*f.window), (QStringList {u"album"_s, u"photos"_s, u"scans"_s}));
    QVERIFY(QDir(top.PathOf(u"scans"_s)).removeRecursively());
    QTRY_COMPARE(siblingsOfCurrent(*f.window), (QStringList {u"album"_s, u"photos"_s}));
}

// F5 reads the expanded folders at once, and the current folder's files.
void TestFrmMainFolders::f5ReadsTheTreeAgain()
{
    TempFolder top;
    QVERIFY(top.AddFolder(u"photos"_s));
    QVERIFY(top.AddFile(u"photos/a.jpg"_s));
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectFolder(top.PathOf(u"photos"_s)));
    QCOMPARE(f.Names(), u"a.jpg"_s);
    QVERIFY(top.AddFolder(u"video"_s));
    QVERIFY(top.AddFile(u"photos/b.jpg"_s));
    f.window->findChild<QAction*>(u"actReload"_s)->trigger();
    QCOMPARE(siblingsOfCurrent(*f.window), (QStringList {u"photos"_s, u"video"_s}));
    QCOMPARE(f.Names(), u"a.jpg,b.jpg"_s);
}

// The folder shown vanishes: its parent becomes the current folder and is
// listed, rather than a sibling of it.
void TestFrmMainFolders::currentFolderRemovedGoesToItsParent()
{
    TempFolder top;
    for (const char* name : {"a", "b", "c"})
        QVERIFY(top.AddFolder(QString::fromLatin1(name)));
    QVERIFY(top.AddFile(u"in-top.txt"_s));
    QVERIFY(top.AddFile(u"b/in-b.txt"_s));
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectFolder(top.PathOf(u"b"_s)));
    QCOMPARE(f.Names(), u"in-b.txt"_s);
    QVERIFY(QDir(top.PathOf(u"b"_s)).removeRecursively());
    QTRY_COMPARE(f.window->CurrentFolderPath(), top.Path());
    QCOMPARE(f.window->Folders().data(f.window->FolderTree()->currentIndex(), FolderTreeModel::FullPathRole).toString(),
        withoutSlash(top.Path()));
    QCOMPARE(f.Names(), u"in-top.txt"_s);
}

// Choosing a folder expands its parent, which reads the parent again: a
// folder made there since, sorted before the chosen one, moves it a row
// down. The current folder must stay the chosen one through that and
// through every change after it (here, F5).
void TestFrmMainFolders::folderChosenWhileItsParentGainsFoldersStaysChosen()
{
    TempFolder top;
    for (const char* name : {"m", "n", "z"})
        QVERIFY(top.AddFolder(QString::fromLatin1(name)));
    QVERIFY(top.AddFile(u"n/in-n.txt"_s));
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectFolder(top.PathOf(u"m"_s)));
    QTreeView* tree = f.window->FolderTree();
    tree->collapse(tree->currentIndex().parent());
    QVERIFY(top.AddFolder(u"a"_s));
    QVERIFY(top.AddFolder(u"b"_s));

    QVERIFY(f.window->SelectFolder(top.PathOf(u"n"_s)));
    QCOMPARE(siblingsOfCurrent(*f.window), (QStringList {u"a"_s, u"b"_s, u"m"_s, u"n"_s, u"z"_s}));
    QCOMPARE(tree->currentIndex().row(), 3);
    QCOMPARE(f.window->CurrentFolderPath(), top.PathOf(u"n/"_s));
    QVERIFY(top.AddFolder(u"c"_s));
    f.window->findChild<QAction*>(u"actReload"_s)->trigger();
    QCOMPARE(f.window->Folders().data(tree->currentIndex(), FolderTreeModel::FullPathRole).toString(),
        withoutSlash(top.PathOf(u"n"_s)));
    QCOMPARE(f.window->CurrentFolderPath(), top.PathOf(u"n/"_s));
    QCOMPARE(f.Names(), u"in-n.txt"_s);
}

void TestFrmMainFolders::goToFolder_data()
{
    QTest::addColumn<QString>("typed"); // "{top}" stands for the test's folder, with its "/"
    QTest::addColumn<QString>("listed"); // the folder listed afterwards, relative to {top}
    QTest::addColumn<QString>("message"); // "" when none; "{top}" as above

    QTest::newRow("absolute") << u"{top}photos/2026"_s << u"photos/2026"_s << QString();
    QTest::newRow("trailing-slash") << u"{top}photos/2026/"_s << u"photos/2026"_s << QString();
    QTest::newRow("relative-to-the-current") << u"2026"_s << u"photos/2026"_s << QString();
    QTest::newRow("parent") << u".."_s << QString() << QString();
    QTest::newRow("missing") << u"{top}nothing"_s << u"photos"_s << u"{top}nothing is not a folder."_s;
    QTest::newRow("a-file") << u"{top}notes.txt"_s << u"photos"_s << u"{top}notes.txt is not a folder."_s;
    QTest::newRow("hidden")
        << u"{top}.cache"_s << u"photos"_s
        << u"{top}.cache is a hidden folder or lies in one; the folder tree does not show hidden folders."_s;
}

// A path typed into the dialog selects that folder in the tree and lists it;
// one that is no folder is said so, and the folder stays as it was.
void TestFrmMainFolders::goToFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    QFETCH(QString, message);
    TempFolder top;
    QVERIFY(top.AddFolder(u"photos/2026"_s));
    QVERIFY(top.AddFolder(u".cache"_s));
    QVERIFY(top.AddFile(u"notes.txt"_s));
    QVERIFY(top.AddFile(u"photos/2026/beach.jpg"_s));
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.window->SelectFolder(top.PathOf(u"photos"_s)));
    auto* item = f.window->findChild<QAction*>(u"mnuGoToFolder"_s);
    QCOMPARE(item->shortcut(), QKeySequence(u"Ctrl+L"_s));
    f.prompter.textAnswers = {QString(typed).replace(u"{top}"_s, top.Path())};
    item->trigger();

    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.prompter.asked.at(0), (QStringList {u"dlgGoToFolder"_s, u"&Folder:"_s, u"Go to Folder"_s}));
    QCOMPARE(f.window->CurrentFolderPath(), listed.isEmpty() ? top.Path() : top.PathOf(listed) + u"/"_s);
    QCOMPARE(f.window->Folders().data(f.window->FolderTree()->currentIndex(), FolderTreeModel::FullPathRole).toString(),
        withoutSlash(listed.isEmpty() ? top.Path() : top.PathOf(listed)));
    if (listed == u"photos/2026"_s)
        QCOMPARE(f.Names(), u"beach.jpg"_s);
    QCOMPARE(f.prompter.LastText(), QString(message).replace(u"{top}"_s, top.Path()));
}

void TestFrmMainFolders::goToFolderCancelled()
{
    MainWindowFixture f;
    f.Start({u"a.txt"_s});
    const QString before = f.window->CurrentFolderPath();
    f.window->GoToFolder();
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.window->CurrentFolderPath(), before);
    QVERIFY(f.prompter.messages.isEmpty());
}

QTEST_MAIN(TestFrmMainFolders)
#include "tst_frmmain_folders.moc"
