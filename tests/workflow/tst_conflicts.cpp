#include "workflow/conflicts.h"

#include "common/storefixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(FileSystemKind)

namespace {

// "a>b" per record: the store's files a, ... and the plan of their new
// names; each file's row is its place in the list (from 1).
struct Planned {
    FileStore Store;
    CFiles Plan;
};
Planned PlanOf(const QStringList& records)
{
    Planned p;
    QStringList names;
    for (const QString& r : records)
        names << r.left(r.indexOf(QLatin1Char('>')));
    p.Store = StoreOf(names);
    FileId id = 0;
    for (const QString& r : records)
        p.Plan.Add(id++, r.mid(r.indexOf(QLatin1Char('>')) + 1));
    return p;
}

// Per record: "" unmarked, "block: reason" or "warn: reason".
QStringList MarksOf(const Planned& p, const ConflictReport& report)
{
    QStringList out;
    for (qint32 i = 1; i <= qint32(report.Marks.size()); ++i) {
        const ConflictMark& m = report.Marks[size_t(i - 1)];
        if (m.MarkKind == ConflictMark::Kind::None)
            out << QString();
        else
            out << (m.Blocks() ? QStringLiteral("block: ") : QStringLiteral("warn: "))
                    + ConflictText(p.Store, p.Plan, report, i, [](FileId f) { return int(f) + 1; });
    }
    return out;
}

} // namespace

class TestConflicts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marks_data();
    void marks();
    void byFileSystemKind_data();
    void byFileSystemKind();
    void unreadableFolderTakesNoTarget();
    void foldersAreCheckedApart();
    void panelText();
};

