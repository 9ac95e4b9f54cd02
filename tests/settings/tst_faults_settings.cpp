// Settings files a user or a broken disk may leave: binary, huge, with very
// long lines, duplicated sections and keys, odd line ends; and a settings
// path that is read-only, full, a folder, a pipe, a link or a file with
// other names. Loading never crashes, never hangs and needs little memory;
// writing a key never destroys another key or section, keeps the owner,
// mode and links of the file it lands in, and a write the disk refuses
// leaves the old file whole.

#include "common/childprocess.h"
#include "common/disksnapshot.h"
#include "common/rootguards.h"
#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "settings/globalsettings.h"

#include <QtTest>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

template <qsizetype N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

// The fields that the rows below touch, in one line.
QString summary(const GlobalSettingsRecord& r)
{
    return u"%1 %2 %3 %4 style=%5 fore=%6 sub=%7 startup=%8"_s.arg(r.MinNumVal)
        .arg(r.MaxNumVal)
        .arg(r.MinAlphVal, r.MaxAlphVal)
        .arg(r.Style)
        .arg(r.ForeColor)
        .arg(r.ApplyInSubFolder ? u"Y"_s : u"N"_s)
        .arg(r.StartupFolder.size() > 20 ? u"%1x%2"_s.arg(r.StartupFolder.at(0)).arg(r.StartupFolder.size())
                                         : r.StartupFolder);
}

const QString kDefaults = u"0 9 a z style=1 fore=-2147483640 sub=N startup="_s;

