// Every rule's step over a few random file names with random inputs, either
// as arguments or as the texts typed into the rule boxes (regular
// expressions and each file's own date and time included). Nothing crashes; a
// run that succeeds plans exactly the checked files, in order, under their
// own names; a run that fails says the preview's failure, or nothing when the
// rule refused. The folder loop over the same files plans, as moves, exactly
// the records whose names change and fails where the preview fails.

#include "base/fileops.h"
#include "fuzzfiles.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "workflow/rulecontrols.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Code units that stand for bytes which are not UTF-8 (DecodeFileName).
qsizetype strayBytes(const QString& s)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            ++n;
    }
    return n;
}

QString text(FuzzedDataProvider& in, size_t maxLength)
{
    return FuzzText(in, maxLength);
}

// Names as the file list gives them: raw bytes decoded, usually with a dot.
QString fileName(FuzzedDataProvider& in)
{
    const std::string bytes = in.ConsumeRandomLengthString(24);
    QString name = DecodeFileName(QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (in.ConsumeBool())
        name += QStringLiteral(".txt");
    return name;
}

QString oneOf(FuzzedDataProvider& in, std::initializer_list<const char*> choices)
{
    const std::vector<const char*> v(choices);
    return QString::fromLatin1(v.at(in.ConsumeIntegralInRange<size_t>(0, v.size() - 1)));
}

QString caseChoice(FuzzedDataProvider& in)
{
    return oneOf(in, {"None", "Upper Case", "Lower Case", "Proper Case", "?"});
}

QString datePart(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? oneOf(in, {"", "d", "dd", "ddd", "dddd", "M", "MM", "MMM", "MMMM", "yy", "yyyy", "h"})
                            : text(in, 6);
}

RuleControls controls(FuzzedDataProvider& in)
{
    RuleControls c;
    c.Tab = RuleTabKey(in.ConsumeIntegralInRange<int>(0, kRuleTabCount - 1));
    c.OptNumeric = in.ConsumeBool();
    c.OptDecrement = in.ConsumeBool();
    c.ChkInsertBefore = in.ConsumeBool();
    c.ChkInsertAfter = in.ConsumeBool();
    c.TxtStartWith = text(in, 12);
    c.TxtIncrement = text(in, 8);
    c.TxtPadding = text(in, 8);
    c.OptInsert = in.ConsumeBool();
    c.TxtInsText = text(in, 8);
    c.TxtInsCharPos = text(in, 7);
    c.TxtDelFromChar = text(in, 7);
    c.TxtDelNoOfChars = text(in, 7);
    c.OptReplace = in.ConsumeBool();
    c.TxtReplaceThis = text(in, 6);
    c.TxtReplaceWith = text(in, 6);
    c.ChkCaseSensitive = in.ConsumeIntegralInRange(0, 2);
    c.ChkAllOccurance = in.ConsumeIntegralInRange(0, 2);
    c.TxtStartOnOccurance = text(in, 7);
    c.TxtOccuranceCount = text(in, 7);
    c.TxtPrefix = text(in, 8);
    c.TxtSuffix = text(in, 8);
    c.DtpStartDate = QDate(
        in.ConsumeIntegralInRange(1, 10000), in.ConsumeIntegralInRange(1, 12), in.ConsumeIntegralInRange(1, 31));
    c.OptDtDecrement = in.ConsumeBool();
    c.TxtDtIncrementBy = text(in, 7);
    c.CmbPeriod = in.ConsumeBool() ? oneOf(in, {"Days", "Months", "Years"}) : text(in, 3);
    c.CmbDtPart1 = datePart(in);
    c.TxtSep1 = text(in, 3);
    c.CmbDtPart2 = datePart(in);
    c.TxtSep2 = text(in, 3);
    c.CmbDtPart3 = datePart(in);
    c.TxtDtPrefix = text(in, 6);
    c.TxtDtSuffix = text(in, 6);
    c.CmbNewFileNameFormat = caseChoice(in);
    c.CmbExtensionFormat = caseChoice(in);
    c.ChkRemoveExtension = in.ConsumeBool();
    c.ChkReverseFileName = in.ConsumeBool();
    c.ChkRegularExpression = in.ConsumeBool();
    c.CmbDtSource = oneOf(in, {"Running Date", "File Modified", "Date Taken", "?"});
    return c;
}

// The files' own dates: one moment for every file, or none to be had.
class FuzzDates : public FileDateSource {
public:
    QDateTime FileDate(const QString&) const override { return moment; }
    QDateTime moment;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    SequenceLimits limits;
    limits.MinNumVal = in.ConsumeIntegralInRange<qint16>(0, 9);
    limits.MaxNumVal = in.ConsumeIntegralInRange<qint16>(0, 9);
    limits.MinAlphVal = in.ConsumeBool() ? text(in, 1) : QStringLiteral("a");
    limits.MaxAlphVal = in.ConsumeBool() ? text(in, 1) : QStringLiteral("z");

    FuzzFiles files;
    const int count = in.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < count; ++i) {
        const QString name = fileName(in);
        files.Add(name, in.ConsumeBool());
    }

    RuleControls c = controls(in);
    const QString validation = ValidateRuleInput(c);
    if (!validation.isEmpty())
        return 0;
    RuleArgs args;
    QString error;
    if (!ConvertRuleControls(c, args, &error)) {
        if (error.isEmpty())
            std::abort(); // a refused conversion always says why
        return 0;
    }

    if (auto* date = std::get_if<DateArgs>(&args); date && date->Source != DateSource::RunningDate) {
        auto dates = std::make_shared<FuzzDates>();
        if (in.ConsumeBool())
            dates->moment = QDateTime(QDate(in.ConsumeIntegralInRange(1, 10000), in.ConsumeIntegralInRange(1, 12),
                                          in.ConsumeIntegralInRange(1, 31)),
                QTime(in.ConsumeIntegralInRange(0, 23), in.ConsumeIntegralInRange(0, 59),
                    in.ConsumeIntegralInRange(0, 59)));
        date->FileDates = dates;
    }

    const QString previewFailure = QStringLiteral("Unable to generate new file name.\r\n\r\n");
    PlanMade made;
    made.LastErrorText = QStringLiteral("stale");
    const bool previewed = RunPreviewGenerator(made, files.store, files.checked, limits, args);
    if (previewed ? !made.LastErrorText.isEmpty()
                  : !made.LastErrorText.isEmpty() && !made.LastErrorText.startsWith(previewFailure))
        std::abort();
    const CFiles& plan = made.Plan;
    if (previewed && size_t(plan.Count()) != files.checked.size())
        std::abort();
    if (size_t(plan.Count()) > files.checked.size())
        std::abort();
    size_t fault = 0;
    std::vector<FolderPlan::Move> expected;
    for (qint32 i = 1; i <= plan.Count(); ++i) {
        const CFile f = plan.Item(i);
        if (f.File != files.checked[size_t(i - 1)] || files.store.Name(f.File) != files.names[f.File])
            std::abort();
        const bool faulted = fault < made.Faults.size() && made.Faults[fault].first == i;
        if (faulted)
            ++fault;
        else if (plan.RawNewFile(i) != files.store.RawName(f.File))
            expected.push_back({f.File, f.NewFile});
    }
    if (fault != made.Faults.size())
        std::abort();

    // The folder loop names the same files alike, up to the same failure;
    // the List rule's lines are for the grid's files alone.
    FolderPlan moves;
    const bool named = RunFolderGenerator(moves, files.store, files.checked, limits, args);
    if (std::holds_alternative<ListArgs>(args)) {
        if (named || !moves.Moves.empty() || moves.LastErrorText.isEmpty())
            std::abort();
        return 0;
    }
    if (moves.Moves.size() != expected.size() || moves.Faults != qint64(made.Faults.size()))
        std::abort();
    for (size_t m = 0; m < expected.size(); ++m) {
        const FolderPlan::Move& move = moves.Moves[m];
        if (move.File != expected[m].File || EncodeFileName(move.NewName) != EncodeFileName(expected[m].NewName))
            std::abort();
        // Case conversion and reversal keep every byte that is not UTF-8 in
        // the name the rule makes (the plan holds its bytes, which may then
        // read as other characters: reversed, two stray bytes can be UTF-8).
        if (const auto* general = std::get_if<GeneralArgs>(&args)) {
            const QString& old = files.names[move.File];
            const QString kept = general->RemoveExtension ? BaseName(old).value_or(old) : old;
            if (strayBytes(move.NewName) != strayBytes(kept))
                std::abort();
        }
    }
    if (previewed && (!named || !moves.LastErrorText.isEmpty()))
        std::abort();
    const QString folderFailure = QStringLiteral("Unable to rename sub folder files.\r\n\r\n");
    if (!previewed && made.LastErrorText.isEmpty() && (named || !moves.LastErrorText.isEmpty()))
        std::abort(); // a refusal refuses both
    if (!previewed && !made.LastErrorText.isEmpty()
        && (!moves.LastErrorText.startsWith(folderFailure)
            || moves.LastErrorText.mid(folderFailure.size()) != made.LastErrorText.mid(previewFailure.size())))
        std::abort();
    return 0;
}
