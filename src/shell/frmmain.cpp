#include "shell/frmmain.h"

#include "rules/records/prompter.h"
#include "settings/dialogs/dlgpreferences.h"
#include "settings/dialogs/dlgsettings.h"
#include "settings/globalsettings.h"
#include "shell/filegridview.h"
#include "shell/foldertreeview.h"
#include "shell/frmhistory.h"
#include "shell/livepreviewtrigger.h"
#include "shell/maindesign.h"
#include "shell/mainlayout.h"
#include "shell/mainstatusbar.h"
#include "shell/panelprompter.h"
#include "shell/selectionstepsrow.h"
#include "shell/tabs/alphanumerictab.h"
#include "shell/tabs/datetab.h"
#include "shell/tabs/generaltab.h"
#include "shell/tabs/insertdeletetab.h"
#include "shell/tabs/prefixsuffixtab.h"
#include "shell/tabs/replaceremovetab.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/twips.h"
#include "shell/widgets/updown.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelistloader.h"
#include "workflow/folderitem.h"
#include "workflow/foldertreemodel.h"
#include "workflow/historycommands.h"
#include "workflow/rulerun.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"
#include "workflow/subfolderwalk.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

frmMain::frmMain(GlobalSettingsRecord& settings, Prompter& prompter, const QString& settingsFilePath,
    const QString& folderForThisRun, QWidget* parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_settingsFilePath(settingsFilePath)
    , m_folderForThisRun(folderForThisRun)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kAppTitle);
    m_grid = new FileGridModel(this);
    m_folders = new FolderTreeModel(QStringLiteral("/"), this);
    m_fleSubFolderFiles.SetPattern(QStringLiteral("*.*"));

    createMenus();
    createControls();
    m_sbGeneral = new MainStatusBar(this);
    setStatusBar(m_sbGeneral);
    connectHandlers();
    m_livePreview = new LivePreviewTrigger(
        m_tabFN, m_grid, [this] { return m_settings.PreviewWhileTyping && !m_destroying; }, this);
    connect(m_livePreview, &LivePreviewTrigger::Due, this, &frmMain::runLivePreview);

    resize(TwipsToPixelsX(MainWindowDesign::WindowWidth, this), TwipsToPixelsY(MainWindowDesign::WindowHeight, this));
    // The window is still hidden: size the central area now, so that the
    // controls have their places before anything is shown.
    layout()->activate();
    MainLayoutWidgets widgets;
    widgets.ftv = m_ftv;
    widgets.imgSpliter = m_imgSpliter;
    widgets.vsFiles = m_vsFiles;
    widgets.lblFilter = m_lblFilter;
    widgets.cmbFilterPattern = m_cmbFilterPattern;
    widgets.lblSelectionSteps = m_selectionSteps->lblSelectionSteps;
    widgets.txtSteps = m_selectionSteps->txtSteps;
    widgets.udSteps = m_selectionSteps->udSteps;
    widgets.lblStartStepFrom = m_selectionSteps->lblStartStepFrom;
    widgets.txtStartStepsFrom = m_selectionSteps->txtStartStepsFrom;
    widgets.udStartStepsFrom = m_selectionSteps->udStartStepsFrom;
    widgets.udMoveUpDown = m_selectionSteps->udMoveUpDown;
    widgets.cmdSelectAll = m_cmdSelectAll;
    widgets.cmdDeselectAll = m_cmdDeselectAll;
    widgets.cmdInvertSelection = m_cmdInvertSelection;
    widgets.tabFN = m_tabFN;
    widgets.cmdPreview = m_cmdPreview;
    widgets.cmdApply = m_cmdApply;
    widgets.cmdUndo = m_cmdUndo;
    widgets.cmdReset = m_cmdReset;
    widgets.cmdExit = m_cmdExit;
    widgets.sbGeneral = m_sbGeneral;
    // Places the controls now and on every resize and splitter drag.
    new MainLayoutController(this, widgets, designedMainLayout());
    runStartup();
}

