#include "workflow/foldertreemodel.h"

#include "common/tempfolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestFolderTree : public QObject {
    Q_OBJECT

private:
    // The folders of the fixture, in the tree's order: A, a2 (with x, y),
    // b, c; besides them a hidden folder, a file and zlink, a link to b.
    static void makeTree(const TempFolder& tmp)
    {
        for (const char* f : {"b", "c", "A", "a2/y", "a2/x/deeper", ".hidden/inner"})
            QVERIFY(tmp.AddFolder(QString::fromLatin1(f)));
        QVERIFY(tmp.AddFile(QStringLiteral("file.txt")));
        QVERIFY(tmp.AddFile(QStringLiteral("a2/file-in-a2")));
        QVERIFY(::symlink("b", QFile::encodeName(tmp.PathOf(QStringLiteral("zlink"))).constData()) == 0);
    }
    static QString rootOf(const TempFolder& tmp) { return tmp.Path().chopped(1); }

    static QStringList walk(FolderItem* folder)
    {
        QStringList out;
        for (FolderItem* child = folder->FirstSubFolder(); child; child = child->NextSibling())
            out << child->FullPath();
        return out;
    }

private Q_SLOTS:
    void rootIsTheOnlyTopRow()
    {
        FolderTreeModel model;
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 1);
        const QModelIndex root = model.index(0, 0);
        QCOMPARE(model.data(root).toString(), QStringLiteral("/"));
        QCOMPARE(model.ItemForIndex(root)->FullPath(), QStringLiteral("/"));
        QVERIFY(!model.index(1, 0).isValid());
        QCOMPARE(model.ItemForIndex(QModelIndex()), nullptr);
    }

    void childrenOfRootHaveOneSlash()
    {
        FolderTreeModel model;
        const QModelIndex tmpIndex = model.IndexForPath(QStringLiteral("/tmp"));
        QVERIFY(tmpIndex.isValid());
        QCOMPARE(model.ItemForIndex(tmpIndex)->FullPath(), QStringLiteral("/tmp"));
        QCOMPARE(model.data(tmpIndex).toString(), QStringLiteral("tmp"));
    }

    void subFoldersLoadWhenExpanded()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model;
        const QModelIndex index = model.IndexForPath(tmp.Path());
        QVERIFY(index.isValid());
        FolderItem* folder = model.ItemForIndex(index);
        QCOMPARE(folder->FullPath(), rootOf(tmp));
        QCOMPARE(folder->Expanded(), false);
        QCOMPARE(folder->SubFolderCount(), 0);
        QCOMPARE(folder->FirstSubFolder(), nullptr);
        QVERIFY(model.hasChildren(index));
        QVERIFY(model.canFetchMore(index));

        folder->SetExpanded(true);
        QCOMPARE(folder->Expanded(), true);
        QCOMPARE(folder->SubFolderCount(), 4);
        QCOMPARE(walk(folder),
            (QStringList {rootOf(tmp) + QStringLiteral("/A"), rootOf(tmp) + QStringLiteral("/a2"),
                rootOf(tmp) + QStringLiteral("/b"), rootOf(tmp) + QStringLiteral("/c")}));
        QVERIFY(!model.canFetchMore(index));
        QCOMPARE(model.rowCount(index), 4);
        QCOMPARE(model.data(model.index(1, 0, index)).toString(), QStringLiteral("a2"));

        // The grandchildren wait for their own expansion.
        FolderItem* a2 = folder->FirstSubFolder()->NextSibling();
        QCOMPARE(a2->SubFolderCount(), 0);
        a2->SetExpanded(true);
        QCOMPARE(
            walk(a2), (QStringList {rootOf(tmp) + QStringLiteral("/a2/x"), rootOf(tmp) + QStringLiteral("/a2/y")}));
        QCOMPARE(a2->FirstSubFolder()->FirstSubFolder(), nullptr);
    }

    void collapsingKeepsTheLoadedFolders()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        FolderItem* root = model.ItemForIndex(model.index(0, 0));
        QSignalSpy expanded(&model, &FolderTreeModel::ExpandedChanged);
        root->SetExpanded(true);
        root->SetExpanded(false);
        QCOMPARE(root->Expanded(), false);
        QCOMPARE(root->SubFolderCount(), 4);
        QCOMPARE(expanded.count(), 2);
        QCOMPARE(expanded.at(1).at(1).toBool(), false);
    }

    void fetchMoreLoadsTheFolder()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        const QModelIndex root = model.index(0, 0);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(model.canFetchMore(root));
        model.fetchMore(root);
        QCOMPARE(model.rowCount(root), 4);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.ItemForIndex(root)->Expanded(), false);
    }

    void folderWithoutSubFoldersHasNoChildren()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model;
        const QModelIndex c = model.IndexForPath(tmp.PathOf(QStringLiteral("c")));
        QVERIFY(c.isValid());
        model.fetchMore(c);
        QVERIFY(!model.hasChildren(c));
        QCOMPARE(model.ItemForIndex(c)->SubFolderCount(), 0);
    }

    void indexForPath_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("found"); // relative path of the folder found; empty: none
        QTest::newRow("two-levels-down") << QStringLiteral("a2/x") << QStringLiteral("a2/x");
        QTest::newRow("trailing-slash") << QStringLiteral("a2/x/") << QStringLiteral("a2/x");
        QTest::newRow("three-levels-down") << QStringLiteral("a2/x/deeper") << QStringLiteral("a2/x/deeper");
        QTest::newRow("dot-dot") << QStringLiteral("a2/x/../y") << QStringLiteral("a2/y");
        QTest::newRow("link-gives-its-target") << QStringLiteral("zlink") << QStringLiteral("b");
        QTest::newRow("missing-level") << QStringLiteral("a2/nothing/x") << QString();
        QTest::newRow("file-not-folder") << QStringLiteral("file.txt") << QString();
        QTest::newRow("hidden-folder") << QStringLiteral(".hidden/inner") << QString();
        QTest::newRow("wrong-case") << QStringLiteral("B") << QString();
    }
    void indexForPath()
    {
        QFETCH(QString, relative);
        QFETCH(QString, found);
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model;
        const QModelIndex index = model.IndexForPath(tmp.PathOf(relative));
        QCOMPARE(index.isValid(), !found.isEmpty());
        if (!found.isEmpty()) {
            QCOMPARE(model.ItemForIndex(index)->FullPath(), tmp.PathOf(found));
            QCOMPARE(model.IndexForItem(model.ItemForIndex(index)), index);
        }
    }

    void pathOutsideAnotherRoot()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(tmp.PathOf(QStringLiteral("a2")));
        QVERIFY(!model.IndexForPath(tmp.PathOf(QStringLiteral("b"))).isValid());
        QVERIFY(!model.IndexForPath(QStringLiteral("relative/path")).isValid());
        QCOMPARE(model.IndexForPath(tmp.PathOf(QStringLiteral("a2/"))), model.index(0, 0));
        QVERIFY(model.IndexForPath(tmp.PathOf(QStringLiteral("a2/y"))).isValid());
    }

    void folderCreatedAfterLoadingIsFound()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        model.ItemForIndex(model.index(0, 0))->SetExpanded(true);
        QVERIFY(tmp.AddFolder(QStringLiteral("late")));
        const QModelIndex late = model.IndexForPath(tmp.PathOf(QStringLiteral("late")));
        QVERIFY(late.isValid());
        QCOMPARE(model.ItemForIndex(late)->FullPath(), tmp.PathOf(QStringLiteral("late")));
    }

    void refreshMergesTheDisk()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex root = model.index(0, 0);
        FolderItem* folder = model.ItemForIndex(root);
        folder->SetExpanded(true);
        const QModelIndex a2 = model.IndexForPath(tmp.PathOf(QStringLiteral("a2")));
        model.ItemForIndex(a2)->SetExpanded(true);
        const QPersistentModelIndex bIndex = model.IndexForPath(tmp.PathOf(QStringLiteral("b")));

        QVERIFY(tmp.AddFolder(QStringLiteral("Bb")));
        QVERIFY(tmp.AddFolder(QStringLiteral("0first")));
        QVERIFY(QDir(tmp.PathOf(QStringLiteral("c"))).removeRecursively());
        model.Refresh(root);

        QCOMPARE(walk(folder),
            (QStringList {rootOf(tmp) + QStringLiteral("/0first"), rootOf(tmp) + QStringLiteral("/A"),
                rootOf(tmp) + QStringLiteral("/a2"), rootOf(tmp) + QStringLiteral("/b"),
                rootOf(tmp) + QStringLiteral("/Bb")}));
        // Folders still there keep what was loaded below them and their indexes.
        QCOMPARE(model.ItemForIndex(model.index(2, 0, root))->SubFolderCount(), 2);
        QVERIFY(bIndex.isValid());
        QCOMPARE(bIndex.row(), 3);
    }

    void modelTesterOverLazyLoading()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.IndexForPath(tmp.PathOf(QStringLiteral("a2/x/deeper"))).isValid());
        model.Refresh(model.index(0, 0));
        QCOMPARE(model.rowCount(model.index(0, 0)), 4);
    }

    // The names under a folder index, in the tree's order.
    static QStringList namesUnder(const FolderTreeModel& model, const QModelIndex& index)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(index); ++row)
            out << model.data(model.index(row, 0, index)).toString();
        return out;
    }

    // An expanded folder is watched: folders made and removed in it show a
    // moment later, while hidden folders and files change nothing.
    void expandedFolderFollowsTheDisk()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex root = model.index(0, 0);
        model.ItemForIndex(root)->SetExpanded(true);
        QCOMPARE(model.WatchedFolders(), QStringList {rootOf(tmp)});
        QCOMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"b"_s, u"c"_s}));

        QVERIFY(tmp.AddFolder(u"Bb"_s));
        QTRY_COMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"b"_s, u"Bb"_s, u"c"_s}));
        QVERIFY(QDir(tmp.PathOf(u"c"_s)).removeRecursively());
        QTRY_COMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"b"_s, u"Bb"_s}));
        QVERIFY(QDir(tmp.PathOf(u"b"_s)).rename(tmp.PathOf(u"b"_s), tmp.PathOf(u"z"_s)));
        QTRY_COMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"Bb"_s, u"z"_s}));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(tmp.AddFolder(u".hidden2"_s));
        QVERIFY(tmp.AddFile(u"another.txt"_s));
        QTest::qWait(300);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"Bb"_s, u"z"_s}));
    }

    // A collapsed folder is not watched; expanding it again reads it anew.
    void collapsedFolderIsReadOnExpanding()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        const QModelIndex root = model.index(0, 0);
        FolderItem* folder = model.ItemForIndex(root);
        folder->SetExpanded(true);
        const QModelIndex a2 = model.index(1, 0, root);
        model.ItemForIndex(a2)->SetExpanded(true);
        QCOMPARE(model.WatchedFolders(), (QStringList {rootOf(tmp), rootOf(tmp) + u"/a2"_s}));
        folder->SetExpanded(false);
        QCOMPARE(model.WatchedFolders(), QStringList {rootOf(tmp) + u"/a2"_s});

        QVERIFY(tmp.AddFolder(u"new"_s));
        QVERIFY(QDir(tmp.PathOf(u"A"_s)).removeRecursively());
        QTest::qWait(300);
        QCOMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"b"_s, u"c"_s}));
        folder->SetExpanded(true);
        QCOMPARE(namesUnder(model, root), (QStringList {u"a2"_s, u"b"_s, u"c"_s, u"new"_s}));
    }

    // RefreshExpanded (F5) reads every expanded folder at once, without
    // waiting for the watch; a removed folder's own folders stop being watched.
    void refreshExpandedReadsAtOnce()
    {
        TempFolder tmp;
        makeTree(tmp);
        FolderTreeModel model(rootOf(tmp));
        const QModelIndex root = model.index(0, 0);
        model.ItemForIndex(root)->SetExpanded(true);
        model.ItemForIndex(model.index(1, 0, root))->SetExpanded(true);
        QVERIFY(tmp.AddFolder(u"a2/w"_s));
        QVERIFY(tmp.AddFolder(u"d"_s));
        model.RefreshExpanded();
        QCOMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"a2"_s, u"b"_s, u"c"_s, u"d"_s}));
        QCOMPARE(namesUnder(model, model.index(1, 0, root)), (QStringList {u"w"_s, u"x"_s, u"y"_s}));

        QVERIFY(QDir(tmp.PathOf(u"a2"_s)).removeRecursively());
        model.RefreshExpanded();
        QCOMPARE(namesUnder(model, root), (QStringList {u"A"_s, u"b"_s, u"c"_s, u"d"_s}));
        QCOMPARE(model.WatchedFolders(), QStringList {rootOf(tmp)});
    }

    void folderPathTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::newRow("absolute") << u"/srv/photos"_s << u"/srv/photos"_s;
        QTest::newRow("trailing-slash-and-spaces") << u"  /srv/photos/ "_s << u"/srv/photos"_s;
        QTest::newRow("relative-to-the-current") << u"2026/July"_s << u"/home/anna/Pictures/2026/July"_s;
        QTest::newRow("dot-dot") << u"../Music"_s << u"/home/anna/Music"_s;
        QTest::newRow("home") << u"~"_s << QDir::homePath();
        QTest::newRow("in-home") << u"~/Documents"_s << QDir::homePath() + u"/Documents"_s;
        QTest::newRow("tilde-in-a-name") << u"~old"_s << u"/home/anna/Pictures/~old"_s;
    }
    void folderPathTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QCOMPARE(FolderPathTyped(typed, u"/home/anna/Pictures/"_s), path);
    }
};

QTEST_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
