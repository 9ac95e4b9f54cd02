#include "shell/tabs/prefixsuffixtab.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include <QGridLayout>
#include <QLabel>

PrefixSuffixTab::PrefixSuffixTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    m_txtPrefix = newBox("txtPrefix", this);
    QLabel* lblPrefix = newLabel("lblPrefix", QStringLiteral("Prefix"), m_txtPrefix, this);
    m_txtSuffix = newBox("txtSuffix", this);
    QLabel* lblSuffix = newLabel("lblSuffix", QStringLiteral("Suffix"), m_txtSuffix, this);
    addBoxRow(layout, 0, 0, lblPrefix, m_txtPrefix);
    addBoxRow(layout, 1, 0, lblSuffix, m_txtSuffix);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);

    m_txtPrefix->SetKeyRule(MainKeyRules::FileNameChar);
    m_txtSuffix->SetKeyRule(MainKeyRules::FileNameChar);
}

ControlDefaults PrefixSuffixTab::Defaults() const
{
    return {
        {m_txtPrefix, QString()},
        {m_txtSuffix, QString()},
    };
}

void PrefixSuffixTab::Read(RuleControls& c) const
{
    c.TxtPrefix = m_txtPrefix->text();
    c.TxtSuffix = m_txtSuffix->text();
}
