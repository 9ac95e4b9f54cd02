#include "shell/frmmain.h"

#include "base/prompter.h"
#include "base/stagetimes.h"
#include "settings/globalsettings.h"
#include "shell/accesskeys.h"
#include "shell/dialogs/dlgpreferences.h"
#include "shell/dialogs/dlgsettings.h"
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
#include "shell/tabs/listtab.h"
#include "shell/tabs/prefixsuffixtab.h"
#include "shell/tabs/replaceremovetab.h"
#include "shell/tabs/templatetab.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/screenfit.h"
#include "shell/widgets/scrollpage.h"
#include "shell/widgets/twips.h"
#include "shell/widgets/updown.h"
#include "workflow/filegridmodel.h"
#include "workflow/folderitem.h"
#include "workflow/foldertreemodel.h"
#include "workflow/historycommands.h"
#include "workflow/namelist.h"
#include "workflow/rulerun.h"
#include "workflow/rulesets.h"
#include "workflow/selection.h"
#include "workflow/subfolderwalk.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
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
#include <QTreeView>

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
    m_folder = std::make_unique<FolderSession>(*m_grid, m_settings);
    m_folder->SetProgress(this, nullptr);
    m_folder->SetStop(this);

    createMenus();
    createControls();
    m_sbGeneral = new MainStatusBar(this);
    setStatusBar(m_sbGeneral);
    connectHandlers();
    m_livePreview = new LivePreviewTrigger(
        m_tabFN, m_grid, [this] { return m_settings.PreviewWhileTyping && !m_destroying; }, this);
    connect(m_livePreview, &LivePreviewTrigger::Due, this, &frmMain::runLivePreview);
    // A sort or a move of rows: a plan numbered in the old order is made
    // again or dropped, once the rows have their new order.
    const auto reordered = [this] {
        if (!m_destroying && !std::exchange(m_rowOrderPending, true))
            QMetaObject::invokeMethod(this, &frmMain::rowOrderChanged, Qt::QueuedConnection);
    };
    connect(m_grid, &QAbstractItemModel::layoutChanged, this, reordered);
    connect(m_grid, &QAbstractItemModel::rowsMoved, this, reordered);

    // The designed size where the screen holds it, else what its available area holds.
    resize(SizeWithinScreen(this,
        QSize(TwipsToPixelsX(MainWindowDesign::WindowWidth, this),
            TwipsToPixelsY(MainWindowDesign::WindowHeight, this))));
    // The window is still hidden: size the central area now, so that the
    // controls have their places before anything is shown.
    layout()->activate();
    MainLayoutWidgets widgets;
    widgets.ftv = m_ftv;
    widgets.imgSpliter = m_imgSpliter;
    widgets.imgBandSplitter = m_imgBandSplitter;
    widgets.vsFiles = m_vsFiles;
    widgets.lblFilter = m_lblFilter;
    widgets.cmbFilterPattern = m_cmbFilterPattern;
    widgets.chkIncludeFolders = m_chkIncludeFolders;
    widgets.chkListSubFolders = m_chkListSubFolders;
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
    // Places the controls now and on every resize and splitter drag; the
    // rule panel keeps the height its splitter was left at.
    MainLayoutControls design = designedMainLayout();
    design.rulePanelHeight = m_settings.RulePanelHeight;
    m_layout = new MainLayoutController(this, widgets, design);
    connect(m_layout, &MainLayoutController::RulePanelHeightChosen, this, [this](float twips) {
        m_settings.RulePanelHeight = qint16(qRound(twips));
        PrepareSettingsFolder(m_settingsFilePath);
        WriteSetting(SettingKey::RulePanelHeight, QString::number(m_settings.RulePanelHeight), m_settingsFilePath);
    });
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

