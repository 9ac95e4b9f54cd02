#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "shell/dlgabout.h"
#include "shell/modglobal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// A shell script that writes its argument count into marker when run.
bool addProgram(const TempFolder& folder, const QString& name, const QString& marker)
{
    const QByteArray script = "#!/bin/sh\necho \"$#\" > '" + QFile::encodeName(marker) + "'\n";
    if (!folder.AddFileWithText(name, script))
        return false;
    return QFile::setPermissions(
        folder.PathOf(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

int visibleAboutBoxes()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<dlgAbout*>(w) && w->isVisible())
            ++count;
    return count;
}
} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contents();
    void oneBoxOnly();
    void okDestroysTheBox();
    void helpMenuOpensItsTargets();
    void getKeyValue_data();
    void getKeyValue();
    void sysInfoUnavailable_data();
    void sysInfoUnavailable();
    void sysInfoStarts_data();
    void sysInfoStarts();
};

void TestAbout::contents()
{
    ScriptedPrompter prompter;
    dlgAbout about(prompter);
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.isModal(), false);
    QCOMPARE(about.SystemRoot(), QStringLiteral("/usr/share/applications"));

    auto* sysInfo = about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOk"));
    QVERIFY(sysInfo && ok);
    QCOMPARE(sysInfo->text(), QStringLiteral("System Info..."));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QVERIFY(ok->isDefault());
    QVERIFY(!sysInfo->isDefault());

    QWidget* next = sysInfo->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    QCOMPARE(next, ok);

    QLabel* product = nullptr;
    for (QLabel* label : about.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Torvane 1.0 Build 9"))
            product = label;
    QVERIFY(product);
    QVERIFY(product->font().bold());
}

void TestAbout::oneBoxOnly()
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    HelpActions help(&mainWindow, prompter, [](const QUrl&) { return true; });
    mainWindow.show();

    help.ShowAbout();
    QPointer<dlgAbout> first = help.About();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());

    help.ShowAbout();
    QCOMPARE(help.About(), first.data());
    QCOMPARE(visibleAboutBoxes(), 1);
    QCOMPARE(mainWindow.findChildren<dlgAbout*>().size(), 1);
}

void TestAbout::okDestroysTheBox()
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    HelpActions help(&mainWindow, prompter, [](const QUrl&) { return true; });
    mainWindow.show();

    help.ShowAbout();
    QPointer<dlgAbout> box = help.About();
    QVERIFY(box);
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    QTRY_VERIFY(box.isNull());
    QCOMPARE(visibleAboutBoxes(), 0);

    help.ShowAbout();
    QVERIFY(help.About());
    QCOMPARE(visibleAboutBoxes(), 1);
    QVERIFY(prompter.messages.isEmpty());
}

void TestAbout::helpMenuOpensItsTargets()
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    QList<QUrl> opened;
    HelpActions help(&mainWindow, prompter, [&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });

    help.OpenSupportPage();
    help.OpenBugReport();
    help.OpenHelp();
    const QString dir = QCoreApplication::applicationDirPath();
    QCOMPARE(opened,
        (QList<QUrl> {QUrl(QStringLiteral("https://torvane.example.org/")),
            QUrl::fromLocalFile(dir + QStringLiteral("/bug.msg")),
            QUrl::fromLocalFile(dir + QStringLiteral("/help.chm"))}));
    QCOMPARE(opened.at(1).scheme(), QStringLiteral("file"));
}

