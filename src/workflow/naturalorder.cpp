#include "workflow/naturalorder.h"

#include <QLocale>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

struct NaturalSortKeys::Collator {
    UCollator* handle = nullptr;
    ~Collator()
    {
        if (handle)
            ucol_close(handle);
    }
};

NaturalSortKeys::NaturalSortKeys(size_t reserve)
    : m_collator(std::make_unique<Collator>())
{
    const QLocale locale;
    const QByteArray name = locale.language() == QLocale::C ? QByteArray() : locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    m_collator->handle = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        m_collator->handle = ucol_open("", &status);
    }
    if (m_collator->handle) {
        // Secondary strength: accents count, case does not.
        ucol_setAttribute(m_collator->handle, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(m_collator->handle, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    }
    m_prefix.reserve(reserve);
    m_offset.reserve(reserve + 1);
    m_bytes.reserve(reserve * 24);
    m_offset.push_back(0);
}

NaturalSortKeys::~NaturalSortKeys() = default;

void NaturalSortKeys::Add(const QString& text)
{
    const size_t start = m_bytes.size();
    if (m_collator->handle) {
        const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
        const auto length = int32_t(text.size());
        size_t room = std::max<size_t>(32, size_t(length) * 4 + 16);
        for (;;) {
            m_bytes.resize(start + room);
            const int32_t need
                = ucol_getSortKey(m_collator->handle, chars, length, m_bytes.data() + start, int32_t(room));
            if (need <= 0) {
                m_bytes.resize(start);
                break;
            }
            if (size_t(need) <= room) {
                m_bytes.resize(start + size_t(need) - 1); // without the closing zero byte
                break;
            }
            room = size_t(need);
        }
    } else {
        // No collator at all: fold the case and compare the code units.
        const QString folded = text.toCaseFolded();
        const auto* raw = reinterpret_cast<const uint8_t*>(folded.utf16());
        for (qsizetype i = 0; i < folded.size(); ++i) {
            m_bytes.push_back(raw[2 * i + 1]);
            m_bytes.push_back(raw[2 * i]);
        }
    }
    uint64_t prefix = 0;
    const size_t length = m_bytes.size() - start;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < length ? m_bytes[start + i] : 0u);
    m_prefix.push_back(prefix);
    m_offset.push_back(m_bytes.size());
}

int NaturalSortKeys::Compare(size_t a, size_t b) const
{
    if (m_prefix[a] != m_prefix[b])
        return m_prefix[a] < m_prefix[b] ? -1 : 1;
    const size_t lengthA = m_offset[a + 1] - m_offset[a];
    const size_t lengthB = m_offset[b + 1] - m_offset[b];
    if (lengthA <= 8 || lengthB <= 8)
        return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
    const size_t common = std::min(lengthA, lengthB) - 8;
    const int c = std::memcmp(m_bytes.data() + m_offset[a] + 8, m_bytes.data() + m_offset[b] + 8, common);
    if (c != 0)
        return c;
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}
