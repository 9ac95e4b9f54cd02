#include "rules/safenames.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FileSystemKind)

namespace {

// Every device name Windows reserves, as written in the table below.
const QStringList kReserved {u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s, u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s,
    u"COM5"_s, u"COM6"_s, u"COM7"_s, u"COM8"_s, u"COM9"_s, u"LPT1"_s, u"LPT2"_s, u"LPT3"_s, u"LPT4"_s, u"LPT5"_s,
    u"LPT6"_s, u"LPT7"_s, u"LPT8"_s, u"LPT9"_s};

const QString kGrin = u"\U0001F600"_s; // four bytes in UTF-8, two UTF-16 units

} // namespace

class TestSafeNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makeSafe_data();
    void makeSafe();
    void reservedNames_data();
    void reservedNames();
    void faultsByKind_data();
    void faultsByKind();
};

void TestSafeNames::makeSafe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");

    QTest::newRow("plain/unchanged") << u"Holiday 2024 - 01.jpg"_s << u"Holiday 2024 - 01.jpg"_s;
    QTest::newRow("plain/beyond ASCII unchanged") << u"Dvořák Москва.flac"_s << u"Dvořák Москва.flac"_s;
    QTest::newRow("plain/a leading dot stays") << u".hidden"_s << u".hidden"_s;
    QTest::newRow("plain/empty stays empty") << QString() << QString();
    QTest::newRow("forbidden/<") << u"a<b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/>") << u"a>b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/:") << u"a:b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/\"") << u"a\"b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/backslash") << u"a\\b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/|") << u"a|b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/?") << u"a?b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/*") << u"a*b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/slash") << u"a/b.txt"_s << u"a_b.txt"_s;
    QTest::newRow("forbidden/each one in a row") << u"<>:\"\\|?*"_s << u"________"_s;
    QTest::newRow("control/NUL") << u"a"_s + QChar(0) + u"b"_s << u"a_b"_s;
    QTest::newRow("control/U+0001") << u"a\u0001b"_s << u"a_b"_s;
    QTest::newRow("control/tab") << u"a\tb"_s << u"a_b"_s;
    QTest::newRow("control/newline") << u"a\nb"_s << u"a_b"_s;
    QTest::newRow("control/U+001F") << u"a\u001Fb"_s << u"a_b"_s;
    QTest::newRow("control/DEL is allowed") << u"a\u007Fb"_s << u"a\u007Fb"_s;
    QTest::newRow("trailing/a dot") << u"a.txt."_s << u"a.txt"_s;
    QTest::newRow("trailing/a space") << u"a.txt "_s << u"a.txt"_s;
    QTest::newRow("trailing/dots and spaces mixed") << u"a. . ."_s << u"a"_s;
    QTest::newRow("trailing/inside the name stays") << u"a. b .txt"_s << u"a. b .txt"_s;
    QTest::newRow("trailing/a forbidden character at the end becomes _ and stays") << u"what?"_s << u"what_"_s;
    QTest::newRow("trailing/only dots leave nothing") << u"..."_s << QString();
    QTest::newRow("reserved/a space before the extension") << u"CON .txt"_s << u"CON_ .txt"_s;
    QTest::newRow("reserved/after dropping the trailing dot") << u"nul."_s << u"nul_"_s;
    QTest::newRow("reserved/superscript one") << u"COM\u00B9.txt"_s << u"COM\u00B9_.txt"_s;
    QTest::newRow("reserved/superscript three") << u"lpt\u00B3"_s << u"lpt\u00B3_"_s;
    QTest::newRow("not-reserved/longer word") << u"CONSOLE.txt"_s << u"CONSOLE.txt"_s;
    QTest::newRow("not-reserved/COM0") << u"COM0.txt"_s << u"COM0.txt"_s;
    QTest::newRow("not-reserved/COM10") << u"COM10"_s << u"COM10"_s;
    QTest::newRow("not-reserved/LPT alone") << u"LPT.txt"_s << u"LPT.txt"_s;
    QTest::newRow("not-reserved/in the middle") << u"my CON.txt"_s << u"my CON.txt"_s;
    QTest::newRow("not-reserved/after the first dot") << u"a.CON"_s << u"a.CON"_s;
    QTest::newRow("length/255 units kept") << QString(255, u'a') << QString(255, u'a');
    QTest::newRow("length/256 units cut to 255") << QString(256, u'a') << QString(255, u'a');
    QTest::newRow("length/a four-byte character across the cut is left out whole")
        << QString(254, u'a') + kGrin << QString(254, u'a');
    QTest::newRow("length/a four-byte character before the cut is kept whole")
        << QString(251, u'a') + kGrin + u"b"_s << QString(251, u'a') + kGrin;
    QTest::newRow("length/255 units but 257 bytes: cut to 255 bytes")
        << QString(253, u'a') + kGrin << QString(253, u'a');
    QTest::newRow("length/four-byte characters only") << kGrin.repeated(130) << kGrin.repeated(63);
    QTest::newRow("length/a letter with its accent is not split")
        << QString(254, u'a') + u"e\u0301"_s << QString(254, u'a');
    QTest::newRow("length/the extension is kept") << QString(300, u'a') + u".jpeg"_s << QString(250, u'a') + u".jpeg"_s;
    QTest::newRow("length/a space at the cut is dropped") << QString(254, u'a') + u" bbb"_s << QString(254, u'a');
    QTest::newRow("all/forbidden, reserved and trailing at once") << u"Con.a:b. "_s << u"Con_.a_b"_s;
}

