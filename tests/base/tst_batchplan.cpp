#include "base/batchplan.h"
#include "base/batchthread.h"
#include "base/fileops.h"
#include "common/tempfolder.h"

#include <QtTest>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a>b" -> a move from a to b; the tags count from 1 in the given order.
std::vector<BatchMove> MovesOf(const QStringList& moves)
{
    std::vector<BatchMove> out;
    for (const QString& m : moves) {
        const QStringList parts = m.split(QLatin1Char('>'));
        out.push_back({parts.at(0), parts.at(1), qint32(out.size() + 1)});
    }
    return out;
}

// The steps as text: "R b>c" a rename, "P a" a park, "U >b" an unpark into
// b, "X a<>b" an exchange.
QStringList StepsOf(const BatchPlan& plan)
{
    QStringList out;
    for (const BatchStep& s : plan.Steps) {
        const QString from = s.StepKind == BatchStep::Kind::Unpark ? QString() : plan.Moves[size_t(s.Move)].From.Name();
        const QString to = s.StepKind == BatchStep::Kind::Park ? QString()
            : s.StepKind == BatchStep::Kind::Exchange          ? plan.Moves[size_t(s.PartnerMove)].From.Name()
                                                               : plan.Moves[size_t(s.Move)].To.Name();
        switch (s.StepKind) {
        case BatchStep::Kind::Rename: out << QStringLiteral("R ") + from + QLatin1Char('>') + to; break;
        case BatchStep::Kind::Park: out << QStringLiteral("P ") + from; break;
        case BatchStep::Kind::Unpark: out << QStringLiteral("U >") + to; break;
        case BatchStep::Kind::Exchange: out << QStringLiteral("X ") + from + QStringLiteral("<>") + to; break;
        }
    }
    return out;
}

// Each file holds its own name as content, so where a content sits tells
// which file went where. "name=content" for every entry, sorted.
QStringList Contents(const TempFolder& dir)
{
    QStringList out;
    for (const QString& name : dir.Names())
        out << name + QLatin1Char('=') + QString::fromUtf8(dir.Contents(name));
    out.sort();
    return out;
}

class Recorder : public StepObserver {
public:
    void StepRun(qint32 index, const BatchStep&, bool ok) override
    {
        log << QString::number(index) + (ok ? QStringLiteral(" ok") : QStringLiteral(" failed"));
    }
    void PutBack(QByteArrayView from, QByteArrayView to, bool ok) override
    {
        log << QStringLiteral("back ") + QString::fromUtf8(from) + QLatin1Char('>') + QString::fromUtf8(to)
                + (ok ? QString() : QStringLiteral(" failed"));
    }
    QStringList log;
};

} // namespace

class TestBatchPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plansAndRuns_data();
    void plansAndRuns();
    void caseInsensitiveFolderPlansThroughTheTemporaryName_data();
    void caseInsensitiveFolderPlansThroughTheTemporaryName();
    void temporaryNameIsFreeOfFolderAndBatch();
    void temporaryTakenBeforeTheRunLeavesTheCycleAlone();
    void cycleFailingHalfwayPutsEveryFileBack();
    void longCycleAndFullReversal();
    void borrowedAndHeldNamesPlanAlike();
    void arrangementByFileSystem_data();
    void arrangementByFileSystem();
    void folderRowsRunWithoutTheRefusal();
    void anotherFileUnderANewNameIsRenamedBack_data();
    void anotherFileUnderANewNameIsRenamedBack();
};

