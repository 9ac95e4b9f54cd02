#include "shell/tabs/insertdeletetab.h"

#include "rules/textconv.h"
#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// A frame of two caption-box rows.
QGridLayout* newFrameGrid(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    return grid;
}
} // namespace

InsertDeleteTab::InsertDeleteTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);
    newOptionPair(
        m_optInsert, "optInsert", QStringLiteral("Insert"), m_optDelete, "optDelete", QStringLiteral("Delete"), this);

    m_fmeInsert = named<QGroupBox>("fmeInsert", this);
    QGridLayout* insertLayout = newFrameGrid(m_fmeInsert);
    m_txtInsText = newBox("txtInsText", m_fmeInsert);
    QLabel* lblInsText = newLabel("lblInsText", QStringLiteral("*Insert "), m_txtInsText, m_fmeInsert);
    m_txtInsCharPos = newBox("txtInsCharPos", m_fmeInsert);
    QLabel* lblInsCharPos
        = newLabel("lblInsCharPos", QStringLiteral("At Character Position"), m_txtInsCharPos, m_fmeInsert);
    m_udInsCharPos = newUpDown(
        "udInsCharPos", m_txtInsCharPos, 1, 1, 256, QStringLiteral("At Character Position up-down"), m_fmeInsert);
    addBoxRow(insertLayout, 0, 0, lblInsText, m_txtInsText, nullptr, 2);
    addBoxRow(insertLayout, 1, 0, lblInsCharPos, m_txtInsCharPos, m_udInsCharPos);

    m_fmeDelete = named<QGroupBox>("fmeDelete", this);
    QGridLayout* deleteLayout = newFrameGrid(m_fmeDelete);
    m_txtDelFromChar = newBox("txtDelFromChar", m_fmeDelete);
    QLabel* lblDelFromChar
        = newLabel("lblDelFromChar", QStringLiteral("From Character Position"), m_txtDelFromChar, m_fmeDelete);
    m_udDelFromChar = newUpDown(
        "udDelFromChar", m_txtDelFromChar, 1, 1, 256, QStringLiteral("From Character Position up-down"), m_fmeDelete);
    m_txtDelNoOfChars = newBox("txtDelNoOfChars", m_fmeDelete);
    QLabel* lblDelNoOfChars
        = newLabel("lblDelNoOfChars", QStringLiteral("Number of Characters"), m_txtDelNoOfChars, m_fmeDelete);
    m_udDelNoOfChars = newUpDown(
        "udDelNoOfChars", m_txtDelNoOfChars, 25, 1, 256, QStringLiteral("Number of Characters up-down"), m_fmeDelete);
    // The box starts empty although the up-down counts from 25.
    m_txtDelNoOfChars->setText(QString());
    addBoxRow(deleteLayout, 0, 0, lblDelFromChar, m_txtDelFromChar, m_udDelFromChar);
    addBoxRow(deleteLayout, 1, 0, lblDelNoOfChars, m_txtDelNoOfChars, m_udDelNoOfChars);

    layout->addWidget(m_optInsert, 0, 0);
    layout->addWidget(m_optDelete, 0, 1);
    layout->addWidget(m_fmeInsert, 1, 0);
    layout->addWidget(m_fmeDelete, 1, 1);
    layout->setRowStretch(2, 1);

    using namespace MainKeyRules;
    auto upTo256 = [](QChar typed, const QString& current) { return DigitUpTo(typed, current, 256); };
    m_txtInsCharPos->SetKeyRule(upTo256);
    m_txtDelFromChar->SetKeyRule(upTo256);
    m_txtDelNoOfChars->SetKeyRule(Digit);
    m_txtInsText->SetKeyRule(FileNameChar);

    onChosen(m_optInsert, this, [this] { optInsert_Click(); });
    onChosen(m_optDelete, this, [this] { optDelete_Click(); });
}

ControlDefaults InsertDeleteTab::Defaults() const
{
    return {
        {m_optInsert, true},
        {m_txtInsText, QString()},
        {m_txtInsCharPos, QStringLiteral("1")},
        {m_txtDelFromChar, QStringLiteral("1")},
        {m_txtDelNoOfChars, QString()},
    };
}

void InsertDeleteTab::Read(RuleControls& c) const
{
    c.OptInsert = m_optInsert->isChecked();
    c.TxtInsText = m_txtInsText->text();
    c.TxtInsCharPos = m_txtInsCharPos->text();
    c.TxtDelFromChar = m_txtDelFromChar->text();
    c.TxtDelNoOfChars = m_txtDelNoOfChars->text();
}

void InsertDeleteTab::optInsert_Click()
{
    if (m_txtInsCharPos->text().isEmpty())
        setBoxText(m_txtInsCharPos, QStringLiteral("1"));
    m_fmeInsert->setEnabled(true);
    m_fmeDelete->setEnabled(false);
}

void InsertDeleteTab::optDelete_Click()
{
    if (TrimSpaces(m_txtDelFromChar->text()).isEmpty())
        setBoxText(m_txtDelFromChar, QStringLiteral("1"));
    m_fmeInsert->setEnabled(false);
    m_fmeDelete->setEnabled(true);
}