frmMain::~frmMain()
{
    // The controls outlive the members of this class; whatever they report
    // while they are taken down (a lost focus, a cleared model) must not
    // reach the handlers any more.
    m_destroying = true;
    delete m_livePreview;
    m_livePreview = nullptr;
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

FolderItem* frmMain::CurrentFolder() const
{
    return m_folders->ItemForIndex(m_currentFolder);
}

GridAppearance& frmMain::Appearance()
{
    return *m_vsFiles;
}

void frmMain::createMenus()
{
    auto add = [](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuPreferences = add(mnuFile, "mnuPreferences", QStringLiteral("Preferences"));
    m_mnuHistory = add(mnuFile, "mnuHistory", QStringLiteral("Rename &History..."));
    m_mnuHistory->setEnabled(false);
    mnuFile->addSeparator();
    m_mnuSaveRuleSet = add(mnuFile, "mnuSaveRuleSet", QStringLiteral("Save Rule Set..."));
    m_mnuRuleSets = mnuFile->addMenu(QStringLiteral("Rule Sets"));
    m_mnuRuleSets->setObjectName(QStringLiteral("mnuRuleSets"));
    m_mnuDeleteRuleSet = add(mnuFile, "mnuDeleteRuleSet", QStringLiteral("Delete Rule Set..."));
    mnuFile->addSeparator();
    m_mnuExit = add(mnuFile, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuSupport = add(mnuHelp, "mnuSupport", QStringLiteral("Internet Support Page"));
    m_mnuBug = add(mnuHelp, "mnuBug", QStringLiteral("Report Torvane bug"));
    m_mnuHelp1 = add(mnuHelp, "mnuHelp1", QStringLiteral("Torvane Help"), QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSeparator"));
    m_mnuAbout = add(mnuHelp, "mnuAbout", QStringLiteral("&About..."));

    // F5 reads the current folder again, from anywhere in the window.
    m_actReload = new QAction(QStringLiteral("Reload Folder"), this);
    m_actReload->setObjectName(QStringLiteral("actReload"));
    m_actReload->setShortcut(QKeySequence(Qt::Key_F5));
    m_actReload->setShortcutContext(Qt::WindowShortcut);
    addAction(m_actReload);
}

void frmMain::createControls()
{
    m_client = named<QWidget>("client", this);
    setCentralWidget(m_client);

    // Creation order is the tab order: tree, filter, selection steps, grid,
    // selection buttons, the rule tabs, the commands.
    m_ftv = named<FolderTreeView>("ftv", m_client);
    m_ftv->SetFolders(m_folders);

    m_imgSpliter = named<QFrame>("imgSpliter", m_client);
    m_imgSpliter->setFrameShape(QFrame::NoFrame);
    m_imgSpliter->setCursor(Qt::SizeHorCursor);

    m_lblFilter = named<QLabel>("lblFilter", QStringLiteral("Filter"), m_client);
    m_cmbFilterPattern = named<QComboBox>("cmbFilterPattern", m_client);
    m_cmbFilterPattern->setEditable(true);
    m_cmbFilterPattern->setInsertPolicy(QComboBox::NoInsert);
    m_lblFilter->setBuddy(m_cmbFilterPattern);
    m_cmbFilterPattern->setAccessibleName(QStringLiteral("Filter pattern"));
    // The focus goes to the list's own text box: it is spoken by this name too.
    m_cmbFilterPattern->lineEdit()->setAccessibleName(QStringLiteral("Filter pattern"));

    m_selectionSteps = new SelectionStepsRow(*m_grid, m_client);

    m_vsFiles = named<FileGridView>("vsFiles", m_client);
    m_vsFiles->setModel(m_grid);
    m_vsFiles->setAccessibleName(QStringLiteral("Files"));

    m_cmdSelectAll = named<QPushButton>("cmdSelectAll", QStringLiteral("Select All"), m_client);
    m_cmdDeselectAll = named<QPushButton>("cmdDeselectAll", QStringLiteral("Deselect All"), m_client);
    m_cmdInvertSelection = named<QPushButton>("cmdInvertSelection", QStringLiteral("Invert Selection"), m_client);

    m_tabFN = named<QTabWidget>("tabFN", m_client);
    m_alphaNumeric = new AlphaNumericTab(m_settings);
    m_ruleTabs
        = {m_alphaNumeric, new InsertDeleteTab, new ReplaceRemoveTab, new PrefixSuffixTab, new DateTab, new GeneralTab};
    for (int i = 0; i < kRuleTabCount; ++i) {
        m_ruleTabs[i]->setObjectName(QStringLiteral("fmeTab") + QString::number(i));
        m_tabFN->addTab(m_ruleTabs[i], RuleTabCaptions().at(i));
        m_tabFN->tabBar()->setTabData(i, RuleTabKeys().at(i));
    }

    auto command
        = [this](const char* name, const QString& caption) { return named<QPushButton>(name, caption, m_client); };
    m_cmdPreview = command("cmdPreview", QStringLiteral("&Preview"));
    m_cmdApply = command("cmdApply", QStringLiteral("&Apply"));
    m_cmdUndo = command("cmdUndo", QStringLiteral("&Undo"));
    m_cmdReset = command("cmdReset", QStringLiteral("&Reset"));
    m_cmdExit = command("cmdExit", QStringLiteral("E&xit"));

    using D = MainWindowDesign;
    setMinimumSize(TwipsToPixelsX(D::TabWidth + D::Margin + D::CommandButtonWidth + D::WidthAllowance, this),
        TwipsToPixelsY(D::MinimumHeight, this) - D::FramePixels);
}

void frmMain::connectHandlers()
{
    connect(m_mnuPreferences, &QAction::triggered, this, &frmMain::openPreferencesDialog);
    connect(m_mnuHistory, &QAction::triggered, this, &frmMain::OpenHistory);
    connect(m_mnuExit, &QAction::triggered, this, &frmMain::Exit);
    connect(m_mnuSaveRuleSet, &QAction::triggered, this, &frmMain::mnuSaveRuleSet_Click);
    connect(m_mnuDeleteRuleSet, &QAction::triggered, this, &frmMain::mnuDeleteRuleSet_Click);
    connect(m_mnuRuleSets, &QMenu::aboutToShow, this, &frmMain::fillRuleSetsMenu);
    connect(m_mnuSupport, &QAction::triggered, this, &frmMain::SupportRequested);
    connect(m_mnuBug, &QAction::triggered, this, &frmMain::BugReportRequested);
    connect(m_mnuHelp1, &QAction::triggered, this, &frmMain::HelpRequested);
    connect(m_mnuAbout, &QAction::triggered, this, &frmMain::AboutRequested);
    connect(m_actReload, &QAction::triggered, this, &frmMain::ReloadFolder);

    connect(m_ftv, &FolderTreeView::FolderChosen, this, &frmMain::FolderChange);

    m_cmbFilterPattern->installEventFilter(this);

    connect(m_cmdSelectAll, &QPushButton::clicked, this, [this] { SelectAll(*m_grid); });
    connect(m_cmdDeselectAll, &QPushButton::clicked, this, [this] { DeselectAll(*m_grid); });
    connect(m_cmdInvertSelection, &QPushButton::clicked, this, [this] { InvertSelection(*m_grid); });
    connect(m_vsFiles, &FileGridView::MouseButtonReleased, this, &frmMain::vsFiles_MouseUp);
    connect(m_vsFiles, &FileGridView::MoveRowsRequested, this, [this](bool up) { m_selectionSteps->MoveRows(up); });
    connect(m_grid, &FileGridModel::CellEdited, this, &frmMain::vsFiles_AfterEdit);

    connect(m_cmdPreview, &QPushButton::clicked, this, &frmMain::cmdPreview_Click);
    connect(m_cmdApply, &QPushButton::clicked, this, &frmMain::cmdApply_Click);
    connect(m_cmdUndo, &QPushButton::clicked, this, &frmMain::cmdUndo_Click);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmMain::cmdReset_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmMain::Exit);
    connect(m_alphaNumeric, &AlphaNumericTab::SettingsRequested, this, &frmMain::openSettingsDialog);
}

void frmMain::runStartup()
{
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    m_session.ResetRenamedFiles();

    m_cmbFilterPattern->clear();
    m_cmbFilterPattern->addItem(QStringLiteral("*.*"));

    SetupGrid();

    m_cmbFilterPattern->setCurrentIndex(0);

    m_selectionSteps->Reset();

    m_tabFN->setCurrentIndex(0);

    for (RuleTab* tab : m_ruleTabs)
        tab->Reset();

    m_cmdApply->setEnabled(false);
    m_cmdUndo->setEnabled(false);

    ApplyStartupSettings();
}

void frmMain::SetupGrid()
{
    m_grid->SetRows(1);
    m_vsFiles->ApplyColumnWidths();
    m_vsFiles->SetForeColor(0x000000);
    m_vsFiles->SetForeColorSel(0xFFFFFF);
    m_vsFiles->SetBackColorSel(128 * 65536);
    m_vsFiles->SetGridColor(255 * 65536);
}

void frmMain::ApplyStartupSettings()
{
    if (!m_settings.BackPicture.isEmpty())
        m_vsFiles->SetBackPicture(m_settings.BackPicture);
    m_vsFiles->SetBackColor(m_settings.BackColor);
    m_vsFiles->SetBackColorSel(m_settings.BackColorSel);
    m_vsFiles->SetForeColor(m_settings.ForeColor);
    m_vsFiles->SetForeColorSel(m_settings.ForeColorSel);
    m_vsFiles->SetGridColor(m_settings.GridColor);
    m_vsFiles->SetLineStyle(m_settings.Style);

    // An empty or unusable start-up folder opens the user's home folder.
    const QString& first = m_folderForThisRun.isEmpty() ? m_settings.StartupFolder : m_folderForThisRun;
    if (first.isEmpty() || !SelectFolder(first))
        SelectFolder(QDir::homePath());
}

void frmMain::ShowStatusMessage(const QString& sData, const QString& sPanelKey)
{
    if (const std::optional<StatusPanel> panel = StatusPanelFromKey(sPanelKey))
        m_sbGeneral->SetText(*panel, sData);
}

QString frmMain::PanelText(const QString& key) const
{
    const std::optional<StatusPanel> panel = StatusPanelFromKey(key);
    return panel ? m_sbGeneral->Text(*panel) : QString();
}

void frmMain::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::SetApplyEnabled(bool enabled)
{
    m_cmdApply->setEnabled(enabled);
}

void frmMain::SetUndoEnabled(bool enabled)
{
    m_cmdUndo->setEnabled(enabled);
}

void frmMain::ShowProgress(const QString& sData)
{
    m_sbGeneral->ShowNow(StatusPanel::Message, sData);
}

QString frmMain::SelectedTabKey() const
{
    const int index = m_tabFN->currentIndex();
    return index < 0 ? QString() : m_tabFN->tabBar()->tabData(index).toString();
}

bool frmMain::SelectTab(const QString& key)
{
    const std::optional<RuleTabKey> tab = RuleTabKeyFromText(key);
    if (!tab)
        return false;
    m_tabFN->setCurrentIndex(int(*tab));
    return true;
}

bool frmMain::SelectFolder(const QString& path)
{
    const QModelIndex index = m_folders->IndexForPath(path);
    if (!index.isValid())
        return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_ftv->expand(up);
    if (index == m_ftv->currentIndex())
        FolderChange(index);
    else
        m_ftv->setCurrentIndex(index);
    m_ftv->scrollTo(index);
    return true;
}

void frmMain::ResetTab(const QString& key)
{
    if (const std::optional<RuleTabKey> tab = RuleTabKeyFromText(key))
        m_ruleTabs[int(*tab)]->Reset();
}

RuleControls frmMain::ReadRuleControls() const
{
    RuleControls c;
    c.TabKey = SelectedTabKey();
    for (const RuleTab* tab : m_ruleTabs)
        tab->Read(c);
    return c;
}

void frmMain::Exit()
{
    close();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (m_destroying)
        return false;
    if (watched == m_cmbFilterPattern) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitFilterPattern();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box commits like Enter; its own list popping up or
            // another window taking over does not leave it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                CommitFilterPattern();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::FolderChange(const QModelIndex& index)
{
    // A change still waiting for its preview belongs to the rows of before.
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    FolderItem* folder = m_folders->ItemForIndex(index);
    if (!folder)
        return;
    m_currentFolder = index;
    QString path = folder->FullPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_currentFolderPath = path;
    setWindowTitle(kAppTitle + QStringLiteral(" - ") + folder->FullPath());
    // The marks of the last preview went with its rows; so does their count.
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Conflicts));

    // The folder is opened once, here: it is listed, renamed and undone
    // through that descriptor.
    if (!m_listed.Open(m_currentFolderPath)
        || !LoadFileList(
            *m_grid, m_file1, m_currentFolderPath, nullptr, this, m_progressClock, m_listed.Descriptor())) {
        // Rows of the previous folder must not be planned inside this one, and
        // a plan or undo list of that folder cannot be used here.
        m_grid->SetRows(1);
        SetApplyEnabled(false);
        SetUndoEnabled(false);
        return;
    }
    // The grid holds the rows; the list is kept for its pattern and folder.
    m_file1.ForgetEntries();
    SetApplyEnabled(false);
    SetUndoEnabled(false);
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Message));
    if (m_grid->Rows() - 1 >= 1) {
        ShowStatusMessage(
            QString::number(m_grid->Rows() - 1) + QStringLiteral(" file(s) found"), StatusPanelKey(StatusPanel::Files));
        SelectAll(*m_grid);
    } else {
        ShowStatusMessage(QStringLiteral("No file found"), StatusPanelKey(StatusPanel::Files));
    }
}