void frmMain::createMenus()
{
    auto add = [](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    // Every item of a menu has an access key of its own: P, H, G, A, S, R, D, X.
    QMenu* mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuPreferences = add(mnuFile, "mnuPreferences", tr("&Preferences"));
    m_mnuHistory = add(mnuFile, "mnuHistory", tr("Rename &History..."));
    m_mnuHistory->setEnabled(false);
    m_mnuGoToFolder = add(mnuFile, "mnuGoToFolder", tr("&Go to Folder..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    m_mnuAddFiles = add(mnuFile, "mnuAddFiles", tr("&Add Files..."));
    mnuFile->addSeparator();
    m_mnuSaveRuleSet = add(mnuFile, "mnuSaveRuleSet", tr("&Save Rule Set..."));
    m_mnuRuleSets = mnuFile->addMenu(tr("&Rule Sets"));
    m_mnuRuleSets->setObjectName(QStringLiteral("mnuRuleSets"));
    m_mnuDeleteRuleSet = add(mnuFile, "mnuDeleteRuleSet", tr("&Delete Rule Set..."));
    mnuFile->addSeparator();
    m_mnuExit = add(mnuFile, "mnuExit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* mnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuSupport = add(mnuHelp, "mnuSupport", tr("Internet &Support Page"));
    m_mnuBug = add(mnuHelp, "mnuBug", tr("&Report Torvane bug"));
    m_mnuHelp1 = add(mnuHelp, "mnuHelp1", tr("Torvane &Help"), QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSeparator"));
    m_mnuAbout = add(mnuHelp, "mnuAbout", tr("&About..."));

    // F5 reads the current folder again, from anywhere in the window.
    m_actReload = new QAction(tr("Reload Folder"), this);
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
    // Between the tree and grid and the rule panel: drags the panel's top.
    m_imgBandSplitter = named<QFrame>("imgBandSplitter", m_client);
    m_imgBandSplitter->setFrameShape(QFrame::NoFrame);
    m_imgBandSplitter->setAccessibleName(tr("Rule panel height"));
    m_imgBandSplitter->setToolTip(tr("Drag to share the height between the files and the rules"));

    m_lblFilter = named<QLabel>("lblFilter", tr("Fi&lter"), m_client);
    m_cmbFilterPattern = named<QComboBox>("cmbFilterPattern", m_client);
    m_cmbFilterPattern->setEditable(true);
    m_cmbFilterPattern->setInsertPolicy(QComboBox::NoInsert);
    m_lblFilter->setBuddy(m_cmbFilterPattern);
    m_cmbFilterPattern->setAccessibleName(tr("Filter pattern"));
    // The focus goes to the list's own text box: it is spoken by this name too.
    m_cmbFilterPattern->lineEdit()->setAccessibleName(tr("Filter pattern"));
    // What the grid lists beside the folder's files; off, it lists them alone.
    // Every letter of the English captions is the key of a control of the
    // window or of a rule tab already: they go without one, as the
    // selection steps' labels do; Tab reaches them after the filter.
    m_chkIncludeFolders = named<QCheckBox>("chkIncludeFolders", tr("Include Folders"), m_client);
    m_chkIncludeFolders->setToolTip(tr("Lists the folder's sub-folders as rows too, to rename them"));
    m_chkListSubFolders = named<QCheckBox>("chkListSubFolders", tr("List Sub-Folders"), m_client);
    m_chkListSubFolders->setToolTip(tr("Lists the files of every folder below this one too"));

    m_selectionSteps = new SelectionStepsRow(*m_grid, m_client);

    m_vsFiles = named<FileGridView>("vsFiles", m_client);
    m_vsFiles->setModel(m_grid);
    m_vsFiles->setAccessibleName(tr("Files"));

    m_cmdSelectAll = named<QPushButton>("cmdSelectAll", tr("S&elect All"), m_client);
    m_cmdDeselectAll = named<QPushButton>("cmdDeselectAll", tr("&Deselect All"), m_client);
    m_cmdInvertSelection = named<QPushButton>("cmdInvertSelection", tr("In&vert Selection"), m_client);

    m_tabFN = named<QTabWidget>("tabFN", m_client);
    m_alphaNumeric = new AlphaNumericTab(m_settings);
    auto* list = new ListTab(m_prompter);
    list->SetOldNames([this] { return CheckedFileNames(*m_grid); });
    auto* templateTab = new TemplateTab;
    m_ruleTabs = {m_alphaNumeric, new InsertDeleteTab, new ReplaceRemoveTab, new PrefixSuffixTab, new DateTab,
        new GeneralTab, templateTab, list};
    // The token menu's examples are made for the first checked row.
    templateTab->SetSampleSource([this] { return TemplateTab::FirstChecked(*m_grid); });
    connect(templateTab, &TemplateTab::HelpPageRequested, this, &frmMain::HelpPageRequested);
    for (int i = 0; i < kRuleTabCount; ++i) {
        // A page named by its own panel (the List tab's "tabList") keeps that name.
        if (m_ruleTabs[i]->objectName().isEmpty())
            m_ruleTabs[i]->setObjectName(QStringLiteral("fmeTab") + QString::number(i));
        // A rule panel lower than its controls need scrolls.
        MakePageScroll(m_ruleTabs[i]);
        m_tabFN->addTab(m_ruleTabs[i], QCoreApplication::translate("RuleTabs", RuleTabCaptions().at(i).toUtf8()));
        m_tabFN->tabBar()->setTabData(i, RuleTabKeys().at(i));
    }
    AddTabKeys(m_tabFN);

    auto command
        = [this](const char* name, const QString& caption) { return named<QPushButton>(name, caption, m_client); };
    m_cmdPreview = command("cmdPreview", tr("&Preview"));
    m_cmdApply = command("cmdApply", tr("&Apply"));
    m_cmdUndo = command("cmdUndo", tr("&Undo"));
    m_cmdReset = command("cmdReset", tr("&Reset"));
    m_cmdExit = command("cmdExit", tr("E&xit"));
    m_cmdStop = command("cmdStop", tr("Stop"));
    m_cmdStop->setAccessibleName(tr("Stop"));
    m_cmdStop->setToolTip(tr("Stops the renaming after the file it is at (Esc)"));
    m_cmdStop->hide();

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
    // F5 reads the tree's open folders again, then the current folder.
    connect(m_actReload, &QAction::triggered, this, [this] { m_folders->RefreshExpanded(); });
    connect(m_actReload, &QAction::triggered, this, &frmMain::ReloadFolder);
    connect(m_mnuGoToFolder, &QAction::triggered, this, &frmMain::GoToFolder);
    connect(m_mnuAddFiles, &QAction::triggered, this, &frmMain::AddFiles);
    connect(m_vsFiles, &FileGridView::PathsDropped, this, &frmMain::AddPaths);
    connect(m_chkIncludeFolders, &QCheckBox::toggled, this, [this](bool on) {
        m_folder->SetIncludeFolders(on);
        relistForOptions();
    });
    connect(m_chkListSubFolders, &QCheckBox::toggled, this, [this](bool on) {
        m_folder->SetListSubFolders(on);
        relistForOptions();
    });

    connect(m_ftv, &FolderTreeView::FolderChosen, this, &frmMain::FolderChange);

    m_cmbFilterPattern->installEventFilter(this);

    connect(m_cmdSelectAll, &QPushButton::clicked, this, [this] { SelectAll(*m_grid); });
    connect(m_cmdDeselectAll, &QPushButton::clicked, this, [this] { DeselectAll(*m_grid); });
    connect(m_cmdInvertSelection, &QPushButton::clicked, this, [this] { InvertSelection(*m_grid); });
    connect(m_vsFiles, &FileGridView::MouseButtonReleased, this, &frmMain::vsFiles_MouseUp);
    connect(m_vsFiles, &FileGridView::MoveRowsRequested, this, [this](bool up) { m_selectionSteps->MoveRows(up); });
    connect(m_grid, &FileGridModel::NameEdited, this, &frmMain::vsFiles_AfterEdit);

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

namespace {

// While a batch's steps run, lets through Esc (which asks the batch to
// stop), clicks on the Stop button and what is not input; every other key,
// click, wheel turn or close is dropped.
class BatchInputFilter : public QObject {
public:
    BatchInputFilter(QWidget* stopButton, bool* stopRequested, QObject* parent)
        : QObject(parent)
        , m_stop(stopButton)
        , m_requested(stopRequested)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                *m_requested = true;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return watched != m_stop;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::Drop: return true;
        default: return false;
        }
    }

private:
    QWidget* m_stop;
    bool* m_requested;
};

} // namespace

void frmMain::ShowProgress(const QString& sData)
{
    const StageTimer timer("progress repaints");
    m_sbGeneral->ShowNow(StatusPanel::Message, sData);
    if (!m_batchRunning)
        return;
    if (m_heldDuringBatch.empty()) {
        // A batch of more than a moment: Stop stands where Apply is, and
        // nothing else can be operated meanwhile, by the mouse, the keys or a
        // screen reader's actions (a disabled control takes none).
        QList<QWidget*> held;
        held << m_tabFN << m_vsFiles << m_ftv << menuBar() << m_cmdPreview << m_cmdUndo << m_cmdReset << m_cmdExit
             << m_cmbFilterPattern << m_selectionSteps->txtSteps << m_selectionSteps->udSteps
             << m_selectionSteps->txtStartStepsFrom << m_selectionSteps->udStartStepsFrom
             << m_selectionSteps->udMoveUpDown << m_cmdSelectAll << m_cmdDeselectAll << m_cmdInvertSelection;
        for (QWidget* w : held) {
            m_heldDuringBatch.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
        m_cmdStop->setGeometry(m_cmdApply->geometry());
        m_cmdApply->hide();
        m_cmdStop->show();
        m_cmdStop->raise();
        if (!m_batchInput) {
            m_batchInput = new BatchInputFilter(m_cmdStop, &m_stopRequested, this);
            connect(m_cmdStop, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
        }
        qApp->installEventFilter(m_batchInput);
    }
    QCoreApplication::processEvents();
}

void frmMain::Started()
{
    m_stopRequested = false;
    m_batchRunning = true;
}

void frmMain::Ended()
{
    m_batchRunning = false;
    if (m_heldDuringBatch.empty())
        return;
    qApp->removeEventFilter(m_batchInput);
    for (const auto& [w, enabled] : m_heldDuringBatch)
        w->setEnabled(enabled);
    m_heldDuringBatch.clear();
    m_cmdStop->hide();
    m_cmdApply->show();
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
    // Expanding a folder reads it again, which may put new folders before
    // the one wanted: its index is held as a persistent one across that, as
    // the current index kept from a row number of before would name a
    // neighbour after the next change.
    const QPersistentModelIndex index = m_folders->IndexForPath(path);
    if (!index.isValid())
        return false;
    std::vector<QPersistentModelIndex> above;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        above.emplace_back(up);
    for (auto up = above.rbegin(); up != above.rend(); ++up)
        if (up->isValid())
            m_ftv->expand(*up);
    if (!index.isValid())
        return false;
    if (index == m_ftv->currentIndex())
        FolderChange(index);
    else
        m_ftv->setCurrentIndex(index);
    m_ftv->scrollTo(index);
    return true;
}

void frmMain::GoToFolder()
{
    const std::optional<QString> typed = m_prompter.AskFolder(QStringLiteral("dlgGoToFolder"), tr("&Folder:"),
        tr("Go to Folder"), QDir::toNativeSeparators(CurrentFolderPath()));
    if (!typed || typed->trimmed().isEmpty())
        return;
    const QString path = FolderPathTyped(*typed, CurrentFolderPath());
    if (!SelectFolder(path)) {
        // The tree leaves out hidden folders; anything else is no folder.
        const QString shown = QDir::toNativeSeparators(path);
        m_prompter.Message(QFileInfo(path).isDir()
                ? tr("%1 is a hidden folder or lies in one; the folder tree does not show hidden folders.").arg(shown)
                : tr("%1 is not a folder.").arg(shown),
            kAppTitle, Prompter::Icon::Information);
        return;
    }
    m_ftv->setFocus(Qt::ShortcutFocusReason);
}

void frmMain::ResetTab(const QString& key)
{
    if (const std::optional<RuleTabKey> tab = RuleTabKeyFromText(key))
        m_ruleTabs[int(*tab)]->Reset();
}

RuleControls frmMain::ReadRuleControls() const
{
    RuleControls c;
    c.Tab = RuleTabKey(m_tabFN->currentIndex() < 0 ? 0 : m_tabFN->currentIndex());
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
    if (m_treeOnly)
        return;
    // The marks of the last preview went with its rows; so does their count.
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Conflicts));
    m_sbGeneral->SetProblems({});

    // The folder is opened once, here: it is listed, renamed and undone
    // through that descriptor. Rows, plan and undo list of the previous
    // folder cannot be used here.
    if (!m_folder->Open(m_currentFolderPath)) {
        SetApplyEnabled(false);
        SetUndoEnabled(false);
        return;
    }
    SetApplyEnabled(false);
    SetUndoEnabled(false);
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Message));
    if (m_grid->Rows() - 1 >= 1) {
        ShowStatusMessage(tr("%n file(s) found", nullptr, m_grid->Rows() - 1), StatusPanelKey(StatusPanel::Files));
        SelectAll(*m_grid);
    } else {
        ShowStatusMessage(tr("No file found"), StatusPanelKey(StatusPanel::Files));
    }
}

void frmMain::ReloadFolder()
{
    // A grid of several folders reads each of them again.
    if (m_folder->ListsSeveralFolders()) {
        m_livePreview->Stop();
        LivePreviewTrigger::OwnChanges own(*m_livePreview);
        ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Conflicts));
        ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Message));
        m_folder->Reload();
        SetApplyEnabled(false);
        showFileCount();
        if (m_grid->Rows() >= 2)
            SelectAll(*m_grid);
        return;
    }
    if (m_currentFolder.isValid())
        FolderChange(m_currentFolder);
}

