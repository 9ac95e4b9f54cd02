// Every batch path survives a kill at any step: Apply killed before and
// after each rename, link, unlink and journal write, then the recovery of the
// cut-off batch killed the same way at each of its own steps and run again,
// until the start-up question no longer comes. Afterwards every file's
// content is in the folder exactly once, under its old or its new name, and
// no temporary name is left.
#include "common/rootguards.h"
#include "common/tempfolder.h"
#include "common/testplace.h"
#include "sweeprun.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"

#include "base/fileops.h"
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <QtTest>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A chain, an exchange, a cycle of three, a cycle of three whose first file
// has a second name outside the batch, and a plain rename.
const QList<QPair<QString, QString>> kPlan = {
    {u"c1"_qs, u"c2"_qs},
    {u"c2"_qs, u"c3"_qs},
    {u"c3"_qs, u"c4"_qs}, //
    {u"x"_qs, u"y"_qs},
    {u"y"_qs, u"x"_qs}, //
    {u"p"_qs, u"q"_qs},
    {u"q"_qs, u"r"_qs},
    {u"r"_qs, u"p"_qs}, //
    {u"s"_qs, u"t"_qs},
    {u"t"_qs, u"u"_qs},
    {u"u"_qs, u"s"_qs}, //
    {u"m"_qs, u"m2"_qs},
};
const QString kSecondLink = u"s-link"_qs; // a second name of s, not renamed

QByteArray contentOf(const QString& name)
{
    return name.toUtf8() + "-content";
}

// A fresh folder with the plan's files, and the plan written beside it.
struct Scene {
    TempFolder state;
    TempFolder plan;
    QString folder; // ends in "/"

    bool Make(const QString& at)
    {
        folder = at;
        for (const auto& [from, to] : kPlan) {
            QFile f(folder + from);
            if (!f.open(QIODevice::WriteOnly) || f.write(contentOf(from)) != contentOf(from).size())
                return false;
        }
        if (::link(QFile::encodeName(folder + u"s"_qs).constData(), QFile::encodeName(folder + kSecondLink).constData())
            != 0)
            return false;
        QByteArray lines;
        for (const auto& [from, to] : kPlan)
            lines += from.toUtf8() + '\t' + to.toUtf8() + '\n';
        return plan.AddFileWithText(u"plan"_qs, lines);
    }
};

// Three folders of files, each a batch of its own (a chain, an exchange, a
// cycle of three), and three folder rows renamed after them, the deeper
// first: one/sub with a file inside it, then two and three themselves.
const QList<QPair<QString, QString>> kTreePlan = {
    {u"one/c1"_qs, u"c2"_qs},
    {u"one/c2"_qs, u"c3"_qs}, //
    {u"two/x"_qs, u"y"_qs},
    {u"two/y"_qs, u"x"_qs}, //
    {u"three/p"_qs, u"q"_qs},
    {u"three/q"_qs, u"r"_qs},
    {u"three/r"_qs, u"p"_qs}, //
    {u"one/sub"_qs, u"sub2"_qs},
    {u"two"_qs, u"two-renamed"_qs},
    {u"three"_qs, u"three-renamed"_qs},
};
const QStringList kTreeFiles = {u"one/c1"_qs, u"one/c2"_qs, u"one/sub/inner"_qs, u"two/x"_qs, u"two/y"_qs,
    u"three/p"_qs, u"three/q"_qs, u"three/r"_qs};

// A fresh tree with the plan's files (each holds its own path) and the plan
// written beside it.
struct TreeScene {
    TempFolder state;
    TempFolder plan;
    QString folder; // ends in "/"

    bool Make(const QString& at)
    {
        folder = at;
        for (const QString& path : kTreeFiles) {
            if (!QDir().mkpath(QFileInfo(folder + path).path()))
                return false;
            QFile f(folder + path);
            if (!f.open(QIODevice::WriteOnly) || f.write(path.toUtf8()) != path.toUtf8().size())
                return false;
        }
        QByteArray lines;
        for (const auto& [from, to] : kTreePlan)
            lines += from.toUtf8() + '\t' + to.toUtf8() + '\n';
        return plan.AddFileWithText(u"plan"_qs, lines);
    }
};

