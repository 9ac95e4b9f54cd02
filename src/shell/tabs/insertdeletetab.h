#pragma once

#include "shell/tabs/ruletab.h"

// "Insert/Delete": a text inserted at a character position, or a run of
// characters deleted; only the chosen one's frame is enabled.
class InsertDeleteTab : public RuleTab {
public:
    explicit InsertDeleteTab(QWidget* parent = nullptr);
};
