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

QStringList startingWith(const QStringList& texts, const QString& caption)
{
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(caption))
            out << t;
    return out;
}

} // namespace

class TestMainWindowProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void batchesRepaintTheirCounts();
    void clicksWaitForTheBatch();
    void subFolderPassCountsItsFolders();
};

void TestMainWindowProgress::batchesRepaintTheirCounts()
{
    MainWindowFixture f;
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    f.Start(files);
    TickingClock clock(100); // every reading a new repaint is due
    f.window->SetProgressClock(&clock);
    auto* panel = f.Find<QLabel>("Message");
    PaintRecorder recorder(panel);

    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("p_"));
    f.Click("cmdPreview");
    QVERIFY(startingWith(recorder.painted, QStringLiteral("Generating Preview... "))
                .contains(u"Generating Preview... 5 of 12"));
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

// A click that arrives while Apply runs is taken only after Apply ended: the
// batch repaints, it does not run the event loop.
void TestMainWindowProgress::clicksWaitForTheBatch()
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
    QTRY_COMPARE(clicksAfter, 1);
    QCOMPARE(clicksDuring, 0);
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
    TickingClock clock(100);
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
