#include "shell/frmmain.h"

#include "rules/records/fileops.h"
#include "rules/records/prompter.h"
#include "rules/textconv.h"
#include "settings/dialogs/dlgpreferences.h"
#include "settings/dialogs/dlgsettings.h"
#include "settings/globalsettings.h"
#include "shell/filegridview.h"
#include "shell/keyrules.h"
#include "shell/maindesign.h"
#include "shell/mainlayout.h"
#include "shell/twips.h"
#include "shell/widgets/keyfilteredlineedit.h"
#include "shell/widgets/updown.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelistloader.h"
#include "workflow/folderitem.h"
#include "workflow/foldertreemodel.h"
#include "workflow/selection.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QString kMessage = QStringLiteral("Message");
const QString kFiles = QStringLiteral("Files");
const QString kClock = QStringLiteral("Clock");

const QStringList kTabKeys = {QStringLiteral("AlphaNumeric"), QStringLiteral("InsertDelete"),
    QStringLiteral("ReplaceRemove"), QStringLiteral("PrefixSuffix"), QStringLiteral("Date"), QStringLiteral("General")};
const QStringList kTabCaptions
    = {QStringLiteral("AlphaNumeric"), QStringLiteral("Insert/Delete"), QStringLiteral("Replace/Remove"),
        QStringLiteral("Prefix/Suffix"), QStringLiteral("Date"), QStringLiteral("General")};
const QStringList kCaseChoices = {
    QStringLiteral("None"), QStringLiteral("Upper Case"), QStringLiteral("Lower Case"), QStringLiteral("Proper Case")};
const QStringList kDateParts = {QStringLiteral("None"), QStringLiteral("D"), QStringLiteral("DD"),
    QStringLiteral("DDD"), QStringLiteral("DDDD"), QStringLiteral("M"), QStringLiteral("MM"), QStringLiteral("MMM"),
    QStringLiteral("MMMM"), QStringLiteral("Y"), QStringLiteral("YY"), QStringLiteral("YYY"), QStringLiteral("YYYY")};

// A new widget with its object name; the other arguments go to its constructor.
template <class Widget, class... Args> Widget* named(const char* name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The spoken form of a caption: no access-key marks, no required-field star,
// no surrounding spaces.
QString spokenCaption(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('*'));
    return text.trimmed();
}

void setChecked(QAbstractButton* button, bool checked)
{
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

// The status bar: three keyed panels; the clock keeps itself current.
class StatusBar : public QStatusBar {
public:
    explicit StatusBar(QWidget* parent)
        : QStatusBar(parent)
    {
        setSizeGripEnabled(true);
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { updateClock(); });
    }
    void SetClock(QLabel* clock)
    {
        m_clock = clock;
        updateClock();
        m_timer.start();
    }

private:
    void updateClock()
    {
        if (m_clock)
            m_clock->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    }

    QLabel* m_clock = nullptr;
    QTimer m_timer;
};

} // namespace

frmMain::frmMain(GlobalSettingsRecord& settings, Prompter& prompter, const QString& settingsFilePath, QWidget* parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_settingsFilePath(settingsFilePath)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kAppTitle);
    m_grid = new FileGridModel(this);
    m_folders = new FolderTreeModel(QStringLiteral("/"), this);
    m_fleSubFolderFiles.SetPattern(QStringLiteral("*.*"));

    createMenus();
    createControls();
    createStatusBar();
    installKeyFilters();
    connectHandlers();

    resize(TwipsToPixelsX(MainWindowDesign::WindowWidth, this), TwipsToPixelsY(MainWindowDesign::WindowHeight, this));
    // The window is still hidden: size the central area now, so that the
    // controls have their places before anything is shown.
    layout()->activate();
    LayoutControls();
    // From here on the resize rules and the splitter drag place the
    // controls, starting from the places just given.
    new MainLayoutController(this);
    runStartup();
}

frmMain::~frmMain()
{
    // The controls outlive the members of this class; whatever they report
    // while they are taken down (a lost focus, a cleared model) must not
    // reach the handlers any more.
    m_destroying = true;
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

// ---------------------------------------------------------------------------
// Building

void frmMain::createMenus()
{
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuPreferences = mnuFile->addAction(QStringLiteral("Preferences"));
    m_mnuPreferences->setObjectName(QStringLiteral("mnuPreferences"));
    mnuFile->addSeparator();
    m_mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));
    m_mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuSupport = mnuHelp->addAction(QStringLiteral("Internet Support Page"));
    m_mnuSupport->setObjectName(QStringLiteral("mnuSupport"));
    m_mnuBug = mnuHelp->addAction(QStringLiteral("Report Torvane bug"));
    m_mnuBug->setObjectName(QStringLiteral("mnuBug"));
    m_mnuHelp1 = mnuHelp->addAction(QStringLiteral("Torvane Help"));
    m_mnuHelp1->setObjectName(QStringLiteral("mnuHelp1"));
    m_mnuHelp1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    QAction* separator = mnuHelp->addSeparator();
    separator->setObjectName(QStringLiteral("mnuSeparator"));
    m_mnuAbout = mnuHelp->addAction(QStringLiteral("&About..."));
    m_mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

KeyFilteredLineEdit* frmMain::newBox(const char* name, QWidget* parent)
{
    return named<KeyFilteredLineEdit>(name, parent);
}

UpDown* frmMain::newUpDown(const char* name, KeyFilteredLineEdit* buddy, int start, int min, int max,
    const QString& spokenName, QWidget* parent)
{
    auto* ud = named<UpDown>(name, parent);
    ud->SetMin(min);
    ud->SetMax(max);
    if (buddy) {
        // The up-down's own writes are the program's, not typed text.
        ud->SetBuddy(buddy, [buddy](const QString& text) { buddy->setText(text); });
    }
    ud->SetValue(start);
    ud->SetSpokenName(spokenName);
    return ud;
}

void frmMain::newOptionPair(QRadioButton*& first, const char* firstName, const QString& firstCaption,
    QRadioButton*& second, const char* secondName, const QString& secondCaption, QWidget* parent)
{
    first = named<QRadioButton>(firstName, firstCaption, parent);
    second = named<QRadioButton>(secondName, secondCaption, parent);
    auto* group = new QButtonGroup(parent);
    group->addButton(first);
    group->addButton(second);
}

QLabel* frmMain::newLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = named<QLabel>(name, caption, parent);
    // Captions hold no access keys; a "&" would be shown as it stands.
    label->setTextFormat(Qt::PlainText);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(spokenCaption(caption));
    }
    return label;
}