void TestBatchPlan::plansAndRuns_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("renamed"); // per move: 1 renamed, 0 failed
    QTest::addColumn<QStringList>("after");

    QTest::newRow("no-chain/the moves run in the order given")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList {QStringLiteral("a>x"), QStringLiteral("b>y"), QStringLiteral("c>z")}
        << QStringList {QStringLiteral("R a>x"), QStringLiteral("R b>y"), QStringLiteral("R c>z")}
        << QStringLiteral("111") << QStringList {QStringLiteral("x=a"), QStringLiteral("y=b"), QStringLiteral("z=c")};
    QTest::newRow("chain-up/1>2 waits for 2>3")
        << QStringList {QStringLiteral("1"), QStringLiteral("2")}
        << QStringList {QStringLiteral("1>2"), QStringLiteral("2>3")}
        << QStringList {QStringLiteral("R 2>3"), QStringLiteral("R 1>2")} << QStringLiteral("11")
        << QStringList {QStringLiteral("2=1"), QStringLiteral("3=2")};
    QTest::newRow("chain-down/2>1, 3>2, 4>3 runs the free end first")
        << QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}
        << QStringList {QStringLiteral("2>1"), QStringLiteral("3>2"), QStringLiteral("4>3")}
        << QStringList {QStringLiteral("R 2>1"), QStringLiteral("R 3>2"), QStringLiteral("R 4>3")}
        << QStringLiteral("111") << QStringList {QStringLiteral("1=2"), QStringLiteral("2=3"), QStringLiteral("3=4")};
    QTest::newRow("swap/one exchange") << QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}
                                       << QStringList {QStringLiteral("1.txt>2.txt"), QStringLiteral("2.txt>1.txt")}
                                       << QStringList {QStringLiteral("X 1.txt<>2.txt")} << QStringLiteral("11")
                                       << QStringList {QStringLiteral("1.txt=2.txt"), QStringLiteral("2.txt=1.txt")};
    QTest::newRow("cycle-of-three/park one, close through the freed names")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>a")}
        << QStringList {QStringLiteral("P a"), QStringLiteral("R c>a"), QStringLiteral("R b>c"), QStringLiteral("U >b")}
        << QStringLiteral("111") << QStringList {QStringLiteral("a=c"), QStringLiteral("b=a"), QStringLiteral("c=b")};
    QTest::newRow("chain-into-a-cycle/d>a runs after the swap and finds a taken again")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>a"), QStringLiteral("d>a")}
        << QStringList {QStringLiteral("X a<>b"), QStringLiteral("R d>a")} << QStringLiteral("110")
        << QStringList {QStringLiteral("a=b"), QStringLiteral("b=a"), QStringLiteral("d=d")};
    QTest::newRow("chain-out-of-a-cycle/c>e runs first, the swap after")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList {QStringLiteral("c>e"), QStringLiteral("a>b"), QStringLiteral("b>a")}
        << QStringList {QStringLiteral("R c>e"), QStringLiteral("X a<>b")} << QStringLiteral("111")
        << QStringList {QStringLiteral("a=b"), QStringLiteral("b=a"), QStringLiteral("e=c")};
    QTest::newRow("many-onto-one/the move that runs first wins, the others fail")
        << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QStringList {QStringLiteral("a>x"), QStringLiteral("b>x"), QStringLiteral("c>x")}
        << QStringList {QStringLiteral("R a>x"), QStringLiteral("R b>x"), QStringLiteral("R c>x")}
        << QStringLiteral("100") << QStringList {QStringLiteral("b=b"), QStringLiteral("c=c"), QStringLiteral("x=a")};
    QTest::newRow("target-outside-the-batch/fails, the other file kept")
        << QStringList {QStringLiteral("a"), QStringLiteral("t")} << QStringList {QStringLiteral("a>t")}
        << QStringList {QStringLiteral("R a>t")} << QStringLiteral("0")
        << QStringList {QStringLiteral("a=a"), QStringLiteral("t=t")};
    QTest::newRow("same-name/kept, the file is checked")
        << QStringList {QStringLiteral("a")} << QStringList {QStringLiteral("a>a"), QStringLiteral("gone>gone")}
        << QStringList {QStringLiteral("R a>a"), QStringLiteral("R gone>gone")} << QStringLiteral("10")
        << QStringList {QStringLiteral("a=a")};
    QTest::newRow("case-only/a case-sensitive folder renames directly")
        << QStringList {QStringLiteral("a.txt")} << QStringList {QStringLiteral("a.txt>A.TXT")}
        << QStringList {QStringLiteral("R a.txt>A.TXT")} << QStringLiteral("1")
        << QStringList {QStringLiteral("A.TXT=a.txt")};
}

