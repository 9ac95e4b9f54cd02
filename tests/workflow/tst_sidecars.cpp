// Sidecars follow their file and files of one base name move as one: which
// files are rows, the names they get, the marks when one of them cannot be
// renamed, and Apply and Undo on disk, in one batch of the history.
#include "workflow/sidecars.h"

#include "common/storefixture.h"
#include "common/workflowbench.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"
#include "workflow/namelist.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

TogetherOptions optionsOf(bool sidecars, bool pairs)
{
    TogetherOptions options;
    options.RenameSidecars = sidecars;
    options.SidecarExtensions = SidecarExtensionsOf(u"xmp;pp3;dop;aae;thm"_s);
    options.KeepPairsTogether = pairs;
    return options;
}

struct Bench : WorkflowBench {
    // "name=content" of every file in the folder, sorted as text.
    QStringList OnDisk() const
    {
        QStringList out;
        for (const QString& n : QDir(work).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile f(work + n);
            out << n + u'=' + QString::fromUtf8(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        out.sort();
        return out;
    }
    QStringList Tips() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.RowToolTip(r);
        return out;
    }
    QStringList Reasons() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.ConflictReason(r);
        return out;
    }
    void Check(int row, bool on) { grid.SetCheckState(row, on ? FileGridModel::Checked : FileGridModel::Unchecked); }
    // A click on a row's check box, as the view hands it to the model.
    void Click(int row, bool on)
    {
        grid.setData(
            grid.index(row - 1, FileGridModel::ColSelect), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

// "name=name" for each file: the folder as the bench made it.
QStringList untouched(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n + u'=' + n;
    out.sort();
    return out;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestSidecars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extensionsText_data();
    void extensionsText();
    void arrangeRows_data();
    void arrangeRows();
    void arrangedGrid_sortedAndMoved();
    void boundRecordsBlockTogether_data();
    void boundRecordsBlockTogether();
    void sidecarsFollowTheirFile_data();
    void sidecarsFollowTheirFile();
    void oneBatchOfTheHistory();
    void sidecarBlocksItsFile_data();
    void sidecarBlocksItsFile();
    void sidecarOfTwoFilesFollowsTheFirst();
    void editedSincePreview_keepsItsSidecars();
    void sidecarFailingAtApply_saysSoOnItsRow();
    void settingsOff_everyFileARow();
    void pairsNumberedOncePerGroup();
    void pairBlockedAsOne();
    void clickSetsTheGroup();
    void copiedOldNames_oneLinePerGroup();
};

void TestSidecars::extensionsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("default") << u"xmp;pp3;dop;aae;thm"_s
                             << QStringList {u"xmp"_s, u"pp3"_s, u"dop"_s, u"aae"_s, u"thm"_s};
    QTest::newRow("dots, case, spaces and commas") << u" .XMP ; ,Pp3"_s << QStringList {u"xmp"_s, u"pp3"_s};
    QTest::newRow("each once") << u"xmp;XMP;.xmp"_s << QStringList {u"xmp"_s};
    QTest::newRow("an extension of two parts is none") << u"cr2.xmp;thm"_s << QStringList {u"thm"_s};
    QTest::newRow("empty") << QString() << QStringList();
}

void TestSidecars::extensionsText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, extensions);
    QCOMPARE(SidecarExtensionsOf(text), extensions);
}

