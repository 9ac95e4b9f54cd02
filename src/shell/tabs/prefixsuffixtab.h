#pragma once

#include "shell/tabs/ruletab.h"

class KeyFilteredLineEdit;

// "Prefix/Suffix": texts put before and after the name.
class PrefixSuffixTab : public RuleTab {
    Q_OBJECT
public:
    explicit PrefixSuffixTab(QWidget* parent = nullptr);

    void Read(RuleControls& controls) const override;

protected:
    ControlDefaults Defaults() const override;

private:
    KeyFilteredLineEdit* m_txtPrefix = nullptr;
    KeyFilteredLineEdit* m_txtSuffix = nullptr;
};
