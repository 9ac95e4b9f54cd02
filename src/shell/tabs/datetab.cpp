#include "shell/tabs/datetab.h"

#include "shell/tabs/keyrules.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/twips.h"
#include "shell/widgets/updown.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace {
const QStringList kDateParts = {QStringLiteral("None"), QStringLiteral("D"), QStringLiteral("DD"),
    QStringLiteral("DDD"), QStringLiteral("DDDD"), QStringLiteral("M"), QStringLiteral("MM"), QStringLiteral("MMM"),
    QStringLiteral("MMMM"), QStringLiteral("Y"), QStringLiteral("YY"), QStringLiteral("YYY"), QStringLiteral("YYYY")};
const QStringList kPeriods = {QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year")};
constexpr int kSeparatorWidth = 400; // twips
} // namespace

DateTab::DateTab(QWidget* parent)
    : RuleTab(parent)
{
    auto* layout = new QGridLayout(this);

    m_dtpStartDate = named<QDateTimeEdit>("dtpStartDate", this);
    m_dtpStartDate->setCalendarPopup(true);
    m_dtpStartDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    QLabel* lblStartDate = newLabel("lblStartDate", QStringLiteral("Start From"), m_dtpStartDate, this);
    QWidget* direction = newOptionRow(m_optDtIncrement, "optDtIncrement", QStringLiteral("Increment"), m_optDtDecrement,
        "optDtDecrement", QStringLiteral("Decrement"), this);

    m_txtDtIncrementBy = newBox("txtDtIncrementBy", this);
    m_lblDtIncrementBy = newLabel("lblDtIncrementBy", QStringLiteral("Increment By"), m_txtDtIncrementBy, this);
    m_udDtIncrementby
        = newUpDown("udDtIncrementby", m_txtDtIncrementBy, 1, 1, 10, QStringLiteral("Increment By up-down"), this);
    m_cmbPeriod = named<QComboBox>("cmbPeriod", this);
    QLabel* lblPeriod = newLabel("lblPeriod", QStringLiteral("Period"), m_cmbPeriod, this);
    {
        // No period is chosen until the defaults choose one, as a change its
        // handler sees.
        const QSignalBlocker block(m_cmbPeriod);
        m_cmbPeriod->addItems(kPeriods);
        m_cmbPeriod->setCurrentIndex(-1);
    }

    auto* format = named<QGroupBox>("fmeDateFormat", QStringLiteral("Date Format"), this);
    auto* formatLayout = new QHBoxLayout(format);
    auto part = [format](const char* name) {
        auto* combo = named<QComboBox>(name, format);
        combo->addItems(kDateParts);
        return combo;
    };
    auto separator = [this, format](const char* name, const QString& spokenName) {
        KeyFilteredLineEdit* box = newBox(name, format);
        box->setAccessibleName(spokenName);
        box->setFixedWidth(TwipsToPixelsX(kSeparatorWidth, this));
        return box;
    };
    m_cmbDtPart1 = part("cmbDtPart1");
    QLabel* lblDtPart1 = newLabel("lblDtPart1", QStringLiteral("Part 1"), m_cmbDtPart1, format);
    m_txtSep1 = separator("txtSep1", QStringLiteral("Separator 1"));
    m_cmbDtPart2 = part("cmbDtPart2");
    QLabel* lblDtPart2 = newLabel("lblDtPart2", QStringLiteral("Part 2 "), m_cmbDtPart2, format);
    m_txtSep2 = separator("txtSep2", QStringLiteral("Separator 2"));
    m_cmbDtPart3 = part("cmbDtPart3");
    QLabel* lblDtPart3 = newLabel("lblDtPart3", QStringLiteral("Part 3"), m_cmbDtPart3, format);
    for (QWidget* w : std::initializer_list<QWidget*> {
             lblDtPart1, m_cmbDtPart1, m_txtSep1, lblDtPart2, m_cmbDtPart2, m_txtSep2, lblDtPart3, m_cmbDtPart3})
        formatLayout->addWidget(w);
    formatLayout->addStretch();

    m_txtDtPrefix = newBox("txtDtPrefix", this);
    QLabel* lblDtPrefix = newLabel("lblDtPrefix", QStringLiteral("Prefix"), m_txtDtPrefix, this);
    m_txtDtSuffix = newBox("txtDtSuffix", this);
    QLabel* lblDtSuffix = newLabel("lblDtSuffix", QStringLiteral("Suffix"), m_txtDtSuffix, this);

    addBoxRow(layout, 0, 0, lblStartDate, m_dtpStartDate, nullptr, 2);
    layout->addWidget(direction, 0, 4, 1, 3);
    addBoxRow(layout, 1, 0, m_lblDtIncrementBy, m_txtDtIncrementBy, m_udDtIncrementby);
    addBoxRow(layout, 1, 4, lblPeriod, m_cmbPeriod, nullptr, 2);
    layout->addWidget(format, 2, 0, 1, 7);
    addBoxRow(layout, 3, 0, lblDtPrefix, m_txtDtPrefix, nullptr, 2);
    addBoxRow(layout, 3, 4, lblDtSuffix, m_txtDtSuffix, nullptr, 2);
    layout->setColumnMinimumWidth(3, 20);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(4, 1);

    m_txtDtIncrementBy->SetKeyRule(MainKeyRules::Digit);
    for (KeyFilteredLineEdit* box : {m_txtSep1, m_txtSep2, m_txtDtPrefix, m_txtDtSuffix})
        box->SetKeyRule(MainKeyRules::FileNameChar);

    onChosen(m_optDtIncrement, this, [this] { m_lblDtIncrementBy->setText(QStringLiteral("Increment By")); });
    onChosen(m_optDtDecrement, this, [this] { m_lblDtIncrementBy->setText(QStringLiteral("Decrement By")); });
    connect(m_cmbPeriod, &QComboBox::currentIndexChanged, this, &DateTab::cmbPeriod_Click);
}