// Megabytes of lines that are no section and no key.
QByteArray junk(int lines)
{
    QByteArray out;
    out.reserve(lines * 80);
    for (int i = 0; i < lines; ++i)
        out += "junk line " + QByteArray::number(i) + raw(" \xFF\x00\x01 [not a section\n");
    return out;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Lines of "keyN=value" up to about bytes, as a hand-grown file holds them.
bool writeKeyLines(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (int i = 0; block.size() < 1024 * 1024; ++i)
        block += "k" + QByteArray::number(i) + "=v\n";
    for (qint64 written = 0; written < bytes; written += block.size()) {
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

// Owner, group, mode, link count and inode of the file a path leads to.
QString ownership(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return u"missing"_s;
    return u"uid=%1 gid=%2 mode=%3 links=%4 inode=%5"_s.arg(st.st_uid)
        .arg(st.st_gid)
        .arg(st.st_mode & 07777, 0, 8)
        .arg(st.st_nlink)
        .arg(st.st_ino);
}

constexpr int kNobody = 65534;
constexpr int kDecoyOwner = 1234;

int chownToNobody(const char* path, const struct stat*, int, FTW*)
{
    return ::lchown(path, kNobody, kNobody);
}

// The nine keys the preferences dialog writes on OK.
void writePreferences(const QString& path)
{
    for (const char* key :
        {"BackPicture", "Style", "ForeColor", "ForeColorSel", "BackColor", "BackColorSel", "GridColor"})
        WriteSetting(u"Grid"_s, QLatin1String(key), std::strcmp(key, "Style") == 0 ? u"3"_s : u"255"_s, path);
    WriteSetting(u"General"_s, u"StartupFolder"_s, u"/srv/"_s, path);
    WriteSetting(u"General"_s, u"ApplyInSubFolder"_s, u"Y"_s, path);
}

const QString kAfterPreferences = u"1 8 a z style=3 fore=255 sub=Y startup=/srv/"_s;
const QByteArray kBeforePreferences = "[Settings]\nMinNumVal=1\nMaxNumVal=8\n";

} // namespace

class TestFaultsSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadNeverCrashes_data();
    void loadNeverCrashes();
    void loadOfAPathThatIsNoFile_data();
    void loadOfAPathThatIsNoFile();
    void writeKeepsEverythingElse_data();
    void writeKeepsEverythingElse();
    void writeRefusedByTheDisk_data();
    void writeRefusedByTheDisk();
    void writeWhereTheFolderTakesNoNewFile_data();
    void writeWhereTheFolderTakesNoNewFile();
    void writeKeepsOwnerModeAndLinks_data();
    void writeKeepsOwnerModeAndLinks();
    void hugeFileIsRefusedWithoutACrash();
    void largeFileLoadsInLittleMemory();
};

void TestFaultsSettings::loadNeverCrashes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("fields"); // when it loads
    QTest::addColumn<QString>("message"); // when it does not

    const QByteArray longValue = "[General]\nStartupFolder=" + QByteArray(100000, 'p') + "\n";
    QTest::newRow("binary/an image file: defaults, no message")
        << raw("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x01\x00\xff\xfe[\x01=\x02\n\x00") << true << kDefaults
        << QString();
    QTest::newRow("binary/keys among binary lines are still read")
        << raw("\x00\xff\n[Settings]\nMinNumVal=3\n\xff\xfe=\x00\n[General]\nApplyInSubFolder=Y\n") << true
        << u"3 9 a z style=1 fore=-2147483640 sub=Y startup="_s << QString();
    QTest::newRow("huge/8 MB of junk before the keys: read")
        << (junk(200000) + "[Settings]\nMaxNumVal=7\n") << true << u"0 7 a z style=1 fore=-2147483640 sub=N startup="_s
        << QString();
    QTest::newRow("long-line/a 100,000-character folder: its first 499 characters")
        << longValue << true << u"0 9 a z style=1 fore=-2147483640 sub=N startup=px499"_s << QString();
    QTest::newRow("long-line/a 100,000-character junk line before the section")
        << (QByteArray(100000, '[') + "\n[Grid]\nStyle=4\n") << true
        << u"0 9 a z style=4 fore=-2147483640 sub=N startup="_s << QString();
    QTest::newRow("duplicates/the first section and the first key count")
        << raw("[Settings]\nMinNumVal=2\nMinNumVal=7\n[Grid]\nStyle=3\n[Settings]\nMinNumVal=5\nMaxNumVal=6\n") << true
        << u"2 9 a z style=3 fore=-2147483640 sub=N startup="_s << QString();
    QTest::newRow("no-trailing-newline/the last key is read")
        << raw("[General]\nApplyInSubFolder=Y") << true << u"0 9 a z style=1 fore=-2147483640 sub=Y startup="_s
        << QString();
    QTest::newRow("crlf/no carriage return in the values")
        << raw("[Settings]\r\nMinAlphVal=b\r\nMaxAlphVal=q\r\n[General]\r\nStartupFolder=/srv/\r\n") << true
        << u"0 9 b q style=1 fore=-2147483640 sub=N startup=/srv/"_s << QString();
    QTest::newRow("cr-only/one long line without keys: defaults")
        << raw("[Settings]\rMinNumVal=3\r") << true << kDefaults << QString();
    QTest::newRow("bom/the first section is found")
        << raw("\xEF\xBB\xBF[Settings]\nMinNumVal=4\n") << true << u"4 9 a z style=1 fore=-2147483640 sub=N startup="_s
        << QString();
    QTest::newRow("empty/defaults") << QByteArray() << true << kDefaults << QString();
    QTest::newRow("bad-number/a binary colour stops the start with the message")
        << raw("[Grid]\nForeColor=\x01\xff\n") << false << QString()
        << u"Error occured while reading setting parameters.\r\n\r\nThe value of ForeColor is not a number."_s;
    QTest::newRow("bad-number/a 100,000-digit colour: its 17 digits are out of range")
        << QByteArray("[Grid]\nForeColor=" + QByteArray(100000, '9') + "\n") << false << QString()
        << u"Error occured while reading setting parameters.\r\n\r\nThe value of ForeColor is out of range."_s;
    QTest::newRow("long-number/a 100,000-digit style: its first two digits")
        << QByteArray("[Grid]\nStyle=" + QByteArray(100000, '9') + "\n") << true
        << u"0 9 a z style=99 fore=-2147483640 sub=N startup="_s << QString();
}

