#include "frmmainfixture.h"
#include "shell/frmhistory.h"
#include "shell/messageboxprompter.h"
#include "shell/tabs/ruletab.h"
#include "shell/translations.h"
#include "workflow/conflicts.h"
#include "workflow/gridtext.h"
#include "workflow/history/batchjournal.h"
#include "workflow/history/historymodel.h"
#include "workflow/history/historyundo.h"
#include "workflow/history/journal.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

// The window in German and in French, with the .qm files the build stages
// beside the program, as a user's desktop in that language would load them.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void messageBoxFollowsTheLanguage_data();
    void messageBoxFollowsTheLanguage();
    void englishAndCLoadNothing_data();
    void englishAndCLoadNothing();
    void rulePagesShowWholeCaptions_data();
    void rulePagesShowWholeCaptions();
    void historyShowsStoredWordsTranslated();
    void programSpeaksTheLanguageOfLang_data();
    void programSpeaksTheLanguageOfLang();
    void pluralForms_data();
    void pluralForms();
    void blockedRowsQuestionCountsInTheLanguage_data();
    void blockedRowsQuestionCountsInTheLanguage();
    void gridWritesTheLanguagesFormats_data();
    void gridWritesTheLanguagesFormats();
};

namespace {

const QString kProgramFolder = QStringLiteral(TORVANE_BIN_DIR);

QString menuTitle(const frmMain& window, const char* name)
{
    auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
    return menu ? menu->title() : QString();
}

} // namespace

void TestTranslations::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("replaceTab");
    QTest::addColumn<QString>("allOccurance");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("filesFound");
    QTest::addColumn<QString>("month");
    QTest::newRow("de") << "de_DE"
                        << "&Vorschau"
                        << "&Rückgängig"
                        << "&Datei"
                        << "Ersetzen/Entfernen"
                        << "A&lle Vorkommen"
                        << "Dateiname"
                        << "2 Dateien gefunden"
                        << "Monat";
    QTest::newRow("fr") << "fr_FR"
                        << "Aper&çu"
                        << "D&éfaire"
                        << "&Fichier"
                        << "Remplacer/Supprimer"
                        << "Toutes l&es occurrences"
                        << "Nom du fichier"
                        << "2 fichiers trouvés"
                        << "Mois";
}

void TestTranslations::captionsFollowTheLanguage()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    QVERIFY(translations.ProgramLoaded());
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    QTEST(f.Find<QPushButton>("cmdPreview")->text(), "preview");
    QTEST(f.Find<QPushButton>("cmdUndo")->text(), "undo");
    QTEST(menuTitle(*f.window, "mnuFile"), "fileMenu");
    QTEST(f.Find<QTabWidget>("tabFN")->tabText(2), "replaceTab");
    QTEST(f.Find<QAbstractButton>("chkAllOccurance")->text(), "allOccurance");
    QTEST(f.Grid().headerData(FileGridModel::ColFileName, Qt::Horizontal).toString(), "heading");
    QTEST(f.window->PanelText(QStringLiteral("Files")), "filesFound");
    // The data stays English: the tab's key and the grid's own first row.
    QCOMPARE(f.window->SelectedTabKey(), QStringLiteral("AlphaNumeric"));
    QCOMPARE(f.Grid().TextMatrix(0, FileGridModel::ColFileName), QStringLiteral("File Name"));
    // A list shows its choices translated and gives the rules the English one.
    auto* period = f.Find<QComboBox>("cmbPeriod");
    QTEST(period->itemText(1), "month");
    period->setCurrentIndex(1);
    RuleControls controls;
    f.Find<RuleTab>("fmeTab4")->Read(controls);
    QCOMPARE(controls.CmbPeriod, QStringLiteral("Month"));
}

