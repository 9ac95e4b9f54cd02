// File names that are hard for a renamer: too long, not UTF-8, with line
// breaks, spaces or a dash in front, and new names that would leave the
// folder or name no file at all. Each goes the whole way: listed in the grid,
// previewed, applied and undone; on disk a name is renamed byte for byte or
// fails, and no file is lost or moved out of its folder.

#include "common/disksnapshot.h"
#include "common/rawnames.h"
#include "common/workflowbench.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Bench : WorkflowBench {
    bool AddRaw(const QByteArray& name) const { return AddRawFile(work, name); }
    QString Cell(int col) const { return grid.TextMatrix(1, col); }
};

RuleArgs ruleFor(const QString& rule, const QString& a, const QString& b)
{
    if (rule == QLatin1String("prefix"))
        return PrefixSuffixArgs {a, QString()};
    if (rule == QLatin1String("suffix"))
        return PrefixSuffixArgs {QString(), a};
    if (rule == QLatin1String("replace"))
        return ReplaceRemoveArgs {a, b, 1, -1, true};
    if (rule == QLatin1String("delete"))
        return DeleteArgs {qint16(a.toShort()), qint16(b.toShort())};
    if (rule == QLatin1String("upper"))
        return GeneralArgs {QStringLiteral("Upper Case"), QStringLiteral("None"), false, false};
    if (rule == QLatin1String("lower"))
        return GeneralArgs {QStringLiteral("Lower Case"), QStringLiteral("Lower Case"), false, false};
    if (rule == QLatin1String("proper"))
        return GeneralArgs {QStringLiteral("Proper Case"), QStringLiteral("None"), false, false};
    return GeneralArgs {QStringLiteral("None"), QStringLiteral("None"), false, true}; // "reverse"
}

QString esc(char16_t byte)
{
    return QString(QChar(char16_t(0xDC00 + byte)));
}

const QString kOk = QStringLiteral("Rename File (OK)");
const QString kError = QStringLiteral("Rename File (Error)");

} // namespace

class TestFaultsNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hardNames_data();
    void hardNames();
    void nameWithoutADotIsRenamed_data();
    void nameWithoutADotIsRenamed();
};

