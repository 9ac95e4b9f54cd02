#pragma once

#include "settings/globalsettings.h"

#include <QDialog>
#include <QString>

class KeyFilteredLineEdit;
class QPushButton;

// The sequence limits: the lowest and highest digit of numeric and the lowest
// and highest letter of alphabetic sequence values. OK writes the four keys
// of the "Settings" section and the record; Cancel, Esc and the window frame
// change nothing.
class dlgSettings : public QDialog {
    Q_OBJECT
public:
    dlgSettings(
        GlobalSettingsRecord& settings, const QString& settingsFile, Prompter& prompter, QWidget* parent = nullptr);

private:
    void cmdOk_Click();
    bool checkFilled(KeyFilteredLineEdit* box, const QString& message);

    GlobalSettingsRecord& m_settings;
    QString m_settingsFile;
    Prompter& m_prompter;
    KeyFilteredLineEdit* m_txtMinNumVal;
    KeyFilteredLineEdit* m_txtMaxNumVal;
    KeyFilteredLineEdit* m_txtMinAlphVal;
    KeyFilteredLineEdit* m_txtMaxAlphVal;
    QPushButton* m_cmdOk;
    QPushButton* m_cmdCancel;
};
