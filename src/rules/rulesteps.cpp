#include "rules/rulesteps.h"

#include <QCoreApplication>

#include "rules/datepattern.h"
#include "rules/graphemes.h"
#include "rules/nametemplate.h"
#include "rules/ruletext.h"
#include "rules/sequences.h"
#include "rules/textconv.h"

namespace {

QString searchFailedText()
{
    return QCoreApplication::translate(
        "RuleSteps", "No sequence value within the limits was found in %n steps.", nullptr, kMaxSequenceSearch);
}

bool fail(QString* error, const QString& description)
{
    if (error)
        *error = description;
    return false;
}

QString joinSequence(const QString& seq, const QString& base, bool insertBefore, bool insertAfter)
{
    QString result = seq;
    if (insertAfter)
        result = result + base;
    if (insertBefore)
        result = base + result;
    return result;
}

int firstCode(const QString& text)
{
    const QList<uint> codes = text.left(2).toUcs4();
    return codes.isEmpty() ? 0 : static_cast<int>(codes.front());
}

} // namespace

bool NumericStep::Prepare(QString*)
{
    m_mask = TrimSpaces(m_args.PaddingMask);
    m_floor = Decimal::FromInt(m_limits.MinNumVal);
    m_current = m_args.Start < m_floor ? m_floor : m_args.Start;
    return true;
}

bool NumericStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    const QString seq = PadSequence(m_current.ToString(), m_mask);
    *newName = file.Join(joinSequence(seq, file.Base, m_args.InsertBefore, m_args.InsertAfter));
    return true;
}

bool NumericStep::Advance(QString* error)
{
    const bool defaultLimits = m_limits.MinNumVal == 0 && m_limits.MaxNumVal == 9;
    if (!defaultLimits && m_limits.MinNumVal > m_limits.MaxNumVal)
        return fail(error, searchFailedText()); // no digit lies within the limits
    const Decimal n = m_args.Step.IsPositive() ? m_args.Step : Decimal::FromInt(1);
    for (int tries = 0; tries < kMaxSequenceSearch; ++tries) {
        const std::optional<Decimal> next = m_args.Decrement ? m_current.Minus(n) : m_current.Plus(n);
        if (!next)
            return fail(error,
                QCoreApplication::translate(
                    "RuleSteps", "Overflow: the sequence value lies outside the decimal range."));
        const bool clamped = *next < m_floor;
        m_current = clamped ? m_floor : *next;
        const QString text = m_current.ToString();
        bool isNumber = true;
        if (IsValidNumericValue(text, m_limits, &isNumber))
            return true;
        if (!isNumber)
            return fail(error, QStringLiteral("\"%1\" cannot be checked against the digit limits.").arg(text));
        if (clamped)
            return fail(error, searchFailedText()); // every further try lands on the same floor
    }
    return fail(error, searchFailedText());
}

bool AlphabeticStep::Prepare(QString*)
{
    m_mask = TrimSpaces(m_args.PaddingMask);
    m_current = TrimSpaces(m_args.Start).isEmpty() ? m_limits.MinAlphVal : m_args.Start;
    return true;
}

bool AlphabeticStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    const QString seq = PadSequence(m_current, m_mask);
    *newName = file.Join(joinSequence(seq, file.Base, m_args.InsertBefore, m_args.InsertAfter));
    return true;
}

bool AlphabeticStep::Advance(QString* error)
{
    const bool defaultLimits = m_limits.MinAlphVal == QLatin1String("a") && m_limits.MaxAlphVal == QLatin1String("z");
    if (!defaultLimits && firstCode(m_limits.MinAlphVal) > firstCode(m_limits.MaxAlphVal))
        return fail(error, searchFailedText());
    const qint16 n = m_args.Step > 0 ? m_args.Step : qint16(1);
    for (int tries = 0; tries < kMaxSequenceSearch; ++tries) {
        std::optional<QString> next
            = m_args.Decrement ? DecrementAlphaValue(m_current, n, error) : IncrementAlphaValue(m_current, n, error);
        if (!next)
            return false;
        m_current = next->isEmpty() && m_args.Decrement ? m_limits.MinAlphVal : *next;
        if (IsValidAlphaValue(m_current, m_limits))
            return true;
    }
    return fail(error, searchFailedText());
}

