#include "shell/dialogs/dlgpreferences.h"

#include "rules/names.h"
#include "settings/gridappearance.h"
#include "settings/gridstyles.h"
#include "shell/widgets/colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ColorSwatch::ColorSwatch(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(48, 18);
}

void ColorSwatch::SetColorNumber(qint32 lData)
{
    m_number = lData;
    const QColor colour = ColorFromNumber(lData);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAccessibleDescription(colour.name());
}

namespace {

// The line styles' names, for lupdate; the list of styles is the settings' data.
[[maybe_unused]] const char* const kStyleWords[] = {QT_TRANSLATE_NOOP("GridStyles", "Flat"),
    QT_TRANSLATE_NOOP("GridStyles", "Inset"), QT_TRANSLATE_NOOP("GridStyles", "Raised"),
    QT_TRANSLATE_NOOP("GridStyles", "Flat Horizontal"), QT_TRANSLATE_NOOP("GridStyles", "Inset Horizontal"),
    QT_TRANSLATE_NOOP("GridStyles", "Raised Horizontal"), QT_TRANSLATE_NOOP("GridStyles", "Flat Vertical"),
    QT_TRANSLATE_NOOP("GridStyles", "Inset Vertical"), QT_TRANSLATE_NOOP("GridStyles", "Raised Vertical"),
    QT_TRANSLATE_NOOP("GridStyles", "Explorer"), QT_TRANSLATE_NOOP("GridStyles", "Excel")};

QPushButton* makeButton(const QString& name, const QString& caption, const QString& spokenName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!spokenName.isEmpty())
        button->setAccessibleName(spokenName);
    return button;
}