// "" when each file's contents are in the tree once, under its old or its
// new name in its folder under the folder's old or new name, each renamed
// folder is there once under one of its names, and nothing else is (no
// temporary name); else what is wrong.
QString checkTree(const QString& folder)
{
    QHash<QByteArray, QStringList> pathsOf;
    QStringList folders;
    qsizetype entries = 0;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(folder.size());
        ++entries;
        if (QFileInfo(path).fileName().startsWith(u".torvane-"_qs))
            return relative + u" is left"_qs;
        if (QFileInfo(path).isDir()) {
            folders << relative;
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return u"cannot read "_qs + relative;
        pathsOf[f.readAll()].append(relative);
    }
    const auto newNameOf = [](const QString& path) {
        for (const auto& [from, to] : kTreePlan)
            if (from == path)
                return to;
        return QString();
    };
    // A path's allowed forms: each part under its old or its new name.
    const auto allowed = [&](const QString& path) {
        QStringList forms {QString()};
        QString sofar;
        for (const QString& part : path.split(u'/')) {
            sofar += (sofar.isEmpty() ? QString() : u"/"_qs) + part;
            QStringList next;
            const QString renamed = newNameOf(sofar);
            for (const QString& form : std::as_const(forms)) {
                const QString base = form.isEmpty() ? QString() : form + u'/';
                next << base + part;
                if (!renamed.isEmpty())
                    next << base + renamed;
            }
            forms = next;
        }
        return forms;
    };
    for (const QString& file : kTreeFiles) {
        const QStringList held = pathsOf.value(file.toUtf8());
        if (held.size() != 1)
            return QStringLiteral("%1 is under %2 names (%3)").arg(file).arg(held.size()).arg(held.join(u','));
        if (!allowed(file).contains(held.first()))
            return QStringLiteral("%1 is under %2").arg(file, held.first());
    }
    for (const QString& dir : {u"one"_qs, u"one/sub"_qs, u"two"_qs, u"three"_qs}) {
        qsizetype found = 0;
        for (const QString& form : allowed(dir))
            found += folders.contains(form);
        if (found != 1)
            return QStringLiteral("the folder %1 is there %2 times (%3)").arg(dir).arg(found).arg(folders.join(u','));
    }
    if (entries != kTreeFiles.size() + 4)
        return QStringLiteral("%1 entries for %2 files and 4 folders").arg(entries).arg(kTreeFiles.size());
    return QString();
}

// Runs the sweep child with the shim, killed at event `at` (0: never), with
// the history of the scene's state folder.
template <class AnyScene>
ChildRun runChild(const AnyScene& scene, const QStringList& args, long at, bool after, const QString& countFile = {},
    const QString& swapPath = {}, const QString& swapTarget = {})
{
    return RunSweepChild(scene.state.Path(), args, at, after, countFile, swapPath, swapTarget);
}

QStringList applyArgs(const Scene& scene)
{
    return {u"apply"_qs, scene.folder, scene.plan.PathOf(u"plan"_qs)};
}

// "" when every content is in the folder once, under its old name (or, when
// newAllowed, its new one), the second link beside s's content, and nothing
// else; else what is wrong.
QString checkFolder(const QString& folder, bool newAllowed)
{
    QHash<QByteArray, QStringList> namesOf;
    const QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name.startsWith(u".torvane-"_qs))
            return name + u" is left"_qs;
        QFile f(folder + name);
        if (!f.open(QIODevice::ReadOnly))
            return u"cannot read "_qs + name;
        namesOf[f.readAll()].append(name);
    }
    if (!namesOf.value(contentOf(u"s"_qs)).removeOne(kSecondLink))
        return u"the second link of s is gone"_qs;
    namesOf[contentOf(u"s"_qs)].removeOne(kSecondLink);
    qsizetype seen = 0;
    for (const auto& [from, to] : kPlan) {
        const QStringList held = namesOf.value(contentOf(from));
        if (held.size() != 1)
            return QStringLiteral("%1 is under %2 names (%3)").arg(from).arg(held.size()).arg(held.join(u','));
        if (held.first() != from && !(newAllowed && held.first() == to))
            return QStringLiteral("%1 is under %2").arg(from, held.first());
        ++seen;
    }
    if (names.size() != seen + 1)
        return QStringLiteral("%1 names for %2 files").arg(names.size()).arg(seen + 1);
    return QString();
}

