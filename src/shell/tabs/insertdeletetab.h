#pragma once

#include "shell/tabs/ruletab.h"

class KeyFilteredLineEdit;
class QGroupBox;
class QRadioButton;
class UpDown;

// "Insert/Delete": a text inserted at a character position, or a run of
// characters deleted; only the chosen one's frame is enabled.
class InsertDeleteTab : public RuleTab {
    Q_OBJECT
public:
    explicit InsertDeleteTab(QWidget* parent = nullptr);

    void Read(RuleControls& controls) const override;

protected:
    ControlDefaults Defaults() const override;

private:
    void optInsert_Click();
    void optDelete_Click();

    QRadioButton* m_optInsert = nullptr;
    QRadioButton* m_optDelete = nullptr;
    QGroupBox* m_fmeInsert = nullptr;
    QGroupBox* m_fmeDelete = nullptr;
    KeyFilteredLineEdit* m_txtInsText = nullptr;
    KeyFilteredLineEdit* m_txtInsCharPos = nullptr;
    UpDown* m_udInsCharPos = nullptr;
    KeyFilteredLineEdit* m_txtDelFromChar = nullptr;
    UpDown* m_udDelFromChar = nullptr;
    KeyFilteredLineEdit* m_txtDelNoOfChars = nullptr;
    UpDown* m_udDelNoOfChars = nullptr;
};
