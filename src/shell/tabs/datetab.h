#pragma once

#include "shell/tabs/ruletab.h"

class KeyFilteredLineEdit;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QRadioButton;
class UpDown;

// "Date": a date counting up or down by days, months or years from a start,
// written in up to three parts with separators, a prefix and a suffix.
class DateTab : public RuleTab {
    Q_OBJECT
public:
    explicit DateTab(QWidget* parent = nullptr);

    void Read(RuleControls& controls) const override;

protected:
    ControlDefaults Defaults() const override;

private:
    void cmbPeriod_Click();

    QDateTimeEdit* m_dtpStartDate = nullptr;
    QRadioButton* m_optDtIncrement = nullptr;
    QRadioButton* m_optDtDecrement = nullptr;
    QLabel* m_lblDtIncrementBy = nullptr;
    KeyFilteredLineEdit* m_txtDtIncrementBy = nullptr;
    UpDown* m_udDtIncrementby = nullptr;
    QComboBox* m_cmbPeriod = nullptr;
    QComboBox* m_cmbDtPart1 = nullptr;
    QComboBox* m_cmbDtPart2 = nullptr;
    QComboBox* m_cmbDtPart3 = nullptr;
    KeyFilteredLineEdit* m_txtSep1 = nullptr;
    KeyFilteredLineEdit* m_txtSep2 = nullptr;
    KeyFilteredLineEdit* m_txtDtPrefix = nullptr;
    KeyFilteredLineEdit* m_txtDtSuffix = nullptr;
};
