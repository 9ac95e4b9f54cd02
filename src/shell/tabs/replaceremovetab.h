#pragma once

#include "shell/tabs/ruletab.h"

class KeyFilteredLineEdit;
class QCheckBox;
class QRadioButton;
class UpDown;

// "Replace/Remove": a text replaced with another or removed, from one
// occurrence on for a number of occurrences or everywhere.
class ReplaceRemoveTab : public RuleTab {
    Q_OBJECT
public:
    explicit ReplaceRemoveTab(QWidget* parent = nullptr);

    void Read(RuleControls& controls) const override;

protected:
    ControlDefaults Defaults() const override;

private:
    void chkAllOccurance_Click();

    QRadioButton* m_optReplace = nullptr;
    QRadioButton* m_optRemove = nullptr;
    KeyFilteredLineEdit* m_txtReplaceThis = nullptr;
    KeyFilteredLineEdit* m_txtReplaceWith = nullptr;
    QCheckBox* m_chkCaseSensitive = nullptr;
    QCheckBox* m_chkAllOccurance = nullptr;
    QCheckBox* m_chkIncludeExtension = nullptr;
    KeyFilteredLineEdit* m_txtStartOnOccurance = nullptr;
    UpDown* m_udStartOnOccurance = nullptr;
    KeyFilteredLineEdit* m_txtOccuranceCount = nullptr;
    UpDown* m_udOccuranceCount = nullptr;
};