void TestFaultsSettings::loadNeverCrashes()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(QString, fields);
    QFETCH(QString, message);

    TempFolder dir;
    const QString path = dir.PathOf(u"Settings.ini"_s);
    QVERIFY(writeFile(path, content));
    GlobalSettingsRecord record;
    ScriptedPrompter ask;
    QCOMPARE(LoadSettings(record, ask, path), loads);
    if (loads) {
        QCOMPARE(summary(record), fields);
        QCOMPARE(ask.messages.size(), 0);
    } else {
        QCOMPARE(ask.messages.size(), 1);
        QCOMPARE(ask.LastText(), message);
    }
    QCOMPARE(readFile(path), content); // reading never writes
}

void TestFaultsSettings::loadOfAPathThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saved"); // whether a write then holds; otherwise the path is left as it was
    QTest::newRow("folder/a folder named Settings.ini: defaults, the folder untouched") << u"folder"_s << false;
    QTest::newRow("fifo/a named pipe: defaults, no hang") << u"fifo"_s << false;
    QTest::newRow("link-to-zero/a link to /dev/zero: defaults, no endless read") << u"zero"_s << false;
    QTest::newRow("link/a link to a settings file: read and written through, the link stays") << u"link"_s << true;
    QTest::newRow("dangling-link/defaults; a write creates the link's target") << u"dangling"_s << true;
    QTest::newRow("link-loop/defaults; a write puts a file in the broken link's place") << u"loop"_s << true;
}

void TestFaultsSettings::loadOfAPathThatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, saved);
    TempFolder dir;
    const QString path = dir.PathOf(u"Settings.ini"_s);
    const QByteArray p = QFile::encodeName(path);
    QString loaded = kDefaults;
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeFile(path + u"/inner"_s, "[Settings]\nMinNumVal=4\n"));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(p.constData(), 0644), 0);
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    } else if (kind == u"link") {
        QVERIFY(writeFile(dir.PathOf(u"real.ini"_s), "[Settings]\nMaxNumVal=6\n"));
        QVERIFY(QFile::link(dir.PathOf(u"real.ini"_s), path));
        loaded = u"0 6 a z style=1 fore=-2147483640 sub=N startup="_s;
    } else if (kind == u"loop") {
        QVERIFY(QFile::link(path, path));
    } else {
        QVERIFY(QFile::link(dir.PathOf(u"gone.ini"_s), path));
    }

    const DiskSnapshot before = DiskSnapshot::Take(dir.Path());
    GlobalSettingsRecord record;
    ScriptedPrompter ask;
    QVERIFY(LoadSettings(record, ask, path));
    QCOMPARE(summary(record), loaded);
    WriteSetting(u"Settings"_s, u"MinNumVal"_s, u"5"_s, path);
    if (!saved) {
        const DiskSnapshot after = DiskSnapshot::Take(dir.Path());
        QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
        QCOMPARE(after.Names(), before.Names());
        return;
    }
    QVERIFY(LoadSettings(record, ask, path));
    QString written = loaded;
    written[0] = u'5'; // MinNumVal
    QCOMPARE(summary(record), written);
    QCOMPARE(QFileInfo(path).isSymLink(), kind != u"loop");
}

