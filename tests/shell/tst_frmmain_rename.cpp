// Preview, Apply and Undo driven through the real main window: controls set
// by keys and clicks, results read from the grid, the status bar, the
// buttons, the message boxes and the disk.

#include "frmmainfixture.h"
#include "shell/widgets/keyfilteredlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>

class TestMainWindowRename : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void chainAppliedAndUndone();
    void existingTargetIsMarkedAndKeptOutOfUndo();
    void unchangedNameIsSaidSoAndNotUndone();
    void validationRefusalsChangeNothing_data();
    void validationRefusalsChangeNothing();
    void conversionFailureLeavesNothingToApply();
    void secondPreviewReplacesThePlan();
    void everyTabPreviews_data();
    void everyTabPreviews();
};

namespace {

// The plan the window holds for Apply: "OLD>NEW" per file, in plan order.
QString PlannedNames(const MainWindowFixture& f)
{
    QStringList out;
    for (const FolderSession::PlannedName& n : f.window->Folder().PlannedNames())
        out << n.OldName + QLatin1Char('>') + n.NewName;
    return out.join(QLatin1Char(','));
}

} // namespace

void TestMainWindowRename::chainAppliedAndUndone()
{
    MainWindowFixture f;
    f.Start({});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("1.txt"), "one"));
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("2.txt"), "two"));
    QVERIFY(f.window->SelectFolder(f.folder.Path()));
    QCOMPARE(f.Names(), QStringLiteral("1.txt,2.txt"));

    f.Box("txtStartWith")->clear();
    QTest::keyClicks(f.Box("txtStartWith"), QStringLiteral("2"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("2.txt,3.txt"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));
    QVERIFY(f.Enabled("cmdApply"));
    QVERIFY(!f.Enabled("cmdUndo"));

    f.Click("cmdApply");
    QCOMPARE(f.folder.Contents(QStringLiteral("2.txt")), QByteArray("one"));
    QCOMPARE(f.folder.Contents(QStringLiteral("3.txt")), QByteArray("two"));
    QCOMPARE(f.Names(), QStringLiteral("2.txt,3.txt"));
    QCOMPARE(f.NewNames(), QStringLiteral("Rename File (OK),Rename File (OK)"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("2 file(s) renamed successfully."));
    QVERIFY(!f.Enabled("cmdApply"));
    QVERIFY(f.Enabled("cmdUndo"));

    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("1.txt"), QStringLiteral("2.txt")}));
    QCOMPARE(f.folder.Contents(QStringLiteral("1.txt")), QByteArray("one"));
    QCOMPARE(f.Names(), QStringLiteral("1.txt,2.txt"));
    QCOMPARE(f.NewNames(), QStringLiteral("Undo (OK),Undo (OK)"));
    QVERIFY(!f.Enabled("cmdApply"));
    QVERIFY(!f.Enabled("cmdUndo"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowRename::existingTargetIsMarkedAndKeptOutOfUndo()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("new_x.txt"), QStringLiteral("x.txt"), QStringLiteral("y.txt")});
    QVERIFY(f.folder.AddFileWithText(QStringLiteral("new_x.txt"), "keep me"));
    f.SetChecks(QStringLiteral("211"));
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtPrefix"), QStringLiteral("new_"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral(",new_x.txt,new_y.txt"));
    QCOMPARE(f.Grid().ConflictReason(2), QStringLiteral("new_x.txt already exists"));

    f.prompter.answers = {Prompter::Answer::Yes}; // rename the other files
    f.Click("cmdApply");
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.folder.Contents(QStringLiteral("new_x.txt")), QByteArray("keep me"));
    QVERIFY(f.folder.Exists(QStringLiteral("x.txt")));
    QVERIFY(f.folder.Exists(QStringLiteral("new_y.txt")));
    QCOMPARE(f.Grid().TextMatrix(2, FileGridModel::ColNewFileName), QStringLiteral("Rename File (Error)"));
    QCOMPARE(f.Grid().CellForeColor(2, FileGridModel::ColNewFileName), std::optional<qint32>(255));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")),
        QStringLiteral("1 file(s) renamed successfully. 1 file(s) skipped."));
    // The plan is spent; Undo holds the one file renamed (its summary below).
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(f.window->Folder().CanUndo());

    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names(),
        (QStringList {QStringLiteral("new_x.txt"), QStringLiteral("x.txt"), QStringLiteral("y.txt")}));
    QCOMPARE(f.folder.Contents(QStringLiteral("new_x.txt")), QByteArray("keep me"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("1 file(s) renamed successfully."));

    // A new preview no longer shows the failure's red: the row is marked
    // afresh, as the conflict it still is.
    f.Click("cmdPreview");
    QCOMPARE(f.Grid().TextMatrix(2, FileGridModel::ColNewFileName), QStringLiteral("new_x.txt"));
    QCOMPARE(f.Grid().CellForeColor(2, FileGridModel::ColNewFileName),
        std::optional<qint32>(FileGridModel::kConflictColour));
}

