#pragma once

// The crash sweeps' way of running their child (sweepchild.cpp) under the
// crash shim (crashshim.cpp), each run with the rename history of a state
// folder of its own. A test that includes it defines SWEEP_CHILD and
// CRASH_SHIM as the paths of both.

#include "workflow/history/journal.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    QString out;
};

// Runs the sweep child with args, its history in stateFolder, killed at the
// shim's event `at` (0: never), before or after it. countFile, when given,
// gets how many events the run had; swapPath is swapped for a link to
// swapTarget right before the first rename.
inline ChildRun RunSweepChild(const QString& stateFolder, const QStringList& args, long at, bool after,
    const QString& countFile = {}, const QString& swapPath = {}, const QString& swapTarget = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CRASH_SHIM));
    env.insert(QStringLiteral("XDG_STATE_HOME"), stateFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (at > 0) {
        env.insert(QStringLiteral("TORVANE_CRASH_AT"), QString::number(at));
        env.insert(QStringLiteral("TORVANE_CRASH_WHEN"), after ? QStringLiteral("after") : QStringLiteral("before"));
    }
    if (!countFile.isEmpty())
        env.insert(QStringLiteral("TORVANE_CRASH_COUNT_FILE"), countFile);
    if (!swapPath.isEmpty()) {
        env.insert(QStringLiteral("TORVANE_SWAP_PATH"), swapPath);
        env.insert(QStringLiteral("TORVANE_SWAP_TARGET"), swapTarget);
    }
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QStringLiteral(SWEEP_CHILD), args);
    ChildRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.out = QString::fromUtf8(child.readAllStandardOutput());
    return run;
}

// How many batches of the history in stateFolder have not ended.
inline qsizetype UnfinishedIn(const QString& stateFolder)
{
    qputenv("XDG_STATE_HOME", stateFolder.toUtf8());
    Journal journal;
    if (!QFileInfo::exists(Journal::DefaultPath()) || !journal.Open(Journal::DefaultPath()))
        return 0;
    return qsizetype(journal.Unfinished().size());
}
