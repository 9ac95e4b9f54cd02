#include "rules/names.h"
#include "settings/gridappearance.h"
#include "settings/inifile.h"
#include "shell/dialogs/dlgpreferences.h"

#include "common/scriptedprompter.h"
#include "common/shownactive.h"
#include "common/tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Records every attribute the dialog sets, in order.
class RecordingGrid : public GridAppearance {
public:
    bool SetBackPicture(const QString& path) override
    {
        calls.append(QStringLiteral("BackPicture ") + path);
        return true;
    }
    void SetLineStyle(int style) override { calls.append(QStringLiteral("LineStyle %1").arg(style)); }
    void SetForeColor(qint32 colour) override { calls.append(QStringLiteral("ForeColor %1").arg(colour)); }
    void SetForeColorSel(qint32 colour) override { calls.append(QStringLiteral("ForeColorSel %1").arg(colour)); }
    void SetBackColor(qint32 colour) override { calls.append(QStringLiteral("BackColor %1").arg(colour)); }
    void SetBackColorSel(qint32 colour) override { calls.append(QStringLiteral("BackColorSel %1").arg(colour)); }
    void SetGridColor(qint32 colour) override { calls.append(QStringLiteral("GridColor %1").arg(colour)); }

    QStringList calls;
};

GlobalSettingsRecord loaded(const QString& path)
{
    GlobalSettingsRecord record;
    ScriptedPrompter prompter;
    if (!LoadSettings(record, prompter, path))
        qWarning("settings did not load");
    return record;
}

template <typename T> T* child(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1StringView(name));
}

QLabel* labelOf(QWidget& dialog, QWidget* buddy)
{
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == buddy)
            return label;
    }
    return nullptr;
}

void click(QWidget& dialog, const char* buttonName)
{
    QTest::mouseClick(child<QPushButton>(dialog, buttonName), Qt::LeftButton);
}

// A settings file in a fresh folder, written with `fileText` unless that is
// empty, loaded the way the program loads it at start; with the prompter and
// grid the dialog reports to.
struct LoadedSettings {
    explicit LoadedSettings(const QByteArray& fileText = {}, const QString& fileName = QStringLiteral("Settings.ini"))
        : path(folder.PathOf(fileName))
        , fileWritten(fileText.isEmpty() || folder.AddFileWithText(fileName, fileText))
        , record(loaded(path))
    {
    }

    TempFolder folder;
    const QString path;
    const bool fileWritten;
    GlobalSettingsRecord record;
    ScriptedPrompter prompter;
    RecordingGrid grid;
};

const QByteArray kDefaultsWritten = "[Grid]\nBackPicture=\nStyle=1\nForeColor=-2147483640\nForeColorSel=-2147483634\n"
                                    "BackColor=-2147483643\nBackColorSel=-2147483635\nGridColor=-2147483633\n"
                                    "[General]\nStartupFolder=\nApplyInSubFolder=N\n";

} // namespace

class TestDlgPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout();
    void styleList();
    void defaultOpening();
    void okWithDefaults();
    void raisedVerticalRoundTrip();
    void startupFolderCarriedThrough();
    void lookAppliedInOrder();
    void colourPicked_data();
    void colourPicked();
    void pickersCancelled();
    void clearingPicture();
    void unknownStyleKept();
    void applyInSubFolder_data();
    void applyInSubFolder();
    void switches_data();
    void switches();
    void sidecarsAndPairs_data();
    void sidecarsAndPairs();
    void cancel_data();
    void cancel();
    void withoutGrid();
    void settingsFileShown();
};