void TestSidecars::arrangeRows_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("sidecars");
    QTest::addColumn<bool>("pairs");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("groups"); // the files of each check group, joined by "+"

    const QStringList photo {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"IMG_1.CR2.xmp"_s, u"IMG_1.JPG"_s, u"IMG_2.CR2"_s};
    QTest::newRow("off/every file a row") << photo << false << false << QStringList() << QStringList();
    QTest::newRow("sidecars/by base name and by whole name")
        << photo << true << false << QStringList {u"IMG_1.xmp"_s, u"IMG_1.CR2.xmp"_s} << QStringList();
    QTest::newRow("sidecars/an extension in any case, each listed one")
        << QStringList {u"a.cr2"_s, u"a.XMP"_s, u"a.Pp3"_s, u"a.dop"_s, u"a.aae"_s, u"a.thm"_s, u"a.txt"_s} << true
        << false << QStringList {u"a.XMP"_s, u"a.Pp3"_s, u"a.dop"_s, u"a.aae"_s, u"a.thm"_s} << QStringList();
    QTest::newRow("sidecars/of no file: rows of their own")
        << QStringList {u"lone.xmp"_s, u"b.xmp"_s, u"b.pp3"_s, u"IMG_1.CR2"_s, u"IMG_10.xmp"_s} << true << false
        << QStringList() << QStringList();
    QTest::newRow("sidecars/a file without an extension has them by its name") << QStringList {u"README"_s,
        u"README.xmp"_s} << true << false << QStringList {u"README.xmp"_s} << QStringList();
    QTest::newRow("pairs/one base name, one group")
        << photo << false << true << QStringList() << QStringList {u"IMG_1.CR2+IMG_1.xmp+IMG_1.CR2.xmp+IMG_1.JPG"_s};
    QTest::newRow("both/sidecars are in no group")
        << photo << true << true << QStringList {u"IMG_1.xmp"_s, u"IMG_1.CR2.xmp"_s}
        << QStringList {u"IMG_1.CR2+IMG_1.JPG"_s};
}

void TestSidecars::arrangeRows()
{
    QFETCH(QStringList, files);
    QFETCH(bool, sidecars);
    QFETCH(bool, pairs);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, groups);
    const FileStore store = StoreOf(files);
    const FileGridModel::RowArrangement arranged = ArrangeRows(store, optionsOf(sidecars, pairs));
    QStringList hiddenNames;
    for (const FileId f : arranged.Hidden)
        hiddenNames << store.Name(f);
    QCOMPARE(hiddenNames, hidden);
    QMap<qint32, QStringList> byGroup;
    for (FileId f = 0; f < FileId(arranged.CheckGroup.size()); ++f)
        if (arranged.CheckGroup[f] >= 0)
            byGroup[arranged.CheckGroup[f]] << store.Name(f);
    QStringList shown;
    for (const QStringList& group : std::as_const(byGroup))
        shown << group.join(u'+');
    QCOMPARE(shown, groups);
}