void frmMain::createControls()
{
    m_client = named<QWidget>("client", this);
    setCentralWidget(m_client);

    // Creation order is the tab order: tree, filter, selection steps, grid,
    // selection buttons, the rule tabs, the commands.
    m_ftv = named<QTreeView>("ftv", m_client);
    m_ftv->setModel(m_folders);
    m_ftv->setHeaderHidden(true);
    m_ftv->setUniformRowHeights(true);
    m_ftv->setAccessibleName(QStringLiteral("Folders"));

    m_imgSpliter = named<QFrame>("imgSpliter", m_client);
    m_imgSpliter->setFrameShape(QFrame::NoFrame);
    m_imgSpliter->setCursor(Qt::SizeHorCursor);

    m_lblFilter = named<QLabel>("lblFilter", QStringLiteral("Filter"), m_client);
    m_cmbFilterPattern = named<QComboBox>("cmbFilterPattern", m_client);
    m_cmbFilterPattern->setEditable(true);
    m_cmbFilterPattern->setInsertPolicy(QComboBox::NoInsert);
    m_lblFilter->setBuddy(m_cmbFilterPattern);
    m_cmbFilterPattern->setAccessibleName(QStringLiteral("Filter pattern"));

    m_txtSteps = newBox("txtSteps", m_client);
    m_lblSelectionSteps = newLabel("lblSelectionSteps", QStringLiteral("Selection Steps"), m_txtSteps, m_client);
    m_udSteps = newUpDown("udSteps", m_txtSteps, 0, 0, 99999, QStringLiteral("Selection steps up-down"), m_client);
    m_txtStartStepsFrom = newBox("txtStartStepsFrom", m_client);
    m_lblStartStepFrom = newLabel("lblStartStepFrom", QStringLiteral("Start From"), m_txtStartStepsFrom, m_client);
    m_udStartStepsFrom = newUpDown(
        "udStartStepsFrom", m_txtStartStepsFrom, 1, 1, 99999, QStringLiteral("Start from up-down"), m_client);
    m_udMoveUpDown = newUpDown("udMoveUpDown", nullptr, 0, 0, 10, QStringLiteral("Move selected rows"), m_client);

    m_vsFiles = named<FileGridView>("vsFiles", m_client);
    m_vsFiles->setModel(m_grid);
    m_vsFiles->setAccessibleName(QStringLiteral("Files"));

    m_cmdSelectAll = named<QPushButton>("cmdSelectAll", QStringLiteral("Select All"), m_client);
    m_cmdDeselectAll = named<QPushButton>("cmdDeselectAll", QStringLiteral("Deselect All"), m_client);
    m_cmdInvertSelection = named<QPushButton>("cmdInvertSelection", QStringLiteral("Invert Selection"), m_client);

    m_tabFN = named<QTabWidget>("tabFN", m_client);
    QWidget* pages[] = {createAlphaNumericTab(), createInsertDeleteTab(), createReplaceRemoveTab(),
        createPrefixSuffixTab(), createDateTab(), createGeneralTab()};
    for (int i = 0; i < 6; ++i) {
        pages[i]->setObjectName(QStringLiteral("fmeTab") + QString::number(i));
        m_tabFN->addTab(pages[i], kTabCaptions[i]);
        m_tabFN->tabBar()->setTabData(i, kTabKeys[i]);
    }

    auto command
        = [this](const char* name, const QString& caption) { return named<QPushButton>(name, caption, m_client); };
    m_cmdPreview = command("cmdPreview", QStringLiteral("&Preview"));
    m_cmdApply = command("cmdApply", QStringLiteral("&Apply"));
    m_cmdUndo = command("cmdUndo", QStringLiteral("&Undo"));
    m_cmdReset = command("cmdReset", QStringLiteral("&Reset"));
    m_cmdExit = command("cmdExit", QStringLiteral("E&xit"));

    setMinimumSize(TwipsToPixelsX(MainWindowDesign::TabWidth + MainWindowDesign::Margin
                           + MainWindowDesign::CommandButtonWidth + 3 * MainWindowDesign::Margin,
                       this),
        TwipsToPixelsY(6000, this) - 60);
}

