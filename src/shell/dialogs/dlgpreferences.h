#pragma once

#include "settings/globalsettings.h"

#include <QDialog>
#include <QFrame>
#include <QString>

class GridAppearance;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// A small filled rectangle showing a colour number (system colour or
// red + 256 * green + 65536 * blue); it keeps the number itself, so a
// system colour stays a system colour.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    void SetColorNumber(qint32 lData);
    qint32 ColorNumber() const { return m_number; }

private:
    qint32 m_number = 0;
};

// The grid's look (background picture, line style, five colours) and the
// sub-folder switch. OK writes the "Grid" and "General" sections and the
// record and restyles the grid at once; Cancel, Esc and the window frame
// change nothing.
//
// A stored line style that the list does not offer leaves the list without a
// selection; OK then keeps the stored number as it is.
class dlgPreferences : public QDialog {
    Q_OBJECT
public:
    // grid may be null: then OK only writes the file and the record.
    dlgPreferences(GlobalSettingsRecord& settings, const QString& settingsFile, Prompter& prompter,
        GridAppearance* grid, QWidget* parent = nullptr);

private:
    void cmdBackGround_Click();
    void pickColor(ColorSwatch* swatch);
    void cmdOK_Click();

    GlobalSettingsRecord& m_settings;
    QString m_settingsFile;
    Prompter& m_prompter;
    GridAppearance* m_grid;

    QLineEdit* m_txtBackPicture = nullptr;
    QComboBox* m_cmbGridStyles = nullptr;
    ColorSwatch* m_shpGridForeColor = nullptr;
    ColorSwatch* m_shpGridBackColor = nullptr;
    ColorSwatch* m_shpGridForeColorSel = nullptr;
    ColorSwatch* m_shpGridBackColorSel = nullptr;
    ColorSwatch* m_shpGridColor = nullptr;
    QCheckBox* m_chkApplyInSubFolder = nullptr;
    QCheckBox* m_chkPreviewWhileTyping = nullptr;
    QCheckBox* m_chkExtensionAtLastDot = nullptr;
    QCheckBox* m_chkSafeNames = nullptr;
    QCheckBox* m_chkNumberDuplicates = nullptr;
    QCheckBox* m_chkRenameSidecars = nullptr;
    QLineEdit* m_txtSidecarExtensions = nullptr;
    QCheckBox* m_chkKeepPairsTogether = nullptr;
    QCheckBox* m_chkShowSplash = nullptr;
    QLineEdit* m_txtStartUpFolder = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