void TestConflicts::marks_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("others"); // entries of the folder besides the records' files
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("count");

    const QString none;
    QTest::newRow("exists/a file outside the batch holds the name")
        << QStringList {QStringLiteral("a.txt>xa.txt"), QStringLiteral("b.txt>xb.txt")}
        << QStringList {QStringLiteral("xa.txt")} << false
        << QStringList {QStringLiteral("block: xa.txt already exists"), none} << 1;
    QTest::newRow("exists/a sub-folder or a hidden entry holds the name")
        << QStringList {QStringLiteral("a>sub"), QStringLiteral("b>.hidden")}
        << QStringList {QStringLiteral("sub"), QStringLiteral(".hidden")} << false
        << QStringList {QStringLiteral("block: sub already exists"), QStringLiteral("block: .hidden already exists")}
        << 2;
    QTest::newRow("chain/the target is renamed away: no conflict")
        << QStringList {QStringLiteral("1>2"), QStringLiteral("2>3")} << QStringList() << false
        << QStringList {none, none} << 0;
    QTest::newRow("shift-down/no conflict")
        << QStringList {QStringLiteral("2>1"), QStringLiteral("3>2"), QStringLiteral("4>3")} << QStringList() << false
        << QStringList {none, none, none} << 0;
    QTest::newRow("cycle/no conflict") << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c"),
        QStringLiteral("c>a")} << QStringList()
                                       << false << QStringList {none, none, none} << 0;
    QTest::newRow("unchanged/a name kept is no conflict")
        << QStringList {QStringLiteral("a>a")} << QStringList() << false << QStringList {none} << 0;
    QTest::newRow("same-new-name/both rows, each naming the other")
        << QStringList {QStringLiteral("a>x"), QStringLiteral("b>y"), QStringLiteral("c>x")} << QStringList() << false
        << QStringList {QStringLiteral("block: same new name as row 3"), none,
               QStringLiteral("block: same new name as row 1")}
        << 2;
    QTest::newRow("same-new-name/three rows onto one")
        << QStringList {QStringLiteral("a>x"), QStringLiteral("b>x"), QStringLiteral("c>x")} << QStringList() << false
        << QStringList {QStringLiteral("block: same new name as row 2"),
               QStringLiteral("block: same new name as row 1"), QStringLiteral("block: same new name as row 1")}
        << 3;
    // A row whose new name is its old one is no rename and no conflict: the
    // row that wants its name is the one marked.
    QTest::newRow("same-new-name/a row keeping its name and one taking it")
        << QStringList {QStringLiteral("a>a"), QStringLiteral("b>a")} << QStringList() << false
        << QStringList {QString(), QStringLiteral("block: a already exists")} << 1;
    QTest::newRow("same-new-name/the row taking the name above the one keeping it")
        << QStringList {QStringLiteral("b>a"), QStringLiteral("a>a")} << QStringList() << false
        << QStringList {QStringLiteral("block: a already exists"), QString()} << 1;
    QTest::newRow("case-sensitive/A.txt and a.txt are two names")
        << QStringList {QStringLiteral("1>A.txt"), QStringLiteral("2>a.txt")} << QStringList {QStringLiteral("X.TXT")}
        << false << QStringList {none, none} << 0;
    QTest::newRow("case-insensitive/A.txt and a.txt clash")
        << QStringList {QStringLiteral("1>A.txt"), QStringLiteral("2>a.txt")} << QStringList() << true
        << QStringList {QStringLiteral("block: same new name as row 2"),
               QStringLiteral("block: same new name as row 1")}
        << 2;
    QTest::newRow("case-insensitive/X.TXT in the folder holds x.txt")
        << QStringList {QStringLiteral("1>x.txt")} << QStringList {QStringLiteral("X.TXT")} << true
        << QStringList {QStringLiteral("block: x.txt already exists")} << 1;
    QTest::newRow("case-insensitive/an entry beyond ASCII is folded too")
        << QStringList {QStringLiteral("1>\u00e4rger.txt"), QStringLiteral("2>\u00f6l.txt")}
        << QStringList {QStringLiteral("\u00c4RGER.TXT"), QStringLiteral("Ol.txt")} << true
        << QStringList {QStringLiteral("block: \u00e4rger.txt already exists"), none} << 1;
    QTest::newRow("case-sensitive/entries beyond ASCII and undecodable bytes are compared whole")
        << QStringList {QStringLiteral("1>\u00e4.txt"), QStringLiteral("2>\u00c4.txt"),
               QStringLiteral("3>x") + QChar(char16_t(0xDCFF)), QStringLiteral("4>x")}
        << QStringList {QStringLiteral("\u00c4.txt"), QStringLiteral("x") + QChar(char16_t(0xDCFF))} << false
        << QStringList {none, QStringLiteral("block: \u00c4.txt already exists"),
               QStringLiteral("block: x") + QChar(char16_t(0xDCFF)) + QStringLiteral(" already exists"), none}
        << 2;
    QTest::newRow("case-insensitive/a case-only rename frees its own name")
        << QStringList {QStringLiteral("a.txt>A.TXT")} << QStringList() << true << QStringList {none} << 0;
    QTest::newRow("case-insensitive/a case-only swap frees both names")
        << QStringList {QStringLiteral("a>B"), QStringLiteral("b>A")} << QStringList() << true
        << QStringList {none, none} << 0;
    QTest::newRow("invalid/empty, dots, slash, NUL")
        << QStringList {QStringLiteral("a>"), QStringLiteral("b>."), QStringLiteral("c>.."), QStringLiteral("d>x/y"),
               QStringLiteral("e>n") + QChar(0) + QStringLiteral("ul")}
        << QStringList() << false
        << QStringList {QStringLiteral("block: the new name is empty"),
               QStringLiteral("block: \".\" is not a file name"), QStringLiteral("block: \"..\" is not a file name"),
               QStringLiteral("block: holds \"/\""), QStringLiteral("block: holds a NUL character")}
        << 5;
    QTest::newRow("length/255 bytes fit, 256 do not, counted in UTF-8 bytes")
        << QStringList {QStringLiteral("a>") + QString(255, QLatin1Char('n')),
               QStringLiteral("b>") + QString(256, QLatin1Char('n')), QStringLiteral("c>") + QString(127, QChar(0xE9)),
               QStringLiteral("d>") + QString(128, QChar(0xE9))}
        << QStringList() << false
        << QStringList {none, QStringLiteral("block: longer than 255 bytes"), none,
               QStringLiteral("block: longer than 255 bytes")}
        << 2;
    QTest::newRow("hidden/a warning, not counted")
        << QStringList {QStringLiteral("a.txt>.a.txt")} << QStringList() << false
        << QStringList {QStringLiteral("warn: starts with \".\": the file becomes hidden and leaves the list")} << 0;
    QTest::newRow("blocked-chain/c>d is taken, so b>c and a>b cannot be had either")
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>d")}
        << QStringList {QStringLiteral("d")} << false
        << QStringList {QStringLiteral("block: b keeps its name (row 2 cannot be renamed)"),
               QStringLiteral("block: c keeps its name (row 3 cannot be renamed)"),
               QStringLiteral("block: d already exists")}
        << 3;
    QTest::newRow("invalid-beside-a-cycle/the swap stays free")
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>a"), QStringLiteral("c>x/y")} << QStringList() << false
        << QStringList {none, none, QStringLiteral("block: holds \"/\"")} << 1;
    QTest::newRow("blocked-source/a row whose name is taken keeps its file, so the name it frees is not free")
        << QStringList {QStringLiteral("a>t"), QStringLiteral("b>a")} << QStringList {QStringLiteral("t")} << false
        << QStringList {QStringLiteral("block: t already exists"),
               QStringLiteral("block: a keeps its name (row 1 cannot be renamed)")}
        << 2;
}