void TestBatchPlan::plansAndRuns()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, steps);
    QFETCH(QString, renamed);
    QFETCH(QStringList, after);

    // Every arrangement renames alike: a status call per file, fresh reads,
    // the kernel's refusal of folders, and both.
    for (const BatchArrangement arrangement : {BatchArrangement {false, false}, BatchArrangement {false, true},
             BatchArrangement {true, false}, BatchArrangement {true, true}}) {
        const QByteArray name = ArrangementName(arrangement).toUtf8();
        TempFolder dir;
        for (const QString& f : files)
            QVERIFY(dir.AddFileWithText(f, f.toUtf8()));
        FolderRenamer folder(dir.Path());
        const BatchPlan plan = PlanBatch(MovesOf(moves), {});
        QCOMPARE(StepsOf(plan), steps);

        Recorder recorder;
        const BatchResult result = RunBatch(folder, plan, &recorder, arrangement);
        QString got;
        for (size_t m = 0; m < result.Outcomes.size(); ++m)
            got += result.HasNewName(m) ? QLatin1Char('1') : QLatin1Char('0');
        QVERIFY2(got == renamed, name.constData());
        QCOMPARE(result.RenamedCount + result.UnchangedCount, qint32(renamed.count(QLatin1Char('1'))));
        QCOMPARE(result.FailedCount, qint32(renamed.count(QLatin1Char('0'))));
        QCOMPARE(recorder.log.size(), qsizetype(plan.Steps.size()));
        QVERIFY2(Contents(dir) == after, name.constData());
        if (Landlock().Abi >= 1)
            QCOMPARE(result.Arrangement, arrangement);
    }
}

void TestBatchPlan::caseInsensitiveFolderPlansThroughTheTemporaryName_data()
{
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("case-only/parked and closed") << QStringList {QStringLiteral("a.txt>A.TXT")}
                                                 << QStringList {QStringLiteral("P a.txt"), QStringLiteral("U >A.TXT")};
    QTest::newRow("case-only-swap/a>B, b>A is a cycle of two names that are not exact")
        << QStringList {QStringLiteral("a>B"), QStringLiteral("b>A")}
        << QStringList {QStringLiteral("P a"), QStringLiteral("R b>A"), QStringLiteral("U >B")};
    QTest::newRow("swap/exact names still trade in one exchange")
        << QStringList {QStringLiteral("a>b"), QStringLiteral("b>a")} << QStringList {QStringLiteral("X a<>b")};
    QTest::newRow("chain/x>A waits for a>b") << QStringList {QStringLiteral("x>A"), QStringLiteral("a>b")}
                                             << QStringList {QStringLiteral("R a>b"), QStringLiteral("R x>A")};
}

void TestBatchPlan::caseInsensitiveFolderPlansThroughTheTemporaryName()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, steps);
    FolderFacts facts;
    facts.CaseInsensitive = true;
    const BatchPlan plan = PlanBatch(MovesOf(moves), facts);
    QCOMPARE(StepsOf(plan), steps);
}

void TestBatchPlan::temporaryNameIsFreeOfFolderAndBatch()
{
    // The first candidate is a stranger's file, the second a target of the
    // batch (in another case, on a folder that ignores case): the cycle parks
    // under the third and every move succeeds.
    TempFolder dir;
    for (const char* f : {"a", "b", "c", "d", ".torvane-swap-1.tmp"})
        QVERIFY(dir.AddFileWithText(QString::fromLatin1(f), f));
    FolderFacts facts;
    facts.CaseInsensitive = true;
    const BatchPlan plan = PlanBatch(MovesOf({QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>a"),
                                         QStringLiteral("d>.TORVANE-SWAP-2.TMP")}),
        facts);
    FolderRenamer folder(dir.Path());
    Recorder recorder;
    const BatchResult result = RunBatch(folder, plan, &recorder);
    QCOMPARE(result.RenamedCount, 4);
    QCOMPARE(Contents(dir),
        (QStringList {QStringLiteral(".TORVANE-SWAP-2.TMP=d"),
            QStringLiteral(".torvane-swap-1.tmp=.torvane-swap-1.tmp"), QStringLiteral("a=c"), QStringLiteral("b=a"),
            QStringLiteral("c=b")}));
}

