#pragma once

#include "shell/tabs/ruletab.h"

// "Replace/Remove": a text replaced or removed, on all occurrences or on a
// counted run of them from a given one, with or without regard to case.
class ReplaceRemoveTab : public RuleTab {
public:
    explicit ReplaceRemoveTab(QWidget* parent = nullptr);
};
