#include "shell/tabs/generaltab.h"

#include "rules/choices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace {
// A list of the case choices with none chosen yet (the defaults choose one),
// with its caption, on row of grid.
QComboBox* addCaseList(QGridLayout* grid, int row, const char* name, const char* labelName, const QString& caption)
{
    QWidget* parent = grid->parentWidget();
    auto* combo = named<QComboBox>(name, parent);
    {
        const QSignalBlocker block(combo);
        addChoiceItems(combo, CaseChoiceCaptions());
        combo->setCurrentIndex(-1);
    }
    addBoxRow(grid, row, 0, newLabel(labelName, caption, combo, parent), combo);
    return combo;
}
} // namespace

GeneralTab::GeneralTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    QComboBox* nameCase = addCaseList(layout, 0, "cmbNewFileNameFormat", "lblNewFileNameFormat",
        QCoreApplication::translate("GeneralTab", "&Convert File Name to"));
    QComboBox* extensionCase = addCaseList(layout, 1, "cmbExtensionFormat", "lblExtensionFormat",
        QCoreApplication::translate("GeneralTab", "Convert Ex&tension to"));
    auto* removeExtension
        = named<QCheckBox>("chkRemoveExtension", QCoreApplication::translate("GeneralTab", "Re&move Extension"), this);
    auto* reverse
        = named<QCheckBox>("chkReverseFileName", QCoreApplication::translate("GeneralTab", "Reverse File &Name"), this);
    layout->addWidget(removeExtension, 2, 0, 1, 2);
    layout->addWidget(reverse, 3, 0, 1, 2);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);

    SetBindings({
        {nameCase, CaseChoiceCaptions().at(int(CaseChoice::None))},
        {extensionCase, CaseChoiceCaptions().at(int(CaseChoice::None))},
        {removeExtension, false},
        {reverse, false},
    });
}
