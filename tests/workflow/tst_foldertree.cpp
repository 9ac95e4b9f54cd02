#include "workflow/foldertreemodel.h"

#include "common/tempfolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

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
};

QTEST_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
