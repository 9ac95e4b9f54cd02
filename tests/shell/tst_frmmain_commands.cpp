#include "frmmainfixture.h"

#include "shell/widgets/keyfilteredlineedit.h"

#include <QPushButton>
#include <QRadioButton>

class TestFrmMainCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewApplyUndo();
    void previewOnlyCheckedRows();
    void validationMessages_data();
    void validationMessages();
    void paddingShortensStartAndStep();
    void conversionFailure();
    void folderChangeDisablesApply();
};

namespace {
void setBox(const MainWindowFixture& f, const char* name, const QString& text)
{
    f.Find<KeyFilteredLineEdit>(name)->SetProgramText(text);
}
QString column2(const MainWindowFixture& f)
{
    QStringList out;
    for (int r = 1; r < f.Grid().Rows(); ++r)
        out << f.Grid().TextMatrix(r, FileGridModel::ColNewFileName);
    return out.join(QLatin1Char(','));
}
} // namespace

void TestFrmMainCommands::previewApplyUndo()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("PrefixSuffix")));
    setBox(f, "txtPrefix", QStringLiteral("p_"));

    f.Click("cmdPreview");
    QCOMPARE(column2(f), QStringLiteral("p_a.txt,p_b.txt"));
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Done."));
    QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("cmdUndo")->isEnabled());
    QCOMPARE(f.folder.Names().join(QLatin1Char(',')), QStringLiteral("a.txt,b.txt"));
    QVERIFY(!QApplication::overrideCursor());

    f.Click("cmdApply");
    QCOMPARE(f.folder.Names().join(QLatin1Char(',')), QStringLiteral("p_a.txt,p_b.txt"));
    QCOMPARE(column2(f), QStringLiteral("Rename File (OK),Rename File (OK)"));
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(f.Find<QPushButton>("cmdUndo")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    f.Click("cmdUndo");
    QCOMPARE(f.folder.Names().join(QLatin1Char(',')), QStringLiteral("a.txt,b.txt"));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestFrmMainCommands::previewOnlyCheckedRows()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    f.SetChecks(QStringLiteral("212"));
    f.Click("cmdPreview"); // AlphaNumeric, numeric from "0" by "1"
    QCOMPARE(column2(f), QStringLiteral(",0.txt,"));
    const std::vector<FolderSession::PlannedName> planned = f.window->Folder().PlannedNames();
    QCOMPARE(planned.size(), size_t(1));
    QCOMPARE(planned[0].OldName, QStringLiteral("b.txt"));
    QCOMPARE(planned[0].NewName, QStringLiteral("0.txt"));
}

void TestFrmMainCommands::validationMessages_data()
{
    // clang-format off
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("message");
    QTest::newRow("insert-empty") << "InsertDelete" << "Insert String must be entered.";
    QTest::newRow("replace-empty") << "ReplaceRemove" << "Replace this text must be entered.";
    // clang-format on
}

void TestFrmMainCommands::validationMessages()
{
    QFETCH(QString, tab);
    QFETCH(QString, message);
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    f.Click("cmdPreview"); // AlphaNumeric: "0.txt"
    f.window->ShowStatusMessage(QStringLiteral("before"), QStringLiteral("Message"));
    QVERIFY(f.window->SelectTab(tab));
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.at(0).text, message);
    QCOMPARE(f.prompter.messages.at(0).icon, Prompter::Icon::Information);
    QCOMPARE(f.prompter.messages.at(0).title, QStringLiteral("Torvane"));
    // Nothing else ran.
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("before"));
    QCOMPARE(column2(f), QStringLiteral("0.txt"));
    QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());
}

void TestFrmMainCommands::paddingShortensStartAndStep()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    setBox(f, "txtStartWith", QStringLiteral("1234"));
    setBox(f, "txtIncrement", QStringLiteral("25"));
    setBox(f, "txtPadding", QStringLiteral("000"));
    f.Click("cmdPreview");
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("123"));
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("25"));
    setBox(f, "txtPadding", QStringLiteral("00"));
    setBox(f, "txtIncrement", QStringLiteral("125"));
    f.Click("cmdPreview");
    QCOMPARE(f.Text("txtStartWith"), QStringLiteral("12"));
    QCOMPARE(f.Text("txtIncrement"), QStringLiteral("12"));
}

void TestFrmMainCommands::conversionFailure()
{
    MainWindowFixture f;
    f.Start({QStringLiteral("a.txt")});
    QVERIFY(f.window->SelectTab(QStringLiteral("Date")));
    setBox(f, "txtDtIncrementBy", QString());
    f.Click("cmdPreview");
    QCOMPARE(f.prompter.messages.size(), 1);
    QVERIFY2(f.prompter.messages.at(0).text.startsWith(QStringLiteral("Unable to generate new file name.\r\n\r\n")),
        qPrintable(f.prompter.messages.at(0).text));
    QCOMPARE(f.prompter.messages.at(0).icon, Prompter::Icon::Critical);
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QStringLiteral("Generating Preview..."));
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestFrmMainCommands::folderChangeDisablesApply()
{
    MainWindowFixture f;
    QVERIFY(f.folder.AddFolder(QStringLiteral("other")));
    f.Start({QStringLiteral("a.txt")});
    f.Click("cmdPreview");
    QVERIFY(f.Find<QPushButton>("cmdApply")->isEnabled());
    f.window->ShowStatusMessage(QStringLiteral("Done."), QStringLiteral("Message"));
    QVERIFY(f.window->SelectFolder(f.folder.PathOf(QStringLiteral("other"))));
    QVERIFY(!f.Find<QPushButton>("cmdApply")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("cmdUndo")->isEnabled());
    QCOMPARE(f.window->PanelText(QStringLiteral("Message")), QString());
    QCOMPARE(f.window->PanelText(QStringLiteral("Files")), QStringLiteral("No file found"));
    // The plan named the files of the folder of before: it is gone with them.
    QVERIFY(f.window->Folder().PlannedNames().empty());
    QVERIFY(!f.window->Folder().CanApply());
}

QTEST_MAIN(TestFrmMainCommands)
#include "tst_frmmain_commands.moc"
