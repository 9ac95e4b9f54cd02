#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's fixed choices by name. Each has the captions the user sees,
// in the order of its values; the captions are converted to the typed names
// here and nowhere else.

// The value whose caption is caption (matched exactly), if any.
template <class Choice> std::optional<Choice> ChoiceFromCaption(const QStringList& captions, const QString& caption)
{
    const qsizetype index = captions.indexOf(caption);
    if (index < 0)
        return std::nullopt;
    return static_cast<Choice>(index);
}

// How a name or an extension changes case: "None", "Upper Case",
// "Lower Case", "Proper Case".
enum class CaseChoice { None, Upper, Lower, Proper };
const QStringList& CaseChoiceCaptions();
std::optional<CaseChoice> CaseChoiceFromCaption(const QString& caption);

// The unit of a date step: "Day", "Month", "Year".
enum class DatePeriod { Day, Month, Year };
const QStringList& DatePeriodCaptions();
std::optional<DatePeriod> DatePeriodFromCaption(const QString& caption);
