#pragma once

#include "rules/generators.h"
#include "workflow/commands.h"
#include "workflow/filelist.h"
#include "workflow/rulecontrols.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QString>

#include <functional>

class FileGridModel;
class FileGridView;
class FolderItem;
class FolderTreeModel;
class GridAppearance;
class KeyFilteredLineEdit;
class Prompter;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTreeView;
class UpDown;
struct GlobalSettingsRecord;

// The main window: the folder tree, the file grid with its selection
// controls, the six rule tabs and the commands. It reads its controls into
// plain values and hands them to the workflow; it computes nothing itself.
class frmMain : public QMainWindow, public WorkflowView {
    Q_OBJECT
public:
    // Runs the whole start-up work: every control gets its default, the grid
    // its layout, and last the grid look and the start-up folder of the
    // settings are applied. The window is created hidden.
    frmMain(
        GlobalSettingsRecord& settings, Prompter& prompter, const QString& settingsFilePath, QWidget* parent = nullptr);
    ~frmMain() override;

    // WorkflowView
    void ShowStatusMessage(const QString& sData, const QString& sPanelKey) override;
    void SetBusy(bool busy) override;
    void SetApplyEnabled(bool enabled) override;
    void SetUndoEnabled(bool enabled) override;

    // The text of the status bar panel "Message", "Files" or "Clock".
    QString PanelText(const QString& key) const;

    FileGridModel& Grid() { return *m_grid; }
    FileGridView* GridView() const { return m_vsFiles; }
    GridAppearance& Appearance();
    QTreeView* FolderTree() const { return m_ftv; }
    FolderTreeModel& Folders() { return *m_folders; }

    QString CurrentFolderPath() const { return m_currentFolderPath; }
    // The folder of the last folder change; nullptr once the tree no longer
    // holds it.
    FolderItem* CurrentFolder() const;
    const RenameSession& Session() const { return m_session; }

    // The key of the selected tab of tabFN ("AlphaNumeric", ... "General").
    QString SelectedTabKey() const;
    // Brings the tab with that key to the front; false for an unknown key.
    bool SelectTab(const QString& key);
    // The controls of the tab with that key back to their defaults, each
    // handler running where a value changes. Other keys change nothing.
    void ResetTab(const QString& key);
    // The rule inputs of all tabs as they stand, with the selected tab's key.
    RuleControls ReadRuleControls() const;

    // Points the folder tree at a folder as the program does; the tree reports
    // it as a folder change (also when it was selected already). False when
    // the tree has no such folder.
    bool SelectFolder(const QString& path);

    // Replaces the built-in placement on resize (for a layout controller that
    // places the controls by object name itself); an empty handler restores
    // the built-in one.
    void SetLayoutHandler(std::function<void()> handler);
    // The built-in placement for the current size.
    void LayoutControls();

public Q_SLOTS:
    // "E&xit" and cmdExit: closes the main window and ends the program.
    void Exit();

Q_SIGNALS:
    // The "&Help" menu items; the start routine connects them.
    void SupportRequested();
    void BugReportRequested();
    void HelpRequested();
    void AboutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    void createMenus();
    void createControls();
    QWidget* createAlphaNumericTab();
    QWidget* createInsertDeleteTab();
    QWidget* createReplaceRemoveTab();
    QWidget* createPrefixSuffixTab();
    QWidget* createDateTab();
    QWidget* createGeneralTab();
    void createStatusBar();
    void connectHandlers();
    void installKeyFilters();
    void runStartup();
    void SetupGrid();
    void ApplyStartupSettings();

