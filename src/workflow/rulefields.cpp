#include "workflow/rulefields.h"

#include "rules/choices.h"

namespace {

RuleInputField flag(const char* key, RuleTabKey tab, bool RuleControls::*member)
{
    RuleInputField f {key, tab, RuleInputKind::Flag};
    f.Flag = member;
    return f;
}
RuleInputField check(const char* key, RuleTabKey tab, int RuleControls::*member)
{
    RuleInputField f {key, tab, RuleInputKind::Check};
    f.Check = member;
    return f;
}
RuleInputField text(const char* key, RuleTabKey tab, QString RuleControls::*member)
{
    RuleInputField f {key, tab, RuleInputKind::Text};
    f.Text = member;
    return f;
}
RuleInputField nameText(const char* key, RuleTabKey tab, QString RuleControls::*member)
{
    RuleInputField f = text(key, tab, member);
    f.NameText = true;
    return f;
}
RuleInputField lines(const char* key, RuleTabKey tab, QString RuleControls::*member)
{
    RuleInputField f {key, tab, RuleInputKind::Lines};
    f.Text = member;
    return f;
}
RuleInputField choice(
    const char* key, RuleTabKey tab, QString RuleControls::*member, QStringList (*choices)(const RuleControls&))
{
    RuleInputField f {key, tab, RuleInputKind::Choice};
    f.Text = member;
    f.Choices = choices;
    return f;
}

QStringList dateSources(const RuleControls&)
{
    return DateSourceChoices();
}
QStringList periods(const RuleControls&)
{
    return DatePeriodCaptions();
}
QStringList cases(const RuleControls&)
{
    return CaseChoiceCaptions();
}
// The time parts are items of the part lists only with a file's own date.
QStringList dateParts(const RuleControls& c)
{
    QStringList parts = DatePartChoices();
    if (c.CmbDtSource != DateSourceChoices().constFirst())
        parts += TimePartChoices();
    return parts;
}

} // namespace

const std::vector<RuleInputField>& RuleInputFields()
{
    static const std::vector<RuleInputField> all = [] {
        using C = RuleControls;
        using T = RuleTabKey;
        RuleInputField date {"dtpStartDate", T::Date, RuleInputKind::Date};
        date.Day = &C::DtpStartDate;
        return std::vector<RuleInputField> {
            flag("optNumeric", T::AlphaNumeric, &C::OptNumeric),
            flag("optDecrement", T::AlphaNumeric, &C::OptDecrement),
            flag("chkInsertBefore", T::AlphaNumeric, &C::ChkInsertBefore),
            flag("chkInsertAfter", T::AlphaNumeric, &C::ChkInsertAfter),
            nameText("txtStartWith", T::AlphaNumeric, &C::TxtStartWith),
            text("txtIncrement", T::AlphaNumeric, &C::TxtIncrement),
            nameText("txtPadding", T::AlphaNumeric, &C::TxtPadding),

            flag("optInsert", T::InsertDelete, &C::OptInsert),
            nameText("txtInsText", T::InsertDelete, &C::TxtInsText),
            text("txtInsCharPos", T::InsertDelete, &C::TxtInsCharPos),
            text("txtDelFromChar", T::InsertDelete, &C::TxtDelFromChar),
            text("txtDelNoOfChars", T::InsertDelete, &C::TxtDelNoOfChars),

            flag("optReplace", T::ReplaceRemove, &C::OptReplace),
            flag("chkRegularExpression", T::ReplaceRemove, &C::ChkRegularExpression),
            check("chkCaseSensitive", T::ReplaceRemove, &C::ChkCaseSensitive),
            check("chkAllOccurance", T::ReplaceRemove, &C::ChkAllOccurance),
            flag("chkIncludeExtension", T::ReplaceRemove, &C::ChkIncludeExtension),
            text("txtReplaceThis", T::ReplaceRemove, &C::TxtReplaceThis),
            nameText("txtReplaceWith", T::ReplaceRemove, &C::TxtReplaceWith),
            text("txtStartOnOccurance", T::ReplaceRemove, &C::TxtStartOnOccurance),
            text("txtOccuranceCount", T::ReplaceRemove, &C::TxtOccuranceCount),

            nameText("txtPrefix", T::PrefixSuffix, &C::TxtPrefix),
            nameText("txtSuffix", T::PrefixSuffix, &C::TxtSuffix),

            choice("cmbDtSource", T::Date, &C::CmbDtSource, dateSources),
            date,
            flag("optDtDecrement", T::Date, &C::OptDtDecrement),
            text("txtDtIncrementBy", T::Date, &C::TxtDtIncrementBy),
            choice("cmbPeriod", T::Date, &C::CmbPeriod, periods),
            choice("cmbDtPart1", T::Date, &C::CmbDtPart1, dateParts),
            nameText("txtSep1", T::Date, &C::TxtSep1),
            choice("cmbDtPart2", T::Date, &C::CmbDtPart2, dateParts),
            nameText("txtSep2", T::Date, &C::TxtSep2),
            choice("cmbDtPart3", T::Date, &C::CmbDtPart3, dateParts),
            nameText("txtDtPrefix", T::Date, &C::TxtDtPrefix),
            nameText("txtDtSuffix", T::Date, &C::TxtDtSuffix),

            choice("cmbNewFileNameFormat", T::General, &C::CmbNewFileNameFormat, cases),
            choice("cmbExtensionFormat", T::General, &C::CmbExtensionFormat, cases),
            flag("chkRemoveExtension", T::General, &C::ChkRemoveExtension),
            flag("chkReverseFileName", T::General, &C::ChkReverseFileName),

            text("txtTemplate", T::Template, &C::TxtTemplate),

            flag("chkLinesIncludeExtension", T::List, &C::ChkLinesIncludeExtension),
            lines("txtNewNames", T::List, &C::TxtNewNames),
        };
    }();
    return all;
}

const RuleInputField* RuleInputFieldOf(QStringView objectName)
{
    for (const RuleInputField& f : RuleInputFields())
        if (objectName == QLatin1String(f.ObjectName))
            return &f;
    return nullptr;
}
