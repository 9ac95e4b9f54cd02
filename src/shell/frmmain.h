#pragma once

#include "rules/generators.h"
#include "shell/foldertreeview.h"
#include "workflow/commandreport.h"
#include "workflow/filelist.h"
#include "workflow/foldersession.h"
#include "workflow/progress.h"
#include "workflow/rulecontrols.h"
#include "workflow/workflowview.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class AlphaNumericTab;
class FileGridModel;
class FileGridView;
class FolderItem;
class FolderTreeModel;
class GridAppearance;
class KeyFilteredLineEdit;
class LivePreviewTrigger;
class MainLayoutController;
class MainStatusBar;
class Prompter;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class RuleTab;
class SelectionStepsRow;
class UpDown;
struct GlobalSettingsRecord;

// The main window: the folder tree, the file grid with its selection
// controls, the rule tabs and the commands. It reads its controls into
// plain values and hands them to the workflow; it computes nothing itself.
class frmMain : public QMainWindow, public WorkflowView, public ProgressView, public BatchStop {
    Q_OBJECT
public:
    // Runs the whole start-up work: every control gets its default, the grid
    // its layout, and last the grid look and the start-up folder of the
    // settings are applied. The window is created hidden. folderForThisRun,
    // when given, is opened instead of the start-up folder, which stays as
    // it is in the settings.
    frmMain(GlobalSettingsRecord& settings, Prompter& prompter, const QString& settingsFilePath,
        const QString& folderForThisRun = QString(), QWidget* parent = nullptr);
    ~frmMain() override;

    // WorkflowView
    void ShowStatusMessage(const QString& sData, const QString& sPanelKey) override;
    void SetBusy(bool busy) override;
    void SetApplyEnabled(bool enabled) override;
    void SetUndoEnabled(bool enabled) override;

    // ProgressView: the text goes into the "Message" panel, which is
    // repainted at once. While the steps of a batch run, "Stop" stands in
    // Apply's place and the window takes Esc and a click on it, and no other
    // input: what the user does meanwhile is not taken, then or later.
    void ShowProgress(const QString& sData) override;

    // BatchStop: Esc or "Stop" during a batch's steps.
    bool Requested() override { return m_stopRequested; }
    void Started() override;
    void Ended() override;
    // The clock long batches time their progress by (nullptr: real time).
    void SetProgressClock(ProgressClock* clock);

    // The text of the status bar panel "Message", "Files" or "Clock".
    QString PanelText(const QString& key) const;

    FileGridModel& Grid() { return *m_grid; }
    FileGridView* GridView() const { return m_vsFiles; }
    QTreeView* FolderTree() const { return m_ftv; }
    FolderTreeModel& Folders() { return *m_folders; }

    QString CurrentFolderPath() const { return m_currentFolderPath; }
    // The folder of the last folder change; nullptr once the tree no longer
    // holds it.
    FolderItem* CurrentFolder() const;
    // The folder's session: its descriptor, file list, plan, undo list and history.
    FolderSession& Folder() { return *m_folder; }

    // The key of the selected tab of tabFN ("AlphaNumeric", ... "General").
    QString SelectedTabKey() const;
    // Brings the tab with that key to the front; false for an unknown key.
    bool SelectTab(const QString& key);
    // The controls of the tab with that key back to their defaults, each
    // handler running where a value changes. Other keys change nothing.
    void ResetTab(const QString& key);
    // The rule inputs of all tabs as they stand, with the selected tab's key.
    RuleControls ReadRuleControls() const;

    // Brings the rule set's tab to the front and sets its controls from the
    // set as the user would ("Rule Sets" submenu). False, after saying so,
    // when RuleSets.ini has no such set.
    bool LoadRuleSet(const QString& name);
    // The "Rule Sets" submenu, filled from RuleSets.ini each time it opens.
    QMenu* RuleSetsMenu() const { return m_mnuRuleSets; }

    // Points the folder tree at a folder as the program does; the tree reports
    // it as a folder change (also when it was selected already). False when
    // the tree has no such folder.
    bool SelectFolder(const QString& path);
    // "&Go to Folder..." (Ctrl+L): asks for a folder's path, with the folders
    // completed, and points the tree at it; a path that is no folder the tree
    // holds is said so in a message box.
    void GoToFolder();
    // "&Add Files..." (File menu): files and folders from any folder, picked
    // in a dialog that allows several, added to the grid as AddPaths does.
    void AddFiles();
    // Paths added to the grid (the dialog's, or a drop from a file manager):
    // each file a row after those the grid has, checked, the rows there keep
    // their checks; a folder adds its files, or is a row itself with "Include
    // Folders". The plan is gone.
    void AddPaths(const QStringList& paths);
    // The command line's FILE... over several folders: every folder of
    // them listed in one grid, only the items given checked; the tree shows
    // the folder of the first.
    void OpenItems(const QStringList& paths);

