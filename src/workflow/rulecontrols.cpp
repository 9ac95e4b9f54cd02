#include "workflow/rulecontrols.h"

#include "workflow/namelist.h"

#include "rules/choices.h"
#include "rules/graphemes.h"
#include "rules/regexreplace.h"
#include "rules/textconv.h"

#include <QCoreApplication>

namespace {

const QStringList kTabKeys = {QStringLiteral("AlphaNumeric"), QStringLiteral("InsertDelete"),
    QStringLiteral("ReplaceRemove"), QStringLiteral("PrefixSuffix"), QStringLiteral("Date"), QStringLiteral("General"),
    QStringLiteral("Template"), QStringLiteral("List")};
// The captions in English; the window shows them translated (context "RuleTabs").
const QStringList kTabCaptions = {QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "AlphaNumeric")),
    QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "Insert/Delete")),
    QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "Replace/Remove")),
    QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "Prefix/Suffix")),
    QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "Date")), QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "General")),
    QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "Template")), QStringLiteral(QT_TRANSLATE_NOOP("RuleTabs", "List"))};

// A trimmed box that is empty reads as its default text.
QString boxText(const QString& text, const QString& fallback)
{
    const QString trimmed = TrimSpaces(text);
    return trimmed.isEmpty() ? fallback : trimmed;
}

bool toInt16(const QString& text, qint16* value, QString* error)
{
    const std::optional<qint16> converted = ToInt16(text, error);
    if (converted)
        *value = *converted;
    return converted.has_value();
}

bool toDecimal(const QString& text, Decimal* value, QString* error)
{
    const std::optional<Decimal> converted = ToDecimal(text, error);
    if (converted)
        *value = *converted;
    return converted.has_value();
}

const QString one = QStringLiteral("1");

// The inputs the numeric and the alphabetic sequence share.
template <class SequenceArgs> SequenceArgs withSequenceOptions(SequenceArgs a, const RuleControls& c)
{
    a.PaddingMask = c.TxtPadding;
    a.Decrement = c.OptDecrement;
    a.InsertBefore = c.ChkInsertBefore;
    a.InsertAfter = c.ChkInsertAfter;
    return a;
}

} // namespace

const QStringList& RuleTabKeys()
{
    return kTabKeys;
}

const QStringList& RuleTabCaptions()
{
    return kTabCaptions;
}

std::optional<RuleTabKey> RuleTabKeyFromText(const QString& key)
{
    return ChoiceFromCaption<RuleTabKey>(kTabKeys, key);
}

QString RuleTabKeyText(RuleTabKey tab)
{
    return kTabKeys.at(static_cast<qsizetype>(tab));
}

bool ConvertRuleControls(const RuleControls& c, RuleArgs& args, QString* error)
{
    QString description;
    QString* const err = error ? error : &description;
    switch (c.Tab) {
    case RuleTabKey::AlphaNumeric: {
        if (c.OptNumeric) {
            NumericArgs a;
            if (!toDecimal(boxText(c.TxtStartWith, one), &a.Start, err)
                || !toDecimal(boxText(c.TxtIncrement, one), &a.Step, err))
                return false;
            args = withSequenceOptions(a, c);
        } else {
            AlphabeticArgs a;
            a.Start = TrimSpaces(c.TxtStartWith);
            if (!toInt16(boxText(c.TxtIncrement, one), &a.Step, err))
                return false;
            args = withSequenceOptions(a, c);
        }
        break;
    }
    case RuleTabKey::InsertDelete: {
        if (c.OptInsert) {
            InsertArgs a;
            a.Text = c.TxtInsText;
            if (!toInt16(boxText(c.TxtInsCharPos, one), &a.Position, err))
                return false;
            args = a;
        } else {
            DeleteArgs a;
            if (!toInt16(boxText(c.TxtDelFromChar, one), &a.FromPosition, err)
                || !toInt16(boxText(c.TxtDelNoOfChars, QStringLiteral("256")), &a.Count, err))
                return false;
            args = a;
        }
        break;
    }
    case RuleTabKey::ReplaceRemove: {
        ReplaceRemoveArgs a;
        a.Find = c.TxtReplaceThis;
        a.Replacement = c.OptReplace ? c.TxtReplaceWith : QString();
        a.CaseSensitive = c.ChkCaseSensitive != 0;
        a.RegularExpression = c.ChkRegularExpression;
        a.IncludeExtension = c.ChkIncludeExtension;
        if (c.ChkAllOccurance == 1) {
            a.StartOccurrence = 1;
            a.OccurrenceCount = -1;
        } else if (!toInt16(boxText(c.TxtStartOnOccurance, one), &a.StartOccurrence, err)
            || !toInt16(boxText(c.TxtOccuranceCount, one), &a.OccurrenceCount, err)) {
            return false;
        }
        args = a;
        break;
    }
    case RuleTabKey::PrefixSuffix: {
        args = PrefixSuffixArgs {c.TxtPrefix, c.TxtSuffix};
        break;
    }
    case RuleTabKey::Date: {
        DateArgs a;
        const std::optional<DateSource> source = DateSourceOf(c.CmbDtSource);
        if (!source) {
            *err = QCoreApplication::translate("RuleControls", "\"%1\" is not a date source.").arg(c.CmbDtSource);
            return false;
        }
        a.Source = *source;
        a.Start = c.DtpStartDate;
        // With a file's own date the step is not used, so its box is not read.
        if (a.Source == DateSource::RunningDate && !toInt16(c.TxtDtIncrementBy, &a.Step, err))
            return false;
        a.Period = c.CmbPeriod.left(1);
        a.Part1 = c.CmbDtPart1;
        a.Sep1 = c.TxtSep1;
        a.Part2 = c.CmbDtPart2;
        a.Sep2 = c.TxtSep2;
        a.Part3 = c.CmbDtPart3;
        a.Prefix = c.TxtDtPrefix;
        a.Suffix = c.TxtDtSuffix;
        a.Decrement = c.OptDtDecrement;
        args = a;
        break;
    }
    case RuleTabKey::General: {
        args = GeneralArgs {c.CmbNewFileNameFormat, c.CmbExtensionFormat, c.ChkRemoveExtension, c.ChkReverseFileName};
        break;
    }
    case RuleTabKey::Template: {
        args = TemplateArgs {c.TxtTemplate};
        break;
    }
    case RuleTabKey::List: {
        args = ListArgs {SplitNameLines(c.TxtNewNames), c.ChkLinesIncludeExtension};
        break;
    }
    }
    return true;
}

