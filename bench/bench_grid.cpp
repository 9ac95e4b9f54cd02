// Times sorting the grid by its headings at 100,000 rows beside a plain sort
// of the same names, and measures, at 1,000,000 files on /dev/shm, the
// longest time the event loop waits between two repaints of the progress
// while the listing, Preview, Apply and Undo run with the grid on screen;
// Apply and Undo beside a renameat2 loop over the same files, before and
// after them in the same run.
//
//   bench_grid [--rows N] [--files N]

#include "benchsession.h"

#include "base/fileops.h"
#include "base/filestore.h"
#include "rules/generators.h"
#include "shell/filegridview.h"
#include "workflow/filegridmodel.h"
#include "workflow/history/batchjournal.h"
#include "workflow/progress.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::Seconds;

struct Named {
    QString stem; // lower-case letters before the number
    qint64 number;
};

// "photo12.jpg", "IMG_7.PNG", "Photo_0042.jpeg", ...: mixed case, numbers of
// any width, so the natural order differs from the plain one.
std::vector<QString> MakeNames(int n, std::vector<Named>* parts)
{
    static const char* const stems[] = {"photo", "Photo", "PHOTO", "img_", "IMG_", "scan ", "Scan "};
    static const char* const extensions[] = {".jpg", ".JPG", ".png", ".jpeg", ".tif"};
    std::mt19937 random(7);
    std::vector<QString> names;
    names.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QString stem = QString::fromLatin1(stems[random() % std::size(stems)]);
        const qint64 number = random() % 1000000;
        const int width = int(random() % 7);
        names.push_back(stem + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'))
            + QString::fromLatin1(extensions[random() % std::size(extensions)]));
        if (parts)
            parts->push_back({stem.toLower(), number});
    }
    return names;
}

// A store of the names, with random sizes and times, shown in the grid.
void Fill(FileGridModel& grid, FileStore& store, const std::vector<QString>& names)
{
    std::mt19937 random(11);
    grid.ShowStore(nullptr);
    store = FileStore();
    const qint32 folder = store.AddFolder(QStringLiteral("/"));
    store.Reserve(qsizetype(names.size()), qsizetype(names.size()) * 16);
    for (const QString& name : names) {
        const qint64 size = qint64(random() % 10000000);
        const qint64 modified = qint64(random()) * 1000;
        const FileId id = store.Add(folder, EncodeFileName(name), FileKind::File, 0, size, modified);
        store.SetExtension(id, name.section(QLatin1Char('.'), 1));
    }
    grid.ShowStore(&store);
}

// Natural order: by the letters without regard to case, then by the number.
void CheckNaturalOrder(const FileGridModel& grid, const std::vector<QString>& names, const std::vector<Named>& parts)
{
    QHash<QString, size_t> at;
    for (size_t i = 0; i < names.size(); ++i)
        at.insert(names[i], i);
    for (int r = 2; r < grid.Rows(); ++r) {
        const Named& a = parts[at.value(grid.TextMatrix(r - 1, FileGridModel::ColFileName))];
        const Named& b = parts[at.value(grid.TextMatrix(r, FileGridModel::ColFileName))];
        if (b.stem < a.stem || (b.stem == a.stem && b.number < a.number))
            Fail("natural order at row " + std::to_string(r));
    }
}