void TestDlgPreferences::layout()
{
    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(child<QGroupBox>(dialog, "fraGrid")->title(), QStringLiteral("Grid Settings"));
    QCOMPARE(child<QGroupBox>(dialog, "fraProgram")->title(), QStringLiteral("General Settings"));
    QCOMPARE(child<QCheckBox>(dialog, "chkApplyInSubFolder")->text(),
        QStringLiteral("&Apply In Sub Folder (File > Rename History can undo it)"));
    QCOMPARE(child<QPushButton>(dialog, "cmdOK")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QPushButton>(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    QVERIFY(child<QPushButton>(dialog, "cmdOK")->isDefault());
    QVERIFY(!child<QComboBox>(dialog, "cmbGridStyles")->isEditable());

    // A colour's caption and key lead to the button that picks it; the
    // swatch is spoken by the caption's words.
    const QList<QPair<const char*, const char*>> labelled = {
        {"txtBackPicture", "&BackGround Picture"},
        {"cmbGridStyles", "&Line Style"},
        {"cmdGridForeColor", "&Fore Color"},
        {"cmdGridBackColor", "Bac&k Color"},
        {"cmdGridForeColorSel", "Fore Colo&r Selection"},
        {"cmdGridBackColorSel", "Back Color Selec&tion"},
        {"cmdGridColor", "L&ine Color"},
    };
    for (const auto& [name, caption] : labelled) {
        QWidget* widget = child<QWidget>(dialog, name);
        QVERIFY2(widget, name);
        QLabel* label = labelOf(dialog, widget);
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QLatin1StringView(caption));
    }
    const QList<QPair<const char*, const char*>> swatches = {
        {"shpGridForeColor", "Fore Color"},
        {"shpGridBackColor", "Back Color"},
        {"shpGridForeColorSel", "Fore Color Selection"},
        {"shpGridBackColorSel", "Back Color Selection"},
        {"shpGridColor", "Line Color"},
    };
    for (const auto& [name, spoken] : swatches)
        QCOMPARE(child<QWidget>(dialog, name)->accessibleName(), QLatin1StringView(spoken));
    const QList<QPair<const char*, const char*>> pickers = {
        {"cmdBackGround", "Choose background picture"},
        {"cmdGridForeColor", "Choose fore color"},
        {"cmdGridBackColor", "Choose back color"},
        {"cmdGridForeColorSel", "Choose fore color of the selection"},
        {"cmdGridBackColorSel", "Choose back color of the selection"},
        {"cmdGridColor", "Choose line color"},
    };
    for (const auto& [name, spoken] : pickers) {
        QPushButton* button = child<QPushButton>(dialog, name);
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QStringLiteral("..."));
        QCOMPARE(button->accessibleName(), QLatin1StringView(spoken));
    }

    // The startup folder row is there but neither shown nor usable.
    QLineEdit* startup = child<QLineEdit>(dialog, "txtStartUpFolder");
    QPushButton* cmdStartup = child<QPushButton>(dialog, "cmdStartup");
    QVERIFY(startup->isHidden() && !startup->isEnabled());
    QVERIFY(cmdStartup->isHidden() && !cmdStartup->isEnabled());
    QLabel* startupLabel = labelOf(dialog, startup);
    QVERIFY(startupLabel);
    QCOMPARE(startupLabel->text(), QStringLiteral("Startup Folder"));
    QVERIFY(startupLabel->isHidden());
}

void TestDlgPreferences::styleList()
{
    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QComboBox* styles = child<QComboBox>(dialog, "cmbGridStyles");
    const QStringList names = {QStringLiteral("Flat"), QStringLiteral("Inset"), QStringLiteral("Raised"),
        QStringLiteral("Flat Horizontal"), QStringLiteral("Inset Horizontal"), QStringLiteral("Raised Horizontal"),
        QStringLiteral("Flat Vertical"), QStringLiteral("Inset Vertical"), QStringLiteral("Raised Vertical"),
        QStringLiteral("Explorer"), QStringLiteral("Excel")};
    const QList<int> numbers = {1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13};
    QCOMPARE(styles->count(), 11);
    for (int i = 0; i < styles->count(); ++i) {
        QCOMPARE(styles->itemText(i), names.at(i));
        QCOMPARE(styles->itemData(i).toInt(), numbers.at(i));
    }
}

void TestDlgPreferences::defaultOpening()
{
    LoadedSettings s({}, QStringLiteral("Settings/Settings.ini"));
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QVERIFY(showActive(dialog));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(dialog, "cmdOK"));
    QCOMPARE(child<QComboBox>(dialog, "cmbGridStyles")->currentText(), QStringLiteral("Flat"));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridForeColor")->ColorNumber(), qint32(-2147483640));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridForeColorSel")->ColorNumber(), qint32(-2147483634));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridBackColor")->ColorNumber(), qint32(-2147483643));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridBackColorSel")->ColorNumber(), qint32(-2147483635));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridColor")->ColorNumber(), qint32(-2147483633));
    // System colours are shown in the palette's colours.
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridBackColor")->palette().color(QPalette::Window),
        QApplication::palette().color(QPalette::Active, QPalette::Base));
    QCOMPARE(child<QLineEdit>(dialog, "txtBackPicture")->text(), QString());
    QVERIFY(!child<QCheckBox>(dialog, "chkApplyInSubFolder")->isChecked());
    QVERIFY(s.grid.calls.isEmpty());
}