void TestSidecars::arrangedGrid_sortedAndMoved()
{
    // The grid without the sidecars' rows stays a consistent model through
    // a sort and a row move, the sidecars never rows, the groups together.
    const FileStore store = StoreOf({u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_1.xmp"_s, u"IMG_2.CR2"_s, u"IMG_2.pp3"_s});
    FileGridModel grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.SetArrangement([](const FileStore& s) { return ArrangeRows(s, optionsOf(true, true)); });
    grid.ShowStore(&store);
    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(grid.RowOf(2), 0);
    QCOMPARE(grid.RowOf(4), 0);
    grid.SortByColumn(FileGridModel::ColFileName, Qt::DescendingOrder);
    grid.MoveRow(3, 1);
    QStringList rows;
    for (int r = 1; r < grid.Rows(); ++r)
        rows << grid.TextMatrix(r, FileGridModel::ColFileName);
    QCOMPARE(rows, (QStringList {u"IMG_1.CR2"_s, u"IMG_2.CR2"_s, u"IMG_1.JPG"_s}));
    QCOMPARE(grid.RowOf(2), 0);
    grid.SetGroupCheckState(3, FileGridModel::Checked);
    QCOMPARE(grid.CheckedFiles(), (std::vector<FileId> {0, 1}));
    grid.SetArrangement({});
    grid.ShowStore(&store);
    QCOMPARE(grid.Rows(), 6);
}

void TestSidecars::boundRecordsBlockTogether_data()
{
    QTest::addColumn<QStringList>("records"); // "old>new"
    QTest::addColumn<QList<int>>("with"); // per record: the position it moves with, 0: none
    QTest::addColumn<QList<int>>("sidecars"); // positions of the sidecars
    QTest::addColumn<QStringList>("others"); // entries of the folder besides the records' files
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<int>("count");
    const QString none;
    QTest::newRow("a sidecar's name taken blocks its file and the file's other sidecar")
        << QStringList {u"a.cr2>b.cr2"_s, u"a.xmp>b.xmp"_s, u"a.cr2.xmp>b.cr2.xmp"_s} << QList<int> {0, 1, 1}
        << QList<int> {2, 3} << QStringList {u"b.xmp"_s}
        << QStringList {u"sidecar a.xmp: b.xmp already exists"_s, u"b.xmp already exists"_s,
               u"moves with row 1, which cannot be renamed"_s}
        << 1;
    QTest::newRow("the file blocked keeps its sidecar, and a chain waits for that")
        << QStringList {u"a.cr2>b.cr2"_s, u"a.xmp>b.xmp"_s, u"z.xmp>a.xmp"_s} << QList<int> {0, 1, 0} << QList<int> {2}
        << QStringList {u"b.cr2"_s}
        << QStringList {u"b.cr2 already exists"_s, u"moves with row 1, which cannot be renamed"_s,
               u"a.xmp keeps its name (sidecar of row 1, which cannot be renamed)"_s}
        << 2;
    QTest::newRow("a name another record wants, in the words of both")
        << QStringList {u"a.cr2>b.cr2"_s, u"a.xmp>b.xmp"_s, u"z.txt>b.xmp"_s} << QList<int> {0, 1, 0} << QList<int> {2}
        << QStringList()
        << QStringList {u"sidecar a.xmp: same new name as row 3"_s, u"same new name as row 3"_s,
               u"same new name as sidecar a.xmp of row 1"_s}
        << 2;
    QTest::newRow("a group's later file blocked blocks its first, whose sidecar follows")
        << QStringList {u"a.cr2>b.cr2"_s, u"a.jpg>b.jpg"_s, u"a.xmp>b.xmp"_s} << QList<int> {0, 1, 1} << QList<int> {3}
        << QStringList {u"b.jpg"_s}
        << QStringList {u"a.jpg: b.jpg already exists"_s, u"b.jpg already exists"_s,
               u"moves with row 1, which cannot be renamed"_s}
        << 2;
    QTest::newRow("nothing blocked: no marks") << QStringList {u"a.cr2>b.cr2"_s, u"a.xmp>b.xmp"_s} << QList<int> {0, 1}
                                               << QList<int> {2} << QStringList() << QStringList {none, none} << 0;
}

void TestSidecars::boundRecordsBlockTogether()
{
    QFETCH(QStringList, records);
    QFETCH(QList<int>, with);
    QFETCH(QList<int>, sidecars);
    QFETCH(QStringList, others);
    QFETCH(QStringList, reasons);
    QFETCH(int, count);
    QStringList names;
    for (const QString& r : records)
        names << r.section(u'>', 0, 0);
    const FileStore store = StoreOf(names);
    CFiles plan;
    for (qsizetype i = 0; i < records.size(); ++i)
        plan.Add(FileId(i), records[i].section(u'>', 1));
    BoundRecords bound;
    for (const int w : with)
        bound.With.push_back(w);
    bound.Sidecar.assign(with.size(), false);
    for (const int s : sidecars)
        bound.Sidecar[size_t(s - 1)] = true;
    const ConflictReport report = CheckConflicts(store, plan, ListingOf(names + others, false), {}, &bound);
    QStringList shown;
    for (qint32 p = 1; p <= plan.Count(); ++p)
        shown << ConflictText(store, plan, report, p, [](FileId f) { return int(f) + 1; });
    QCOMPARE(shown, reasons);
    QCOMPARE(report.Count, count);
}

void TestSidecars::sidecarsFollowTheirFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("lines"); // the List rule's new base names, one per row
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QString>("previewSaid");
    QTest::addColumn<QStringList>("applied");
    QTest::addColumn<QString>("summary");

    QTest::newRow("base name and whole name, one file")
        << QStringList {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"IMG_1.CR2.xmp"_s, u"IMG_2.CR2"_s}
        << QStringList {u"Beach"_s, u"Dunes"_s} << QStringList {u"IMG_1.CR2"_s, u"IMG_2.CR2"_s}
        << QStringList {u"+2 sidecars: IMG_1.CR2.xmp, IMG_1.xmp"_s, QString()}
        << u"Done. 2 sidecar file(s) move with their files."_s
        << QStringList {u"Beach.CR2=IMG_1.CR2"_s, u"Beach.CR2.xmp=IMG_1.CR2.xmp"_s, u"Beach.xmp=IMG_1.xmp"_s,
               u"Dunes.CR2=IMG_2.CR2"_s}
        << u"2 file(s) renamed successfully. 2 sidecar file(s) renamed with them."_s;
    QTest::newRow("every listed extension, in its own case")
        << QStringList {u"a.nef"_s, u"a.XMP"_s, u"a.pp3"_s, u"a.nef.dop"_s, u"a.AAE"_s, u"a.thm"_s}
        << QStringList {u"b"_s} << QStringList {u"a.nef"_s}
        << QStringList {u"+5 sidecars: a.AAE, a.nef.dop, a.pp3, a.thm, a.XMP"_s}
        << u"Done. 5 sidecar file(s) move with their files."_s
        << QStringList {u"b.AAE=a.AAE"_s, u"b.XMP=a.XMP"_s, u"b.nef=a.nef"_s, u"b.nef.dop=a.nef.dop"_s,
               u"b.pp3=a.pp3"_s, u"b.thm=a.thm"_s}
        << u"1 file(s) renamed successfully. 5 sidecar file(s) renamed with them."_s;
    QTest::newRow("one sidecar: the singular")
        << QStringList {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s} << QStringList {u"Beach"_s} << QStringList {u"IMG_1.CR2"_s}
        << QStringList {u"+1 sidecar: IMG_1.xmp"_s} << u"Done. 1 sidecar file(s) move with their files."_s
        << QStringList {u"Beach.CR2=IMG_1.CR2"_s, u"Beach.xmp=IMG_1.xmp"_s}
        << u"1 file(s) renamed successfully. 1 sidecar file(s) renamed with them."_s;
}

void TestSidecars::sidecarsFollowTheirFile()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, tips);
    QFETCH(QString, previewSaid);
    QFETCH(QStringList, applied);
    QFETCH(QString, summary);
    Bench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp;pp3;dop;aae;thm"_s;
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    QCOMPARE(b.Column(FileGridModel::ColFileName), rows);
    b.Preview(ListArgs {lines, false});
    QCOMPARE(b.Tips(), tips);
    QCOMPARE(b.view.message, previewSaid);
    QCOMPARE(b.view.conflicts, QString());

    b.Apply();
    QCOMPARE(b.OnDisk(), sorted(applied));
    QCOMPARE(b.view.message, summary);
    QCOMPARE(b.ask.messages.size(), 0);

    b.Undo();
    QCOMPARE(b.OnDisk(), untouched(files));
    QCOMPARE(b.view.message, summary);
}

