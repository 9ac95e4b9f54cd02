#include "base/batchthread.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "shell/dlgabout.h"
#include "shell/modglobal.h"
#include "shell/tabs/templatetab.h"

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
    void saysWhereTheKernelCannotKeepRenamesFromFolders();
    void oneBoxOnly();
    void okDestroysTheBox();
    void helpMenuOpensItsTargets();
    void templateSyntaxLinkOpensItsPage();
    void nothingOpens_data();
    void nothingOpens();
    void desktopOpener_data();
    void desktopOpener();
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
    QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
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
    // Where the kernel keeps renames from folders, nothing is said of it.
    if (Landlock().Abi >= 1)
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("lblRenameGuard")));
}

void TestAbout::saysWhereTheKernelCannotKeepRenamesFromFolders()
{
    ScriptedPrompter prompter;
    const QString note = RenameGuardNote(LandlockSupport {0, QStringLiteral("this kernel has no Landlock")});
    dlgAbout about(prompter, nullptr, dlgAbout::DefaultSystemRoot(), note);
    auto* guard = about.findChild<QLabel*>(QStringLiteral("lblRenameGuard"));
    QVERIFY(guard);
    QCOMPARE(guard->text(),
        QStringLiteral("Renames cannot be kept from folders by the kernel here: this kernel has no Landlock. Each file "
                       "is looked at right before its rename instead."));
    QVERIFY(guard->wordWrap());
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

// A program tree as an install or a build makes it: bin/ for the program,
// share/ for the help pages and the report form.
struct ProgramTree {
    TempFolder root;
    bool help = true;
    bool report = true;

    QString Bin() const { return root.PathOf(QStringLiteral("bin")); }
    bool Make() const
    {
        return root.AddFolder(QStringLiteral("bin")) && root.AddFolder(QStringLiteral("share/doc/torvane/html"))
            && root.AddFolder(QStringLiteral("share/torvane"))
            && (!help || root.AddFileWithText(QStringLiteral("share/doc/torvane/html/index.html"), "<html></html>\n"))
            && (!report
                || root.AddFileWithText(QStringLiteral("share/torvane/bug.msg"),
                    "To: Torvane Support <support@torvane.example.org>\r\nSubject: Torvane bug report\r\n"
                    "X-Unsent: 1\r\n\r\nHello,\r\n  1. A & B = 100%\r\n"));
    }
};

void TestAbout::helpMenuOpensItsTargets()
{
    ProgramTree tree;
    QVERIFY(tree.Make());
    QWidget mainWindow;
    ScriptedPrompter prompter;
    QList<QUrl> opened;
    HelpActions help(
        &mainWindow, prompter,
        [&opened](const QUrl& url) {
            opened.append(url);
            return true;
        },
        QString(), tree.Bin());

    help.OpenSupportPage();
    help.OpenBugReport();
    help.OpenHelp();
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened.at(0), QUrl(QStringLiteral("https://torvane.example.org/")));
    QCOMPARE(opened.at(1).toEncoded(),
        QByteArray("mailto:support@torvane.example.org?subject=Torvane%20bug%20report"
                   "&body=Hello%2C%0D%0A%20%201.%20A%20%26%20B%20%3D%20100%25%0D%0A"));
    QCOMPARE(opened.at(2), QUrl::fromLocalFile(tree.root.PathOf(QStringLiteral("share/doc/torvane/html/index.html"))));
    QVERIFY(prompter.messages.isEmpty());
}

// The page the Template tab's syntax line links to is one of the help's
// pages as the build stages them beside the program.
void TestAbout::templateSyntaxLinkOpensItsPage()
{
    QWidget mainWindow;
    ScriptedPrompter prompter;
    QList<QUrl> opened;
    HelpActions help(
        &mainWindow, prompter,
        [&opened](const QUrl& url) {
            opened.append(url);
            return true;
        },
        QString(), QStringLiteral(TORVANE_BIN_DIR));
    help.OpenHelpPage(TemplateTab::HelpPage());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(opened.size(), 1);
    const QString page
        = QDir::cleanPath(QStringLiteral(TORVANE_BIN_DIR "/../share/doc/torvane/html/rule-template.html"));
    QCOMPARE(opened.at(0), QUrl::fromLocalFile(page));
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<h1>Template rule</h1>"));
}