// The folder and the history as text, for a failure's message.
QString describe(const Scene& scene)
{
    QString out = u" | folder:"_qs;
    for (const QString& name :
        QDir(scene.folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile f(scene.folder + name);
        f.open(QIODevice::ReadOnly);
        struct stat st { };
        ::lstat(QFile::encodeName(scene.folder + name).constData(), &st);
        out += QStringLiteral(" %1=%2(%3)").arg(name, QString::fromUtf8(f.readAll())).arg(st.st_ino % 1000);
    }
    qputenv("XDG_STATE_HOME", scene.state.Path().toUtf8());
    Journal journal;
    if (journal.Open(Journal::DefaultPath()))
        for (const BatchSummary& b : journal.Batches())
            out += QStringLiteral(" | batch %1 %2 %3 recovers %4: %5 renamed, %6 failed %7")
                       .arg(b.Id)
                       .arg(BatchKindText(b.Header.Kind), b.Ending)
                       .arg(b.Header.Recovers)
                       .arg(b.Renamed)
                       .arg(b.Failed)
                       .arg(journal.Reasons(b.Id).join(u','));
    return out;
}

template <class AnyScene> qsizetype unfinishedIn(const AnyScene& scene)
{
    return UnfinishedIn(scene.state.Path());
}

} // namespace

class tst_CrashSweep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedAtEveryStep_loseNothing_data();
    void killedAtEveryStep_loseNothing();
    void olderCutOffBatch_isOfferedAfterANewerOneFinished();
    void folderSwappedForALink_renamesNothingOutside_data();
    void folderSwappedForALink_renamesNothingOutside();
    void threeFoldersWithFolderRows_killedAtEveryStep_loseNothing();
};

void tst_CrashSweep::killedAtEveryStep_loseNothing_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("local-disk") << u"local"_qs;
    QTest::newRow("bindfs-link-and-unlink") << u"bindfs"_qs;
}

