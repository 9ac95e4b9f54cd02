// Where names split into base and extension (the first dot, or the last one
// with the preference on) across every rule, and "Include Extension" of
// Replace/Remove.

#include "common/storefixture.h"
#include "rules/generators.h"
#include "rules/names.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RuleArgs)

namespace {

// The split for one test, put back after it.
class SplitAt {
public:
    explicit SplitAt(bool lastDot)
        : m_was(ExtensionAtLastDot())
    {
        SetExtensionAtLastDot(lastDot);
    }
    ~SplitAt() { SetExtensionAtLastDot(m_was); }

private:
    bool m_was;
};

RuleArgs replace(const QString& find, const QString& with, bool regex, bool includeExtension, qint16 start = 1,
    qint16 count = -1, bool caseSensitive = false)
{
    return ReplaceRemoveArgs {find, with, start, count, caseSensitive, regex, includeExtension};
}

Decimal dec(const QString& text)
{
    return Decimal::Parse(text, QLocale::c()).value();
}

} // namespace

class TestExtensions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<bool>("lastDot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base"); // "-" when the name has no extension
        QTest::addColumn<QString>("extension");
        const auto row = [](const char* tag, bool last, const QString& name, const QString& base, const QString& ext) {
            QTest::newRow(tag) << last << name << base << ext;
        };
        row("first/time-in-name", false, u"Screenshot at 10.15.32.png"_s, u"Screenshot at 10"_s, u"15.32.png"_s);
        row("last/time-in-name", true, u"Screenshot at 10.15.32.png"_s, u"Screenshot at 10.15.32"_s, u"png"_s);
        row("first/tar-gz", false, u"src.tar.gz"_s, u"src"_s, u"tar.gz"_s);
        row("last/tar-gz", true, u"src-1.2.tar.gz"_s, u"src-1.2"_s, u"tar.gz"_s);
        row("last/tar-bz2", true, u"a.b.tar.bz2"_s, u"a.b"_s, u"tar.bz2"_s);
        row("last/tar-xz", true, u"a.tar.xz"_s, u"a"_s, u"tar.xz"_s);
        row("last/tar-zst-capitals", true, u"Backup 2024.TAR.ZST"_s, u"Backup 2024"_s, u"TAR.ZST"_s);
        row("last/tar-other", true, u"a.tar.lz"_s, u"a.tar"_s, u"lz"_s);
        row("last/tar-gz-not-last", true, u"photo.tar.gz.jpg"_s, u"photo.tar.gz"_s, u"jpg"_s);
        row("last/only-double-extension", true, u".tar.gz"_s, u".tar"_s, u"gz"_s);
        row("first/dot-file", false, u".bashrc"_s, u"-"_s, u".bashrc"_s);
        row("last/dot-file", true, u".bashrc"_s, u"-"_s, u".bashrc"_s);
        row("first/dot-file-with-extension", false, u".bashrc.bak"_s, QString(), u"bashrc.bak"_s);
        row("last/dot-file-with-extension", true, u".bashrc.bak"_s, u".bashrc"_s, u"bak"_s);
        row("first/no-dot", false, u"README"_s, u"-"_s, u"README"_s);
        row("last/no-dot", true, u"README"_s, u"-"_s, u"README"_s);
        row("last/trailing-dot", true, u"a.b."_s, u"a.b"_s, QString());
        row("last/beyond-ascii", true, u"Dvořák.Symfonie č. 9.flac"_s, u"Dvořák.Symfonie č. 9"_s, u"flac"_s);
    }

    void split()
    {
        QFETCH(bool, lastDot);
        QFETCH(QString, name);
        QFETCH(QString, base);
        QFETCH(QString, extension);
        const SplitAt mode(lastDot);
        const std::optional<QString> b = BaseName(name);
        QCOMPARE(b.value_or(u"-"_s), base);
        QCOMPARE(GetExtension(name), extension);
    }

    void everyRule_data()
    {
        QTest::addColumn<bool>("lastDot");
        QTest::addColumn<RuleArgs>("args");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString shot = u"Screenshot at 10.15.32.png"_s;
        const RuleArgs numeric = NumericArgs {dec(u"1"_s), dec(u"1"_s), u"00"_s};
        const RuleArgs alphabetic = AlphabeticArgs {u"a"_s, 1, QString()};
        const RuleArgs insert = InsertArgs {u"_"_s, 20};
        const RuleArgs del = DeleteArgs {1, 11};
        const RuleArgs suffix = PrefixSuffixArgs {QString(), u"_x"_s};
        const RuleArgs dots = replace(u"."_s, u"-"_s, false, false);
        const RuleArgs date = DateArgs {
            QDate(2026, 12, 24), 1, u"D"_s, u"DD"_s, u"-"_s, u"MM"_s, u"-"_s, u"YYYY"_s, QString(), QString()};
        const RuleArgs upper = GeneralArgs {u"Upper Case"_s, u"Lower Case"_s, false, false};
        const RuleArgs removeExtension = GeneralArgs {u"None"_s, u"None"_s, true, false};
        const RuleArgs reverse = GeneralArgs {u"None"_s, u"None"_s, false, true};
        const RuleArgs pattern = TemplateArgs {u"[Name]_[Ext]"_s};

        QTest::newRow("first/numeric") << false << numeric << shot << u"01.15.32.png"_s;
        QTest::newRow("last/numeric") << true << numeric << shot << u"01.png"_s;
        QTest::newRow("last/alphabetic") << true << alphabetic << shot << u"a.png"_s;
        QTest::newRow("first/insert") << false << insert << shot << u"Screenshot at 10_.15.32.png"_s;
        QTest::newRow("last/insert") << true << insert << shot << u"Screenshot at 10.15_.32.png"_s;
        QTest::newRow("last/delete") << true << del << shot << u"at 10.15.32.png"_s;
        QTest::newRow("first/suffix") << false << suffix << shot << u"Screenshot at 10_x.15.32.png"_s;
        QTest::newRow("last/suffix") << true << suffix << shot << u"Screenshot at 10.15.32_x.png"_s;
        QTest::newRow("first/replace") << false << dots << shot << shot;
        QTest::newRow("last/replace") << true << dots << shot << u"Screenshot at 10-15-32.png"_s;
        QTest::newRow("last/date") << true << date << shot << u"24-12-2026.png"_s;
        QTest::newRow("last/general-case") << true << upper << u"Shot.at.PNG"_s << u"SHOT.AT.png"_s;
        QTest::newRow("first/general-case") << false << upper << u"Shot.at.PNG"_s << u"SHOT.at.png"_s;
        QTest::newRow("last/general-remove") << true << removeExtension << shot << u"Screenshot at 10.15.32"_s;
        QTest::newRow("last/general-reverse") << true << reverse << u"ab.cd.ef"_s << u"dc.ba.ef"_s;
        QTest::newRow("first/template") << false << pattern << shot << u"Screenshot at 10_15.32.png"_s;
        QTest::newRow("last/template") << true << pattern << shot << u"Screenshot at 10.15.32_png"_s;
        // Double extensions stay whole, dot files have none.
        QTest::newRow("last/suffix-tar-gz") << true << suffix << u"src-1.2.tar.gz"_s << u"src-1.2_x.tar.gz"_s;
        QTest::newRow("last/template-tar-zst") << true << pattern << u"b.tar.zst"_s << u"b_tar.zst"_s;
        QTest::newRow("last/general-remove-tar-xz") << true << removeExtension << u"a.b.tar.xz"_s << u"a.b"_s;
        QTest::newRow("first/numeric-dot-file") << false << numeric << u".bashrc"_s << u"01"_s;
        QTest::newRow("last/numeric-dot-file") << true << numeric << u".bashrc"_s << u"01"_s;
        QTest::newRow("first/suffix-dot-file") << false << suffix << u".profile"_s << u".profile_x"_s;
        QTest::newRow("last/suffix-dot-file-with-extension")
            << true << suffix << u".bashrc.bak"_s << u".bashrc_x.bak"_s;
        QTest::newRow("first/suffix-dot-file-with-extension")
            << false << suffix << u".bashrc.bak"_s << u"_x.bashrc.bak"_s;
    }

    void everyRule()
    {
        QFETCH(bool, lastDot);
        QFETCH(RuleArgs, args);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const SplitAt mode(lastDot);
        // The store is listed under the split, as the file list lists it.
        const FileStore store = StoreOf({name});
        PlanMade made;
        QVERIFY2(
            RunPreviewGenerator(made, store, AllFiles(store), SequenceLimits(), args), qPrintable(made.LastErrorText));
        QCOMPARE(made.Plan.Count(), 1);
        QCOMPARE(made.Plan.Item(1).NewFile, expected);
        // The folder loop splits the same way.
        FolderPlan plan;
        QVERIFY2(
            RunFolderGenerator(plan, store, AllFiles(store), SequenceLimits(), args), qPrintable(plan.LastErrorText));
        QCOMPARE(plan.LastErrorText, QString());
        if (expected == name) {
            QVERIFY(plan.Moves.empty());
        } else {
            QCOMPARE(plan.Moves.size(), size_t(1));
            QCOMPARE(plan.Moves.front().NewName, expected);
        }
    }

    void includeExtension_data()
    {
        QTest::addColumn<bool>("lastDot");
        QTest::addColumn<RuleArgs>("args");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain/off-base-only")
            << false << replace(u".jpeg"_s, u".jpg"_s, false, false) << u"a.jpeg"_s << u"a.jpeg"_s;
        QTest::newRow("plain/on-extension")
            << false << replace(u".jpeg"_s, u".jpg"_s, false, true) << u"a.jpeg"_s << u"a.jpg"_s;
        QTest::newRow("plain/on-case-insensitive")
            << false << replace(u"jpg"_s, u"jpg"_s, false, true) << u"IMG.JPG"_s << u"IMG.jpg"_s;
        QTest::newRow("plain/on-case-sensitive")
            << false << replace(u"jpg"_s, u"png"_s, false, true, 1, -1, true) << u"jpg.JPG"_s << u"png.JPG"_s;
        QTest::newRow("plain/on-across-the-dot")
            << false << replace(u"t.t"_s, u"t-t"_s, false, true) << u"report.txt"_s << u"report-txt"_s;
        QTest::newRow("plain/on-second-occurrence")
            << false << replace(u"."_s, u"_"_s, false, true, 2, 1) << u"a.b.c.d"_s << u"a.b_c.d"_s;
        QTest::newRow("plain/on-all-dots-gone")
            << false << replace(u"."_s, QString(), false, true) << u"a.b.c"_s << u"abc"_s;
        QTest::newRow("plain/on-dot-file")
            << false << replace(u".bash"_s, u".zsh"_s, false, true) << u".bashrc"_s << u".zshrc"_s;
        QTest::newRow("plain/on-whole-name-removed")
            << false << replace(u"a.txt"_s, QString(), false, true) << u"a.txt"_s << QString();
        QTest::newRow("regex/off-base-only")
            << false << replace(u"\\.(\\w+)$"_s, u"_$1"_s, true, false) << u"a.b.png"_s << u"a.b.png"_s;
        QTest::newRow("regex/on-extension")
            << false << replace(u"(\\d+)\\.png$"_s, u"x${1}.jpg"_s, true, true) << u"a12.png"_s << u"ax12.jpg"_s;
        QTest::newRow("regex/on-anchors-whole-name")
            << false << replace(u"^(.*)\\.tar\\.gz$"_s, u"$1.tgz"_s, true, true) << u"src.tar.gz"_s << u"src.tgz"_s;
        QTest::newRow("regex/on-last-dot-mode")
            << true << replace(u"\\.PNG$"_s, u".png"_s, true, true) << u"10.15.PNG"_s << u"10.15.png"_s;
        QTest::newRow("regex/off-last-dot-mode")
            << true << replace(u"\\."_s, u":"_s, true, false) << u"10.15.32.png"_s << u"10:15:32.png"_s;
        QTest::newRow("regex/on-beyond-ascii")
            << false << replace(u"é\\.txt$"_s, u"e.md"_s, true, true) << u"café.txt"_s << u"cafe.md"_s;
    }

    void includeExtension() { everyRule(); }
};

QTEST_MAIN(TestExtensions)
#include "tst_extensions.moc"