bool InsertStep::Refuses() const
{
    return m_args.Text.isEmpty() || m_args.Position < 1;
}

bool InsertStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    const Graphemes base(file.Base);
    const qsizetype cut = m_args.Position - 1;
    *newName = file.Join(base.Left(cut) + m_args.Text + base.From(cut));
    return true;
}

bool DeleteStep::NewName(const FileNameParts& file, QString* newName, QString* error) const
{
    if (m_args.FromPosition < 1)
        return fail(error,
            QCoreApplication::translate("RuleSteps", "The position %1 is less than 1.").arg(m_args.FromPosition));
    const std::optional<qint16> resume = CheckedAdd16(m_args.FromPosition, m_args.Count);
    if (!resume)
        return fail(error, OverflowText());
    if (*resume < 1)
        return fail(error, QCoreApplication::translate("RuleSteps", "The position %1 is less than 1.").arg(*resume));
    const Graphemes base(file.Base);
    *newName = file.Join(base.Left(m_args.FromPosition - 1) + base.From(*resume - 1));
    return true;
}

PrefixSuffixStep::PrefixSuffixStep(const PrefixSuffixArgs& args)
    : m_prefix(TrimSpaces(args.Prefix))
    , m_suffix(TrimSpaces(args.Suffix))
{
}

bool PrefixSuffixStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    *newName = file.Join(m_prefix + file.Base + m_suffix);
    return true;
}

bool ReplaceRemoveStep::Prepare(QString* error)
{
    return !m_args.RegularExpression || m_regex.Compile(m_args.Find, m_args.Replacement, m_args.CaseSensitive, error);
}

bool ReplaceRemoveStep::NewName(const FileNameParts& file, QString* newName, QString* error) const
{
    // With the extension included the result is the whole new name, whatever
    // dots it has left; the conflict check judges it as any other name.
    const QString& text = m_args.IncludeExtension ? file.Name : file.Base;
    const auto finish
        = [&](const QString& replaced) { *newName = m_args.IncludeExtension ? replaced : file.Join(replaced); };
    if (m_args.RegularExpression) {
        const std::optional<QString> replaced = m_regex.Replace(text, m_args.StartOccurrence, m_args.OccurrenceCount);
        if (!replaced)
            return fail(error,
                QCoreApplication::translate("RuleSteps", "The regular expression is too complex for %1.")
                    .arg(file.Name));
        finish(*replaced);
        return true;
    }
    const std::optional<QString> replaced = ReplaceOccurrences(text, m_args.Find, m_args.Replacement,
        m_args.StartOccurrence, m_args.OccurrenceCount, m_args.CaseSensitive, error);
    if (!replaced)
        return false;
    finish(*replaced);
    return true;
}

bool DateStep::Prepare(QString* error)
{
    m_pattern = BuildDatePattern(m_args.Part1, m_args.Sep1, m_args.Part2, m_args.Sep2, m_args.Part3);
    if (m_args.Source != DateSource::RunningDate) {
        if (!m_args.FileDates)
            return fail(error, QCoreApplication::translate("RuleSteps", "The files' own dates were not read."));
        return true;
    }
    m_period = m_args.Period.toUpper();
    m_current = m_args.Start;
    if (!IsInDateRange(m_current))
        return fail(error,
            QCoreApplication::translate("RuleSteps", "The date lies outside 1 January 100 to 31 December 9999."));
    return true;
}

bool DateStep::NewName(const FileNameParts& file, QString* newName, QString* error) const
{
    if (m_args.Source != DateSource::RunningDate) {
        const QDateTime moment = m_args.FileDates->FileDate(file.Folder, file.Name);
        if (!moment.isValid() || !IsInDateRange(moment.date()))
            return fail(error,
                QCoreApplication::translate("RuleSteps", "No date could be read for the file \"%1\".").arg(file.Name));
        *newName = file.Join(m_args.Prefix + FormatDateTimePattern(moment, m_pattern, m_locale) + m_args.Suffix);
        return true;
    }
    *newName = file.Join(m_args.Prefix + FormatDatePattern(m_current, m_pattern, m_locale) + m_args.Suffix);
    return true;
}

