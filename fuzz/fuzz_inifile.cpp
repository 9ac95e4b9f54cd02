// The INI reader and writer on random file contents with random section and
// key names: nothing crashes, a read returns at most capacity - 1 characters,
// and a write of one key leaves every other key readable as before and its
// own key readable as written. Then the same for a whole section written in
// one go and removed again, and the section list of the file is read.

#include "settings/inifile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A folder of this process on a memory file system where one exists, since
// every write syncs its file.
const QString& settingsPath()
{
    static const QString path = []() -> QString {
        QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        base += QStringLiteral("/torvane-fuzz-ini-") + QString::number(::getpid());
        QDir().mkpath(base);
        static QString folder;
        folder = base;
        std::atexit([] { QDir(folder).removeRecursively(); });
        return base + QStringLiteral("/Settings.ini");
    }();
    return path;
}

// Names a hand-edited file and the program can share: no line breaks, no
// brackets, "=", comment starts or surrounding blanks.
bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace())
        return false;
    for (QChar c : name) {
        if (c == u'[' || c == u']' || c == u'=' || c == u';' || c == u'#' || c == u'\r' || c == u'\n'
            || c == QChar::ReplacementCharacter || c.isSpace() || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString text(FuzzedDataProvider& in, size_t maxLength)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxLength));
}

QString spacesTrimmed(const QString& s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = text(in, 12);
    const QString key = text(in, 12);
    const QString otherSection = text(in, 12);
    const QString otherKey = text(in, 12);
    const QString value = text(in, 40);
    const int capacity = in.ConsumeIntegralInRange<int>(0, 600);
    const std::string file = in.ConsumeRemainingBytesAsString();

    const QString& path = settingsPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(file.data(), qint64(file.size()));
    }

    const QString read = ReadProfileString(section, key, QStringLiteral("default"), capacity, path);
    if (read.size() > qMax(0, capacity - 1))
        std::abort();

    const int whole = 1 << 24;
    const QString missing = QStringLiteral("\x01missing");
    const QString otherBefore = ReadProfileString(otherSection, otherKey, missing, whole, path);
    const QString sameSectionBefore = ReadProfileString(section, otherKey, missing, whole, path);

    WriteProfileString(section, key, value, path);

    if (!isPlainName(section) || !isPlainName(key))
        return 0;
    QString expected = value;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected.at(i) == u'\r' || expected.at(i) == u'\n') {
            expected.truncate(i);
            break;
        }
    }
    expected = spacesTrimmed(expected);
    if (ReadProfileString(section, key, missing, whole, path) != expected)
        std::abort();
    const bool sameKey = otherKey.compare(key, Qt::CaseInsensitive) == 0;
    if (!sameKey && ReadProfileString(section, otherKey, missing, whole, path) != sameSectionBefore)
        std::abort();
    const bool otherSectionDiffers = otherSection.compare(section, Qt::CaseInsensitive) != 0;
    if (otherSectionDiffers && ReadProfileString(otherSection, otherKey, missing, whole, path) != otherBefore)
        std::abort();

    // The section as a whole: its keys are the ones written, other sections
    // keep theirs, and after its removal none of its keys is left.
    if (!WriteProfileSection(section, {{key, value}, {otherKey, value}}, path))
        std::abort();
    if (ReadProfileString(section, key, missing, whole, path) != expected)
        std::abort();
    if (otherSectionDiffers && ReadProfileString(otherSection, otherKey, missing, whole, path) != otherBefore)
        std::abort();
    (void)ReadProfileSections(path);
    if (!RemoveProfileSection(section, path))
        std::abort();
    if (ReadProfileString(section, key, missing, whole, path) != missing)
        std::abort();
    if (otherSectionDiffers && ReadProfileString(otherSection, otherKey, missing, whole, path) != otherBefore)
        std::abort();
    return 0;
}
