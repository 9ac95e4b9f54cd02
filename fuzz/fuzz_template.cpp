// The template parser and step over random patterns (built from pieces of
// real tokens, fallbacks, counter resets and random text), random names and
// random file values, with either split of names. Nothing crashes; a pattern
// that does not parse says where; a preview plans exactly the checked rows,
// a row lacking a value keeps its name, no value a file holds puts "/", NUL
// or another control character into a name (the pattern's own text and the
// names may), and a template without [Ext] keeps each name's extension. The
// folder loop leaves the files lacking a value out of its moves and counts
// them.

#include "fuzzfiles.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "rules/nametemplate.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString text(FuzzedDataProvider& in, size_t maxLength)
{
    return FuzzText(in, maxLength);
}

QString pattern(FuzzedDataProvider& in)
{
    static const char* const pieces[] = {"[", "]", "[[", "]]", "|", ":", ",", "-", "Name", "Ext", "N", "Folder",
        "Modified", "Taken", "Make", "Camera", "Width", "Height", "Artist", "Album", "Title", "Genre", "Year", "Track",
        "Disc", "upper", "lower", "title", "ascii", "safe", "1", "0", "-3", "999999999999999", "YYYY", "MMM", "hh", "é",
        "Æ", "東", "?", "folder", "name", "\n", "\u202e"};
    QString out;
    const int n = in.ConsumeIntegralInRange(0, 16);
    for (int i = 0; i < n; ++i)
        out += in.ConsumeBool() ? QString::fromUtf8(pieces[in.ConsumeIntegralInRange<size_t>(0, std::size(pieces) - 1)])
                                : text(in, 4);
    return out;
}

// One set of values for every file, each present or not.
class FuzzValues : public FileValueSource {
public:
    QVariant Value(const QString&, FileValue which) const override { return values.at(size_t(which)); }
    std::vector<QVariant> values;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    SetExtensionAtLastDot(in.ConsumeBool());
    const QString source = pattern(in);
    FuzzFiles files;
    const int count = in.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < count; ++i) {
        QString name = text(in, 16);
        name.remove(QLatin1Char('/'));
        name.remove(QChar(0));
        // The names' own control characters are theirs to keep; the check
        // below is for the values'.
        if (in.ConsumeBool())
            name.removeIf([](QChar c) { return IsControlInName(c.unicode()); });
        files.Add(name, in.ConsumeBool());
    }
    auto values = std::make_shared<FuzzValues>();
    for (int v = 0; v < kFileValueCount; ++v) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: values->values.emplace_back(); break;
        case 1: values->values.emplace_back(text(in, 8)); break;
        case 2: values->values.emplace_back(in.ConsumeIntegral<qint64>()); break;
        default:
            values->values.emplace_back(
                QDateTime::fromSecsSinceEpoch(in.ConsumeIntegralInRange<qint64>(-1, 1LL << 36)));
        }
    }

    QString error;
    const std::optional<NameTemplate> parsed = NameTemplate::Parse(source, &error);
    if (!parsed && !error.contains(QStringLiteral(" at position ")))
        std::abort(); // every refusal says where

    const TemplateArgs args {source, values};
    PlanMade made;
    const bool done = RunPreviewGenerator(made, files.store, files.checked, SequenceLimits(), args);
    if (!done) {
        if (parsed && !source.isEmpty() && made.LastErrorText.isEmpty())
            std::abort();
        return 0;
    }
    if (!parsed)
        std::abort(); // a pattern that does not parse never previews
    const auto hasControl = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return IsControlInName(c.unicode()); });
    };
    const bool controlsFromPattern = hasControl(source);
    const CFiles& plan = made.Plan;
    if (size_t(plan.Count()) != files.checked.size())
        std::abort();
    size_t fault = 0;
    size_t changed = 0;
    for (qint32 i = 1; i <= plan.Count(); ++i) {
        const CFile f = plan.Item(i);
        const QString& old = files.names[f.File];
        if (f.File != files.checked[size_t(i - 1)] || files.store.Name(f.File) != old)
            std::abort();
        const bool faulted = fault < made.Faults.size() && made.Faults[fault].first == i;
        if (faulted) {
            ++fault;
            if (f.NewFile != old || made.Faults[fault - 1].second.isEmpty())
                std::abort();
        } else {
            if (!source.contains(QLatin1Char('/')) && !source.contains(QChar(0))
                && (f.NewFile.contains(QLatin1Char('/')) || f.NewFile.contains(QChar(0))))
                std::abort();
            if (!controlsFromPattern && !hasControl(old) && hasControl(f.NewFile))
                std::abort();
            // Without [Ext] the template makes the base name: the old
            // extension follows it.
            if (!parsed->MakesWholeName() && BaseName(old) && f.NewFile.size() < 4 * (NAME_MAX + 1)
                && !f.NewFile.endsWith(QLatin1Char('.') + GetExtension(old)))
                std::abort();
        }
        if (!faulted && plan.RawNewFile(i) != files.store.RawName(f.File))
            ++changed;
    }
    if (fault != made.Faults.size())
        std::abort();
    FolderPlan moves;
    if (!RunFolderGenerator(moves, files.store, files.checked, SequenceLimits(), args) || !moves.LastErrorText.isEmpty()
        || moves.Faults != qint64(fault) || moves.Moves.size() != changed)
        std::abort();
    return 0;
}