void TestFaultsNames::hardNames_data()
{
    QTest::addColumn<QByteArray>("file"); // raw name on disk
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("shown"); // "File Name" cell once listed
    QTest::addColumn<QString>("proposed"); // "New File Name" after the preview
    QTest::addColumn<QString>("status"); // "New File Name" after Apply
    QTest::addColumn<QString>("renamedTo"); // raw name after Apply, as DiskSnapshot::Readable writes it; "" none

    const QString x251(251, u'x');
    const QString x250(250, u'x');
    const QString e125(125, QChar(0xE9));
    QTest::newRow("too-long/255-byte name plus suffix _1: Error, name kept")
        << QByteArray(QByteArray(251, 'x') + ".txt") << u"suffix"_s << u"_1"_s << QString() << QString(x251 + u".txt"_s)
        << QString(x251 + u"_1.txt"_s) << kError << QString();
    QTest::newRow("longest/254-byte name plus suffix _: 255 bytes, renamed")
        << QByteArray(QByteArray(250, 'x') + ".txt") << u"suffix"_s << u"_"_s << QString() << QString(x250 + u".txt"_s)
        << QString(x250 + u"_.txt"_s) << kOk << QString(QStringLiteral("work/") + x250 + u"_.txt"_s);
    QTest::newRow("too-long-in-bytes/125 two-byte letters plus one more: 256 bytes, Error")
        << QByteArray(e125.toUtf8() + ".txt") << u"suffix"_s << QString(QChar(0xE9)) << QString()
        << QString(e125 + u".txt"_s) << QString(e125 + QChar(0xE9) + u".txt"_s) << kError << QString();
    QTest::newRow("not-utf8/Latin-1 byte shown as one stray character, kept byte for byte")
        << QByteArray("caf\xE9.txt") << u"prefix"_s << u"x_"_s << QString() << QString(u"caf"_s + esc(0xE9) + u".txt"_s)
        << QString(u"x_caf"_s + esc(0xE9) + u".txt"_s) << kOk << u"work/x_caf\\xE9.txt"_s;
    QTest::newRow("not-utf8/upper case changes the letters, not the stray byte")
        << QByteArray("caf\xE9.txt") << u"upper"_s << QString() << QString()
        << QString(u"caf"_s + esc(0xE9) + u".txt"_s) << QString(u"CAF"_s + esc(0xE9) + u".txt"_s) << kOk
        << u"work/CAF\\xE9.txt"_s;
    QTest::newRow("not-utf8/lower case of name and extension keeps the stray bytes")
        << QByteArray("CAF\xC9.T\xFFT") << u"lower"_s << QString() << QString()
        << QString(u"CAF"_s + esc(0xC9) + u".T"_s + esc(0xFF) + u"T"_s)
        << QString(u"caf"_s + esc(0xC9) + u".t"_s + esc(0xFF) + u"t"_s) << kOk << u"work/caf\\xC9.t\\xFFt"_s;
    QTest::newRow("not-utf8/proper case: the stray byte is part of its word")
        << QByteArray("caf\xE9 bar.txt") << u"proper"_s << QString() << QString()
        << QString(u"caf"_s + esc(0xE9) + u" bar.txt"_s) << QString(u"Caf"_s + esc(0xE9) + u" Bar.txt"_s) << kOk
        << u"work/Caf\\xE9 Bar.txt"_s;
    QTest::newRow("not-utf8/reverse moves the stray byte as one character")
        << QByteArray("ab\xE9.txt") << u"reverse"_s << QString() << QString()
        << QString(u"ab"_s + esc(0xE9) + u".txt"_s) << QString(esc(0xE9) + u"ba.txt"_s) << kOk << u"work/\\xE9ba.txt"_s;
    QTest::newRow("not-utf8/deleting the stray byte leaves valid UTF-8")
        << QByteArray("ab\xFF.txt") << u"delete"_s << u"3"_s << u"1"_s << QString(u"ab"_s + esc(0xFF) + u".txt"_s)
        << u"ab.txt"_s << kOk << u"work/ab.txt"_s;
    QTest::newRow("not-utf8/a cut-off sequence stays cut off beside a replacement")
        << QByteArray("a\xC3.txt") << u"replace"_s << u"a"_s << u"b"_s << QString(u"a"_s + esc(0xC3) + u".txt"_s)
        << QString(u"b"_s + esc(0xC3) + u".txt"_s) << kOk << u"work/b\\xC3.txt"_s;
    QTest::newRow("four-byte-character/reverse keeps it whole")
        << QByteArray("\xF0\x9F\x98\x80"
                      "b.txt")
        << u"reverse"_s << QString() << QString()
        << QString::fromUtf8("\xF0\x9F\x98\x80"
                             "b.txt")
        << QString::fromUtf8("b\xF0\x9F\x98\x80.txt") << kOk << u"work/b\\xF0\\x9F\\x98\\x80.txt"_s;
    QTest::newRow("newline/a name with a line break is renamed with it")
        << QByteArray("a\nb.txt") << u"prefix"_s << u"x_"_s << QString() << u"a\nb.txt"_s << u"x_a\nb.txt"_s << kOk
        << u"work/x_a\\x0Ab.txt"_s;
    QTest::newRow("control-characters/tab and 0x01 kept")
        << QByteArray("a\tb\x01.txt") << u"prefix"_s << u"x_"_s << QString() << u"a\tb\x01.txt"_s << u"x_a\tb\x01.txt"_s
        << kOk << u"work/x_a\\x09b\\x01.txt"_s;
    QTest::newRow("leading-spaces/kept in front of the base name")
        << QByteArray("  a.txt") << u"prefix"_s << u"x_"_s << QString() << u"  a.txt"_s << u"x_  a.txt"_s << kOk
        << u"work/x_  a.txt"_s;
    QTest::newRow("leading-dash/a dash prefix is just a character")
        << QByteArray("-rf.txt") << u"prefix"_s << u"-"_s << QString() << u"-rf.txt"_s << u"--rf.txt"_s << kOk
        << u"work/--rf.txt"_s;
    QTest::newRow("slash-in-prefix/sub/a.txt: Error, nothing moves into sub")
        << QByteArray("a.txt") << u"prefix"_s << u"sub/"_s << QString() << u"a.txt"_s << u"sub/a.txt"_s << kError
        << QString();
    QTest::newRow("slash-in-replacement/../a.txt: Error, nothing leaves the folder")
        << QByteArray("a.txt") << u"replace"_s << u"a"_s << u"../a"_s << u"a.txt"_s << u"../a.txt"_s << kError
        << QString();
    QTest::newRow("dot-dot/a. with a replaced by a dot names the parent: Error")
        << QByteArray("a.") << u"replace"_s << u"a"_s << u"."_s << u"a."_s << u".."_s << kError << QString();
    QTest::newRow("dot/a. with its base deleted names the folder itself: Error")
        << QByteArray("a.") << u"delete"_s << u"1"_s << u"1"_s << u"a."_s << u"."_s << kError << QString();
    QTest::newRow("nul-in-replacement/Error")
        << QByteArray("a.txt") << u"replace"_s << u"a"_s << QString(QChar(0)) << u"a.txt"_s
        << QString(QString(QChar(0)) + u".txt"_s) << kError << QString();
    QTest::newRow("empty-base/abc.txt with its base deleted becomes the hidden .txt")
        << QByteArray("abc.txt") << u"delete"_s << u"1"_s << u"256"_s << u"abc.txt"_s << u".txt"_s << kOk
        << u"work/.txt"_s;
}