void TestAbout::getKeyValue_data()
{
    QTest::addColumn<QByteArray>("fileText"); // empty: no file at all
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    QTest::newRow("key/missing") << QByteArray() << QStringLiteral("Exec") << false << QString();
    QTest::newRow("value/plain") << QByteArray("[Desktop Entry]\nName=Info\nExec=/usr/bin/info-tool\n")
                                 << QStringLiteral("Exec") << true << QStringLiteral("/usr/bin/info-tool");
    QTest::newRow("value/spaces-round-equals") << QByteArray("[Desktop Entry]\nPath = /opt/info \n")
                                               << QStringLiteral("Path") << true << QStringLiteral("/opt/info");
    QTest::newRow("value/missing") << QByteArray("[Desktop Entry]\nName=Info\n") << QStringLiteral("Exec") << false
                                   << QString();
    QTest::newRow("value/other-group-only")
        << QByteArray("[Desktop Action Gallery]\nExec=/bin/other\n") << QStringLiteral("Exec") << false << QString();
    QTest::newRow("value/localized-not-taken") << QByteArray("[Desktop Entry]\nExec[de]=/bin/de\nExec=/bin/all\n")
                                               << QStringLiteral("Exec") << true << QStringLiteral("/bin/all");
    QTest::newRow("value/escaped-space") << QByteArray("[Desktop Entry]\nPath=/opt/my\\sinfo\n")
                                         << QStringLiteral("Path") << true << QStringLiteral("/opt/my info");
    QTest::newRow("value/trailing-nul") << QByteArray("[Desktop Entry]\nExec=/bin/tool\0\n", 32)
                                        << QStringLiteral("Exec") << true << QStringLiteral("/bin/tool");
    QTest::newRow("value/cut-at-1024") << (QByteArray("[Desktop Entry]\nPath=/") + QByteArray(1500, 'a') + "\n")
                                       << QStringLiteral("Path") << true
                                       << (QStringLiteral("/") + QString(1023, QLatin1Char('a')));
}

void TestAbout::getKeyValue()
{
    QFETCH(QByteArray, fileText);
    QFETCH(QString, valueName);
    QFETCH(bool, found);
    QFETCH(QString, value);

    TempFolder root;
    if (!fileText.isEmpty())
        QVERIFY(root.AddFileWithText(QStringLiteral("info.desktop"), fileText));
    ScriptedPrompter prompter;
    dlgAbout about(prompter, nullptr, root.Path());
    QString read = QStringLiteral("left over");
    QCOMPARE(about.GetKeyValue(root.Path(), QStringLiteral("info.desktop"), valueName, read), found);
    QCOMPARE(read, value);
}

// Entries are written into hardinfo.desktop below a fake root. "PROGRAM" in
// an entry stands for the path of an executable script, "FOLDER" for a
// folder holding a script named "hardinfo".
void TestAbout::sysInfoUnavailable_data()
{
    QTest::addColumn<QByteArray>("entry"); // empty: no desktop entry at all

    QTest::newRow("none/no-entry") << QByteArray();
    QTest::newRow("none/entry-without-values") << QByteArray("[Desktop Entry]\nName=System Information\n");
    QTest::newRow("exec/missing-program") << QByteArray("[Desktop Entry]\nExec=/nonexistent/hardinfo\n");
    QTest::newRow("exec/not-executable") << QByteArray("[Desktop Entry]\nExec=PLAIN\n");
    QTest::newRow("exec/folder-not-program") << QByteArray("[Desktop Entry]\nExec=EMPTYFOLDER\n");
    QTest::newRow("exec/empty") << QByteArray("[Desktop Entry]\nExec=\n");
    // Lookup 1 is present, so lookup 2 is not tried even though it would work.
    QTest::newRow("order/exec-broken-path-unused") << QByteArray("[Desktop Entry]\nExec=/nonexistent/x\nPath=FOLDER\n");
    QTest::newRow("path/folder-without-program") << QByteArray("[Desktop Entry]\nPath=EMPTYFOLDER\n");
    QTest::newRow("path/program-not-executable") << QByteArray("[Desktop Entry]\nPath=PLAINFOLDER\n");
}

