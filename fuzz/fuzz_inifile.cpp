// The INI reader and writer on random file contents with random section and
// key names: nothing crashes, a read returns at most capacity - 1 characters,
// and a write of one key leaves every other key readable as before and its
// own key readable as written. Then the same for a whole section written in
// one go and removed again, and the section list of the file is read.
// The same file is read as rule sets, with a value that may be stretched to
// 64 KB, twice what a box holds: every set read holds only texts its boxes
// can hold, and its preview keeps no new name longer than the generators keep
// (four times what a file name can be).

#include "rules/generators.h"
#include "rules/names.h"
#include "settings/inifile.h"
#include "workflow/rulecontrols.h"
#include "workflow/rulesets.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>

#include <climits>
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

// Two listed files, "a.txt" and "b".
FileStore twoFiles()
{
    FileStore store;
    const qint32 folder = store.AddFolder(QStringLiteral("/"));
    for (const char* name : {"a.txt", "b"}) {
        const FileId id = store.Add(folder, name);
        store.SetExtension(id, GetExtension(QString::fromLatin1(name)));
    }
    return store;
}

// A set whose one value is chunk repeated to about 2^stretch bytes.
std::string stretchedSet(const std::string& tabAndKey, const std::string& chunk, int stretch)
{
    std::string value;
    const size_t wanted = size_t(1) << stretch;
    while (!chunk.empty() && value.size() < wanted)
        value += chunk;
    return "\n[Long]\nSaved=2026-12-21T09:00:00.000Z\n" + tabAndKey + "=\"" + value + "\"\n";
}

void checkRuleSets(const QString& path)
{
    const FileStore store = twoFiles();
    const std::vector<FileId> files {0, 1};
    for (const RuleSet& set : ReadRuleSets(path).Sets) {
        if (set.FilterPattern.size() > 32767)
            std::abort();
        for (const QPair<QString, QString>& value : RuleSetValues(set.Controls)) {
            if (value.second.size() > 32767 + 2)
                std::abort();
        }
        RuleArgs args;
        QString error;
        if (!ConvertRuleControls(set.Controls, args, &error))
            continue;
        PlanMade made;
        RunPreviewGenerator(made, store, files, SequenceLimits(), args);
        for (qint32 i = 1; i <= made.Plan.Count(); ++i) {
            if (made.Plan.NewFile(i).size() > 4 * (NAME_MAX + 1) + 1)
                std::abort();
        }
    }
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
    const int stretch = in.ConsumeIntegralInRange<int>(0, 16);
    const char* const tabsAndKeys[]
        = {"Tab=PrefixSuffix\ntxtPrefix", "Tab=PrefixSuffix\ntxtSuffix", "Tab=InsertDelete\ntxtInsText",
            "Tab=ReplaceRemove\ntxtReplaceThis", "Tab=ReplaceRemove\ntxtReplaceWith", "Tab=Date\ntxtDtPrefix",
            "Tab=AlphaNumeric\ntxtStartWith", "Tab=AlphaNumeric\ntxtPadding", "Tab=PrefixSuffix\nFilter"};
    const std::string tabAndKey = tabsAndKeys[in.ConsumeIntegralInRange<size_t>(0, std::size(tabsAndKeys) - 1)];
    const std::string chunk = in.ConsumeRandomLengthString(8);
    const std::string file = in.ConsumeRemainingBytesAsString();

    const QString& path = settingsPath();
    const auto put = [&path](const std::string& contents) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write(contents.data(), qint64(contents.size())) == qint64(contents.size());
    };
    // The rule-set reader takes the file with the long value; the checks of
    // the INI reader below, which read and rewrite the file many times, take
    // it without, so that a run stays about as fast as before.
    if (stretch > 0) {
        if (!put(file + stretchedSet(tabAndKey, chunk, stretch)))
            return 0;
        checkRuleSets(path);
    }
    if (!put(file))
        return 0;
    checkRuleSets(path);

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