void frmMain::showFileCount()
{
    if (m_grid->Rows() - 1 >= 1)
        ShowStatusMessage(tr("%n file(s) found", nullptr, m_grid->Rows() - 1), StatusPanelKey(StatusPanel::Files));
    else
        ShowStatusMessage(tr("No file found"), StatusPanelKey(StatusPanel::Files));
    if (m_folder->ListingStopped())
        ShowStatusMessage(tr("Stopped: not every folder below was listed."), StatusPanelKey(StatusPanel::Message));
    else if (const QStringList unread = m_folder->UnreadableFolders(); !unread.isEmpty())
        ShowStatusMessage(
            tr("%n folder(s) below could not be read: %1", nullptr, int(unread.size())).arg(unread.first()),
            StatusPanelKey(StatusPanel::Message));
}

void frmMain::relistForOptions()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Message));
    if (m_folder->Relist(*this) == FolderSession::PatternChange::NoFolder)
        return;
    showFileCount();
    if (m_grid->Rows() >= 2)
        SelectAll(*m_grid);
}

void frmMain::AddFiles()
{
    const QStringList paths = m_prompter.OpenFiles(QStringLiteral("dlgAddFiles"), tr("Add Files"), CurrentFolderPath());
    if (!paths.isEmpty())
        AddPaths(paths);
}

