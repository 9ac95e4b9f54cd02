// The template parser and step over random patterns (built from pieces of
// real tokens, fallbacks, counter resets and random text), random names and
// random file values, with either split of names. Nothing crashes; a pattern
// that does not parse says where; a preview plans exactly the checked rows,
// a row lacking a value keeps its name, no value a file holds puts "/", NUL
// or another control character into a name (the pattern's own text and the
// names may), and a template without [Ext] keeps each name's extension.

#include "fuzzrows.h"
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
    FuzzRows rows;
    const int count = in.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < count; ++i) {
        QString name = text(in, 16);
        name.remove(QLatin1Char('/'));
        name.remove(QChar(0));
        // The names' own control characters are theirs to keep; the check
        // below is for the values'.
        if (in.ConsumeBool())
            name.removeIf([](QChar c) { return IsControlInName(c.unicode()); });
        rows.names.push_back(name);
        rows.checked.push_back(in.ConsumeBool());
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

    RenameSession session;
    const bool done = PreviewTemplate(session, rows, TemplateArgs {source, values});
    if (!done) {
        if (parsed && !source.isEmpty() && session.LastErrorText.isEmpty())
            std::abort();
        return 0;
    }
    if (!parsed)
        std::abort(); // a pattern that does not parse never previews
    const auto hasControl = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return IsControlInName(c.unicode()); });
    };
    const bool controlsFromPattern = hasControl(source);
    qint32 planned = 0;
    size_t fault = 0;
    for (int r = 1; r < rows.Rows(); ++r) {
        if (!rows.IsRowChecked(r))
            continue;
        ++planned;
        if (planned > session.Plan.Count())
            std::abort();
        const CFile& f = session.Plan.Item(planned);
        if (f.RowLocation != r || f.OriginalFile != rows.FileNameCell(r))
            std::abort();
        const bool faulted = fault < session.PlanFaults.size() && session.PlanFaults[fault].first == planned;
        if (faulted) {
            ++fault;
            if (f.NewFile != f.OriginalFile || session.PlanFaults[fault - 1].second.isEmpty())
                std::abort();
        } else {
            if (!source.contains(QLatin1Char('/')) && !source.contains(QChar(0))
                && (f.NewFile.contains(QLatin1Char('/')) || f.NewFile.contains(QChar(0))))
                std::abort();
            if (!controlsFromPattern && !hasControl(f.OriginalFile) && hasControl(f.NewFile))
                std::abort();
            // Without [Ext] the template makes the base name: the old
            // extension follows it.
            if (!parsed->MakesWholeName() && BaseName(f.OriginalFile) && f.NewFile.size() < 4 * (NAME_MAX + 1)
                && !f.NewFile.endsWith(QLatin1Char('.') + GetExtension(f.OriginalFile)))
                std::abort();
        }
    }
    if (planned != session.Plan.Count() || fault != session.PlanFaults.size())
        std::abort();
    return 0;
}
