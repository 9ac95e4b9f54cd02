#include "shell/clioutput.h"

#include "base/fileops.h"

namespace {

void appendHex(QByteArray& out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out.append("\\x", 2);
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 0xf]);
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// Length of the valid UTF-8 sequence at bytes[at]; 0 when there is none
// (a stray or missing continuation byte, an overlong form, a surrogate or a
// code point beyond U+10FFFF).
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    const unsigned char lead = byte(at);
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    const unsigned char second = byte(at + 1);
    if (second < low || second > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(byte(at + i)))
            return 0;
    }
    return length;
}

} // namespace

QByteArray EscapedForOutput(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes.at(at));
        if (byte < 0x80) {
            if (byte == '\t')
                out.append("\\t", 2);
            else if (byte == '\n')
                out.append("\\n", 2);
            else if (byte == '\\')
                out.append("\\\\", 2);
            else if (byte < 0x20 || byte == 0x7f)
                appendHex(out, byte);
            else
                out.append(char(byte));
            ++at;
            continue;
        }
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0) {
            appendHex(out, byte);
            ++at;
            continue;
        }
        // U+0080..U+009F: C2 80 .. C2 9F.
        const bool c1Control = length == 2 && byte == 0xc2 && static_cast<unsigned char>(bytes.at(at + 1)) <= 0x9f;
        for (qsizetype i = 0; i < length; ++i) {
            if (c1Control)
                appendHex(out, static_cast<unsigned char>(bytes.at(at + i)));
            else
                out.append(bytes.at(at + i));
        }
        at += length;
    }
    return out;
}

QByteArray EscapedForOutput(const QString& text)
{
    return EscapedForOutput(QByteArrayView(EncodeFileName(text)));
}

std::optional<QByteArray> UnescapedFromOutput(QByteArrayView line, qsizetype* errorAt)
{
    const auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    const auto refuse = [&](qsizetype at) -> std::optional<QByteArray> {
        if (errorAt)
            *errorAt = at;
        return std::nullopt;
    };
    QByteArray out;
    out.reserve(line.size());
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char c = line.at(at);
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (at + 1 >= line.size())
            return refuse(at);
        switch (line.at(at + 1)) {
        case 't': out.append('\t'); break;
        case 'n': out.append('\n'); break;
        case '\\': out.append('\\'); break;
        case 'x': {
            const int high = at + 2 < line.size() ? hexDigit(line.at(at + 2)) : -1;
            const int low = at + 3 < line.size() ? hexDigit(line.at(at + 3)) : -1;
            if (high < 0 || low < 0 || (high == 0 && low == 0))
                return refuse(at);
            out.append(char(high * 16 + low));
            at += 2;
            break;
        }
        default: return refuse(at);
        }
        ++at;
    }
    return out;
}

QByteArray NameListOutput(const QStringList& names, bool nullTerminated)
{
    QByteArray out;
    for (const QString& name : names) {
        if (nullTerminated)
            out.append(EncodeFileName(name)).append('\0');
        else
            out.append(EscapedForOutput(name)).append('\n');
    }
    return out;
}
