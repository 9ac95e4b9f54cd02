// Any bytes a file name may hold decode to a text that encodes back to the
// same bytes, so a listed name is always renamed by its real name.

#include "base/fileops.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = DecodeFileName(bytes);
    if (EncodeFileName(name) != bytes)
        std::abort();
    // Valid UTF-8 reads exactly as Qt reads it.
    const QString qt = QString::fromUtf8(bytes);
    if (!qt.contains(QChar::ReplacementCharacter) && qt != name)
        std::abort();
    // A name that encodes to more than 255 bytes is never plain.
    if (IsPlainFileName(name) && bytes.size() > 255)
        std::abort();
    return 0;
}
