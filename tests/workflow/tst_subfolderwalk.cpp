// The sub-folder walk of Apply on real folders: the order of the walk, and
// the folders it must never enter or leave unseen (links swapped in, bind
// mounts that loop or share a folder, folders that can be listed but not
// entered). The disk is checked by inode and content before and after.

#include "common/disksnapshot.h"
#include "common/progressclocks.h"
#include "common/workflowbench.h"
#include "workflow/filevalues.h"
#include "workflow/foldertreemodel.h"
#include "workflow/headless.h"
#include "workflow/progress.h"
#include "workflow/subfolderwalk.h"

#include <map>

#include <QtTest>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bind mounts for one test, undone (lazily, in reverse) when it ends.
class BindGuard {
public:
    BindGuard() = default;
    BindGuard(const BindGuard&) = delete;
    BindGuard& operator=(const BindGuard&) = delete;
    ~BindGuard() { UnmountAll(); }

    // "" when done, otherwise the reason for QSKIP.
    QString Bind(const QString& from, const QString& onto)
    {
        if (::geteuid() != 0)
            return u"bind mounts need root"_s;
        const QByteArray target = QFile::encodeName(onto);
        if (::mount(QFile::encodeName(from).constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
            return u"cannot bind-mount here: "_s + QString::fromLocal8Bit(std::strerror(errno));
        m_targets.prepend(target);
        return QString();
    }
    void UnmountAll()
    {
        for (const QByteArray& t : std::as_const(m_targets))
            ::umount2(t.constData(), MNT_DETACH);
        m_targets.clear();
    }

private:
    QList<QByteArray> m_targets;
};

constexpr uid_t kNobody = 65534;

int chownToNobody(const char* path, const struct stat*, int, FTW*)
{
    return ::lchown(path, kNobody, kNobody);
}

struct Bench : WorkflowBench {
    BindGuard binds;

    bool Write(const QString& relative, const QByteArray& text) const
    {
        QFile f(root.Path() + relative);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }
    // Files named by their paths below the root, each holding its own name.
    bool AddFiles(const QStringList& paths) const
    {
        for (const QString& p : paths) {
            if (!QDir().mkpath(QFileInfo(root.Path() + p).path()) || !Write(p, p.toUtf8()))
                return false;
        }
        return true;
    }
    // Apply with ApplyInSubFolder on, answered Yes, as the main window runs it.
    CommandReport ApplyWithSubFolders()
    {
        ask.answers = {Prompter::Answer::Yes};
        return Apply(true);
    }
    // The folders a walk from work reads, relative to the root, named by args.
    QStringList Walk(const RuleArgs& args = PrefixSuffixArgs {u"x_"_s, QString()}, qint64* stoppedAt = nullptr)
    {
        const UniqueFd fd(::open(QFile::encodeName(work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const SubFolderWalk walk = WalkSubFolders(fd.get(), work, SequenceLimits {}, args);
        QStringList visited;
        for (const SubFolderWalk::Folder& f : walk.Folders)
            visited << f.Path.mid(root.Path().size()).chopped(1);
        if (stoppedAt)
            *stoppedAt = walk.StoppedAt;
        return visited;
    }
};

const PrefixSuffixArgs kPrefix {u"x_"_s, QString()};

// Another program at work while the walk renames: when the walk gets to the
// folder it waits for (the progress of "folder N"), it changes that folder.
class SwapWhenReached : public ProgressView {
public:
    QString at;
    std::function<void()> swap;
    void ShowProgress(const QString& text) override
    {
        if (text == at && swap)
            std::exchange(swap, nullptr)();
    }
};

// Every file below root by inode: its path relative to root.
std::map<quint64, QString> filesByInode(const QString& root)
{
    std::map<quint64, QString> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
            out[quint64(st.st_ino)] = path.mid(root.size());
    }
    return out;
}

} // namespace

class TestSubFolderWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walksTwoLevelsPreOrderInTheTreesOrder();
    void stopsAtTheFirstFailure();
    void readsSubFoldersWhenItGetsThere();
    void neverFollowsAFolderSwappedForALink_data();
    void neverFollowsAFolderSwappedForALink();
    void neverEntersAFolderTwice_data();
    void neverEntersAFolderTwice();
    void aFolderThatCannotBeEnteredFailsApply_data();
    void aFolderThatCannotBeEnteredFailsApply();
    void templateCountsAgainInEachFolder();
    void goesOnAtAFolderChangedMidRun_data();
    void goesOnAtAFolderChangedMidRun();
    void theCommandLineNamesTheSkippedFolders();
};

void TestSubFolderWalk::walksTwoLevelsPreOrderInTheTreesOrder()
{
    Bench b;
    QVERIFY(b.AddFiles({u"work/b/B1/f"_s, u"work/A/A2/f"_s, u"work/A/a1/A1x/f"_s, u"work/.hidden/f"_s, u"other/f"_s}));
    QVERIFY(QFile::link(b.root.Path() + u"other"_s, b.work + u"link"_s));
    QCOMPARE(b.Walk(), (QStringList {u"work/A"_s, u"work/A/a1"_s, u"work/A/A2"_s, u"work/b"_s, u"work/b/B1"_s}));

    TempFolder leaf;
    const UniqueFd fd(::open(QFile::encodeName(leaf.Path()).constData(), O_RDONLY | O_DIRECTORY));
    QVERIFY(WalkSubFolders(fd.get(), leaf.Path(), SequenceLimits {}, kPrefix).Folders.empty());
}

void TestSubFolderWalk::stopsAtTheFirstFailure()
{
    // The dates run out in A1's third file: the walk names no folder after it.
    Bench b;
    QVERIFY(b.AddFiles(
        {u"work/A/f"_s, u"work/A/A1/f"_s, u"work/A/A1/g"_s, u"work/A/A1/h"_s, u"work/A/A2/f"_s, u"work/B/f"_s}));
    DateArgs dates;
    dates.Start = QDate(9999, 12, 30);
    dates.Period = u"D"_s;
    dates.Part1 = u"YYYY"_s;
    qint64 stoppedAt = -2;
    QCOMPARE(b.Walk(dates, &stoppedAt), (QStringList {u"work/A"_s, u"work/A/A1"_s}));
    QCOMPARE(stoppedAt, 1);
}

void TestSubFolderWalk::readsSubFoldersWhenItGetsThere()
{
    // The tree loaded s1 and s2; then s1 went and s3 came: the walk renames
    // in s2 and s3, and says nothing of s1.
    Bench b;
    QVERIFY(b.AddFiles({u"work/main.txt"_s, u"work/s1/a.txt"_s, u"work/s2/b.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(kPrefix);
    FolderTreeModel tree(b.work.chopped(1));
    FolderItem* current = tree.ItemForIndex(tree.index(0, 0));
    current->SetExpanded(true);
    QCOMPARE(current->SubFolderCount(), 2);
    QVERIFY(QDir(b.work + u"s1"_s).removeRecursively());
    QVERIFY(b.AddFiles({u"work/s3/c.txt"_s}));

    const DiskSnapshot before = b.Snapshot();
    b.ApplyWithSubFolders();
    QCOMPARE(b.view.message, u"3 file(s) renamed successfully."_s);
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after),
        (QStringList {u"work/main.txt -> work/x_main.txt"_s, u"work/s2/b.txt -> work/s2/x_b.txt"_s,
            u"work/s3/c.txt -> work/s3/x_c.txt"_s}));
}

void TestSubFolderWalk::neverFollowsAFolderSwappedForALink_data()
{
    QTest::addColumn<QString>("swapped"); // the folder swapped for a link to outside after the preview
    QTest::addColumn<QStringList>("moves");

    // files/A and files/B were loaded by the tree as folders.
    QTest::newRow("A is a link to outside: outside untouched, A not walked")
        << u"A"_s << QStringList {u"files/B/b1.txt -> files/B/x_b1.txt"_s, u"files/f.txt -> files/x_f.txt"_s};
    QTest::newRow("B is a link to outside: outside untouched, B not walked")
        << u"B"_s
        << QStringList {u"files/A/a1.txt -> files/A/x_a1.txt"_s, u"files/A/deep/d.txt -> files/A/deep/x_d.txt"_s,
               u"files/f.txt -> files/x_f.txt"_s};
}

void TestSubFolderWalk::neverFollowsAFolderSwappedForALink()
{
    QFETCH(QString, swapped);
    QFETCH(QStringList, moves);

    Bench b;
    b.work = b.root.Path() + u"files/"_s;
    QVERIFY(b.AddFiles({u"files/f.txt"_s, u"files/A/a1.txt"_s, u"files/A/deep/d.txt"_s, u"files/B/b1.txt"_s,
        u"outside/o1.txt"_s, u"outside/o2.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(kPrefix);
    FolderTreeModel tree(b.work.chopped(1));
    tree.ItemForIndex(tree.index(0, 0))->SetExpanded(true);

    const QString r = b.root.Path();
    QVERIFY(QDir().rename(r + u"files/"_s + swapped, r + swapped + u".moved"_s));
    QVERIFY(QFile::link(u"../outside"_s, r + u"files/"_s + swapped));
    const DiskSnapshot before = b.Snapshot();

    b.ApplyWithSubFolders();

    QCOMPARE(b.view.message, u"%1 file(s) renamed successfully."_s.arg(moves.size()));
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::Moves(before, after), moves);
    QCOMPARE(QDir(r + u"outside"_s).entryList(QDir::Files), (QStringList {u"o1.txt"_s, u"o2.txt"_s}));
}

void TestSubFolderWalk::neverEntersAFolderTwice_data()
{
    QTest::addColumn<QStringList>("binds"); // "from>onto", relative to the root
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("moves"); // on the disk below the mounts

    QTest::newRow("loop/the current folder bound below itself is not walked")
        << QStringList {u"work>work/A/loop"_s} << u"2 file(s) renamed successfully."_s
        << QStringList {u"work/A/a1.txt -> work/A/x_a1.txt"_s, u"work/f.txt -> work/x_f.txt"_s};
    QTest::newRow("ancestor/the folder above bound below the current folder is not walked")
        << QStringList {u".>work/A/up"_s} << u"2 file(s) renamed successfully."_s
        << QStringList {u"work/A/a1.txt -> work/A/x_a1.txt"_s, u"work/f.txt -> work/x_f.txt"_s};
    QTest::newRow("shared/one folder bound twice is renamed once")
        << QStringList {u"S>work/B1"_s, u"S>work/B2"_s} << u"3 file(s) renamed successfully."_s
        << QStringList {
               u"S/s1.txt -> S/x_s1.txt"_s, u"work/A/a1.txt -> work/A/x_a1.txt"_s, u"work/f.txt -> work/x_f.txt"_s};
}

void TestSubFolderWalk::neverEntersAFolderTwice()
{
    QFETCH(QStringList, binds);
    QFETCH(QString, summary);
    QFETCH(QStringList, moves);

    Bench b;
    QVERIFY(b.AddFiles({u"work/f.txt"_s, u"work/A/a1.txt"_s, u"S/s1.txt"_s}));
    for (const QString& mountPoint : {u"work/A/loop"_s, u"work/A/up"_s, u"work/B1"_s, u"work/B2"_s})
        QVERIFY(QDir().mkpath(b.root.Path() + mountPoint));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(kPrefix);
    // Taken without the mounts: the snapshot would loop through them.
    const DiskSnapshot before = b.Snapshot();
    for (const QString& bind : std::as_const(binds)) {
        const QStringList p = bind.split(u'>');
        if (const QString reason = b.binds.Bind(b.root.Path() + p.at(0), b.root.Path() + p.at(1)); !reason.isEmpty())
            QSKIP(qPrintable(reason));
    }
    b.ApplyWithSubFolders();
    b.binds.UnmountAll();

    QCOMPARE(b.view.message, summary);
    QCOMPARE(b.ask.messages.size(), 1); // only the question
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after), moves);
}

void TestSubFolderWalk::aFolderThatCannotBeEnteredFailsApply_data()
{
    QTest::addColumn<int>("mode"); // of work/A
    QTest::newRow("read-only/r-- can be listed but not entered") << 0500 - 0100;
    QTest::newRow("search-only/--x cannot be listed") << 0100;
}

void TestSubFolderWalk::aFolderThatCannotBeEnteredFailsApply()
{
    // Mode bits do not stop root: then the Apply runs in a child process as
    // user nobody, who owns the folders.
    QFETCH(int, mode);
    Bench b;
    QVERIFY(b.AddFiles({u"work/f.txt"_s, u"work/A/a1.txt"_s, u"work/B/b1.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(kPrefix);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        QCOMPARE(::nftw(QFile::encodeName(b.root.Path()).constData(), chownToNobody, 16, FTW_PHYS), 0);
    QVERIFY(QFile::setPermissions(b.work + u"A"_s, QFileDevice::Permissions::fromInt(0)));
    QCOMPARE(::chmod(QFile::encodeName(b.work + u"A"_s).constData(), mode_t(mode)), 0);
    const DiskSnapshot before = b.Snapshot();

    int out[2];
    QCOMPARE(::pipe(out), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(out[0]);
        if (asRoot && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        b.ApplyWithSubFolders();
        const QByteArray report
            = (b.ask.LastText() + u'|' + (b.view.applyEnabled ? u"Apply on"_s : u"Apply off"_s) + u'|' + b.view.message)
                  .toUtf8();
        const bool written = ::write(out[1], report.constData(), size_t(report.size())) == report.size();
        ::_exit(written ? 0 : 4);
    }
    ::close(out[1]);
    QByteArray report;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(b.work + u"A"_s).constData(), 0755);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // Apply's failure path: the walk reads the tree before anything is
    // renamed, so nothing is, not even the current folder's plan, and the
    // plan can be applied once the folder can be entered.
    QCOMPARE(QString::fromUtf8(report), u"Unable to rename files.\r\n\r\nPermission denied|Apply on|"_s);
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after), QStringList());
}

QTEST_GUILESS_MAIN(TestSubFolderWalk)
#include "tst_subfolderwalk.moc"

void TestSubFolderWalk::templateCountsAgainInEachFolder()
{
    // Each folder's files get their own counter and their own folder's name;
    // a file without the tag a token reads keeps its name.
    Bench b;
    QVERIFY(b.AddFiles({u"work/main.txt"_s, u"work/A/x.txt"_s, u"work/A/y.txt"_s, u"work/B/z.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    RuleArgs counter = TemplateArgs {u"[N:1,1,2]_[Folder]_[Name]"_s};
    AttachFileValues(counter, b.work);
    b.Preview(counter);
    const DiskSnapshot before = b.Snapshot();
    b.ApplyWithSubFolders();
    QCOMPARE(b.view.message, u"4 file(s) renamed successfully."_s);
    QCOMPARE(DiskSnapshot::Moves(before, b.Snapshot()),
        (QStringList {u"work/A/x.txt -> work/A/01_A_x.txt"_s, u"work/A/y.txt -> work/A/02_A_y.txt"_s,
            u"work/B/z.txt -> work/B/01_B_z.txt"_s, u"work/main.txt -> work/01_work_main.txt"_s}));

    Bench tags;
    QVERIFY(tags.AddFiles({u"work/top.mp3"_s, u"work/A/song.mp3"_s}));
    QVERIFY(tags.LoadAndCheckAll());
    RuleArgs artist = TemplateArgs {u"[Artist]"_s};
    AttachFileValues(artist, tags.work);
    tags.Preview(artist);
    QCOMPARE(tags.grid.ConflictReason(1), u"no Artist tag in this file"_s);
    const DiskSnapshot untouched = tags.Snapshot();
    // Yes to renaming the others, Yes to the sub-folders: still nothing moves.
    tags.ask.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    tags.Apply(true);
    QVERIFY(tags.ask.answers.isEmpty());
    QCOMPARE(DiskSnapshot::Moves(untouched, tags.Snapshot()), QStringList());
}

void TestSubFolderWalk::goesOnAtAFolderChangedMidRun_data()
{
    QTest::addColumn<QString>("change"); // what another program does to the folder
    QTest::addColumn<int>("position"); // of the folder in the walk, from 1
    QTest::addColumn<QString>("folder"); // below work/
    QTest::addColumn<int>("threads");
    QTest::addColumn<QStringList>("skipped"); // below work/
    QTest::addColumn<QString>("summary");

    // The walk's order: A, A/deep, B, C; a folder below a changed one is
    // no longer named by its path either.
    const QString one = u"4 file(s) renamed successfully. 1 folder skipped (Show Problems...)"_s;
    const QString two = u"3 file(s) renamed successfully. 2 folders skipped (Show Problems...)"_s;
    for (const QString& change : {u"link"_s, u"replaced"_s, u"gone"_s}) {
        for (const int threads : {4, 1}) {
            if (threads == 1 && change != u"link"_s)
                continue;
            const QString t = u"/%1 thread(s)"_s.arg(threads);
            QTest::addRow("%s/1 A%s", qPrintable(change), qPrintable(t))
                << change << 1 << u"A"_s << threads << QStringList {u"A"_s, u"A/deep"_s} << two;
            QTest::addRow("%s/2 A/deep%s", qPrintable(change), qPrintable(t))
                << change << 2 << u"A/deep"_s << threads << QStringList {u"A/deep"_s} << one;
            QTest::addRow("%s/3 B%s", qPrintable(change), qPrintable(t))
                << change << 3 << u"B"_s << threads << QStringList {u"B"_s} << one;
            QTest::addRow("%s/4 C%s", qPrintable(change), qPrintable(t))
                << change << 4 << u"C"_s << threads << QStringList {u"C"_s} << one;
        }
    }
}

void TestSubFolderWalk::goesOnAtAFolderChangedMidRun()
{
    QFETCH(QString, change);
    QFETCH(int, position);
    QFETCH(QString, folder);
    QFETCH(int, threads);
    QFETCH(QStringList, skipped);
    QFETCH(QString, summary);

    Bench b;
    QVERIFY(b.AddFiles({u"work/main.txt"_s, u"work/A/a.txt"_s, u"work/A/deep/d.txt"_s, u"work/B/b.txt"_s,
        u"work/C/c.txt"_s, u"outside/o.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(kPrefix);
    b.session.SetSubFolderThreads(threads);
    SwapWhenReached view;
    TickingClock clock(1000);
    b.session.SetProgress(&view, &clock);
    const QString r = b.root.Path();
    view.at = u"Renaming Files in Sub Folders... folder %1"_s.arg(position);
    view.swap = [&] {
        const QString moved = r + QString(folder).replace(u'/', u'_') + u".moved"_s;
        QVERIFY(QDir().rename(b.work + folder, moved));
        if (change == u"link"_s)
            QVERIFY(QFile::link(r + u"outside"_s, b.work + folder));
        else if (change == u"replaced"_s)
            QVERIFY(QDir().mkdir(b.work + folder));
    };
    const std::map<quint64, QString> before = filesByInode(r);
    const DiskSnapshot snapshotBefore = b.Snapshot();

    const CommandReport report = b.ApplyWithSubFolders();

    QVERIFY2(!view.swap, "the walk never got to the folder");
    QCOMPARE(b.view.message, summary);
    QStringList reported;
    for (const SkippedFolder& s : report.SubFolders.Skipped) {
        QCOMPARE(s.Reason, u"no longer the folder that was listed"_s);
        reported << s.Path.mid(b.work.size());
    }
    QCOMPARE(reported, skipped);
    // Nothing lost: every file is still there, in the folder it was listed
    // in, renamed unless that folder was skipped.
    const std::map<quint64, QString> after = filesByInode(r);
    QCOMPARE(after.size(), before.size());
    for (const auto& [inode, was] : before) {
        const auto now = after.find(inode);
        QVERIFY2(now != after.end(), qPrintable(was + u" is lost"_s));
        const QString name = QFileInfo(was).fileName();
        const QString folderOf = QFileInfo(was).path() + u'/';
        const bool left = was.startsWith(u"outside/"_s)
            || std::any_of(
                skipped.cbegin(), skipped.cend(), [&](const QString& s) { return folderOf == u"work/"_s + s + u'/'; });
        QCOMPARE(QFileInfo(now->second).fileName(), left ? name : u"x_"_s + name);
    }
    // The only other change is the test's own: the folder moved away, and a
    // link or a new folder in its place.
    const QString movedName = QString(folder).replace(u'/', u'_') + u".moved"_s;
    QStringList expected {u"moved to another folder: work/%1 -> %2"_s.arg(folder, movedName)};
    if (change != u"gone"_s)
        expected << u"appeared: work/%1"_s.arg(folder);
    QStringList problems = DiskSnapshot::LostOrReplaced(snapshotBefore, b.Snapshot()).split(u'\n');
    problems.sort();
    expected.sort();
    QCOMPARE(problems, expected);
}

void TestSubFolderWalk::theCommandLineNamesTheSkippedFolders()
{
    CommandReport report;
    report.SubFolders.Walked = true;
    report.SubFolders.Folders = 11;
    report.SubFolders.Renamed = 218;
    report.SubFolders.Skipped = {{u"/m/R/s6"_s, u"no longer the folder that was listed"_s}};
    QCOMPARE(SummaryText(report), u"218 file(s) renamed successfully. 1 folder skipped (Show Problems...)"_s);
    const HeadlessResult result = ApplyResultOf(report);
    QCOMPARE(result.ExitCode, 1);
    QCOMPARE(result.Output,
        (QStringList {u"218 file(s) renamed successfully. 1 folder skipped."_s,
            u"/m/R/s6: no longer the folder that was listed"_s}));
    QCOMPARE(result.Error, QString());

    report.SubFolders.Skipped.clear();
    QCOMPARE(ApplyResultOf(report).ExitCode, 0);
}