void frmMain::ReloadFolder()
{
    if (m_currentFolder.isValid())
        FolderChange(m_currentFolder);
}

void frmMain::CommitFilterPattern()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    // Leaving the box without a change keeps the rows, their checks and order.
    if (m_cmbFilterPattern->currentText() == m_file1.Pattern())
        return;
    if (!m_file1.SetPattern(m_cmbFilterPattern->currentText())) {
        m_prompter.Message(QStringLiteral("Invalid filter pattern entered."), kAppTitle, Prompter::Icon::Information);
        return;
    }
    if (m_currentFolderPath.isEmpty())
        return; // no folder chosen yet: nothing to list
    if (!LoadFileList(*m_grid, m_file1, m_currentFolderPath, nullptr, this, m_progressClock, m_listed.Descriptor())) {
        m_prompter.Message(QStringLiteral("Invalid filter pattern entered."), kAppTitle, Prompter::Icon::Information);
        return;
    }
    m_file1.ForgetEntries();
    // The plan's rows are gone; the undo list names its files and stays.
    Workbench bench = makeBench(m_prompter);
    PlanInvalidated(bench);
    if (m_grid->Rows() >= 2)
        SelectAll(*m_grid);
}

Workbench frmMain::makeBench(Prompter& ask)
{
    Workbench bench {*m_grid, m_session, ask, *this, m_currentFolderPath, m_settings.ForeColor};
    bench.Progress = this;
    bench.Clock = m_progressClock;
    bench.History = m_history;
    bench.RuleTab = SelectedTabKey();
    bench.Folder = &m_listed;
    return bench;
}