void TestMainWindowRename::unchangedNameIsSaidSoAndNotUndone()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("notes.txt"), QStringLiteral("photo-1.jpg")});
    QVERIFY(f.window->SelectTab(QStringLiteral("ReplaceRemove")));
    f.Find<QRadioButton>("optRemove")->click();
    QTest::keyClicks(f.Box("txtReplaceThis"), QStringLiteral("photo"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral("notes.txt,-1.jpg"));
    f.Click("cmdApply");
    QCOMPARE(f.NewNames(), QStringLiteral("Unchanged,Rename File (OK)"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")),
        QStringLiteral("1 file(s) renamed successfully. 1 file(s) unchanged."));

    f.Click("cmdUndo");
    QCOMPARE(f.NewNames(), QStringLiteral("Unchanged,Undo (OK)"));
    QCOMPARE(f.folder.Names(), (QStringList {QStringLiteral("notes.txt"), QStringLiteral("photo-1.jpg")}));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("1 file(s) renamed successfully."));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestMainWindowRename::validationRefusalsChangeNothing_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("message");
    QTest::newRow("insert-without-text") << QStringLiteral("InsertDelete")
                                         << QStringLiteral("Insert String must be entered.");
    QTest::newRow("replace-without-text")
        << QStringLiteral("ReplaceRemove") << QStringLiteral("Replace this text must be entered.");
}

void TestMainWindowRename::validationRefusalsChangeNothing()
{
    QFETCH(QString, tab);
    QFETCH(QString, message);

    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    f.Click("cmdPreview"); // a numeric plan to keep
    QCOMPARE(f.NewNames(), QStringLiteral("0.txt,1.txt"));
    f.window->ShowStatusMessage(QStringLiteral("before"), QStringLiteral("Message"));

    QVERIFY(f.window->SelectTab(tab));
    f.Click("cmdPreview");

    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.LastText(), message);
    QCOMPARE(f.prompter.messages.first().icon, Prompter::Icon::Information);
    QCOMPARE(f.prompter.messages.first().title, QStringLiteral("Torvane"));
    QCOMPARE(f.NewNames(), QStringLiteral("0.txt,1.txt"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("before"));
    QCOMPARE(PlannedNames(f), QStringLiteral("a.txt>0.txt,b.txt>1.txt"));
    QVERIFY(f.Enabled("cmdApply"));
}