void TestDlgPreferences::okWithDefaults()
{
    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QVERIFY(showActive(dialog));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")), kDefaultsWritten);
    QVERIFY(s.prompter.messages.isEmpty());
}

void TestDlgPreferences::raisedVerticalRoundTrip()
{
    LoadedSettings s;
    {
        dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
        QVERIFY(showActive(dialog));
        QComboBox* styles = child<QComboBox>(dialog, "cmbGridStyles");
        styles->setFocus();
        // "Raised Vertical" is eight entries below "Flat".
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(styles, Qt::Key_Down);
        QCOMPARE(styles->currentText(), QStringLiteral("Raised Vertical"));
        click(dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(s.record.Style, quint8(10));
    QCOMPARE(
        ReadProfileString(QStringLiteral("Grid"), QStringLiteral("Style"), QString(), 3, s.path), QStringLiteral("10"));

    GlobalSettingsRecord reloaded = loaded(s.path);
    QCOMPARE(reloaded.Style, quint8(10));
    dlgPreferences reopened(reloaded, s.path, s.prompter, &s.grid);
    QCOMPARE(child<QComboBox>(reopened, "cmbGridStyles")->currentText(), QStringLiteral("Raised Vertical"));
}

void TestDlgPreferences::startupFolderCarriedThrough()
{
    LoadedSettings s("[General]\nStartupFolder=/srv/photos/2024 summer/\nApplyInSubFolder=N\n");
    QVERIFY(s.fileWritten);
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QCOMPARE(child<QLineEdit>(dialog, "txtStartUpFolder")->text(), QStringLiteral("/srv/photos/2024 summer/"));
    QVERIFY(showActive(dialog));
    click(dialog, "cmdOK");
    QCOMPARE(s.record.StartupFolder, QStringLiteral("/srv/photos/2024 summer/"));
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")),
        QByteArray("[General]\nStartupFolder=/srv/photos/2024 summer/\nApplyInSubFolder=N\n"
                   "[Grid]\nBackPicture=\nStyle=1\nForeColor=-2147483640\nForeColorSel=-2147483634\n"
                   "BackColor=-2147483643\nBackColorSel=-2147483635\nGridColor=-2147483633\n"));
}

void TestDlgPreferences::lookAppliedInOrder()
{
    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QVERIFY(showActive(dialog));

    s.prompter.fileToOpen = QStringLiteral("/pics/back.jpg");
    click(dialog, "cmdBackGround");
    QCOMPARE(child<QLineEdit>(dialog, "txtBackPicture")->text(), QStringLiteral("/pics/back.jpg"));
    QComboBox* styles = child<QComboBox>(dialog, "cmbGridStyles");
    styles->setCurrentIndex(styles->findText(QStringLiteral("Excel")));
    const QList<QPair<const char*, qint32>> picks = {
        {"cmdGridForeColor", 255},
        {"cmdGridForeColorSel", 65280},
        {"cmdGridBackColor", 16711680},
        {"cmdGridBackColorSel", 8421504},
        {"cmdGridColor", 0},
    };
    for (const auto& [button, colour] : picks) {
        s.prompter.colorToPick = colour;
        click(dialog, button);
    }
    QVERIFY(s.grid.calls.isEmpty());
    click(dialog, "cmdOK");

    QCOMPARE(s.grid.calls,
        (QStringList {QStringLiteral("BackPicture /pics/back.jpg"), QStringLiteral("LineStyle 13"),
            QStringLiteral("ForeColor 255"), QStringLiteral("ForeColorSel 65280"), QStringLiteral("BackColor 16711680"),
            QStringLiteral("BackColorSel 8421504"), QStringLiteral("GridColor 0")}));
    QCOMPARE(s.record.BackPicture, QStringLiteral("/pics/back.jpg"));
    QCOMPARE(s.record.Style, quint8(13));
    QCOMPARE(s.record.ForeColor, qint32(255));
    QCOMPARE(s.record.ForeColorSel, qint32(65280));
    QCOMPARE(s.record.BackColor, qint32(16711680));
    QCOMPARE(s.record.BackColorSel, qint32(8421504));
    QCOMPARE(s.record.GridColor, qint32(0));
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")),
        QByteArray("[Grid]\nBackPicture=/pics/back.jpg\nStyle=13\nForeColor=255\nForeColorSel=65280\n"
                   "BackColor=16711680\nBackColorSel=8421504\nGridColor=0\n"
                   "[General]\nStartupFolder=\nApplyInSubFolder=N\n"));
}

