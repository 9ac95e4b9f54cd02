#include "workflow/id3scan.h"

#include <QByteArray>

#include <zlib.h>

#include <algorithm>
#include <array>

namespace {

constexpr quint8 kUnsynchronised = 0x80; // tag header flag, every version

// The flag bits of a frame header's second flag byte.
struct FrameBits {
    quint8 Compressed;
    quint8 Encrypted;
    quint8 Unsynchronised; // 0: the version has none per frame
};
constexpr FrameBits kV23Bits {0x80, 0x40, 0};
constexpr FrameBits kV24Bits {0x08, 0x04, 0x02};

bool idChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Four characters TagLib takes for a frame's name: capitals and digits, the
// last perhaps NUL (a name of three that some taggers write into a v2.3 tag).
bool frameName(const char* p)
{
    return idChar(p[0]) && idChar(p[1]) && idChar(p[2]) && (idChar(p[3]) || p[3] == 0);
}

quint32 plainNumber(const uchar* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

std::optional<quint32> syncsafeNumber(const uchar* p)
{
    if ((p[0] | p[1] | p[2] | p[3]) & 0x80)
        return std::nullopt;
    return quint32(p[0]) << 21 | quint32(p[1]) << 14 | quint32(p[2]) << 7 | quint32(p[3]);
}

// The bytes of a tag from one place on, as TagLib sees them there: as they
// are, or with the unsynchronisation undone (a 0x00 right after a 0xFF
// dropped), the way TagLib undoes it.
class ByteSource {
public:
    ByteSource(QByteArrayView data, qsizetype from, bool unsynchronised)
        : m_data(data)
        , m_at(from)
        , m_unsync(unsynchronised)
    {
    }
    qsizetype Read(uchar* out, qsizetype max)
    {
        qsizetype n = 0;
        while (n < max && m_at < m_data.size()) {
            const uchar c = uchar(m_data[m_at++]);
            out[n++] = c;
            if (m_unsync && c == 0xff && m_at < m_data.size() && m_data[m_at] == 0)
                ++m_at;
        }
        return n;
    }

private:
    QByteArrayView m_data;
    qsizetype m_at;
    bool m_unsync;
};

// A zlib stream's header as inflate accepts it: deflate, a window of at most
// 32 KiB, the check, no preset dictionary. TagLib's inflate stops at once at
// anything else.
bool zlibHeader(uchar cmf, uchar flg)
{
    return (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 && (flg & 0x20) == 0;
}

struct Inflation {
    qint64 Out = 0;
    qint64 In = 0;
};

// What the zlib stream that starts with the two bytes head and goes on in
// source inflates to, counted up to limit + 1 bytes into a small buffer.
Inflation inflateCounted(const std::array<uchar, 2>& head, ByteSource& source, qint64 limit)
{
    Inflation result;
    z_stream z {};
    if (::inflateInit(&z) != Z_OK)
        return result;
    std::array<uchar, 2> first = head;
    std::array<uchar, 16 * 1024> in {};
    std::array<uchar, 64 * 1024> out {};
    z.next_in = first.data();
    z.avail_in = uInt(first.size());
    result.In = qint64(first.size());
    bool inputEnded = false;
    while (result.Out <= limit) {
        if (z.avail_in == 0 && !inputEnded) {
            const qsizetype n = source.Read(in.data(), qsizetype(in.size()));
            inputEnded = n == 0;
            result.In += n;
            z.next_in = in.data();
            z.avail_in = uInt(n);
        }
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        const int rc = ::inflate(&z, Z_NO_FLUSH);
        result.Out += qint64(out.size() - z.avail_out);
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && !inputEnded))
            break; // the end, an error, or no input left
    }
    result.In -= z.avail_in;
    ::inflateEnd(&z);
    return result;
}

} // namespace