void TestTranslations::messageBoxFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QStringList>("yesNo");
    QTest::newRow("de") << "de_DE"
                        << "Das eingegebene Filtermuster ist ungültig."
                        << "OK" << QStringList {QStringLiteral("&Ja"), QStringLiteral("&Nein")};
    QTest::newRow("fr") << "fr_FR"
                        << "Le motif de filtre saisi n'est pas valide."
                        << "OK" << QStringList {QStringLiteral("&Oui"), QStringLiteral("&Non")};
}

// A wrong filter pattern in the real window, answered by a real message box.
void TestTranslations::messageBoxFollowsTheLanguage()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MessageBoxPrompter prompter;
    TempFolder folder;
    QVERIFY(folder.AddFile(QStringLiteral("a.txt"), 3));
    QTemporaryDir settingsDir;
    GlobalSettingsRecord settings = MainWindowFixture::DefaultSettings();
    settings.StartupFolder = folder.Path();
    frmMain window(settings, prompter, settingsDir.path() + QStringLiteral("/Settings.ini"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString shownText;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->accept();
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("cmbFilterPattern"));
    QVERIFY(combo);
    combo->setFocus();
    combo->setEditText(QStringLiteral("x/*.txt"));
    QTest::keyClick(combo, Qt::Key_Enter);
    QTEST(shownText, "text");
    QCOMPARE(buttons.size(), 1);
    QTEST(buttons.first().remove(QLatin1Char('&')), "ok");

    // A question's standard buttons come from Qt's own translation.
    buttons.clear();
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        buttons << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(prompter.Message(QCoreApplication::translate("RuleSets", "Do you want to replace it?"), kAppTitle,
                 Prompter::Icon::None, Prompter::Buttons::YesNo),
        Prompter::Answer::No);
    QTEST(buttons, "yesNo");
}

void TestTranslations::englishAndCLoadNothing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("it_IT, no translation") << "it_IT";
}

void TestTranslations::englishAndCLoadNothing()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    QVERIFY(!translations.ProgramLoaded());
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    QCOMPARE(f.Find<QPushButton>("cmdPreview")->text(), QStringLiteral("&Preview"));
    QCOMPARE(f.Find<QTabWidget>("tabFN")->tabText(2), QStringLiteral("Replace/Remove"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("1 file(s) found"));
}

void TestTranslations::rulePagesShowWholeCaptions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("de") << "de_DE";
    QTest::newRow("fr") << "fr_FR";
}

// Every page of the rule tabs at the window's first size: no caption of a
// label, check box, option or button is narrower than its text.
void TestTranslations::rulePagesShowWholeCaptions()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    auto* tabs = f.Find<QTabWidget>("tabFN");
    QStringList cut;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                const QString text = label->text().remove(QLatin1Char('&'));
                // A label that wraps its lines must have the height they take.
                if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                      : label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
                    cut << text;
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (!button->text().isEmpty() && button->width() < button->minimumSizeHint().width())
                    cut << button->text();
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