void TestDlgPreferences::colourPicked_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("swatchName");
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("fore") << "cmdGridForeColor"
                          << "shpGridForeColor" << qint32(255) << QColor(255, 0, 0);
    QTest::newRow("back") << "cmdGridBackColor"
                          << "shpGridBackColor" << qint32(5649426) << QColor(0x12, 0x34, 0x56);
    QTest::newRow("fore-selection") << "cmdGridForeColorSel"
                                    << "shpGridForeColorSel" << qint32(65280) << QColor(0, 255, 0);
    QTest::newRow("back-selection") << "cmdGridBackColorSel"
                                    << "shpGridBackColorSel" << qint32(16711680) << QColor(0, 0, 255);
    QTest::newRow("line") << "cmdGridColor"
                          << "shpGridColor" << qint32(16777215) << QColor(255, 255, 255);
}

void TestDlgPreferences::colourPicked()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, swatchName);
    QFETCH(qint32, colour);
    QFETCH(QColor, shown);

    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QVERIFY(showActive(dialog));
    s.prompter.colorToPick = colour;
    QTest::mouseClick(dialog.findChild<QPushButton*>(buttonName), Qt::LeftButton);
    QCOMPARE(s.prompter.colorPicks, 1);
    auto* swatch = dialog.findChild<ColorSwatch*>(swatchName);
    QCOMPARE(swatch->ColorNumber(), colour);
    QCOMPARE(swatch->palette().color(QPalette::Window), shown);
    // Only the button's own swatch changes; the record waits for OK.
    const QStringList swatches = {QStringLiteral("shpGridForeColor"), QStringLiteral("shpGridBackColor"),
        QStringLiteral("shpGridForeColorSel"), QStringLiteral("shpGridBackColorSel"), QStringLiteral("shpGridColor")};
    for (const QString& other : swatches) {
        if (other != swatchName)
            QVERIFY2(dialog.findChild<ColorSwatch*>(other)->ColorNumber() < 0, qPrintable(other));
    }
    QVERIFY(s.record.ForeColor < 0 && s.record.BackColor < 0 && s.record.GridColor < 0);
}

void TestDlgPreferences::pickersCancelled()
{
    LoadedSettings s("[Grid]\nBackPicture=/pics/old.gif\nForeColor=255\n");
    QVERIFY(s.fileWritten);
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QVERIFY(showActive(dialog));

    click(dialog, "cmdBackGround");
    QCOMPARE(
        s.prompter.fileFilters, QStringList {QStringLiteral("Bitmap Image|*.bmp|JPEG Image|*.jpg|GIF Image|*.gif")});
    QCOMPARE(child<QLineEdit>(dialog, "txtBackPicture")->text(), QStringLiteral("/pics/old.gif"));

    for (const char* button :
        {"cmdGridForeColor", "cmdGridBackColor", "cmdGridForeColorSel", "cmdGridBackColorSel", "cmdGridColor"})
        click(dialog, button);
    QCOMPARE(s.prompter.colorPicks, 5);
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridForeColor")->ColorNumber(), qint32(255));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridForeColor")->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridBackColor")->ColorNumber(), qint32(-2147483643));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridForeColorSel")->ColorNumber(), qint32(-2147483634));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridBackColorSel")->ColorNumber(), qint32(-2147483635));
    QCOMPARE(child<ColorSwatch>(dialog, "shpGridColor")->ColorNumber(), qint32(-2147483633));
    QVERIFY(dialog.isVisible());
}

