#include "shell/tabs/generaltab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
const QStringList kCaseChoices = {
    QStringLiteral("None"), QStringLiteral("Upper Case"), QStringLiteral("Lower Case"), QStringLiteral("Proper Case")};

// A list of the case choices with none chosen yet: the defaults choose one.
QComboBox* newCaseList(const char* name, QWidget* parent)
{
    auto* combo = named<QComboBox>(name, parent);
    const QSignalBlocker block(combo);
    combo->addItems(kCaseChoices);
    combo->setCurrentIndex(-1);
    return combo;
}
} // namespace

GeneralTab::GeneralTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    m_cmbNewFileNameFormat = newCaseList("cmbNewFileNameFormat", this);
    QLabel* lblNew
        = newLabel("lblNewFileNameFormat", QStringLiteral("Convert File Name to"), m_cmbNewFileNameFormat, this);
    m_cmbExtensionFormat = newCaseList("cmbExtensionFormat", this);
    QLabel* lblExt = newLabel("lblExtensionFormat", QStringLiteral("Convert Extension to"), m_cmbExtensionFormat, this);
    m_chkRemoveExtension = named<QCheckBox>("chkRemoveExtension", QStringLiteral("Remove Extension"), this);
    m_chkReverseFileName = named<QCheckBox>("chkReverseFileName", QStringLiteral("Reverse File Name"), this);
    addBoxRow(layout, 0, 0, lblNew, m_cmbNewFileNameFormat);
    addBoxRow(layout, 1, 0, lblExt, m_cmbExtensionFormat);
    layout->addWidget(m_chkRemoveExtension, 2, 0, 1, 2);
    layout->addWidget(m_chkReverseFileName, 3, 0, 1, 2);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);
}

ControlDefaults GeneralTab::Defaults() const
{
    return {
        {m_cmbNewFileNameFormat, QStringLiteral("None")},
        {m_cmbExtensionFormat, QStringLiteral("None")},
        {m_chkRemoveExtension, false},
        {m_chkReverseFileName, false},
    };
}

void GeneralTab::Read(RuleControls& c) const
{
    c.CmbNewFileNameFormat = m_cmbNewFileNameFormat->currentText();
    c.CmbExtensionFormat = m_cmbExtensionFormat->currentText();
    c.ChkRemoveExtension = m_chkRemoveExtension->isChecked();
    c.ChkReverseFileName = m_chkReverseFileName->isChecked();
}
