// Renaming a file by editing its "File Name" cell in the real main window,
// with names that must not be taken and disks that change under the editor:
// a refused edit puts the old name back in the cell and says "Unable to
// rename."; the disk is unchanged. A name that is not UTF-8 keeps its bytes.

#include "common/disksnapshot.h"
#include "common/rawnames.h"
#include "common/rootguards.h"
#include "frmmainfixture.h"
#include "shell/filegridview.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// What changes on disk while the editor is open.
enum class Meanwhile { Nothing, FolderImmutable, SourceDeleted, SourceBecomesFolder, TargetAppears };

QString esc(char16_t byte)
{
    return QString(QChar(char16_t(0xDC00 + byte)));
}

const QString kInvalidName = u"Unable to rename.\r\n\r\nThe new name is not a valid file name."_s;

} // namespace

class TestFaultsInPlace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editName_data();
    void editName();
};

void TestFaultsInPlace::editName_data()
{
    QTest::addColumn<QByteArray>("file"); // raw name in row 1 (b.txt and the folder sub exist too)
    QTest::addColumn<int>("insertAt"); // -1: the typed text replaces the cell; else inserted there
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QString>("renamedTo"); // as DiskSnapshot::Readable writes it; "" when refused
    QTest::addColumn<QString>("message");

    const int nothing = int(Meanwhile::Nothing);
    QTest::newRow("slash/sub/a.txt: cell restored, nothing moves into sub")
        << QByteArray("a.txt") << -1 << u"sub/a.txt"_s << nothing << QString() << kInvalidName;
    QTest::newRow("slash/../a.txt: nothing leaves the folder")
        << QByteArray("a.txt") << -1 << u"../a.txt"_s << nothing << QString() << kInvalidName;
    QTest::newRow("existing-name/b.txt: cell restored, b.txt kept")
        << QByteArray("a.txt") << -1 << u"b.txt"_s << nothing << QString() << u"Unable to rename.\r\n\r\nFile exists"_s;
    QTest::newRow("dot-dot/refused") << QByteArray("a.txt") << -1 << u".."_s << nothing << QString() << kInvalidName;
    QTest::newRow("dot/refused") << QByteArray("a.txt") << -1 << u"."_s << nothing << QString() << kInvalidName;
    QTest::newRow("empty/refused") << QByteArray("a.txt") << -1 << QString() << nothing << QString() << kInvalidName;
    QTest::newRow("too-long/256 characters refused")
        << QByteArray("a.txt") << -1 << QString(256, u'n') << nothing << QString() << kInvalidName;
    QTest::newRow("leading-dash/-a.txt renamed")
        << QByteArray("a.txt") << -1 << u"-a.txt"_s << nothing << u"-a.txt"_s << QString();
    QTest::newRow("leading-spaces/kept in the new name")
        << QByteArray("a.txt") << -1 << u"  a.txt"_s << nothing << u"  a.txt"_s << QString();
    QTest::newRow("not-utf8/typing after the stray byte keeps its byte")
        << QByteArray("a\xE9.txt") << 2 << u"2"_s << nothing << u"a\\xE92.txt"_s << QString();
    QTest::newRow("immutable-folder/Operation not permitted, cell restored")
        << QByteArray("a.txt") << -1 << u"z.txt"_s << int(Meanwhile::FolderImmutable) << QString()
        << u"Unable to rename.\r\n\r\nOperation not permitted"_s;
    QTest::newRow("source-deleted/No such file or directory")
        << QByteArray("a.txt") << -1 << u"z.txt"_s << int(Meanwhile::SourceDeleted) << QString()
        << u"Unable to rename.\r\n\r\nNo such file or directory"_s;
    QTest::newRow("source-becomes-folder/the folder is not renamed")
        << QByteArray("a.txt") << -1 << u"z.txt"_s << int(Meanwhile::SourceBecomesFolder) << QString()
        << u"Unable to rename.\r\n\r\nIs a directory"_s;
    QTest::newRow("target-appears/another program takes the name while typing: File exists")
        << QByteArray("a.txt") << -1 << u"z.txt"_s << int(Meanwhile::TargetAppears) << QString()
        << u"Unable to rename.\r\n\r\nFile exists"_s;
}

void TestFaultsInPlace::editName()
{
    QFETCH(QByteArray, file);
    QFETCH(int, insertAt);
    QFETCH(QString, typed);
    QFETCH(int, meanwhile);
    QFETCH(QString, renamedTo);
    QFETCH(QString, message);

    MainWindowFixture f;
    ImmutableGuard immutable;
    QVERIFY(f.folder.AddFolder(u"sub"_s));
    QVERIFY(AddRawFile(f.folder.Path(), file));
    QVERIFY(f.folder.AddFileWithText(u"b.txt"_s, "B"));
    f.Start({});
    QCOMPARE(f.Grid().Rows(), 3);
    const QString shown = f.Grid().TextMatrix(1, FileGridModel::ColFileName);
    // The name reads as it is; a byte that is not UTF-8 is one stray character.
    QCOMPARE(shown, file == "a.txt" ? u"a.txt"_s : QString(u"a"_s + esc(0xE9) + u".txt"_s));

    FileGridView* view = f.window->GridView();
    const QModelIndex index = f.Grid().index(0, FileGridModel::ColFileName);
    view->setCurrentIndex(index);
    view->edit(index);
    QVERIFY(view->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    if (insertAt < 0) {
        editor->selectAll();
    } else {
        editor->deselect();
        editor->setCursorPosition(insertAt);
    }
    editor->insert(typed);

    const QString sourcePath = f.folder.Path() + shown;
    switch (Meanwhile(meanwhile)) {
    case Meanwhile::Nothing: break;
    case Meanwhile::FolderImmutable:
        if (const QString reason = immutable.Set(f.folder.Path()); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        break;
    case Meanwhile::SourceDeleted: QVERIFY(QFile::remove(sourcePath)); break;
    case Meanwhile::SourceBecomesFolder:
        QVERIFY(QFile::remove(sourcePath));
        QVERIFY(QDir().mkdir(sourcePath));
        break;
    case Meanwhile::TargetAppears: QVERIFY(f.folder.AddFileWithText(typed, "another program's file")); break;
    }
    const DiskSnapshot before = DiskSnapshot::Take(f.folder.Path());

    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->IsEditing());

    const DiskSnapshot after = DiskSnapshot::Take(f.folder.Path());
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    if (renamedTo.isEmpty()) {
        QCOMPARE(DiskSnapshot::Moves(before, after), QStringList());
        QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColFileName), shown);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.LastText(), message);
        QCOMPARE(f.prompter.messages.at(0).icon, Prompter::Icon::Information);
        QCOMPARE(f.prompter.messages.at(0).title, u"Torvane"_s);
    } else {
        QCOMPARE(
            DiskSnapshot::Moves(before, after), QStringList {DiskSnapshot::Readable(file) + u" -> "_s + renamedTo});
        QCOMPARE(f.prompter.messages.size(), 0);
    }
}

QTEST_MAIN(TestFaultsInPlace)
#include "tst_faults_inplace.moc"
