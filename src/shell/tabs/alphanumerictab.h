#pragma once

#include "shell/tabs/ruletab.h"

struct GlobalSettingsRecord;

// "AlphaNumeric": a numeric or alphabetic sequence, counting up or down,
// inserted before or after the name. The limits come from the settings.
class AlphaNumericTab : public RuleTab {
    Q_OBJECT
public:
    explicit AlphaNumericTab(const GlobalSettingsRecord& settings, QWidget* parent = nullptr);

    // The defaults, and the start value's lower bound from the settings.
    void Reset() override;
    // Shows the start and step as the preview's check left them.
    void ShowSequence(const QString& startWith, const QString& increment);

Q_SIGNALS:
    // "&Settings..." was pressed.
    void SettingsRequested();

private:
    const GlobalSettingsRecord& m_settings;
    LabelledBox m_startWith {};
    LabelledBox m_increment {};
};