void tst_CrashSweep::killedAtEveryStep_loseNothing()
{
    QFETCH(QString, place);
    TestPlace where;
    if (const QString reason = where.Prepare(place); !reason.isEmpty())
        QSKIP(qPrintable(reason));

    // How many steps a whole Apply takes here.
    long steps = 0;
    {
        Scene scene;
        QVERIFY(scene.Make(where.Fresh()));
        const QString countFile = scene.plan.PathOf(u"count"_qs);
        const ChildRun whole = runChild(scene, applyArgs(scene), 0, false, countFile);
        QVERIFY2(!whole.killed && whole.exitCode == 0, qPrintable(QString::number(whole.exitCode)));
        QFile count(countFile);
        QVERIFY(count.open(QIODevice::ReadOnly));
        steps = count.readAll().trimmed().toLong();
        QVERIFY2(checkFolder(scene.folder, true).isEmpty(), qPrintable(checkFolder(scene.folder, true)));
        QCOMPARE(unfinishedIn(scene), 0);
    }
    QVERIFY(steps >= qsizetype(kPlan.size()));

    int rounds = 0;
    for (long at = 1; at <= steps; ++at) {
        for (const bool after : {false, true}) {
            const bool undo = (at + (after ? 1 : 0)) % 2 == 0;
            const QString round = QStringLiteral("kill %1 %2, %3: ")
                                      .arg(after ? u"after"_qs : u"before"_qs)
                                      .arg(at)
                                      .arg(undo ? u"undo"_qs : u"keep"_qs);
            Scene scene;
            QVERIFY(scene.Make(where.Fresh()));
            const ChildRun cut = runChild(scene, applyArgs(scene), at, after);
            QVERIFY2(cut.killed, qPrintable(round + u"the child was not killed"_qs));

            // Each recovery is itself killed at its next step, until one runs
            // to its end; the question must come at every start until then.
            bool finished = false;
            for (long recoveryAt = 1; recoveryAt < 64 && !finished; ++recoveryAt) {
                if (unfinishedIn(scene) == 0)
                    break; // resolved (or nothing was ever begun)
                const ChildRun recovery
                    = runChild(scene, {u"recover"_qs, undo ? u"undo"_qs : u"keep"_qs}, recoveryAt, recoveryAt % 2 == 0);
                finished = !recovery.killed;
                QVERIFY2(recovery.killed || recovery.exitCode == 0,
                    qPrintable(round + QStringLiteral("recovery exit %1").arg(recovery.exitCode)));
            }
            QCOMPARE(unfinishedIn(scene), 0);
            // A probe cut off (the preview looks whether the folder renames
            // safely) leaves its names until the next probe there, which the
            // next preview in the folder makes.
            {
                const UniqueFd fd(::open(QFile::encodeName(scene.folder).constData(), O_RDONLY | O_DIRECTORY));
                ProbeRenameSafety(fd.get());
            }
            // Undo puts everything back, unless the batch had ended before the
            // kill (then there was nothing to recover).
            const QString strict = checkFolder(scene.folder, false);
            const QString lenient = checkFolder(scene.folder, true);
            QVERIFY2(lenient.isEmpty(), qPrintable(round + lenient + describe(scene)));
            if (undo && !strict.isEmpty()) {
                // Only a batch that had ended may keep its new names.
                Journal journal;
                QVERIFY(journal.Open(Journal::DefaultPath()));
                const std::vector<BatchSummary> batches = journal.Batches();
                QVERIFY2(!batches.empty() && batches.back().Ending == u"Finished"_qs, qPrintable(round + strict));
            }
            ++rounds;
        }
    }
    qInfo("%d kill points, each recovered through kills of its own", rounds);
}

void tst_CrashSweep::olderCutOffBatch_isOfferedAfterANewerOneFinished()
{
    TestPlace where;
    QVERIFY(where.Prepare(u"local"_qs).isEmpty());
    Scene first;
    QVERIFY(first.Make(where.Fresh()));
    // Cut off in its third rename.
    long steps = 0;
    {
        Scene probe;
        QVERIFY(probe.Make(where.Fresh()));
        const QString countFile = probe.plan.PathOf(u"count"_qs);
        QVERIFY(!runChild(probe, applyArgs(probe), 0, false, countFile).killed);
        QFile count(countFile);
        QVERIFY(count.open(QIODevice::ReadOnly));
        steps = count.readAll().trimmed().toLong();
    }
    QVERIFY(runChild(first, applyArgs(first), steps - 6, true).killed);
    QCOMPARE(unfinishedIn(first), 1);

    // A second run, with the same history, renames another folder to its end.
    Scene second;
    QVERIFY(second.Make(where.Fresh()));
    QVERIFY(second.state.AddFolder(u"unused"_qs));
    const QString otherFolder = second.folder;
    second.folder = otherFolder;
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_STATE_HOME"_qs, first.state.Path());
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        child.setProcessEnvironment(env);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QStringLiteral(SWEEP_CHILD), {u"apply"_qs, otherFolder, second.plan.PathOf(u"plan"_qs)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
    }
    QVERIFY(checkFolder(otherFolder, true).isEmpty());
    // The older batch is still offered, and undone.
    QCOMPARE(unfinishedIn(first), 1);
    QVERIFY(!runChild(first, {u"recover"_qs, u"undo"_qs}, 0, false).killed);
    QCOMPARE(unfinishedIn(first), 0);
    QCOMPARE(checkFolder(first.folder, false), QString());
    QCOMPARE(checkFolder(otherFolder, true), QString());
}

// Names and contents of a folder, to tell whether anything in it changed.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    for (const QString& name :
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile f(folder + u'/' + name);
        f.open(QIODevice::ReadOnly);
        out << name + u'=' + QString::fromUtf8(f.readAll());
    }
    return out;
}