void TestMainWindowRename::conversionFailureLeavesNothingToApply()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    f.Click("cmdPreview");
    QVERIFY(f.Enabled("cmdApply"));

    QVERIFY(f.window->SelectTab(QStringLiteral("InsertDelete")));
    QTest::keyClicks(f.Box("txtInsText"), QStringLiteral("_x"));
    // The program may put any text into a box; the key rules stop typed and pasted text only.
    f.Find<KeyFilteredLineEdit>("txtInsCharPos")->SetProgramText(QStringLiteral("40000"));
    f.Click("cmdPreview");

    QCOMPARE(f.prompter.messages.size(), 1);
    QVERIFY2(f.prompter.LastText().startsWith(QStringLiteral("Unable to generate new file name.\r\n\r\n")),
        qPrintable(f.prompter.LastText()));
    QVERIFY(f.prompter.LastText().size() > QStringLiteral("Unable to generate new file name.\r\n\r\n").size());
    QCOMPARE(f.prompter.messages.first().icon, Prompter::Icon::Critical);
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Generating Preview..."));
    QCOMPARE(f.NewNames(), QString());
    // The earlier plan was never shown for these inputs: nothing is left to apply.
    QVERIFY(!f.Enabled("cmdApply"));
    QVERIFY(!f.Enabled("cmdUndo"));
    QCOMPARE(PlannedNames(f), QString());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMainWindowRename::secondPreviewReplacesThePlan()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    QTest::keyClicks(f.Box("txtSuffix"), QStringLiteral("_1"));
    f.Click("cmdPreview");
    f.Click("cmdApply");
    QVERIFY(f.Enabled("cmdUndo"));

    f.SetChecks(QStringLiteral("21"));
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), QStringLiteral(",b_1_1.txt"));
    QCOMPARE(PlannedNames(f), QStringLiteral("b_1.txt>b_1_1.txt"));
    QVERIFY(f.Enabled("cmdApply"));
    QVERIFY(!f.Enabled("cmdUndo"));
}

void TestMainWindowRename::everyTabPreviews_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("alphanumeric") << QStringLiteral("AlphaNumeric") << QStringLiteral("txtPadding")
                                  << QStringLiteral("000") << QStringLiteral("000.jpg,001.final.txt");
    QTest::newRow("insert") << QStringLiteral("InsertDelete") << QStringLiteral("txtInsText") << QStringLiteral("_x")
                            << QStringLiteral("_xMy Photo.jpg,_xreport.final.txt");
    QTest::newRow("replace") << QStringLiteral("ReplaceRemove") << QStringLiteral("txtReplaceThis")
                             << QStringLiteral("o") << QStringLiteral("My Pht.jpg,reprt.final.txt");
    QTest::newRow("prefix") << QStringLiteral("PrefixSuffix") << QStringLiteral("txtPrefix") << QStringLiteral(" new_")
                            << QStringLiteral("new_My Photo.jpg,new_report.final.txt");
    QTest::newRow("date") << QStringLiteral("Date") << QStringLiteral("txtDtPrefix") << QStringLiteral("IMG_")
                          << QStringLiteral("IMG_05Mar2003.jpg,IMG_06Mar2003.final.txt");
    QTest::newRow("general") << QStringLiteral("General") << QString() << QString()
                             << QStringLiteral("MY PHOTO.jpg,REPORT.final.txt");
}

void TestMainWindowRename::everyTabPreviews()
{
    QFETCH(QString, tab);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    MainWindowFixture f;
    f.Start({QStringLiteral("My Photo.jpg"), QStringLiteral("report.final.txt")});
    QVERIFY(f.window->SelectTab(tab));
    if (!box.isEmpty())
        QTest::keyClicks(f.Box(box.toLatin1().constData()), typed);
    if (tab == QStringLiteral("ReplaceRemove"))
        f.Find<QRadioButton>("optRemove")->click();
    if (tab == QStringLiteral("Date"))
        f.Find<QDateTimeEdit>("dtpStartDate")->setDate(QDate(2003, 3, 5));
    if (tab == QStringLiteral("General"))
        f.Find<QComboBox>("cmbNewFileNameFormat")->setCurrentText(QStringLiteral("Upper Case"));
    if (tab == QStringLiteral("ReplaceRemove"))
        f.Find<QCheckBox>("chkAllOccurance")->click();
    f.Click("cmdPreview");
    QCOMPARE(f.NewNames(), expected);
    QVERIFY(f.prompter.messages.isEmpty());
}

QTEST_MAIN(TestMainWindowRename)
#include "tst_frmmain_rename.moc"
