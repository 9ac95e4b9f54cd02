#include "common/rootguards.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "crashplan.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <memory>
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

// The files of the plan, each holding its number; their inodes by number.
std::vector<quint64> makeFiles(const TempFolder& folder)
{
    std::vector<quint64> inodes(kFiles);
    for (int i = 0; i < kFiles; ++i) {
        if (!folder.AddFileWithText(OldName(i), contentOf(i)))
            return {};
        struct stat st { };
        if (::stat(QFile::encodeName(folder.PathOf(OldName(i))).constData(), &st) != 0)
            return {};
        inodes[size_t(i)] = st.st_ino;
    }
    return inodes;
}

// Runs the child on folder; with killAt >= 0 kills it with SIGKILL as soon
// as that file has left its old name. Returns the wait status.
int runChild(const TempFolder& folder, const std::vector<quint64>& inodes, int killAt)
{
    const QByteArray program = CRASH_CHILD;
    const QByteArray folderArg = QFile::encodeName(folder.Path());
    char* args[] = {const_cast<char*>(program.constData()), const_cast<char*>(folderArg.constData()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.constData(), nullptr, nullptr, args, environ) != 0)
        return -1;
    const QByteArray watched = killAt >= 0 ? QFile::encodeName(folder.PathOf(OldName(killAt))) : QByteArray();
    int status = 0;
    while (killAt >= 0) {
        struct stat st { };
        if (::stat(watched.constData(), &st) != 0 || st.st_ino != inodes[size_t(killAt)]) {
            ::kill(pid, SIGKILL);
            break;
        }
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
    }
    return ::waitpid(pid, &status, 0) == pid ? status : -1;
}

// Every file once, under its old name (or, when newAllowed, its new one),
// with its own inode and content; "" when so, else what is wrong.
QString checkFiles(const TempFolder& folder, const std::vector<quint64>& inodes, bool newAllowed)
{
    const QStringList names = folder.Names();
    if (names.size() != kFiles)
        return QStringLiteral("%1 files instead of %2").arg(names.size()).arg(kFiles);
    std::vector<int> seen(kFiles, 0);
    for (const QString& name : names) {
        const QByteArray content = folder.Contents(name);
        bool ok = false;
        const int i = content.mid(8).toInt(&ok);
        if (!ok || i < 0 || i >= kFiles || content != contentOf(i))
            return name + QStringLiteral(" holds ") + QString::fromUtf8(content);
        if (++seen[size_t(i)] > 1)
            return QStringLiteral("file %1 twice").arg(i);
        if (name != OldName(i) && !(newAllowed && name == NewName(i)))
            return QStringLiteral("%1 holds file %2").arg(name).arg(i);
        struct stat st { };
        if (::stat(QFile::encodeName(folder.PathOf(name)).constData(), &st) != 0 || st.st_ino != inodes[size_t(i)])
            return name + QStringLiteral(" is another inode");
    }
    return QString();
}

} // namespace

class tst_HistoryCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedApply_isFoundAndUndoOrKeepLosesNothing();
    void damagedOrFullHistory_loseNothing_data();
    void damagedOrFullHistory_loseNothing();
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
        // A kill aimed at one of the last renames can land after the child
        // recorded the end (the poll below lost the processor for a moment):
        // that round is run again on fresh files, a few times at most.
        std::unique_ptr<TempFolder> folderHolder;
        std::unique_ptr<TempFolder> stateHolder;
        std::vector<quint64> inodes;
        Journal journal;
        std::optional<InterruptedBatch> found;
        for (int attempt = 0; attempt < 5 && !found; ++attempt) {
            folderHolder = std::make_unique<TempFolder>();
            stateHolder = std::make_unique<TempFolder>();
            qputenv("XDG_STATE_HOME", stateHolder->Path().toUtf8());
            inodes = makeFiles(*folderHolder);
            QVERIFY(!inodes.empty());
            const int status = runChild(*folderHolder, inodes, killAt);
            QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                qPrintable(QStringLiteral("round %1: the child ended before it was killed (status %2)")
                               .arg(round)
                               .arg(status)));

            // The next start.
            QVERIFY2(journal.Open(Journal::DefaultPath()), qPrintable(journal.Error()));
            found = FindInterrupted(journal);
        }
        QVERIFY2(found, qPrintable(QStringLiteral("round %1: no unfinished batch").arg(round)));
        const TempFolder& folder = *folderHolder;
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

        const QString wrong = checkFiles(folder, inodes, !undo);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) + wrong));
    }
}

// The same child with a damaged history file (moved aside, a new history
// started, the batch found and undone at the next start) and with the
// history's disk full (asked, answered No: nothing renamed, nothing lost).
void tst_HistoryCrash::damagedOrFullHistory_loseNothing_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("damaged-then-killed") << true;
    QTest::newRow("full-disk-answered-no") << false;
}

void tst_HistoryCrash::damagedOrFullHistory_loseNothing()
{
    QFETCH(bool, damaged);
    TempFolder folder;
    TempFolder state;
    qputenv("XDG_STATE_HOME", state.Path().toUtf8());
    const QString historyFolder = state.PathOf(QStringLiteral("torvane"));
    QVERIFY(QDir().mkpath(historyFolder));
    MountGuard mount;
    const QByteArray garbage(8192, 'z');
    if (damaged) {
        QVERIFY(state.AddFileWithText(QStringLiteral("torvane/history.sqlite3"), garbage));
    } else {
        if (const QString reason = mount.MountTmpfs(historyFolder, "size=64k,mode=0700"); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QVERIFY(fillUp(historyFolder + QStringLiteral("/filler")));
    }
    const std::vector<quint64> inodes = makeFiles(folder);
    QVERIFY(!inodes.empty());

    if (!damaged) {
        // The child's prompter says No to renaming without history and exits 4.
        const int status = runChild(folder, inodes, -1);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 4, qPrintable(QString::number(status)));
        const QString wrong = checkFiles(folder, inodes, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        return;
    }

    const int status = runChild(folder, inodes, 5000);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, qPrintable(QString::number(status)));
    const QStringList aside = QDir(historyFolder).entryList({QStringLiteral("history.sqlite3.corrupt-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(state.Contents(QStringLiteral("torvane/") + aside.first()), garbage);
    Journal journal;
    QVERIFY2(journal.Open(Journal::DefaultPath()), qPrintable(journal.Error()));
    const std::optional<InterruptedBatch> found = FindInterrupted(journal);
    QVERIFY(found);
    QVERIFY(found->Moved >= 1);
    BatchJournal history(journal);
    ScriptedPrompter ask;
    const UndoReport report = UndoInterrupted(history, ask, *found);
    QVERIFY2(
        report.Ran && report.Skipped.isEmpty(), qPrintable(report.Refusal + report.Skipped.join(QLatin1Char(' '))));
    const QString wrong = checkFiles(folder, inodes, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_HistoryCrash)
#include "tst_history_crash.moc"