void TestBatchPlan::temporaryTakenBeforeTheRunLeavesTheCycleAlone()
{
    // Each park takes the first free temporary name when it runs: a name
    // taken by another program since the plan costs nothing but a retry, for
    // this cycle and every later one.
    TempFolder dir;
    for (const char* f : {"a", "b", "c", "x", "y"})
        QVERIFY(dir.AddFileWithText(QString::fromLatin1(f), f));
    const BatchPlan plan = PlanBatch(MovesOf({QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>a"),
                                         QStringLiteral("x>y"), QStringLiteral("y>x")}),
        {});
    QVERIFY(dir.AddFileWithText(TemporaryName(1), "someone else's"));
    QVERIFY(dir.AddFileWithText(TemporaryName(2), "someone else's too"));

    FolderRenamer folder(dir.Path());
    const BatchResult result = RunBatch(folder, plan);
    QCOMPARE(result.RenamedCount, 5);
    QCOMPARE(Contents(dir),
        (QStringList {QStringLiteral(".torvane-swap-1.tmp=someone else's"),
            QStringLiteral(".torvane-swap-2.tmp=someone else's too"), QStringLiteral("a=c"), QStringLiteral("b=a"),
            QStringLiteral("c=b"), QStringLiteral("x=y"), QStringLiteral("y=x")}));
}

void TestBatchPlan::cycleFailingHalfwayPutsEveryFileBack()
{
    // a>b, b>c, c>d, d>a runs as: park a, d>a, c>d, b>c, unpark into b. With
    // b gone, b>c fails after two renames: they are turned back, the last
    // first, and a comes back from the temporary name.
    TempFolder dir;
    for (const char* f : {"a", "b", "c", "d"})
        QVERIFY(dir.AddFileWithText(QString::fromLatin1(f), f));
    const BatchPlan plan = PlanBatch(
        MovesOf({QStringLiteral("a>b"), QStringLiteral("b>c"), QStringLiteral("c>d"), QStringLiteral("d>a")}), {});
    QCOMPARE(StepsOf(plan),
        (QStringList {QStringLiteral("P a"), QStringLiteral("R d>a"), QStringLiteral("R c>d"), QStringLiteral("R b>c"),
            QStringLiteral("U >b")}));
    QVERIFY(QFile::remove(dir.PathOf(QStringLiteral("b"))));

    FolderRenamer folder(dir.Path());
    Recorder recorder;
    const BatchResult result = RunBatch(folder, plan, &recorder);
    QCOMPARE(result.FailedCount, 4);
    QCOMPARE(recorder.log,
        (QStringList {QStringLiteral("0 ok"), QStringLiteral("1 ok"), QStringLiteral("2 ok"),
            QStringLiteral("3 failed"), QStringLiteral("back d>c"), QStringLiteral("back a>d"),
            QStringLiteral("back .torvane-swap-1.tmp>a")}));
    QCOMPARE(Contents(dir), (QStringList {QStringLiteral("a=a"), QStringLiteral("c=c"), QStringLiteral("d=d")}));
}

void TestBatchPlan::longCycleAndFullReversal()
{
    // 1000 files: a cycle through all of them (i -> i + 1, the last to the
    // first), then a full reversal (i -> 1001 - i: 500 swaps).
    TempFolder dir;
    const int n = 1000;
    const auto name = [](int i) { return QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 1; i <= n; ++i)
        QVERIFY(dir.AddFileWithText(name(i), name(i).toUtf8()));

    std::vector<BatchMove> rotate;
    for (int i = 1; i <= n; ++i)
        rotate.push_back({name(i), name(i % n + 1), i});
    FolderRenamer folder(dir.Path());
    const BatchPlan rotation = PlanBatch(std::move(rotate), {});
    QCOMPARE(rotation.Cycles.size(), size_t(1));
    QCOMPARE(rotation.Steps.size(), size_t(n + 1));
    QCOMPARE(RunBatch(folder, rotation).RenamedCount, n);
    for (int i = 1; i <= n; ++i)
        QCOMPARE(dir.Contents(name(i % n + 1)), name(i).toUtf8());

    std::vector<BatchMove> reverse;
    for (int i = 1; i <= n; ++i)
        reverse.push_back({name(i), name(n + 1 - i), i});
    const BatchPlan reversal = PlanBatch(std::move(reverse), {});
    QCOMPARE(reversal.Steps.size(), size_t(n / 2));
    QCOMPARE(RunBatch(folder, reversal).RenamedCount, n);
    for (int i = 1; i <= n; ++i)
        QCOMPARE(dir.Contents(name(n + 1 - i)), name(i == 1 ? n : i - 1).toUtf8());
    QCOMPARE(dir.Names().size(), qsizetype(n));
}

