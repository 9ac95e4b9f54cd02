// The thread a batch renames on: the kernel refuses it every move of a
// folder and nothing a batch of files needs; the threads around it stay
// free; what it hands back runs on the thread that waits; and where a sandbox
// forbids Landlock the thread says so and runs unrestricted.
#include "base/batchplan.h"
#include "base/batchthread.h"
#include "base/fileops.h"
#include "common/nolandlock.h"
#include "common/tempfolder.h"

#include <QtTest>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

class TestBatchThread : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedOnlyWhatMovesAFolder_data();
    void refusedOnlyWhatMovesAFolder();
    void otherThreadsStayFree();
    void landlockHereSaysNothing();
    void handedBackCallsRunOnTheWaitingThread();
    void exceptionsReachTheCaller();
    void forbiddenLandlockIsSaidAndRunsChecked_data();
    void forbiddenLandlockIsSaidAndRunsChecked();
};

void TestBatchThread::refusedOnlyWhatMovesAFolder_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("call"); // what the restricted thread tries
    QTest::addColumn<int>("error"); // 0: allowed
    for (const auto& [fs, base] : {std::pair {"tmpfs", QStringLiteral("/dev/shm")}, std::pair {"ext4", QString()}}) {
        const auto row
            = [fs = fs](const char* what) { return (QLatin1String(fs) + u'/' + QLatin1String(what)).toUtf8(); };
        QTest::newRow(row("rename a folder").constData()) << base << QStringLiteral("d>d2") << EACCES;
        QTest::newRow(row("rename a folder, no flags").constData()) << base << QStringLiteral("d>>d2") << EACCES;
        QTest::newRow(row("rename a file").constData()) << base << QStringLiteral("f>f2") << 0;
        QTest::newRow(row("rename a link").constData()) << base << QStringLiteral("l>l2") << 0;
        QTest::newRow(row("rename a link to a folder").constData()) << base << QStringLiteral("ld>ld2") << 0;
        QTest::newRow(row("exchange two files").constData()) << base << QStringLiteral("f<>g") << 0;
        QTest::newRow(row("exchange a file and a folder").constData()) << base << QStringLiteral("f<>d") << EACCES;
        QTest::newRow(row("link and unlink a file").constData()) << base << QStringLiteral("f+f2") << 0;
        QTest::newRow(row("rename a file into a folder").constData()) << base << QStringLiteral("f>d/f") << EXDEV;
        QTest::newRow(row("make a folder").constData()) << base << QStringLiteral("mkdir m") << EACCES;
    }
}