void TestDlgPreferences::clearingPicture()
{
    LoadedSettings s("[Grid]\nBackPicture=/pics/old.bmp\n");
    QVERIFY(s.fileWritten);
    QCOMPARE(s.record.BackPicture, QStringLiteral("/pics/old.bmp"));
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QVERIFY(showActive(dialog));
    QLineEdit* picture = child<QLineEdit>(dialog, "txtBackPicture");
    QCOMPARE(picture->text(), QStringLiteral("/pics/old.bmp"));
    picture->setFocus();
    picture->selectAll();
    QTest::keyClick(picture, Qt::Key_Delete);
    click(dialog, "cmdOK");

    QVERIFY(!s.grid.calls.isEmpty());
    QCOMPARE(s.grid.calls.first(), QStringLiteral("BackPicture "));
    QCOMPARE(s.record.BackPicture, QString());
    QVERIFY(s.folder.Contents(QStringLiteral("Settings.ini")).startsWith("[Grid]\nBackPicture=\nStyle=1\n"));
}

void TestDlgPreferences::unknownStyleKept()
{
    LoadedSettings s("[Grid]\nStyle=7\n");
    QVERIFY(s.fileWritten);
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QComboBox* styles = child<QComboBox>(dialog, "cmbGridStyles");
    QCOMPARE(styles->currentIndex(), -1);
    QCOMPARE(styles->currentText(), QString());
    QVERIFY(showActive(dialog));
    click(dialog, "cmdOK");
    QCOMPARE(s.record.Style, quint8(7));
    QVERIFY(s.folder.Contents(QStringLiteral("Settings.ini")).startsWith("[Grid]\nStyle=7\nBackPicture=\n"));
    QVERIFY(s.grid.calls.contains(QStringLiteral("LineStyle 7")));
}

void TestDlgPreferences::applyInSubFolder_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("on");

    QTest::newRow("ticked-stores-Y") << QByteArray("N") << true << QByteArray("ApplyInSubFolder=Y\n") << true;
    QTest::newRow("cleared-stores-N") << QByteArray("Y") << true << QByteArray("ApplyInSubFolder=N\n") << false;
    QTest::newRow("left-on") << QByteArray("Yes") << false << QByteArray("ApplyInSubFolder=Y\n") << true;
}

void TestDlgPreferences::applyInSubFolder()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, toggle);
    QFETCH(QByteArray, written);
    QFETCH(bool, on);

    LoadedSettings s("[General]\nApplyInSubFolder=" + stored + "\n");
    QVERIFY(s.fileWritten);
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QVERIFY(showActive(dialog));
    QCheckBox* check = child<QCheckBox>(dialog, "chkApplyInSubFolder");
    QCOMPARE(check->isChecked(), on != toggle);
    if (toggle)
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(8, check->height() / 2));
    click(dialog, "cmdOK");
    QCOMPARE(s.record.ApplyInSubFolder, on);
    // The key stays on its line; the startup folder goes after it.
    const QByteArray head = "[General]\n" + written + "StartupFolder=\n[Grid]\n";
    QVERIFY(s.folder.Contents(QStringLiteral("Settings.ini")).startsWith(head));
}

// The switches of General: each as it came (off, or on for the splash)
// while the file lacks it and not written while it stays so; written when it
// changes or was in the file.
void TestDlgPreferences::switches_data()
{
    QTest::addColumn<QByteArray>("check");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("written");
    struct Switch {
        const char* row;
        const char* check;
        QString caption;
        QByteArray key;
        bool byDefault = false;
    };
    for (const Switch& w : {
             Switch {"preview-while-typing", "chkPreviewWhileTyping", QStringLiteral("&Preview While Typing"),
                 "PreviewWhileTyping"},
             Switch {"extension-at-last-dot", "chkExtensionAtLastDot", QStringLiteral("E&xtension after the last dot"),
                 "ExtensionAtLastDot"},
             Switch {"safe-names", "chkSafeNames", QStringLiteral("Make &new names safe for Windows and memory cards"),
                 "SafeNames"},
             Switch {"number-duplicates", "chkNumberDuplicates",
                 QStringLiteral("N&umber new names that come out the same"), "NumberDuplicates"},
             Switch {"show-splash", "chkShowSplash", QStringLiteral("&Show the splash window at start"), "ShowSplash",
                 true},
         }) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(QByteArray(w.row).append('/').append(what).constData());
        };
        const bool d = w.byDefault;
        const QByteArray changed = d ? "=N\n" : "=Y\n";
        const QByteArray kept = d ? "=Y\n" : "=N\n";
        row("absent-left-as-it-came") << QByteArray(w.check) << w.caption << QByteArray("ApplyInSubFolder=N\n") << false
                                      << d << QByteArray("ApplyInSubFolder=N\nStartupFolder=\n[Grid]\n");
        row("absent-changed-stored") << QByteArray(w.check) << w.caption << QByteArray("ApplyInSubFolder=N\n") << true
                                     << !d
                                     << QByteArray(
                                            "ApplyInSubFolder=N\nStartupFolder=\n" + w.key + changed + "[Grid]\n");
        row("changed-back-stored") << QByteArray(w.check) << w.caption << QByteArray(w.key + changed) << true << d
                                   << QByteArray(w.key + kept + "StartupFolder=\nApplyInSubFolder=N\n[Grid]\n");
        row("present-left") << QByteArray(w.check) << w.caption << QByteArray(w.key + changed) << false << !d
                            << QByteArray(w.key + changed + "StartupFolder=\nApplyInSubFolder=N\n[Grid]\n");
    }
}