void TestSidecars::oneBatchOfTheHistory()
{
    // The sidecars are moves of their file's batch: one batch journals them
    // all, and the history's Undo Batch puts them all back.
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    Journal journal;
    QVERIFY(journal.Open(Journal::DefaultPath()));
    BatchJournal history(journal);
    Bench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    b.session.SetHistory(&history);
    const QStringList files {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"IMG_1.CR2.xmp"_s};
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(ListArgs {{u"Beach"_s}, false});
    b.Apply();
    const std::vector<BatchSummary> batches = journal.Batches();
    QCOMPARE(int(batches.size()), 1);
    QCOMPARE(batches.front().Renamed, qint64(3));
    QStringList journaled;
    for (const JournalFile& f : journal.Files(batches.front().Id))
        journaled << QString::fromUtf8(f.OldName) + u'>' + QString::fromUtf8(f.NewName);
    journaled.sort();
    QCOMPARE(journaled,
        (QStringList {u"IMG_1.CR2.xmp>Beach.CR2.xmp"_s, u"IMG_1.CR2>Beach.CR2"_s, u"IMG_1.xmp>Beach.xmp"_s}));

    ScriptedPrompter ask;
    const UndoReport undone = UndoHistoryBatch(history, ask, batches.front().Id);
    QVERIFY(undone.Ran);
    QCOMPARE(b.OnDisk(), untouched(files));
}

