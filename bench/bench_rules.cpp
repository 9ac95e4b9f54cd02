// Times the rule features beside the six tabs' own: the regular-expression
// preview at 1,000 to 100,000 names beside a renameat2 loop over the same
// files, the "Date Taken" preview of 10,000 small JPEG files in the page
// cache, and the command line's preview of a folder beside the window's
// listing and preview of it, in process and as the program itself.
//
//   bench_rules [--runs N] [--program PATH]

#include "benchsession.h"

#include "rules/generators.h"
#include "workflow/filegridmodel.h"
#include "workflow/headless.h"
#include "workflow/rulerun.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;
using bench::Seconds;

std::string FileName(int i)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "IMG_%04d_%06d.jpg", 2000 + i % 25, i);
    return buf;
}

void MakeFiles(const std::string& dir, int n, const QByteArray& content = QByteArray())
{
    for (int i = 0; i < n; ++i) {
        const std::string path = dir + "/" + FileName(i);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0
            || (!content.isEmpty() && ::write(fd, content.constData(), size_t(content.size())) != content.size()))
            Fail("create " + path);
        ::close(fd);
    }
}

// The baseline: every file renamed and back, renameat2(RENAME_NOREPLACE);
// the figure is one way.
double RenameLoop(const std::string& dir, int n)
{
    std::vector<std::string> from, to;
    for (int i = 0; i < n; ++i) {
        from.push_back(dir + "/" + FileName(i));
        to.push_back(dir + "/x" + FileName(i));
    }
    const double there = Seconds([&] {
        for (int i = 0; i < n; ++i)
            if (::renameat2(AT_FDCWD, from[size_t(i)].c_str(), AT_FDCWD, to[size_t(i)].c_str(), RENAME_NOREPLACE) != 0)
                Fail("renameat2");
    });
    for (int i = 0; i < n; ++i)
        if (::renameat2(AT_FDCWD, to[size_t(i)].c_str(), AT_FDCWD, from[size_t(i)].c_str(), RENAME_NOREPLACE) != 0)
            Fail("renameat2 back");
    return there;
}

RuleControls regexControls()
{
    RuleControls c;
    c.Tab = RuleTabKey::ReplaceRemove;
    c.ChkRegularExpression = true;
    c.ChkAllOccurance = 1;
    c.ChkCaseSensitive = 1;
    c.TxtReplaceThis = QStringLiteral("(\\d{4})_(\\d+)");
    c.TxtReplaceWith = QStringLiteral("$2-$1");
    return c;
}

RuleControls dateTakenControls()
{
    RuleControls c;
    c.Tab = RuleTabKey::Date;
    c.CmbDtSource = QStringLiteral("Date Taken");
    c.CmbDtPart1 = QStringLiteral("YYYY");
    c.TxtSep1 = QStringLiteral("MM");
    c.CmbDtPart2 = QStringLiteral("DD");
    c.TxtSep2 = QStringLiteral("_hhnn");
    c.CmbDtPart3 = QStringLiteral("ss");
    c.TxtDtPrefix = QStringLiteral("IMG_");
    return c;
}

// The window's work for a preview: the folder opened and listed into the
// grid, every row checked, the rule of the controls previewed by the
// session. A fresh session each time, as the window starts on a folder (one
// that lets go of a folder waits for its watch to close). Returns the
// seconds of the listing and of the preview.
std::pair<double, double> windowPreview(
    const QString& folder, const RuleControls& controls, std::unique_ptr<bench::Session>& s)
{
    s = std::make_unique<bench::Session>();
    const double list = Seconds([&] {
        if (!s->session.Open(folder))
            Fail("list");
        SelectAll(s->grid);
    });
    RuleControls typed = controls;
    const double preview = Seconds([&] { s->session.Preview(s->ask, s->view, typed); });
    const size_t planned = s->session.PlannedNames().size();
    if (!s->session.CanApply() || planned != size_t(s->grid.Rows() - 1))
        Fail("the preview planned " + std::to_string(planned) + " files");
    return {list, preview};
}

QByteArray taggedJpeg(const QString& scratch)
{
    const QString path = scratch + QStringLiteral("/tagged.jpg");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!image.save(path, "JPEG"))
        Fail("save a JPEG");
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"),
        {QStringLiteral("-M"), QStringLiteral("set Exif.Photo.DateTimeOriginal Ascii 2024:01:01 12:03:05"), path});
    if (!exiv2.waitForFinished(10000) || exiv2.exitCode() != 0)
        Fail("exiv2 (package exiv2) writes the test image's tag");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail("read the JPEG");
    return f.readAll();
}