void TestDlgPreferences::switches()
{
    QFETCH(QByteArray, check);
    QFETCH(QString, caption);
    QFETCH(QByteArray, general);
    QFETCH(bool, toggle);
    QFETCH(bool, on);
    QFETCH(QByteArray, written);

    LoadedSettings s("[General]\n" + general);
    QVERIFY(s.fileWritten);
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QVERIFY(showActive(dialog));
    QCheckBox* box = child<QCheckBox>(dialog, check.constData());
    QCOMPARE(box->text(), caption);
    QCOMPARE(box->isChecked(), on != toggle);
    if (toggle)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    click(dialog, "cmdOK");
    const std::map<QByteArray, bool> stored {{"chkPreviewWhileTyping", s.record.PreviewWhileTyping},
        {"chkExtensionAtLastDot", s.record.ExtensionAtLastDot}, {"chkSafeNames", s.record.SafeNames},
        {"chkNumberDuplicates", s.record.NumberDuplicates}, {"chkShowSplash", s.record.ShowSplash}};
    QCOMPARE(stored.at(check), on);
    if (check == "chkExtensionAtLastDot") {
        // The split of names follows at once, for the whole program.
        QCOMPARE(ExtensionAtLastDot(), on);
        SetExtensionAtLastDot(false);
    }
    const QByteArray contents = s.folder.Contents(QStringLiteral("Settings.ini"));
    const QByteArray head = "[General]\n" + written;
    QVERIFY2(contents.startsWith(head), contents.constData());
}

void TestDlgPreferences::sidecarsAndPairs_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QString>("change"); // "sidecars", "pairs", "extensions" or "" for none
    QTest::addColumn<QByteArray>("written");
    // Off by default and not written while left as they are.
    QTest::newRow("absent-left-off") << QByteArray("ApplyInSubFolder=N\n") << QString()
                                     << QByteArray("ApplyInSubFolder=N\nStartupFolder=\n[Grid]\n");
    QTest::newRow("sidecars-ticked-stores-Y")
        << QByteArray("ApplyInSubFolder=N\n") << u"sidecars"_s
        << QByteArray("ApplyInSubFolder=N\nStartupFolder=\nRenameSidecars=Y\n[Grid]\n");
    QTest::newRow("sidecars-cleared-stores-N")
        << QByteArray("RenameSidecars=Y\n") << u"sidecars"_s
        << QByteArray("RenameSidecars=N\nStartupFolder=\nApplyInSubFolder=N\n[Grid]\n");
    QTest::newRow("extensions-typed-stored")
        << QByteArray("RenameSidecars=Y\n") << u"extensions"_s
        << QByteArray("RenameSidecars=Y\nStartupFolder=\nApplyInSubFolder=N\nSidecarExtensions=xmp;cos\n[Grid]\n");
    QTest::newRow("pairs-ticked-stores-Y")
        << QByteArray("ApplyInSubFolder=N\n") << u"pairs"_s
        << QByteArray("ApplyInSubFolder=N\nStartupFolder=\nKeepPairsTogether=Y\n[Grid]\n");
}

