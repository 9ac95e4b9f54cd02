#pragma once

#include "shell/tabs/ruletab.h"

class KeyFilteredLineEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class UpDown;
struct GlobalSettingsRecord;

// "AlphaNumeric": a numeric or alphabetic sequence, counting up or down,
// inserted before or after the name. The limits come from the settings.
class AlphaNumericTab : public RuleTab {
    Q_OBJECT
public:
    explicit AlphaNumericTab(const GlobalSettingsRecord& settings, QWidget* parent = nullptr);

    void Reset() override;
    void Read(RuleControls& controls) const override;
    // Shows the start and step as the preview's check left them.
    void ShowSequence(const QString& startWith, const QString& increment);

Q_SIGNALS:
    // "&Settings..." was pressed.
    void SettingsRequested();

protected:
    ControlDefaults Defaults() const override;

private:
    void installKeyRules();
    void connectHandlers();
    void optNumeric_Click();
    void optAlphabetic_Click();

    const GlobalSettingsRecord& m_settings;
    QRadioButton* m_optNumeric = nullptr;
    QRadioButton* m_optAlphabetic = nullptr;
    QRadioButton* m_optIncrement = nullptr;
    QRadioButton* m_optDecrement = nullptr;
    KeyFilteredLineEdit* m_txtStartWith = nullptr;
    UpDown* m_udStartWith = nullptr;
    QLabel* m_lblIncrementDecrement = nullptr;
    KeyFilteredLineEdit* m_txtIncrement = nullptr;
    UpDown* m_udIncrement = nullptr;
    KeyFilteredLineEdit* m_txtPadding = nullptr;
    QCheckBox* m_chkInsertBefore = nullptr;
    QCheckBox* m_chkInsertAfter = nullptr;
    QPushButton* m_cmdSettings = nullptr;
    int m_sequenceMaxLength = 0; // from the padding mask; 0: no limit
};