void row(const char* stage, int n, double seconds, double baseline)
{
    if (baseline > 0)
        std::printf(
            "| %s | %d | %.2f ms | %.3f us | %.3f |\n", stage, n, seconds * 1e3, seconds * 1e6 / n, seconds / baseline);
    else
        std::printf("| %s | %d | %.2f ms | %.3f us |  |\n", stage, n, seconds * 1e3, seconds * 1e6 / n);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 5;
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/torvane");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
        if (args.at(i) == QLatin1String("--program"))
            program = args.at(i + 1);
    }
    std::printf("| stage | N | median | per file | ratio |\n|---|---|---|---|---|\n");

    // Regular-expression preview beside the renameat2 loop over the same
    // files: the generator alone (as the other rules' previews are timed in
    // torvane_bench), the literal replacement beside it, and the whole
    // preview driver (grid cells and the conflict check included).
    for (const int n : {1000, 10000, 100000}) {
        QTemporaryDir dir;
        const std::string path = QFile::encodeName(dir.path()).toStdString();
        const QString folder = dir.path() + QLatin1Char('/');
        MakeFiles(path, n);
        RuleControls literal;
        literal.Tab = RuleTabKey::ReplaceRemove;
        literal.ChkAllOccurance = 1;
        literal.TxtReplaceThis = QStringLiteral("_");
        literal.TxtReplaceWith = QStringLiteral("-");
        std::vector<double> loop, regex, plain, driver, plainDriver;
        std::unique_ptr<bench::Session> s;
        windowPreview(folder, regexControls(), s);
        for (int r = 0; r < runs; ++r) {
            loop.push_back(RenameLoop(path, n));
            // The controls converted and the loop over the checked rows.
            for (auto [controls, times] : {std::pair {regexControls(), &regex}, std::pair {literal, &plain}}) {
                PlanMade made;
                times->push_back(Seconds([&] {
                    if (!RunPreviewGenerator(made, s->session.Store(), s->grid.CheckedFiles(), LimitsOf(s->settings),
                            RuleArgsOf(controls)))
                        Fail("generator: " + made.LastErrorText.toStdString());
                }));
                if (made.Plan.Count() != n)
                    Fail("plan size");
            }
            plainDriver.push_back(windowPreview(folder, literal, s).second);
            driver.push_back(windowPreview(folder, regexControls(), s).second);
        }
        const FileGridModel& grid = s->grid;
        if (grid.TextMatrix(1, FileGridModel::ColNewFileName) != QStringLiteral("IMG_000000-2000.jpg"))
            Fail("regex names: " + grid.TextMatrix(1, FileGridModel::ColNewFileName).toStdString());
        row("renameat2 loop", n, Median(loop), 0);
        row("preview regular expression", n, Median(regex), Median(loop));
        row("preview literal replace", n, Median(plain), Median(loop));
        row("preview literal replace, whole driver", n, Median(plainDriver), Median(loop));
        row("preview regular expression, whole driver", n, Median(driver), Median(loop));
    }

    // "Date Taken" of 10,000 small JPEG files; the first run reads them into
    // the page cache and is not counted.
    {
        const int n = 10000;
        QTemporaryDir dir;
        const QByteArray jpeg = taggedJpeg(dir.path());
        QDir(dir.path()).mkdir(QStringLiteral("photos"));
        const QString folder = dir.path() + QStringLiteral("/photos/");
        MakeFiles(QFile::encodeName(folder).toStdString(), n, jpeg);
        std::unique_ptr<bench::Session> s;
        windowPreview(folder, dateTakenControls(), s);
        std::vector<double> taken;
        for (int r = 0; r < runs; ++r)
            taken.push_back(windowPreview(folder, dateTakenControls(), s).second);
        const FileGridModel& grid = s->grid;
        if (grid.TextMatrix(1, FileGridModel::ColNewFileName) != QStringLiteral("IMG_20240101_120305.jpg"))
            Fail("date taken: " + grid.TextMatrix(1, FileGridModel::ColNewFileName).toStdString());
        std::printf("(%lld bytes per JPEG)\n", static_cast<long long>(jpeg.size()));
        row("preview date taken (cached)", n, Median(taken), 0);
    }

    // The command line's preview beside the window's listing and preview.
    {
        const int n = 100000;
        QTemporaryDir app;
        QDir(app.path()).mkdir(QStringLiteral("Settings"));
        const QString settings = app.path() + QStringLiteral("/Settings/Settings.ini");
        if (!SaveRuleSet(RuleSetsFilePath(settings), QStringLiteral("Bench"), regexControls(), QStringLiteral("*.*"),
                QDateTime::currentDateTimeUtc()))
            Fail("save the rule set");
        QTemporaryDir files;
        MakeFiles(QFile::encodeName(files.path()).toStdString(), n);
        const bool copied = QFileInfo::exists(program) && QFile::copy(program, app.path() + QStringLiteral("/torvane"));
        std::vector<double> window, headless, process;
        for (int r = 0; r < runs; ++r) {
            std::unique_ptr<bench::Session> s;
            const auto [list, preview] = windowPreview(files.path() + QLatin1Char('/'), regexControls(), s);
            window.push_back(list + preview);
            HeadlessRun run;
            run.SettingsFilePath = settings;
            run.RuleSetName = QStringLiteral("Bench");
            run.Folder = files.path();
            HeadlessResult result;
            headless.push_back(Seconds([&] { result = RunRuleSetHeadless(run); }));
            if (result.ExitCode != 0 || result.Output.size() != n)
                Fail("headless run: " + result.Error.toStdString());
            if (copied) {
                QProcess torvane;
                torvane.setStandardOutputFile(app.path() + QStringLiteral("/out.txt"));
                process.push_back(Seconds([&] {
                    torvane.start(app.path() + QStringLiteral("/torvane"),
                        {QStringLiteral("--rule-set"), QStringLiteral("Bench"), files.path()});
                    if (!torvane.waitForFinished(120000) || torvane.exitCode() != 0)
                        Fail("the program's run");
                }));
            }
        }
        row("window: list + preview", n, Median(window), 0);
        row("command line, in process", n, Median(headless), Median(window));
        if (copied)
            row("command line, the program", n, Median(process), Median(window));
        else
            std::printf("(no program at %s: the process run is left out)\n", qPrintable(program));
    }
    return 0;
}
