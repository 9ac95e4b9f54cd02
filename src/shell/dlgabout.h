#pragma once

#include <QDialog>
#include <QString>

class Prompter;
class QPushButton;

// The About box: icon, product line, the maker's notice, "System Info..."
// and "&OK". Non-modal; "&OK" closes it (the opener sets it to be destroyed
// on close).
//
// There is no registry here. The two places that name the system
// information program are read from a desktop entry file below a root
// folder instead, in the same order as ever:
//   lookup 1: key "hardinfo.desktop", value "Exec" - the program's command
//             line; its first word is the program (a bare name is looked up
//             on PATH), field codes such as %f are dropped;
//   lookup 2: key "hardinfo.desktop", value "Path" - the program's folder,
//             which must hold the file "hardinfo".
// A key is a file path below the root; a value is an entry of the file's
// "[Desktop Entry]" group. The root is /usr/share/applications unless the
// opener gives another one (tests do).
//
// Where the kernel cannot keep a batch's renames from folders, a line under
// the support notice says so (renameGuardNote, RenameGuardNote() unless the
// opener gives another; "" shows none).
class dlgAbout : public QDialog {
    Q_OBJECT
public:
    explicit dlgAbout(Prompter& prompter, QWidget* parent = nullptr, const QString& systemRoot = DefaultSystemRoot(),
        const QString& renameGuardNote = DefaultRenameGuardNote());
    static QString DefaultRenameGuardNote();

    static QString DefaultSystemRoot();
    QString SystemRoot() const { return m_systemRoot; }

    // Starts the system information program, or says it is unavailable.
    void StartSysInfo();

    // Reads one value of one key below root. On any failure value is "" and
    // the result false. At most 1024 characters of a value are read.
    bool GetKeyValue(const QString& root, const QString& keyName, const QString& valueName, QString& value);

private:
    void cmdOkClicked();
    void cmdSysInfoClicked();
    bool startProgram(QString program, QStringList arguments);

    Prompter& m_prompter;
    QString m_systemRoot;
    QPushButton* m_cmdSysInfo = nullptr;
    QPushButton* m_cmdOk = nullptr;
};
