#pragma once

#include "shell/tabs/ruletab.h"

// "General": the case of the name and of the extension, the extension
// removed, the name reversed.
class GeneralTab : public RuleTab {
public:
    explicit GeneralTab(QWidget* parent = nullptr);
};
