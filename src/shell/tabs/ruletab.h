#pragma once

#include "workflow/rulecontrols.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class KeyFilteredLineEdit;
class QAbstractButton;
class QGridLayout;
class QLabel;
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
// Two option buttons that exclude each other.
void newOptionPair(QRadioButton*& first, const char* firstName, const QString& firstCaption, QRadioButton*& second,
    const char* secondName, const QString& secondCaption, QWidget* parent);
// The same pair side by side on a row of their own.
QWidget* newOptionRow(QRadioButton*& first, const char* firstName, const QString& firstCaption, QRadioButton*& second,
    const char* secondName, const QString& secondCaption, QWidget* parent);
// A caption, its box and the box's up-down (if any) from column on.
void addBoxRow(
    QGridLayout* grid, int row, int column, QLabel* label, QWidget* box, QWidget* upDown = nullptr, int boxSpan = 1);

// Changes only what differs, so that handlers run for real changes only.
void setBoxText(KeyFilteredLineEdit* box, const QString& text);
void setChecked(QAbstractButton* button, bool checked);
// Runs handler whenever button becomes the chosen one.
void onChosen(QAbstractButton* button, QObject* context, std::function<void()> handler);

// One control and the value it starts with: a bool for an option button or a
// check box, a text for a box or a list, a date-time for a date box.
struct ControlDefault {
    QWidget* Control;
    QVariant Value;
};
using ControlDefaults = QList<ControlDefault>;

// One page of the rule tabs: its controls with their key rules and
// dependent-control handlers, the values it starts with (at start-up and on
// Reset alike) and the reading of its controls into RuleControls.
class RuleTab : public QFrame {
    Q_OBJECT
public:
    ~RuleTab() override;

    // Every control back to its default in the order of Defaults(), each
    // handler running where a value changes.
    virtual void Reset();
    // This tab's part of the rule inputs, as the controls stand.
    virtual void Read(RuleControls& controls) const = 0;

protected:
    explicit RuleTab(QWidget* parent);
    virtual ControlDefaults Defaults() const = 0;
};
