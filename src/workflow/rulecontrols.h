#pragma once

#include "rules/generators.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The rule tabs, in the order of the tab strip.
enum class RuleTabKey { AlphaNumeric, InsertDelete, ReplaceRemove, PrefixSuffix, Date, General, Template, List };
inline constexpr int kRuleTabCount = 8;
// The tabs' keys ("AlphaNumeric", "InsertDelete", ...) and captions
// ("AlphaNumeric", "Insert/Delete", ...), in the order of RuleTabKey.
const QStringList& RuleTabKeys();
const QStringList& RuleTabCaptions();
// The tab with that key (matched exactly), if any.
std::optional<RuleTabKey> RuleTabKeyFromText(const QString& key);
QString RuleTabKeyText(RuleTabKey tab);
// The tab whose controls make arguments of this rule.
RuleTabKey RuleTabOf(const RuleArgs& args);

// The rule inputs of the tabs as the main window reads them from its
// controls, untouched: texts as typed, option buttons and check boxes as
// states. The window fills it; everything that converts it is testable
// without a window.
struct RuleControls {
    // The selected tab; its key text ("AlphaNumeric", ...) only where the
    // controls meet a file or the command line (RuleTabKeyText).
    RuleTabKey Tab = RuleTabKey::AlphaNumeric;

    bool OptNumeric = true; // false: "Alphabetic"
    bool OptDecrement = false;
    bool ChkInsertBefore = false;
    bool ChkInsertAfter = false;
    QString TxtStartWith, TxtIncrement, TxtPadding;

    bool OptInsert = true; // false: "Delete"
    QString TxtInsText, TxtInsCharPos, TxtDelFromChar, TxtDelNoOfChars;

    bool OptReplace = true; // false: "Remove"
    QString TxtReplaceThis, TxtReplaceWith;
    int ChkCaseSensitive = 0; // 0 unchecked, 1 checked, 2 grayed
    int ChkAllOccurance = 0;
    bool ChkIncludeExtension = false;
    bool ChkRegularExpression = false;
    QString TxtStartOnOccurance, TxtOccuranceCount;

    QString TxtPrefix, TxtSuffix;

    QDate DtpStartDate;
    bool OptDtDecrement = false;
    QString TxtDtIncrementBy, CmbPeriod;
    QString CmbDtPart1, TxtSep1, CmbDtPart2, TxtSep2, CmbDtPart3;
    QString TxtDtPrefix, TxtDtSuffix;
    QString CmbDtSource = QStringLiteral("Running Date"); // or "File Modified", "Date Taken"

    QString CmbNewFileNameFormat, CmbExtensionFormat;
    bool ChkRemoveExtension = false;
    bool ChkReverseFileName = false;

    QString TxtTemplate;

    // The new names, one a line ("\n" between lines).
    QString TxtNewNames;
    bool ChkLinesIncludeExtension = false;
};

// Converts the controls of the selected tab into the arguments of its rule,
// with the defaults and conversions of the preview and the sub-folder walk
// (trimmed texts, "1" and "256" for empty boxes, Decimal and 16-bit). False
// with a description in *error when a text does not convert.
bool ConvertRuleControls(const RuleControls& controls, RuleArgs& args, QString* error);

// The items of the date part lists, in the order the lists show them; the
// time parts follow them where a file's own date is used.
QStringList DatePartChoices();
QStringList TimePartChoices();

// The items of "Date Source", the default first.
QStringList DateSourceChoices();
// The source an item of "Date Source" names; nullopt for any other text.
std::optional<DateSource> DateSourceOf(const QString& item);

// The preview's input check for the selected tab: may shorten TxtStartWith and
// TxtIncrement to the padding mask's length; returns the validation message
// to show ("" when the preview may run).
QString ValidateRuleInput(RuleControls& controls);

// True when the controls ask for a regular expression that does not compile:
// such a preview plans nothing, so the plan of an earlier one is dropped too.
bool HasInvalidExpression(const RuleControls& controls);