void TestFaultsNames::hardNames()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, rule);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, shown);
    QFETCH(QString, proposed);
    QFETCH(QString, status);
    QFETCH(QString, renamedTo);

    Bench t;
    QVERIFY(QDir().mkdir(t.work + QStringLiteral("sub")));
    QVERIFY(t.AddRaw(file));
    QVERIFY(t.LoadAndCheckAll());
    QCOMPARE(t.grid.Rows(), 2);
    QCOMPARE(t.Cell(FileGridModel::ColFileName), shown);
    QCOMPARE(t.grid.data(t.grid.index(0, FileGridModel::ColFileName)).toString(), shown);

    const RuleArgs args = ruleFor(rule, a, b);
    t.Preview(args);
    QCOMPARE(t.ask.messages.size(), 0);
    QCOMPARE(t.Cell(FileGridModel::ColNewFileName), proposed);

    // A name that cannot be a file name is marked before Apply, which asks
    // whether to rename the other files.
    const bool marked = status == kError;
    QCOMPARE(t.grid.ConflictLevelOf(1),
        marked ? FileGridModel::ConflictLevel::Blocks
               : (proposed.startsWith(QLatin1Char('.')) ? FileGridModel::ConflictLevel::Warning
                                                        : FileGridModel::ConflictLevel::None));
    t.ask.answers = {Prompter::Answer::Yes};
    const DiskSnapshot before = t.Snapshot();
    t.Apply();
    QCOMPARE(t.Cell(FileGridModel::ColNewFileName), status);
    QCOMPARE(t.ask.messages.size(), marked ? 1 : 0);
    const DiskSnapshot applied = t.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, applied), QString());
    const QStringList expectedMoves = renamedTo.isEmpty()
        ? QStringList()
        : QStringList {QStringLiteral("work/") + DiskSnapshot::Readable(file) + QStringLiteral(" -> ") + renamedTo};
    QCOMPARE(DiskSnapshot::Moves(before, applied), expectedMoves);

    t.Undo();
    const DiskSnapshot undone = t.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, undone), QString());
    QCOMPARE(DiskSnapshot::Moves(before, undone), QStringList());
}

void TestFaultsNames::nameWithoutADotIsRenamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("renamedTo"); // as DiskSnapshot::Readable writes it
    QTest::newRow("plain/prefixed, no dot added")
        << QByteArray("README") << u"x_README"_s << u"work/README -> work/x_README"_s;
    QTest::newRow("not-utf8/the stray byte kept")
        << QByteArray("RE\xE9"
                      "AD")
        << QString(u"x_RE"_s + esc(0xE9) + u"AD"_s) << u"work/RE\\xE9AD -> work/x_RE\\xE9AD"_s;
}

void TestFaultsNames::nameWithoutADotIsRenamed()
{
    // One checked README used to stop every preview in its folder.
    QFETCH(QByteArray, file);
    QFETCH(QString, proposed);
    QFETCH(QString, renamedTo);

    Bench t;
    QVERIFY(t.AddRaw(file));
    QVERIFY(t.AddRaw("a.txt"));
    QVERIFY(t.LoadAndCheckAll());
    const DiskSnapshot before = t.Snapshot();
    t.Preview(PrefixSuffixArgs {QStringLiteral("x_"), QString()});
    QCOMPARE(t.ask.messages.size(), 0);
    QVERIFY(t.view.applyEnabled);
    QCOMPARE(t.Column(FileGridModel::ColNewFileName).size(), 2);
    QCOMPARE(t.grid.TextMatrix(2, FileGridModel::ColNewFileName), proposed);
    t.Apply();
    const DiskSnapshot applied = t.Snapshot();
    QCOMPARE(DiskSnapshot::LostOrReplaced(before, applied), QString());
    QCOMPARE(DiskSnapshot::Moves(before, applied), (QStringList {renamedTo, u"work/a.txt -> work/x_a.txt"_s}));
}

QTEST_GUILESS_MAIN(TestFaultsNames)
#include "tst_faults_names.moc"
