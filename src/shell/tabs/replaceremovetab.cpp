#include "shell/tabs/replaceremovetab.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// 0 unchecked, 1 checked, 2 grayed.
int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
} // namespace

ReplaceRemoveTab::ReplaceRemoveTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    newOptionPair(m_optReplace, "optReplace", QStringLiteral("Replace"), m_optRemove, "optRemove",
        QStringLiteral("Remove"), this);

    m_txtReplaceThis = newBox("txtReplaceThis", this);
    QLabel* lblReplaceThis = newLabel("lblReplaceThis", QStringLiteral("*This"), m_txtReplaceThis, this);
    m_txtReplaceWith = newBox("txtReplaceWith", this);
    QLabel* lblReplaceWith = newLabel("lblReplaceWith", QStringLiteral("With"), m_txtReplaceWith, this);
    m_chkCaseSensitive = named<QCheckBox>("chkCaseSensitive", QStringLiteral("Case Sensitive"), this);
    m_chkAllOccurance = named<QCheckBox>("chkAllOccurance", QStringLiteral("All Occurance"), this);
    m_chkIncludeExtension = named<QCheckBox>("chkIncludeExtension", QStringLiteral("Include Extension"), this);
    m_txtStartOnOccurance = newBox("txtStartOnOccurance", this);
    QLabel* lblStartOnOccurance
        = newLabel("lblStartOnOccurance", QStringLiteral("Start on Occurance"), m_txtStartOnOccurance, this);
    m_udStartOnOccurance = newUpDown(
        "udStartOnOccurance", m_txtStartOnOccurance, 1, 1, 256, QStringLiteral("Start on Occurance up-down"), this);
    m_txtOccuranceCount = newBox("txtOccuranceCount", this);
    QLabel* lblOccuranceCount
        = newLabel("lblOccuranceCount", QStringLiteral("Occurance Count"), m_txtOccuranceCount, this);
    m_udOccuranceCount = newUpDown(
        "udOccuranceCount", m_txtOccuranceCount, 1, 1, 256, QStringLiteral("Occurance Count up-down"), this);
    m_txtStartOnOccurance->setText(QString());
    m_txtOccuranceCount->setText(QString());

    layout->addWidget(m_optReplace, 0, 0, 1, 2);
    layout->addWidget(m_optRemove, 0, 4, 1, 2);
    addBoxRow(layout, 1, 0, lblReplaceThis, m_txtReplaceThis, nullptr, 2);
    addBoxRow(layout, 1, 4, lblReplaceWith, m_txtReplaceWith, nullptr, 2);
    layout->addWidget(m_chkCaseSensitive, 2, 0, 1, 2);
    layout->addWidget(m_chkAllOccurance, 2, 4, 1, 2);
    addBoxRow(layout, 3, 0, lblStartOnOccurance, m_txtStartOnOccurance, m_udStartOnOccurance);
    addBoxRow(layout, 3, 4, lblOccuranceCount, m_txtOccuranceCount, m_udOccuranceCount);
    layout->addWidget(m_chkIncludeExtension, 4, 0, 1, 2);
    layout->setColumnMinimumWidth(3, 20);
    layout->setHorizontalSpacing(4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(5, 1);

    // txtStartOnOccurance and txtOccuranceCount take anything.
    m_txtReplaceThis->SetKeyRule(MainKeyRules::FileNameChar);
    m_txtReplaceWith->SetKeyRule(MainKeyRules::FileNameChar);

    onChosen(m_optReplace, this, [this] { m_txtReplaceWith->setEnabled(true); });
    onChosen(m_optRemove, this, [this] { m_txtReplaceWith->setEnabled(false); });
    connect(m_chkAllOccurance, &QCheckBox::toggled, this, &ReplaceRemoveTab::chkAllOccurance_Click);
}

ControlDefaults ReplaceRemoveTab::Defaults() const
{
    return {
        {m_optReplace, true},
        {m_txtReplaceThis, QString()},
        {m_txtReplaceWith, QString()},
        {m_chkCaseSensitive, false},
        {m_chkAllOccurance, false},
        {m_txtStartOnOccurance, QString()},
        {m_txtOccuranceCount, QString()},
    };
}

void ReplaceRemoveTab::Read(RuleControls& c) const
{
    c.OptReplace = m_optReplace->isChecked();
    c.TxtReplaceThis = m_txtReplaceThis->text();
    c.TxtReplaceWith = m_txtReplaceWith->text();
    c.ChkCaseSensitive = checkValue(m_chkCaseSensitive);
    c.ChkAllOccurance = checkValue(m_chkAllOccurance);
    c.TxtStartOnOccurance = m_txtStartOnOccurance->text();
    c.TxtOccuranceCount = m_txtOccuranceCount->text();
}

void ReplaceRemoveTab::chkAllOccurance_Click()
{
    const bool all = m_chkAllOccurance->isChecked();
    if (all) {
        setBoxText(m_txtStartOnOccurance, QString());
        setBoxText(m_txtOccuranceCount, QString());
    }
    m_txtStartOnOccurance->setEnabled(!all);
    m_txtOccuranceCount->setEnabled(!all);
    m_udStartOnOccurance->setEnabled(m_txtStartOnOccurance->isEnabled());
    m_udOccuranceCount->setEnabled(m_txtOccuranceCount->isEnabled());
}
