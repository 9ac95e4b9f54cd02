#include "rules/choices.h"

const QStringList& CaseChoiceCaptions()
{
    static const QStringList captions = {QStringLiteral("None"), QStringLiteral("Upper Case"),
        QStringLiteral("Lower Case"), QStringLiteral("Proper Case")};
    return captions;
}

std::optional<CaseChoice> CaseChoiceFromCaption(const QString& caption)
{
    return ChoiceFromCaption<CaseChoice>(CaseChoiceCaptions(), caption);
}

const QStringList& DatePeriodCaptions()
{
    static const QStringList captions = {QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year")};
    return captions;
}

std::optional<DatePeriod> DatePeriodFromCaption(const QString& caption)
{
    return ChoiceFromCaption<DatePeriod>(DatePeriodCaptions(), caption);
}
