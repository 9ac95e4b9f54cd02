#include "shell/dialogs/dlgsettings.h"

#include "rules/textconv.h"

#include "shell/widgets/keyfilteredlineedit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

KeyFilteredLineEdit* makeBox(const QString& name, const QString& spokenName, KeyFilterRule rule, bool backspacePasses,
    const QString& text, QWidget* parent)
{
    auto* box = new KeyFilteredLineEdit(std::move(rule), backspacePasses, parent);
    box->setObjectName(name);
    box->setAccessibleName(spokenName);
    box->setMaxLength(1);
    box->SetSelectAllOnFocus(true);
    box->SetProgramText(text);
    return box;
}

// A frame of a minimum and a maximum, each caption given with its access key.
struct LimitRow {
    KeyFilteredLineEdit* Box;
    QString LabelName;
    QString Caption;
};
QGroupBox* makeFrame(
    const QString& name, const QString& caption, const LimitRow& minimum, const LimitRow& maximum, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* grid = new QGridLayout(frame);
    const auto addRow
        = [frame, grid](int row, const QString& labelName, const QString& caption, KeyFilteredLineEdit* box) {
              auto* label = new QLabel(caption, frame);
              label->setObjectName(labelName);
              label->setBuddy(box);
              box->setParent(frame);
              grid->addWidget(label, row, 0);
              grid->addWidget(box, row, 1);
          };
    addRow(0, minimum.LabelName, minimum.Caption, minimum.Box);
    addRow(1, maximum.LabelName, maximum.Caption, maximum.Box);
    return frame;
}

} // namespace

dlgSettings::dlgSettings(
    GlobalSettingsRecord& settings, const QString& settingsFile, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_settingsFile(settingsFile)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("dlgSettings"));
    setWindowTitle(tr("Settings"));

    // Backspace is a typed character here and is discarded like any other
    // but in the highest letter's box.
    m_txtMinNumVal = makeBox(QStringLiteral("txtMinNumVal"), tr("Numeric minimum"), LimitKeys::Digit, false,
        QString::number(settings.MinNumVal), this);
    m_txtMaxNumVal = makeBox(QStringLiteral("txtMaxNumVal"), tr("Numeric maximum"), LimitKeys::Digit, false,
        QString::number(settings.MaxNumVal), this);
    m_txtMinAlphVal = makeBox(QStringLiteral("txtMinAlphVal"), tr("Alphabetic minimum"), LimitKeys::SmallLetter, false,
        settings.MinAlphVal, this);
    m_txtMaxAlphVal = makeBox(QStringLiteral("txtMaxAlphVal"), tr("Alphabetic maximum"), LimitKeys::SmallLetter, true,
        settings.MaxAlphVal, this);

    // The two frames' rows read alike; their access keys differ.
    auto* numeric = makeFrame(QStringLiteral("fraNumeric"), tr("Numeric"),
        {m_txtMinNumVal, QStringLiteral("lblMinNumVal"), tr("M&inimum")},
        {m_txtMaxNumVal, QStringLiteral("lblMaxNumVal"), tr("M&aximum")}, this);
    auto* alphabetic = makeFrame(QStringLiteral("fraAlphabetic"), tr("Alphabetic"),
        {m_txtMinAlphVal, QStringLiteral("lblMinAlphVal"), tr("Mi&nimum")},
        {m_txtMaxAlphVal, QStringLiteral("lblMaxAlphVal"), tr("Ma&ximum")}, this);

    m_cmdOk = new QPushButton(tr("&OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton(tr("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* frames = new QHBoxLayout;
    frames->addWidget(numeric);
    frames->addWidget(alphabetic);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    setTabOrder(m_txtMinNumVal, m_txtMaxNumVal);
    setTabOrder(m_txtMaxNumVal, m_txtMinAlphVal);
    setTabOrder(m_txtMinAlphVal, m_txtMaxAlphVal);
    setTabOrder(m_txtMaxAlphVal, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);
    m_txtMinNumVal->setFocus(Qt::TabFocusReason);

    connect(m_cmdOk, &QPushButton::clicked, this, &dlgSettings::cmdOk_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool dlgSettings::checkFilled(KeyFilteredLineEdit* box, const QString& message)
{
    if (!TrimSpaces(box->text()).isEmpty())
        return true;
    m_prompter.Message(message, kAppTitle, Prompter::Icon::Information, Prompter::Buttons::Ok);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void dlgSettings::cmdOk_Click()
{
    if (!checkFilled(m_txtMinNumVal, tr("Minimum Numeric value must be entered."))
        || !checkFilled(m_txtMaxNumVal, tr("Maximum Numeric value must be entered."))
        || !checkFilled(m_txtMinAlphVal, tr("Minimum Alphabetic value must be entered."))
        || !checkFilled(m_txtMaxAlphVal, tr("Maximum Alphabetic value must be entered.")))
        return;

    WriteSetting(SettingKey::MinNumVal, m_txtMinNumVal->text(), m_settingsFile);
    WriteSetting(SettingKey::MaxNumVal, m_txtMaxNumVal->text(), m_settingsFile);
    WriteSetting(SettingKey::MinAlphVal, m_txtMinAlphVal->text(), m_settingsFile);
    WriteSetting(SettingKey::MaxAlphVal, m_txtMaxAlphVal->text(), m_settingsFile);

    // The boxes take digits only, so the conversion holds; were it ever to
    // fail the record keeps its old digit rather than a made-up one.
    const auto digit = [](const QString& text, qint16 old) {
        const std::optional<qint64> value = ParseSettingsNumber(text);
        return value && *value >= -32768 && *value <= 32767 ? static_cast<qint16>(*value) : old;
    };
    m_settings.MinNumVal = digit(m_txtMinNumVal->text(), m_settings.MinNumVal);
    m_settings.MaxNumVal = digit(m_txtMaxNumVal->text(), m_settings.MaxNumVal);
    m_settings.MinAlphVal = TrimSpaces(m_txtMinAlphVal->text());
    m_settings.MaxAlphVal = TrimSpaces(m_txtMaxAlphVal->text());
    accept();
}
