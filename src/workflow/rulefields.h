#pragma once

#include "workflow/rulecontrols.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// How a rule input is kept: an option button or plain check box (on/off), a
// three-state check box (0, 1, 2), a box's text, a list's item, a date, the
// text of a box of many lines.
enum class RuleInputKind { Flag, Check, Text, Choice, Date, Lines };

// One rule input, as the tab's control shows it and a rule set stores it:
// the control's object name (also its key in RuleSets.ini), its tab, how its
// value is kept and which field of RuleControls holds it. The panels bind
// their controls to it by object name, so a control cannot be read from the
// window but forgotten by the rule sets, or the other way round.
struct RuleInputField {
    const char* ObjectName;
    RuleTabKey Tab;
    RuleInputKind Kind;
    bool RuleControls::*Flag = nullptr;
    int RuleControls::*Check = nullptr;
    QString RuleControls::*Text = nullptr; // Text, Choice and Lines
    QDate RuleControls::*Day = nullptr;
    QStringList (*Choices)(const RuleControls&) = nullptr; // the items a Choice may hold
    bool NameText = false; // the text becomes part of each new name
};

// Every rule input, in the order a rule set is loaded: options and check
// boxes that others follow come before the boxes they change, the date
// source before the parts.
const std::vector<RuleInputField>& RuleInputFields();
// The input whose control has that object name; nullptr for none.
const RuleInputField* RuleInputFieldOf(QStringView objectName);
