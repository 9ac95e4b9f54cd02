#include "settings/globalsettings.h"

#include "common/rootguards.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Where the settings of a copy of the program live: its own Settings folder
// when that can be written, otherwise the user's configuration folder.
class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void choice_data();
    void choice();
    void readOnlySettingsFolderUsesTheUserFile();
    void defaultConfigFolderIsInTheHome();
    void firstWriteCreatesTheUserFolder();
    void missingUserFileGivesDefaultsAndWritesNothing();
    void portableFolderIsNeverCreated();

private:
    std::unique_ptr<TempFolder> m_home;
    QByteArray m_oldConfigHome;
    QByteArray m_oldHome;
};

void TestSettingsFile::init()
{
    m_home = std::make_unique<TempFolder>();
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    m_oldHome = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->PathOf(u"config"_s)));
}

void TestSettingsFile::cleanup()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    qputenv("HOME", m_oldHome);
    m_home.reset();
}

void TestSettingsFile::choice_data()
{
    QTest::addColumn<QString>("settingsEntry"); // "": none, "folder", "file"
    QTest::addColumn<bool>("portable");

    QTest::newRow("portable/writable-settings-folder") << u"folder"_s << true;
    QTest::newRow("installed/no-settings-folder") << QString() << false;
    QTest::newRow("installed/settings-is-a-file") << u"file"_s << false;
}

void TestSettingsFile::choice()
{
    QFETCH(QString, settingsEntry);
    QFETCH(bool, portable);

    TempFolder program;
    if (settingsEntry == u"folder")
        QVERIFY(program.AddFolder(u"Settings"_s));
    else if (settingsEntry == u"file")
        QVERIFY(program.AddFile(u"Settings"_s));

    const QString expected
        = portable ? program.PathOf(u"Settings/Settings.ini"_s) : m_home->PathOf(u"config/torvane/Settings.ini"_s);
    QCOMPARE(SettingsFileFor(program.Path().chopped(1)), expected);
    QCOMPARE(UserSettingsFile(), m_home->PathOf(u"config/torvane/Settings.ini"_s));
    // A portable copy keeps its other files (the rename history) beside its
    // settings; the per-user file has none there.
    QCOMPARE(PortableFolderOf(expected), portable ? program.PathOf(u"Settings"_s) : QString());
}

void TestSettingsFile::readOnlySettingsFolderUsesTheUserFile()
{
    TempFolder program;
    QVERIFY(program.AddFolder(u"Settings"_s));
    MountGuard mount;
    const QString reason = mount.MountTmpfs(program.PathOf(u"Settings"_s), "size=64k");
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    QCOMPARE(SettingsFileFor(program.Path().chopped(1)), program.PathOf(u"Settings/Settings.ini"_s));
    const QString readOnly = mount.RemountReadOnly();
    if (!readOnly.isEmpty())
        QSKIP(qPrintable(readOnly));
    QCOMPARE(SettingsFileFor(program.Path().chopped(1)), m_home->PathOf(u"config/torvane/Settings.ini"_s));
}

void TestSettingsFile::defaultConfigFolderIsInTheHome()
{
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_home->PathOf(u"home"_s)));
    QCOMPARE(UserSettingsFile(), m_home->PathOf(u"home/.config/torvane/Settings.ini"_s));
}

void TestSettingsFile::firstWriteCreatesTheUserFolder()
{
    const QString file = UserSettingsFile();
    QVERIFY(!QFileInfo::exists(m_home->PathOf(u"config"_s)));

    WriteSetting(u"General"_s, u"ApplyInSubFolder"_s, u"Y"_s, file);
    WriteSetting(u"General"_s, u"StartupFolder"_s, u"/srv/photos"_s, file);

    QCOMPARE(m_home->Contents(u"config/torvane/Settings.ini"_s),
        QByteArray("[General]\nApplyInSubFolder=Y\nStartupFolder=/srv/photos\n"));
    GlobalSettingsRecord record;
    ScriptedPrompter prompter;
    QVERIFY(LoadSettings(record, prompter, file));
    QCOMPARE(record.StartupFolder, u"/srv/photos"_s);
    QVERIFY(record.ApplyInSubFolder);
}

void TestSettingsFile::missingUserFileGivesDefaultsAndWritesNothing()
{
    GlobalSettingsRecord record;
    ScriptedPrompter prompter;
    QVERIFY(LoadSettings(record, prompter, UserSettingsFile()));
    QCOMPARE(record.MaxNumVal, qint16(9));
    QCOMPARE(record.MinAlphVal, u"a"_s);
    QCOMPARE(record.Style, quint8(1));
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(m_home->PathOf(u"config"_s)));
}

void TestSettingsFile::portableFolderIsNeverCreated()
{
    TempFolder program;
    const QString file = program.PathOf(u"Settings/Settings.ini"_s);
    WriteSetting(u"Settings"_s, u"MinNumVal"_s, u"3"_s, file);
    QVERIFY(!program.Exists(u"Settings"_s));
    QVERIFY(!QFileInfo::exists(m_home->PathOf(u"config"_s)));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
