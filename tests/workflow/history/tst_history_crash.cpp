#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "crashplan.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"

#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using CrashPlan::kFiles;
using CrashPlan::NewName;
using CrashPlan::OldName;

QByteArray contentOf(int i)
{
    return QByteArray("content-") + QByteArray::number(i);
}

} // namespace

class tst_HistoryCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedApply_isFoundAndUndoOrKeepLosesNothing();
};

// A child applies the plan and is killed with SIGKILL as soon as the file
// chosen (a fixed point or one from the seed) has left its old name; the
// next start must find the batch, and Undo (odd rounds: Keep) must leave
// every file under its old (or new) name, checked by inode and content.
void tst_HistoryCrash::killedApply_isFoundAndUndoOrKeepLosesNothing()
{
    QRandomGenerator seed(12);
    // Fixed points first: the first file Apply renames, the cycle (Keep, then
    // Undo, each usually with a file parked) and the swap.
    const int fixedPoints[] = {kFiles - 1, 2, 2, 0};
    for (int round = 0; round < 8; ++round) {
        const bool undo = round % 2 == 0;
        const int killAt = round < 4 ? fixedPoints[round] : int(seed.bounded(100, kFiles - 1000));
        TempFolder folder;
        TempFolder state;
        qputenv("XDG_STATE_HOME", state.Path().toUtf8());
        std::vector<quint64> inodes(kFiles);
        for (int i = 0; i < kFiles; ++i) {
            QVERIFY(folder.AddFileWithText(OldName(i), contentOf(i)));
            struct stat st { };
            QCOMPARE(::stat(QFile::encodeName(folder.PathOf(OldName(i))).constData(), &st), 0);
            inodes[i] = st.st_ino;
        }

        const QByteArray program = CRASH_CHILD;
        const QByteArray folderArg = QFile::encodeName(folder.Path());
        char* args[] = {const_cast<char*>(program.constData()), const_cast<char*>(folderArg.constData()), nullptr};
        pid_t pid = 0;
        QCOMPARE(::posix_spawn(&pid, program.constData(), nullptr, nullptr, args, environ), 0);
        // Killed as soon as the chosen file has left its old name.
        const QByteArray watched = QFile::encodeName(folder.PathOf(OldName(killAt)));
        int status = 0;
        bool ended = false;
        while (!ended) {
            struct stat st { };
            if (::stat(watched.constData(), &st) != 0 || st.st_ino != inodes[size_t(killAt)]) {
                ::kill(pid, SIGKILL);
                break;
            }
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        if (!ended)
            QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
            qPrintable(
                QStringLiteral("round %1: the child ended before it was killed (status %2)").arg(round).arg(status)));

        // The next start.
        Journal journal;
        QVERIFY2(journal.Open(Journal::DefaultPath()), qPrintable(journal.Error()));
        const std::optional<InterruptedBatch> found = FindInterrupted(journal);
        QVERIFY2(found, qPrintable(QStringLiteral("round %1: no unfinished batch").arg(round)));
        QCOMPARE(found->Total, qint64(kFiles));
        // Moved: no longer under its old name (under its new or the temporary one).
        int movedOnDisk = 0;
        for (int i = 0; i < kFiles; ++i) {
            struct stat st { };
            movedOnDisk
                += ::stat(QFile::encodeName(folder.PathOf(OldName(i))).constData(), &st) != 0 || st.st_ino != inodes[i];
        }
        QCOMPARE(found->Moved, qint64(movedOnDisk));
        // All may have moved when only the end was not recorded.
        QVERIFY(movedOnDisk >= 1 && movedOnDisk <= kFiles);

        BatchJournal history(journal);
        ScriptedPrompter ask;
        const UndoReport report = undo ? UndoInterrupted(history, ask, *found) : KeepInterrupted(history, ask, *found);
        QVERIFY2(report.Ran, qPrintable(report.Refusal));
        QVERIFY2(report.Skipped.isEmpty(), qPrintable(report.Skipped.join(QLatin1Char('\n'))));
        if (undo)
            QCOMPARE(report.Renamed, qint64(movedOnDisk));
        QVERIFY(ask.messages.isEmpty());
        QVERIFY(!FindInterrupted(journal));

        const QStringList names = folder.Names();
        QCOMPARE(names.size(), kFiles);
        std::vector<int> seen(kFiles, 0);
        for (const QString& name : names) {
            const QByteArray content = folder.Contents(name);
            bool ok = false;
            const int i = content.mid(8).toInt(&ok);
            QVERIFY2(ok && i >= 0 && i < kFiles && content == contentOf(i), qPrintable(name));
            ++seen[i];
            QVERIFY2(name == OldName(i) || (!undo && name == NewName(i)),
                qPrintable(QStringLiteral("round %1: %2 holds file %3").arg(round).arg(name).arg(i)));
            struct stat st { };
            QCOMPARE(::stat(QFile::encodeName(folder.PathOf(name)).constData(), &st), 0);
            QCOMPARE(quint64(st.st_ino), inodes[i]);
        }
        QVERIFY(std::all_of(seen.cbegin(), seen.cend(), [](int n) { return n == 1; }));
    }
}

QTEST_MAIN(tst_HistoryCrash)
#include "tst_history_crash.moc"