QWidget* frmMain::createAlphaNumericTab()
{
    auto* page = new QFrame;
    auto* grid = new QGridLayout(page);

    auto* kind = new QWidget(page);
    auto* kindLayout = new QHBoxLayout(kind);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    newOptionPair(m_optNumeric, "optNumeric", QStringLiteral("Numeric"), m_optAlphabetic, "optAlphabetic",
        QStringLiteral("Alphabetic"), kind);
    kindLayout->addWidget(m_optNumeric);
    kindLayout->addWidget(m_optAlphabetic);
    kindLayout->addStretch();

    auto* direction = new QWidget(page);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    newOptionPair(m_optIncrement, "optIncrement", QStringLiteral("Increment"), m_optDecrement, "optDecrement",
        QStringLiteral("Decrement"), direction);
    directionLayout->addWidget(m_optIncrement);
    directionLayout->addWidget(m_optDecrement);
    directionLayout->addStretch();

    m_txtStartWith = newBox("txtStartWith", page);
    QLabel* lblStartWith = newLabel("lblStartWith", QStringLiteral("Start With"), m_txtStartWith, page);
    m_udStartWith = newUpDown("udStartWith", m_txtStartWith, 1, 1, 99999, QStringLiteral("Start With up-down"), page);
    m_txtIncrement = newBox("txtIncrement", page);
    m_lblIncrementDecrement = newLabel("lblIncrementDecrement", QStringLiteral("Increment By"), m_txtIncrement, page);
    m_udIncrement = newUpDown("udIncrement", m_txtIncrement, 1, 1, 99999, QStringLiteral("Increment up-down"), page);
    m_txtPadding = newBox("txtPadding", page);
    QLabel* lblPadding = newLabel("lblPadding", QStringLiteral("Padding Mask"), m_txtPadding, page);
    m_chkInsertBefore = named<QCheckBox>("chkInsertBefore", QStringLiteral("Insert Before"), page);
    m_chkInsertAfter = named<QCheckBox>("chkInsertAfter", QStringLiteral("Insert After"), page);
    m_cmdSettings = named<QPushButton>("cmdSettings", QStringLiteral("&Settings..."), page);

    grid->addWidget(kind, 0, 0, 1, 3);
    grid->addWidget(direction, 0, 4, 1, 3);
    grid->addWidget(lblStartWith, 1, 0);
    grid->addWidget(m_txtStartWith, 1, 1);
    grid->addWidget(m_udStartWith, 1, 2);
    grid->addWidget(m_lblIncrementDecrement, 1, 4);
    grid->addWidget(m_txtIncrement, 1, 5);
    grid->addWidget(m_udIncrement, 1, 6);
    grid->addWidget(lblPadding, 2, 0);
    grid->addWidget(m_txtPadding, 2, 1);
    grid->addWidget(m_chkInsertBefore, 2, 4);
    grid->addWidget(m_chkInsertAfter, 2, 5, 1, 2);
    grid->addWidget(m_cmdSettings, 3, 5, 1, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(3, 20);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* frmMain::createInsertDeleteTab()
{
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);

    newOptionPair(
        m_optInsert, "optInsert", QStringLiteral("Insert"), m_optDelete, "optDelete", QStringLiteral("Delete"), page);

    m_fmeInsert = named<QGroupBox>("fmeInsert", page);
    auto* insertLayout = new QGridLayout(m_fmeInsert);
    m_txtInsText = newBox("txtInsText", m_fmeInsert);
    QLabel* lblInsText = newLabel("lblInsText", QStringLiteral("*Insert "), m_txtInsText, m_fmeInsert);
    m_txtInsCharPos = newBox("txtInsCharPos", m_fmeInsert);
    QLabel* lblInsCharPos
        = newLabel("lblInsCharPos", QStringLiteral("At Character Position"), m_txtInsCharPos, m_fmeInsert);
    m_udInsCharPos = newUpDown(
        "udInsCharPos", m_txtInsCharPos, 1, 1, 256, QStringLiteral("At Character Position up-down"), m_fmeInsert);
    insertLayout->addWidget(lblInsText, 0, 0);
    insertLayout->addWidget(m_txtInsText, 0, 1, 1, 2);
    insertLayout->addWidget(lblInsCharPos, 1, 0);
    insertLayout->addWidget(m_txtInsCharPos, 1, 1);
    insertLayout->addWidget(m_udInsCharPos, 1, 2);
    insertLayout->setHorizontalSpacing(4);
    insertLayout->setColumnStretch(1, 1);

    m_fmeDelete = named<QGroupBox>("fmeDelete", page);
    auto* deleteLayout = new QGridLayout(m_fmeDelete);
    m_txtDelFromChar = newBox("txtDelFromChar", m_fmeDelete);
    QLabel* lblDelFromChar
        = newLabel("lblDelFromChar", QStringLiteral("From Character Position"), m_txtDelFromChar, m_fmeDelete);
    m_udDelFromChar = newUpDown(
        "udDelFromChar", m_txtDelFromChar, 1, 1, 256, QStringLiteral("From Character Position up-down"), m_fmeDelete);
    m_txtDelNoOfChars = newBox("txtDelNoOfChars", m_fmeDelete);
    QLabel* lblDelNoOfChars
        = newLabel("lblDelNoOfChars", QStringLiteral("Number of Characters"), m_txtDelNoOfChars, m_fmeDelete);
    m_udDelNoOfChars = newUpDown(
        "udDelNoOfChars", m_txtDelNoOfChars, 25, 1, 256, QStringLiteral("Number of Characters up-down"), m_fmeDelete);
    // The box starts empty although the up-down counts from 25.
    m_txtDelNoOfChars->setText(QString());
    deleteLayout->addWidget(lblDelFromChar, 0, 0);
    deleteLayout->addWidget(m_txtDelFromChar, 0, 1);
    deleteLayout->addWidget(m_udDelFromChar, 0, 2);
    deleteLayout->addWidget(lblDelNoOfChars, 1, 0);
    deleteLayout->addWidget(m_txtDelNoOfChars, 1, 1);
    deleteLayout->addWidget(m_udDelNoOfChars, 1, 2);
    deleteLayout->setHorizontalSpacing(4);
    deleteLayout->setColumnStretch(1, 1);

    layout->addWidget(m_optInsert, 0, 0);
    layout->addWidget(m_optDelete, 0, 1);
    layout->addWidget(m_fmeInsert, 1, 0);
    layout->addWidget(m_fmeDelete, 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* frmMain::createReplaceRemoveTab()
{
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);

    newOptionPair(m_optReplace, "optReplace", QStringLiteral("Replace"), m_optRemove, "optRemove",
        QStringLiteral("Remove"), page);

    m_txtReplaceThis = newBox("txtReplaceThis", page);
    QLabel* lblReplaceThis = newLabel("lblReplaceThis", QStringLiteral("*This"), m_txtReplaceThis, page);
    m_txtReplaceWith = newBox("txtReplaceWith", page);
    QLabel* lblReplaceWith = newLabel("lblReplaceWith", QStringLiteral("With"), m_txtReplaceWith, page);
    m_chkCaseSensitive = named<QCheckBox>("chkCaseSensitive", QStringLiteral("Case Sensitive"), page);
    m_chkAllOccurance = named<QCheckBox>("chkAllOccurance", QStringLiteral("All Occurance"), page);
    m_chkIncludeExtension = named<QCheckBox>("chkIncludeExtension", QStringLiteral("Include Extension"), page);
    m_txtStartOnOccurance = newBox("txtStartOnOccurance", page);
    QLabel* lblStartOnOccurance
        = newLabel("lblStartOnOccurance", QStringLiteral("Start on Occurance"), m_txtStartOnOccurance, page);
    m_udStartOnOccurance = newUpDown(
        "udStartOnOccurance", m_txtStartOnOccurance, 1, 1, 256, QStringLiteral("Start on Occurance up-down"), page);
    m_txtOccuranceCount = newBox("txtOccuranceCount", page);
    QLabel* lblOccuranceCount
        = newLabel("lblOccuranceCount", QStringLiteral("Occurance Count"), m_txtOccuranceCount, page);
    m_udOccuranceCount = newUpDown(
        "udOccuranceCount", m_txtOccuranceCount, 1, 1, 256, QStringLiteral("Occurance Count up-down"), page);
    m_txtStartOnOccurance->setText(QString());
    m_txtOccuranceCount->setText(QString());

    layout->addWidget(m_optReplace, 0, 0, 1, 2);
    layout->addWidget(m_optRemove, 0, 4, 1, 2);
    layout->addWidget(lblReplaceThis, 1, 0);
    layout->addWidget(m_txtReplaceThis, 1, 1, 1, 2);
    layout->addWidget(lblReplaceWith, 1, 4);
    layout->addWidget(m_txtReplaceWith, 1, 5, 1, 2);
    layout->addWidget(m_chkCaseSensitive, 2, 0, 1, 2);
    layout->addWidget(m_chkAllOccurance, 2, 4, 1, 2);
    layout->addWidget(lblStartOnOccurance, 3, 0);
    layout->addWidget(m_txtStartOnOccurance, 3, 1);
    layout->addWidget(m_udStartOnOccurance, 3, 2);
    layout->addWidget(lblOccuranceCount, 3, 4);
    layout->addWidget(m_txtOccuranceCount, 3, 5);
    layout->addWidget(m_udOccuranceCount, 3, 6);
    layout->addWidget(m_chkIncludeExtension, 4, 0, 1, 2);
    layout->setColumnMinimumWidth(3, 20);
    layout->setHorizontalSpacing(4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(5, 1);
    return page;
}

QWidget* frmMain::createPrefixSuffixTab()
{
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);
    m_txtPrefix = newBox("txtPrefix", page);
    QLabel* lblPrefix = newLabel("lblPrefix", QStringLiteral("Prefix"), m_txtPrefix, page);
    m_txtSuffix = newBox("txtSuffix", page);
    QLabel* lblSuffix = newLabel("lblSuffix", QStringLiteral("Suffix"), m_txtSuffix, page);
    layout->addWidget(lblPrefix, 0, 0);
    layout->addWidget(m_txtPrefix, 0, 1);
    layout->addWidget(lblSuffix, 1, 0);
    layout->addWidget(m_txtSuffix, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* frmMain::createDateTab()
{
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);

    m_dtpStartDate = named<QDateTimeEdit>("dtpStartDate", page);
    m_dtpStartDate->setCalendarPopup(true);
    m_dtpStartDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    QLabel* lblStartDate = newLabel("lblStartDate", QStringLiteral("Start From"), m_dtpStartDate, page);

    auto* direction = new QWidget(page);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->setContentsMargins(0, 0, 0, 0);
    newOptionPair(m_optDtIncrement, "optDtIncrement", QStringLiteral("Increment"), m_optDtDecrement, "optDtDecrement",
        QStringLiteral("Decrement"), direction);
    directionLayout->addWidget(m_optDtIncrement);
    directionLayout->addWidget(m_optDtDecrement);
    directionLayout->addStretch();

    m_txtDtIncrementBy = newBox("txtDtIncrementBy", page);
    m_lblDtIncrementBy = newLabel("lblDtIncrementBy", QStringLiteral("Increment By"), m_txtDtIncrementBy, page);
    m_udDtIncrementby
        = newUpDown("udDtIncrementby", m_txtDtIncrementBy, 1, 1, 10, QStringLiteral("Increment By up-down"), page);
    m_cmbPeriod = named<QComboBox>("cmbPeriod", page);
    QLabel* lblPeriod = newLabel("lblPeriod", QStringLiteral("Period"), m_cmbPeriod, page);

    auto* format = named<QGroupBox>("fmeDateFormat", QStringLiteral("Date Format"), page);
    auto* formatLayout = new QHBoxLayout(format);
    auto part = [this, format](const char* name) {
        auto* combo = named<QComboBox>(name, format);
        combo->addItems(kDateParts);
        return combo;
    };
    m_cmbDtPart1 = part("cmbDtPart1");
    QLabel* lblDtPart1 = newLabel("lblDtPart1", QStringLiteral("Part 1"), m_cmbDtPart1, format);
    m_txtSep1 = newBox("txtSep1", format);
    m_txtSep1->setAccessibleName(QStringLiteral("Separator 1"));
    m_cmbDtPart2 = part("cmbDtPart2");
    QLabel* lblDtPart2 = newLabel("lblDtPart2", QStringLiteral("Part 2 "), m_cmbDtPart2, format);
    m_txtSep2 = newBox("txtSep2", format);
    m_txtSep2->setAccessibleName(QStringLiteral("Separator 2"));
    m_cmbDtPart3 = part("cmbDtPart3");
    QLabel* lblDtPart3 = newLabel("lblDtPart3", QStringLiteral("Part 3"), m_cmbDtPart3, format);
    const int sepWidth = TwipsToPixelsX(400, this);
    m_txtSep1->setFixedWidth(sepWidth);
    m_txtSep2->setFixedWidth(sepWidth);
    for (QWidget* w : std::initializer_list<QWidget*> {
             lblDtPart1, m_cmbDtPart1, m_txtSep1, lblDtPart2, m_cmbDtPart2, m_txtSep2, lblDtPart3, m_cmbDtPart3})
        formatLayout->addWidget(w);
    formatLayout->addStretch();

    m_txtDtPrefix = newBox("txtDtPrefix", page);
    QLabel* lblDtPrefix = newLabel("lblDtPrefix", QStringLiteral("Prefix"), m_txtDtPrefix, page);
    m_txtDtSuffix = newBox("txtDtSuffix", page);
    QLabel* lblDtSuffix = newLabel("lblDtSuffix", QStringLiteral("Suffix"), m_txtDtSuffix, page);

    layout->addWidget(lblStartDate, 0, 0);
    layout->addWidget(m_dtpStartDate, 0, 1, 1, 2);
    layout->addWidget(direction, 0, 4, 1, 3);
    layout->addWidget(m_lblDtIncrementBy, 1, 0);
    layout->addWidget(m_txtDtIncrementBy, 1, 1);
    layout->addWidget(m_udDtIncrementby, 1, 2);
    layout->addWidget(lblPeriod, 1, 4);
    layout->addWidget(m_cmbPeriod, 1, 5, 1, 2);
    layout->addWidget(format, 2, 0, 1, 7);
    layout->addWidget(lblDtPrefix, 3, 0);
    layout->addWidget(m_txtDtPrefix, 3, 1, 1, 2);
    layout->addWidget(lblDtSuffix, 3, 4);
    layout->addWidget(m_txtDtSuffix, 3, 5, 1, 2);
    layout->setColumnMinimumWidth(3, 20);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(4, 1);
    return page;
}

QWidget* frmMain::createGeneralTab()
{
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);
    m_cmbNewFileNameFormat = named<QComboBox>("cmbNewFileNameFormat", page);
    QLabel* lblNew
        = newLabel("lblNewFileNameFormat", QStringLiteral("Convert File Name to"), m_cmbNewFileNameFormat, page);
    m_cmbExtensionFormat = named<QComboBox>("cmbExtensionFormat", page);
    QLabel* lblExt = newLabel("lblExtensionFormat", QStringLiteral("Convert Extension to"), m_cmbExtensionFormat, page);
    m_chkRemoveExtension = named<QCheckBox>("chkRemoveExtension", QStringLiteral("Remove Extension"), page);
    m_chkReverseFileName = named<QCheckBox>("chkReverseFileName", QStringLiteral("Reverse File Name"), page);
    layout->addWidget(lblNew, 0, 0);
    layout->addWidget(m_cmbNewFileNameFormat, 0, 1);
    layout->addWidget(lblExt, 1, 0);
    layout->addWidget(m_cmbExtensionFormat, 1, 1);
    layout->addWidget(m_chkRemoveExtension, 2, 0, 1, 2);
    layout->addWidget(m_chkReverseFileName, 3, 0, 1, 2);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);
    return page;
}

void frmMain::createStatusBar()
{
    auto* bar = new StatusBar(this);
    m_sbGeneral = bar;
    m_sbGeneral->setObjectName(QStringLiteral("sbGeneral"));
    setStatusBar(m_sbGeneral);
    auto panel = [this](const QString& key) {
        auto* label = new QLabel(m_sbGeneral);
        label->setObjectName(key);
        // Spoken as the text it shows; the key tells the panels apart.
        label->setAccessibleDescription(key);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        return label;
    };
    m_panelMessage = panel(kMessage);
    m_panelFiles = panel(kFiles);
    m_panelClock = panel(kClock);
    m_panelFiles->setMinimumWidth(TwipsToPixelsX(2400, this));
    m_panelClock->setMinimumWidth(TwipsToPixelsX(1200, this));
    m_panelClock->setAlignment(Qt::AlignCenter);
    m_sbGeneral->addWidget(m_panelMessage, 1);
    m_sbGeneral->addWidget(m_panelFiles);
    m_sbGeneral->addWidget(m_panelClock);
    m_panelFiles->setMouseTracking(true);
    m_panelFiles->installEventFilter(this);
    bar->SetClock(m_panelClock);
}

void frmMain::installKeyFilters()
{
    using namespace MainKeyRules;
    // "Selection Steps" and "Start From".
    m_txtSteps->SetKeyRule(Digit);
    m_txtStartStepsFrom->SetKeyRule(Digit);

    // The sequence boxes also honour the padding mask's length; a character
    // that replaces selected text takes no extra room.
    auto fits = [this](const QLineEdit* box, const QString& current) {
        if (m_sequenceMaxLength <= 0)
            return true;
        const qsizetype replaced = current == box->text() ? box->selectedText().size() : 0;
        return current.size() - replaced < m_sequenceMaxLength;
    };
    m_txtStartWith->SetKeyRule([this, fits](QChar typed, const QString& current) -> std::optional<QChar> {
        if (!fits(m_txtStartWith, current))
            return std::nullopt;
        return m_optNumeric->isChecked() ? Digit(typed, current) : Letter(typed, current);
    });
    m_txtIncrement->SetKeyRule([this, fits](QChar typed, const QString& current) -> std::optional<QChar> {
        if (!fits(m_txtIncrement, current))
            return std::nullopt;
        return m_optAlphabetic->isChecked() ? DigitUpTo(typed, current, 26) : Digit(typed, current);
    });
    auto upTo256 = [](QChar typed, const QString& current) { return DigitUpTo(typed, current, 256); };
    m_txtInsCharPos->SetKeyRule(upTo256);
    m_txtDelFromChar->SetKeyRule(upTo256);
    m_txtDelNoOfChars->SetKeyRule(Digit);
    m_txtDtIncrementBy->SetKeyRule(Digit);
    for (KeyFilteredLineEdit* box : {m_txtPadding, m_txtInsText, m_txtReplaceThis, m_txtReplaceWith, m_txtPrefix,
             m_txtSuffix, m_txtSep1, m_txtSep2, m_txtDtPrefix, m_txtDtSuffix})
        box->SetKeyRule(FileNameChar);
    // txtStartOnOccurance and txtOccuranceCount take anything.
}

void frmMain::connectHandlers()
{
    connect(m_mnuPreferences, &QAction::triggered, this, &frmMain::openPreferencesDialog);
    connect(m_mnuExit, &QAction::triggered, this, &frmMain::Exit);
    connect(m_mnuSupport, &QAction::triggered, this, &frmMain::SupportRequested);
    connect(m_mnuBug, &QAction::triggered, this, &frmMain::BugReportRequested);
    connect(m_mnuHelp1, &QAction::triggered, this, &frmMain::HelpRequested);
    connect(m_mnuAbout, &QAction::triggered, this, &frmMain::AboutRequested);

    connect(m_ftv->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { FolderChange(current); });
    // A click on the folder that is selected already reads it again.
    connect(m_ftv, &QTreeView::pressed, this,
        [this](const QModelIndex& index) { m_pressOnCurrentFolder = index == m_ftv->currentIndex(); });
    connect(m_ftv, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (m_pressOnCurrentFolder && index == m_ftv->currentIndex())
            FolderChange(index);
        m_pressOnCurrentFolder = false;
    });
    connect(m_ftv, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (FolderItem* item = m_folders->ItemForIndex(index); item && !item->Expanded())
            item->SetExpanded(true);
    });
    connect(m_ftv, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (FolderItem* item = m_folders->ItemForIndex(index); item && item->Expanded())
            item->SetExpanded(false);
    });
    connect(m_folders, &FolderTreeModel::ExpandedChanged, this, [this](const QModelIndex& index, bool expanded) {
        if (m_ftv->isExpanded(index) != expanded)
            m_ftv->setExpanded(index, expanded);
    });

    m_cmbFilterPattern->installEventFilter(this);

    connect(m_txtSteps, &QLineEdit::textChanged, this, &frmMain::txtSteps_Change);
    connect(m_txtStartStepsFrom, &QLineEdit::textChanged, this, &frmMain::txtStartStepsFrom_Change);
    connect(m_udMoveUpDown, &UpDown::DownClicked, this, &frmMain::udMoveUpDown_DownClick);
    connect(m_udMoveUpDown, &UpDown::UpClicked, this, &frmMain::udMoveUpDown_UpClick);
    connect(m_cmdSelectAll, &QPushButton::clicked, this, [this] { SelectAll(*m_grid); });
    connect(m_cmdDeselectAll, &QPushButton::clicked, this, [this] { DeselectAll(*m_grid); });
    connect(m_cmdInvertSelection, &QPushButton::clicked, this, [this] { InvertSelection(*m_grid); });
    connect(m_vsFiles, &FileGridView::MouseButtonReleased, this, &frmMain::vsFiles_MouseUp);
    connect(m_grid, &FileGridModel::CellEdited, this, &frmMain::vsFiles_AfterEdit);

    connect(m_cmdPreview, &QPushButton::clicked, this, &frmMain::cmdPreview_Click);
    connect(m_cmdApply, &QPushButton::clicked, this, &frmMain::cmdApply_Click);
    connect(m_cmdUndo, &QPushButton::clicked, this, &frmMain::cmdUndo_Click);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmMain::cmdReset_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmMain::Exit);
    connect(m_cmdSettings, &QPushButton::clicked, this, &frmMain::openSettingsDialog);

    connect(m_optNumeric, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optNumeric_Click();
    });
    connect(m_optAlphabetic, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlphabetic_Click();
    });
    connect(m_optIncrement, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_lblIncrementDecrement->setText(QStringLiteral("Increment By"));
    });
    connect(m_optDecrement, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_lblIncrementDecrement->setText(QStringLiteral("Decrement By"));
    });
    connect(m_optInsert, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optInsert_Click();
    });
    connect(m_optDelete, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optDelete_Click();
    });
    connect(m_optReplace, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_txtReplaceWith->setEnabled(true);
    });
    connect(m_optRemove, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_txtReplaceWith->setEnabled(false);
    });
    connect(m_optDtIncrement, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_lblDtIncrementBy->setText(QStringLiteral("Increment By"));
    });
    connect(m_optDtDecrement, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_lblDtIncrementBy->setText(QStringLiteral("Decrement By"));
    });
    connect(m_chkAllOccurance, &QCheckBox::toggled, this, &frmMain::chkAllOccurance_Click);
    connect(m_cmbPeriod, &QComboBox::currentIndexChanged, this, &frmMain::cmbPeriod_Click);
    connect(m_txtPadding, &QLineEdit::textChanged, this, &frmMain::txtPadding_Change);
}

