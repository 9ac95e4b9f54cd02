#pragma once

#include <QByteArrayView>

#include <optional>
#include <vector>

// ID3v2 tags as their compressed frames make them, read before TagLib reads
// them: TagLib inflates a compressed frame whole and without a bound, so a
// frame of a few hundred bytes can ask for gigabytes. The scan tells which
// frames to hide from it and when to hide the whole tag.
//
// TagLib's walk over a tag's frames has quirks of its own (frame sizes some
// taggers write wrongly, padding, extended headers), so the scan does not
// walk: it looks at every place in the tag where a frame header could start
// and would make TagLib inflate, and inflates what TagLib would there, up to
// the bound.

// No frame may inflate to more than this, nor the frames of one tag
// together; a frame that would is absent, a tag whose frames would is
// absent as a whole.
inline constexpr qint64 kMaxInflatedTagBytes = 1024 * 1024;
// More compressed frames than this in one tag, or more inflating work (bytes
// in and out) than this in finding out, and the tag is absent: the scan
// stays a few milliseconds whatever the tag holds.
inline constexpr int kMaxCompressedFrames = 4096;
inline constexpr qint64 kMaxInflateWork = 16 * kMaxInflatedTagBytes;

inline constexpr qsizetype kId3v2HeaderSize = 10;

struct Id3v2Header {
    quint8 Major = 0; // 2, 3, 4; TagLib reads a later one as 4
    quint8 Flags = 0;
    // The bytes after the ten of the header (syncsafe; read as a plain number
    // where it is not, so that no size is taken for none).
    qint64 BodySize = 0;
};

// The tag header at the start of data, or nullopt: "ID3", a version, a
// revision other than 0xFF, flags and four size bytes.
std::optional<Id3v2Header> ReadId3v2Header(QByteArrayView data);

struct Id3v2Verdict {
    // The whole tag is absent: its body is to read as zeros (padding).
    bool Absent = false;
    // The flag bytes of the frames that would inflate past the bound, by
    // their offset within the body as it lies in the file, and the value each
    // is to read as: the frame marked encrypted, which TagLib keeps unread.
    struct Patch {
        qint64 Offset = 0;
        quint8 Value = 0;
    };
    std::vector<Patch> Hidden;
    // The bytes the frames left in the tag inflate to together.
    qint64 Inflated = 0;
};

// What to hide of the tag whose body (the bytes after its header, as they
// lie in the file, perhaps fewer than BodySize) is given.
Id3v2Verdict ScanId3v2Body(const Id3v2Header& header, QByteArrayView body);