// The batch's folder is swapped for a link to another folder whose files
// carry the same names: before the command starts (it is refused, with a
// message that says why) or right before its first rename (it renames on in
// the folder it opened, now moved aside). Either way nothing in the other
// folder is touched.
void tst_CrashSweep::folderSwappedForALink_renamesNothingOutside_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("atFirstRename");
    QTest::addColumn<QString>("refusal"); // the message when swapped before; "" when none is expected
    const QString replaced = u"it has been replaced or removed since. Nothing was renamed."_qs;
    for (const bool atFirst : {false, true}) {
        const char* when = atFirst ? "/at-first-rename" : "/before";
        QTest::newRow(qPrintable(u"undo-batch"_qs + QLatin1String(when))) << u"undo-batch"_qs << atFirst << replaced;
        QTest::newRow(qPrintable(u"recovery"_qs + QLatin1String(when))) << u"recovery"_qs << atFirst << replaced;
    }
    // The edit lists the folder and renames at once: only the swap between
    // the two says anything (the window's edit after a swap is refused,
    // tests/shell/tst_faults_inplace.cpp).
    QTest::newRow("edit/at-first-rename") << u"edit"_qs << true << QString();
    QTest::newRow("apply/at-first-rename") << u"apply"_qs << true << QString();
}

void tst_CrashSweep::folderSwappedForALink_renamesNothingOutside()
{
    QFETCH(QString, command);
    QFETCH(bool, atFirstRename);
    QFETCH(QString, refusal);
    TestPlace where;
    QVERIFY(where.Prepare(u"local"_qs).isEmpty());
    Scene scene;
    QVERIFY(scene.Make(where.Fresh()));
    Scene otherScene;
    QVERIFY(otherScene.Make(where.Fresh()));
    const QString other = otherScene.folder;
    const QStringList otherBefore = snapshot(other);

    if (command == u"undo-batch"_qs)
        QVERIFY(!runChild(scene, applyArgs(scene), 0, false).killed);
    if (command == u"recovery"_qs) {
        // Cut off after its first few renames.
        QVERIFY(runChild(scene, applyArgs(scene), 12, true).killed);
        QCOMPARE(unfinishedIn(scene), 1);
    }
    QString path = scene.folder;
    path.chop(1);
    const QStringList mineBefore = snapshot(path);
    if (!atFirstRename) {
        QVERIFY(QDir().rename(path, path + u".moved"_qs));
        QVERIFY(QFile::link(other, path));
    }
    QStringList args;
    if (command == u"undo-batch"_qs)
        args = {u"undo-batch"_qs};
    else if (command == u"recovery"_qs)
        args = {u"recover"_qs, u"undo"_qs};
    else if (command == u"edit"_qs)
        args = {u"edit"_qs, scene.folder, u"m"_qs, u"m-edited"_qs};
    else
        args = applyArgs(scene);
    const ChildRun run
        = atFirstRename ? runChild(scene, args, 0, false, QString(), path, other) : runChild(scene, args, 0, false);
    QVERIFY(!run.killed);
    QCOMPARE(snapshot(other), otherBefore);
    QVERIFY2(QFileInfo(path).isSymLink(), "the folder was not swapped");
    if (!atFirstRename) {
        QVERIFY2(run.out.contains(refusal), qPrintable(run.out));
        QCOMPARE(snapshot(path + u".moved"_qs), mineBefore);
    } else {
        QVERIFY2(snapshot(path + u".moved"_qs) != mineBefore, "nothing was renamed in the folder opened");
        if (command == u"edit"_qs)
            QVERIFY(snapshot(path + u".moved"_qs).contains(u"m-edited=m-content"_qs));
        else
            QCOMPARE(checkFolder(path + u".moved/"_qs, true), QString());
    }
}