void TestBatchPlan::borrowedAndHeldNamesPlanAlike()
{
    // A chain, a swap and a three-cycle; the moves once hold their names and
    // once refer to the caller's strings. Copies of either outlive the
    // originals, and the plan's names are the caller's own strings when
    // borrowed.
    const QByteArrayList from {"a", "b", "x", "y", "p", "q", "r"};
    const QByteArrayList to {"b", "c", "y", "x", "q", "r", "p"};
    std::vector<BatchMove> held;
    std::vector<BatchMove> borrowed;
    for (qsizetype i = 0; i < from.size(); ++i) {
        held.push_back({MoveName::Held(from.at(i)), MoveName::Held(to.at(i)), qint32(i + 1)});
        borrowed.push_back({MoveName::Borrowed(from.at(i)), MoveName::Borrowed(to.at(i)), qint32(i + 1)});
    }
    std::vector<BatchMove> heldCopy = held;
    held.clear();
    std::vector<BatchMove> borrowedCopy = borrowed;
    borrowed.clear();
    const BatchPlan byHeld = PlanBatch(std::move(heldCopy), {});
    const BatchPlan byBorrowed = PlanBatch(std::move(borrowedCopy), {});
    QCOMPARE(StepsOf(byBorrowed), StepsOf(byHeld));
    QCOMPARE(byHeld.Steps.size(), size_t(7)); // two renames, one exchange, park + two renames + unpark
    for (qsizetype i = 0; i < from.size(); ++i) {
        QVERIFY(byBorrowed.Moves[size_t(i)].From.Bytes().data() == from.at(i).constData());
        QVERIFY(byBorrowed.Moves[size_t(i)].To.Bytes().data() == to.at(i).constData());
        QVERIFY(byHeld.Moves[size_t(i)].From.Bytes().data() != from.at(i).constData());
        QCOMPARE(byHeld.Moves[size_t(i)].From.Bytes(), QByteArrayView(from.at(i)));
    }
}

void TestBatchPlan::arrangementByFileSystem_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QByteArray>("asked"); // TORVANE_BATCH_ARRANGEMENT
    QTest::addColumn<QString>("chosen");
    QTest::newRow("tmpfs/both") << QStringLiteral("/dev/shm") << QByteArray() << QStringLiteral("landlock+fresh-reads");
    QTest::newRow("ext4/both") << QDir::tempPath() << QByteArray() << QStringLiteral("landlock+fresh-reads");
    QTest::newRow("proc/entries without inodes: the kernel's refusal alone")
        << QStringLiteral("/proc") << QByteArray() << QStringLiteral("landlock");
    for (const char* asked : {"status-calls", "fresh-reads", "landlock"})
        QTest::newRow(qPrintable(QStringLiteral("ext4/asked for %1").arg(QLatin1String(asked))))
            << QDir::tempPath() << QByteArray(asked) << QString::fromLatin1(asked);
}

void TestBatchPlan::arrangementByFileSystem()
{
    QFETCH(QString, base);
    QFETCH(QByteArray, asked);
    QFETCH(QString, chosen);
    if (Landlock().Abi < 1)
        QSKIP(qPrintable(Landlock().Missing));
    const int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    if (!asked.isEmpty())
        qputenv("TORVANE_BATCH_ARRANGEMENT", asked);
    const BatchArrangement arrangement = ChooseArrangement(fd);
    const BatchArrangement forFolders = ChooseArrangement(fd, BatchRows::Folders);
    qunsetenv("TORVANE_BATCH_ARRANGEMENT");
    ::close(fd);
    QCOMPARE(ArrangementName(arrangement), chosen);
    QCOMPARE(ArrangementName(forFolders), QStringLiteral("status-calls"));
}

