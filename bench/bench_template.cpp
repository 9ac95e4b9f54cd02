// Times the template rule: a preview of 100,000 names with
// "[N:1,1,6]_[Name|ascii]" (plain ASCII names and names with accents) beside
// the renameat2 loop over the same files, the same with NumberDuplicates and
// "album" (every name numbered) beside it, "[Artist] - [Title]" over 10,000
// tagged MP3 files, and "[Taken:YYYYMMDD]_[Name]" over 10,000 JPEGs beside the
// Date rule's "Date Taken" over the same photos. The files' pages are read
// once before the timed runs (cached), as a second preview finds them.
//
//   bench_template [--files N]

#include "benchsession.h"

#include "rules/generators.h"
#include "workflow/filedates.h"
#include "workflow/filegridmodel.h"
#include "workflow/filevalues.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Fail;
using bench::Median;
using bench::Seconds;

struct Row {
    std::string stage;
    std::string fs;
    int n;
    double median;
    double baseline; // 0: none
};
std::vector<Row> g_rows;

void Report(const std::string& stage, const std::string& fs, int n, double median, double baseline)
{
    g_rows.push_back({stage, fs, n, median, baseline});
    std::fprintf(stderr, "%s %s %d: %.2f ms\n", stage.c_str(), fs.c_str(), n, median * 1e3);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        Fail("write " + path.toStdString());
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail("read " + path.toStdString());
    return f.readAll();
}

// Every byte of every file once, so that the timed runs read from the cache.
void Warm(const QString& dir)
{
    for (const QString& name : QDir(dir).entryList(QDir::Files))
        ReadFile(dir + QLatin1Char('/') + name);
}

void RenameLoop(const std::string& dir, const std::vector<std::string>& from, const std::vector<std::string>& to)
{
    for (size_t i = 0; i < from.size(); ++i) {
        const std::string a = dir + "/" + from[i];
        const std::string b = dir + "/" + to[i];
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0)
            Fail("renameat2 " + a);
    }
}

using Listed = bench::Session;

void List(Listed& l, const QString& dir, int n)
{
    l.Open(dir);
    if (l.grid.Rows() != n + 1)
        Fail("listing " + dir.toStdString());
}

// The median of runs previews of args over the listed folder dir, the
// folder's values attached afresh for each through its descriptor as the
// window does; checks the plan's size and its first new name.
double TimePreview(Listed& l, const QString& dir, RuleArgs args, int runs, const QString& firstNewName)
{
    std::vector<double> t;
    const int folderFd = l.session.Store().FolderFd(0);
    for (int r = 0; r < runs; ++r) {
        PlanMade made;
        t.push_back(Seconds([&] {
            RuleArgs a = args;
            AttachFileValues(a, dir, folderFd);
            AttachFileDates(a, dir, folderFd);
            if (!RunPreviewGenerator(made, l.session.Store(), l.grid.CheckedFiles(), LimitsOf(l.settings), a))
                Fail("preview: " + made.LastErrorText.toStdString());
        }));
        if (made.Plan.Count() != l.grid.Rows() - 1 || !made.Faults.empty())
            Fail("plan size or missing values");
        if (made.Plan.NewFile(1) != firstNewName)
            Fail("first new name " + made.Plan.NewFile(1).toStdString());
    }
    return Median(t);
}