// The journal keeps its words in English; the history window shows them in
// German, the stored batch unchanged.
void TestTranslations::historyShowsStoredWordsTranslated()
{
    ProgramTranslations translations(QLocale(QStringLiteral("de_DE")), kProgramFolder);
    MainWindowFixture f;
    TempFolder state;
    Journal journal;
    BatchJournal history(journal);
    QVERIFY2(journal.Open(state.PathOf(QStringLiteral("history.sqlite3"))), qPrintable(journal.Error()));
    f.Start({QStringLiteral("a.txt")});
    f.window->SetHistory(&history);
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->SetProgramText(QStringLiteral("x"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QCOMPARE(f.Names(), QStringLiteral("xa.txt"));

    frmHistory window(journal, [](qint64) {});
    auto* list = window.findChild<QTableView*>(QStringLiteral("lvwBatches"));
    QVERIFY(list);
    const QAbstractItemModel& model = *list->model();
    QCOMPARE(model.rowCount(), 1);
    const auto cell = [&model](int column) { return model.index(0, column).data().toString(); };
    QCOMPARE(cell(HistoryModel::ColBatch), QStringLiteral("Anwenden"));
    QCOMPARE(cell(HistoryModel::ColOrigin), QStringLiteral("Fenster"));
    QCOMPARE(cell(HistoryModel::ColRuleTab), QStringLiteral("Präfix/Suffix"));
    QCOMPARE(cell(HistoryModel::ColRenamed), QStringLiteral("1 von 1"));
    QCOMPARE(cell(HistoryModel::ColEnding), QStringLiteral("Abgeschlossen"));
    QCOMPARE(cell(HistoryModel::ColUndone), QStringLiteral("Nein"));
    QCOMPARE(model.headerData(HistoryModel::ColBatch, Qt::Horizontal).toString(), QStringLiteral("Vorgang"));
    QCOMPARE(journal.Batches().front().Header.Kind, BatchKind::Apply);
}

void TestTranslations::programSpeaksTheLanguageOfLang_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("error");
    QTest::newRow("C") << "C"
                       << "Usage: torvane [FOLDER | FILE...]"
                       << "torvane: cannot open '/no/such/folder': there is no such file or folder";
    QTest::newRow("de") << "de_DE.UTF-8"
                        << "Aufruf: torvane [ORDNER | DATEI...]"
                        << "torvane: '/no/such/folder' kann nicht geöffnet werden: Datei oder Ordner nicht gefunden";
    QTest::newRow("fr") << "fr_FR.UTF-8"
                        << "Usage : torvane [DOSSIER | FICHIER...]"
                        << "torvane: impossible d'ouvrir '/no/such/folder' : fichier ou dossier introuvable";
}

// The program itself, as a shell in that language starts it: it finds its
// translations beside itself, in share/torvane/translations of the build.
void TestTranslations::programSpeaksTheLanguageOfLang()
{
    QFETCH(QString, lang);
    const auto run = [&lang](const QStringList& arguments, bool toError) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LANG"), lang);
        env.insert(QStringLiteral("LC_ALL"), lang);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TORVANE_BIN_DIR "/torvane"), arguments);
        if (!program.waitForFinished(60000))
            return QString();
        const QByteArray out = toError ? program.readAllStandardError() : program.readAllStandardOutput();
        return QString::fromUtf8(out).section(QLatin1Char('\n'), 0, 0);
    };
    QTEST(run({QStringLiteral("--help")}, false), "usage");
    QTEST(run({QStringLiteral("/no/such/folder")}, true), "error");
}

void TestTranslations::pluralForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("stopped");
    QTest::addColumn<QString>("cutOff");
    QTest::addColumn<QString>("conflicts");
    QTest::newRow("de, one") << "de_DE" << 1 << "1 Datei gefunden"
                             << "Nach 1 von 1 Datei angehalten."
                             << "Die letzte Umbenennung in /x brach nach 1 von 1 Datei ab."
                             << "1 Konflikt";
    QTest::newRow("de, several") << "de_DE" << 3 << "3 Dateien gefunden"
                                 << "Nach 1 von 3 Dateien angehalten."
                                 << "Die letzte Umbenennung in /x brach nach 1 von 3 Dateien ab."
                                 << "3 Konflikte";
    QTest::newRow("fr, one") << "fr_FR" << 1 << "1 fichier trouvé"
                             << "Arrêté après 1 sur 1 fichier."
                             << "Le dernier renommage dans /x s’est arrêté après 1 sur 1 fichier."
                             << "1 conflit";
    QTest::newRow("fr, several") << "fr_FR" << 3 << "3 fichiers trouvés"
                                 << "Arrêté après 1 sur 3 fichiers."
                                 << "Le dernier renommage dans /x s’est arrêté après 1 sur 3 fichiers."
                                 << "3 conflits";
    QTest::newRow("C keeps the source's words") << "C" << 1 << "1 file(s) found"
                                                << "Stopped after 1 of 1 files."
                                                << "The last rename in /x stopped after 1 of 1 files."
                                                << "1 conflict(s)";
}