QString ValidateRuleInput(RuleControls& c)
{
    switch (c.Tab) {
    case RuleTabKey::AlphaNumeric: {
        if (!c.TxtPadding.isEmpty()) {
            const qsizetype n = GraphemeCount(c.TxtPadding);
            const Graphemes start(c.TxtStartWith);
            if (n < start.Count())
                c.TxtStartWith = start.Left(n);
            c.TxtIncrement = Graphemes(c.TxtIncrement).Left(n);
        }
        return QString();
    }
    case RuleTabKey::InsertDelete: {
        if (c.OptInsert && c.TxtInsText.isEmpty())
            return QCoreApplication::translate("RuleControls", "Insert String must be entered.");
        return QString();
    }
    case RuleTabKey::ReplaceRemove: {
        if (c.TxtReplaceThis.isEmpty())
            return QCoreApplication::translate("RuleControls", "Replace this text must be entered.");
        if (c.ChkRegularExpression)
            return RegexReplacer::PatternError(c.TxtReplaceThis);
        return QString();
    }
    case RuleTabKey::Template: {
        if (c.TxtTemplate.isEmpty())
            return QCoreApplication::translate("RuleControls", "Template must be entered.");
        return QString();
    }
    case RuleTabKey::PrefixSuffix:
    case RuleTabKey::Date:
    case RuleTabKey::General:
    case RuleTabKey::List: break;
    }
    return QString();
}

bool HasInvalidExpression(const RuleControls& c)
{
    return c.Tab == RuleTabKey::ReplaceRemove && c.ChkRegularExpression && !c.TxtReplaceThis.isEmpty()
        && !RegexReplacer::PatternError(c.TxtReplaceThis).isEmpty();
}

QStringList DateSourceChoices()
{
    return {QStringLiteral("Running Date"), QStringLiteral("File Modified"), QStringLiteral("Date Taken")};
}

std::optional<DateSource> DateSourceOf(const QString& item)
{
    static const DateSource sources[] = {DateSource::RunningDate, DateSource::FileModified, DateSource::DateTaken};
    const qsizetype index = DateSourceChoices().indexOf(item);
    if (index < 0)
        return std::nullopt;
    return sources[index];
}

QStringList DatePartChoices()
{
    return {QStringLiteral("None"), QStringLiteral("D"), QStringLiteral("DD"), QStringLiteral("DDD"),
        QStringLiteral("DDDD"), QStringLiteral("M"), QStringLiteral("MM"), QStringLiteral("MMM"),
        QStringLiteral("MMMM"), QStringLiteral("Y"), QStringLiteral("YY"), QStringLiteral("YYY"),
        QStringLiteral("YYYY")};
}

QStringList TimePartChoices()
{
    return {QStringLiteral("hh"), QStringLiteral("nn"), QStringLiteral("ss")};
}

RuleTabKey RuleTabOf(const RuleArgs& args)
{
    if (std::holds_alternative<NumericArgs>(args) || std::holds_alternative<AlphabeticArgs>(args))
        return RuleTabKey::AlphaNumeric;
    if (std::holds_alternative<InsertArgs>(args) || std::holds_alternative<DeleteArgs>(args))
        return RuleTabKey::InsertDelete;
    if (std::holds_alternative<PrefixSuffixArgs>(args))
        return RuleTabKey::PrefixSuffix;
    if (std::holds_alternative<ReplaceRemoveArgs>(args))
        return RuleTabKey::ReplaceRemove;
    if (std::holds_alternative<DateArgs>(args))
        return RuleTabKey::Date;
    if (std::holds_alternative<GeneralArgs>(args))
        return RuleTabKey::General;
    if (std::holds_alternative<TemplateArgs>(args))
        return RuleTabKey::Template;
    return RuleTabKey::List;
}
