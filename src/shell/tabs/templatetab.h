#pragma once

#include "shell/tabs/ruletab.h"

class KeyFilteredLineEdit;
class QPushButton;

// "Template": one pattern of tokens that builds the new base name
// ("[N:1,1,3] - [Title]"), and a menu that inserts each token at the cursor.
class TemplateTab : public RuleTab {
    Q_OBJECT
public:
    explicit TemplateTab(QWidget* parent = nullptr);

private:
    KeyFilteredLineEdit* m_template = nullptr;
    QPushButton* m_insertToken = nullptr;
};
