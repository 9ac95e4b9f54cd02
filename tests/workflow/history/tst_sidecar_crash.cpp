// Sidecars and a pair's other file are moves of their file's batch, so a kill
// at any step of the Apply, and at any step of each recovery after it, leaves
// each of them where the journal can find it: put back with their files on
// Undo, kept beside them on Keep, and every content once in the folder.
#include "common/tempfolder.h"
#include "common/testplace.h"
#include "sweeprun.h"
#include "workflow/history/journal.h"

#include "base/fileops.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The rows PLAN names and what each file of the folder becomes: IMG_1 and
// IMG_2 swap their names, sidecars (by base name and by whole name) and
// IMG_2's JPG with them; IMG_3 and its sidecar take a new name.
const QStringList kPlan = {u"IMG_1.CR2\tIMG_2.CR2"_s, u"IMG_2.CR2\tIMG_1.CR2"_s, u"IMG_3.CR2\tTrip.CR2"_s};
const QList<QPair<QString, QString>> kMoves = {
    {u"IMG_1.CR2"_s, u"IMG_2.CR2"_s},
    {u"IMG_1.xmp"_s, u"IMG_2.xmp"_s},
    {u"IMG_1.CR2.xmp"_s, u"IMG_2.CR2.xmp"_s},
    {u"IMG_2.CR2"_s, u"IMG_1.CR2"_s},
    {u"IMG_2.JPG"_s, u"IMG_1.JPG"_s},
    {u"IMG_2.xmp"_s, u"IMG_1.xmp"_s},
    {u"IMG_3.CR2"_s, u"Trip.CR2"_s},
    {u"IMG_3.pp3"_s, u"Trip.pp3"_s},
};

struct Scene {
    TempFolder state;
    TempFolder plan;
    QString folder; // ends in "/"

    bool Make(const QString& at)
    {
        folder = at;
        for (const auto& [from, to] : kMoves) {
            QFile f(folder + from);
            if (!f.open(QIODevice::WriteOnly) || f.write(from.toUtf8()) != from.toUtf8().size())
                return false;
        }
        return plan.AddFileWithText(u"plan"_s, kPlan.join(u'\n').toUtf8() + '\n');
    }
    QStringList ApplyArgs() const { return {u"apply-together"_s, folder, plan.PathOf(u"plan"_s)}; }
};

// Runs the sweep child with the shim, killed at event `at` (0: never).
ChildRun runChild(const Scene& scene, const QStringList& args, long at, bool after, const QString& countFile = {})
{
    return RunSweepChild(scene.state.Path(), args, at, after, countFile);
}

enum class Names { Old, New, OldOrNew };

// "" when every file's content is in the folder once, under the name asked
// for, and nothing else is; else what is wrong.
QString checkFolder(const QString& folder, Names names)
{
    QHash<QByteArray, QStringList> namesOf;
    const QStringList entries
        = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        QFile f(folder + name);
        if (!f.open(QIODevice::ReadOnly))
            return u"cannot read "_s + name;
        namesOf[f.readAll()].append(name);
    }
    for (const auto& [from, to] : kMoves) {
        const QStringList held = namesOf.value(from.toUtf8());
        if (held.size() != 1)
            return QStringLiteral("%1 is under %2 names (%3)").arg(from).arg(held.size()).arg(held.join(u','));
        const bool fine = names == Names::Old ? held.first() == from
            : names == Names::New             ? held.first() == to
                                              : held.first() == from || held.first() == to;
        if (!fine)
            return QStringLiteral("%1 is under %2").arg(from, held.first());
    }
    if (entries.size() != kMoves.size())
        return QStringLiteral("%1 names for %2 files: %3")
            .arg(entries.size())
            .arg(kMoves.size())
            .arg(entries.join(u','));
    return QString();
}

qsizetype unfinishedIn(const Scene& scene)
{
    return UnfinishedIn(scene.state.Path());
}

// The Apply's batch (the oldest; the recoveries come after it) ran to its end.
bool applyFinished(const Scene& scene)
{
    qputenv("XDG_STATE_HOME", scene.state.Path().toUtf8());
    Journal journal;
    if (!journal.Open(Journal::DefaultPath()))
        return false;
    const std::vector<BatchSummary> batches = journal.Batches();
    return !batches.empty() && batches.back().Ending == u"Finished"_s;
}

} // namespace

class TestSidecarCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeApply_oneBatch_undoneAsOne();
    void killedAtEveryStep_sidecarsGoWithTheirFiles();
};

void TestSidecarCrash::wholeApply_oneBatch_undoneAsOne()
{
    TestPlace where;
    QVERIFY(where.Prepare(u"local"_s).isEmpty());
    Scene scene;
    QVERIFY(scene.Make(where.Fresh()));
    const ChildRun applied = runChild(scene, scene.ApplyArgs(), 0, false);
    QVERIFY2(!applied.killed && applied.exitCode == 0, qPrintable(QString::number(applied.exitCode)));
    QCOMPARE(applied.out.trimmed(), u"8 0"_s); // renamed, failed or blocked
    QCOMPARE(checkFolder(scene.folder, Names::New), QString());
    {
        qputenv("XDG_STATE_HOME", scene.state.Path().toUtf8());
        Journal journal;
        QVERIFY(journal.Open(Journal::DefaultPath()));
        QCOMPARE(int(journal.Batches().size()), 1);
        QCOMPARE(int(journal.Files(journal.Batches().front().Id).size()), 8);
    }
    const ChildRun undone = runChild(scene, {u"undo-batch"_s}, 0, false);
    QVERIFY2(!undone.killed && undone.exitCode == 0, qPrintable(undone.out));
    QCOMPARE(checkFolder(scene.folder, Names::Old), QString());
}

void TestSidecarCrash::killedAtEveryStep_sidecarsGoWithTheirFiles()
{
    TestPlace where;
    QVERIFY(where.Prepare(u"local"_s).isEmpty());
    long steps = 0;
    {
        Scene scene;
        QVERIFY(scene.Make(where.Fresh()));
        const QString countFile = scene.plan.PathOf(u"count"_s);
        const ChildRun whole = runChild(scene, scene.ApplyArgs(), 0, false, countFile);
        QVERIFY(!whole.killed && whole.exitCode == 0);
        QFile count(countFile);
        QVERIFY(count.open(QIODevice::ReadOnly));
        steps = count.readAll().trimmed().toLong();
    }
    QVERIFY(steps >= qsizetype(kMoves.size()));

    int rounds = 0;
    for (long at = 1; at <= steps; ++at) {
        for (const bool after : {false, true}) {
            const bool undo = (at + (after ? 1 : 0)) % 2 == 0;
            const QString round = QStringLiteral("kill %1 %2, %3: ")
                                      .arg(after ? u"after"_s : u"before"_s)
                                      .arg(at)
                                      .arg(undo ? u"undo"_s : u"keep"_s);
            Scene scene;
            QVERIFY(scene.Make(where.Fresh()));
            QVERIFY2(runChild(scene, scene.ApplyArgs(), at, after).killed, qPrintable(round + u"not killed"_s));
            for (long recoveryAt = 1; recoveryAt < 64 && unfinishedIn(scene) > 0; ++recoveryAt) {
                const ChildRun recovery
                    = runChild(scene, {u"recover"_s, undo ? u"undo"_s : u"keep"_s}, recoveryAt, recoveryAt % 2 == 0);
                QVERIFY2(recovery.killed || recovery.exitCode == 0,
                    qPrintable(round + QStringLiteral("recovery exit %1").arg(recovery.exitCode)));
            }
            QCOMPARE(unfinishedIn(scene), 0);
            // A safety probe cut off leaves its names until the next probe.
            {
                const UniqueFd fd(::open(QFile::encodeName(scene.folder).constData(), O_RDONLY | O_DIRECTORY));
                ProbeRenameSafety(fd.get());
            }
            const QString kept = checkFolder(scene.folder, Names::OldOrNew);
            QVERIFY2(kept.isEmpty(), qPrintable(round + kept));
            // Undo puts every file and sidecar back, unless the batch had
            // ended before the kill.
            if (undo && !applyFinished(scene)) {
                const QString back = checkFolder(scene.folder, Names::Old);
                QVERIFY2(back.isEmpty(), qPrintable(round + back));
            }
            ++rounds;
        }
    }
    qInfo("%d kill points, each recovered through kills of its own", rounds);
}

QTEST_GUILESS_MAIN(TestSidecarCrash)
#include "tst_sidecar_crash.moc"