void TestDlgPreferences::sidecarsAndPairs()
{
    QFETCH(QByteArray, general);
    QFETCH(QString, change);
    QFETCH(QByteArray, written);

    LoadedSettings s("[General]\n" + general);
    QVERIFY(s.fileWritten);
    const bool sidecarsWereOn = s.record.RenameSidecars;
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QVERIFY(showActive(dialog));
    QCheckBox* sidecars = child<QCheckBox>(dialog, "chkRenameSidecars");
    QCheckBox* pairs = child<QCheckBox>(dialog, "chkKeepPairsTogether");
    QLineEdit* extensions = child<QLineEdit>(dialog, "txtSidecarExtensions");
    QCOMPARE(sidecars->text(), u"Rename si&decar files with their file"_s);
    QCOMPARE(pairs->text(), u"Keep files with the same na&me together"_s);
    QCOMPARE(labelOf(dialog, extensions)->text(), u"Sidecar &extensions"_s);
    QCOMPARE(extensions->text(), u"xmp;pp3;dop;aae;thm"_s);
    QCOMPARE(sidecars->isChecked(), sidecarsWereOn);
    QVERIFY(!pairs->isChecked());
    // The extensions are to be typed only while sidecars are renamed.
    QCOMPARE(extensions->isEnabled(), sidecarsWereOn);
    if (change == u"sidecars"_s) {
        QTest::mouseClick(sidecars, Qt::LeftButton, Qt::NoModifier, QPoint(8, sidecars->height() / 2));
        QCOMPARE(extensions->isEnabled(), !sidecarsWereOn);
    } else if (change == u"pairs"_s) {
        QTest::mouseClick(pairs, Qt::LeftButton, Qt::NoModifier, QPoint(8, pairs->height() / 2));
    } else if (change == u"extensions"_s) {
        extensions->selectAll();
        QTest::keyClicks(extensions, u" xmp;cos "_s);
    }
    click(dialog, "cmdOK");
    QCOMPARE(s.record.RenameSidecars, sidecarsWereOn != (change == u"sidecars"_s));
    QCOMPARE(s.record.KeepPairsTogether, change == u"pairs"_s);
    QCOMPARE(s.record.SidecarExtensions, change == u"extensions"_s ? u"xmp;cos"_s : u"xmp;pp3;dop;aae;thm"_s);
    const QByteArray contents = s.folder.Contents(QStringLiteral("Settings.ini"));
    const QByteArray head = "[General]\n" + written;
    QVERIFY2(contents.startsWith(head), contents.constData());
}

void TestDlgPreferences::cancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel-button") << "cancel-button";
    QTest::newRow("escape") << "escape";
    QTest::newRow("window-frame") << "window-frame";
}

void TestDlgPreferences::cancel()
{
    QFETCH(QString, how);

    const QByteArray before = "[Grid]\nStyle=3\n";
    LoadedSettings s(before);
    QVERIFY(s.fileWritten);
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QVERIFY(showActive(dialog));

    s.prompter.fileToOpen = QStringLiteral("/pics/new.bmp");
    click(dialog, "cmdBackGround");
    s.prompter.colorToPick = 255;
    click(dialog, "cmdGridColor");
    child<QComboBox>(dialog, "cmbGridStyles")->setCurrentIndex(0);
    child<QCheckBox>(dialog, "chkApplyInSubFolder")->setChecked(true);

    if (how == u"cancel-button")
        click(dialog, "cmdCancel");
    else if (how == u"escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(s.grid.calls.isEmpty());
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")), before);
    QCOMPARE(s.record.Style, quint8(3));
    QCOMPARE(s.record.BackPicture, QString());
    QCOMPARE(s.record.GridColor, qint32(-2147483633));
    QVERIFY(!s.record.ApplyInSubFolder);
}

void TestDlgPreferences::withoutGrid()
{
    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, nullptr);
    QVERIFY(showActive(dialog));
    click(dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.folder.Contents(QStringLiteral("Settings.ini")), kDefaultsWritten);
}

void TestDlgPreferences::settingsFileShown()
{
    LoadedSettings s;
    dlgPreferences dialog(s.record, s.path, s.prompter, &s.grid);
    QLabel* shown = child<QLabel>(dialog, "lblSettingsFile");
    QVERIFY(shown);
    QCOMPARE(shown->toolTip(), s.path);
    QCOMPARE(shown->accessibleDescription(), s.path);
    QVERIFY2(shown->text().startsWith(QStringLiteral("Saved in ")), qPrintable(shown->text()));
    QVERIFY2(shown->text().endsWith(QStringLiteral("Settings.ini")), qPrintable(shown->text()));
}

QTEST_MAIN(TestDlgPreferences)
#include "tst_dlgpreferences.moc"