bool DateStep::Advance(QString* error)
{
    if (m_args.Source != DateSource::RunningDate)
        return true; // each file has its own date
    const std::optional<qint16> n
        = m_args.Decrement ? CheckedAdd16(0, -static_cast<int>(m_args.Step)) : std::optional<qint16>(m_args.Step);
    if (!n)
        return fail(error, OverflowText());
    if (m_period == QLatin1String("D"))
        m_current = m_current.addDays(*n);
    else if (m_period == QLatin1String("M"))
        m_current = m_current.addMonths(*n);
    else if (m_period == QLatin1String("Y"))
        m_current = m_current.addYears(*n);
    else
        return fail(error, QStringLiteral("\"%1\" is not a period (D, M or Y).").arg(m_args.Period));
    if (!IsInDateRange(m_current))
        return fail(error,
            QCoreApplication::translate("RuleSteps", "The date lies outside 1 January 100 to 31 December 9999."));
    return true;
}

bool GeneralStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    QString base = m_args.ReverseName ? ReverseCharacters(file.Base) : file.Base;
    base = ConvertCase(base, m_args.NameCase);
    if (m_args.RemoveExtension)
        *newName = base;
    else
        *newName = file.Join(base, ConvertCase(file.Extension, m_args.ExtensionCase));
    return true;
}

bool TemplateStep::Prepare(QString* error)
{
    std::optional<NameTemplate> parsed = NameTemplate::Parse(m_args.Template, error);
    if (!parsed)
        return false;
    m_template = std::move(*parsed);
    if (m_template.FileValuesUsed() != 0 && !m_args.Values)
        return fail(error, QCoreApplication::translate("RuleSteps", "The files' own values were not read."));
    m_modifiers = std::make_shared<const TemplateModifiers>();
    m_counted.assign(size_t(std::count_if(m_template.Parts().begin(), m_template.Parts().end(),
                         [](const TemplatePart& p) { return p.PartKind == TemplatePart::Kind::Counter; })),
        0);
    m_named = false;
    m_lastFolder = 0;
    m_lastRest.clear();
    return true;
}

namespace {

QString zeroPadded(qint64 n, qint64 width)
{
    QString digits = QString::number(n < 0 ? -n : n);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// One value of the file as the template writes it; nullopt when the file
// lacks it.
std::optional<QString> valueText(const FileValueSource& values, const FileNameParts& file, FileValue which,
    const TemplatePart& part, const QLocale& locale)
{
    const QVariant v = values.Value(file.Folder, file.Name, which);
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return FormatTemplateDate(v.toDateTime(), part.Text, locale);
    if (part.Width > 0 && v.typeId() == QMetaType::LongLong)
        return zeroPadded(v.toLongLong(), part.Width);
    return v.toString();
}

} // namespace

std::optional<QString> TemplateStep::Output(const FileNameParts& file) const
{
    std::vector<bool> restarted;
    QString rest;
    return build(file, &restarted, &rest);
}

std::optional<QString> TemplateStep::build(const FileNameParts& file, std::vector<bool>* restarted, QString* rest) const
{
    m_fault.clear();
    const std::vector<TemplatePart>& parts = m_template.Parts();
    // Every piece but the counters first: a counter that starts again with
    // the rest of the name must know it.
    std::vector<QString> pieces(parts.size());
    rest->clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        const TemplatePart& part = parts[i];
        QString value;
        switch (part.PartKind) {
        case TemplatePart::Kind::Literal:
            pieces[i] = part.Text;
            *rest += part.Text;
            continue;
        case TemplatePart::Kind::Counter: continue;
        case TemplatePart::Kind::Name:
            if (part.First <= 1 && part.Second < 0) {
                value = file.Base;
            } else {
                const Graphemes chars(file.Base);
                value = Graphemes(chars.From(part.First - 1)).Left(part.Second < 0 ? chars.Count() : part.Second);
            }
            break;
        case TemplatePart::Kind::Ext: value = file.HasDot ? file.Extension : QString(); break;
        case TemplatePart::Kind::File: {
            std::optional<QString> text = valueText(*m_args.Values, file, part.Value, part, m_locale);
            for (size_t k = 0; !text && k < part.Fallbacks.size(); ++k)
                text = valueText(*m_args.Values, file, part.Fallbacks[k], part, m_locale);
            if (!text) {
                m_fault = MissingValueText(part.Value);
                return std::nullopt;
            }
            // What a file holds is cleaned before the modifiers see it, and again after them.
            value = FileValueText(*text);
            break;
        }
        }
        for (const TemplateModifier m : part.Modifiers)
            value = m_modifiers->Apply(value, m);
        // After the modifiers: transliteration can make a "/" ("¾" is "3/4").
        pieces[i] = part.PartKind == TemplatePart::Kind::File ? FileValueText(value) : PlainValue(value);
        *rest += pieces[i];
    }
    QString out;
    restarted->assign(m_counted.size(), false);
    size_t counter = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const TemplatePart& part = parts[i];
        if (part.PartKind != TemplatePart::Kind::Counter) {
            out += pieces[i];
            continue;
        }
        const bool again = m_named
            && ((part.Reset == CounterReset::Folder && file.Folder != m_lastFolder)
                || (part.Reset == CounterReset::Name && *rest != m_lastRest));
        (*restarted)[counter] = again;
        QString value = zeroPadded(part.First + (again ? 0 : m_counted[counter]) * part.Second, part.Width);
        for (const TemplateModifier m : part.Modifiers)
            value = m_modifiers->Apply(value, m);
        out += PlainValue(value);
        ++counter;
    }
    return out;
}

