#pragma once

#include "workflow/rulecontrols.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class Prompter;

// Saved rule sets: a name, the tab and every value of that tab's controls,
// kept in RuleSets.ini beside the settings file, one section per set:
//   [name]
//   Tab=ReplaceRemove
//   Saved=2026-12-24T08:55:00.000Z
//   Filter="*.jpg"
//   optReplace=1
//   txtReplaceThis=" x"
// Keys are the controls' object names; texts are quoted so that their
// spaces survive; option buttons and check boxes are 0 or 1 (a check box
// that can be grayed also 2); lists hold one of their items; dates are
// yyyy-MM-dd.

struct RuleSet {
    QString Name;
    QDateTime Saved; // UTC
    RuleControls Controls; // Tab and that tab's fields as stored
    QString FilterPattern = QStringLiteral("*.*"); // the file list's pattern when it was saved
};

struct RuleSetList {
    QList<RuleSet> Sets; // newest first
    QStringList Skipped; // sets with unknown keys or bad values, in file order
};

// RuleSets.ini in the folder of the settings file.
QString RuleSetsFilePath(const QString& settingsFilePath);

// Every set of the file that reads whole; a missing file has none.
RuleSetList ReadRuleSets(const QString& filePath);
// The set of that name (names match without regard to case); null if none.
const RuleSet* FindRuleSet(const RuleSetList& list, const QString& name);

// Why a name cannot name a set ("" when it can): it must hold something
// besides spaces, no "[" or "]", no line break or other control character,
// and not start with ";" or "#".
QString RuleSetNameProblem(const QString& name);

// Stores controls' tab and the filter pattern under name (replacing a set of
// that name) in one write of the file; false when it cannot be written.
bool SaveRuleSet(const QString& filePath, const QString& name, const RuleControls& controls,
    const QString& filterPattern, const QDateTime& saved);
bool DeleteRuleSet(const QString& filePath, const QString& name);

// The stored keys and values of the controls' tab, without Tab, Saved and
// Filter.
QList<QPair<QString, QString>> RuleSetValues(const RuleControls& controls);
// Sets controls' fields from stored keys of the tab controls.Tab names;
// false with a description of the first unknown key or bad value.
bool ApplyRuleSetValues(const QList<QPair<QString, QString>>& values, RuleControls& controls, QString* error);

// The message that names the sets that were skipped.
QString SkippedRuleSetsMessage(const QStringList& skipped);

// The File menu's rule set commands; every question, refusal and failure
// goes through ask.
// "Save Rule Set...": asks for a name, refuses one that cannot name a set,
// asks before replacing a set of that name, and saves controls and the
// filter pattern under it.
void RunSaveRuleSetCommand(Prompter& ask, const QString& filePath, const RuleControls& controls,
    const QString& filterPattern, const QDateTime& now);
// A set chosen in "Rule Sets", after naming the skipped sets; nullopt (and a
// message) when there is no set of that name.
std::optional<RuleSet> LoadRuleSetAsked(Prompter& ask, const QString& filePath, const QString& name);
// "Delete Rule Set...": lets the user choose one of the saved sets and
// deletes it.
void RunDeleteRuleSetCommand(Prompter& ask, const QString& filePath);
