// The rename-safety probe leaves nothing behind: killed before and after
// each of its renames, links and unlinks, what it left is gone after the
// next probe in that folder, which still answers right; the names of a probe
// that is still running, and a file of the user's that happens to bear a
// probe's name, are left alone. Through bindfs (FUSE, without
// RENAME_NOREPLACE, so the probe links) and in a folder on this machine's
// disk, where the probe itself is run although the kind of file system
// answers.

#include "common/tempfolder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct ChildRun {
    bool killed = false;
    QString out;
};

// The probe child on folder; killed right before or after counted call
// number `at` (0: never), or with countFile, the calls it made written there.
ChildRun runProbe(const QString& mode, const QString& folder, long at, bool after, const QString& countFile = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LD_PRELOAD"_s, QStringLiteral(CRASH_SHIM));
    if (at > 0) {
        env.insert(u"TORVANE_CRASH_AT"_s, QString::number(at));
        env.insert(u"TORVANE_CRASH_WHEN"_s, after ? u"after"_s : u"before"_s);
    }
    if (!countFile.isEmpty())
        env.insert(u"TORVANE_CRASH_COUNT_FILE"_s, countFile);
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(PROBE_CHILD), {mode, folder});
    ChildRun run;
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    return run;
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Where the probe runs: a folder on this machine's disk, or one seen through
// bindfs.
class Place {
public:
    QString Prepare(const QString& kind)
    {
        if (kind == u"local"_s) {
            m_path = m_backing.Path();
            return QString();
        }
        const QString bindfs = QStandardPaths::findExecutable(u"bindfs"_s);
        if (bindfs.isEmpty())
            return u"bindfs is not installed"_s;
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
            return u"mounting bindfs needs root and /dev/fuse"_s;
        if (QProcess::execute(bindfs, {m_backing.Path(), m_mount.Path()}) != 0)
            return u"bindfs could not mount"_s;
        m_mounted = true;
        m_path = m_mount.Path();
        return QString();
    }
    ~Place()
    {
        if (m_mounted)
            QProcess::execute(u"fusermount"_s, {u"-u"_s, m_mount.Path()});
    }
    // A fresh folder for one round, holding a file of the user's.
    QString Fresh()
    {
        const QString name = QString::number(++m_round);
        QDir(m_path).mkdir(name);
        const QString folder = m_path + name + u'/';
        QFile keep(folder + u"keep.txt"_s);
        if (keep.open(QIODevice::WriteOnly))
            keep.write("kept");
        return folder;
    }

private:
    TempFolder m_backing;
    TempFolder m_mount;
    QString m_path;
    bool m_mounted = false;
    int m_round = 0;
};

} // namespace

class TestProbeSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedAtEachStep_leavesNothingAfterTheNextProbe_data();
    void killedAtEachStep_leavesNothingAfterTheNextProbe();
    void runningProbeAndUsersFile_areLeftAlone_data();
    void runningProbeAndUsersFile_areLeftAlone();

private:
    void places();
};

void TestProbeSafety::places()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("mode"); // how the killed child probes
    QTest::newRow("local-disk") << u"local"_s << u"try"_s;
    QTest::newRow("bindfs-link-and-unlink") << u"bindfs"_s << u"probe"_s;
}

void TestProbeSafety::killedAtEachStep_leavesNothingAfterTheNextProbe_data()
{
    places();
}

void TestProbeSafety::killedAtEachStep_leavesNothingAfterTheNextProbe()
{
    QFETCH(QString, place);
    QFETCH(QString, mode);
    Place where;
    if (const QString reason = where.Prepare(place); !reason.isEmpty())
        QSKIP(qPrintable(reason));

    // How many renames, links and unlinks a whole probe takes here.
    long steps = 0;
    {
        TempFolder counts;
        const QString folder = where.Fresh();
        const ChildRun whole = runProbe(mode, folder, 0, false, counts.PathOf(u"count"_s));
        QCOMPARE(whole.out, u"Safe"_s);
        QCOMPARE(namesIn(folder), QStringList {u"keep.txt"_s});
        QFile count(counts.PathOf(u"count"_s));
        QVERIFY(count.open(QIODevice::ReadOnly));
        steps = count.readAll().trimmed().toLong();
    }
    // A rename and an unlink, or a refused rename, a link and two unlinks.
    QCOMPARE(steps, place == u"local"_s ? 2L : 4L);

    int leftSomething = 0;
    for (long at = 1; at <= steps; ++at) {
        for (const bool after : {false, true}) {
            const QString round = QStringLiteral("killed %1 step %2: ").arg(after ? u"after"_s : u"before"_s).arg(at);
            const QString folder = where.Fresh();
            QVERIFY2(runProbe(mode, folder, at, after).killed, qPrintable(round + u"the child was not killed"_s));
            if (namesIn(folder) != QStringList {u"keep.txt"_s})
                ++leftSomething;
            const ChildRun next = runProbe(u"probe"_s, folder, 0, false);
            QVERIFY2(!next.killed && next.out == u"Safe"_s, qPrintable(round + next.out));
            QVERIFY2(namesIn(folder) == QStringList {u"keep.txt"_s}, qPrintable(round + namesIn(folder).join(u' ')));
        }
    }
    // The kills did cut the probe off with its names on the disk.
    QVERIFY(leftSomething >= int(steps));
}

void TestProbeSafety::runningProbeAndUsersFile_areLeftAlone_data()
{
    places();
}

void TestProbeSafety::runningProbeAndUsersFile_areLeftAlone()
{
    QFETCH(QString, place);
    QFETCH(QString, mode);
    Place where;
    if (const QString reason = where.Prepare(place); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    const QString folder = where.Fresh();

    // A probe still running holds the lock on its file.
    const int running = ::open(QFile::encodeName(folder + u".torvane-probe-0.tmp"_s).constData(),
        O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(running >= 0);
    QCOMPARE(::flock(running, LOCK_EX | LOCK_NB), 0);
    // A file of the user's under a probe's name has content.
    QFile users(folder + u".torvane-probe-1-moved.tmp"_s);
    QVERIFY(users.open(QIODevice::WriteOnly));
    QCOMPARE(users.write("mine"), 4);
    users.close();

    const ChildRun probe = runProbe(mode, folder, 0, false);
    QCOMPARE(probe.out, u"Safe"_s);
    QCOMPARE(
        namesIn(folder), (QStringList {u".torvane-probe-0.tmp"_s, u".torvane-probe-1-moved.tmp"_s, u"keep.txt"_s}));
    ::close(running);
    // Once that probe is gone, its name is a dead run's.
    QCOMPARE(runProbe(u"probe"_s, folder, 0, false).out, u"Safe"_s);
    QCOMPARE(namesIn(folder), (QStringList {u".torvane-probe-1-moved.tmp"_s, u"keep.txt"_s}));
}

QTEST_MAIN(TestProbeSafety)
#include "tst_probesafety.moc"