void TestConflicts::marks()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, others);
    QFETCH(bool, caseInsensitive);
    QFETCH(QStringList, marks);
    QFETCH(int, count);

    const Planned p = PlanOf(records);
    QStringList entries = others;
    for (FileId f = 0; f < FileId(p.Store.Count()); ++f)
        entries << p.Store.Name(f);
    const ConflictReport report = CheckConflicts(p.Store, p.Plan, ListingOf(entries, caseInsensitive));
    QCOMPARE(MarksOf(p, report), marks);
    QCOMPARE(report.Count, count);
    QCOMPARE(report.Warnings, qint32(marks.filter(QStringLiteral("warn: ")).size()));
}

void TestConflicts::byFileSystemKind_data()
{
    // The listing says nothing of case itself: the kind alone decides.
    QTest::addColumn<FileSystemKind>("kind");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("marks");

    const QString none;
    const QStringList clash {QStringLiteral("1>A.txt"), QStringLiteral("2>a.txt")};
    const QStringList bothMarked {
        QStringLiteral("block: same new name as row 2"), QStringLiteral("block: same new name as row 1")};
    QTest::newRow("case/vfat: A.txt and a.txt clash") << FileSystemKind::Vfat << clash << QStringList() << bothMarked;
    QTest::newRow("case/exfat: A.txt and a.txt clash") << FileSystemKind::Exfat << clash << QStringList() << bothMarked;
    QTest::newRow("case/ntfs3: A.txt and a.txt clash") << FileSystemKind::Ntfs3 << clash << QStringList() << bothMarked;
    QTest::newRow("case/cifs: A.txt and a.txt clash") << FileSystemKind::Cifs << clash << QStringList() << bothMarked;
    QTest::newRow("case/ntfs-3g: two names")
        << FileSystemKind::NtfsFuse << clash << QStringList() << QStringList {none, none};
    QTest::newRow("case/ext4 without the attribute: two names")
        << FileSystemKind::Ext4 << clash << QStringList() << QStringList {none, none};
    QTest::newRow("case/exfat: an existing ab.txt blocks AB.txt")
        << FileSystemKind::Exfat << QStringList {QStringLiteral("x>AB.txt")} << QStringList {QStringLiteral("ab.txt")}
        << QStringList {QStringLiteral("block: AB.txt already exists")};
    QTest::newRow("case/vfat: a case-only rename frees its own name")
        << FileSystemKind::Vfat << QStringList {QStringLiteral("photo.jpg>PHOTO.JPG")} << QStringList()
        << QStringList {none};
    QTest::newRow("names/vfat: a colon") << FileSystemKind::Vfat << QStringList {QStringLiteral("a>10:30.jpg")}
                                         << QStringList()
                                         << QStringList {
                                                QStringLiteral("block: ':' is not allowed on this file system")};
    QTest::newRow("names/exfat: a trailing dot and a trailing space")
        << FileSystemKind::Exfat << QStringList {QStringLiteral("a>a."), QStringLiteral("b>b ")} << QStringList()
        << QStringList {QStringLiteral("block: a name may not end in a dot or a space here"),
               QStringLiteral("block: a name may not end in a dot or a space here")};
    QTest::newRow("names/ntfs3: a reserved name")
        << FileSystemKind::Ntfs3 << QStringList {QStringLiteral("a>aux.log")} << QStringList()
        << QStringList {QStringLiteral("block: AUX is a reserved name here")};
    QTest::newRow("names/cifs: 256 characters")
        << FileSystemKind::Cifs << QStringList {QStringLiteral("a>") + QString(256, QLatin1Char('n'))} << QStringList()
        << QStringList {QStringLiteral("block: longer than 255 characters here")};
    QTest::newRow("names/vfat: 128 characters of two bytes are too long in bytes only")
        << FileSystemKind::Vfat << QStringList {QStringLiteral("a>") + QString(128, QChar(0xE9))} << QStringList()
        << QStringList {QStringLiteral("block: longer than 255 bytes")};
    QTest::newRow("names/vfat: an invalid name keeps its own reason")
        << FileSystemKind::Vfat << QStringList {QStringLiteral("a>x/y:z")} << QStringList()
        << QStringList {QStringLiteral("block: holds \"/\"")};
    QTest::newRow("names/vfat: the row that wants the blocked row's name waits")
        << FileSystemKind::Vfat << QStringList {QStringLiteral("a>a?"), QStringLiteral("b>a")} << QStringList()
        << QStringList {QStringLiteral("block: '?' is not allowed on this file system"),
               QStringLiteral("block: a keeps its name (row 1 cannot be renamed)")};
    QTest::newRow("names/ext4 holds them all")
        << FileSystemKind::Ext4 << QStringList {QStringLiteral("a>10:30."), QStringLiteral("b>CON")} << QStringList()
        << QStringList {none, none};
}