void TestAbout::nothingOpens_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("filePresent");
    QTest::addColumn<QString>("message"); // "DIR/" stands for the program tree

    QTest::newRow("help/no-browser") << QStringLiteral("help") << true
                                     << QStringLiteral("Unable to open Torvane Help.\r\n\r\nNo web browser could be "
                                                       "started for DIR/share/doc/torvane/html/index.html. Open that "
                                                       "file in a browser.");
    QTest::newRow("help/page-missing") << QStringLiteral("help") << false
                                       << QStringLiteral("Unable to open Torvane Help.\r\n\r\nThe help page "
                                                         "DIR/share/doc/torvane/html/index.html is missing.");
    QTest::newRow("support/no-browser")
        << QStringLiteral("support") << true
        << QStringLiteral("Unable to open the Internet Support Page.\r\n\r\nNo web browser could be started for "
                          "https://torvane.example.org/. Open that address in a browser.");
    QTest::newRow("report/no-mail-program")
        << QStringLiteral("report") << true
        << QStringLiteral("Unable to open the problem report.\r\n\r\nNo mail program could be started. Write to "
                          "support@torvane.example.org, answering the questions of DIR/share/torvane/bug.msg.");
    QTest::newRow("report/form-missing") << QStringLiteral("report") << false
                                         << QStringLiteral("Unable to open the problem report.\r\n\r\nThe report "
                                                           "form DIR/share/torvane/bug.msg cannot be read. Write to "
                                                           "support@torvane.example.org instead.");
}

void TestAbout::nothingOpens()
{
    QFETCH(QString, item);
    QFETCH(bool, filePresent);
    QFETCH(QString, message);

    ProgramTree tree;
    tree.help = tree.report = filePresent;
    QVERIFY(tree.Make());
    QWidget mainWindow;
    ScriptedPrompter prompter;
    int asked = 0;
    HelpActions help(
        &mainWindow, prompter,
        [&asked](const QUrl&) {
            ++asked;
            return false;
        },
        QString(), tree.Bin());
    if (item == QLatin1String("help"))
        help.OpenHelp();
    else if (item == QLatin1String("support"))
        help.OpenSupportPage();
    else
        help.OpenBugReport();

    QCOMPARE(asked, filePresent ? 1 : 0);
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.at(0).text, message.replace(QStringLiteral("DIR/"), tree.root.Path()));
    QCOMPARE(prompter.messages.at(0).title, QStringLiteral("Torvane"));
    QCOMPARE(prompter.messages.at(0).icon, Prompter::Icon::Critical);
}

// The program's own opener: xdg-open's status tells whether the desktop had a
// program for the page. A stand-in xdg-open on PATH gives that status.
void TestAbout::desktopOpener_data()
{
    QTest::addColumn<QByteArray>("xdgOpen"); // the script's text; empty: no xdg-open on PATH
    QTest::addColumn<bool>("opened");

    QTest::newRow("xdg-open/opens") << QByteArray("#!/bin/sh\nexit 0\n") << true;
    QTest::newRow("xdg-open/no-program-for-it") << QByteArray("#!/bin/sh\nexit 3\n") << false;
    QTest::newRow("xdg-open/open-failed") << QByteArray("#!/bin/sh\nexit 4\n") << false;
    QTest::newRow("xdg-open/none") << QByteArray() << false;
}

void TestAbout::desktopOpener()
{
    QFETCH(QByteArray, xdgOpen);
    QFETCH(bool, opened);

    ProgramTree tree;
    QVERIFY(tree.Make());
    TempFolder path;
    const QString marker = path.PathOf(QStringLiteral("argument"));
    if (!xdgOpen.isEmpty()) {
        xdgOpen.replace("#!/bin/sh\n", QByteArray("#!/bin/sh\necho \"$1\" > '" + QFile::encodeName(marker) + "'\n"));
        QVERIFY(path.AddFileWithText(QStringLiteral("xdg-open"), xdgOpen));
        QVERIFY(QFile::setPermissions(path.PathOf(QStringLiteral("xdg-open")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(path.Path()));

    QWidget mainWindow;
    ScriptedPrompter prompter;
    HelpActions help(&mainWindow, prompter, {}, QString(), tree.Bin());
    help.OpenHelp();
    qputenv("PATH", oldPath);

    QCOMPARE(prompter.messages.size(), opened ? 0 : 1);
    if (!opened)
        QVERIFY2(prompter.LastText().startsWith(QStringLiteral("Unable to open Torvane Help.")),
            qPrintable(prompter.LastText()));
    if (!xdgOpen.isEmpty())
        QCOMPARE(path.Contents(QStringLiteral("argument")),
            QUrl::fromLocalFile(tree.root.PathOf(QStringLiteral("share/doc/torvane/html/index.html"))).toEncoded()
                + "\n");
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