void frmMain::AddPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Message));
    QString error;
    const std::vector<FileId> added = m_folder->AddItems(paths, *this, &error);
    for (const FileId file : added)
        m_grid->SetCheckState(m_grid->RowOf(file), FileGridModel::Checked);
    showFileCount();
    if (!error.isEmpty())
        m_prompter.Message(
            tr("These could not be added:") + kTwoBreaks + error, kAppTitle, Prompter::Icon::Information);
}

void frmMain::OpenItems(const QStringList& paths)
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    QString error;
    const std::vector<FileId> named = m_folder->OpenItems(paths, &error);
    // The tree shows the folder of the first row; the grid is listed already.
    m_treeOnly = true;
    SelectFolder(m_folder->FolderPath());
    m_treeOnly = false;
    SetApplyEnabled(false);
    SetUndoEnabled(false);
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Conflicts));
    ShowStatusMessage(QString(), StatusPanelKey(StatusPanel::Message));
    m_grid->CheckOnly(named);
    showFileCount();
    if (!error.isEmpty())
        m_prompter.Message(
            tr("These could not be added:") + kTwoBreaks + error, kAppTitle, Prompter::Icon::Information);
}

void frmMain::CommitFilterPattern()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    // Leaving the box without a change keeps the rows, their checks and order.
    switch (m_folder->CommitPattern(m_cmbFilterPattern->currentText(), *this)) {
    case FolderSession::PatternChange::Unchanged:
    case FolderSession::PatternChange::NoFolder: return; // no folder chosen yet: nothing to list
    case FolderSession::PatternChange::Invalid:
        m_prompter.Message(tr("Invalid filter pattern entered."), kAppTitle, Prompter::Icon::Information);
        return;
    case FolderSession::PatternChange::Relisted: break;
    }
    if (m_grid->Rows() >= 2)
        SelectAll(*m_grid);
}

