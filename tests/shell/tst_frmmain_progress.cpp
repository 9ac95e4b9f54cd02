// Progress of long batches in the real main window: the "Message" panel is
// repainted with the counts while the batch runs, clicks wait until it has
// ended, and the texts the batch ends with stay as they were. A ticking
// clock makes every batch "long" without any real time passing.

#include "common/progressclocks.h"
#include "frmmainfixture.h"
#include "shell/filegridview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// Keeps the text of a label at each of its repaints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QLabel* label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint) {
            painted.append(m_label->text());
            if (onPaint)
                onPaint();
        }
        return false;
    }
    QStringList painted;
    std::function<void()> onPaint;

private:
    QLabel* m_label;
};

// The texts painted that start with caption; a text painted again at once
// (the batch lets the window repaint between two files) counts once.
QStringList startingWith(const QStringList& texts, const QString& caption)
{
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(caption) && (out.isEmpty() || out.last() != t))
            out << t;
    return out;
}

} // namespace

class TestMainWindowProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void batchesRepaintTheirCounts();
    void aLongPreviewRepaintsItsCount();
    void otherInputIsNotTakenDuringTheBatch();
    void escStopsTheBatchBetweenTwoFiles_data();
    void escStopsTheBatchBetweenTwoFiles();
    void escStopsALongPreview();
    void subFolderPassCountsItsFolders();
};

void TestMainWindowProgress::batchesRepaintTheirCounts()
{
    MainWindowFixture f;
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    f.Start(files);
    TickingClock clock(400); // a repaint due at every reading, the first one too
    f.window->SetProgressClock(&clock);
    auto* panel = f.Find<QLabel>("Message");
    PaintRecorder recorder(panel);

    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    f.Click("cmdPreview");
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));

    recorder.painted.clear();
    f.Click("cmdApply");
    const QStringList renaming = startingWith(recorder.painted, QStringLiteral("Renaming Files... "));
    // One repaint per file, each counting the files done, in order.
    QVERIFY2(renaming.size() >= 12, qPrintable(recorder.painted.join(u" | ")));
    QCOMPARE(renaming.first(), QStringLiteral("Renaming Files... 1 of 12"));
    QCOMPARE(renaming.at(9), QStringLiteral("Renaming Files... 10 of 12"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("12 file(s) renamed successfully."));

    recorder.painted.clear();
    f.Click("cmdUndo");
    QVERIFY(startingWith(recorder.painted, QStringLiteral("Undoing Rename Files... "))
                .contains(u"Undoing Rename Files... 7 of 12"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("12 file(s) renamed successfully."));

    recorder.painted.clear();
    QTest::keyClick(f.window->GridView(), Qt::Key_F5);
    QVERIFY(startingWith(recorder.painted, QStringLiteral("Listing Files... ")).contains(u"Listing Files... 3 of 12"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QString());
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("12 file(s) found"));
}

// The preview loop tells how far it got every 256 files.
void TestMainWindowProgress::aLongPreviewRepaintsItsCount()
{
    MainWindowFixture f;
    QStringList files;
    for (int i = 0; i < 600; ++i)
        files << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    f.Start(files);
    TickingClock clock(400); // a repaint due at every reading, the first one too
    f.window->SetProgressClock(&clock);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    PaintRecorder recorder(f.Find<QLabel>("Message"));
    f.Click("cmdPreview");
    const QStringList counts = startingWith(recorder.painted, QStringLiteral("Generating Preview... "));
    QVERIFY2(counts.contains(u"Generating Preview... 256 of 600"), qPrintable(counts.join(u" | ")));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));
    QCOMPARE(f.Grid().TextMatrix(600, FileGridModel::ColNewFileName), QStringLiteral("p_f599.txt"));
}

// A click that arrives while Apply runs is not taken, then or after: while
// the steps run the window takes only Esc and a click on Stop.
void TestMainWindowProgress::otherInputIsNotTakenDuringTheBatch()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    TickingClock clock(100);
    f.window->SetProgressClock(&clock);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    f.Click("cmdPreview");

    auto* selectAll = f.Find<QPushButton>("cmdSelectAll");
    bool applying = false;
    int clicksDuring = 0, clicksAfter = 0;
    connect(selectAll, &QPushButton::clicked, this, [&] { ++(applying ? clicksDuring : clicksAfter); });
    PaintRecorder recorder(f.Find<QLabel>("Message"));
    recorder.onPaint = [&] {
        if (!applying || clicksDuring + clicksAfter > 0 || recorder.painted.size() > 1)
            return;
        const QPointF at = QRectF(selectAll->rect()).center();
        const QPointF global = selectAll->mapToGlobal(at);
        QCoreApplication::postEvent(selectAll,
            new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(selectAll,
            new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    applying = true;
    f.Click("cmdApply");
    applying = false;
    QVERIFY(!recorder.painted.isEmpty());
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("3 file(s) renamed successfully."));
    QCoreApplication::processEvents();
    QCOMPARE(clicksAfter, 0);
    QCOMPARE(clicksDuring, 0);
}

// Esc, or a click on Stop, which stands in Apply's place while a long batch
// runs, stops it after the file it is at; the question that follows puts
// those files back (Undo) or keeps them.
void TestMainWindowProgress::escStopsTheBatchBetweenTwoFiles_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<int>("answer"); // 0 Undo, 1 Keep
    QTest::newRow("esc/undo") << false << 0;
    QTest::newRow("esc/keep") << false << 1;
    QTest::newRow("stop-button/keep") << true << 1;
}