std::optional<Id3v2Header> ReadId3v2Header(QByteArrayView data)
{
    if (data.size() < kId3v2HeaderSize || !data.startsWith("ID3"))
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(data.data());
    if (p[3] == 0xff || p[4] == 0xff)
        return std::nullopt;
    Id3v2Header header;
    header.Major = p[3];
    header.Flags = p[5];
    header.BodySize = syncsafeNumber(p + 6).value_or(plainNumber(p + 6));
    return header;
}

Id3v2Verdict ScanId3v2Body(const Id3v2Header& header, QByteArrayView body)
{
    Id3v2Verdict verdict;
    if (header.Major < 3)
        return verdict; // v2.2 frames have no flags: nothing is compressed
    const bool v23 = header.Major == 3;
    const FrameBits bits = v23 ? kV23Bits : kV24Bits;
    const bool tagUnsync = (header.Flags & kUnsynchronised) != 0;

    // A v2.3 tag is un-synchronised as a whole before its frames are read;
    // dropped holds the place in the result after each byte taken out, so
    // that a place there can be found in the file again.
    QByteArray decoded;
    std::vector<qsizetype> dropped;
    QByteArrayView data = body;
    if (v23 && tagUnsync) {
        decoded.reserve(body.size());
        for (qsizetype i = 0; i < body.size(); ++i) {
            decoded += body[i];
            if (uchar(body[i]) == 0xff && i + 1 < body.size() && body[i + 1] == 0) {
                ++i;
                dropped.push_back(decoded.size());
            }
        }
        data = decoded;
    }
    const auto fileOffset = [&](qsizetype at) {
        return qint64(at) + qint64(std::upper_bound(dropped.begin(), dropped.end(), at) - dropped.begin());
    };

    int compressed = 0;
    qint64 work = 0;
    for (qsizetype i = 0; i + kId3v2HeaderSize <= data.size(); ++i) {
        const char* frame = data.data() + i;
        if (!frameName(frame))
            continue;
        const quint8 flags = quint8(frame[9]);
        if (!(flags & bits.Compressed) || (flags & bits.Encrypted))
            continue;
        // What TagLib inflates here: the frame's data after its four bytes of
        // length, un-synchronised first where the frame or a v2.4 tag says so.
        const bool unsync = bits.Unsynchronised != 0 && (tagUnsync || (flags & bits.Unsynchronised));
        ByteSource source(data, i + kId3v2HeaderSize, unsync);
        std::array<uchar, 6> start {};
        if (source.Read(start.data(), qsizetype(start.size())) < qsizetype(start.size())
            || !zlibHeader(start[4], start[5]))
            continue; // TagLib's inflate fails before it makes a byte
        if (++compressed > kMaxCompressedFrames) {
            verdict.Absent = true;
            return verdict;
        }
        // The length the frame claims, in either reading: one that claims
        // more than the bound both ways is not inflated at all.
        const quint32 plain = plainNumber(start.data());
        const quint32 claim = std::min(plain, syncsafeNumber(start.data()).value_or(plain));
        bool tooBig = claim > kMaxInflatedTagBytes;
        if (!tooBig) {
            const Inflation inflated = inflateCounted({start[4], start[5]}, source, kMaxInflatedTagBytes);
            work += inflated.In + inflated.Out;
            tooBig = inflated.Out > kMaxInflatedTagBytes;
            if (!tooBig)
                verdict.Inflated += inflated.Out;
        }
        // In an un-synchronised v2.3 tag the byte must not become 0xFF, which
        // would take the 0x00 after it away: it reads as compressed and
        // encrypted and nothing else.
        if (tooBig)
            verdict.Hidden.push_back({fileOffset(i + 9), v23 ? quint8(0xc0) : quint8(flags | bits.Encrypted)});
        if (verdict.Inflated > kMaxInflatedTagBytes || work > kMaxInflateWork) {
            verdict.Absent = true;
            verdict.Hidden.clear();
            return verdict;
        }
    }
    return verdict;
}