void frmMain::SetProgressClock(ProgressClock* clock)
{
    m_progressClock = clock;
    m_folder->SetProgress(this, clock);
}

void frmMain::SetHistory(BatchJournal* history)
{
    m_folder->SetHistory(history);
    m_mnuHistory->setEnabled(history != nullptr);
}

void frmMain::RecoverInterruptedBatch()
{
    if (History() && RunRecoveryCommand(*History(), m_prompter, *this, m_currentFolderPath))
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
    BatchJournal* history = History();
    if (!history)
        return;
    bool touchedCurrent = false;
    frmHistory window(
        history->History(),
        [&](qint64 id) {
            touchedCurrent |= RunHistoryUndoCommand(*history, m_prompter, *this, id, m_currentFolderPath);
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
    m_sbGeneral->SetProblems({});
    m_folder->Preview(m_prompter, *this, controls);
    m_alphaNumeric->ShowSequence(controls.TxtStartWith, controls.TxtIncrement);
}

// Like Preview, but its messages go into the "Message" panel, the boxes are
// not rewritten under the user's hands, and Apply stays disabled unless the
// grid shows the new plan.
void frmMain::runLivePreview()
{
    m_livePreview->Stop();
    LivePreviewTrigger::OwnChanges own(*m_livePreview);
    PanelPrompter ask(*this);
    RuleControls controls = ReadRuleControls();
    m_sbGeneral->SetProblems({});
    m_folder->Preview(ask, *this, controls, true);
}

void frmMain::rowOrderChanged()
{
    m_rowOrderPending = false;
    // With "Preview while typing" the reorder starts a preview while typing
    // of its own, of the controls as they are.
    if (m_destroying || m_settings.PreviewWhileTyping || !m_folder->PlanFollowsRowOrder())
        return;
    PanelPrompter ask(*this);
    m_folder->RowOrderChanged(ask, *this);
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
    m_sbGeneral->SetProblems({});
    const CommandReport report = m_folder->Apply(m_prompter, *this, m_settings.ApplyInSubFolder);
    m_sbGeneral->SetProblems(ProblemLines(report, m_folder->Store()));
}

QString frmMain::ruleSetsFile() const
{
    return RuleSetsFilePath(m_settingsFilePath);
}

void frmMain::mnuSaveRuleSet_Click()
{
    RunSaveRuleSetCommand(
        m_prompter, ruleSetsFile(), ReadRuleControls(), m_folder->Pattern(), QDateTime::currentDateTimeUtc());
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
        QAction* none = m_mnuRuleSets->addAction(tr("(none)"));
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
    if (set->FilterPattern != m_folder->Pattern()) {
        m_cmbFilterPattern->setEditText(set->FilterPattern);
        CommitFilterPattern();
    }
    m_tabFN->setCurrentIndex(int(set->Controls.Tab));
    m_ruleTabs[int(set->Controls.Tab)]->Write(set->Controls);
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
    m_sbGeneral->SetProblems({});
    const CommandReport report = m_folder->Undo(m_prompter, *this);
    m_sbGeneral->SetProblems(ProblemLines(report, m_folder->Store()));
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

void frmMain::vsFiles_AfterEdit(FileId file, const QString& newName)
{
    const CommandReport report = m_folder->RenameEdited(file, newName, m_prompter);
    // Refused without a reason: the user chose not to rename without history.
    if (report.Refused == Refusal::Failed && !report.Error.isEmpty())
        m_prompter.Message(tr("Unable to rename.") + kTwoBreaks + report.Error, kAppTitle, Prompter::Icon::Information);
}

void frmMain::openSettingsDialog()
{
    dlgSettings dialog(m_settings, m_settingsFilePath, m_prompter, this);
    dialog.exec();
}

void frmMain::openPreferencesDialog()
{
    const GlobalSettingsRecord before = m_settings;
    dlgPreferences dialog(m_settings, m_settingsFilePath, m_prompter, m_vsFiles, this);
    dialog.exec();
    const GlobalSettingsRecord& now = m_settings;
    if (now.ExtensionAtLastDot != before.ExtensionAtLastDot || now.RenameSidecars != before.RenameSidecars
        || now.SidecarExtensions != before.SidecarExtensions || now.KeepPairsTogether != before.KeepPairsTogether) {
        // The names split elsewhere now, or sidecars and pairs are rows
        // another way: the grid shows it, and a plan made the old way is gone.
        m_folder->NamesSplitChanged(*this);
    }
}
