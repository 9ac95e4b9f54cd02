// The command `torvane` against the window's executable it hands windows to:
// the command line runs on Qt Core alone and loads no library of the window
// system, whatever it is asked; a window request (and an error that needs a
// message box) reaches the window's executable in the same process with the
// same arguments; a missing one is said, not hidden.

#include "common/tempfolder.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The libraries of the window system and its fonts: none of them may be
// loaded for the command line.
const QStringList kWindowLibraries {u"libQt6Gui"_s, u"libQt6Widgets"_s, u"libQt6DBus"_s, u"libX11"_s, u"libxcb"_s,
    u"libEGL"_s, u"libGLX"_s, u"libfontconfig"_s, u"libfreetype"_s, u"libxkbcommon"_s, u"libharfbuzz"_s};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    qint64 pid = 0;
};

Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    Run r;
    if (!p.waitForStarted(60000))
        return r;
    r.pid = p.processId();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QProcessEnvironment withoutDisplay(const QString& config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(u"XDG_CONFIG_HOME"_s, config);
    env.insert(u"XDG_STATE_HOME"_s, config + u"/state"_s);
    return env;
}

// A copy of the command laid out as an install lays it, with a stand-in
// for the window's executable that notes what it was started with.
struct Layout {
    TempFolder root;
    QString command;
    QString noted;

    explicit Layout(bool withWindow)
    {
        command = root.Path() + u"bin/torvane"_s;
        noted = root.Path() + u"noted"_s;
        QVERIFY(QDir().mkpath(root.Path() + u"bin"_s));
        QVERIFY(QFile::copy(QStringLiteral(TORVANE_EXE), command));
        if (!withWindow)
            return;
        QVERIFY(QDir().mkpath(root.Path() + u"libexec/torvane"_s));
        const QString window = root.Path() + u"libexec/torvane/torvane-window"_s;
        QFile script(window);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Its pid, then every argument on a line of its own.
        script.write("#!/bin/sh\n{ echo $$; for a in \"$0\" \"$@\"; do echo \"$a\"; done; } > '"
            + QFile::encodeName(noted) + "'\n");
        script.close();
        QVERIFY(QFile::setPermissions(window, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QStringList Noted() const
    {
        QFile f(noted);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

class TestCommandSplit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLineLoadsNoWindowSystem_data();
    void commandLineLoadsNoWindowSystem();
    void windowRequestsGoToTheWindowInTheSameProcess_data();
    void windowRequestsGoToTheWindowInTheSameProcess();
    void aMissingWindowIsSaid();
};

void TestCommandSplit::commandLineLoadsNoWindowSystem_data()
{
    QTest::addColumn<QStringList>("arguments"); // "{folder}" is the fixture folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out"); // the start of standard output

    QTest::newRow("--help") << QStringList {u"--help"_s} << 0 << QByteArray("Usage: torvane");
    QTest::newRow("--version") << QStringList {u"--version"_s} << 0 << QByteArray("Torvane 1.0");
    QTest::newRow("--list-rule-sets") << QStringList {u"--list-rule-sets"_s} << 0 << QByteArray("prefix\n");
    QTest::newRow("--rule-set preview") << QStringList {u"--rule-set"_s, u"prefix"_s, u"{folder}"_s} << 0
                                        << QByteArray("a.txt\tx_a.txt\n");
    QTest::newRow("--rule-set --apply") << QStringList {u"--rule-set"_s, u"prefix"_s, u"--apply"_s, u"{folder}"_s} << 0
                                        << QByteArray("1 file(s) renamed successfully.\n");
    QTest::newRow("an error, no display") << QStringList {u"/no/such/folder"_s} << 2 << QByteArray();
}

void TestCommandSplit::commandLineLoadsNoWindowSystem()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);

    TempFolder config;
    QVERIFY(QDir().mkpath(config.Path() + u"torvane"_s));
    QFile sets(config.Path() + u"torvane/RuleSets.ini"_s);
    QVERIFY(sets.open(QIODevice::WriteOnly));
    sets.write("[prefix]\nTab=PrefixSuffix\nSaved=2026-12-25T09:00:00.000Z\ntxtPrefix=\"x_\"\n");
    sets.close();
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    arguments.replaceInStrings(u"{folder}"_s, folder.Path());

    // The dynamic loader names every library it loads, dlopen()ed ones too.
    QProcessEnvironment env = withoutDisplay(config.Path());
    const QString loaded = config.Path() + u"loaded"_s;
    env.insert(u"LD_DEBUG"_s, u"files"_s);
    env.insert(u"LD_DEBUG_OUTPUT"_s, loaded);
    const Run r = run(QStringLiteral(TORVANE_EXE), arguments, env);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.out.startsWith(out), r.out.constData());

    QByteArray log;
    for (const QString& name : QDir(config.Path()).entryList({u"loaded.*"_s}, QDir::Files)) {
        QFile f(config.Path() + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        log += f.readAll();
    }
    QVERIFY2(log.contains("libQt6Core.so"), "the loader's log names no library");
    for (const QString& library : kWindowLibraries)
        QVERIFY2(!log.contains(library.toLatin1()), qPrintable(library + u" was loaded"_s));
}

void TestCommandSplit::windowRequestsGoToTheWindowInTheSameProcess_data()
{
    QTest::addColumn<QStringList>("arguments"); // "{folder}" is the fixture folder
    QTest::addColumn<bool>("display");

    QTest::newRow("no arguments") << QStringList {} << false;
    QTest::newRow("a folder") << QStringList {u"{folder}"_s} << false;
    QTest::newRow("files") << QStringList {u"{folder}a.txt"_s, u"{folder}b.txt"_s} << false;
    QTest::newRow("an error from a file manager, a display there") << QStringList {u"/no/such/folder"_s} << true;
}

void TestCommandSplit::windowRequestsGoToTheWindowInTheSameProcess()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);

    Layout layout(true);
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"a.txt"_s, "a"));
    QVERIFY(folder.AddFileWithText(u"b.txt"_s, "b"));
    arguments.replaceInStrings(u"{folder}"_s, folder.Path());
    QProcessEnvironment env = withoutDisplay(layout.root.Path() + u"config"_s);
    if (display)
        env.insert(u"DISPLAY"_s, u":99"_s);
    // QProcess hands the program pipes, never a terminal: as a file manager does.
    const Run r = run(layout.command, arguments, env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QStringList noted = layout.Noted();
    QVERIFY2(!noted.isEmpty(), "the window's executable was not started");
    // The same process (exec, not a child), the program's name as it was
    // given, then the arguments unchanged.
    QCOMPARE(noted.at(0), QString::number(r.pid));
    QCOMPARE(noted.mid(1), QStringList {layout.root.Path() + u"libexec/torvane/torvane-window"_s} + arguments);
}

void TestCommandSplit::aMissingWindowIsSaid()
{
    Layout layout(false);
    TempFolder folder;
    const Run r = run(layout.command, {folder.Path()}, withoutDisplay(layout.root.Path() + u"config"_s));
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(QString::fromUtf8(r.err),
        u"torvane: cannot start the window's program %1libexec/torvane/torvane-window: No such file or directory\n"_s
            .arg(layout.root.Path()));
    // The command line itself still works without it.
    QCOMPARE(run(layout.command, {u"--version"_s}, withoutDisplay(layout.root.Path() + u"config"_s)).exitCode, 0);
}

QTEST_GUILESS_MAIN(TestCommandSplit)
#include "tst_commandsplit.moc"