void TestSidecars::sidecarBlocksItsFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("checked"); // the rows to rename
    QTest::addColumn<QStringList>("lines"); // whole new names, one per checked row
    QTest::addColumn<QStringList>("reasons"); // per row
    QTest::addColumn<QString>("conflicts");

    QTest::newRow("base name: its new name is taken")
        << QStringList {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"IMG_1.CR2.xmp"_s, u"Beach.xmp"_s}
        << QStringList {u"IMG_1.CR2"_s} << QStringList {u"Beach.CR2"_s}
        << QStringList {QString(), u"sidecar IMG_1.xmp: Beach.xmp already exists"_s} << u"1 conflict(s)"_s;
    QTest::newRow("whole name: its new name is taken")
        << QStringList {u"IMG_1.CR2"_s, u"IMG_1.CR2.xmp"_s, u"Beach.CR2.xmp"_s} << QStringList {u"IMG_1.CR2"_s}
        << QStringList {u"Beach.CR2"_s}
        << QStringList {QString(), u"sidecar IMG_1.CR2.xmp: Beach.CR2.xmp already exists"_s} << u"1 conflict(s)"_s;
    QTest::newRow("another row wants its new name")
        << QStringList {u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"notes.txt"_s} << QStringList {u"IMG_1.CR2"_s, u"notes.txt"_s}
        << QStringList {u"Beach.CR2"_s, u"Beach.xmp"_s}
        << QStringList {u"sidecar IMG_1.xmp: same new name as row 2"_s,
               u"same new name as sidecar IMG_1.xmp of row 1"_s}
        << u"2 conflict(s)"_s;
}

void TestSidecars::sidecarBlocksItsFile()
{
    // The row of the file is blocked with the sidecar's reason, and Apply
    // renames neither the file nor any of its sidecars.
    QFETCH(QStringList, files);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, reasons);
    QFETCH(QString, conflicts);
    Bench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    for (int r = 1; r < b.grid.Rows(); ++r)
        b.Check(r, checked.contains(b.grid.TextMatrix(r, FileGridModel::ColFileName)));
    b.Preview(ListArgs {lines, true});
    QCOMPARE(b.Reasons(), reasons);
    QCOMPARE(b.view.conflicts, conflicts);
    for (int r = 1; r < b.grid.Rows(); ++r)
        if (!reasons[r - 1].isEmpty())
            QCOMPARE(b.grid.ConflictLevelOf(r), FileGridModel::ConflictLevel::Blocks);

    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();
    QCOMPARE(b.OnDisk(), untouched(files));
}