void NamesBench(const std::string& fsName, const QString& base, int n)
{
    for (const bool accents : {false, true}) {
        QTemporaryDir tmp(base + QStringLiteral("/torvane-bench-XXXXXX"));
        if (!tmp.isValid())
            Fail("temporary folder");
        const std::string dir = QFile::encodeName(tmp.path()).toStdString();
        std::vector<std::string> names, renamed;
        for (int i = 0; i < n; ++i) {
            char buf[64];
            std::snprintf(
                buf, sizeof buf, accents ? "Dvo\xc5\x99\xc3\xa1k \xc3\x86r\xc3\xb8 %06d.flac" : "track_%06d.flac", i);
            names.push_back(buf);
            renamed.push_back(std::string("p_") + buf);
            const int fd = ::open((dir + "/" + buf).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            if (fd < 0)
                Fail("create");
            ::close(fd);
        }
        std::vector<double> loop;
        for (int r = 0; r < 5; ++r) {
            loop.push_back(Seconds([&] { RenameLoop(dir, names, renamed); }));
            RenameLoop(dir, renamed, names);
        }
        const std::string suffix = accents ? ", accented names" : "";
        Report("renameat2 loop" + suffix, fsName, n, Median(loop), 0);
        Listed l;
        List(l, tmp.path(), n);
        const QString first
            = accents ? QStringLiteral("000001_Dvorak AEro 000000.flac") : QStringLiteral("000001_track_000000.flac");
        const double plain
            = TimePreview(l, tmp.path(), TemplateArgs {QStringLiteral("[N:1,1,6]_[Name|ascii]")}, 5, first);
        Report("preview [N:1,1,6]_[Name|ascii]" + suffix, fsName, n, plain, Median(loop));
        if (accents)
            continue;
        // "Number new names that come out the same": its look at every name
        // where none comes out the same, and every name the same.
        l.settings.NumberDuplicates = true;
        Report("preview [N:1,1,6]_[Name|ascii], NumberDuplicates", fsName, n,
            TimePreview(l, tmp.path(), TemplateArgs {QStringLiteral("[N:1,1,6]_[Name|ascii]")}, 5, first), plain);
        Report("preview album, NumberDuplicates (all numbered)", fsName, n,
            TimePreview(l, tmp.path(), TemplateArgs {QStringLiteral("album")}, 5, QStringLiteral("album.flac")), plain);
        l.settings.NumberDuplicates = false;
    }
}

void TagsBench(int n)
{
    QTemporaryDir tmp;
    // One tagged file, copied: the tags are TagLib's own, the audio silence.
    QByteArray frame(417, 0);
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    const QString model = tmp.path() + QStringLiteral("/model.mp3");
    WriteFile(model, frame.repeated(40));
    {
        TagLib::MPEG::File file(QFile::encodeName(model).constData(), false);
        file.ID3v2Tag(true)->setArtist("Kraftband");
        file.ID3v2Tag(true)->setTitle("Autobahn");
        if (!file.save(TagLib::MPEG::File::ID3v2))
            Fail("tagging the model file");
    }
    const QByteArray bytes = ReadFile(model);
    QFile::remove(model);
    QDir().mkpath(tmp.path() + QStringLiteral("/music"));
    const QString dir = tmp.path() + QStringLiteral("/music");
    for (int i = 0; i < n; ++i)
        WriteFile(dir + QStringLiteral("/%1.mp3").arg(i, 5, 10, QLatin1Char('0')), bytes);
    Warm(dir);
    Listed l;
    List(l, dir, n);
    Report("preview [Artist] - [Title], MP3", "tmp", n,
        TimePreview(
            l, dir, TemplateArgs {QStringLiteral("[Artist] - [Title]")}, 5, QStringLiteral("Kraftband - Autobahn.mp3")),
        0);
}

void PhotosBench(int n)
{
    QTemporaryDir tmp;
    const QString model = tmp.path() + QStringLiteral("/model.jpg");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    if (!image.save(model, "JPEG"))
        Fail("model photo");
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"),
        {QStringLiteral("-M"), QStringLiteral("set Exif.Photo.DateTimeOriginal Ascii 2023:07:14 10:15:32"), model});
    if (!exiv2.waitForFinished(10000) || exiv2.exitCode() != 0)
        Fail("exiv2 tool (package exiv2)");
    const QByteArray bytes = ReadFile(model);
    QFile::remove(model);
    const QString dir = tmp.path() + QStringLiteral("/photos");
    QDir().mkpath(dir);
    for (int i = 0; i < n; ++i)
        WriteFile(dir + QStringLiteral("/DSC_%1.JPG").arg(i, 5, 10, QLatin1Char('0')), bytes);
    Warm(dir);
    Listed l;
    List(l, dir, n);
    DateArgs taken {QDate(2003, 3, 5), 1, QStringLiteral("D"), QStringLiteral("YYYY"), QString(), QStringLiteral("MM"),
        QString(), QStringLiteral("DD"), QString(), QStringLiteral("_DSC"), false};
    taken.Source = DateSource::DateTaken;
    const double dateRule = TimePreview(l, dir, taken, 5, QStringLiteral("20230714_DSC.JPG"));
    Report("preview Date Taken (Date rule)", "tmp", n, dateRule, 0);
    Report("preview [Taken:YYYYMMDD]_[Name]", "tmp", n,
        TimePreview(l, dir, TemplateArgs {QStringLiteral("[Taken:YYYYMMDD]_[Name]")}, 5,
            QStringLiteral("20230714_DSC_00000.JPG")),
        dateRule);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--files"));
    const int n = at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : 100000;

    NamesBench("tmp", QDir::tempPath(), n);
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir())
        NamesBench("/dev/shm", QStringLiteral("/dev/shm"), n);
    TagsBench(n / 10);
    PhotosBench(n / 10);

    std::printf("| stage | fs | N | median | per file | ratio to baseline |\n|---|---|---|---|---|---|\n");
    for (Row r : g_rows) {
        // A "|" of a template would end the cell.
        for (size_t at = r.stage.find('|'); at != std::string::npos; at = r.stage.find('|', at + 2))
            r.stage.replace(at, 1, "\\|");
        char ratio[32] = "";
        if (r.baseline > 0)
            std::snprintf(ratio, sizeof ratio, "%.3f", r.median / r.baseline);
        std::printf("| %s | %s | %d | %.2f ms | %.3f us | %s |\n", r.stage.c_str(), r.fs.c_str(), r.n, r.median * 1e3,
            r.median / r.n * 1e6, ratio);
    }
    return 0;
}
