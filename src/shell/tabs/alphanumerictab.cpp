#include "shell/tabs/alphanumerictab.h"

#include "rules/textconv.h"
#include "settings/globalsettings.h"
#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

AlphaNumericTab::AlphaNumericTab(const GlobalSettingsRecord& settings, QWidget* parent)
    : RuleTab(parent)
    , m_settings(settings)
{
    auto* grid = new QGridLayout(this);
    QWidget* kind = newOptionRow(m_optNumeric, "optNumeric", QStringLiteral("Numeric"), m_optAlphabetic,
        "optAlphabetic", QStringLiteral("Alphabetic"), this);
    QWidget* direction = newOptionRow(m_optIncrement, "optIncrement", QStringLiteral("Increment"), m_optDecrement,
        "optDecrement", QStringLiteral("Decrement"), this);

    m_txtStartWith = newBox("txtStartWith", this);
    QLabel* lblStartWith = newLabel("lblStartWith", QStringLiteral("Start With"), m_txtStartWith, this);
    m_udStartWith = newUpDown("udStartWith", m_txtStartWith, 1, 1, 99999, QStringLiteral("Start With up-down"), this);
    m_txtIncrement = newBox("txtIncrement", this);
    m_lblIncrementDecrement = newLabel("lblIncrementDecrement", QStringLiteral("Increment By"), m_txtIncrement, this);
    m_udIncrement = newUpDown("udIncrement", m_txtIncrement, 1, 1, 99999, QStringLiteral("Increment up-down"), this);
    m_txtPadding = newBox("txtPadding", this);
    QLabel* lblPadding = newLabel("lblPadding", QStringLiteral("Padding Mask"), m_txtPadding, this);
    m_chkInsertBefore = named<QCheckBox>("chkInsertBefore", QStringLiteral("Insert Before"), this);
    m_chkInsertAfter = named<QCheckBox>("chkInsertAfter", QStringLiteral("Insert After"), this);
    m_cmdSettings = named<QPushButton>("cmdSettings", QStringLiteral("&Settings..."), this);

    grid->addWidget(kind, 0, 0, 1, 3);
    grid->addWidget(direction, 0, 4, 1, 3);
    addBoxRow(grid, 1, 0, lblStartWith, m_txtStartWith, m_udStartWith);
    addBoxRow(grid, 1, 4, m_lblIncrementDecrement, m_txtIncrement, m_udIncrement);
    addBoxRow(grid, 2, 0, lblPadding, m_txtPadding);
    grid->addWidget(m_chkInsertBefore, 2, 4);
    grid->addWidget(m_chkInsertAfter, 2, 5, 1, 2);
    grid->addWidget(m_cmdSettings, 3, 5, 1, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(3, 20);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(4, 1);

    installKeyRules();
    connectHandlers();
}

ControlDefaults AlphaNumericTab::Defaults() const
{
    return {
        {m_optNumeric, true},
        {m_optIncrement, true},
        {m_txtStartWith, QString::number(m_settings.MinNumVal)},
        {m_txtIncrement, QStringLiteral("1")},
        {m_txtPadding, QString()},
        {m_chkInsertBefore, false},
        {m_chkInsertAfter, false},
    };
}

void AlphaNumericTab::Reset()
{
    RuleTab::Reset();
    m_udStartWith->SetMin(m_settings.MinNumVal);
}

void AlphaNumericTab::Read(RuleControls& c) const
{
    c.OptNumeric = m_optNumeric->isChecked();
    c.OptDecrement = m_optDecrement->isChecked();
    c.ChkInsertBefore = m_chkInsertBefore->isChecked();
    c.ChkInsertAfter = m_chkInsertAfter->isChecked();
    c.TxtStartWith = m_txtStartWith->text();
    c.TxtIncrement = m_txtIncrement->text();
    c.TxtPadding = m_txtPadding->text();
}

void AlphaNumericTab::ShowSequence(const QString& startWith, const QString& increment)
{
    setBoxText(m_txtStartWith, startWith);
    setBoxText(m_txtIncrement, increment);
}

void AlphaNumericTab::installKeyRules()
{
    using namespace MainKeyRules;
    // The sequence boxes also honour the padding mask's length; a character
    // that replaces selected text takes no extra room.
    auto fits = [this](const QLineEdit* box, const QString& current) {
        if (m_sequenceMaxLength <= 0)
            return true;
        const qsizetype replaced = current == box->text() ? box->selectedText().size() : 0;
        return current.size() - replaced < m_sequenceMaxLength;
    };
    m_txtStartWith->SetKeyRule([this, fits](QChar typed, const QString& current) -> std::optional<QChar> {
        if (!fits(m_txtStartWith, current))
            return std::nullopt;
        return m_optNumeric->isChecked() ? Digit(typed, current) : Letter(typed, current);
    });
    m_txtIncrement->SetKeyRule([this, fits](QChar typed, const QString& current) -> std::optional<QChar> {
        if (!fits(m_txtIncrement, current))
            return std::nullopt;
        return m_optAlphabetic->isChecked() ? DigitUpTo(typed, current, 26) : Digit(typed, current);
    });
    m_txtPadding->SetKeyRule(FileNameChar);
}

void AlphaNumericTab::connectHandlers()
{
    onChosen(m_optNumeric, this, [this] { optNumeric_Click(); });
    onChosen(m_optAlphabetic, this, [this] { optAlphabetic_Click(); });
    onChosen(m_optIncrement, this, [this] { m_lblIncrementDecrement->setText(QStringLiteral("Increment By")); });
    onChosen(m_optDecrement, this, [this] { m_lblIncrementDecrement->setText(QStringLiteral("Decrement By")); });
    connect(m_txtPadding, &QLineEdit::textChanged, this,
        [this](const QString& mask) { m_sequenceMaxLength = int(mask.size()); });
    connect(m_cmdSettings, &QPushButton::clicked, this, &AlphaNumericTab::SettingsRequested);
}

void AlphaNumericTab::optNumeric_Click()
{
    m_udStartWith->show();
    setBoxText(m_txtStartWith, QString::number(m_settings.MinNumVal));
    if (TrimSpaces(m_txtIncrement->text()).isEmpty())
        setBoxText(m_txtIncrement, QStringLiteral("1"));
    m_udIncrement->SetMax(99999);
}

void AlphaNumericTab::optAlphabetic_Click()
{
    m_udStartWith->hide();
    m_udIncrement->SetMax(26);
    setBoxText(m_txtStartWith, m_settings.MinAlphVal);
    if (TrimSpaces(m_txtIncrement->text()).isEmpty())
        setBoxText(m_txtIncrement, QStringLiteral("1"));
}
