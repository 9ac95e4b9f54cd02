// Compressed ID3v2 frames that inflate to hundreds of megabytes: the file
// previews with the frame (or, where its frames together inflate too much,
// the whole tag) absent, and reading it takes no more memory than reading a
// plain file. Each file is read in a child process with a bounded address
// space, which reports what it read and its peak resident memory (VmHWM)
// over the read; frames under the bound still read.

#include "common/audiofixture.h"
#include "common/childprocess.h"
#include "common/storefixture.h"
#include "common/tempfolder.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "workflow/filevalues.h"
#include "workflow/id3scan.h"

#include <QtTest>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

QByteArray syncsafe(quint32 n)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[3 - i] = char((n >> (7 * i)) & 0x7f);
    return b;
}

// A zlib stream of mebibytes MiB of zeros, made without holding them: one
// MiB deflated and fully flushed (its blocks then stand alone) is repeated,
// and the stream is ended with the checksum of the whole.
QByteArray zlibOfZeros(int mebibytes)
{
    const QByteArray zeros(kMiB, 0);
    z_stream z {};
    if (deflateInit(&z, 9) != Z_OK)
        return {};
    QByteArray out(64 * 1024, 0);
    const auto run = [&](const QByteArray* in, int flush) {
        if (in) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in->constData()));
            z.avail_in = uInt(in->size());
        }
        QByteArray made;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            made.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
        return made;
    };
    QByteArray first = run(&zeros, Z_FULL_FLUSH);
    const QByteArray blocks = first.mid(2); // after the zlib header
    QByteArray end = run(nullptr, Z_FINISH);
    deflateEnd(&z);
    end.chop(4); // the checksum of one MiB
    const uLong one = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.constData()), uInt(kMiB));
    uLong all = one;
    for (int i = 1; i < mebibytes; ++i)
        all = adler32_combine(all, one, kMiB);
    QByteArray stream = first + blocks.repeated(mebibytes - 1) + end;
    for (int i = 3; i >= 0; --i)
        stream += char((all >> (8 * i)) & 0xff);
    return stream;
}

QByteArray zlibOf(const QByteArray& data)
{
    return qCompress(data, 9).mid(4); // Qt puts the length first
}

// A 0x00 after every 0xFF: undone, it gives the bytes back.
QByteArray unsynchronised(const QByteArray& data)
{
    QByteArray out;
    for (const char c : data) {
        out += c;
        if (uchar(c) == 0xff)
            out += char(0);
    }
    return out;
}

// A text frame's body: UTF-8 and the text.
QByteArray textBody(const QByteArray& text)
{
    return '\x03' + text;
}

struct Frame {
    QByteArray Id;
    QByteArray Data; // as it follows the header (length indicator, stream)
    quint8 Flags = 0; // the second flag byte
};

QByteArray v24Frame(const Frame& f)
{
    return f.Id + syncsafe(quint32(f.Data.size())) + '\0' + char(f.Flags) + f.Data;
}

QByteArray v23Frame(const Frame& f)
{
    return f.Id + audiofixture::be32(quint32(f.Data.size())) + '\0' + char(f.Flags) + f.Data;
}

QByteArray tag(int major, quint8 flags, const QByteArray& body)
{
    return "ID3" + QByteArray(1, char(major)) + '\0' + char(flags) + syncsafe(quint32(body.size())) + body;
}

// v2.4: compressed with a data length indicator (flags 0x09).
Frame compressed24(const QByteArray& id, const QByteArray& stream, quint32 claim)
{
    return {id, syncsafe(claim) + stream, 0x09};
}

Frame plain24(const QByteArray& id, const QByteArray& text)
{
    return {id, textBody(text), 0};
}

QByteArray mp3(const QByteArray& id3)
{
    return id3 + BareMp3();
}

// A RIFF WAVE file of a few samples with the tag in its "id3 " chunk.
QByteArray wave(const QByteArray& id3)
{
    using audiofixture::le32;
    QByteArray fmt = "fmt " + le32(16);
    fmt += QByteArray::fromHex("01000100") + le32(8000) + le32(16000) + QByteArray::fromHex("02001000");
    const QByteArray data = "data" + le32(16) + QByteArray(16, 0);
    QByteArray chunk = "id3 " + le32(quint32(id3.size())) + id3;
    if (id3.size() % 2)
        chunk += '\0';
    const QByteArray body = "WAVE" + fmt + data + chunk;
    return "RIFF" + le32(quint32(body.size())) + body;
}