void TestFaultsSettings::writeKeepsEverythingElse_data()
{
    // Both dialogs' writes end with MinNumVal=3 (limits) and
    // ApplyInSubFolder=Y (preferences); everything else must stay.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("binary/junk kept byte for byte, sections appended")
        << raw("\x00\xff\xfe\n\x89PNG\r\n")
        << raw("\x00\xff\xfe\n\x89PNG\r\n[Settings]\nMinNumVal=3\n[General]\nApplyInSubFolder=Y\n");
    QTest::newRow("duplicates/the first key of the first section is replaced, the rest kept")
        << raw("[Settings]\nMinNumVal=2\nMinNumVal=7\n[General]\nX=1\n[Settings]\nMinNumVal=5\n")
        << raw("[Settings]\nMinNumVal=3\nMinNumVal=7\n[General]\nX=1\nApplyInSubFolder=Y\n[Settings]\nMinNumVal=5\n");
    QTest::newRow("no-trailing-newline/the last line is ended before the new one") << raw(
        "[Settings]\nMaxNumVal=8") << raw("[Settings]\nMaxNumVal=8\nMinNumVal=3\n[General]\nApplyInSubFolder=Y\n");
    QTest::newRow("crlf/new lines get CRLF too")
        << raw("[General]\r\nStartupFolder=/srv/\r\n[Settings]\r\nMinNumVal=0\r\n")
        << raw("[General]\r\nStartupFolder=/srv/\r\nApplyInSubFolder=Y\r\n[Settings]\r\nMinNumVal=3\r\n");
    QTest::newRow("comments/kept where they are")
        << raw("; written by hand\n[Settings]\n# old: MinNumVal=1\nMinNumVal=0 ; zero\n\n[Other]\nk=v\n")
        << raw("; written by hand\n[Settings]\n# old: "
               "MinNumVal=1\nMinNumVal=3\n\n[Other]\nk=v\n[General]\nApplyInSubFolder=Y\n");
    const QByteArray longLine = "[Other]\nLong=" + QByteArray(100000, 'L') + "\n";
    QTest::newRow("long-line/a 100,000-character value of another key kept")
        << longLine << QByteArray(longLine + "[Settings]\nMinNumVal=3\n[General]\nApplyInSubFolder=Y\n");
    const QByteArray huge = junk(200000);
    QTest::newRow("huge/8 MB kept, keys appended")
        << QByteArray(huge + "[General]\nApplyInSubFolder=N\n")
        << QByteArray(huge + "[General]\nApplyInSubFolder=Y\n[Settings]\nMinNumVal=3\n");
}

void TestFaultsSettings::writeKeepsEverythingElse()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);

    TempFolder dir;
    const QString path = dir.PathOf(u"Settings.ini"_s);
    QVERIFY(writeFile(path, content));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    WriteSetting(u"Settings"_s, u"MinNumVal"_s, u"3"_s, path);
    WriteSetting(u"General"_s, u"ApplyInSubFolder"_s, u"Y"_s, path);
    QVERIFY(readFile(path) == expected);
    QCOMPARE(QFile::permissions(path),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(dir.Names(), QStringList {u"Settings.ini"_s}); // no temporary file left
}

void TestFaultsSettings::writeRefusedByTheDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("immutable-file/the dialog closes, the file is unchanged") << u"immutable-file"_s;
    QTest::newRow("read-only-mount/the file is unchanged") << u"read-only-mount"_s;
    QTest::newRow("full-disk/the old file stays whole, no half-written file") << u"full-disk"_s;
}

void TestFaultsSettings::writeRefusedByTheDisk()
{
    QFETCH(QString, kind);

    TempFolder dir;
    const QString settingsDir = dir.PathOf(u"Settings"_s);
    QVERIFY(QDir().mkdir(settingsDir));
    const QString path = settingsDir + u"/Settings.ini"_s;
    MountGuard mount;
    ImmutableGuard immutable;
    if (kind == u"read-only-mount" || kind == u"full-disk") {
        if (const QString reason = mount.MountTmpfs(settingsDir, kind == u"full-disk" ? "size=64k" : "size=1m");
            !reason.isEmpty())
            QSKIP(qPrintable(reason));
    }
    const QByteArray content = raw("[Settings]\nMinNumVal=1\nMaxNumVal=8\n[General]\nStartupFolder=/srv/\n");
    QVERIFY(writeFile(path, content));

    QString reason;
    if (kind == u"immutable-file")
        reason = immutable.Set(path);
    else if (kind == u"read-only-mount")
        reason = mount.RemountReadOnly();
    else
        QVERIFY(fillUp(settingsDir + u"/.filler"_s));
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));

    const DiskSnapshot before = DiskSnapshot::Take(settingsDir);
    // The preferences dialog writes all nine of its keys; each write fails.
    WriteSetting(u"Grid"_s, u"BackPicture"_s, u"/p.bmp"_s, path);
    WriteSetting(u"Grid"_s, u"Style"_s, u"3"_s, path);
    WriteSetting(u"Grid"_s, u"ForeColor"_s, QString(2000, u'9'), path);
    WriteSetting(u"General"_s, u"StartupFolder"_s, QString(30000, u'/'), path);
    WriteSetting(u"General"_s, u"ApplyInSubFolder"_s, u"Y"_s, path);
    const DiskSnapshot after = DiskSnapshot::Take(settingsDir);

    QCOMPARE(DiskSnapshot::LostOrReplaced(before, after), QString());
    QCOMPARE(after.Names(), before.Names());
    QVERIFY(readFile(path) == content);
    GlobalSettingsRecord record;
    ScriptedPrompter ask;
    QVERIFY(LoadSettings(record, ask, path));
    QCOMPARE(summary(record), u"1 8 a z style=1 fore=-2147483640 sub=N startup=/srv/"_s);
}