    // The rename history every batch is journaled in; none (the default)
    // renames without history and leaves "Rename &History..." disabled.
    void SetHistory(BatchJournal* history);
    BatchJournal* History() const { return m_folder->History(); }

public Q_SLOTS:
    // "E&xit" and cmdExit: closes the main window and ends the program.
    void Exit();
    // After the window shows: asks what to do with a batch cut off in an
    // earlier run, and reloads the grid when its folder was touched.
    void RecoverInterruptedBatch();
    // "Rename &History...": the history window, modal.
    void OpenHistory();

Q_SIGNALS:
    // The "&Help" menu items; the start routine connects them.
    void SupportRequested();
    void BugReportRequested();
    void HelpRequested();
    void AboutRequested();
    // A link to one page of the help, by its file name ("rule-template.html").
    void HelpPageRequested(const QString& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    void createMenus();
    void createControls();
    void connectHandlers();
    void runStartup();
    void SetupGrid();
    void ApplyStartupSettings();

    // Helpers.
    void reloadFolderKeepingMessage();
    // The grid listed anew for "Include Folders" or "List Sub-Folders".
    void relistForOptions();
    // The "Files" panel for the rows the grid has, and the folders below that
    // could not be read in the "Message" panel.
    void showFileCount();

    // Handlers.
    void FolderChange(const QModelIndex& index);
    void ReloadFolder();
    void CommitFilterPattern();
    void cmdPreview_Click();
    // Preview while typing: a change of the active tab's controls, the checks
    // or the row order runs the preview once nothing changed for a moment.
    void runLivePreview();
    // The rows were sorted or moved (FolderSession::RowOrderChanged).
    void rowOrderChanged();
    void cmdApply_Click();
    void cmdUndo_Click();
    void cmdReset_Click();
    void vsFiles_MouseUp(int button);
    void vsFiles_AfterEdit(FileId file, const QString& newName);
    void mnuSaveRuleSet_Click();
    void mnuDeleteRuleSet_Click();
    void fillRuleSetsMenu();
    QString ruleSetsFile() const;
    void openSettingsDialog();
    void openPreferencesDialog();

    GlobalSettingsRecord& m_settings;
    Prompter& m_prompter;
    QString m_settingsFilePath;
    QString m_folderForThisRun;

    // The current folder, opened when it was chosen, with its file list, plan,
    // undo list and history: listed, renamed and undone through that one
    // descriptor, never again by its path.
    std::unique_ptr<FolderSession> m_folder;
    QString m_currentFolderPath;
    QPersistentModelIndex m_currentFolder; // follows the tree's own changes
    bool m_destroying = false;
    // While set, a folder change only points the tree: the session has
    // listed what the grid shows already.
    bool m_treeOnly = false;
    bool m_batchRunning = false;
    bool m_stopRequested = false;
    bool m_rowOrderPending = false;
    QObject* m_batchInput = nullptr; // the filter that keeps input out during a batch
    // The controls disabled while a long batch runs, and whether each was enabled.
    std::vector<std::pair<QWidget*, bool>> m_heldDuringBatch;
    ProgressClock* m_progressClock = nullptr;
    LivePreviewTrigger* m_livePreview = nullptr;

    FileGridModel* m_grid = nullptr;
    FolderTreeModel* m_folders = nullptr;

    // Menus.
    QAction* m_mnuPreferences = nullptr;
    QAction* m_mnuSaveRuleSet = nullptr;
    QMenu* m_mnuRuleSets = nullptr;
    QAction* m_mnuDeleteRuleSet = nullptr;
    QAction* m_mnuHistory = nullptr;
    QAction* m_mnuGoToFolder = nullptr;
    QAction* m_mnuAddFiles = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuSupport = nullptr;
    QAction* m_mnuBug = nullptr;
    QAction* m_mnuHelp1 = nullptr;
    QAction* m_mnuAbout = nullptr;
    QAction* m_actReload = nullptr;

    // Top part.
    QWidget* m_client = nullptr;
    FolderTreeView* m_ftv = nullptr;
    QFrame* m_imgSpliter = nullptr;
    QFrame* m_imgBandSplitter = nullptr;
    MainLayoutController* m_layout = nullptr;
    FileGridView* m_vsFiles = nullptr;
    QLabel* m_lblFilter = nullptr;
    QComboBox* m_cmbFilterPattern = nullptr;
    QCheckBox* m_chkIncludeFolders = nullptr;
    QCheckBox* m_chkListSubFolders = nullptr;
    SelectionStepsRow* m_selectionSteps = nullptr;
    QPushButton* m_cmdSelectAll = nullptr;
    QPushButton* m_cmdDeselectAll = nullptr;
    QPushButton* m_cmdInvertSelection = nullptr;

    // Bottom band.
    QTabWidget* m_tabFN = nullptr;
    QPushButton* m_cmdPreview = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdStop = nullptr; // in Apply's place while a batch runs
    QPushButton* m_cmdUndo = nullptr;
    QPushButton* m_cmdReset = nullptr;
    QPushButton* m_cmdExit = nullptr;
    MainStatusBar* m_sbGeneral = nullptr;

    // The rule tabs in the order of their headings.
    AlphaNumericTab* m_alphaNumeric = nullptr;
    std::array<RuleTab*, kRuleTabCount> m_ruleTabs {}; // by RuleTabKey
};
