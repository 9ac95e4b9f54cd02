#include "workflow/rulesets.h"

#include "rules/choices.h"
#include "rules/records/prompter.h"
#include "settings/globalsettings.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTabKey = QStringLiteral("Tab");
const QString kSavedKey = QStringLiteral("Saved");
const QString kFilterKey = QStringLiteral("Filter");

enum class Kind { Flag, Check, Text, Choice, Date };

// One stored control: its key, the tab it is on, how its value is written
// and which field of RuleControls holds it.
struct Field {
    const char* Key;
    const char* Tab;
    Kind Type;
    bool RuleControls::*Flag = nullptr;
    int RuleControls::*Check = nullptr;
    QString RuleControls::*Text = nullptr;
    QDate RuleControls::*Day = nullptr;
    QStringList (*Choices)(const RuleControls&) = nullptr;
};

Field flag(const char* key, const char* tab, bool RuleControls::*member)
{
    Field f {key, tab, Kind::Flag};
    f.Flag = member;
    return f;
}
Field check(const char* key, const char* tab, int RuleControls::*member)
{
    Field f {key, tab, Kind::Check};
    f.Check = member;
    return f;
}
Field text(const char* key, const char* tab, QString RuleControls::*member)
{
    Field f {key, tab, Kind::Text};
    f.Text = member;
    return f;
}
Field choice(
    const char* key, const char* tab, QString RuleControls::*member, QStringList (*choices)(const RuleControls&))
{
    Field f {key, tab, Kind::Choice};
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

// In the order a load sets them: options and check boxes that others follow
// come before the boxes they change, the date source before the parts.
const std::vector<Field>& fields()
{
    static const std::vector<Field> all = [] {
        using C = RuleControls;
        Field date {"dtpStartDate", "Date", Kind::Date};
        date.Day = &C::DtpStartDate;
        return std::vector<Field> {
            flag("optNumeric", "AlphaNumeric", &C::OptNumeric),
            flag("optDecrement", "AlphaNumeric", &C::OptDecrement),
            flag("chkInsertBefore", "AlphaNumeric", &C::ChkInsertBefore),
            flag("chkInsertAfter", "AlphaNumeric", &C::ChkInsertAfter),
            text("txtStartWith", "AlphaNumeric", &C::TxtStartWith),
            text("txtIncrement", "AlphaNumeric", &C::TxtIncrement),
            text("txtPadding", "AlphaNumeric", &C::TxtPadding),

            flag("optInsert", "InsertDelete", &C::OptInsert),
            text("txtInsText", "InsertDelete", &C::TxtInsText),
            text("txtInsCharPos", "InsertDelete", &C::TxtInsCharPos),
            text("txtDelFromChar", "InsertDelete", &C::TxtDelFromChar),
            text("txtDelNoOfChars", "InsertDelete", &C::TxtDelNoOfChars),

            flag("optReplace", "ReplaceRemove", &C::OptReplace),
            flag("chkRegularExpression", "ReplaceRemove", &C::ChkRegularExpression),
            check("chkCaseSensitive", "ReplaceRemove", &C::ChkCaseSensitive),
            check("chkAllOccurance", "ReplaceRemove", &C::ChkAllOccurance),
            flag("chkIncludeExtension", "ReplaceRemove", &C::ChkIncludeExtension),
            text("txtReplaceThis", "ReplaceRemove", &C::TxtReplaceThis),
            text("txtReplaceWith", "ReplaceRemove", &C::TxtReplaceWith),
            text("txtStartOnOccurance", "ReplaceRemove", &C::TxtStartOnOccurance),
            text("txtOccuranceCount", "ReplaceRemove", &C::TxtOccuranceCount),

            text("txtPrefix", "PrefixSuffix", &C::TxtPrefix),
            text("txtSuffix", "PrefixSuffix", &C::TxtSuffix),

            choice("cmbDtSource", "Date", &C::CmbDtSource, dateSources),
            date,
            flag("optDtDecrement", "Date", &C::OptDtDecrement),
            text("txtDtIncrementBy", "Date", &C::TxtDtIncrementBy),
            choice("cmbPeriod", "Date", &C::CmbPeriod, periods),
            choice("cmbDtPart1", "Date", &C::CmbDtPart1, dateParts),
            text("txtSep1", "Date", &C::TxtSep1),
            choice("cmbDtPart2", "Date", &C::CmbDtPart2, dateParts),
            text("txtSep2", "Date", &C::TxtSep2),
            choice("cmbDtPart3", "Date", &C::CmbDtPart3, dateParts),
            text("txtDtPrefix", "Date", &C::TxtDtPrefix),
            text("txtDtSuffix", "Date", &C::TxtDtSuffix),

            choice("cmbNewFileNameFormat", "General", &C::CmbNewFileNameFormat, cases),
            choice("cmbExtensionFormat", "General", &C::CmbExtensionFormat, cases),
            flag("chkRemoveExtension", "General", &C::ChkRemoveExtension),
            flag("chkReverseFileName", "General", &C::ChkReverseFileName),
        };
    }();
    return all;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString quoted(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// A quoted text loses its quotes; a hand-written one without them is taken
// as it stands.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

QString stored(const Field& f, const RuleControls& c)
{
    switch (f.Type) {
    case Kind::Flag: return c.*f.Flag ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Check: return QString::number(c.*f.Check);
    case Kind::Text: return quoted(c.*f.Text);
    case Kind::Choice: return c.*f.Text;
    case Kind::Date: return (c.*f.Day).toString(Qt::ISODate);
    }
    return QString();
}

bool load(const Field& f, const QString& value, RuleControls& c)
{
    switch (f.Type) {
    case Kind::Flag:
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return false;
        c.*f.Flag = value == QLatin1String("1");
        return true;
    case Kind::Check:
        if (value.size() != 1 || value.at(0) < u'0' || value.at(0) > u'2')
            return false;
        c.*f.Check = value.at(0).unicode() - u'0';
        return true;
    case Kind::Text: c.*f.Text = unquoted(value); return true;
    case Kind::Choice:
        if (!f.Choices(c).contains(value))
            return false;
        c.*f.Text = value;
        return true;
    case Kind::Date: {
        const QDate day = QDate::fromString(value, Qt::ISODate);
        if (!day.isValid())
            return false;
        c.*f.Day = day;
        return true;
    }
    }
    return false;
}

} // namespace

QString RuleSetsFilePath(const QString& settingsFilePath)
{
    return QFileInfo(settingsFilePath).absolutePath() + QStringLiteral("/RuleSets.ini");
}

QList<QPair<QString, QString>> RuleSetValues(const RuleControls& c)
{
    QList<QPair<QString, QString>> values;
    for (const Field& f : fields()) {
        if (c.TabKey == QLatin1String(f.Tab))
            values.append({QString::fromLatin1(f.Key), stored(f, c)});
    }
    return values;
}

bool ApplyRuleSetValues(const QList<QPair<QString, QString>>& values, RuleControls& c, QString* error)
{
    // Stored values are taken in the order of the fields, so that a list
    // whose items depend on another value sees that value first.
    RuleControls result = c;
    qsizetype used = 0;
    for (const Field& f : fields()) {
        if (result.TabKey != QLatin1String(f.Tab))
            continue;
        const QString key = QString::fromLatin1(f.Key);
        const auto it = std::find_if(
            values.cbegin(), values.cend(), [&](const QPair<QString, QString>& v) { return sameName(v.first, key); });
        if (it == values.cend())
            continue;
        ++used;
        if (!load(f, it->second, result)) {
            *error = QStringLiteral("\"%1\" is not a value of %2.").arg(it->second, key);
            return false;
        }
    }
    if (used != values.size()) {
        for (const QPair<QString, QString>& value : values) {
            const QString& key = value.first;
            const bool known = std::any_of(fields().cbegin(), fields().cend(), [&](const Field& f) {
                return result.TabKey == QLatin1String(f.Tab) && sameName(key, QString::fromLatin1(f.Key));
            });
            if (!known) {
                *error = QStringLiteral("\"%1\" is not a key of the tab %2.").arg(key, result.TabKey);
                return false;
            }
        }
    }
    c = result;
    return true;
}

RuleSetList ReadRuleSets(const QString& filePath)
{
    RuleSetList list;
    for (const ProfileSection& section : ReadProfileSections(filePath)) {
        RuleSet set;
        set.Name = section.Name;
        QList<QPair<QString, QString>> values;
        QString tab;
        QString saved;
        for (const auto& key : section.Keys) {
            if (sameName(key.first, kTabKey))
                tab = key.second;
            else if (sameName(key.first, kSavedKey))
                saved = key.second;
            else if (sameName(key.first, kFilterKey))
                set.FilterPattern = unquoted(key.second);
            else
                values.append(key);
        }
        set.Saved = QDateTime::fromString(saved, Qt::ISODateWithMs);
        set.Controls.TabKey = tab;
        QString error;
        if (!RuleSetNameProblem(set.Name).isEmpty() || !RuleTabKeyFromText(tab) || !set.Saved.isValid()
            || !ApplyRuleSetValues(values, set.Controls, &error)) {
            list.Skipped.append(set.Name);
            continue;
        }
        list.Sets.append(set);
    }
    // Of sets saved within the same millisecond, the one further down the
    // file was added later and comes first.
    std::reverse(list.Sets.begin(), list.Sets.end());
    std::stable_sort(
        list.Sets.begin(), list.Sets.end(), [](const RuleSet& a, const RuleSet& b) { return a.Saved > b.Saved; });
    return list;
}

const RuleSet* FindRuleSet(const RuleSetList& list, const QString& name)
{
    for (const RuleSet& set : list.Sets) {
        if (sameName(set.Name, name))
            return &set;
    }
    return nullptr;
}

QString RuleSetNameProblem(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("A rule set needs a name.");
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return QStringLiteral("A rule set name cannot start with \";\" or \"#\".");
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            return QStringLiteral("A rule set name cannot hold \"[\", \"]\" or a line break.");
    }
    return QString();
}

bool SaveRuleSet(const QString& filePath, const QString& name, const RuleControls& controls,
    const QString& filterPattern, const QDateTime& saved)
{
    QList<QPair<QString, QString>> keys {{kTabKey, controls.TabKey},
        {kSavedKey, saved.toUTC().toString(Qt::ISODateWithMs)}, {kFilterKey, quoted(filterPattern)}};
    keys += RuleSetValues(controls);
    PrepareSettingsFolder(filePath);
    return WriteProfileSection(name.trimmed(), keys, filePath);
}

bool DeleteRuleSet(const QString& filePath, const QString& name)
{
    return RemoveProfileSection(name, filePath);
}

QString SkippedRuleSetsMessage(const QStringList& skipped)
{
    QStringList names;
    for (const QString& name : skipped)
        names.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return QStringLiteral("These rule sets could not be read and were skipped: %1.")
        .arg(names.join(QStringLiteral(", ")));
}

namespace {
void reportUnwritable(Prompter& ask, const QString& fixed, const QString& filePath)
{
    ask.Message(
        fixed + kTwoBreaks + QStringLiteral("\"%1\" cannot be written.").arg(QDir::toNativeSeparators(filePath)),
        kAppTitle, Prompter::Icon::Critical);
}
} // namespace

void RunSaveRuleSetCommand(Prompter& ask, const QString& filePath, const RuleControls& controls,
    const QString& filterPattern, const QDateTime& now)
{
    const std::optional<QString> typed = ask.AskText(
        QStringLiteral("dlgSaveRuleSet"), QStringLiteral("Rule set name:"), QStringLiteral("Save Rule Set"));
    if (!typed)
        return;
    const QString name = typed->trimmed();
    const QString problem = RuleSetNameProblem(name);
    if (!problem.isEmpty()) {
        ask.Message(problem, kAppTitle, Prompter::Icon::Information);
        return;
    }
    // The list outlives the set found in it.
    const RuleSetList list = ReadRuleSets(filePath);
    if (const RuleSet* existing = FindRuleSet(list, name)) {
        const Prompter::Answer answer
            = ask.Message(QStringLiteral("A rule set named \"%1\" already exists.").arg(existing->Name) + kTwoBreaks
                    + QStringLiteral("Do you want to replace it?"),
                kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNo);
        if (answer != Prompter::Answer::Yes)
            return;
    }
    if (!SaveRuleSet(filePath, name, controls, filterPattern, now))
        reportUnwritable(ask, QStringLiteral("Unable to save the rule set."), filePath);
}

std::optional<RuleSet> LoadRuleSetAsked(Prompter& ask, const QString& filePath, const QString& name)
{
    const RuleSetList list = ReadRuleSets(filePath);
    if (!list.Skipped.isEmpty())
        ask.Message(SkippedRuleSetsMessage(list.Skipped), kAppTitle, Prompter::Icon::Information);
    const RuleSet* set = FindRuleSet(list, name);
    if (!set) {
        ask.Message(
            QStringLiteral("There is no rule set named \"%1\".").arg(name), kAppTitle, Prompter::Icon::Information);
        return std::nullopt;
    }
    return *set;
}

void RunDeleteRuleSetCommand(Prompter& ask, const QString& filePath)
{
    const RuleSetList list = ReadRuleSets(filePath);
    if (!list.Skipped.isEmpty())
        ask.Message(SkippedRuleSetsMessage(list.Skipped), kAppTitle, Prompter::Icon::Information);
    QStringList names;
    for (const RuleSet& set : list.Sets)
        names.append(set.Name);
    if (names.isEmpty()) {
        ask.Message(QStringLiteral("No rule set has been saved."), kAppTitle, Prompter::Icon::Information);
        return;
    }
    const std::optional<QString> chosen = ask.ChooseItem(QStringLiteral("dlgDeleteRuleSet"),
        QStringLiteral("Rule set to delete:"), QStringLiteral("Delete Rule Set"), names);
    if (!chosen || !names.contains(*chosen))
        return;
    if (!DeleteRuleSet(filePath, *chosen))
        reportUnwritable(ask, QStringLiteral("Unable to delete the rule set."), filePath);
}