void BenchSort(int n)
{
    std::vector<Named> parts;
    const std::vector<QString> names = MakeNames(n, &parts);
    const int runs = 5;
    std::printf("| sort | N | median | ratio to baseline |\n|---|---|---|---|\n");

    std::vector<double> base;
    for (int k = 0; k < runs; ++k) {
        std::vector<QString> copy = names;
        base.push_back(Seconds([&] {
            std::stable_sort(copy.begin(), copy.end(),
                [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        }));
    }
    const double baseline = Median(base);
    std::printf("| plain case-blind sort of the names | %d | %.1f ms | |\n", n, baseline * 1e3);

    struct Heading {
        const char* name;
        int col;
        Qt::SortOrder order;
    };
    const Heading headings[] = {
        {"File Name, ascending", FileGridModel::ColFileName, Qt::AscendingOrder},
        {"File Name, descending", FileGridModel::ColFileName, Qt::DescendingOrder},
        {"Extension", FileGridModel::ColExtension, Qt::AscendingOrder},
        {"Size", FileGridModel::ColSize, Qt::AscendingOrder},
        {"Modified", FileGridModel::ColModified, Qt::AscendingOrder},
    };
    for (const Heading& h : headings) {
        std::vector<double> t;
        for (int k = 0; k < runs; ++k) {
            FileGridModel grid;
            FileStore store;
            Fill(grid, store, names);
            grid.SetAllCheckStates(FileGridModel::Checked);
            t.push_back(Seconds([&] { grid.SortByColumn(h.col, h.order); }));
            if (h.col == FileGridModel::ColFileName && h.order == Qt::AscendingOrder)
                CheckNaturalOrder(grid, names, parts);
            if (grid.Rows() != n + 1 || !grid.IsRowChecked(n))
                Fail("rows after sorting");
        }
        std::printf("| %s | %d | %.1f ms | %.2f |\n", h.name, n, Median(t) * 1e3, Median(t) / baseline);
    }
}

// What the main window does with a progress text: writes the "Message"
// panel and repaints it at once. Each repaint is a moment the window showed
// it was alive.
class RepaintingProgress : public ProgressView {
public:
    explicit RepaintingProgress(QLabel* panel)
        : m_panel(panel)
    {
    }
    void ShowProgress(const QString& sData) override
    {
        m_panel->setText(sData);
        m_panel->repaint();
        marks.push_back(Clock::now());
    }
    std::vector<Clock::time_point> marks;

private:
    QLabel* m_panel;
};

class PanelView : public WorkflowView {
public:
    explicit PanelView(QLabel* panel)
        : m_panel(panel)
    {
    }
    void ShowStatusMessage(const QString& text, const QString& key) override
    {
        if (key == QStringLiteral("Message"))
            m_panel->setText(text);
    }
    void SetBusy(bool) override { }
    void SetApplyEnabled(bool) override { }
    void SetUndoEnabled(bool) override { }

private:
    QLabel* m_panel;
};

struct Gap {
    double total = 0;
    double longest = 0;
    size_t repaints = 0;
};

// Runs one batch and then the event loop until it is idle again (the grid
// takes in the new rows there); the gaps run from the start to the first
// repaint, between repaints, and from the last one to the idle loop.
Gap Measure(RepaintingProgress& progress, const std::function<void()>& batch)
{
    progress.marks.clear();
    const auto start = Clock::now();
    batch();
    QCoreApplication::processEvents();
    const auto end = Clock::now();
    Gap g;
    g.repaints = progress.marks.size();
    auto last = start;
    for (const auto& m : progress.marks) {
        g.longest = std::max(g.longest, std::chrono::duration<double>(m - last).count());
        last = m;
    }
    g.longest = std::max(g.longest, std::chrono::duration<double>(end - last).count());
    g.total = std::chrono::duration<double>(end - start).count();
    return g;
}

void BenchGaps(int n)
{
    QTemporaryDir tmp(QStringLiteral("/dev/shm/torvane-bench-XXXXXX"));
    if (!tmp.isValid())
        Fail("temporary folder on /dev/shm");
    const QString folder = tmp.path() + QLatin1Char('/');
    const std::string dir = tmp.path().toStdString();
    for (int i = 0; i < n; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "/photo_%07d.jpg", i);
        const int fd = ::open((dir + name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0)
            Fail("create a file");
        ::close(fd);
    }

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new FileGridView(&window);
    auto* panel = new QLabel(&window);
    layout->addWidget(view);
    layout->addWidget(panel);
    FileGridModel grid;
    view->setModel(&grid);
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();

    RepaintingProgress progress(panel);
    PanelView panelView(panel);
    const GlobalSettingsRecord settings = bench::FreshSettings();
    FolderSession session(grid, settings);
    bench::NoQuestions ask;
    // The rename history as the program keeps it, in a file of its own.
    QTemporaryDir historyFolder(QStringLiteral("/dev/shm/torvane-bench-history-XXXXXX"));
    Journal journal;
    if (!historyFolder.isValid() || !journal.Open(historyFolder.filePath(QStringLiteral("history.db"))))
        Fail("open the history");
    BatchJournal history(journal);
    session.SetProgress(&progress, nullptr);
    session.SetHistory(&history);
    const RuleArgs args = PrefixSuffixArgs {QStringLiteral("x_"), QString()};

    // The baseline of Apply and Undo, before and after them in the same run:
    // renameat2(RENAME_NOREPLACE) over the same files, the last first as
    // Apply renames them, and back the first first as Undo does.
    std::vector<std::string> plain;
    std::vector<std::string> prefixed;
    for (int i = n - 1; i >= 0; --i) {
        char name[48];
        std::snprintf(name, sizeof name, "photo_%07d.jpg", i);
        plain.push_back(dir + "/" + name);
        prefixed.push_back(dir + "/x_" + name);
    }
    std::vector<std::string> plainForward(plain.rbegin(), plain.rend());
    std::vector<std::string> prefixedForward(prefixed.rbegin(), prefixed.rend());
    double loopApply = 0;
    double loopUndo = 0;
    const auto loops = [&] {
        loopApply += bench::RenameLoop(plain, prefixed) / 2;
        loopUndo += bench::RenameLoop(prefixedForward, plainForward) / 2;
    };
    loops();

    std::vector<std::pair<std::string, Gap>> rows;
    auto row = [&rows](const char* name, const Gap& g) { rows.push_back({name, g}); };
    row("listing", Measure(progress, [&] {
        if (!session.Open(folder))
            Fail("listing");
        grid.SetAllCheckStates(FileGridModel::Checked);
    }));
    if (grid.Rows() != n + 1)
        Fail("rows listed");
    row("preview", Measure(progress, [&] { session.Preview(ask, panelView, args); }));
    if (!session.CanApply()
        || grid.TextMatrix(n, FileGridModel::ColNewFileName)
            != QStringLiteral("x_photo_%1.jpg").arg(n - 1, 7, 10, QLatin1Char('0')))
        Fail("preview names");
    CommandReport report;
    row("apply", Measure(progress, [&] { report = session.Apply(ask, panelView, false); }));
    bench::CheckRenamed(report, n, "apply");
    if (!QFileInfo::exists(folder + QStringLiteral("x_photo_0000000.jpg")))
        Fail("apply");
    row("undo", Measure(progress, [&] { report = session.Undo(ask, panelView); }));
    bench::CheckRenamed(report, n, "undo");
    if (!QFileInfo::exists(folder + QStringLiteral("photo_0000000.jpg")))
        Fail("undo");
    row("sort by File Name (no progress)", Measure(progress, [&] { view->SortByHeading(FileGridModel::ColFileName); }));
    loops();

    std::printf(
        "\n| batch at %d files on /dev/shm | total | repaints | longest gap | renameat2 loop | ratio to loop |\n"
        "|---|---|---|---|---|---|\n",
        n);
    for (const auto& [name, g] : rows) {
        const double loop = name == "apply" ? loopApply : name == "undo" ? loopUndo : 0;
        if (loop > 0)
            std::printf("| %s | %.2f s | %zu | %.3f s | %.2f s | %.3f |\n", name.c_str(), g.total, g.repaints,
                g.longest, loop, g.total / loop);
        else
            std::printf("| %s | %.2f s | %zu | %.3f s | | |\n", name.c_str(), g.total, g.repaints, g.longest);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList a = app.arguments();
    auto value = [&a](const QString& option, int fallback) {
        const qsizetype i = a.indexOf(option);
        return i >= 0 && i + 1 < a.size() ? a[i + 1].toInt() : fallback;
    };
    BenchSort(value(QStringLiteral("--rows"), 100000));
    BenchGaps(value(QStringLiteral("--files"), 1000000));
    return 0;
}