QPushButton* makePickerButton(const QString& name, const QString& spokenName, QWidget* parent)
{
    QPushButton* button = makeButton(name, QStringLiteral("..."), spokenName, parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

dlgPreferences::dlgPreferences(GlobalSettingsRecord& settings, const QString& settingsFile, Prompter& prompter,
    GridAppearance* grid, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_settingsFile(settingsFile)
    , m_prompter(prompter)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("dlgPreferences"));
    setWindowTitle(tr("Preferences"));

    auto* fraGrid = new QGroupBox(tr("Grid Settings"), this);
    fraGrid->setObjectName(QStringLiteral("fraGrid"));
    auto* gridRows = new QGridLayout(fraGrid);

    m_txtBackPicture = new QLineEdit(fraGrid);
    m_txtBackPicture->setObjectName(QStringLiteral("txtBackPicture"));
    m_txtBackPicture->setMinimumWidth(240);
    QPushButton* cmdBackGround
        = makePickerButton(QStringLiteral("cmdBackGround"), tr("Choose background picture"), fraGrid);
    gridRows->addWidget(
        makeLabel(QStringLiteral("lblBackPicture"), tr("&BackGround Picture"), m_txtBackPicture, fraGrid), 0, 0);
    gridRows->addWidget(m_txtBackPicture, 0, 1);
    gridRows->addWidget(cmdBackGround, 0, 2);

    m_cmbGridStyles = new QComboBox(fraGrid);
    m_cmbGridStyles->setObjectName(QStringLiteral("cmbGridStyles"));
    m_cmbGridStyles->setEditable(false);
    gridRows->addWidget(makeLabel(QStringLiteral("lblGridStyles"), tr("&Line Style"), m_cmbGridStyles, fraGrid), 1, 0);
    gridRows->addWidget(m_cmbGridStyles, 1, 1, 1, 2, Qt::AlignLeft);

    struct ColourRow {
        ColorSwatch*& swatch;
        const char* swatchName;
        const char* buttonName;
        const char* labelName;
        const char* caption;
        const char* spokenName;
    };
    const ColourRow colourRows[] = {
        {m_shpGridForeColor, "shpGridForeColor", "cmdGridForeColor", "lblGridForeColor", QT_TR_NOOP("&Fore Color"),
            QT_TR_NOOP("Choose fore color")},
        {m_shpGridBackColor, "shpGridBackColor", "cmdGridBackColor", "lblGridBackColor", QT_TR_NOOP("Bac&k Color"),
            QT_TR_NOOP("Choose back color")},
        {m_shpGridForeColorSel, "shpGridForeColorSel", "cmdGridForeColorSel", "lblGridForeColorSel",
            QT_TR_NOOP("Fore Colo&r Selection"), QT_TR_NOOP("Choose fore color of the selection")},
        {m_shpGridBackColorSel, "shpGridBackColorSel", "cmdGridBackColorSel", "lblGridBackColorSel",
            QT_TR_NOOP("Back Color Selec&tion"), QT_TR_NOOP("Choose back color of the selection")},
        {m_shpGridColor, "shpGridColor", "cmdGridColor", "lblGridColor", QT_TR_NOOP("L&ine Color"),
            QT_TR_NOOP("Choose line color")},
    };
    QList<QPushButton*> colourButtons;
    int row = 2;
    for (const ColourRow& colour : colourRows) {
        colour.swatch = new ColorSwatch(fraGrid);
        colour.swatch->setObjectName(QLatin1StringView(colour.swatchName));
        colour.swatch->setAccessibleName(tr(colour.caption).remove(QLatin1Char('&')));
        QPushButton* button = makePickerButton(QLatin1StringView(colour.buttonName), tr(colour.spokenName), fraGrid);
        // The caption's key goes to the button that picks the colour: the
        // swatch only shows it.
        gridRows->addWidget(
            makeLabel(QLatin1StringView(colour.labelName), tr(colour.caption), button, fraGrid), row, 0);
        gridRows->addWidget(colour.swatch, row, 1, Qt::AlignLeft);
        gridRows->addWidget(button, row, 2);
        ColorSwatch* swatch = colour.swatch;
        connect(button, &QPushButton::clicked, this, [this, swatch] { pickColor(swatch); });
        colourButtons.append(button);
        ++row;
    }

    auto* fraProgram = new QGroupBox(tr("General Settings"), this);
    fraProgram->setObjectName(QStringLiteral("fraProgram"));
    auto* programRows = new QGridLayout(fraProgram);
    // A switch of General: a check box on a row of its own, all three columns.
    const auto addSwitch = [&](const char* name, const QString& caption, int row) {
        auto* box = new QCheckBox(caption, fraProgram);
        box->setObjectName(QString::fromLatin1(name));
        programRows->addWidget(box, row, 0, 1, 3);
        return box;
    };
    m_chkApplyInSubFolder
        = addSwitch("chkApplyInSubFolder", tr("&Apply In Sub Folder (File > Rename History can undo it)"), 0);
    m_chkPreviewWhileTyping = addSwitch("chkPreviewWhileTyping", tr("&Preview While Typing"), 2);
    m_chkExtensionAtLastDot = addSwitch("chkExtensionAtLastDot", tr("E&xtension after the last dot"), 3);
    m_chkSafeNames = addSwitch("chkSafeNames", tr("Make &new names safe for Windows and memory cards"), 4);
    m_chkNumberDuplicates = addSwitch("chkNumberDuplicates", tr("N&umber new names that come out the same"), 5);
    m_chkRenameSidecars = addSwitch("chkRenameSidecars", tr("Rename si&decar files with their file"), 6);
    m_txtSidecarExtensions = new QLineEdit(fraProgram);
    m_txtSidecarExtensions->setObjectName(QStringLiteral("txtSidecarExtensions"));
    programRows->addWidget(makeLabel(QStringLiteral("lblSidecarExtensions"), tr("Sidecar &extensions"),
                               m_txtSidecarExtensions, fraProgram),
        7, 0);
    programRows->addWidget(m_txtSidecarExtensions, 7, 1, 1, 2);
    m_chkKeepPairsTogether = addSwitch("chkKeepPairsTogether", tr("Keep files with the same na&me together"), 8);
    m_chkShowSplash = addSwitch("chkShowSplash", tr("&Show the splash window at start"), 9);

    // The startup folder is carried through unseen: the row exists but is
    // neither shown nor usable.
    m_txtStartUpFolder = new QLineEdit(fraProgram);
    m_txtStartUpFolder->setObjectName(QStringLiteral("txtStartUpFolder"));
    auto* cmdStartup = makePickerButton(QStringLiteral("cmdStartup"), tr("Choose startup folder"), fraProgram);
    QLabel* lblStartUpFolder
        = makeLabel(QStringLiteral("lblStartUpFolder"), tr("Startup Folder"), m_txtStartUpFolder, fraProgram);
    programRows->addWidget(lblStartUpFolder, 1, 0);
    programRows->addWidget(m_txtStartUpFolder, 1, 1);
    programRows->addWidget(cmdStartup, 1, 2);
    for (QWidget* hidden : {static_cast<QWidget*>(lblStartUpFolder), static_cast<QWidget*>(m_txtStartUpFolder),
             static_cast<QWidget*>(cmdStartup)})
        hidden->setVisible(false);
    m_txtStartUpFolder->setEnabled(false);
    cmdStartup->setEnabled(false);

    m_cmdOK = makeButton(QStringLiteral("cmdOK"), tr("&OK"), QString(), this);
    m_cmdOK->setDefault(true);
    m_cmdCancel = makeButton(QStringLiteral("cmdCancel"), tr("&Cancel"), QString(), this);

    // Which file OK writes: the portable copy's own or the user's.
    auto* lblSettingsFile = new QLabel(this);
    lblSettingsFile->setObjectName(QStringLiteral("lblSettingsFile"));
    lblSettingsFile->setText(lblSettingsFile->fontMetrics().elidedText(
        tr("Saved in %1").arg(QDir::toNativeSeparators(settingsFile)), Qt::ElideMiddle, 360));
    lblSettingsFile->setToolTip(QDir::toNativeSeparators(settingsFile));
    lblSettingsFile->setAccessibleName(tr("Settings file"));
    lblSettingsFile->setAccessibleDescription(QDir::toNativeSeparators(settingsFile));
    lblSettingsFile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblSettingsFile);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraGrid);
    layout->addWidget(fraProgram);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    QList<QWidget*> order = {m_cmdOK, m_txtBackPicture, cmdBackGround, m_cmbGridStyles};
    for (QPushButton* button : std::as_const(colourButtons))
        order.append(button);
    order.append(
        {m_chkApplyInSubFolder, m_chkPreviewWhileTyping, m_chkExtensionAtLastDot, m_chkSafeNames, m_chkNumberDuplicates,
            m_chkRenameSidecars, m_txtSidecarExtensions, m_chkKeepPairsTogether, m_chkShowSplash, m_cmdCancel});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    for (const GridStyleEntry& entry : GridStyles())
        m_cmbGridStyles->addItem(QCoreApplication::translate("GridStyles", entry.name.toUtf8()), entry.number);
    m_txtBackPicture->setText(settings.BackPicture);
    // Only the styles' numbers are stored; the list shows their names translated.
    m_cmbGridStyles->setCurrentIndex(m_cmbGridStyles->findData(int(settings.Style)));
    m_shpGridForeColor->SetColorNumber(settings.ForeColor);
    m_shpGridForeColorSel->SetColorNumber(settings.ForeColorSel);
    m_shpGridBackColor->SetColorNumber(settings.BackColor);
    m_shpGridBackColorSel->SetColorNumber(settings.BackColorSel);
    m_shpGridColor->SetColorNumber(settings.GridColor);
    m_txtStartUpFolder->setText(settings.StartupFolder);
    m_chkApplyInSubFolder->setChecked(settings.ApplyInSubFolder);
    m_chkPreviewWhileTyping->setChecked(settings.PreviewWhileTyping);
    m_chkExtensionAtLastDot->setChecked(settings.ExtensionAtLastDot);
    m_chkSafeNames->setChecked(settings.SafeNames);
    m_chkNumberDuplicates->setChecked(settings.NumberDuplicates);
    m_chkRenameSidecars->setChecked(settings.RenameSidecars);
    m_txtSidecarExtensions->setText(settings.SidecarExtensions);
    // The extensions matter only while sidecars are renamed.
    m_txtSidecarExtensions->setEnabled(settings.RenameSidecars);
    m_chkKeepPairsTogether->setChecked(settings.KeepPairsTogether);
    m_chkShowSplash->setChecked(settings.ShowSplash);

    m_cmdOK->setFocus(Qt::OtherFocusReason);

    connect(m_chkRenameSidecars, &QCheckBox::toggled, m_txtSidecarExtensions, &QLineEdit::setEnabled);
    connect(cmdBackGround, &QPushButton::clicked, this, &dlgPreferences::cmdBackGround_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &dlgPreferences::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlgPreferences::cmdBackGround_Click()
{
    const std::optional<QString> file = m_prompter.OpenFile(tr("Bitmap Image|*.bmp|JPEG Image|*.jpg|GIF Image|*.gif"));
    if (file)
        m_txtBackPicture->setText(*file);
}

void dlgPreferences::pickColor(ColorSwatch* swatch)
{
    if (const std::optional<qint32> colour = m_prompter.PickColor())
        swatch->SetColorNumber(*colour);
}

void dlgPreferences::cmdOK_Click()
{
    GlobalSettingsRecord& s = m_settings;
    s.BackPicture = m_txtBackPicture->text();
    if (m_cmbGridStyles->currentIndex() >= 0)
        s.Style = static_cast<quint8>(m_cmbGridStyles->currentData().toInt());
    s.ForeColor = m_shpGridForeColor->ColorNumber();
    s.ForeColorSel = m_shpGridForeColorSel->ColorNumber();
    s.BackColor = m_shpGridBackColor->ColorNumber();
    s.BackColorSel = m_shpGridBackColorSel->ColorNumber();
    s.GridColor = m_shpGridColor->ColorNumber();

    WriteSetting(SettingKey::BackPicture, s.BackPicture, m_settingsFile);
    WriteSetting(SettingKey::Style, QString::number(s.Style), m_settingsFile);
    WriteSetting(SettingKey::ForeColor, QString::number(s.ForeColor), m_settingsFile);
    WriteSetting(SettingKey::ForeColorSel, QString::number(s.ForeColorSel), m_settingsFile);
    WriteSetting(SettingKey::BackColor, QString::number(s.BackColor), m_settingsFile);
    WriteSetting(SettingKey::BackColorSel, QString::number(s.BackColorSel), m_settingsFile);
    WriteSetting(SettingKey::GridColor, QString::number(s.GridColor), m_settingsFile);

    s.StartupFolder = m_txtStartUpFolder->text();
    s.ApplyInSubFolder = m_chkApplyInSubFolder->isChecked();
    WriteSetting(SettingKey::StartupFolder, s.StartupFolder, m_settingsFile);
    WriteSetting(
        SettingKey::ApplyInSubFolder, s.ApplyInSubFolder ? QStringLiteral("Y") : QStringLiteral("N"), m_settingsFile);
    // Left off as it came, the key is not written: a file that never had it
    // keeps exactly the keys it always had.
    const bool previewWhileTypingWasOn = s.PreviewWhileTyping;
    s.PreviewWhileTyping = m_chkPreviewWhileTyping->isChecked();
    if (s.PreviewWhileTyping || previewWhileTypingWasOn)
        WriteSetting(SettingKey::PreviewWhileTyping, s.PreviewWhileTyping ? QStringLiteral("Y") : QStringLiteral("N"),
            m_settingsFile);
    // Written only when it changes, for the same reason; it holds for the
    // whole program from now on.
    if (m_chkExtensionAtLastDot->isChecked() != s.ExtensionAtLastDot) {
        s.ExtensionAtLastDot = m_chkExtensionAtLastDot->isChecked();
        WriteSetting(SettingKey::ExtensionAtLastDot, s.ExtensionAtLastDot ? QStringLiteral("Y") : QStringLiteral("N"),
            m_settingsFile);
        SetExtensionAtLastDot(s.ExtensionAtLastDot);
    }
    // Written only when it changes too; the next preview makes its names so.
    if (m_chkSafeNames->isChecked() != s.SafeNames) {
        s.SafeNames = m_chkSafeNames->isChecked();
        WriteSetting(SettingKey::SafeNames, s.SafeNames ? QStringLiteral("Y") : QStringLiteral("N"), m_settingsFile);
    }
    // Written only when it changes too; the next preview numbers so.
    if (m_chkNumberDuplicates->isChecked() != s.NumberDuplicates) {
        s.NumberDuplicates = m_chkNumberDuplicates->isChecked();
        WriteSetting(SettingKey::NumberDuplicates, s.NumberDuplicates ? QStringLiteral("Y") : QStringLiteral("N"),
            m_settingsFile);
    }
    // The three of sidecars and pairs are written only when they change too;
    // the window lists its rows anew for them.
    if (m_chkRenameSidecars->isChecked() != s.RenameSidecars) {
        s.RenameSidecars = m_chkRenameSidecars->isChecked();
        WriteSetting(
            SettingKey::RenameSidecars, s.RenameSidecars ? QStringLiteral("Y") : QStringLiteral("N"), m_settingsFile);
    }
    if (const QString extensions = m_txtSidecarExtensions->text().trimmed(); extensions != s.SidecarExtensions) {
        s.SidecarExtensions = extensions;
        WriteSetting(SettingKey::SidecarExtensions, s.SidecarExtensions, m_settingsFile);
    }
    if (m_chkKeepPairsTogether->isChecked() != s.KeepPairsTogether) {
        s.KeepPairsTogether = m_chkKeepPairsTogether->isChecked();
        WriteSetting(SettingKey::KeepPairsTogether, s.KeepPairsTogether ? QStringLiteral("Y") : QStringLiteral("N"),
            m_settingsFile);
    }
    // Written only when it changes, as the ones above.
    if (m_chkShowSplash->isChecked() != s.ShowSplash) {
        s.ShowSplash = m_chkShowSplash->isChecked();
        WriteSetting(SettingKey::ShowSplash, s.ShowSplash ? QStringLiteral("Y") : QStringLiteral("N"), m_settingsFile);
    }

    if (m_grid) {
        // An empty path removes the picture; one that does not load leaves
        // the grid's picture as it was, without a message.
        m_grid->SetBackPicture(s.BackPicture);
        m_grid->SetLineStyle(s.Style);
        m_grid->SetForeColor(s.ForeColor);
        m_grid->SetForeColorSel(s.ForeColorSel);
        m_grid->SetBackColor(s.BackColor);
        m_grid->SetBackColorSel(s.BackColorSel);
        m_grid->SetGridColor(s.GridColor);
    }
    accept();
}