// ---------------------------------------------------------------------------
// Start-up

void frmMain::runStartup()
{
    m_session.ResetRenamedFiles();

    m_cmbFilterPattern->clear();
    m_cmbFilterPattern->addItem(QStringLiteral("*.*"));

    // The lists are filled without a choice; the choice below is a change
    // that their handlers see, as a user's choice would be.
    for (QComboBox* combo : {m_cmbNewFileNameFormat, m_cmbExtensionFormat}) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(kCaseChoices);
        combo->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(m_cmbPeriod);
        m_cmbPeriod->clear();
        m_cmbPeriod->addItems({QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year")});
        m_cmbPeriod->setCurrentIndex(-1);
    }

    SetupGrid();

    m_cmbFilterPattern->setCurrentIndex(0);
    m_cmbNewFileNameFormat->setCurrentIndex(0);
    m_cmbExtensionFormat->setCurrentIndex(0);

    setBoxText(m_txtSteps, QStringLiteral("0"));
    setBoxText(m_txtStartStepsFrom, QStringLiteral("1"));

    m_tabFN->setCurrentIndex(0);

    setChecked(m_optIncrement, true);
    setChecked(m_optNumeric, true);
    setChecked(m_chkInsertAfter, false);
    setChecked(m_chkInsertBefore, false);
    setBoxText(m_txtPadding, QString());
    setBoxText(m_txtStartWith, QString::number(m_settings.MinNumVal));
    setBoxText(m_txtIncrement, QStringLiteral("1"));
    m_udStartWith->SetMin(m_settings.MinNumVal);

    setChecked(m_optInsert, true);
    setBoxText(m_txtInsText, QString());
    setBoxText(m_txtInsCharPos, QStringLiteral("1"));
    setBoxText(m_txtDelFromChar, QStringLiteral("1"));
    setBoxText(m_txtDelNoOfChars, QString());

    setChecked(m_optReplace, true);
    setBoxText(m_txtReplaceThis, QString());
    setBoxText(m_txtReplaceWith, QString());
    setChecked(m_chkCaseSensitive, false);
    setChecked(m_chkAllOccurance, false);
    setBoxText(m_txtStartOnOccurance, QString());
    setBoxText(m_txtOccuranceCount, QString());

    setBoxText(m_txtPrefix, QString());
    setBoxText(m_txtSuffix, QString());

    setChecked(m_optDtIncrement, true);
    m_dtpStartDate->setDateTime(QDateTime::currentDateTime());
    setBoxText(m_txtDtIncrementBy, QStringLiteral("1"));
    m_cmbPeriod->setCurrentText(QStringLiteral("Day"));
    m_cmbDtPart1->setCurrentText(QStringLiteral("DD"));
    m_cmbDtPart2->setCurrentText(QStringLiteral("MMM"));
    m_cmbDtPart3->setCurrentText(QStringLiteral("YYYY"));
    setBoxText(m_txtSep1, QString());
    setBoxText(m_txtSep2, QString());
    setBoxText(m_txtDtPrefix, QString());
    setBoxText(m_txtDtSuffix, QString());

    m_cmbNewFileNameFormat->setCurrentText(QStringLiteral("None"));
    m_cmbExtensionFormat->setCurrentText(QStringLiteral("None"));
    setChecked(m_chkReverseFileName, false);
    setChecked(m_chkRemoveExtension, false);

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
    if (m_settings.StartupFolder.isEmpty() || !SelectFolder(m_settings.StartupFolder))
        SelectFolder(QDir::homePath());
}

// ---------------------------------------------------------------------------
// Public operations

void frmMain::ShowStatusMessage(const QString& sData, const QString& sPanelKey)
{
    if (sPanelKey == kMessage)
        m_panelMessage->setText(sData);
    else if (sPanelKey == kFiles)
        m_panelFiles->setText(sData);
    else if (sPanelKey == kClock)
        m_panelClock->setText(sData);
}

QString frmMain::PanelText(const QString& key) const
{
    if (key == kMessage)
        return m_panelMessage->text();
    if (key == kFiles)
        return m_panelFiles->text();
    if (key == kClock)
        return m_panelClock->text();
    return QString();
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

QString frmMain::SelectedTabKey() const
{
    const int index = m_tabFN->currentIndex();
    return index < 0 ? QString() : m_tabFN->tabBar()->tabData(index).toString();
}

bool frmMain::SelectTab(const QString& key)
{
    const int index = int(kTabKeys.indexOf(key));
    if (index < 0)
        return false;
    m_tabFN->setCurrentIndex(index);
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
    if (key == QLatin1String("AlphaNumeric")) {
        setChecked(m_optNumeric, true);
        setChecked(m_optIncrement, true);
        setBoxText(m_txtStartWith, QString::number(m_settings.MinNumVal));
        m_udStartWith->SetMin(m_settings.MinNumVal);
        setBoxText(m_txtIncrement, QStringLiteral("1"));
        setBoxText(m_txtPadding, QString());
        setChecked(m_chkInsertBefore, false);
        setChecked(m_chkInsertAfter, false);
    } else if (key == QLatin1String("InsertDelete")) {
        setChecked(m_optInsert, true);
        setBoxText(m_txtInsText, QString());
        setBoxText(m_txtInsCharPos, QStringLiteral("1"));
        setBoxText(m_txtDelFromChar, QStringLiteral("1"));
        setBoxText(m_txtDelNoOfChars, QString());
    } else if (key == QLatin1String("ReplaceRemove")) {
        setChecked(m_optReplace, true);
        setBoxText(m_txtReplaceThis, QString());
        setBoxText(m_txtReplaceWith, QString());
        setChecked(m_chkCaseSensitive, false);
        setChecked(m_chkAllOccurance, false);
        setBoxText(m_txtStartOnOccurance, QString());
        setBoxText(m_txtOccuranceCount, QString());
    } else if (key == QLatin1String("PrefixSuffix")) {
        setBoxText(m_txtPrefix, QString());
        setBoxText(m_txtSuffix, QString());
    } else if (key == QLatin1String("Date")) {
        m_dtpStartDate->setDateTime(QDateTime::currentDateTime());
        setChecked(m_optDtIncrement, true);
        setBoxText(m_txtDtIncrementBy, QStringLiteral("1"));
        m_cmbPeriod->setCurrentText(QStringLiteral("Day"));
        m_cmbDtPart1->setCurrentText(QStringLiteral("DD"));
        m_cmbDtPart2->setCurrentText(QStringLiteral("MMM"));
        m_cmbDtPart3->setCurrentText(QStringLiteral("YYYY"));
        setBoxText(m_txtSep1, QString());
        setBoxText(m_txtSep2, QString());
        setBoxText(m_txtDtPrefix, QString());
        setBoxText(m_txtDtSuffix, QString());
    } else if (key == QLatin1String("General")) {
        m_cmbNewFileNameFormat->setCurrentText(QStringLiteral("None"));
        m_cmbExtensionFormat->setCurrentText(QStringLiteral("None"));
        setChecked(m_chkRemoveExtension, false);
        setChecked(m_chkReverseFileName, false);
    }
}

RuleControls frmMain::ReadRuleControls() const
{
    RuleControls c;
    c.TabKey = SelectedTabKey();

    c.OptNumeric = m_optNumeric->isChecked();
    c.OptDecrement = m_optDecrement->isChecked();
    c.ChkInsertBefore = m_chkInsertBefore->isChecked();
    c.ChkInsertAfter = m_chkInsertAfter->isChecked();
    c.TxtStartWith = m_txtStartWith->text();
    c.TxtIncrement = m_txtIncrement->text();
    c.TxtPadding = m_txtPadding->text();

    c.OptInsert = m_optInsert->isChecked();
    c.TxtInsText = m_txtInsText->text();
    c.TxtInsCharPos = m_txtInsCharPos->text();
    c.TxtDelFromChar = m_txtDelFromChar->text();
    c.TxtDelNoOfChars = m_txtDelNoOfChars->text();

    auto checkValue = [](const QCheckBox* box) {
        switch (box->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
        }
    };
    c.OptReplace = m_optReplace->isChecked();
    c.TxtReplaceThis = m_txtReplaceThis->text();
    c.TxtReplaceWith = m_txtReplaceWith->text();
    c.ChkCaseSensitive = checkValue(m_chkCaseSensitive);
    c.ChkAllOccurance = checkValue(m_chkAllOccurance);
    c.TxtStartOnOccurance = m_txtStartOnOccurance->text();
    c.TxtOccuranceCount = m_txtOccuranceCount->text();

    c.TxtPrefix = m_txtPrefix->text();
    c.TxtSuffix = m_txtSuffix->text();

    c.DtpStartDate = m_dtpStartDate->date();
    c.OptDtDecrement = m_optDtDecrement->isChecked();
    c.TxtDtIncrementBy = m_txtDtIncrementBy->text();
    c.CmbPeriod = m_cmbPeriod->currentText();
    c.CmbDtPart1 = m_cmbDtPart1->currentText();
    c.TxtSep1 = m_txtSep1->text();
    c.CmbDtPart2 = m_cmbDtPart2->currentText();
    c.TxtSep2 = m_txtSep2->text();
    c.CmbDtPart3 = m_cmbDtPart3->currentText();
    c.TxtDtPrefix = m_txtDtPrefix->text();
    c.TxtDtSuffix = m_txtDtSuffix->text();

    c.CmbNewFileNameFormat = m_cmbNewFileNameFormat->currentText();
    c.CmbExtensionFormat = m_cmbExtensionFormat->currentText();
    c.ChkRemoveExtension = m_chkRemoveExtension->isChecked();
    c.ChkReverseFileName = m_chkReverseFileName->isChecked();
    return c;
}

void frmMain::Exit()
{
    close();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmMain::SetLayoutHandler(std::function<void()> handler)
{
    m_layoutHandler = std::move(handler);
}

// ---------------------------------------------------------------------------
// Layout

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_layoutHandler) {
        m_layoutHandler();
        return;
    }
    // A layout controller installed on the window places the controls itself.
    if (findChild<QObject*>(QStringLiteral("MainLayoutController"), Qt::FindDirectChildrenOnly))
        return;
    LayoutControls();
}

void frmMain::LayoutControls()
{
    using D = MainWindowDesign;
    if (!m_client)
        return;
    const QWidget* dev = m_client;
    // Edges are rounded, not lengths, so that touching controls stay touching.
    auto place = [dev](QWidget* w, double left, double top, double width, double height) {
        const int x = TwipsToPixelsX(left, dev);
        const int y = TwipsToPixelsY(top, dev);
        w->setGeometry(x, y, std::max(0, TwipsToPixelsX(left + width, dev) - x),
            std::max(0, TwipsToPixelsY(top + height, dev) - y));
    };
    const double width = PixelsToTwipsX(m_client->width(), dev);
    const double height = m_client->height() * 1440.0 / dev->logicalDpiY();

    // Bottom band: the tab strip and the command column centred together,
    // just above the status bar.
    const double band = D::TabWidth + D::Margin + D::CommandButtonWidth;
    const double tabLeft = std::max<double>(D::Margin, (width - band) / 2);
    const double tabTop = height - D::TabHeight - D::StatusGap;
    place(m_tabFN, tabLeft, tabTop, D::TabWidth, D::TabHeight);
    const double buttonLeft = tabLeft + D::TabWidth + D::Margin;
    double top = tabTop + D::TabHeight;
    for (QPushButton* button : {m_cmdExit, m_cmdReset, m_cmdUndo, m_cmdApply, m_cmdPreview}) {
        top -= D::CommandButtonHeight;
        place(button, buttonLeft, top, D::CommandButtonWidth, D::CommandButtonHeight);
        top -= D::CommandButtonGap;
    }

    // Tree and grid share the width 35 : 65.
    const double share = std::max(0.0, width - 3 * D::Margin);
    const double treeWidth = share * 35 / 100;
    const double gridWidth = share * 65 / 100;
    const double treeHeight = tabTop - D::TreeTop - D::BandGap;
    place(m_ftv, D::Margin, D::TreeTop, treeWidth, treeHeight);
    const double splitterLeft = D::Margin + treeWidth;
    place(m_imgSpliter, splitterLeft, D::TreeTop, D::SplitterWidth, treeHeight);
    const double gridLeft = splitterLeft + D::SplitterWidth;
    const double gridRight = gridLeft + gridWidth;
    // The selection buttons sit below the grid, above the tab strip.
    const double gridHeight = treeHeight - (D::GridTop - D::TreeTop) - D::SelectionButtonGap - D::SelectionButtonHeight;
    place(m_vsFiles, gridLeft, D::GridTop, gridWidth, gridHeight);
    const double buttonsTop = D::GridTop + gridHeight + D::SelectionButtonGap;
    double right = gridRight;
    for (QPushButton* button : {m_cmdInvertSelection, m_cmdDeselectAll, m_cmdSelectAll}) {
        right -= D::SelectionButtonWidth;
        place(button, right, buttonsTop, D::SelectionButtonWidth, D::SelectionButtonHeight);
    }

    // The row above the grid: the filter on the left, the steps on the right.
    const double labelTop = D::RowTop + D::LabelTopOffset;
    place(m_lblFilter, gridLeft, labelTop, D::LblFilterWidth, D::LabelHeight);
    place(m_cmbFilterPattern, gridLeft + D::LblFilterWidth + D::Margin, D::RowTop, D::CmbFilterPatternWidth,
        D::CmbFilterPatternHeight);
    double x = gridRight - D::UpDownWidth;
    place(m_udMoveUpDown, x, D::RowTop, D::UpDownWidth, D::UpDownHeight);
    x -= 200 + D::UpDownWidth;
    place(m_udStartStepsFrom, x, D::RowTop, D::UpDownWidth, D::UpDownHeight);
    x -= D::StepBoxWidth;
    place(m_txtStartStepsFrom, x, D::RowTop, D::StepBoxWidth, D::StepBoxHeight);
    x -= D::Margin + D::LblStartStepFromWidth;
    place(m_lblStartStepFrom, x, labelTop, D::LblStartStepFromWidth, D::LabelHeight);
    x -= 200 + D::UpDownWidth;
    place(m_udSteps, x, D::RowTop, D::UpDownWidth, D::UpDownHeight);
    x -= D::StepBoxWidth;
    place(m_txtSteps, x, D::RowTop, D::StepBoxWidth, D::StepBoxHeight);
    x -= D::Margin + D::LblSelectionStepsWidth;
    place(m_lblSelectionSteps, x, labelTop, D::LblSelectionStepsWidth, D::LabelHeight);
    m_lblSelectionSteps->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblStartStepFrom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// ---------------------------------------------------------------------------
// Handlers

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
    } else if (watched == m_panelFiles) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip || event->type() == QEvent::Enter)
            updateDateToolTip();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::updateDateToolTip()
{
    m_panelFiles->setToolTip(QLocale().toString(QDate::currentDate(), QStringLiteral("dddd, MMMM dd, yyyy")));
}