void TestAbout::sysInfoUnavailable()
{
    QFETCH(QByteArray, entry);

    TempFolder root;
    QVERIFY(root.AddFolder(QStringLiteral("empty")));
    QVERIFY(root.AddFolder(QStringLiteral("programs")));
    QVERIFY(root.AddFolder(QStringLiteral("plain")));
    QVERIFY(root.AddFileWithText(QStringLiteral("plain/hardinfo"), "#!/bin/sh\n"));
    QVERIFY(root.AddFileWithText(QStringLiteral("plain.sh"), "#!/bin/sh\n"));
    const QString marker = root.PathOf(QStringLiteral("ran"));
    QVERIFY(addProgram(root, QStringLiteral("programs/hardinfo"), marker));

    entry.replace("EMPTYFOLDER", QFile::encodeName(root.PathOf(QStringLiteral("empty"))));
    entry.replace("PLAINFOLDER", QFile::encodeName(root.PathOf(QStringLiteral("plain"))));
    entry.replace("PLAIN", QFile::encodeName(root.PathOf(QStringLiteral("plain.sh"))));
    entry.replace("FOLDER", QFile::encodeName(root.PathOf(QStringLiteral("programs"))));
    if (!entry.isEmpty())
        QVERIFY(root.AddFileWithText(QStringLiteral("hardinfo.desktop"), entry));

    ScriptedPrompter prompter;
    dlgAbout about(prompter, nullptr, root.Path());
    about.StartSysInfo();
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, kUnavailable);
    QCOMPARE(prompter.messages.first().title, QStringLiteral("Torvane"));
    QCOMPARE(prompter.messages.first().icon, Prompter::Icon::None);
    QCOMPARE(prompter.messages.first().buttons, Prompter::Buttons::Ok);
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker));
}

void TestAbout::sysInfoStarts_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("ranMarker"); // the script that must have run
    QTest::addColumn<QByteArray>("argumentCount");

    QTest::newRow("exec/full-path") << QByteArray("[Desktop Entry]\nExec=ONE\n") << QStringLiteral("one")
                                    << QByteArray("0\n");
    QTest::newRow("exec/field-codes-dropped")
        << QByteArray("[Desktop Entry]\nExec=ONE %U\n") << QStringLiteral("one") << QByteArray("0\n");
    QTest::newRow("exec/arguments-kept") << QByteArray("[Desktop Entry]\nExec=ONE --report \"a b\" %f\n")
                                         << QStringLiteral("one") << QByteArray("2\n");
    QTest::newRow("path/folder-with-program")
        << QByteArray("[Desktop Entry]\nPath=FOLDER\n") << QStringLiteral("two") << QByteArray("0\n");
    QTest::newRow("order/exec-before-path")
        << QByteArray("[Desktop Entry]\nPath=FOLDER\nExec=ONE\n") << QStringLiteral("one") << QByteArray("0\n");
}

void TestAbout::sysInfoStarts()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, ranMarker);
    QFETCH(QByteArray, argumentCount);

    TempFolder root;
    QVERIFY(root.AddFolder(QStringLiteral("programs")));
    QVERIFY(addProgram(root, QStringLiteral("one.sh"), root.PathOf(QStringLiteral("one"))));
    QVERIFY(addProgram(root, QStringLiteral("programs/hardinfo"), root.PathOf(QStringLiteral("two"))));
    entry.replace("ONE", QFile::encodeName(root.PathOf(QStringLiteral("one.sh"))));
    entry.replace("FOLDER", QFile::encodeName(root.PathOf(QStringLiteral("programs"))));
    QVERIFY(root.AddFileWithText(QStringLiteral("hardinfo.desktop"), entry));

    ScriptedPrompter prompter;
    dlgAbout about(prompter, nullptr, root.Path());
    about.StartSysInfo();
    QVERIFY(prompter.messages.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(root.Contents(ranMarker), argumentCount, 10000);
    const QString other = ranMarker == QStringLiteral("one") ? QStringLiteral("two") : QStringLiteral("one");
    QVERIFY(!root.Exists(other));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