// The peak resident memory of this process, in KiB, since the last reset.
qint64 peakKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Reads the file's Artist and Title as a template does, and previews
// "[Artist] - [Title]" on it, in a child whose address space may grow by
// 1 GiB at most: "artist|title|new name|reason|peak growth in KiB".
QString readInChild(const TempFolder& folder, const QString& name)
{
    const auto work = [&]() -> QByteArray {
        // Writing 5 sets the peak to what is resident now.
        if (QFile clear(u"/proc/self/clear_refs"_s); !clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return "no clear_refs";
        const qint64 before = peakKiB();
        FolderFileValues values(folder.Path(), -1, FileValueBit(FileValue::Artist) | FileValueBit(FileValue::Title));
        const QString artist = values.Value(name, FileValue::Artist).toString();
        const QString title = values.Value(name, FileValue::Title).toString();
        RuleArgs args = TemplateArgs {u"[Artist] - [Title]"_s};
        AttachFileValues(args, folder.Path());
        const FileStore store = StoreOf({name}, folder.Path());
        PlanMade made;
        if (!RunPreviewGenerator(made, store, AllFiles(store), SequenceLimits(), args))
            return "no preview";
        const QString reason = made.Faults.empty() ? QString() : made.Faults.front().second;
        const qint64 growth = peakKiB() - before;
        return (QStringList {artist, title, made.Plan.NewFile(1), reason, QString::number(growth)}).join(u'|').toUtf8();
    };
    ChildOptions options;
    options.extraAddressSpace = 1024 * kMiB;
    return RunInChild(work, options);
}

} // namespace

class TestTagBomb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bombs_data();
    void bombs();
    void framesUnderTheBoundRead_data();
    void framesUnderTheBoundRead();
};

void TestTagBomb::bombs_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title"); // what remains readable

    const QByteArray bomb = zlibOfZeros(512);
    QVERIFY(bomb.size() < 2 * kMiB);
    const QByteArray title = v24Frame(plain24("TIT2", "Largo"));

    QTest::newRow("v2.4/claims-256-MiB") << mp3(tag(4, 0, title + v24Frame(compressed24("TPE1", bomb, 256 * kMiB - 1))))
                                         << u"a.mp3"_s << u"Largo"_s;
    QTest::newRow("v2.4/claims-10-bytes")
        << mp3(tag(4, 0, title + v24Frame(compressed24("TPE1", bomb, 10)))) << u"a.mp3"_s << u"Largo"_s;
    QTest::newRow("v2.4/no-length-indicator")
        << mp3(tag(4, 0, title + v24Frame({"TPE1", QByteArray(4, 0) + bomb, 0x08}))) << u"a.mp3"_s << u"Largo"_s;
    Frame unsync = compressed24("TPE1", bomb, 10);
    unsync.Data = unsynchronised(unsync.Data);
    unsync.Flags = 0x0b; // and un-synchronised
    QTest::newRow("v2.4/unsynchronised-frame") << mp3(tag(4, 0, title + v24Frame(unsync))) << u"a.mp3"_s << u"Largo"_s;
    const QByteArray v23Title = v23Frame({"TIT2", textBody("Largo"), 0});
    const QByteArray v23Bomb = v23Frame({"TPE1", audiofixture::be32(10) + bomb, 0x80});
    QTest::newRow("v2.3/compressed") << mp3(tag(3, 0, v23Title + v23Bomb)) << u"a.mp3"_s << u"Largo"_s;
    QTest::newRow("v2.3/unsynchronised-tag")
        << mp3(tag(3, 0x80, unsynchronised(v23Title + v23Bomb))) << u"a.mp3"_s << u"Largo"_s;
    QTest::newRow("wave/id3-chunk") << wave(tag(4, 0, title + v24Frame(compressed24("TPE1", bomb, 10)))) << u"a.wav"_s
                                    << u"Largo"_s;
    // Three frames of 400 KiB each are each allowed, together they are not:
    // the whole tag is absent, the title with it.
    const QByteArray third = zlibOf(QByteArray(400 * 1024, 'x'));
    QByteArray many = title;
    for (const char* id : {"TXXX", "COMM", "TPE1"})
        many += v24Frame(compressed24(id, third, 400 * 1024));
    QTest::newRow("tag/frames-together") << mp3(tag(4, 0, many)) << u"a.mp3"_s << QString();
}