void TestFaultsSettings::writeWhereTheFolderTakesNoNewFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("immutable-folder/chattr +i on the folder: the file is written in place") << u"immutable"_s;
    QTest::newRow("read-only-folder/mode r-x, the file writable: written in place") << u"read-only"_s;
}

void TestFaultsSettings::writeWhereTheFolderTakesNoNewFile()
{
    // The replacement needs a new file beside the old one; where the folder
    // refuses it, the old file is written in place and keeps its inode.
    QFETCH(QString, kind);
    TempFolder dir;
    const QString settingsDir = dir.PathOf(u"Settings"_s);
    QVERIFY(QDir().mkdir(settingsDir));
    const QString path = settingsDir + u"/Settings.ini"_s;
    QVERIFY(writeFile(path, kBeforePreferences));
    // Mode bits do not stop root: then the write runs as user nobody, who
    // owns the folder and the file.
    const bool asNobody = kind == u"read-only" && ::geteuid() == 0;
    if (asNobody)
        QCOMPARE(::nftw(QFile::encodeName(dir.Path()).constData(), chownToNobody, 16, FTW_PHYS), 0);
    const QString owned = ownership(path);

    ImmutableGuard immutable;
    if (kind == u"immutable") {
        if (const QString reason = immutable.Set(settingsDir); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        writePreferences(path);
    } else {
        QCOMPARE(::chmod(QFile::encodeName(settingsDir).constData(), 0555), 0);
        const QString report = RunInChild(
            [&] {
                writePreferences(path);
                return QByteArray("done");
            },
            ChildOptions {0, asNobody ? kNobody : -1});
        ::chmod(QFile::encodeName(settingsDir).constData(), 0755);
        QCOMPARE(report, u"done"_s);
    }

    GlobalSettingsRecord record;
    ScriptedPrompter ask;
    QVERIFY(LoadSettings(record, ask, path));
    QCOMPARE(summary(record), kAfterPreferences);
    QCOMPARE(ownership(path), owned); // the same inode, owner and mode
    QCOMPARE(QDir(settingsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {u"Settings.ini"_s});
}

void TestFaultsSettings::writeKeepsOwnerModeAndLinks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("needsRoot"); // to give a file to another user
    QTest::newRow("hard-link/a second name: written in place, both names see it") << u"hard-link"_s << false;
    QTest::newRow("other-owner/a file of uid 1234, mode 0640: replaced, owner, group and mode kept")
        << u"other-owner"_s << true;
    QTest::newRow("link-to-decoy/a link to a file of uid 1234 with a second name: the file keeps all")
        << u"link-to-decoy"_s << true;
    QTest::newRow("set-group-id/mode 02664 kept") << u"setgid"_s << false;
}

void TestFaultsSettings::writeKeepsOwnerModeAndLinks()
{
    QFETCH(QString, kind);
    QFETCH(bool, needsRoot);
    if (needsRoot && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");

    TempFolder dir;
    const QString path = dir.PathOf(u"Settings.ini"_s);
    // The file the writes land in, and its other name when it has one.
    const QString target = kind == u"link-to-decoy" ? dir.PathOf(u"decoy.ini"_s) : path;
    const QString otherName = dir.PathOf(u"other-name.ini"_s);
    QVERIFY(writeFile(target, kBeforePreferences));
    if (kind == u"link-to-decoy")
        QVERIFY(QFile::link(target, path));
    if (kind == u"hard-link" || kind == u"link-to-decoy")
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(otherName).constData()), 0);
    const QByteArray t = QFile::encodeName(target);
    if (needsRoot)
        QCOMPARE(::chown(t.constData(), kDecoyOwner, kDecoyOwner), 0);
    QCOMPARE(::chmod(t.constData(), kind == u"setgid" ? 02664 : 0640), 0);
    const QString owned = ownership(target);

    writePreferences(path);

    GlobalSettingsRecord record;
    ScriptedPrompter ask;
    QVERIFY(LoadSettings(record, ask, path));
    QCOMPARE(summary(record), kAfterPreferences);
    const bool inPlace = kind == u"hard-link" || kind == u"link-to-decoy";
    // Owner, group, mode and links always; the inode too where other names share it.
    QCOMPARE(ownership(target).section(u' ', 0, inPlace ? 4 : 3), owned.section(u' ', 0, inPlace ? 4 : 3));
    if (inPlace)
        QCOMPARE(readFile(otherName), readFile(target));
    QCOMPARE(QFileInfo(path).isSymLink(), kind == u"link-to-decoy");
    QStringList names {u"Settings.ini"_s};
    if (inPlace)
        names << u"other-name.ini"_s;
    if (kind == u"link-to-decoy")
        names << u"decoy.ini"_s;
    names.sort();
    QCOMPARE(dir.Names(), names); // no temporary file left
}

