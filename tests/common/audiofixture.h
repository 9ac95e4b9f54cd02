#pragma once

#include "common/tempfolder.h"

#include <QByteArray>
#include <QString>

#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>

// The smallest files each audio format's reader accepts, built byte by byte,
// then tagged by TagLib itself, so that the tags are exactly what a tagger
// writes. The audio in them is silence or nothing: only tags are read.

struct AudioTags {
    QString Artist, Album, Title, Genre;
    unsigned Year = 0, Track = 0;
    QString Disc; // "2/3"
};

namespace audiofixture {

inline TagLib::String text(const QString& s)
{
    return TagLib::String(s.toStdString(), TagLib::String::UTF8);
}

inline void setTags(TagLib::Tag* tag, const AudioTags& t)
{
    tag->setArtist(text(t.Artist));
    tag->setAlbum(text(t.Album));
    tag->setTitle(text(t.Title));
    tag->setGenre(text(t.Genre));
    tag->setYear(t.Year);
    tag->setTrack(t.Track);
}

inline void setDisc(TagLib::File& file, const AudioTags& t)
{
    if (t.Disc.isEmpty())
        return;
    TagLib::PropertyMap properties = file.properties();
    properties.replace("DISCNUMBER", TagLib::StringList(text(t.Disc)));
    file.setProperties(properties);
}

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

inline QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[3 - i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// One Ogg page holding whole packets, with its checksum.
inline QByteArray oggPage(const QList<QByteArray>& packets, quint8 flags, quint32 sequence, quint64 granule)
{
    QByteArray lacing;
    QByteArray body;
    for (const QByteArray& p : packets) {
        qsizetype n = p.size();
        while (n >= 255) {
            lacing += char(255);
            n -= 255;
        }
        lacing += char(n);
        body += p;
    }
    QByteArray page = QByteArrayLiteral("OggS");
    page += char(0);
    page += char(flags);
    for (int i = 0; i < 8; ++i)
        page += char((granule >> (8 * i)) & 0xff);
    page += le32(0x1234abcd) + le32(sequence) + le32(0);
    page += char(lacing.size());
    page += lacing + body;
    quint32 crc = 0;
    for (const char c : page) {
        crc ^= quint32(quint8(c)) << 24;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    page.replace(22, 4, le32(crc));
    return page;
}

} // namespace audiofixture

// Twenty silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz).
inline QByteArray BareMp3()
{
    QByteArray frame(417, 0);
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    return frame.repeated(20);
}

// A FLAC stream: the marker and one STREAMINFO block, no frames.
inline QByteArray BareFlac()
{
    QByteArray info(34, 0);
    info[0] = 0x10; // 4096 samples per block, at least and at most
    info[2] = 0x10;
    // 44100 Hz, 2 channels, 16 bits a sample.
    info[10] = char(0x0a);
    info[11] = char(0xc4);
    info[12] = char(0x42);
    info[13] = char(0xf0);
    return QByteArrayLiteral("fLaC") + QByteArray("\x80\x00\x00\x22", 4) + info;
}

// An Ogg Vorbis stream: its three headers and one empty audio page.
inline QByteArray BareOggVorbis()
{
    using namespace audiofixture;
    QByteArray ident = QByteArray("\x01vorbis", 7) + le32(0) + char(2) + le32(44100) + le32(0) + le32(128000) + le32(0);
    ident += char(0xb8);
    ident += char(1);
    const QByteArray vendor = QByteArrayLiteral("fixture");
    QByteArray comment = QByteArray("\x03vorbis", 7) + le32(quint32(vendor.size())) + vendor + le32(0);
    comment += char(1);
    const QByteArray setup = QByteArray("\x05vorbis", 7) + QByteArray(8, 0);
    return oggPage({ident}, 0x02, 0, 0) + oggPage({comment, setup}, 0x00, 1, 0)
        + oggPage({QByteArray(4, 0)}, 0x04, 2, 4096);
}

// An Ogg Opus stream: its two headers and one empty audio page.
inline QByteArray BareOggOpus()
{
    using namespace audiofixture;
    QByteArray head = QByteArrayLiteral("OpusHead");
    head += char(1); // version
    head += char(2); // channels
    head += QByteArray("\x38\x01", 2); // pre-skip 312
    head += le32(48000);
    head += QByteArray(3, 0); // gain 0, mapping family 0
    const QByteArray vendor = QByteArrayLiteral("fixture");
    const QByteArray tags = QByteArrayLiteral("OpusTags") + le32(quint32(vendor.size())) + vendor + le32(0);
    return oggPage({head}, 0x02, 0, 0) + oggPage({tags}, 0x00, 1, 0) + oggPage({QByteArray(3, 0)}, 0x04, 2, 960);
}

// An MPEG-4 audio file: its type and a movie box with its header, no media.
inline QByteArray BareM4a()
{
    using namespace audiofixture;
    const QByteArray ftyp = be32(24) + QByteArrayLiteral("ftypM4A ") + be32(0) + QByteArrayLiteral("M4A isom");
    QByteArray mvhd = QByteArrayLiteral("mvhd") + QByteArray(100, 0);
    mvhd.replace(4 + 12, 4, be32(1000)); // time scale
    mvhd.replace(4 + 20, 4, be32(0x00010000)); // rate 1.0
    mvhd.replace(4 + 24, 2, QByteArray("\x01\x00", 2)); // volume 1.0
    mvhd = be32(quint32(mvhd.size() + 4)) + mvhd;
    const QByteArray moov = be32(quint32(mvhd.size() + 8)) + QByteArrayLiteral("moov") + mvhd;
    return ftyp + moov;
}

enum class AudioKind { Mp3Id3v2, Mp3Id3v1, Flac, OggVorbis, OggOpus, M4a };

// Writes the bare file of kind and tags it; false when TagLib refused.
inline bool MakeTaggedAudio(const TempFolder& folder, const QString& name, AudioKind kind, const AudioTags& tags)
{
    using namespace audiofixture;
    const QByteArray bare = kind == AudioKind::Flac ? BareFlac()
        : kind == AudioKind::OggVorbis              ? BareOggVorbis()
        : kind == AudioKind::OggOpus                ? BareOggOpus()
        : kind == AudioKind::M4a                    ? BareM4a()
                                                    : BareMp3();
    if (!folder.AddFileWithText(name, bare))
        return false;
    const QByteArray path = QFile::encodeName(folder.PathOf(name));
    switch (kind) {
    case AudioKind::Mp3Id3v2:
    case AudioKind::Mp3Id3v1: {
        TagLib::MPEG::File file(path.constData(), false);
        if (!file.isValid())
            return false;
        const bool v1 = kind == AudioKind::Mp3Id3v1;
        setTags(v1 ? static_cast<TagLib::Tag*>(file.ID3v1Tag(true)) : file.ID3v2Tag(true), tags);
        if (!v1 && !tags.Disc.isEmpty()) {
            TagLib::PropertyMap properties = file.ID3v2Tag()->properties();
            properties.replace("DISCNUMBER", TagLib::StringList(text(tags.Disc)));
            file.ID3v2Tag()->setProperties(properties);
        }
        return file.save(v1 ? TagLib::MPEG::File::ID3v1 : TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
    }
    case AudioKind::Flac: {
        TagLib::FLAC::File file(path.constData(), false);
        if (!file.isValid())
            return false;
        setTags(file.xiphComment(true), tags);
        setDisc(file, tags);
        return file.save();
    }
    case AudioKind::OggVorbis: {
        TagLib::Ogg::Vorbis::File file(path.constData(), false);
        if (!file.isValid())
            return false;
        setTags(file.tag(), tags);
        setDisc(file, tags);
        return file.save();
    }
    case AudioKind::OggOpus: {
        TagLib::Ogg::Opus::File file(path.constData(), false);
        if (!file.isValid())
            return false;
        setTags(file.tag(), tags);
        setDisc(file, tags);
        return file.save();
    }
    case AudioKind::M4a: {
        TagLib::MP4::File file(path.constData(), false);
        if (!file.isValid())
            return false;
        setTags(file.tag(), tags);
        setDisc(file, tags);
        return file.save();
    }
    }
    return false;
}
