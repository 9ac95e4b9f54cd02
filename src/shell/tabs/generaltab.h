#pragma once

#include "shell/tabs/ruletab.h"

class QCheckBox;
class QComboBox;

// "General": the case of the name and of the extension, the extension
// removed, the name reversed.
class GeneralTab : public RuleTab {
    Q_OBJECT
public:
    explicit GeneralTab(QWidget* parent = nullptr);

    void Read(RuleControls& controls) const override;

protected:
    ControlDefaults Defaults() const override;

private:
    QComboBox* m_cmbNewFileNameFormat = nullptr;
    QComboBox* m_cmbExtensionFormat = nullptr;
    QCheckBox* m_chkRemoveExtension = nullptr;
    QCheckBox* m_chkReverseFileName = nullptr;
};