    // Helpers.
    KeyFilteredLineEdit* newBox(const char* name, QWidget* parent);
    UpDown* newUpDown(const char* name, KeyFilteredLineEdit* buddy, int start, int min, int max,
        const QString& spokenName, QWidget* parent);
    QLabel* newLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent);
    // Two option buttons that exclude each other.
    void newOptionPair(QRadioButton*& first, const char* firstName, const QString& firstCaption, QRadioButton*& second,
        const char* secondName, const QString& secondCaption, QWidget* parent);
    Workbench makeBench();
    SequenceLimits limits() const;
    static void setBoxText(KeyFilteredLineEdit* box, const QString& text);

    // Handlers.
    void FolderChange(const QModelIndex& index);
    void CommitFilterPattern();
    void cmdPreview_Click();
    void cmdApply_Click();
    void cmdUndo_Click();
    void cmdReset_Click();
    void txtSteps_Change();
    void txtStartStepsFrom_Change();
    void udMoveUpDown_DownClick();
    void udMoveUpDown_UpClick();
    void vsFiles_MouseUp(int button);
    void vsFiles_AfterEdit(int row, int col);
    void optNumeric_Click();
    void optAlphabetic_Click();
    void optInsert_Click();
    void optDelete_Click();
    void chkAllOccurance_Click();
    void cmbPeriod_Click();
    void txtPadding_Change();
    void openSettingsDialog();
    void openPreferencesDialog();
    void updateDateToolTip();

    GlobalSettingsRecord& m_settings;
    Prompter& m_prompter;
    QString m_settingsFilePath;

    RenameSession m_session;
    FileList m_file1;
    FileList m_fleSubFolderFiles;
    QString m_currentFolderPath;
    QPersistentModelIndex m_currentFolder; // follows the tree's own changes
    bool m_pressOnCurrentFolder = false;
    bool m_destroying = false;
    std::function<void()> m_layoutHandler;

    FileGridModel* m_grid = nullptr;
    FolderTreeModel* m_folders = nullptr;

    // Menus.
    QAction* m_mnuPreferences = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuSupport = nullptr;
    QAction* m_mnuBug = nullptr;
    QAction* m_mnuHelp1 = nullptr;
    QAction* m_mnuAbout = nullptr;

    // Top part.
    QWidget* m_client = nullptr;
    QTreeView* m_ftv = nullptr;
    QFrame* m_imgSpliter = nullptr;
    FileGridView* m_vsFiles = nullptr;
    QLabel* m_lblFilter = nullptr;
    QComboBox* m_cmbFilterPattern = nullptr;
    QLabel* m_lblSelectionSteps = nullptr;
    KeyFilteredLineEdit* m_txtSteps = nullptr;
    UpDown* m_udSteps = nullptr;
    QLabel* m_lblStartStepFrom = nullptr;
    KeyFilteredLineEdit* m_txtStartStepsFrom = nullptr;
    UpDown* m_udStartStepsFrom = nullptr;
    UpDown* m_udMoveUpDown = nullptr;
    QPushButton* m_cmdSelectAll = nullptr;
    QPushButton* m_cmdDeselectAll = nullptr;
    QPushButton* m_cmdInvertSelection = nullptr;

    // Bottom band.
    QTabWidget* m_tabFN = nullptr;
    QPushButton* m_cmdPreview = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdUndo = nullptr;
    QPushButton* m_cmdReset = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QStatusBar* m_sbGeneral = nullptr;
    QLabel* m_panelMessage = nullptr;
    QLabel* m_panelFiles = nullptr;
    QLabel* m_panelClock = nullptr;

    // "AlphaNumeric".
    QRadioButton* m_optNumeric = nullptr;
    QRadioButton* m_optAlphabetic = nullptr;
    QRadioButton* m_optIncrement = nullptr;
    QRadioButton* m_optDecrement = nullptr;
    KeyFilteredLineEdit* m_txtStartWith = nullptr;
    UpDown* m_udStartWith = nullptr;
    QLabel* m_lblIncrementDecrement = nullptr;
    KeyFilteredLineEdit* m_txtIncrement = nullptr;
    UpDown* m_udIncrement = nullptr;
    KeyFilteredLineEdit* m_txtPadding = nullptr;
    QCheckBox* m_chkInsertBefore = nullptr;
    QCheckBox* m_chkInsertAfter = nullptr;
    QPushButton* m_cmdSettings = nullptr;
    int m_sequenceMaxLength = 0; // from the padding mask; 0: no limit

    // "InsertDelete".
    QRadioButton* m_optInsert = nullptr;
    QRadioButton* m_optDelete = nullptr;
    QGroupBox* m_fmeInsert = nullptr;
    QGroupBox* m_fmeDelete = nullptr;
    KeyFilteredLineEdit* m_txtInsText = nullptr;
    KeyFilteredLineEdit* m_txtInsCharPos = nullptr;
    UpDown* m_udInsCharPos = nullptr;
    KeyFilteredLineEdit* m_txtDelFromChar = nullptr;
    UpDown* m_udDelFromChar = nullptr;
    KeyFilteredLineEdit* m_txtDelNoOfChars = nullptr;
    UpDown* m_udDelNoOfChars = nullptr;

    // "ReplaceRemove".
    QRadioButton* m_optReplace = nullptr;
    QRadioButton* m_optRemove = nullptr;
    KeyFilteredLineEdit* m_txtReplaceThis = nullptr;
    KeyFilteredLineEdit* m_txtReplaceWith = nullptr;
    QCheckBox* m_chkCaseSensitive = nullptr;
    QCheckBox* m_chkAllOccurance = nullptr;
    QCheckBox* m_chkIncludeExtension = nullptr;
    KeyFilteredLineEdit* m_txtStartOnOccurance = nullptr;
    UpDown* m_udStartOnOccurance = nullptr;
    KeyFilteredLineEdit* m_txtOccuranceCount = nullptr;
    UpDown* m_udOccuranceCount = nullptr;

    // "PrefixSuffix".
    KeyFilteredLineEdit* m_txtPrefix = nullptr;
    KeyFilteredLineEdit* m_txtSuffix = nullptr;

    // "Date".
    QDateTimeEdit* m_dtpStartDate = nullptr;
    QRadioButton* m_optDtIncrement = nullptr;
    QRadioButton* m_optDtDecrement = nullptr;
    QLabel* m_lblDtIncrementBy = nullptr;
    KeyFilteredLineEdit* m_txtDtIncrementBy = nullptr;
    UpDown* m_udDtIncrementby = nullptr;
    QComboBox* m_cmbPeriod = nullptr;
    QComboBox* m_cmbDtPart1 = nullptr;
    QComboBox* m_cmbDtPart2 = nullptr;
    QComboBox* m_cmbDtPart3 = nullptr;
    KeyFilteredLineEdit* m_txtSep1 = nullptr;
    KeyFilteredLineEdit* m_txtSep2 = nullptr;
    KeyFilteredLineEdit* m_txtDtPrefix = nullptr;
    KeyFilteredLineEdit* m_txtDtSuffix = nullptr;

    // "General".
    QComboBox* m_cmbNewFileNameFormat = nullptr;
    QComboBox* m_cmbExtensionFormat = nullptr;
    QCheckBox* m_chkRemoveExtension = nullptr;
    QCheckBox* m_chkReverseFileName = nullptr;
};
