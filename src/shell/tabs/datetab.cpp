#include "shell/tabs/datetab.h"

#include "rules/choices.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/twips.h"
#include "shell/widgets/updown.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace {
constexpr int kSeparatorWidth = 400; // twips

// The largest step a period allows; anything but a day or a month counts
// as a year.
int maxStep(std::optional<DatePeriod> period)
{
    switch (period.value_or(DatePeriod::Year)) {
    case DatePeriod::Day: return 31;
    case DatePeriod::Month: return 12;
    case DatePeriod::Year: break;
    }
    return 9999;
}
} // namespace

DateTab::DateTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);

    auto* source = named<QComboBox>("cmbDtSource", this);
    {
        // As the period below: the defaults choose the source, as a change.
        const QSignalBlocker block(source);
        addChoiceItems(source, DateSourceChoices());
        source->setCurrentIndex(-1);
    }

    auto* startDate = named<QDateTimeEdit>("dtpStartDate", this);
    startDate->setCalendarPopup(true);
    startDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    addBoxRow(layout, 0, 0,
        newLabel("lblStartDate", QCoreApplication::translate("DateTab", "Start Fro&m"), startDate, this), startDate,
        nullptr, 2);
    const OptionPair direction
        = addOptionRow(layout, 0, 4, "optDtIncrement", QCoreApplication::translate("DateTab", "I&ncrement"),
            "optDtDecrement", QCoreApplication::translate("DateTab", "De&crement"));

    const LabelledBox step = addLabelledBox(layout, 1, 0, "txtDtIncrementBy", "lblDtIncrementBy",
        QCoreApplication::translate("DateTab", "Increment &By"),
        UpDownSpec {"udDtIncrementby", QCoreApplication::translate("DateTab", "Increment By up-down"), 1, 1, 10});
    auto* period = named<QComboBox>("cmbPeriod", this);
    addBoxRow(layout, 1, 4, newLabel("lblPeriod", QCoreApplication::translate("DateTab", "Peri&od"), period, this),
        period, nullptr, 2);
    {
        // No period is chosen until the defaults choose one, as a change its
        // handler sees.
        const QSignalBlocker block(period);
        addChoiceItems(period, DatePeriodCaptions());
        period->setCurrentIndex(-1);
    }

    auto* format = named<QGroupBox>("fmeDateFormat", QCoreApplication::translate("DateTab", "Date Format"), this);
    auto* formatLayout = new QHBoxLayout(format);
    // A date part's list with its caption, then (after the first two) a
    // separator box.
    auto addPart = [format, formatLayout](const char* name, const char* labelName, const QString& caption) {
        auto* combo = named<QComboBox>(name, format);
        addChoiceItems(combo, DatePartChoices());
        formatLayout->addWidget(newLabel(labelName, caption, combo, format));
        formatLayout->addWidget(combo);
        return combo;
    };
    auto addSeparator = [this, format, formatLayout](const char* name, const QString& spokenName) {
        KeyFilteredLineEdit* box = newBox(name, format);
        box->setAccessibleName(spokenName);
        box->setFixedWidth(TwipsToPixelsX(kSeparatorWidth, this));
        formatLayout->addWidget(box);
        return box;
    };
    QComboBox* part1 = addPart("cmbDtPart1", "lblDtPart1", QCoreApplication::translate("DateTab", "Part &1"));
    KeyFilteredLineEdit* sep1 = addSeparator("txtSep1", QCoreApplication::translate("DateTab", "Separator 1"));
    QComboBox* part2 = addPart("cmbDtPart2", "lblDtPart2", QCoreApplication::translate("DateTab", "Part &2 "));
    KeyFilteredLineEdit* sep2 = addSeparator("txtSep2", QCoreApplication::translate("DateTab", "Separator 2"));
    QComboBox* part3 = addPart("cmbDtPart3", "lblDtPart3", QCoreApplication::translate("DateTab", "Part &3"));
    formatLayout->addStretch();
    layout->addWidget(format, 2, 0, 1, 7);

    KeyFilteredLineEdit* prefix = addLabelledBox(
        layout, 3, 0, "txtDtPrefix", "lblDtPrefix", QCoreApplication::translate("DateTab", "Pref&ix"), {}, 2)
                                      .Box;
    KeyFilteredLineEdit* suffix = addLabelledBox(
        layout, 3, 4, "txtDtSuffix", "lblDtSuffix", QCoreApplication::translate("DateTab", "&Suffix"), {}, 2)
                                      .Box;
    layout->setColumnMinimumWidth(3, 20);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(5, 1);
    addBoxRow(layout, 4, 0,
        newLabel("lblDtSource", QCoreApplication::translate("DateTab", "Da&te Source"), source, this), source, nullptr,
        2);
    layout->setRowStretch(5, 1);

    step.Box->SetKeyRule(MainKeyRules::Digit);
    for (KeyFilteredLineEdit* box : {sep1, sep2, prefix, suffix})
        box->SetKeyRule(MainKeyRules::FileNameChar);

    captionFollowsDirection(this, direction, step, QCoreApplication::translate("DateTab", "Increment By up-down"),
        QCoreApplication::translate("DateTab", "Decrement By up-down"));
    connect(period, &QComboBox::currentIndexChanged, this,
        [step, period] { step.Spin->SetMax(maxStep(DatePeriodFromCaption(choiceValue(period)))); });

    // With a file's own date the running date's controls have nothing to do,
    // and the part lists offer the time of day after the date parts. A time
    // part chosen when the running date comes back becomes "None".
    connect(source, &QComboBox::currentIndexChanged, this, [=, spin = step.Spin, box = step.Box](int index) {
        const bool ownDate = index > 0;
        for (QWidget* w :
            std::initializer_list<QWidget*> {startDate, direction.First, direction.Second, box, spin, period})
            w->setEnabled(!ownDate);
        const QStringList timeParts = TimePartChoices();
        for (QComboBox* part : {part1, part2, part3}) {
            const bool hasTime = part->findData(timeParts.constFirst()) >= 0;
            if (ownDate && !hasTime) {
                addChoiceItems(part, timeParts);
            } else if (!ownDate && hasTime) {
                if (timeParts.contains(choiceValue(part)))
                    setChoiceValue(part, DatePartChoices().constFirst());
                for (const QString& item : timeParts)
                    part->removeItem(part->findData(item));
            }
        }
    });

    // The source first: the part lists hold the time parts only with a
    // file's own date, so a part is set once its items are there.
    SetBindings({
        {source, DateSourceChoices().constFirst()},
        {startDate, CurrentDateTime {}},
        {direction.First, true},
        {direction.Second, {}},
        {step.Box, QStringLiteral("1")},
        {period, DatePeriodCaptions().at(int(DatePeriod::Day))},
        {part1, QStringLiteral("DD")},
        {part2, QStringLiteral("MMM")},
        {part3, QStringLiteral("YYYY")},
        {sep1, QString()},
        {sep2, QString()},
        {prefix, QString()},
        {suffix, QString()},
    });
}