void frmMain::SetHistory(BatchJournal* history)
{
    m_history = history;
    m_mnuHistory->setEnabled(history != nullptr);
}

void frmMain::RecoverInterruptedBatch()
{
    if (m_history && RunRecoveryCommand(*m_history, m_prompter, *this, m_currentFolderPath))
        reloadFolderKeepingMessage();
}

void frmMain::reloadFolderKeepingMessage()
{
    // A folder change empties the "Message" panel; the outcome stays shown.
    const QString message = PanelText(QStringLiteral("Message"));
    SelectFolder(m_currentFolderPath);
    ShowStatusMessage(message, QStringLiteral("Message"));
}

void frmMain::OpenHistory()
{
    if (!m_history)
        return;
    bool touchedCurrent = false;
    frmHistory window(
        m_history->History(),
        [&](qint64 id) {
            touchedCurrent |= RunHistoryUndoCommand(*m_history, m_prompter, *this, id, m_currentFolderPath);
        },
        this);
    window.exec();
    if (touchedCurrent)
        reloadFolderKeepingMessage();
}

void frmMain::cmdPreview_Click()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    RuleControls controls = ReadRuleControls();
    const QString message = ValidateRuleInput(controls);
    m_alphaNumeric->ShowSequence(controls.TxtStartWith, controls.TxtIncrement);
    if (!message.isEmpty()) {
        if (HasInvalidExpression(controls)) {
            Workbench bench = makeBench(m_prompter);
            DropPreview(bench);
        }
        m_prompter.Message(message, kAppTitle, Prompter::Icon::Information);
        return;
    }
    Workbench bench = makeBench(m_prompter);
    RunPreviewCommand(bench, [this](const RowSource& rows) {
        return RunRulePreview(m_session, rows, *m_grid, LimitsOf(m_settings), ReadRuleControls(), m_currentFolderPath);
    });
}

