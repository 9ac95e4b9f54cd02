#pragma once

#include "shell/tabs/ruletab.h"

// "Date": a date counting up or down by days, months or years from a start,
// written in up to three parts with separators, a prefix and a suffix.
class DateTab : public RuleTab {
public:
    explicit DateTab(QWidget* parent = nullptr);
};
