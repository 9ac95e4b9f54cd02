#include "common/progressclocks.h"
#include "common/workflowbench.h"
#include "workflow/progress.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

class RecordingProgress : public ProgressView {
public:
    void ShowProgress(const QString& sData) override { shown.append(sData); }
    QStringList shown;
};

// Every text shown starts with the caption and counts up to at most total.
bool countsUp(const QStringList& shown, const QString& caption, qint64 total)
{
    qint64 last = -1;
    const QString ofTotal = QStringLiteral(" of ") + QString::number(total); // small totals: no grouping
    for (const QString& text : shown) {
        if (!text.startsWith(caption + QLatin1Char(' ')))
            continue;
        QString count = text.mid(caption.size() + 1);
        if (!count.endsWith(ofTotal))
            return false;
        count.chop(ofTotal.size());
        const qint64 done = count.remove(QLatin1Char(',')).toLongLong();
        if (done < last || done > total)
            return false;
        last = done;
    }
    return last >= 0;
}

// Answers Yes and notes the thread each question was asked on.
class ThreadNotingPrompter : public ScriptedPrompter {
public:
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override
    {
        askedOn.push_back(std::this_thread::get_id());
        answers = {Answer::Yes};
        return ScriptedPrompter::Message(text, title, icon, buttons);
    }
    std::vector<std::thread::id> askedOn;
};