bool TemplateStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    std::vector<bool> restarted;
    QString rest;
    const std::optional<QString> out = build(file, &restarted, &rest);
    if (!out) {
        *newName = file.Name;
        return true;
    }
    for (size_t c = 0; c < restarted.size(); ++c) {
        if (restarted[c])
            m_counted[c] = 0;
    }
    m_named = true;
    m_lastFolder = file.Folder;
    m_lastRest = rest;
    *newName = m_template.MakesWholeName() ? *out : file.Join(*out);
    return true;
}

bool TemplateStep::Advance(QString* error)
{
    if (!m_template.UsesCounter())
        return true;
    // START and STEP have at most 15 digits each, so only a very long run
    // could leave 64 bits; the check costs a multiplication per counter.
    size_t counter = 0;
    for (const TemplatePart& part : m_template.Parts()) {
        if (part.PartKind != TemplatePart::Kind::Counter)
            continue;
        qint64& counted = m_counted[counter++];
        if (part.Reset != CounterReset::Never && !m_fault.isEmpty())
            continue; // a file that kept its name takes no number from a counter that starts again
        ++counted;
        qint64 product = 0;
        qint64 sum = 0;
        if (__builtin_mul_overflow(counted, part.Second, &product) || __builtin_add_overflow(part.First, product, &sum))
            return fail(error,
                QCoreApplication::translate("RuleSteps", "Overflow: the counter leaves the range of whole numbers."));
    }
    return true;
}

bool ListStep::NewName(const FileNameParts& file, QString* newName, QString*) const
{
    m_fault.clear();
    *newName = file.Name;
    if (m_line >= m_args.Lines.size()) {
        m_fault = QCoreApplication::translate("RuleSteps", "no line for this file");
        return true;
    }
    const QString& line = m_args.Lines.at(m_line);
    if (line.isEmpty())
        m_fault = QCoreApplication::translate("RuleSteps", "line %1 is empty").arg(m_line + 1);
    else if (line.contains(QLatin1Char('/')))
        m_fault = QCoreApplication::translate("RuleSteps", "line %1 holds \"/\"").arg(m_line + 1);
    else
        *newName = m_args.LinesIncludeExtension ? line : file.Join(line);
    return true;
}

std::optional<QString> TemplateSampleOutput(
    const QString& pattern, const FileNameParts& file, std::shared_ptr<const FileValueSource> values, QString* why)
{
    TemplateStep step(TemplateArgs {pattern, std::move(values)});
    QString error;
    if (!step.Prepare(&error)) {
        if (why)
            *why = error;
        return std::nullopt;
    }
    std::optional<QString> out = step.Output(file);
    if (!out && why)
        *why = step.Fault();
    return out;
}
