#include "common/audiofixture.h"
#include "common/jpegfixture.h"
#include "common/storefixture.h"
#include "common/tempfolder.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "workflow/conflicts.h"
#include "workflow/filevalues.h"

#include <QtTest>

#include <taglib/attachedpictureframe.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(AudioKind)

namespace {

constexpr FileValueSet kAllAudio = FileValueBit(FileValue::Artist) | FileValueBit(FileValue::Album)
    | FileValueBit(FileValue::Title) | FileValueBit(FileValue::Genre) | FileValueBit(FileValue::Year)
    | FileValueBit(FileValue::Track) | FileValueBit(FileValue::Disc);
constexpr FileValueSet kAllPhoto = FileValueBit(FileValue::Taken) | FileValueBit(FileValue::Make)
    | FileValueBit(FileValue::Camera) | FileValueBit(FileValue::Width) | FileValueBit(FileValue::Height);

const AudioTags kTags {u"Antonín Dvořák"_s, u"Symphonies/9"_s, u"Largo"_s, u"Classical"_s, 1893, 2, u"1/2"_s};

QStringList previewNames(const TempFolder& folder, const QString& pattern, const QStringList& names,
    std::vector<std::pair<qint32, QString>>* faults = nullptr)
{
    RuleArgs args = TemplateArgs {pattern};
    AttachFileValues(args, folder.Path());
    const FileStore store = StoreOf(names, folder.Path());
    PlanMade made;
    if (!RunPreviewGenerator(made, store, AllFiles(store), SequenceLimits(), args))
        return {made.LastErrorText};
    QStringList out;
    for (qint32 i = 1; i <= made.Plan.Count(); ++i)
        out << made.Plan.NewFile(i);
    if (faults)
        *faults = made.Faults;
    return out;
}

} // namespace

class TestFileValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void audioTags_data()
    {
        QTest::addColumn<AudioKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasDisc");
        QTest::newRow("mp3/id3v2") << AudioKind::Mp3Id3v2 << u"a.mp3"_s << true;
        QTest::newRow("mp3/id3v1") << AudioKind::Mp3Id3v1 << u"a.mp3"_s << false; // ID3v1 has no disc
        QTest::newRow("flac") << AudioKind::Flac << u"a.flac"_s << true;
        QTest::newRow("ogg-vorbis") << AudioKind::OggVorbis << u"a.ogg"_s << true;
        QTest::newRow("ogg-opus") << AudioKind::OggOpus << u"a.opus"_s << true;
        QTest::newRow("m4a") << AudioKind::M4a << u"a.m4a"_s << true;
        // The kind is told by the content, not by the name.
        QTest::newRow("flac/named-mp3") << AudioKind::Flac << u"wrong.mp3"_s << true;
    }

    void audioTags()
    {
        QFETCH(AudioKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, hasDisc);
        TempFolder folder;
        AudioTags tags = kTags;
        if (kind == AudioKind::Mp3Id3v1)
            tags.Artist = u"Antonin Dvorak"_s; // ID3v1 holds Latin-1 only
        QVERIFY(MakeTaggedAudio(folder, name, kind, tags));
        const FolderFileValues values(folder.Path(), -1, kAllAudio);
        QCOMPARE(values.Value(name, FileValue::Artist).toString(), tags.Artist);
        QCOMPARE(values.Value(name, FileValue::Album).toString(), u"Symphonies/9"_s);
        QCOMPARE(values.Value(name, FileValue::Title).toString(), u"Largo"_s);
        QCOMPARE(values.Value(name, FileValue::Genre).toString(), u"Classical"_s);
        QCOMPARE(values.Value(name, FileValue::Year).toLongLong(), 1893);
        QCOMPARE(values.Value(name, FileValue::Track).toLongLong(), 2);
        QCOMPARE(values.Value(name, FileValue::Disc), hasDisc ? QVariant(u"1"_s) : QVariant());
        // The album's "/" cannot leave the folder.
        QCOMPARE(previewNames(folder, u"[Track:2] - [Title] ([Album])"_s, {name}),
            QStringList {u"02 - Largo (Symphonies_9)."_s + GetExtension(name)});
    }

    void unreadableAudio_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text-named-mp3") << QByteArray("just some words, no music\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("bare-mp3-no-tags") << BareMp3();
        QTest::newRow("flac-marker-only") << QByteArray("fLaC");
        QTest::newRow("ogg-page-cut") << BareOggVorbis().left(40);
        QTest::newRow("m4a-box-cut") << BareM4a().left(30);
    }

    void unreadableAudio()
    {
        QFETCH(QByteArray, content);
        TempFolder folder;
        QVERIFY(folder.AddFileWithText(u"x.mp3"_s, content));
        const FolderFileValues values(folder.Path(), -1, kAllAudio);
        QVERIFY(!values.Value(u"x.mp3"_s, FileValue::Artist).isValid());
        QVERIFY(!values.Value(u"x.mp3"_s, FileValue::Track).isValid());
        std::vector<std::pair<qint32, QString>> faults;
        QCOMPARE(previewNames(folder, u"[Artist] - [Title]"_s, {u"x.mp3"_s}, &faults), QStringList {u"x.mp3"_s});
        QCOMPARE(faults.size(), size_t(1));
        QCOMPARE(faults.front().second, u"no Artist tag in this file"_s);
    }

    void truncatedTag()
    {
        TempFolder folder;
        AudioTags tags = kTags;
        tags.Title = QString(3000, u'x'); // a tag long enough to cut in its middle
        QVERIFY(MakeTaggedAudio(folder, u"cut.mp3"_s, AudioKind::Mp3Id3v2, tags));
        QVERIFY(::truncate(QFile::encodeName(folder.PathOf(u"cut.mp3"_s)).constData(), 1500) == 0);
        const FolderFileValues values(folder.Path(), -1, kAllAudio);
        QVERIFY(!values.Value(u"cut.mp3"_s, FileValue::Title).isValid());
    }

    void readsAtMostTheBound_data()
    {
        QTest::addColumn<int>("coverBytes");
        QTest::addColumn<bool>("titleRead");
        QTest::newRow("small-cover") << 1024 * 1024 << true;
        QTest::newRow("cover-past-the-bound") << 20 * 1024 * 1024 << false;
    }

    void readsAtMostTheBound()
    {
        // A cover picture before the title: past the bound, the title is not read.
        QFETCH(int, coverBytes);
        QFETCH(bool, titleRead);
        TempFolder folder;
        QVERIFY(folder.AddFileWithText(u"big.mp3"_s, BareMp3()));
        {
            TagLib::MPEG::File file(QFile::encodeName(folder.PathOf(u"big.mp3"_s)).constData(), false);
            auto* cover = new TagLib::ID3v2::AttachedPictureFrame;
            cover->setMimeType("image/jpeg");
            cover->setPicture(TagLib::ByteVector(uint(coverBytes), 'p'));
            file.ID3v2Tag(true)->addFrame(cover);
            file.ID3v2Tag()->setTitle("Largo");
            QVERIFY(file.save(TagLib::MPEG::File::ID3v2));
        }
        const FolderFileValues values(folder.Path(), -1, kAllAudio);
        QCOMPARE(values.Value(u"big.mp3"_s, FileValue::Title).isValid(), titleRead);
    }

    void notRegularFiles()
    {
        TempFolder folder;
        QVERIFY(MakeTaggedAudio(folder, u"real.mp3"_s, AudioKind::Mp3Id3v2, kTags));
        QVERIFY(::symlink("real.mp3", QFile::encodeName(folder.PathOf(u"link.mp3"_s)).constData()) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(folder.PathOf(u"pipe.mp3"_s)).constData(), 0600) == 0);
        QVERIFY(folder.AddFolder(u"dir.mp3"_s));
        const FolderFileValues values(folder.Path(), -1, kAllAudio | kAllPhoto);
        QCOMPARE(values.Value(u"real.mp3"_s, FileValue::Artist).toString(), kTags.Artist);
        // A link is not followed, a pipe not waited on, a folder not read.
        for (const QString& name : {u"link.mp3"_s, u"pipe.mp3"_s, u"dir.mp3"_s, u"gone.mp3"_s}) {
            QVERIFY2(!values.Value(name, FileValue::Artist).isValid(), qPrintable(name));
            QVERIFY2(!values.Value(name, FileValue::Taken).isValid(), qPrintable(name));
        }
    }

    void photoValues()
    {
        TempFolder folder;
        QVERIFY(MakeJpeg(folder, u"DSC_0001.JPG"_s,
            {u"Exif.Photo.DateTimeOriginal Ascii 2023:07:14 10:15:32"_s, u"Exif.Image.Make Ascii Kestrel"_s,
                u"Exif.Image.Model Ascii K-1"_s}));
        QVERIFY(MakeJpeg(folder, u"digitized.jpg"_s, {u"Exif.Photo.DateTimeDigitized Ascii 2022:02:03 04:05:06"_s}));
        QVERIFY(MakeJpeg(folder, u"plain.jpg"_s));
        const FolderFileValues values(folder.Path(), -1, kAllPhoto);
        QCOMPARE(values.Value(u"DSC_0001.JPG"_s, FileValue::Taken).toDateTime(),
            QDateTime(QDate(2023, 7, 14), QTime(10, 15, 32)));
        QCOMPARE(values.Value(u"DSC_0001.JPG"_s, FileValue::Make).toString(), u"Kestrel"_s);
        QCOMPARE(values.Value(u"DSC_0001.JPG"_s, FileValue::Camera).toString(), u"K-1"_s);
        QCOMPARE(values.Value(u"DSC_0001.JPG"_s, FileValue::Width).toLongLong(), 4);
        QCOMPARE(values.Value(u"DSC_0001.JPG"_s, FileValue::Height).toLongLong(), 4);
        QCOMPARE(values.Value(u"digitized.jpg"_s, FileValue::Taken).toDateTime(),
            QDateTime(QDate(2022, 2, 3), QTime(4, 5, 6)));
        // Without EXIF an image still has its size.
        QVERIFY(!values.Value(u"plain.jpg"_s, FileValue::Taken).isValid());
        QCOMPARE(values.Value(u"plain.jpg"_s, FileValue::Width).toLongLong(), 4);

        std::vector<std::pair<qint32, QString>> faults;
        QCOMPARE(previewNames(folder, u"[Taken:YYYYMMDD]_[Name]"_s, {u"DSC_0001.JPG"_s, u"plain.jpg"_s}, &faults),
            (QStringList {u"20230714_DSC_0001.JPG"_s, u"plain.jpg"_s}));
        QCOMPARE(faults, (std::vector<std::pair<qint32, QString>> {{2, u"no date taken in this file"_s}}));
    }

    void damagedPhotos_data()
    {
        QTest::addColumn<int>("keep");
        QTest::newRow("cut-in-exif") << 40;
        QTest::newRow("header-only") << 4;
        QTest::newRow("empty") << 0;
    }

    void damagedPhotos()
    {
        QFETCH(int, keep);
        TempFolder folder;
        QVERIFY(MakeJpeg(folder, u"p.jpg"_s, {u"Exif.Photo.DateTimeOriginal Ascii 2023:07:14 10:15:32"_s}));
        QVERIFY(::truncate(QFile::encodeName(folder.PathOf(u"p.jpg"_s)).constData(), keep) == 0);
        QVERIFY(folder.AddFileWithText(u"text.jpg"_s, "not a picture"));
        const FolderFileValues values(folder.Path(), -1, kAllPhoto);
        QVERIFY(!values.Value(u"p.jpg"_s, FileValue::Taken).isValid());
        QVERIFY(!values.Value(u"text.jpg"_s, FileValue::Width).isValid());
        std::vector<std::pair<qint32, QString>> faults;
        QCOMPARE(previewNames(folder, u"[Width]"_s, {u"text.jpg"_s}, &faults), QStringList {u"text.jpg"_s});
        QCOMPARE(faults.front().second, u"not an image"_s);
    }

    void folderAndModified()
    {
        TempFolder folder;
        QVERIFY(folder.AddFolder(u"Trip ÆØ"_s));
        const QString sub = folder.PathOf(u"Trip ÆØ"_s);
        QVERIFY(QFile(sub + u"/a.txt"_s).open(QIODevice::WriteOnly));
        struct timeval times[2] = {{1700000000, 0}, {1700000000, 0}};
        QVERIFY(::utimes(QFile::encodeName(sub + u"/a.txt"_s).constData(), times) == 0);
        const FolderFileValues values(sub + u"/"_s, -1, FileValueBit(FileValue::Modified));
        QCOMPARE(values.Value(u"a.txt"_s, FileValue::Folder).toString(), u"Trip ÆØ"_s);
        QCOMPARE(values.Value(u"a.txt"_s, FileValue::Modified).toDateTime(), QDateTime::fromSecsSinceEpoch(1700000000));
    }

    void readsOnlyWhatIsUsed()
    {
        // Without a file token no source is attached at all: nothing is read.
        RuleArgs args = TemplateArgs {u"[N:1,1,6]_[Name|ascii]"_s};
        AttachFileValues(args, u"/nonexistent"_s);
        QVERIFY(!std::get<TemplateArgs>(args).Values);
        args = TemplateArgs {u"[Artist]"_s};
        AttachFileValues(args, u"/nonexistent"_s);
        QVERIFY(std::get<TemplateArgs>(args).Values);
        // Audio tokens alone do not open a photo for its EXIF, and the other way round.
        TempFolder folder;
        QVERIFY(MakeJpeg(folder, u"p.jpg"_s, {u"Exif.Photo.DateTimeOriginal Ascii 2023:07:14 10:15:32"_s}));
        const FolderFileValues audioOnly(folder.Path(), -1, FileValueBit(FileValue::Artist));
        QVERIFY(!audioOnly.Value(u"p.jpg"_s, FileValue::Taken).isValid());
    }

    void missingValueBlocksInCheck()
    {
        const FileStore store = StoreOf({u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s});
        CFiles plan;
        plan.Add(0, u"01 - A.mp3"_s);
        plan.Add(1, u"b.mp3"_s);
        plan.Add(2, u"b.mp3"_s);
        const auto rowOf = [](FileId f) { return int(f) + 1; };
        const ConflictReport report = CheckConflicts(store, plan,
            ListingOf({u"a.mp3"_s, u"b.mp3"_s, u"c.mp3"_s}, false), {{2, u"no Artist tag in this file"_s}});
        QCOMPARE(report.Count, 2);
        QCOMPARE(report.Marks[0].MarkKind, ConflictMark::Kind::None);
        QCOMPARE(report.Marks[1].MarkKind, ConflictMark::Kind::MissingValue);
        QVERIFY(report.Marks[1].Blocks());
        QCOMPARE(ConflictText(store, plan, report, 2, rowOf), u"no Artist tag in this file"_s);
        // The record that wanted the blocked file's name cannot have it.
        QCOMPARE(ConflictText(store, plan, report, 3, rowOf), u"b.mp3 keeps its name (row 2 cannot be renamed)"_s);
    }
};

QTEST_MAIN(TestFileValues)
#include "tst_filevalues.moc"