// Raises a flag at its first repaint.
class FlagProgress : public ProgressView {
public:
    void ShowProgress(const QString& sData) override
    {
        shown.append(sData);
        repainted = true;
    }
    QStringList shown;
    std::atomic<bool> repainted = false;
};

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void texts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("grouped") << "Renaming Files..." << qint64(41000) << qint64(100000) << "Renaming Files... 41,000 of 100,000";
        QTest::newRow("small") << "Undoing Rename Files..." << qint64(0) << qint64(7) << "Undoing Rename Files... 0 of 7";
        QTest::newRow("three-digits") << "Renaming Files..." << qint64(999) << qint64(1000) << "Renaming Files... 999 of 1,000";
        QTest::newRow("millions") << "Generating Preview..." << qint64(1234567) << qint64(10000000) << "Generating Preview... 1,234,567 of 10,000,000";
        QTest::newRow("total-unknown") << "Reading Folder..." << qint64(41000) << qint64(0) << "Reading Folder... 41,000";
        // clang-format on
    }
    void texts()
    {
        QFETCH(QString, caption);
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(ProgressReporter::Text(caption, done, total), text);
    }

    void textsUseTheLocalesSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = ProgressReporter::Text(QStringLiteral("Renaming Files..."), 41000, 100000);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(text, QStringLiteral("Renaming Files... 41.000 of 100.000"));
    }

    // Nothing before the first delay, then at most one text per interval,
    // each with the count of the step that showed it.
    void throttledByTheClock()
    {
        ManualClock clock;
        RecordingProgress view;
        ProgressReporter progress(&view, &clock, QStringLiteral("Renaming Files..."), 100);
        clock.now = ProgressReporter::kFirstAfterMs - 1;
        progress.Step(10);
        QVERIFY(view.shown.isEmpty());
        clock.now = ProgressReporter::kFirstAfterMs;
        progress.Step(11);
        QCOMPARE(view.shown, QStringList {QStringLiteral("Renaming Files... 11 of 100")});
        clock.now += ProgressReporter::kEveryMs - 1;
        progress.Step(12);
        QCOMPARE(view.shown.size(), 1);
        clock.now += 1;
        progress.Step(13);
        QCOMPARE(view.shown.last(), QStringLiteral("Renaming Files... 13 of 100"));
        QCOMPARE(view.shown.size(), 2);
    }

    // A batch that takes longer than the first delay shows its counts while it
    // runs; the texts the commands end with are the same as without progress.
    void commandsShowTheirProgress()
    {
        WorkflowBench f;
        const int n = 600; // the preview tells its progress every 256 files
        for (int i = 0; i < n; ++i)
            QVERIFY(f.root.AddFile(QStringLiteral("work/f%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
        TickingClock clock(50);
        RecordingProgress progress;
        f.session.SetProgress(&progress, &clock);
        QVERIFY(f.LoadAndCheckAll());
        QVERIFY(countsUp(progress.shown, QStringLiteral("Listing Files..."), n));
        QVERIFY(progress.shown.first().startsWith(QStringLiteral("Reading Folder... ")));

        progress.shown.clear();
        f.Preview(PrefixSuffixArgs {QStringLiteral("p_"), QString()});
        QVERIFY(countsUp(progress.shown, QStringLiteral("Generating Preview..."), n));
        QVERIFY(progress.shown.filter(QStringLiteral("Generating Preview...")).size() >= 2);
        QCOMPARE(f.view.message, QStringLiteral("Done."));
        QCOMPARE(f.grid.TextMatrix(1, FileGridModel::ColNewFileName), QStringLiteral("p_f000.txt"));

        progress.shown.clear();
        f.Apply();
        QVERIFY(countsUp(progress.shown, QStringLiteral("Renaming Files..."), n));
        QCOMPARE(f.view.message, QStringLiteral("600 file(s) renamed successfully."));

        progress.shown.clear();
        f.Undo();
        QVERIFY(countsUp(progress.shown, QStringLiteral("Undoing Rename Files..."), n));
        QCOMPARE(f.view.message, QStringLiteral("600 file(s) renamed successfully."));
        QVERIFY(QFile::exists(f.work + QStringLiteral("f599.txt")));
    }

    // Work beside the window: it runs on another thread, its question is
    // asked on this one and answered back, the view is repainted while it
    // runs, and its result and exceptions come back.
    void besideAsksHereAndRepaintsMeanwhile()
    {
        ManualClock clock;
        clock.now = ProgressReporter::kFirstAfterMs; // a repaint is due at once
        FlagProgress view;
        ThreadNotingPrompter ask;
        std::thread::id workedOn;
        bool sawRepaint = false;
        const Prompter::Answer answer
            = RunBeside(&view, clock, QStringLiteral("Renaming Files..."), ask, [&](Prompter& p) {
                  workedOn = std::this_thread::get_id();
                  // Waits for the other thread's repaint; the limit only keeps
                  // a broken build from hanging.
                  for (int i = 0; i < 2000 && !view.repainted; ++i)
                      std::this_thread::sleep_for(std::chrono::milliseconds(5));
                  sawRepaint = view.repainted;
                  return p.Message(QStringLiteral("Rename without history?"), kAppTitle, Prompter::Icon::Critical,
                      Prompter::Buttons::YesNoDefaultNo);
              });
        QVERIFY(workedOn != std::this_thread::get_id());
        QVERIFY(sawRepaint);
        QCOMPARE(view.shown.first(), QStringLiteral("Renaming Files..."));
        QCOMPARE(answer, Prompter::Answer::Yes);
        QCOMPARE(ask.askedOn.size(), size_t(1));
        QVERIFY(ask.askedOn.front() == std::this_thread::get_id());
        QCOMPARE(ask.LastText(), QStringLiteral("Rename without history?"));
    }

    void besideExceptionsReachTheCaller()
    {
        ManualClock clock;
        FlagProgress view;
        ScriptedPrompter ask;
        QString caught;
        try {
            RunBeside(&view, clock, QStringLiteral("Renaming Files..."), ask,
                [](Prompter&) { throw WorkflowError(QStringLiteral("No space left on device")); });
        } catch (const WorkflowError& e) {
            caught = e.Description();
        }
        QCOMPARE(caught, QStringLiteral("No space left on device"));
    }

    void besideWithoutAViewRunsHere()
    {
        ManualClock clock;
        ScriptedPrompter ask;
        const std::thread::id here = std::this_thread::get_id();
        QVERIFY(RunBeside(nullptr, clock, QStringLiteral("Renaming Files..."), ask,
            [here](Prompter&) { return std::this_thread::get_id() == here; }));
    }

    // A clock that never passes the first delay: no progress at all.
    void quickCommandsShowNone()
    {
        WorkflowBench f;
        QVERIFY(f.root.AddFile(QStringLiteral("work/a.txt")));
        ManualClock clock;
        RecordingProgress progress;
        f.session.SetProgress(&progress, &clock);
        QVERIFY(f.LoadAndCheckAll());
        f.Preview(PrefixSuffixArgs {QStringLiteral("p_"), QString()});
        f.Apply();
        QVERIFY(progress.shown.isEmpty());
        QCOMPARE(f.view.message, QStringLiteral("1 file(s) renamed successfully."));
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