// Apply over three folders and three folder rows, killed before and after
// each rename, link, unlink and journal write of its batches (the files'
// run side by side), then each cut-off batch recovered (Undo and Keep),
// itself killed at each of its steps until it runs to its end: every file
// and folder is under its old or its new name, nothing is lost, no
// temporary name is left.
void tst_CrashSweep::threeFoldersWithFolderRows_killedAtEveryStep_loseNothing()
{
    TestPlace where;
    QVERIFY(where.Prepare(u"local"_qs).isEmpty());
    const auto apply = [](const TreeScene& scene, long at, bool after, const QString& countFile = {}) {
        return runChild(scene, {u"apply-tree"_qs, scene.folder, scene.plan.PathOf(u"plan"_qs)}, at, after, countFile);
    };
    long steps = 0;
    {
        TreeScene scene;
        QVERIFY(scene.Make(where.Fresh()));
        const QString countFile = scene.plan.PathOf(u"count"_qs);
        const ChildRun whole = apply(scene, 0, false, countFile);
        QVERIFY2(!whole.killed && whole.exitCode == 0, qPrintable(QString::number(whole.exitCode) + whole.out));
        QFile count(countFile);
        QVERIFY(count.open(QIODevice::ReadOnly));
        steps = count.readAll().trimmed().toLong();
        QCOMPARE(checkTree(scene.folder), QString());
        QVERIFY(QFileInfo(scene.folder + u"two-renamed/x"_qs).isFile());
        QVERIFY(QFileInfo(scene.folder + u"three-renamed/q"_qs).isFile());
        QVERIFY(QFileInfo(scene.folder + u"one/sub2/inner"_qs).isFile());
    }
    QVERIFY(steps >= qsizetype(kTreePlan.size()));
    int rounds = 0;
    for (long at = 1; at <= steps; ++at) {
        for (const int kind : {0, 1, 2, 3}) {
            // Before and after the step, each answered Undo and Keep.
            const bool after = kind >= 2;
            const bool undo = kind % 2 == 1;
            const QString round = QStringLiteral("kill %1 %2, %3: ")
                                      .arg(after ? u"after"_qs : u"before"_qs)
                                      .arg(at)
                                      .arg(undo ? u"undo"_qs : u"keep"_qs);
            TreeScene scene;
            QVERIFY(scene.Make(where.Fresh()));
            QVERIFY2(apply(scene, at, after).killed, qPrintable(round + u"the child was not killed"_qs));
            // Undo puts back every file and folder of the batches cut off
            // (one that had renamed all, only its end unrecorded, is kept):
            // each is under its old name afterwards.
            QStringList putBack;
            if (undo) {
                qputenv("XDG_STATE_HOME", scene.state.Path().toUtf8());
                Journal journal;
                if (QFileInfo::exists(Journal::DefaultPath()) && journal.Open(Journal::DefaultPath()))
                    for (const InterruptedBatch& cut : FindAllInterrupted(journal))
                        for (const JournalFile& f :
                            cut.Complete ? std::vector<JournalFile>() : journal.Files(cut.Batch.Id))
                            putBack << QString::fromUtf8(cut.Batch.Header.Folder + f.OldName);
            }
            bool finished = false;
            for (long recoveryAt = 1; recoveryAt < 64 && !finished; ++recoveryAt) {
                if (unfinishedIn(scene) == 0)
                    break;
                const ChildRun recovery
                    = runChild(scene, {u"recover"_qs, undo ? u"undo"_qs : u"keep"_qs}, recoveryAt, recoveryAt % 2 == 0);
                finished = !recovery.killed;
                QVERIFY2(recovery.killed || recovery.exitCode == 0,
                    qPrintable(round + QStringLiteral("recovery exit %1").arg(recovery.exitCode)));
            }
            QCOMPARE(unfinishedIn(scene), 0);
            const QString problem = checkTree(scene.folder);
            QVERIFY2(problem.isEmpty(), qPrintable(round + problem));
            for (const QString& path : std::as_const(putBack))
                QVERIFY2(QFileInfo::exists(path), qPrintable(round + path + u" was not put back"_qs));
            ++rounds;
        }
    }
    qInfo("%d kill points over three folders, each recovered through kills of its own", rounds);
}

QTEST_GUILESS_MAIN(tst_CrashSweep)
#include "tst_crash_sweep.moc"