// Like Preview, but its messages go into the "Message" panel, the boxes are
// not rewritten under the user's hands, and Apply stays disabled unless the
// grid shows the new plan.
void frmMain::runLivePreview()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    PanelPrompter ask(*this);
    SetApplyEnabled(false);
    RuleControls controls = ReadRuleControls();
    const QString message = ValidateRuleInput(controls);
    if (!message.isEmpty()) {
        if (HasInvalidExpression(controls)) {
            Workbench bench = makeBench(ask);
            DropPreview(bench);
        }
        ShowStatusMessage(message, StatusPanelKey(StatusPanel::Message));
        return;
    }
    Workbench bench = makeBench(ask);
    RunPreviewCommand(bench, [this, &controls](const RowSource& rows) {
        return RunRulePreview(m_session, rows, *m_grid, LimitsOf(m_settings), controls, m_currentFolderPath);
    });
}

void frmMain::cmdApply_Click()
{
    // A change the preview has not caught up with yet: preview it first, so
    // that Apply renames what the grid shows.
    if (m_livePreview->Pending()) {
        runLivePreview();
        if (!m_cmdApply->isEnabled())
            return;
    }
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    Workbench bench = makeBench(m_prompter);
    RunApplyCommand(bench, m_settings.ApplyInSubFolder, [this, &bench] {
        if (!CurrentFolder() || m_currentFolderPath.isEmpty())
            return true;
        std::optional<SubFolderHistory> log;
        if (m_history)
            log.emplace(*m_history, m_prompter, bench.RuleTab);
        // The rule is read once per folder: that is when the pass enters the next one.
        SteadyProgressClock steady;
        ProgressReporter progress(this, m_progressClock ? m_progressClock : &steady,
            QStringLiteral("Renaming Files in Sub Folders... folder"), 0);
        qint64 folders = 0;
        return RunSubFolderPass(
            m_currentFolderPath, m_fleSubFolderFiles, m_session, LimitsOf(m_settings),
            [this, &progress, &folders] {
                progress.Step(++folders);
                return RuleArgsOf(ReadRuleControls());
            },
            log ? &*log : nullptr, m_listed.Descriptor());
    });
}