void TestTagBomb::bombs()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QVERIFY(file.size() < 3 * kMiB);

    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"plain"_s + name.mid(1), [&] {
        const QByteArray tags = tag(4, 0, v24Frame(plain24("TIT2", "Largo")) + v24Frame(plain24("TPE1", "Dvořák")));
        return name.endsWith(u".wav"_s) ? wave(tags) : mp3(tags);
    }()));
    QVERIFY(folder.AddFileWithText(name, file));

    const QString plainReport = readInChild(folder, u"plain"_s + name.mid(1));
    const QStringList plain = plainReport.split(u'|');
    QVERIFY2(plain.size() == 5, qPrintable(plainReport));
    const QString extension = name.section(u'.', -1);
    QCOMPARE(plain.mid(0, 4), (QStringList {u"Dvořák"_s, u"Largo"_s, u"Dvořák - Largo."_s + extension, QString()}));

    const QString report = readInChild(folder, name);
    const QStringList got = report.split(u'|');
    QVERIFY2(got.size() == 5, qPrintable(report));
    QCOMPARE(got.at(0), QString()); // no Artist
    QCOMPARE(got.at(1), title);
    QCOMPARE(got.at(2), name); // the name is kept
    QCOMPARE(got.at(3), u"no Artist tag in this file"_s);
    const qint64 plainPeak = plain.at(4).toLongLong();
    const qint64 peak = got.at(4).toLongLong();
    qInfo("peak growth %lld KiB, a plain file's %lld KiB", peak, plainPeak);
    QVERIFY2(peak >= 0 && peak <= plainPeak + 50 * 1024,
        qPrintable(QStringLiteral("%1 KiB against %2 KiB for a plain file").arg(peak).arg(plainPeak)));
}

void TestTagBomb::framesUnderTheBoundRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("artist");

    QTest::newRow("v2.4/compressed") << mp3(
        tag(4, 0, v24Frame(plain24("TIT2", "Largo")) + v24Frame(compressed24("TPE1", zlibOf(textBody("Dvořák")), 8))))
                                     << u"Dvořák"_s;
    QTest::newRow("v2.3/compressed") << mp3(tag(3, 0,
        v23Frame({"TIT2", textBody("Largo"), 0})
            + v23Frame({"TPE1", audiofixture::be32(8) + zlibOf(textBody("Dvořák")), 0x80})))
                                     << u"Dvořák"_s;
    // Nearly the whole bound in one frame beside the artist's.
    QByteArray big = textBody(QByteArray(1000 * 1000, 'x'));
    QTest::newRow("v2.4/near-the-bound") << mp3(tag(4, 0,
        v24Frame(plain24("TIT2", "Largo")) + v24Frame(compressed24("TXXX", zlibOf(big), quint32(big.size())))
            + v24Frame(compressed24("TPE1", zlibOf(textBody("Dvořák")), 8))))
                                         << u"Dvořák"_s;
    // A frame whose length indicator claims more than it holds still reads.
    QTest::newRow("v2.4/claims-more") << mp3(tag(
        4, 0, v24Frame(plain24("TIT2", "Largo")) + v24Frame(compressed24("TPE1", zlibOf(textBody("Dvořák")), 5000))))
                                      << u"Dvořák"_s;
}

void TestTagBomb::framesUnderTheBoundRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, artist);
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.mp3"_s, file));
    const QString report = readInChild(folder, u"a.mp3"_s);
    const QStringList got = report.split(u'|');
    QVERIFY2(got.size() == 5, qPrintable(report));
    QCOMPARE(got.mid(0, 4), (QStringList {artist, u"Largo"_s, artist + u" - Largo.mp3"_s, QString()}));
}

QTEST_MAIN(TestTagBomb)
#include "tst_tagbomb.moc"
