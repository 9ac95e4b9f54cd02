#include "frmmainfixture.h"
#include "shell/translations.h"

#include <QLabel>

#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {
// The controls the layout places, by object name.
const char* const kPlaced[] = {"ftv", "vsFiles", "lblFilter", "cmbFilterPattern", "chkIncludeFolders",
    "chkListSubFolders", "lblSelectionSteps", "txtSteps", "udSteps", "lblStartStepFrom", "txtStartStepsFrom",
    "udStartStepsFrom", "udMoveUpDown", "cmdSelectAll", "cmdDeselectAll", "cmdInvertSelection", "cmdPreview",
    "cmdApply", "cmdUndo", "cmdReset", "cmdExit"};
} // namespace

// The real main window at the sizes a user gives it: no shown control covers
// another and none is cut off by the window's edge.
class TestFrmMainLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noControlCoversAnother_data();
    void noControlCoversAnother();
    void newFileNameTakesTheSpareWidth();
    void nameColumnsShareTheWidthAfterApply_data();
    void nameColumnsShareTheWidthAfterApply();
};

void TestFrmMainLayout::noControlCoversAnother_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    // English as written, and the two translations with their longer captions.
    const QList<QPair<const char*, QSize>> sizes
        = {{"minimum", QSize(100, 100)}, {"half-of-1366", QSize(683, 768)}, {"800x500", QSize(800, 500)},
            {"930x600", QSize(930, 600)}, {"960x600", QSize(960, 600)}, {"1024x768", QSize(1024, 768)},
            {"initial-1100x720", QSize(1100, 720)}, {"1280x800", QSize(1280, 800)}, {"1920x1080", QSize(1920, 1080)}};
    for (const char* locale : {"C", "de_DE", "fr_FR"})
        for (const auto& [name, size] : sizes)
            QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale) << size;
}

void TestFrmMainLayout::noControlCoversAnother()
{
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    ProgramTranslations translations(QLocale(locale), QStringLiteral(TORVANE_BIN_DIR));
    QCOMPARE(translations.ProgramLoaded(), locale != QLatin1String("C"));
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    // The strip is to hold a seventh rule tab; its heading is measured like
    // the others' from the next resize on (one pixel more, then the size).
    auto* tabs = f.Find<QTabWidget>("tabFN");
    if (tabs->count() < 7)
        tabs->addTab(new QWidget, QCoreApplication::translate("RuleTabs", "Template"));
    f.window->resize(size + QSize(1, 1));
    QCoreApplication::processEvents();
    f.window->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(f.window->width(), qMax(size.width(), f.window->minimumWidth()));

    QWidget* client = f.window->centralWidget();
    QList<QPair<QString, QRect>> shown;
    QStringList cut;
    for (const char* name : kPlaced) {
        QWidget* w = f.Find(name);
        QVERIFY2(w->parentWidget() == client, name);
        if (!w->isVisible())
            continue;
        shown.append({QString::fromLatin1(name), w->geometry()});
        // A caption is cut when its control is narrower than the text needs.
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            caption = label->text();
        if (w->fontMetrics().horizontalAdvance(caption.remove(QLatin1Char('&'))) > w->contentsRect().width())
            cut << QString::fromLatin1(name) + QStringLiteral(" (") + caption + QLatin1Char(')');
    }
    // A tab's heading is cut when its text is wider than the tab or the tab
    // reaches past the strip (scrolled out of sight).
    const QTabBar* headings = tabs->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const QString text = tabs->tabText(i).remove(QLatin1Char('&'));
        const QRect tab = headings->tabRect(i);
        if (headings->fontMetrics().horizontalAdvance(text) > tab.width() || tab.right() >= headings->width())
            cut << text;
    }
    const QRect bar = tabs->tabBar()->geometry().translated(tabs->pos());
    shown.append({QStringLiteral("tabFN headings"), bar});
    shown.append({QStringLiteral("tabFN page"), tabs->geometry().adjusted(0, bar.height(), 0, 0)});
    // The splitter bar reaches beyond the window and lies under the tab
    // strip by design; what shows of it is its part beside tree and grid.
    const QRect tree = f.Find("ftv")->geometry();
    const QRect splitter = f.Find("imgSpliter")->geometry();
    shown.append({QStringLiteral("imgSpliter"), QRect(splitter.left(), tree.top(), splitter.width(), tree.height())});

    QStringList covered;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QRect r = shown[i].second;
        if (r.left() < 0 || r.top() < 0 || r.right() >= client->width() || r.bottom() >= client->height())
            covered << shown[i].first + QStringLiteral(" is cut off by the window's edge");
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (r.intersects(shown[j].second))
                covered << shown[i].first + QStringLiteral(" / ") + shown[j].first;
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("captions cut: ") + cut.join(QStringLiteral(", "))));
}

// "New File Name" widens to fill the grid; it never gets narrower than its
// own width, and gives back what the user gives another column.
void TestFrmMainLayout::newFileNameTakesTheSpareWidth()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    f.window->resize(1280, 800);
    QCoreApplication::processEvents();
    auto* grid = f.Find<QTableView>("vsFiles");
    QHeaderView* header = grid->horizontalHeader();
    const int newName = FileGridModel::ColNewFileName;
    auto othersWidth = [&] {
        int sum = 0;
        for (int col = 0; col < header->count(); ++col)
            if (col != newName)
                sum += header->sectionSize(col);
        return sum;
    };
    QCOMPARE(header->sectionSize(newName), grid->viewport()->width() - othersWidth());
    QVERIFY(header->sectionSize(newName) > 120); // wider than its designed 1800 twips

    header->resizeSection(FileGridModel::ColFileName, header->sectionSize(FileGridModel::ColFileName) + 40);
    QCOMPARE(header->sectionSize(newName), grid->viewport()->width() - othersWidth());
    QCOMPARE(header->length(), grid->viewport()->width());

    // A narrow window: the spare width is gone and the column keeps 120.
    f.window->resize(100, 600);
    QCoreApplication::processEvents();
    QCOMPARE(header->sectionSize(newName), 120);
}

void TestFrmMainLayout::nameColumnsShareTheWidthAfterApply_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x600-screen") << QSize(1016, 564);
    QTest::newRow("initial-1100x720") << QSize(1100, 720);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// After Apply the "File Name" column holds the long new names: the two name
// columns share the grid's spare width and "File Name" is never the narrower.
void TestFrmMainLayout::nameColumnsShareTheWidthAfterApply()
{
    QFETCH(QSize, size);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    f.window->resize(size);
    QCoreApplication::processEvents();
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->SetProgramText(QStringLiteral("Holiday on the coast of Brittany, July 2026_"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QCOMPARE(f.Grid().TextMatrix(1, FileGridModel::ColFileName),
        QStringLiteral("Holiday on the coast of Brittany, July 2026_a.txt"));
    auto* grid = f.Find<QTableView>("vsFiles");
    QHeaderView* header = grid->horizontalHeader();
    const int name = header->sectionSize(FileGridModel::ColFileName);
    const int newName = header->sectionSize(FileGridModel::ColNewFileName);
    QVERIFY2(name >= newName, qPrintable(QStringLiteral("%1 < %2").arg(name).arg(newName)));
    QVERIFY(name - newName <= 1);
    QVERIFY(name > 120);
    QCOMPARE(header->length(), grid->viewport()->width());
}

QTEST_MAIN(TestFrmMainLayout)
#include "tst_frmmain_layout.moc"
