#pragma once

#include "shell/tabs/ruletab.h"

#include <QStringList>

#include <functional>

class Prompter;
class QCheckBox;
class QPlainTextEdit;

// "List": the new names as lines, line i naming the i-th checked row in
// grid order. "Copy Old Names" puts the checked rows' names into the box to
// be edited, "Load..." a text file's lines.
class ListTab : public RuleTab {
    Q_OBJECT
public:
    // prompter: where "Load..." asks for its file and says why it refuses one.
    explicit ListTab(Prompter& prompter, QWidget* parent = nullptr);

    // Where "Copy Old Names" takes the checked rows' names from, top down
    // (the tab knows no grid). Without one, it copies nothing.
    void SetOldNames(std::function<QStringList()> oldNames);
    void CopyOldNames();
    void LoadNames();

private:
    Prompter& m_prompter;
    std::function<QStringList()> m_oldNames;
    QPlainTextEdit* m_newNames = nullptr;
    QCheckBox* m_includeExtension = nullptr;
};
