#include "shell/tabs/replaceremovetab.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

ReplaceRemoveTab::ReplaceRemoveTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    const auto [optReplace, optRemove]
        = newOptionPair("optReplace", QCoreApplication::translate("ReplaceRemoveTab", "Replace"), "optRemove",
            QCoreApplication::translate("ReplaceRemoveTab", "Re&move"), this);
    layout->addWidget(optReplace, 0, 0, 1, 2);
    layout->addWidget(optRemove, 0, 4, 1, 2);

    KeyFilteredLineEdit* replaceThis = addLabelledBox(layout, 1, 0, "txtReplaceThis", "lblReplaceThis",
        QCoreApplication::translate("ReplaceRemoveTab", "*&This"), {}, 2)
                                           .Box;
    KeyFilteredLineEdit* replaceWith = addLabelledBox(layout, 1, 4, "txtReplaceWith", "lblReplaceWith",
        QCoreApplication::translate("ReplaceRemoveTab", "&With"), {}, 2)
                                           .Box;
    auto* caseSensitive = named<QCheckBox>(
        "chkCaseSensitive", QCoreApplication::translate("ReplaceRemoveTab", "&Case Sensitive"), this);
    auto* allOccurance
        = named<QCheckBox>("chkAllOccurance", QCoreApplication::translate("ReplaceRemoveTab", "All &Occurance"), this);
    // Shown for its caption only: nothing reads it.
    auto* includeExtension = named<QCheckBox>(
        "chkIncludeExtension", QCoreApplication::translate("ReplaceRemoveTab", "&Include Extension"), this);
    auto* regularExpression = named<QCheckBox>(
        "chkRegularExpression", QCoreApplication::translate("ReplaceRemoveTab", "Re&gular Expression"), this);
    const LabelledBox startOn = addLabelledBox(layout, 3, 0, "txtStartOnOccurance", "lblStartOnOccurance",
        QCoreApplication::translate("ReplaceRemoveTab", "&Start on Occurance"),
        UpDownSpec {"udStartOnOccurance", QCoreApplication::translate("ReplaceRemoveTab", "Start on Occurance up-down"),
            1, 1, 256});
    const LabelledBox count = addLabelledBox(layout, 3, 4, "txtOccuranceCount", "lblOccuranceCount",
        QCoreApplication::translate("ReplaceRemoveTab", "Occurance Cou&nt"),
        UpDownSpec {
            "udOccuranceCount", QCoreApplication::translate("ReplaceRemoveTab", "Occurance Count up-down"), 1, 1, 256});
    // The boxes start empty although their up-downs count from 1.
    startOn.Box->SetProgramText(QString());
    count.Box->SetProgramText(QString());

    layout->addWidget(caseSensitive, 2, 0, 1, 2);
    layout->addWidget(allOccurance, 2, 4, 1, 2);
    layout->addWidget(includeExtension, 4, 0, 1, 2);
    layout->addWidget(regularExpression, 4, 4, 1, 2);
    layout->setColumnMinimumWidth(3, 20);
    layout->setHorizontalSpacing(4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(5, 1);

    // txtStartOnOccurance and txtOccuranceCount take anything.
    replaceThis->SetKeyRule(MainKeyRules::FileNameChar);
    replaceWith->SetKeyRule(MainKeyRules::FileNameChar);

    onChosen(optReplace, this, [replaceWith] { replaceWith->setEnabled(true); });
    onChosen(optRemove, this, [replaceWith] { replaceWith->setEnabled(false); });
    connect(allOccurance, &QCheckBox::toggled, this, [startOn, count](bool all) {
        if (all) {
            setBoxText(startOn.Box, QString());
            setBoxText(count.Box, QString());
        }
        startOn.Box->setEnabled(!all);
        count.Box->setEnabled(!all);
        startOn.Spin->setEnabled(startOn.Box->isEnabled());
        count.Spin->setEnabled(count.Box->isEnabled());
    });

    // A pattern needs the characters a file name cannot hold (\\, *, ?, |, ...),
    // so "This" takes every character while the box is on. "With" keeps its
    // rule: no replacement can bring such a character into a name. Turned
    // off, a text that the rule of "This" refuses is emptied, as a reset would.
    connect(regularExpression, &QCheckBox::toggled, this, [replaceThis](bool on) {
        if (on) {
            replaceThis->SetKeyRule([](QChar typed, const QString&) { return std::optional<QChar>(typed); });
            return;
        }
        replaceThis->SetKeyRule(MainKeyRules::FileNameChar);
        const QString text = replaceThis->text();
        if (std::any_of(text.cbegin(), text.cend(), [&text](QChar c) { return !MainKeyRules::FileNameChar(c, text); }))
            setBoxText(replaceThis, QString());
    });

    // The expression box before "This", so that a loaded pattern passes.
    SetBindings({
        {optReplace, true},
        {regularExpression, false},
        {replaceThis, QString()},
        {replaceWith, QString()},
        {caseSensitive, false},
        {allOccurance, false},
        {startOn.Box, QString()},
        {count.Box, QString()},
        {includeExtension, {}},
    });
}
