#include "base/filesystemkind.h"

#include "common/tempfolder.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileSystemKind)

namespace {

// Three mounts as /proc/self/mountinfo lists them: the root, a FAT image
// through fusefat, an exFAT device through exfat-fuse (a plain fuseblk), and
// a share whose mount point and source hold a space.
const QByteArray kMountInfo
    = "22 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
      "50 22 0:44 / /media/card rw,nosuid,nodev - fuse.fusefat fusefat rw,user_id=0\n"
      "51 22 7:0 / /media/stick rw,nosuid shared:7 master:2 - fuseblk /dev/loop0 rw,blksize=4096\n"
      "52 22 0:61 / /mnt/my\\040share rw - cifs //server/my\\040files rw,vers=3.1.1\n";

} // namespace

class TestFileSystemKind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byMagic_data();
    void byMagic();
    void byTypeName_data();
    void byTypeName();
    void mountOfDevice_data();
    void mountOfDevice();
    void whatEachKindHolds_data();
    void whatEachKindHolds();
    void localFolderIsNoWindowsDisk();
};

void TestFileSystemKind::byMagic_data()
{
    QTest::addColumn<qulonglong>("magic");
    QTest::addColumn<FileSystemKind>("kind");
    QTest::newRow("ext4") << 0xEF53ULL << FileSystemKind::Ext4;
    QTest::newRow("f2fs") << 0xF2F52010ULL << FileSystemKind::F2fs;
    QTest::newRow("vfat and msdos") << 0x4D44ULL << FileSystemKind::Vfat;
    QTest::newRow("exfat") << 0x2011BAB0ULL << FileSystemKind::Exfat;
    QTest::newRow("ntfs3") << 0x7366746EULL << FileSystemKind::Ntfs3;
    QTest::newRow("ntfs, the old driver") << 0x5346544EULL << FileSystemKind::Ntfs3;
    QTest::newRow("cifs") << 0xFF534D42ULL << FileSystemKind::Cifs;
    QTest::newRow("smb3") << 0xFE534D42ULL << FileSystemKind::Cifs;
    QTest::newRow("tmpfs") << 0x01021994ULL << FileSystemKind::Other;
    QTest::newRow("fuse: its mount tells") << 0x65735546ULL << FileSystemKind::Other;
}

void TestFileSystemKind::byMagic()
{
    QFETCH(qulonglong, magic);
    QFETCH(FileSystemKind, kind);
    QCOMPARE(KindOfMagic(magic), kind);
    QCOMPARE(IsFuseMagic(magic), magic == 0x65735546ULL);
}

void TestFileSystemKind::byTypeName_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("fuse");
    QTest::addColumn<FileSystemKind>("kind");
    QTest::newRow("fuse/fusefat") << QByteArray("fusefat") << true << FileSystemKind::Vfat;
    QTest::newRow("fuse/exfat") << QByteArray("exfat") << true << FileSystemKind::Exfat;
    QTest::newRow("fuse/exfat-fuse") << QByteArray("exfat-fuse") << true << FileSystemKind::Exfat;
    QTest::newRow("fuse/ntfs-3g") << QByteArray("ntfs-3g") << true << FileSystemKind::NtfsFuse;
    QTest::newRow("fuse/a device signed ntfs is read by ntfs-3g")
        << QByteArray("ntfs") << true << FileSystemKind::NtfsFuse;
    QTest::newRow("fuse/a device signed vfat") << QByteArray("vfat") << true << FileSystemKind::Vfat;
    QTest::newRow("fuse/sshfs") << QByteArray("sshfs") << true << FileSystemKind::Other;
    QTest::newRow("fuse/an ext4 image is no casefold folder") << QByteArray("ext4") << true << FileSystemKind::Other;
    QTest::newRow("fuse/nothing read from the device") << QByteArray() << true << FileSystemKind::Other;
    QTest::newRow("kernel/ntfs3") << QByteArray("ntfs3") << false << FileSystemKind::Ntfs3;
    QTest::newRow("kernel/smb3") << QByteArray("smb3") << false << FileSystemKind::Cifs;
    QTest::newRow("kernel/ext3") << QByteArray("ext3") << false << FileSystemKind::Ext4;
}

void TestFileSystemKind::byTypeName()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, fuse);
    QFETCH(FileSystemKind, kind);
    QCOMPARE(KindOfTypeName(type, fuse), kind);
}

void TestFileSystemKind::mountOfDevice_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("root") << 254 << 1 << true << QByteArray("ext4") << QByteArray("/dev/vda1");
    QTest::newRow("fusefat names its subtype")
        << 0 << 44 << true << QByteArray("fuse.fusefat") << QByteArray("fusefat");
    QTest::newRow("fuseblk after optional fields")
        << 7 << 0 << true << QByteArray("fuseblk") << QByteArray("/dev/loop0");
    QTest::newRow("escaped space in the source")
        << 0 << 61 << true << QByteArray("cifs") << QByteArray("//server/my files");
    QTest::newRow("0:4 is not 0:44") << 0 << 4 << false << QByteArray() << QByteArray();
    QTest::newRow("a device no entry has") << 8 << 17 << false << QByteArray() << QByteArray();
}

void TestFileSystemKind::mountOfDevice()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, found);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, source);
    const std::optional<MountTypeAndSource> mount = MountOfDevice(kMountInfo, makedev(major, minor));
    QCOMPARE(mount.has_value(), found);
    if (found) {
        QCOMPARE(mount->Type, type);
        QCOMPARE(mount->Source, source);
    }
}

void TestFileSystemKind::whatEachKindHolds_data()
{
    QTest::addColumn<FileSystemKind>("kind");
    QTest::addColumn<bool>("foldsCase");
    QTest::addColumn<bool>("windowsNames");
    QTest::newRow("vfat") << FileSystemKind::Vfat << true << true;
    QTest::newRow("exfat") << FileSystemKind::Exfat << true << true;
    QTest::newRow("ntfs3") << FileSystemKind::Ntfs3 << true << true;
    QTest::newRow("cifs") << FileSystemKind::Cifs << true << true;
    QTest::newRow("ntfs-3g keeps the case as written") << FileSystemKind::NtfsFuse << false << true;
    QTest::newRow("ext4: by each folder's attribute") << FileSystemKind::Ext4 << false << false;
    QTest::newRow("f2fs: by each folder's attribute") << FileSystemKind::F2fs << false << false;
    QTest::newRow("other") << FileSystemKind::Other << false << false;
}

void TestFileSystemKind::whatEachKindHolds()
{
    QFETCH(FileSystemKind, kind);
    QFETCH(bool, foldsCase);
    QFETCH(bool, windowsNames);
    QCOMPARE(FoldsCase(kind), foldsCase);
    QCOMPARE(HoldsWindowsNamesOnly(kind), windowsNames);
}

void TestFileSystemKind::localFolderIsNoWindowsDisk()
{
    // The temporary folder lies on the machine's own disk (or a tmpfs).
    TempFolder dir;
    const int fd = ::open(QFile::encodeName(dir.Path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const FileSystemKind kind = FileSystemKindOf(fd);
    ::close(fd);
    QVERIFY(!HoldsWindowsNamesOnly(kind));
    QCOMPARE(FileSystemKindOf(-1), FileSystemKind::Other);
}

QTEST_GUILESS_MAIN(TestFileSystemKind)
#include "tst_filesystemkind.moc"
