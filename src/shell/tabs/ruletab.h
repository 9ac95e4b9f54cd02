#pragma once

#include "workflow/rulecontrols.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

class KeyFilteredLineEdit;
class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class UpDown;

// A new widget with its object name; the other arguments go to its constructor.
template <class Widget, class... Args> Widget* named(const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A rule box.
KeyFilteredLineEdit* newBox(const char* name, QWidget* parent);
// An up-down that counts from start within min..max and writes its value
// into buddy (when there is one) as the program's own text.
UpDown* newUpDown(const char* name, KeyFilteredLineEdit* buddy, int start, int min, int max, const QString& spokenName,
    QWidget* parent);
// A plain-text caption; its buddy is spoken by the caption's words.
QLabel* newLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent);
// A new caption for such a label; its buddy is spoken by the new words.
void setCaption(QLabel* label, const QString& caption);
// Two option buttons that exclude each other.
struct OptionPair {
    QRadioButton* First;
    QRadioButton* Second;
};
OptionPair newOptionPair(const char* firstName, const QString& firstCaption, const char* secondName,
    const QString& secondCaption, QWidget* parent);
// The same pair side by side on a row of their own, placed on row of grid
// across three columns from column on.
OptionPair addOptionRow(QGridLayout* grid, int row, int column, const char* firstName, const QString& firstCaption,
    const char* secondName, const QString& secondCaption);
// A caption, its box and the box's up-down (if any) from column on.
void addBoxRow(
    QGridLayout* grid, int row, int column, QLabel* label, QWidget* box, QWidget* upDown = nullptr, int boxSpan = 1);

// The up-down of a labelled box: its name, spoken name and range.
struct UpDownSpec {
    const char* Name;
    QString SpokenName;
    int Start;
    int Min;
    int Max;
};
// A labelled box as addLabelledBox makes it.
struct LabelledBox {
    QLabel* Label;
    KeyFilteredLineEdit* Box;
    UpDown* Spin; // null without an up-down
};
// Makes the box boxName with its caption labelName (and its up-down, given
// one) inside the grid's widget and places them on row from column on.
LabelledBox addLabelledBox(QGridLayout* grid, int row, int column, const char* boxName, const char* labelName,
    const QString& caption, std::optional<UpDownSpec> upDown = std::nullopt, int boxSpan = 1);

// Changes only what differs, so that handlers run for real changes only.
void setBoxText(KeyFilteredLineEdit* box, const QString& text);

// A list of choices whose items show translated (context "Choices") and
// carry their English caption, which is what rule sets and the rules read.
void addChoiceItems(QComboBox* combo, const QStringList& captions);
QString choiceValue(const QComboBox* combo);
void setChoiceValue(QComboBox* combo, const QString& caption);
// Replaces the box's text as a paste would: characters its key rule refuses
// are left out.
void enterBoxText(KeyFilteredLineEdit* box, const QString& text);
// The text of a box of many lines, "\n" between its lines, every other
// character as it stands; and the same text put into it.
QString plainBoxText(const QPlainTextEdit* box);
void setPlainBoxText(QPlainTextEdit* box, const QString& text);
void setChecked(QAbstractButton* button, bool checked);
// Runs handler whenever button becomes the chosen one.
void onChosen(QAbstractButton* button, QObject* context, std::function<void()> handler);
// The caption of a step box follows the direction: "Increment By" while
// increment is chosen, "Decrement By" while decrement is, and its up-down is
// spoken as the matching one of the two names.
void captionFollowsDirection(QObject* context, const OptionPair& direction, const LabelledBox& step,
    const QString& incrementSpoken, const QString& decrementSpoken);

// The start value of a date box: the date and time at the moment it is set.
struct CurrentDateTime { };
// What a control starts with: nothing (Reset leaves it), a state for an
// option button or a check box, a text for a box or a list, or now.
using ControlDefault = std::variant<std::monostate, bool, QString, CurrentDateTime>;
// Where a control is read into: nowhere, a button's state, a check box's
// value (0 unchecked, 1 checked, 2 grayed), a box's or list's text, a date.
using RuleField = std::variant<std::monostate, bool RuleControls::*, int RuleControls::*, QString RuleControls::*,
    QDate RuleControls::*>;

// One control of a tab: its default, and the field of RuleControls it is
// read into, which SetBindings takes from the one table of rule inputs
// (workflow/rulefields.h) by the control's object name.
struct ControlBinding {
    QWidget* Control;
    ControlDefault Default;
    RuleField Field = {};
};

// One page of the rule tabs: its controls with their key rules and
// dependent-control handlers. Each page lists its controls once, in one
// table that gives the values they start with (at start-up and on Reset
// alike, in the table's order); the fields they are read into come from the
// table of rule inputs that the rule sets store too.
class RuleTab : public QFrame {
    Q_OBJECT
public:
    ~RuleTab() override;

    // Every control back to its default in the table's order, each handler
    // running where a value changes.
    virtual void Reset();
    // This tab's part of the rule inputs, as the controls stand.
    void Read(RuleControls& controls) const;
    // This tab's part of controls into its controls as the user would put it
    // there, in the table's order: each handler runs, and texts pass the
    // boxes' key rules.
    void Write(const RuleControls& controls);
    // The controls that are read into a field of RuleControls, by object name.
    QStringList BoundFieldNames() const;

protected:
    explicit RuleTab(QWidget* parent);
    void SetBindings(QList<ControlBinding> bindings);

private:
    QList<ControlBinding> m_bindings;
};