void TestSidecars::sidecarOfTwoFilesFollowsTheFirst()
{
    // IMG_1.xmp matches IMG_1.CR2 and IMG_1.JPG: it goes with the first row,
    // and both rows say so; moved to the top, the other leads it.
    Bench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    const QStringList files {u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_1.xmp"_s};
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    QCOMPARE(b.Column(FileGridModel::ColFileName), (QStringList {u"IMG_1.CR2"_s, u"IMG_1.JPG"_s}));
    b.Preview(ListArgs {{u"Beach.CR2"_s, u"Dunes.JPG"_s}, true});
    QCOMPARE(b.Tips(),
        (QStringList {u"+1 sidecar: IMG_1.xmp\nIMG_1.xmp also matches IMG_1.JPG: it goes with this file, the first in "
                      u"the list."_s,
            u"IMG_1.xmp goes with IMG_1.CR2, the first of its files in the list."_s}));
    const std::vector<FolderSession::PlannedName> planned = b.session.PlannedNames();
    QCOMPARE(int(planned.size()), 3);
    QCOMPARE(planned.back().OldName, u"IMG_1.xmp"_s);
    QCOMPARE(planned.back().NewName, u"Beach.xmp"_s);

    b.grid.MoveRow(2, 1);
    b.Preview(ListArgs {{u"Dunes.JPG"_s, u"Beach.CR2"_s}, true});
    QCOMPARE(b.Tips().first(),
        u"+1 sidecar: IMG_1.xmp\nIMG_1.xmp also matches IMG_1.CR2: it goes with this file, "
        u"the first in the list."_s);
    b.Apply();
    QCOMPARE(b.OnDisk(), sorted({u"Beach.CR2=IMG_1.CR2"_s, u"Dunes.JPG=IMG_1.JPG"_s, u"Dunes.xmp=IMG_1.xmp"_s}));
}

void TestSidecars::editedSincePreview_keepsItsSidecars()
{
    // A file renamed in its cell after the preview is left alone by Apply,
    // and so are its sidecars: their planned names were made from its old name.
    Bench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    QVERIFY(b.AddFiles({u"IMG_1.CR2"_s, u"IMG_1.xmp"_s, u"IMG_2.CR2"_s, u"IMG_2.xmp"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(ListArgs {{u"Beach"_s, u"Dunes"_s}, false});
    QVERIFY(b.session.RenameEdited(b.grid.FileAt(1), u"Edited.CR2"_s, b.ask).Ran());
    b.Apply();
    QCOMPARE(b.OnDisk(),
        sorted(
            {u"Edited.CR2=IMG_1.CR2"_s, u"IMG_1.xmp=IMG_1.xmp"_s, u"Dunes.CR2=IMG_2.CR2"_s, u"Dunes.xmp=IMG_2.xmp"_s}));
    // The edited file, left alone, is counted as skipped; its sidecar is no row.
    QCOMPARE(
        b.view.message, u"1 file(s) renamed successfully. 1 sidecar file(s) renamed with them. 1 file(s) skipped."_s);
}

void TestSidecars::sidecarFailingAtApply_saysSoOnItsRow()
{
    // The sidecar's new name is taken between the preview and Apply: its
    // file is renamed, the sidecar is not, and the file's row says why; Undo
    // puts the file back.
    Bench b;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    QVERIFY(b.AddFiles({u"IMG_1.CR2"_s, u"IMG_1.xmp"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(ListArgs {{u"Beach"_s}, false});
    QCOMPARE(b.grid.ConflictLevelOf(1), FileGridModel::ConflictLevel::None);
    QVERIFY(b.AddFiles({u"Beach.xmp"_s}));
    b.Apply();
    QCOMPARE(b.OnDisk(), sorted({u"Beach.CR2=IMG_1.CR2"_s, u"IMG_1.xmp=IMG_1.xmp"_s, u"Beach.xmp=Beach.xmp"_s}));
    QCOMPARE(b.grid.NewNameCellOf(1), FileGridModel::NewNameCell::RenameError);
    QCOMPARE(b.grid.OutcomeReason(1), u"sidecar IMG_1.xmp: Beach.xmp already exists"_s);
    QCOMPARE(b.view.message, u"1 file(s) renamed successfully. Unable to rename 1 file(s)"_s);
    b.Undo();
    QCOMPARE(b.OnDisk(), sorted({u"IMG_1.CR2=IMG_1.CR2"_s, u"IMG_1.xmp=IMG_1.xmp"_s, u"Beach.xmp=Beach.xmp"_s}));
    QCOMPARE(b.view.message, u"1 file(s) renamed successfully."_s);
}

void TestSidecars::settingsOff_everyFileARow()
{
    // Off, as they are by default, a sidecar is a file as any other.
    Bench b;
    b.settings.SidecarExtensions = u"xmp"_s;
    const QStringList files {u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_1.xmp"_s};
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    QCOMPARE(b.Column(FileGridModel::ColFileName), files);
    b.Click(1, false);
    QCOMPARE(b.grid.CheckedFiles().size(), size_t(2));
    b.Preview(NumericArgs {Decimal::FromInt(1), Decimal::FromInt(1), u"0"_s, false, false, false});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName), (QStringList {QString(), u"1.JPG"_s, u"2.xmp"_s}));
    QCOMPARE(b.Tips(), (QStringList {QString(), QString(), QString()}));
    QCOMPARE(b.view.message, u"Done."_s);
    b.Apply();
    QCOMPARE(b.view.message, u"2 file(s) renamed successfully."_s);
    QCOMPARE(b.OnDisk(), sorted({u"1.JPG=IMG_1.JPG"_s, u"2.xmp=IMG_1.xmp"_s, u"IMG_1.CR2=IMG_1.CR2"_s}));
}

void TestSidecars::pairsNumberedOncePerGroup()
{
    // The counter steps once per base name; each group's later files take
    // its first's new base name, and a sidecar follows its own file.
    Bench b;
    b.settings.KeepPairsTogether = true;
    b.settings.RenameSidecars = true;
    b.settings.SidecarExtensions = u"xmp"_s;
    const QStringList files {u"IMG_7.CR2"_s, u"IMG_7.JPG"_s, u"IMG_7.JPG.xmp"_s, u"IMG_8.JPG"_s, u"IMG_9.CR2"_s,
        u"IMG_9.JPG"_s, u"IMG_9.TIF"_s};
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(NumericArgs {Decimal::FromInt(1), Decimal::FromInt(1), u"00"_s, false, false, false});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {u"01.CR2"_s, u"01.JPG"_s, u"02.JPG"_s, u"03.CR2"_s, u"03.JPG"_s, u"03.TIF"_s}));
    QCOMPARE(b.Tips(),
        (QStringList {QString(),
            u"Takes its new base name from IMG_7.CR2, the first of its name in the list.\n+1 sidecar: IMG_7.JPG.xmp"_s,
            QString(), QString(), u"Takes its new base name from IMG_9.CR2, the first of its name in the list."_s,
            u"Takes its new base name from IMG_9.CR2, the first of its name in the list."_s}));
    b.Apply();
    QCOMPARE(b.OnDisk(),
        sorted({u"01.CR2=IMG_7.CR2"_s, u"01.JPG=IMG_7.JPG"_s, u"01.JPG.xmp=IMG_7.JPG.xmp"_s, u"02.JPG=IMG_8.JPG"_s,
            u"03.CR2=IMG_9.CR2"_s, u"03.JPG=IMG_9.JPG"_s, u"03.TIF=IMG_9.TIF"_s}));
    QCOMPARE(b.view.message, u"6 file(s) renamed successfully. 1 sidecar file(s) renamed with them."_s);
    b.Undo();
    QCOMPARE(b.OnDisk(), untouched(files));
}

void TestSidecars::pairBlockedAsOne()
{
    // One file of a group cannot have its name: none of the group is renamed.
    Bench b;
    b.settings.KeepPairsTogether = true;
    const QStringList files {u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"Beach.JPG"_s};
    QVERIFY(b.AddFiles(files));
    QVERIFY(b.LoadAndCheckAll());
    b.Check(1, false); // Beach.JPG, first by name
    QCOMPARE(b.grid.TextMatrix(1, FileGridModel::ColFileName), u"Beach.JPG"_s);
    b.Preview(ListArgs {{u"Beach"_s}, false});
    QCOMPARE(b.Reasons(),
        (QStringList {QString(), u"IMG_1.JPG: Beach.JPG already exists"_s, u"Beach.JPG already exists"_s}));
    QCOMPARE(b.view.conflicts, u"2 conflict(s)"_s);
    b.ask.answers = {Prompter::Answer::Yes};
    b.Apply();
    QCOMPARE(b.OnDisk(), untouched(files));
}

void TestSidecars::clickSetsTheGroup()
{
    // A click on one row of a group sets the whole group's check boxes;
    // Invert Selection and the like set each row alone.
    Bench b;
    b.settings.KeepPairsTogether = true;
    QVERIFY(b.AddFiles({u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_2.CR2"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Click(2, false);
    QCOMPARE(b.grid.CheckState(1), int(FileGridModel::Unchecked));
    QCOMPARE(b.grid.CheckState(2), int(FileGridModel::Unchecked));
    QCOMPARE(b.grid.CheckState(3), int(FileGridModel::Checked));
    b.Click(1, true);
    QCOMPARE(b.grid.CheckState(2), int(FileGridModel::Checked));
    b.Click(3, false);
    QCOMPARE(b.grid.CheckState(1), int(FileGridModel::Checked));
    QCOMPARE(b.grid.CheckState(3), int(FileGridModel::Unchecked));
    b.Check(1, false);
    QCOMPARE(b.grid.CheckState(2), int(FileGridModel::Checked));
}

void TestSidecars::copiedOldNames_oneLinePerGroup()
{
    // The List tab's "Copy Old Names" gives a line per file the rule names:
    // a group's first file only, so the lines fit the preview.
    Bench b;
    b.settings.KeepPairsTogether = true;
    QVERIFY(b.AddFiles({u"IMG_1.CR2"_s, u"IMG_1.JPG"_s, u"IMG_2.CR2"_s, u"IMG_2.JPG"_s, u"IMG_3.JPG"_s}));
    QVERIFY(b.LoadAndCheckAll());
    const QStringList lines = CheckedFileNames(b.grid);
    QCOMPARE(lines, (QStringList {u"IMG_1.CR2"_s, u"IMG_2.CR2"_s, u"IMG_3.JPG"_s}));
    b.Preview(ListArgs {{u"a.CR2"_s, u"b.CR2"_s, u"c.JPG"_s}, true});
    QCOMPARE(b.Column(FileGridModel::ColNewFileName),
        (QStringList {u"a.CR2"_s, u"a.JPG"_s, u"b.CR2"_s, u"b.JPG"_s, u"c.JPG"_s}));
}

QTEST_GUILESS_MAIN(TestSidecars)
#include "tst_sidecars.moc"