ControlDefaults DateTab::Defaults() const
{
    return {
        {m_dtpStartDate, QDateTime::currentDateTime()},
        {m_optDtIncrement, true},
        {m_txtDtIncrementBy, QStringLiteral("1")},
        {m_cmbPeriod, QStringLiteral("Day")},
        {m_cmbDtPart1, QStringLiteral("DD")},
        {m_cmbDtPart2, QStringLiteral("MMM")},
        {m_cmbDtPart3, QStringLiteral("YYYY")},
        {m_txtSep1, QString()},
        {m_txtSep2, QString()},
        {m_txtDtPrefix, QString()},
        {m_txtDtSuffix, QString()},
    };
}

void DateTab::Read(RuleControls& c) const
{
    c.DtpStartDate = m_dtpStartDate->date();
    c.OptDtDecrement = m_optDtDecrement->isChecked();
    c.TxtDtIncrementBy = m_txtDtIncrementBy->text();
    c.CmbPeriod = m_cmbPeriod->currentText();
    c.CmbDtPart1 = m_cmbDtPart1->currentText();
    c.TxtSep1 = m_txtSep1->text();
    c.CmbDtPart2 = m_cmbDtPart2->currentText();
    c.TxtSep2 = m_txtSep2->text();
    c.CmbDtPart3 = m_cmbDtPart3->currentText();
    c.TxtDtPrefix = m_txtDtPrefix->text();
    c.TxtDtSuffix = m_txtDtSuffix->text();
}

void DateTab::cmbPeriod_Click()
{
    const QString period = m_cmbPeriod->currentText();
    if (period == QLatin1String("Day"))
        m_udDtIncrementby->SetMax(31);
    else if (period == QLatin1String("Month"))
        m_udDtIncrementby->SetMax(12);
    else
        m_udDtIncrementby->SetMax(9999);
}
