// The sub-folder walk of Apply on real folders: the order of the walk, and
// the folders it must never enter or leave unseen (links swapped in, bind
// mounts that loop or share a folder, folders that can be listed but not
// entered). The disk is checked by inode and content before and after.

#include "common/disksnapshot.h"
#include "common/workflowbench.h"
#include "workflow/filevalues.h"
#include "workflow/foldertreemodel.h"
#include "workflow/subfolderwalk.h"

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
    void ApplyWithSubFolders(const RuleArgs& args)
    {
        FileList fleSubFolderFiles;
        ask.answers = {Prompter::Answer::Yes};
        RunApplyCommand(bench, true, [&] {
            return RunSubFolderPass(work, fleSubFolderFiles, session, SequenceLimits {}, [&] { return args; });
        });
    }
    // The folders a walk from work hands on, relative to the root; the
    // callback may change the disk under the walk on the way.
    QStringList Walk(const std::function<bool(const QString& relative)>& onFolder = {})
    {
        QStringList visited;
        const int fd = ::open(QFile::encodeName(work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        RenameSubFolderFiles(fd, work.chopped(1), kSubFolderDepth, [&](int, const QString& path) {
            const QString relative = path.mid(root.Path().size());
            visited << relative;
            return onFolder ? onFolder(relative) : true;
        });
        ::close(fd);
        return visited;
    }
};

const PrefixSuffixArgs kPrefix {u"x_"_s, QString()};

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
};

void TestSubFolderWalk::walksTwoLevelsPreOrderInTheTreesOrder()
{
    Bench b;
    QVERIFY(b.AddFiles({u"work/b/B1/f"_s, u"work/A/A2/f"_s, u"work/A/a1/A1x/f"_s, u"work/.hidden/f"_s, u"other/f"_s}));
    QVERIFY(QFile::link(b.root.Path() + u"other"_s, b.work + u"link"_s));
    QCOMPARE(b.Walk(), (QStringList {u"work/A"_s, u"work/A/a1"_s, u"work/A/A2"_s, u"work/b"_s, u"work/b/B1"_s}));

    TempFolder leaf;
    const int fd = ::open(QFile::encodeName(leaf.Path()).constData(), O_RDONLY | O_DIRECTORY);
    int calls = 0;
    QVERIFY(
        RenameSubFolderFiles(fd, leaf.Path(), kSubFolderDepth, [&](int, const QString&) { return ++calls, false; }));
    ::close(fd);
    QCOMPARE(calls, 0);
}

void TestSubFolderWalk::stopsAtTheFirstFailure()
{
    Bench b;
    QVERIFY(b.AddFiles({u"work/A/A1/f"_s, u"work/A/A2/f"_s, u"work/B/f"_s}));
    QCOMPARE(b.Walk([](const QString& folder) { return folder != u"work/A/A1"_s; }),
        (QStringList {u"work/A"_s, u"work/A/A1"_s}));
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
    b.ApplyWithSubFolders(kPrefix);
    QCOMPARE(b.view.message, u"3 file(s) renamed successfully."_s);
    const DiskSnapshot after = b.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(DiskSnapshot::Moves(before, after),
        (QStringList {u"work/main.txt -> work/x_main.txt"_s, u"work/s2/b.txt -> work/s2/x_b.txt"_s,
            u"work/s3/c.txt -> work/s3/x_c.txt"_s}));
}

