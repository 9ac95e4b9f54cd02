#pragma once

#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "settings/globalsettings.h"
#include "shell/frmmain.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "workflow/filegridmodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The real main window on a temporary folder, with scripted answers and a
// settings file path of its own.
class MainWindowFixture {
public:
    // The values LoadSettings gives a missing settings file.
    static GlobalSettingsRecord DefaultSettings()
    {
        GlobalSettingsRecord s;
        s.MinNumVal = 0;
        s.MaxNumVal = 9;
        s.MinAlphVal = QStringLiteral("a");
        s.MaxAlphVal = QStringLiteral("z");
        s.Style = 1;
        s.ForeColor = -2147483640;
        s.ForeColorSel = -2147483634;
        s.BackColor = -2147483643;
        s.BackColorSel = -2147483635;
        s.GridColor = -2147483633;
        s.ShowSplash = true;
        s.RulePanelHeight = 3150;
        return s;
    }

    // Creates the files (each a few bytes) and opens the window on the folder.
    void Start(const QStringList& files, bool show = true)
    {
        for (const QString& name : files)
            QVERIFY(folder.AddFile(name, 3));
        settings.StartupFolder = folder.Path();
        window = std::make_unique<frmMain>(settings, prompter, settingsDir.path() + QStringLiteral("/Settings.ini"));
        if (show) {
            window->show();
            QApplication::setActiveWindow(window.get());
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
    }

    template <typename T = QWidget> T* Find(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        // A missing control fails the test here, by its name, rather than as
        // a crash on a null pointer further on; QtTest cannot fail from a
        // function that returns a value.
        if (!w)
            qFatal("no control %s of the asked type in the main window", name);
        return w;
    }
    // The rule boxes filter what the user puts in; SetProgramText sets a text
    // as the program does.
    KeyFilteredLineEdit* Box(const char* name) const { return Find<KeyFilteredLineEdit>(name); }
    QString Text(const char* name) const { return Box(name)->text(); }
    void Click(const char* name) const { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

    FileGridModel& Grid() const { return window->Grid(); }
    // The check states of the data rows as a string: "1" checked, "2" not.
    QString Checks() const
    {
        QString out;
        for (int r = 1; r < Grid().Rows(); ++r)
            out += QString::number(Grid().CheckState(r));
        return out;
    }
    // The "File Name" column from top to bottom, joined by ",".
    QString Names() const
    {
        QStringList out;
        for (int r = 1; r < Grid().Rows(); ++r)
            out << Grid().TextMatrix(r, FileGridModel::ColFileName);
        return out.join(QLatin1Char(','));
    }
    // The "New File Name" column the same way.
    QString NewNames() const
    {
        QStringList out;
        for (int r = 1; r < Grid().Rows(); ++r)
            out << Grid().TextMatrix(r, FileGridModel::ColNewFileName);
        return out.join(QLatin1Char(','));
    }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }
    void SetChecks(const QString& states) const
    {
        for (int r = 1; r < Grid().Rows() && r <= states.size(); ++r)
            Grid().SetCheckState(r, states.at(r - 1) == QLatin1Char('1') ? 1 : 2);
    }

    TempFolder folder;
    QTemporaryDir settingsDir;
    ScriptedPrompter prompter;
    GlobalSettingsRecord settings = DefaultSettings();
    std::unique_ptr<frmMain> window;
};