void TestFaultsSettings::hugeFileIsRefusedWithoutACrash()
{
    // 300 MB of key lines: the load message, no crash, and the file is not
    // rewritten; in a child whose address space allows 256 MB more than it
    // has, so that reading the file whole would fail there.
    TempFolder dir;
    const QString path = dir.PathOf(u"Settings.ini"_s);
    QVERIFY(writeKeyLines(path, 300LL * 1024 * 1024));
    const QString owned = ownership(path);
    const qint64 size = QFileInfo(path).size();
    const QDateTime modified = QFileInfo(path).lastModified();

    const QString report = RunInChild(
        [&] {
            GlobalSettingsRecord record;
            ScriptedPrompter ask;
            const bool loaded = LoadSettings(record, ask, path);
            writePreferences(path);
            return (u"%1|%2|%3"_s.arg(loaded).arg(ask.messages.size()).arg(ask.LastText())).toUtf8();
        },
        ChildOptions {256LL * 1024 * 1024, -1});

    QCOMPARE(report,
        u"0|1|Error occured while reading setting parameters.\r\n\r\nThe settings file is larger than 16 MB."_s);
    QCOMPARE(ownership(path), owned);
    QCOMPARE(QFileInfo(path).size(), size);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

void TestFaultsSettings::largeFileLoadsInLittleMemory()
{
    // 15 MB of short key lines (a million lines and more) with the real keys
    // at the end: loaded, and written, with 8 times the file's size of
    // address space to spare.
    TempFolder dir;
    const QString path = dir.PathOf(u"Settings.ini"_s);
    QVERIFY(writeKeyLines(path, 15LL * 1024 * 1024 - 2 * 1024 * 1024));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        QVERIFY(f.write(kBeforePreferences + "[Grid]\nStyle=3\n") > 0);
    }
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size < 16 * 1024 * 1024); // below the bound

    const QString report = RunInChild(
        [&] {
            GlobalSettingsRecord record;
            ScriptedPrompter ask;
            const bool loaded = LoadSettings(record, ask, path);
            WriteSetting(u"General"_s, u"ApplyInSubFolder"_s, u"Y"_s, path);
            GlobalSettingsRecord again;
            const bool reloaded = LoadSettings(again, ask, path);
            return (u"%1 %2 %3|%4|%5"_s.arg(loaded)
                        .arg(reloaded)
                        .arg(ask.messages.size())
                        .arg(summary(record), summary(again)))
                .toUtf8();
        },
        ChildOptions {8 * size, -1});

    QCOMPARE(report,
        u"1 1 0|1 8 a z style=3 fore=-2147483640 sub=N startup=|1 8 a z style=3 fore=-2147483640 sub=Y startup="_s);
    QCOMPARE(QFileInfo(path).size(), size + qint64(std::strlen("[General]\nApplyInSubFolder=Y\n")));
}

QTEST_GUILESS_MAIN(TestFaultsSettings)
#include "tst_faults_settings.moc"