void TestBatchPlan::folderRowsRunWithoutTheRefusal()
{
    // A batch of folders: each source must be a folder, and the steps run
    // where folders may move; a file among them is left alone.
    TempFolder dir;
    QVERIFY(dir.AddFolder(QStringLiteral("d1")));
    QVERIFY(dir.AddFileWithText(QStringLiteral("d1/inside"), "kept"));
    QVERIFY(dir.AddFileWithText(QStringLiteral("f"), "f"));
    FolderRenamer folder(dir.Path());
    folder.SetRenamesFolders(true);
    const BatchPlan plan = PlanBatch(MovesOf({QStringLiteral("d1>e1"), QStringLiteral("f>g")}), {});
    const BatchResult result
        = RunBatch(folder, plan, nullptr, ChooseArrangement(folder.Descriptor(), BatchRows::Folders));
    QCOMPARE(result.Outcomes, (std::vector<MoveOutcome> {MoveOutcome::Renamed, MoveOutcome::Failed}));
    QCOMPARE(result.Errors, (std::vector<qint32> {kRenameOk, kSourceNotFile}));
    QCOMPARE(dir.Contents(QStringLiteral("e1/inside")), QByteArray("kept"));
    QCOMPARE(dir.Contents(QStringLiteral("f")), QByteArray("f"));
}

void TestBatchPlan::anotherFileUnderANewNameIsRenamedBack_data()
{
    QTest::addColumn<bool>("freshReads");
    QTest::newRow("fresh-reads") << true;
    QTest::newRow("status-calls") << false;
}

void TestBatchPlan::anotherFileUnderANewNameIsRenamedBack()
{
    // When the batch asks, before its first step, whether to stop, b is
    // atomically replaced by another file. With fresh reads the check was
    // the read made before, so the other file is renamed to b2, found there
    // after the batch and renamed back; with a status call per file its step
    // is refused. Either way b's move fails and a's is made.
    QFETCH(bool, freshReads);
    TempFolder dir;
    for (const char* f : {"a", "b"})
        QVERIFY(dir.AddFileWithText(QString::fromLatin1(f), f));
    struct stat listed { };
    QVERIFY(::stat(QFile::encodeName(dir.PathOf(QStringLiteral("b"))).constData(), &listed) == 0);
    std::vector<BatchMove> moves = MovesOf({QStringLiteral("b>b2"), QStringLiteral("a>x")});
    moves[0].Inode = listed.st_ino;
    const BatchPlan plan = PlanBatch(std::move(moves), {});

    class Replacer : public Recorder {
    public:
        explicit Replacer(const TempFolder& dir)
            : m_dir(dir)
        {
        }
        bool StopRequested() override
        {
            if (std::exchange(m_first, false))
                replaced = m_dir.AddFileWithText(QStringLiteral("b.new"), "stranger")
                    && ::rename(QFile::encodeName(m_dir.PathOf(QStringLiteral("b.new"))).constData(),
                           QFile::encodeName(m_dir.PathOf(QStringLiteral("b"))).constData())
                        == 0;
            return false;
        }
        bool replaced = false;

    private:
        const TempFolder& m_dir;
        bool m_first = true;
    };
    Replacer replacer(dir);
    FolderRenamer folder(dir.Path());
    const BatchResult result = RunBatch(folder, plan, &replacer, BatchArrangement {false, freshReads});
    QVERIFY(replacer.replaced);
    QCOMPARE(result.Arrangement.FreshReads, freshReads);
    QCOMPARE(result.Outcomes, (std::vector<MoveOutcome> {MoveOutcome::Failed, MoveOutcome::Renamed}));
    QCOMPARE(result.Errors, (std::vector<qint32> {freshReads ? kTakenAndPutBack : kSourceIsOtherFile, kRenameOk}));
    QCOMPARE(result.RenamedCount, 1);
    QCOMPARE(result.FailedCount, 1);
    QCOMPARE(Contents(dir), (QStringList {QStringLiteral("b=stranger"), QStringLiteral("x=a")}));
    QCOMPARE(replacer.log,
        freshReads ? (QStringList {QStringLiteral("0 ok"), QStringLiteral("1 ok"), QStringLiteral("back b2>b")})
                   : (QStringList {QStringLiteral("0 failed"), QStringLiteral("1 ok")}));
}

QTEST_GUILESS_MAIN(TestBatchPlan)
#include "tst_batchplan.moc"