void TestBatchThread::refusedOnlyWhatMovesAFolder()
{
    QFETCH(QString, base);
    QFETCH(QString, call);
    QFETCH(int, error);
    if (Landlock().Abi < 1)
        QSKIP(qPrintable(Landlock().Missing));
    std::optional<TempFolder> dir;
    if (base.isEmpty())
        dir.emplace();
    else
        dir.emplace(base);
    QVERIFY(dir->AddFolder(QStringLiteral("d")));
    QVERIFY(dir->AddFileWithText(QStringLiteral("f"), "f"));
    QVERIFY(dir->AddFileWithText(QStringLiteral("g"), "g"));
    QVERIFY(dir->AddLink(QStringLiteral("l"), QStringLiteral("f")));
    QVERIFY(dir->AddLink(QStringLiteral("ld"), QStringLiteral("d")));
    const UniqueFd fd(::open(QFile::encodeName(dir->Path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QVERIFY(fd.get() >= 0);

    const auto attempt = [&]() -> int {
        const QByteArray c = call.toUtf8();
        int r = 0;
        if (c.startsWith("mkdir ")) {
            r = ::mkdirat(fd.get(), c.mid(6).constData(), 0755);
        } else if (c.contains("<>")) {
            const QList<QByteArray> n = c.split('<');
            r = ::renameat2(fd.get(), n[0].constData(), fd.get(), n[1].mid(1).constData(), RENAME_EXCHANGE);
        } else if (c.contains('+')) {
            const QList<QByteArray> n = c.split('+');
            r = ::linkat(fd.get(), n[0].constData(), fd.get(), n[1].constData(), 0);
            if (r == 0)
                r = ::unlinkat(fd.get(), n[0].constData(), 0);
        } else if (c.contains(">>")) {
            const QList<QByteArray> n = c.split('>');
            r = ::renameat(fd.get(), n[0].constData(), fd.get(), n[2].constData());
        } else {
            const QList<QByteArray> n = c.split('>');
            r = ::renameat2(fd.get(), n[0].constData(), fd.get(), n[1].constData(), RENAME_NOREPLACE);
        }
        return r == 0 ? 0 : errno;
    };
    bool refused = false;
    int got = -1;
    RunOnBatchThread(true, [&](bool r) {
        refused = r;
        got = attempt();
    });
    QVERIFY(refused);
    QCOMPARE(got, error);
}

void TestBatchThread::otherThreadsStayFree()
{
    // The restriction is the batch thread's alone: afterwards this thread,
    // and a thread started by it, still move folders.
    if (Landlock().Abi < 1)
        QSKIP(qPrintable(Landlock().Missing));
    TempFolder dir;
    QVERIFY(dir.AddFolder(QStringLiteral("d")));
    const QByteArray d = QFile::encodeName(dir.PathOf(QStringLiteral("d")));
    const QByteArray e = QFile::encodeName(dir.PathOf(QStringLiteral("e")));
    int onBatch = 0;
    RunOnBatchThread(true, [&](bool) { onBatch = ::rename(d.constData(), e.constData()) == 0 ? 0 : errno; });
    QCOMPARE(onBatch, EACCES);
    QCOMPARE(::rename(d.constData(), e.constData()), 0);
    int onAnother = -1;
    std::thread([&] { onAnother = ::rename(e.constData(), d.constData()) == 0 ? 0 : errno; }).join();
    QCOMPARE(onAnother, 0);
    // Without the refusal a batch thread moves folders too.
    RunOnBatchThread(false, [&](bool refused) {
        QVERIFY(!refused);
        onBatch = ::rename(d.constData(), e.constData()) == 0 ? 0 : errno;
    });
    QCOMPARE(onBatch, 0);
}

void TestBatchThread::landlockHereSaysNothing()
{
    if (Landlock().Abi < 1)
        QSKIP(qPrintable(Landlock().Missing));
    QCOMPARE(RenameGuardNote(), QString());
    QCOMPARE(ProbeLandlock().Missing, QString());
}

void TestBatchThread::handedBackCallsRunOnTheWaitingThread()
{
    const std::thread::id waiting = std::this_thread::get_id();
    std::thread::id batch;
    std::vector<std::thread::id> calls;
    RunOnBatchThread(true, [&](bool) {
        batch = std::this_thread::get_id();
        for (int i = 0; i < 3; ++i)
            CallOnWaitingThread([&] { calls.push_back(std::this_thread::get_id()); });
    });
    QVERIFY(batch != waiting);
    QCOMPARE(calls, (std::vector<std::thread::id>(3, waiting)));
    // Anywhere else the call runs at once, where it is made.
    CallOnWaitingThread([&] { calls.push_back(std::this_thread::get_id()); });
    QCOMPARE(calls.back(), waiting);
}

void TestBatchThread::exceptionsReachTheCaller()
{
    bool caught = false;
    try {
        RunOnBatchThread(true, [](bool) { throw std::runtime_error("from the batch"); });
    } catch (const std::runtime_error& e) {
        caught = QByteArray(e.what()) == "from the batch";
    }
    QVERIFY(caught);
    caught = false;
    RunOnBatchThread(false, [&](bool) {
        try {
            CallOnWaitingThread([] { throw std::runtime_error("from the waiting thread"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    QVERIFY(caught);
}

void TestBatchThread::forbiddenLandlockIsSaidAndRunsChecked_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("missing");
    QTest::newRow("answered as a kernel without it") << ENOSYS << QStringLiteral("this kernel has no Landlock");
    QTest::newRow("refused by a sandbox")
        << EPERM << QStringLiteral("Landlock is not allowed here (Operation not permitted)");
}

void TestBatchThread::forbiddenLandlockIsSaidAndRunsChecked()
{
    // On a thread under a filter that forbids Landlock (and every thread it
    // starts): the probe says why, a batch thread runs unrestricted, and a
    // batch that asked for the kernel's refusal runs with a status call per
    // file instead, renaming alike.
    QFETCH(int, error);
    QFETCH(QString, missing);
    TempFolder dir;
    QVERIFY(dir.AddFileWithText(QStringLiteral("a"), "a"));
    QVERIFY(dir.AddFolder(QStringLiteral("b")));
    LandlockSupport probed;
    bool refused = true;
    BatchResult result;
    std::thread([&] {
        if (!ForbidLandlock(error))
            return;
        probed = ProbeLandlock();
        RunOnBatchThread(true, [&](bool r) { refused = r; });
        FolderRenamer folder(dir.Path());
        const BatchPlan plan = PlanBatch(
            {{QStringLiteral("a"), QStringLiteral("a2"), 1}, {QStringLiteral("b"), QStringLiteral("b2"), 2}}, {});
        result = RunBatch(folder, plan, nullptr, BatchArrangement {true, true});
    }).join();
    QCOMPARE(probed.Abi, 0);
    QCOMPARE(probed.Missing, missing);
    QCOMPARE(RenameGuardNote(probed),
        QStringLiteral(
            "Renames cannot be kept from folders by the kernel here: %1. Each file is looked at right before "
            "its rename instead.")
            .arg(missing));
    QVERIFY(!refused);
    QCOMPARE(ArrangementName(result.Arrangement), QStringLiteral("status-calls"));
    QCOMPARE(result.Outcomes, (std::vector<MoveOutcome> {MoveOutcome::Renamed, MoveOutcome::Failed}));
    QCOMPARE(result.Errors, (std::vector<qint32> {kRenameOk, kSourceIsFolder}));
    QCOMPARE(dir.Contents(QStringLiteral("a2")), QByteArray("a"));
    QVERIFY(QFileInfo(dir.PathOf(QStringLiteral("b"))).isDir());
}

QTEST_GUILESS_MAIN(TestBatchThread)
#include "tst_batchthread.moc"