void TestSubFolderWalk::neverFollowsAFolderSwappedForALink_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("summary"); // the status line, or the failure message
    QTest::addColumn<QStringList>("moves");

    // files/A and files/B were loaded by the tree as folders.
    QTest::newRow("before-apply/A is a link to outside: outside untouched, A not walked")
        << u"before"_s << u"2 file(s) renamed successfully."_s
        << QStringList {u"files/B/b1.txt -> files/B/x_b1.txt"_s, u"files/f.txt -> files/x_f.txt"_s};
    QTest::newRow("after-listing/B becomes a link while A is renamed: Apply stops, outside untouched")
        << u"during"_s << u"Unable to rename files.\r\n\r\nNot a directory"_s
        << QStringList {u"files/A/a1.txt -> files/A/x_a1.txt"_s, u"files/A/deep/d.txt -> files/A/deep/x_d.txt"_s,
               u"files/B -> B.moved"_s, u"files/B/b1.txt -> B.moved/b1.txt"_s};
    QTest::newRow("walked-folder-moved/A moves away while walked: its sub-folder is renamed where it went")
        << u"moved"_s << u"4 file(s) renamed successfully."_s
        << QStringList {u"files/A -> A.moved"_s, u"files/A/a1.txt -> A.moved/x_a1.txt"_s,
               u"files/A/deep -> A.moved/deep"_s, u"files/A/deep/d.txt -> A.moved/deep/x_d.txt"_s,
               u"files/B/b1.txt -> files/B/x_b1.txt"_s, u"files/f.txt -> files/x_f.txt"_s};
}

void TestSubFolderWalk::neverFollowsAFolderSwappedForALink()
{
    QFETCH(QString, when);
    QFETCH(QString, summary);
    QFETCH(QStringList, moves);

    Bench b;
    b.work = b.root.Path() + u"files/"_s;
    b.bench.CurrentFolderPath = b.work;
    QVERIFY(b.AddFiles({u"files/f.txt"_s, u"files/A/a1.txt"_s, u"files/A/deep/d.txt"_s, u"files/B/b1.txt"_s,
        u"outside/o1.txt"_s, u"outside/o2.txt"_s}));
    QVERIFY(b.LoadAndCheckAll());
    b.Preview(kPrefix);
    FolderTreeModel tree(b.work.chopped(1));
    tree.ItemForIndex(tree.index(0, 0))->SetExpanded(true);

    const QString r = b.root.Path();
    const auto swap = [&](const QString& name) {
        return QDir().rename(r + u"files/"_s + name, r + name + u".moved"_s)
            && QFile::link(u"../outside"_s, r + u"files/"_s + name);
    };
    if (when == u"before")
        QVERIFY(swap(u"A"_s));
    const DiskSnapshot before = b.Snapshot();

    FileList listing;
    b.ask.answers = {Prompter::Answer::Yes};
    bool swapped = false;
    RunApplyCommand(b.bench, true, [&] {
        const int fd = ::open(QFile::encodeName(b.work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool result
            = RenameSubFolderFiles(fd, b.work.chopped(1), kSubFolderDepth, [&](int folderFd, const QString& path) {
                  if (!listing.SetFolder(folderFd, path))
                      throw WorkflowError(u"unlisted"_s);
                  const bool renamed = RunFolderGenerator(b.session, listing, SequenceLimits {}, kPrefix);
                  if (!swapped && path.endsWith(u"/A"_s) && when != u"before") {
                      swapped = true;
                      if (when == u"during")
                          swap(u"B"_s);
                      else
                          QDir().rename(r + u"files/A"_s, r + u"A.moved"_s);
                  }
                  return renamed;
              });
        ::close(fd);
        return result;
    });

    QCOMPARE(b.ask.messages.size() == 2 ? b.ask.LastText() : b.view.message, summary);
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
    b.ApplyWithSubFolders(kPrefix);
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
        b.ApplyWithSubFolders(kPrefix);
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

    // Apply's failure path: the message, nothing renamed, not even the
    // current folder's plan, and Apply off until a new preview.
    QCOMPARE(
        QString::fromUtf8(report), u"Unable to rename files.\r\n\r\nPermission denied|Apply off|Renaming Files..."_s);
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
    b.ApplyWithSubFolders(counter);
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
    FileList listing;
    tags.ask.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    RunApplyCommand(tags.bench, true,
        [&] { return RunSubFolderPass(tags.work, listing, tags.session, SequenceLimits {}, [&] { return artist; }); });
    QVERIFY(tags.ask.answers.isEmpty());
    QCOMPARE(DiskSnapshot::Moves(untouched, tags.Snapshot()), QStringList());
}