void frmMain::FolderChange(const QModelIndex& index)
{
    FolderItem* folder = m_folders->ItemForIndex(index);
    if (!folder)
        return;
    m_currentFolder = index;
    QString path = folder->FullPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_currentFolderPath = path;

    if (!LoadFileList(*m_grid, m_file1, m_currentFolderPath)) {
        // Rows of the previous folder must not be planned inside this one, and
        // a plan or undo list of that folder cannot be used here.
        m_grid->SetRows(1);
        SetApplyEnabled(false);
        SetUndoEnabled(false);
        return;
    }
    SetApplyEnabled(false);
    SetUndoEnabled(false);
    ShowStatusMessage(QString(), kMessage);
    if (m_grid->Rows() - 1 >= 1) {
        ShowStatusMessage(QString::number(m_grid->Rows() - 1) + QStringLiteral(" file(s) found"), kFiles);
        SelectAll(*m_grid);
    } else {
        ShowStatusMessage(QStringLiteral("No file found"), kFiles);
    }
}

void frmMain::CommitFilterPattern()
{
    if (!m_file1.SetPattern(m_cmbFilterPattern->currentText())) {
        m_prompter.Message(QStringLiteral("Invalid filter pattern entered."), kAppTitle, Prompter::Icon::Information);
        return;
    }
    if (m_currentFolderPath.isEmpty())
        return; // no folder chosen yet: nothing to list
    if (!LoadFileList(*m_grid, m_file1, m_currentFolderPath)) {
        m_prompter.Message(QStringLiteral("Invalid filter pattern entered."), kAppTitle, Prompter::Icon::Information);
        return;
    }
    if (m_grid->Rows() >= 2)
        SelectAll(*m_grid);
}