void TestMainWindowProgress::escStopsTheBatchBetweenTwoFiles()
{
    QFETCH(bool, byButton);
    QFETCH(int, answer);
    MainWindowFixture f;
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    f.Start(files);
    TickingClock clock(100);
    f.window->SetProgressClock(&clock);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    f.Click("cmdPreview");

    auto* stop = f.Find<QPushButton>("cmdStop");
    auto* apply = f.Find<QPushButton>("cmdApply");
    QVERIFY(!stop->isVisible());
    QCOMPARE(stop->accessibleName(), QStringLiteral("Stop"));
    PaintRecorder recorder(f.Find<QLabel>("Message"));
    bool stopShown = false;
    bool sent = false;
    recorder.onPaint = [&] {
        const QString last = recorder.painted.last();
        if (sent || last != QStringLiteral("Renaming Files... 4 of 12"))
            return;
        sent = true;
        stopShown = stop->isVisible() && !apply->isVisible() && !f.Find<QPushButton>("cmdPreview")->isEnabled();
        if (byButton) {
            const QPointF at = QRectF(stop->rect()).center();
            const QPointF global = stop->mapToGlobal(at);
            QCoreApplication::postEvent(stop,
                new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(stop,
                new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        } else {
            QCoreApplication::postEvent(
                f.window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
    };
    f.prompter.choiceAnswers = {answer};
    f.Click("cmdApply");
    QVERIFY(sent);
    QVERIFY(stopShown);
    QVERIFY(!stop->isVisible());
    QVERIFY(apply->isVisible());
    QVERIFY(f.Find<QPushButton>("cmdPreview")->isEnabled());
    QCOMPARE(f.prompter.choices.size(), 1);
    QCOMPARE(f.prompter.choices.first(), (QStringList {QStringLiteral("Undo"), QStringLiteral("Keep")}));
    // Stopped between two files: the count says how many have their new name.
    const QString question = f.prompter.messages.last().text;
    QVERIFY2(
        question.startsWith(QStringLiteral("Stopped after ")) && question.endsWith(QStringLiteral(" of 12 files.")),
        qPrintable(question));
    const int done = question.mid(14, question.indexOf(QLatin1Char(' '), 14) - 14).toInt();
    QVERIFY2(done >= 4 && done < 12, qPrintable(question));
    const QStringList names = f.folder.Names();
    QCOMPARE(names.size(), 12);
    const qsizetype renamed
        = std::count_if(names.cbegin(), names.cend(), [](const QString& n) { return n.startsWith(u"p_"); });
    if (answer == 0) {
        QCOMPARE(renamed, qsizetype(0));
        QCOMPARE(names, files);
    } else {
        QCOMPARE(renamed, qsizetype(done));
        QCOMPARE(f.window->PanelText(QStringLiteral("Message")),
            QStringLiteral("%1 file(s) renamed successfully. %2 file(s) not tried.").arg(done).arg(12 - done));
        // What was kept is the batch Undo puts back.
        QVERIFY(f.Find<QPushButton>("cmdUndo")->isEnabled());
        f.Click("cmdUndo");
        QCOMPARE(f.folder.Names(), files);
    }
}

// Esc during a long preview stops it: nothing is left to apply, and the
// grid shows no half-made names.
void TestMainWindowProgress::escStopsALongPreview()
{
    MainWindowFixture f;
    QStringList files;
    for (int i = 0; i < 600; ++i)
        files << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    f.Start(files);
    TickingClock clock(400);
    f.window->SetProgressClock(&clock);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    PaintRecorder recorder(f.Find<QLabel>("Message"));
    bool sent = false;
    recorder.onPaint = [&] {
        if (sent || recorder.painted.last() != QStringLiteral("Generating Preview... 256 of 600"))
            return;
        sent = true;
        QCoreApplication::postEvent(f.window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    f.Click("cmdPreview");
    QVERIFY(sent);
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Preview stopped."));
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(!f.window->Folder().CanApply());
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    for (int r = 1; r < f.Grid().Rows(); ++r)
        QCOMPARE(f.Grid().TextMatrix(r, FileGridModel::ColNewFileName), QString());
    QVERIFY(f.prompter.messages.isEmpty());
    QVERIFY(f.Find<QPushButton>("cmdPreview")->isEnabled());
}

// The sub-folder pass of Apply names the folder it has got to.
void TestMainWindowProgress::subFolderPassCountsItsFolders()
{
    MainWindowFixture f;
    for (const char* folder : {"A/A1", "B"})
        QVERIFY(f.folder.AddFolder(QString::fromLatin1(folder)));
    for (const char* file : {"A/a.txt", "A/A1/b.txt", "B/c.txt"})
        QVERIFY(f.folder.AddFile(QString::fromLatin1(file), 1));
    f.settings.ApplyInSubFolder = true;
    f.Start({QStringLiteral("top.txt")});
    TickingClock clock(400); // a repaint due at every reading, the first one too
    f.window->SetProgressClock(&clock);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    f.Click("cmdPreview");
    PaintRecorder recorder(f.Find<QLabel>("Message"));
    f.prompter.answers = {Prompter::Answer::Yes};
    f.Click("cmdApply");
    const QStringList folders = startingWith(recorder.painted, QStringLiteral("Renaming Files in Sub Folders... "));
    QCOMPARE(folders,
        (QStringList {QStringLiteral("Renaming Files in Sub Folders... folder 1"),
            QStringLiteral("Renaming Files in Sub Folders... folder 2"),
            QStringLiteral("Renaming Files in Sub Folders... folder 3")}));
    QVERIFY(f.folder.Exists(QStringLiteral("A/A1/p_b.txt")));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("4 file(s) renamed successfully."));
}

QTEST_MAIN(TestMainWindowProgress)
#include "tst_frmmain_progress.moc"