// Texts that count take the language's form for one and for several.
void TestTranslations::pluralForms()
{
    QFETCH(QString, locale);
    QFETCH(int, count);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    QTEST(QCoreApplication::translate("frmMain", "%n file(s) found", nullptr, count), "found");
    QTEST(StoppedQuestion(1, count), "stopped");
    InterruptedBatch batch;
    batch.Moved = 1;
    batch.Total = count;
    batch.FolderText = QStringLiteral("/x");
    QTEST(InterruptedQuestion(batch), "cutOff");
    QTEST(ConflictPanelText(count), "conflicts");
}

void TestTranslations::blockedRowsQuestionCountsInTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("question");
    const QStringList one {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("xa.txt")};
    const QStringList two {
        QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("xa.txt"), QStringLiteral("xb.txt")};
    QTest::newRow("de, one") << "de_DE" << one
                             << "1 geplanter Name kann nicht vergeben werden (siehe die markierte Zeile). Die "
                                "übrigen Dateien umbenennen?";
    QTest::newRow("de, two") << "de_DE" << two
                             << "2 der geplanten Namen können nicht vergeben werden (siehe die markierten "
                                "Zeilen). Die übrigen Dateien umbenennen?";
    QTest::newRow("fr, one") << "fr_FR" << one
                             << "1 nom prévu ne peut pas être appliqué (voir la ligne marquée). Renommer les "
                                "autres fichiers ?";
    QTest::newRow("fr, two") << "fr_FR" << two
                             << "2 des noms prévus ne peuvent pas être appliqués (voir les lignes marquées). "
                                "Renommer les autres fichiers ?";
    QTest::newRow("C, one") << "C" << one
                            << "1 of the planned names cannot be applied (see the marked rows). Rename the other "
                               "files?";
}

// Apply after a preview whose new names are taken by files that stay: the
// question counts the rows it cannot rename.
void TestTranslations::blockedRowsQuestionCountsInTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, files);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    MainWindowFixture f;
    f.Start(files);
    // Only a.txt and b.txt are renamed; "x" + their names are taken.
    f.SetChecks(QStringLiteral("1100"));
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    f.Box("txtPrefix")->SetProgramText(QStringLiteral("x"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QVERIFY(!f.prompter.messages.isEmpty());
    QTEST(f.prompter.messages.constLast().text, "question");
}

void TestTranslations::gridWritesTheLanguagesFormats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("modified");
    QTest::newRow("de") << "de_DE"
                        << "1.500 KB"
                        << "04.12.2026 19:59";
    QTest::newRow("fr") << "fr_FR"
                        << "1\u202F500 Ko"
                        << "04/12/2026 19:59";
    QTest::newRow("C unchanged") << "C"
                                 << "1,500 KB"
                                 << "04/12/2026 07:59 PM";
    QTest::newRow("English unchanged") << "en_US"
                                       << "1,500 KB"
                                       << "04/12/2026 07:59 PM";
}

// The grid's Size and Modified cells follow the language the program
// speaks; English and C keep dd/mm/yyyy hh:mm AM/PM and KB.
void TestTranslations::gridWritesTheLanguagesFormats()
{
    QFETCH(QString, locale);
    ProgramTranslations translations(QLocale(locale), kProgramFolder);
    const qint64 evening = QDateTime(QDate(2026, 12, 4), QTime(19, 59)).toMSecsSinceEpoch();
    QTEST(FileGridModel::FormatSize(1536000), "size");
    QTEST(FileGridModel::FormatModified(evening), "modified");

    MainWindowFixture f;
    QVERIFY(f.folder.AddFile(QStringLiteral("a.txt"), 1536000));
    {
        QFile file(f.folder.PathOf(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(evening), QFileDevice::FileModificationTime));
    }
    f.Start({});
    QTEST(f.Grid().TextMatrix(1, FileGridModel::ColSize), "size");
    QTEST(f.Grid().TextMatrix(1, FileGridModel::ColModified), "modified");
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
