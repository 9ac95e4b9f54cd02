#include "shell/tabs/prefixsuffixtab.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include <QCoreApplication>
#include <QGridLayout>

PrefixSuffixTab::PrefixSuffixTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    KeyFilteredLineEdit* prefix = addLabelledBox(
        layout, 0, 0, "txtPrefix", "lblPrefix", QCoreApplication::translate("PrefixSuffixTab", "Pref&ix"))
                                      .Box;
    KeyFilteredLineEdit* suffix = addLabelledBox(
        layout, 1, 0, "txtSuffix", "lblSuffix", QCoreApplication::translate("PrefixSuffixTab", "&Suffix"))
                                      .Box;
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);

    prefix->SetKeyRule(MainKeyRules::FileNameChar);
    suffix->SetKeyRule(MainKeyRules::FileNameChar);

    SetBindings({
        {prefix, QString()},
        {suffix, QString()},
    });
}