QString frmMain::ruleSetsFile() const
{
    return RuleSetsFilePath(m_settingsFilePath);
}

void frmMain::mnuSaveRuleSet_Click()
{
    RunSaveRuleSetCommand(
        m_prompter, ruleSetsFile(), ReadRuleControls(), m_file1.Pattern(), QDateTime::currentDateTimeUtc());
}

void frmMain::fillRuleSetsMenu()
{
    m_mnuRuleSets->clear();
    const RuleSetList list = ReadRuleSets(ruleSetsFile());
    int index = 0;
    for (const RuleSet& set : list.Sets) {
        QString caption = set.Name;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = m_mnuRuleSets->addAction(caption);
        item->setObjectName(QStringLiteral("mnuRuleSet") + QString::number(index++));
        const QString name = set.Name;
        connect(item, &QAction::triggered, this, [this, name] { LoadRuleSet(name); });
    }
    if (list.Sets.isEmpty()) {
        QAction* none = m_mnuRuleSets->addAction(QStringLiteral("(none)"));
        none->setObjectName(QStringLiteral("mnuRuleSetNone"));
        none->setEnabled(false);
    }
}

bool frmMain::LoadRuleSet(const QString& name)
{
    const std::optional<RuleSet> set = LoadRuleSetAsked(m_prompter, ruleSetsFile(), name);
    if (!set)
        return false;
    // The set's files are those its filter pattern lists, as on the command line.
    if (set->FilterPattern != m_file1.Pattern()) {
        m_cmbFilterPattern->setEditText(set->FilterPattern);
        CommitFilterPattern();
    }
    const std::optional<RuleTabKey> tab = RuleTabKeyFromText(set->Controls.TabKey);
    if (!tab)
        return false; // the file's reader keeps only sets of known tabs
    m_tabFN->setCurrentIndex(int(*tab));
    m_ruleTabs[int(*tab)]->Write(set->Controls);
    return true;
}

void frmMain::mnuDeleteRuleSet_Click()
{
    RunDeleteRuleSetCommand(m_prompter, ruleSetsFile());
}

void frmMain::cmdUndo_Click()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    Workbench bench = makeBench(m_prompter);
    RunUndoCommand(bench);
}

void frmMain::cmdReset_Click()
{
    ResetTab(SelectedTabKey());
}

void frmMain::vsFiles_MouseUp(int button)
{
    if (button == 2)
        InvertSelection(*m_grid);
}

void frmMain::vsFiles_AfterEdit(int row, int col)
{
    if (col != FileGridModel::ColFileName)
        return;
    QString error;
    if (!RenameEditedName(*m_grid, row, m_currentFolderPath, m_vsFiles->EditOriginalName(), &error, m_history,
            &m_prompter)
        && !error.isEmpty()) // empty: the user chose not to rename without history
        m_prompter.Message(
            QStringLiteral("Unable to rename.") + kTwoBreaks + error, kAppTitle, Prompter::Icon::Information);
}

void frmMain::openSettingsDialog()
{
    dlgSettings dialog(m_settings, m_settingsFilePath, m_prompter, this);
    dialog.exec();
}

void frmMain::openPreferencesDialog()
{
    dlgPreferences dialog(m_settings, m_settingsFilePath, m_prompter, m_vsFiles, this);
    dialog.exec();
}
