#include "workflow/rulesets.h"

#include "workflow/rulefields.h"

#include "base/fileops.h"
#include "base/prompter.h"
#include "rules/choices.h"
#include "settings/globalsettings.h"
#include "settings/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTabKey = QStringLiteral("Tab");
const QString kSavedKey = QStringLiteral("Saved");
const QString kFilterKey = QStringLiteral("Filter");

// What a rule box holds at most: QLineEdit's own maxLength, which no rule box
// lowers. A stored text longer than that was never typed into the box.
constexpr qsizetype kBoxMaxLength = 32767;
// A text that goes into a new name as it stands is also bound by what a file
// name can be, in bytes as it is written to the disk.
constexpr qsizetype kNameMaxBytes = 255;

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

// A text of many lines on the one line of its key: "\n" for a line end,
// "\r" for a carriage return, "\\" for a backslash.
QString escapedLines(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// nullopt for a backslash that starts none of the three.
std::optional<QString> unescapedLines(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != u'\\') {
            out += value.at(i);
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value.at(i).unicode()) {
        case u'\\': out += u'\\'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

QString stored(const RuleInputField& f, const RuleControls& c)
{
    switch (f.Kind) {
    case RuleInputKind::Flag: return c.*f.Flag ? QStringLiteral("1") : QStringLiteral("0");
    case RuleInputKind::Check: return QString::number(c.*f.Check);
    case RuleInputKind::Text: return quoted(c.*f.Text);
    case RuleInputKind::Choice: return c.*f.Text;
    case RuleInputKind::Date: return (c.*f.Day).toString(Qt::ISODate);
    case RuleInputKind::Lines: return quoted(escapedLines(c.*f.Text));
    }
    return QString();
}

bool fitsItsBox(const RuleInputField& f, const QString& text)
{
    if (text.size() > kBoxMaxLength)
        return false;
    return !f.NameText || text.size() * 3 <= kNameMaxBytes || EncodeFileName(text).size() <= kNameMaxBytes;
}

bool load(const RuleInputField& f, const QString& value, RuleControls& c)
{
    switch (f.Kind) {
    case RuleInputKind::Flag:
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return false;
        c.*f.Flag = value == QLatin1String("1");
        return true;
    case RuleInputKind::Check:
        if (value.size() != 1 || value.at(0) < u'0' || value.at(0) > u'2')
            return false;
        c.*f.Check = value.at(0).unicode() - u'0';
        return true;
    case RuleInputKind::Text: {
        const QString text = unquoted(value);
        if (!fitsItsBox(f, text))
            return false;
        c.*f.Text = text;
        return true;
    }
    case RuleInputKind::Choice:
        if (!f.Choices(c).contains(value))
            return false;
        c.*f.Text = value;
        return true;
    case RuleInputKind::Date: {
        const QDate day = QDate::fromString(value, Qt::ISODate);
        if (!day.isValid())
            return false;
        c.*f.Day = day;
        return true;
    }
    case RuleInputKind::Lines: {
        const std::optional<QString> text = unescapedLines(unquoted(value));
        if (!text)
            return false;
        c.*f.Text = *text;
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
    for (const RuleInputField& f : RuleInputFields()) {
        if (c.Tab == f.Tab)
            values.append({QString::fromLatin1(f.ObjectName), stored(f, c)});
    }
    return values;
}

bool ApplyRuleSetValues(const QList<QPair<QString, QString>>& values, RuleControls& c, QString* error)
{
    // Stored values are taken in the order of the fields, so that a list
    // whose items depend on another value sees that value first.
    RuleControls result = c;
    qsizetype used = 0;
    for (const RuleInputField& f : RuleInputFields()) {
        if (result.Tab != f.Tab)
            continue;
        const QString key = QString::fromLatin1(f.ObjectName);
        const auto it = std::find_if(
            values.cbegin(), values.cend(), [&](const QPair<QString, QString>& v) { return sameName(v.first, key); });
        if (it == values.cend())
            continue;
        ++used;
        if (!load(f, it->second, result)) {
            // A value too long to be one is not repeated whole in the message.
            const QString shown = it->second.size() > 64 ? it->second.left(64) + QStringLiteral("...") : it->second;
            *error = QCoreApplication::translate("RuleSets", "\"%1\" is not a value of %2.").arg(shown, key);
            return false;
        }
    }
    if (used != values.size()) {
        for (const QPair<QString, QString>& value : values) {
            const QString& key = value.first;
            const bool known
                = std::any_of(RuleInputFields().cbegin(), RuleInputFields().cend(), [&](const RuleInputField& f) {
                      return result.Tab == f.Tab && sameName(key, QString::fromLatin1(f.ObjectName));
                  });
            if (!known) {
                *error = QCoreApplication::translate("RuleSets", "\"%1\" is not a key of the tab %2.")
                             .arg(key, RuleTabKeyText(result.Tab));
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
                set.FilterPattern = unquoted(key.second).left(kBoxMaxLength + 1);
            else
                values.append(key);
        }
        set.Saved = QDateTime::fromString(saved, Qt::ISODateWithMs);
        const std::optional<RuleTabKey> tabKey = RuleTabKeyFromText(tab);
        if (tabKey)
            set.Controls.Tab = *tabKey;
        QString error;
        if (!RuleSetNameProblem(set.Name).isEmpty() || !tabKey || !set.Saved.isValid()
            || set.FilterPattern.size() > kBoxMaxLength || !ApplyRuleSetValues(values, set.Controls, &error)) {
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
        return QCoreApplication::translate("RuleSets", "A rule set needs a name.");
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return QCoreApplication::translate("RuleSets", "A rule set name cannot start with \";\" or \"#\".");
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            return QCoreApplication::translate("RuleSets", "A rule set name cannot hold \"[\", \"]\" or a line break.");
    }
    return QString();
}

bool SaveRuleSet(const QString& filePath, const QString& name, const RuleControls& controls,
    const QString& filterPattern, const QDateTime& saved)
{
    QList<QPair<QString, QString>> keys {{kTabKey, RuleTabKeyText(controls.Tab)},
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
    return QCoreApplication::translate("RuleSets", "These rule sets could not be read and were skipped: %1.")
        .arg(names.join(QStringLiteral(", ")));
}

namespace {
void reportUnwritable(Prompter& ask, const QString& fixed, const QString& filePath)
{
    ask.Message(fixed + kTwoBreaks
            + QCoreApplication::translate("RuleSets", "\"%1\" cannot be written.")
                  .arg(QDir::toNativeSeparators(filePath)),
        kAppTitle, Prompter::Icon::Critical);
}
} // namespace

void RunSaveRuleSetCommand(Prompter& ask, const QString& filePath, const RuleControls& controls,
    const QString& filterPattern, const QDateTime& now)
{
    const std::optional<QString> typed
        = ask.AskText(QStringLiteral("dlgSaveRuleSet"), QCoreApplication::translate("RuleSets", "Rule set &name:"),
            QCoreApplication::translate("RuleSets", "Save Rule Set"));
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
        const Prompter::Answer answer = ask.Message(
            QCoreApplication::translate("RuleSets", "A rule set named \"%1\" already exists.").arg(existing->Name)
                + kTwoBreaks + QCoreApplication::translate("RuleSets", "Do you want to replace it?"),
            kAppTitle, Prompter::Icon::Information, Prompter::Buttons::YesNoDefaultNo);
        if (answer != Prompter::Answer::Yes)
            return;
    }
    if (!SaveRuleSet(filePath, name, controls, filterPattern, now))
        reportUnwritable(ask, QCoreApplication::translate("RuleSets", "Unable to save the rule set."), filePath);
}

std::optional<RuleSet> LoadRuleSetAsked(Prompter& ask, const QString& filePath, const QString& name)
{
    const RuleSetList list = ReadRuleSets(filePath);
    if (!list.Skipped.isEmpty())
        ask.Message(SkippedRuleSetsMessage(list.Skipped), kAppTitle, Prompter::Icon::Information);
    const RuleSet* set = FindRuleSet(list, name);
    if (!set) {
        ask.Message(QCoreApplication::translate("RuleSets", "There is no rule set named \"%1\".").arg(name), kAppTitle,
            Prompter::Icon::Information);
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
        ask.Message(QCoreApplication::translate("RuleSets", "No rule set has been saved."), kAppTitle,
            Prompter::Icon::Information);
        return;
    }
    const std::optional<QString> chosen = ask.ChooseItem(QStringLiteral("dlgDeleteRuleSet"),
        QCoreApplication::translate("RuleSets", "&Rule set to delete:"),
        QCoreApplication::translate("RuleSets", "Delete Rule Set"), names);
    if (!chosen || !names.contains(*chosen))
        return;
    if (!DeleteRuleSet(filePath, *chosen))
        reportUnwritable(ask, QCoreApplication::translate("RuleSets", "Unable to delete the rule set."), filePath);
}
