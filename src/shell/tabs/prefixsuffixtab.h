#pragma once

#include "shell/tabs/ruletab.h"

// "Prefix/Suffix": a text put before and one put after the name.
class PrefixSuffixTab : public RuleTab {
public:
    explicit PrefixSuffixTab(QWidget* parent = nullptr);
};