Workbench frmMain::makeBench()
{
    return Workbench {*m_grid, m_session, m_prompter, *this, m_currentFolderPath, m_settings.ForeColor};
}

SequenceLimits frmMain::limits() const
{
    SequenceLimits l;
    l.MinNumVal = m_settings.MinNumVal;
    l.MaxNumVal = m_settings.MaxNumVal;
    l.MinAlphVal = m_settings.MinAlphVal;
    l.MaxAlphVal = m_settings.MaxAlphVal;
    return l;
}

void frmMain::setBoxText(KeyFilteredLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

void frmMain::cmdPreview_Click()
{
    RuleControls controls = ReadRuleControls();
    const QString message = ValidateRuleInput(controls);
    setBoxText(m_txtStartWith, controls.TxtStartWith);
    setBoxText(m_txtIncrement, controls.TxtIncrement);
    if (!message.isEmpty()) {
        m_prompter.Message(message, kAppTitle, Prompter::Icon::Information);
        return;
    }
    Workbench bench = makeBench();
    RunPreviewCommand(bench, [this] {
        RuleArgs args;
        QString error;
        if (!ConvertRuleControls(ReadRuleControls(), args, &error))
            throw WorkflowError(error);
        return RunPreviewGenerator(m_session, *m_grid, limits(), args);
    });
}

void frmMain::cmdApply_Click()
{
    Workbench bench = makeBench();
    RunApplyCommand(bench, m_settings.ApplyInSubFolder, [this] {
        FolderItem* folder = CurrentFolder();
        if (!folder)
            return true;
        return RenameSubFolderFiles(*folder, 2, [this](const QString& folderPath) {
            RuleArgs args;
            QString error;
            if (!ConvertRuleControls(ReadRuleControls(), args, &error))
                throw WorkflowError(error);
            if (!m_fleSubFolderFiles.SetPath(folderPath, &error))
                throw WorkflowError(error);
            return RunFolderGenerator(m_session, m_fleSubFolderFiles, limits(), args);
        });
    });
}

void frmMain::cmdUndo_Click()
{
    Workbench bench = makeBench();
    RunUndoCommand(bench);
}

void frmMain::cmdReset_Click()
{
    ResetTab(SelectedTabKey());
}

// A change of either box clears the selection, then checks every step-th row
// from "Start From" on. An empty or "0" start becomes "1", which runs the
// "Start From" handler once more before this run goes on.
void frmMain::txtSteps_Change()
{
    UncheckAllRows(*m_grid);
    const std::optional<qint16> step = SelectionBoxValue(m_txtSteps->text());
    if (!step || *step == 0)
        return;
    const QString from = TrimSpaces(m_txtStartStepsFrom->text());
    if (from.isEmpty() || from == QLatin1String("0"))
        setBoxText(m_txtStartStepsFrom, QStringLiteral("1"));
    // A start that is no number 0..32767 lies beyond every row.
    if (const std::optional<qint16> start = SelectionBoxValue(m_txtStartStepsFrom->text()))
        ApplySelectionSteps(*m_grid, *start, *step);
}

void frmMain::txtStartStepsFrom_Change()
{
    txtSteps_Change();
}

void frmMain::udMoveUpDown_DownClick()
{
    MoveSelectionDown(*m_grid);
}

void frmMain::udMoveUpDown_UpClick()
{
    MoveSelectionUp(*m_grid);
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
    const QString original = m_vsFiles->EditOriginalName();
    const QString newName = m_grid->TextMatrix(row, FileGridModel::ColFileName);
    QString error;
    bool renamed = false;
    // The file stays in its folder: the new text must be a bare file name.
    if (m_currentFolderPath.isEmpty())
        error = QStringLiteral("No folder is selected.");
    else if (!IsPlainFileName(newName))
        error = QStringLiteral("The new name is not a valid file name.");
    else
        renamed = RenameFileNoReplace(m_currentFolderPath + original, m_currentFolderPath + newName, &error);
    if (renamed)
        return;
    m_grid->SetTextMatrix(row, FileGridModel::ColFileName, original);
    m_prompter.Message(
        QStringLiteral("Unable to rename.") + kTwoBreaks + error, kAppTitle, Prompter::Icon::Information);
}

void frmMain::optNumeric_Click()
{
    m_udStartWith->show();
    setBoxText(m_txtStartWith, QString::number(m_settings.MinNumVal));
    if (TrimSpaces(m_txtIncrement->text()).isEmpty())
        setBoxText(m_txtIncrement, QStringLiteral("1"));
    m_udIncrement->SetMax(99999);
}

void frmMain::optAlphabetic_Click()
{
    m_udStartWith->hide();
    m_udIncrement->SetMax(26);
    setBoxText(m_txtStartWith, m_settings.MinAlphVal);
    if (TrimSpaces(m_txtIncrement->text()).isEmpty())
        setBoxText(m_txtIncrement, QStringLiteral("1"));
}

void frmMain::optInsert_Click()
{
    if (m_txtInsCharPos->text().isEmpty())
        setBoxText(m_txtInsCharPos, QStringLiteral("1"));
    m_fmeInsert->setEnabled(true);
    m_fmeDelete->setEnabled(false);
}

void frmMain::optDelete_Click()
{
    if (TrimSpaces(m_txtDelFromChar->text()).isEmpty())
        setBoxText(m_txtDelFromChar, QStringLiteral("1"));
    m_fmeInsert->setEnabled(false);
    m_fmeDelete->setEnabled(true);
}

void frmMain::chkAllOccurance_Click()
{
    const bool all = m_chkAllOccurance->isChecked();
    if (all) {
        setBoxText(m_txtStartOnOccurance, QString());
        setBoxText(m_txtOccuranceCount, QString());
    }
    m_txtStartOnOccurance->setEnabled(!all);
    m_txtOccuranceCount->setEnabled(!all);
    m_udStartOnOccurance->setEnabled(m_txtStartOnOccurance->isEnabled());
    m_udOccuranceCount->setEnabled(m_txtOccuranceCount->isEnabled());
}

void frmMain::cmbPeriod_Click()
{
    const QString period = m_cmbPeriod->currentText();
    if (period == QLatin1String("Day"))
        m_udDtIncrementby->SetMax(31);
    else if (period == QLatin1String("Month"))
        m_udDtIncrementby->SetMax(12);
    else
        m_udDtIncrementby->SetMax(9999);
}

void frmMain::txtPadding_Change()
{
    m_sequenceMaxLength = int(m_txtPadding->text().size());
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
