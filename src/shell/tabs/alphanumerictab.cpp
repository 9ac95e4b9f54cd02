#include "shell/tabs/alphanumerictab.h"

#include "rules/textconv.h"
#include "settings/globalsettings.h"
#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

AlphaNumericTab::AlphaNumericTab(const GlobalSettingsRecord& settings, QWidget* parent)
    : RuleTab(parent)
    , m_settings(settings)
{
    auto* grid = new QGridLayout(this);
    // Plain pointers rather than structured bindings: the lambdas below
    // capture them.
    const OptionPair kind
        = addOptionRow(grid, 0, 0, "optNumeric", QCoreApplication::translate("AlphaNumericTab", "&Numeric"),
            "optAlphabetic", QCoreApplication::translate("AlphaNumericTab", "Alphabe&tic"));
    QRadioButton* optNumeric = kind.First;
    QRadioButton* optAlphabetic = kind.Second;
    const OptionPair direction
        = addOptionRow(grid, 0, 4, "optIncrement", QCoreApplication::translate("AlphaNumericTab", "Incre&ment"),
            "optDecrement", QCoreApplication::translate("AlphaNumericTab", "De&crement"));

    m_startWith = addLabelledBox(grid, 1, 0, "txtStartWith", "lblStartWith",
        QCoreApplication::translate("AlphaNumericTab", "Start &With"),
        UpDownSpec {"udStartWith", QCoreApplication::translate("AlphaNumericTab", "Start With up-down"), 1, 1, 99999});
    m_increment = addLabelledBox(grid, 1, 4, "txtIncrement", "lblIncrementDecrement",
        QCoreApplication::translate("AlphaNumericTab", "Increment &By"),
        UpDownSpec {"udIncrement", QCoreApplication::translate("AlphaNumericTab", "Increment up-down"), 1, 1, 99999});
    KeyFilteredLineEdit* padding = addLabelledBox(
        grid, 2, 0, "txtPadding", "lblPadding", QCoreApplication::translate("AlphaNumericTab", "Paddin&g Mask"))
                                       .Box;
    auto* insertBefore
        = named<QCheckBox>("chkInsertBefore", QCoreApplication::translate("AlphaNumericTab", "Insert Bef&ore"), this);
    auto* insertAfter
        = named<QCheckBox>("chkInsertAfter", QCoreApplication::translate("AlphaNumericTab", "&Insert After"), this);
    auto* cmdSettings
        = named<QPushButton>("cmdSettings", QCoreApplication::translate("AlphaNumericTab", "&Settings..."), this);
    grid->addWidget(insertBefore, 2, 4);
    grid->addWidget(insertAfter, 2, 5, 1, 2);
    grid->addWidget(cmdSettings, 3, 5, 1, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(3, 20);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(4, 1);

    // The sequence boxes also honour the padding mask's length; a character
    // that replaces selected text takes no extra room.
    auto fits = [padding](const QLineEdit* box, const QString& current) {
        const qsizetype maxLength = padding->text().size();
        if (maxLength <= 0)
            return true;
        const qsizetype replaced = current == box->text() ? box->selectedText().size() : 0;
        return current.size() - replaced < maxLength;
    };
    using namespace MainKeyRules;
    KeyFilteredLineEdit* startWith = m_startWith.Box;
    KeyFilteredLineEdit* increment = m_increment.Box;
    startWith->SetKeyRule([=](QChar typed, const QString& current) -> std::optional<QChar> {
        if (!fits(startWith, current))
            return std::nullopt;
        return optNumeric->isChecked() ? Digit(typed, current) : Letter(typed, current);
    });
    increment->SetKeyRule([=](QChar typed, const QString& current) -> std::optional<QChar> {
        if (!fits(increment, current))
            return std::nullopt;
        return optAlphabetic->isChecked() ? DigitUpTo(typed, current, 26) : Digit(typed, current);
    });
    padding->SetKeyRule(FileNameChar);

    // An empty step becomes "1" on either choice.
    auto stepAtLeastOne = [increment] {
        if (TrimSpaces(increment->text()).isEmpty())
            setBoxText(increment, QStringLiteral("1"));
    };
    onChosen(optNumeric, this, [this, stepAtLeastOne] {
        m_startWith.Spin->show();
        setBoxText(m_startWith.Box, QString::number(m_settings.MinNumVal));
        stepAtLeastOne();
        m_increment.Spin->SetMax(99999);
    });
    onChosen(optAlphabetic, this, [this, stepAtLeastOne] {
        m_startWith.Spin->hide();
        m_increment.Spin->SetMax(26);
        setBoxText(m_startWith.Box, m_settings.MinAlphVal);
        stepAtLeastOne();
    });
    const LabelledBox step = m_increment;
    captionFollowsDirection(this, direction, step, QCoreApplication::translate("AlphaNumericTab", "Increment up-down"),
        QCoreApplication::translate("AlphaNumericTab", "Decrement up-down"));
    connect(cmdSettings, &QPushButton::clicked, this, &AlphaNumericTab::SettingsRequested);

    SetBindings({
        {optNumeric, true},
        {direction.First, true},
        {direction.Second, {}},
        {startWith, {}}, // MinNumVal of the moment: Reset sets it
        {increment, QStringLiteral("1")},
        {padding, QString()},
        {insertBefore, false},
        {insertAfter, false},
    });
}

void AlphaNumericTab::Reset()
{
    RuleTab::Reset();
    // The start value depends on the settings of the moment.
    setBoxText(m_startWith.Box, QString::number(m_settings.MinNumVal));
    m_startWith.Spin->SetMin(m_settings.MinNumVal);
}

void AlphaNumericTab::ShowSequence(const QString& startWith, const QString& increment)
{
    setBoxText(m_startWith.Box, startWith);
    setBoxText(m_increment.Box, increment);
}