void TestConflicts::byFileSystemKind()
{
    QFETCH(FileSystemKind, kind);
    QFETCH(QStringList, records);
    QFETCH(QStringList, others);
    QFETCH(QStringList, marks);

    const Planned p = PlanOf(records);
    QStringList entries = others;
    for (FileId f = 0; f < FileId(p.Store.Count()); ++f)
        entries << p.Store.Name(f);
    FolderListing listing = ListingOf(entries, false);
    listing.Kind = kind;
    const ConflictReport report = CheckConflicts(p.Store, p.Plan, listing);
    QCOMPARE(MarksOf(p, report), marks);
    QCOMPARE(report.Count, qint32(marks.filter(QStringLiteral("block: ")).size()));
}

void TestConflicts::unreadableFolderTakesNoTarget()
{
    // Without a listing only the plan itself is checked; a taken target then
    // fails when its rename runs, as any rename would.
    FolderListing unreadable;
    unreadable.ForEachEntry = [](const std::function<void(const char*)>&) { return false; };
    const Planned p = PlanOf({QStringLiteral("a>t"), QStringLiteral("b>t")});
    const ConflictReport report = CheckConflicts(p.Store, p.Plan, unreadable);
    QCOMPARE(MarksOf(p, report),
        (QStringList {
            QStringLiteral("block: same new name as row 2"), QStringLiteral("block: same new name as row 1")}));
}

void TestConflicts::foldersAreCheckedApart()
{
    // Two folders' files may take the same new name; a name taken in one
    // folder blocks only that folder's record.
    FileStore store;
    const qint32 one = store.AddFolder(QStringLiteral("/one/"));
    const qint32 two = store.AddFolder(QStringLiteral("/two/"));
    store.Add(one, "a.txt");
    store.Add(two, "b.txt");
    store.Add(two, "c.txt");
    CFiles plan;
    plan.Add(0, QStringLiteral("x.txt"));
    plan.Add(1, QStringLiteral("x.txt"));
    plan.Add(2, QStringLiteral("y.txt"));
    const ConflictReport report = CheckConflicts(store, plan, [&](qint32 folder) {
        return folder == one ? ListingOf({QStringLiteral("a.txt"), QStringLiteral("y.txt")}, false)
                             : ListingOf({QStringLiteral("b.txt"), QStringLiteral("c.txt")}, false);
    });
    QCOMPARE(report.Count, 0);
    for (const ConflictMark& m : report.Marks)
        QCOMPARE(m.MarkKind, ConflictMark::Kind::None);
    const ConflictReport taken = CheckConflicts(store, plan, [&](qint32 folder) {
        return folder == one
            ? ListingOf({QStringLiteral("a.txt")}, false)
            : ListingOf({QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("x.txt")}, false);
    });
    QCOMPARE(taken.Count, 1);
    QCOMPARE(taken.Marks[0].MarkKind, ConflictMark::Kind::None);
    QCOMPARE(taken.Marks[1].MarkKind, ConflictMark::Kind::TargetExists);
}

void TestConflicts::panelText()
{
    QCOMPARE(ConflictPanelText(0), QString());
    QCOMPARE(ConflictPanelText(1), QStringLiteral("1 conflict(s)"));
    QCOMPARE(ConflictPanelText(12), QStringLiteral("12 conflict(s)"));
}

QTEST_GUILESS_MAIN(TestConflicts)
#include "tst_conflicts.moc"