void TestSafeNames::makeSafe()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    const QString made = MakeSafeName(name);
    QCOMPARE(made, safe);
    QCOMPARE(MakeSafeName(made), made); // safe already: left as it is
    QCOMPARE(ForeignNameFaultOf(FileSystemKind::Vfat, made), ForeignNameFault::None);
}

void TestSafeNames::reservedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    for (const QString& word : kReserved) {
        const QString lower = word.toLower();
        const QString mixed = word.left(1) + lower.mid(1);
        QTest::addRow("%s/alone", qPrintable(word)) << word << word + u"_"_s;
        QTest::addRow("%s/with an extension", qPrintable(word)) << word + u".txt"_s << word + u"_.txt"_s;
        QTest::addRow("%s/lower case, two extensions", qPrintable(word))
            << lower + u".tar.gz"_s << lower + u"_.tar.gz"_s;
        QTest::addRow("%s/mixed case", qPrintable(word)) << mixed + u".Jpg"_s << mixed + u"_.Jpg"_s;
    }
}

void TestSafeNames::reservedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(MakeSafeName(name), safe);
    QCOMPARE(ForeignNameFaultOf(FileSystemKind::Exfat, name), ForeignNameFault::ReservedName);
}

void TestSafeNames::faultsByKind_data()
{
    QTest::addColumn<FileSystemKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("vfat/a colon") << FileSystemKind::Vfat << u"10:30.jpg"_s
                                  << u"':' is not allowed on this file system"_s;
    QTest::newRow("exfat/a question mark")
        << FileSystemKind::Exfat << u"why?.txt"_s << u"'?' is not allowed on this file system"_s;
    QTest::newRow("ntfs3/a star") << FileSystemKind::Ntfs3 << u"a*.txt"_s
                                  << u"'*' is not allowed on this file system"_s;
    QTest::newRow("ntfs-3g/a quotation mark")
        << FileSystemKind::NtfsFuse << u"\"x\".txt"_s << u"'\"' is not allowed on this file system"_s;
    QTest::newRow("cifs/a backslash") << FileSystemKind::Cifs << u"a\\b"_s
                                      << u"'\\' is not allowed on this file system"_s;
    QTest::newRow("vfat/a tab") << FileSystemKind::Vfat << u"a\tb"_s
                                << u"the control character U+0009 is not allowed on this file system"_s;
    QTest::newRow("vfat/the first forbidden character is named")
        << FileSystemKind::Vfat << u"a|b<c"_s << u"'|' is not allowed on this file system"_s;
    QTest::newRow("vfat/a forbidden character before a trailing dot")
        << FileSystemKind::Vfat << u"a:b."_s << u"':' is not allowed on this file system"_s;
    QTest::newRow("exfat/a trailing dot")
        << FileSystemKind::Exfat << u"a.txt."_s << u"a name may not end in a dot or a space here"_s;
    QTest::newRow("cifs/a trailing space")
        << FileSystemKind::Cifs << u"a.txt "_s << u"a name may not end in a dot or a space here"_s;
    QTest::newRow("ntfs3/CON") << FileSystemKind::Ntfs3 << u"con.txt"_s << u"CON is a reserved name here"_s;
    QTest::newRow("ntfs-3g/LPT9") << FileSystemKind::NtfsFuse << u"Lpt9"_s << u"LPT9 is a reserved name here"_s;
    QTest::newRow("vfat/256 characters") << FileSystemKind::Vfat << QString(256, u'a')
                                         << u"longer than 255 characters here"_s;
    QTest::newRow("vfat/255 characters fit") << FileSystemKind::Vfat << QString(255, u'a') << QString();
    QTest::newRow("exfat/127 four-byte characters are 254 units")
        << FileSystemKind::Exfat << kGrin.repeated(127) << QString();
    QTest::newRow("exfat/128 four-byte characters are 256 units")
        << FileSystemKind::Exfat << kGrin.repeated(128) << u"longer than 255 characters here"_s;
    QTest::newRow("vfat/a name it holds") << FileSystemKind::Vfat << u"IMG_0001.JPG"_s << QString();
    QTest::newRow("ext4/holds any of it") << FileSystemKind::Ext4 << u"CON:x?."_s << QString();
    QTest::newRow("f2fs/holds any of it") << FileSystemKind::F2fs << u"a."_s << QString();
    QTest::newRow("other/holds any of it") << FileSystemKind::Other << u"a<b>"_s << QString();
}

void TestSafeNames::faultsByKind()
{
    QFETCH(FileSystemKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const ForeignNameFault fault = ForeignNameFaultOf(kind, name);
    QCOMPARE(fault == ForeignNameFault::None, reason.isEmpty());
    QCOMPARE(ForeignNameFaultText(fault, name), reason);
}

QTEST_GUILESS_MAIN(TestSafeNames)
#include "tst_safenames.moc"
