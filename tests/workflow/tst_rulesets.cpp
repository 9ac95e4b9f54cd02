#include "workflow/rulesets.h"

#include "common/childprocess.h"
#include "common/storefixture.h"
#include "common/tempfolder.h"
#include "rules/names.h"
#include "settings/globalsettings.h"
#include "workflow/rulerun.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One set of every tab, each with values other than the defaults.
RuleControls tabValues(const QString& tab)
{
    RuleControls c;
    c.Tab = *RuleTabKeyFromText(tab);
    c.OptNumeric = false;
    c.OptDecrement = true;
    c.ChkInsertAfter = true;
    c.TxtStartWith = u"aa"_s;
    c.TxtIncrement = u"2"_s;
    c.TxtPadding = u"000"_s;
    c.OptInsert = false;
    c.TxtInsText = u" é "_s;
    c.TxtDelFromChar = u"3"_s;
    c.TxtDelNoOfChars = u"4"_s;
    c.OptReplace = false;
    c.ChkRegularExpression = true;
    c.TxtReplaceThis = u"  (\\d+)=\"x\" "_s;
    c.TxtReplaceWith = u"${1}"_s;
    c.ChkCaseSensitive = 2;
    c.ChkAllOccurance = 1;
    c.ChkIncludeExtension = true;
    c.TxtPrefix = u" new_"_s;
    c.TxtSuffix = u"_v2 "_s;
    c.CmbDtSource = u"Date Taken"_s;
    c.DtpStartDate = QDate(2003, 3, 5);
    c.OptDtDecrement = true;
    c.TxtDtIncrementBy = u"7"_s;
    c.CmbPeriod = u"Month"_s;
    c.CmbDtPart1 = u"YYYY"_s;
    c.TxtSep1 = u"MM"_s;
    c.CmbDtPart2 = u"DD"_s;
    c.TxtSep2 = u"_"_s;
    c.CmbDtPart3 = u"hh"_s;
    c.TxtDtPrefix = u"IMG_"_s;
    c.CmbNewFileNameFormat = u"Proper Case"_s;
    c.CmbExtensionFormat = u"Lower Case"_s;
    c.ChkRemoveExtension = true;
    c.TxtTemplate = u"[N:1,1,3] - [Artist|ascii] [[x]]"_s;
    c.ChkLinesIncludeExtension = true;
    c.TxtNewNames = u"01 Intro \n\n\"Outro\" \\n.flac\r\n\u00a0\n"_s;
    return c;
}

const QDateTime monday(QDate(2026, 12, 21), QTime(9, 0), Qt::UTC);

} // namespace

class TestRuleSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void newestFirstAndReplaced();
    void deleteOne();
    void damagedFile();
    void firstSaveMakesTheUserFolder();
    void names_data();
    void names();
    void overlongTexts_makeTheSetDamaged_data();
    void overlongTexts_makeTheSetDamaged();
    void hugeValue_isRefusedInLittleMemory();
    void listTooLongForTheFile_isNotSaved();
};

void TestRuleSets::roundTrip_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("keyCount");
    QTest::newRow("AlphaNumeric") << u"AlphaNumeric"_s << 7;
    QTest::newRow("InsertDelete") << u"InsertDelete"_s << 5;
    QTest::newRow("ReplaceRemove") << u"ReplaceRemove"_s << 9;
    QTest::newRow("PrefixSuffix") << u"PrefixSuffix"_s << 2;
    QTest::newRow("Date") << u"Date"_s << 12;
    QTest::newRow("General") << u"General"_s << 4;
    QTest::newRow("Template") << u"Template"_s << 1;
    QTest::newRow("List") << u"List"_s << 2;
}

void TestRuleSets::roundTrip()
{
    QFETCH(QString, tab);
    QFETCH(int, keyCount);
    TempFolder folder;
    const QString path = RuleSetsFilePath(folder.PathOf(u"Settings.ini"_s));
    QCOMPARE(path, folder.PathOf(u"RuleSets.ini"_s));
    const RuleControls saved = tabValues(tab);
    QVERIFY(SaveRuleSet(path, u"Wöchentlich ✓"_s, saved, u" *.jpg;*.png"_s, monday));

    const RuleSetList list = ReadRuleSets(path);
    QVERIFY(list.Skipped.isEmpty());
    QCOMPARE(list.Sets.size(), 1);
    const RuleSet& set = list.Sets.constFirst();
    QCOMPARE(set.Name, u"Wöchentlich ✓"_s);
    QCOMPARE(set.Saved, monday);
    QCOMPARE(set.FilterPattern, u" *.jpg;*.png"_s);
    QCOMPARE(RuleTabKeyText(set.Controls.Tab), tab);
    const auto values = RuleSetValues(set.Controls);
    QCOMPARE(values.size(), keyCount);
    QCOMPARE(values, RuleSetValues(saved));
    // Spaces at both ends and quotes inside a text come back as typed.
    if (tab == u"ReplaceRemove"_s) {
        QCOMPARE(set.Controls.TxtReplaceThis, u"  (\\d+)=\"x\" "_s);
        QCOMPARE(set.Controls.ChkCaseSensitive, 2);
    }
    if (tab == u"PrefixSuffix"_s)
        QCOMPARE(set.Controls.TxtPrefix, u" new_"_s);
    if (tab == u"Template"_s)
        QCOMPARE(set.Controls.TxtTemplate, u"[N:1,1,3] - [Artist|ascii] [[x]]"_s);
    // The lines as they stand: line ends, an empty line, quotes, a
    // backslash before an "n", a carriage return and a no-break space.
    if (tab == u"List"_s) {
        QCOMPARE(set.Controls.TxtNewNames, u"01 Intro \n\n\"Outro\" \\n.flac\r\n\u00a0\n"_s);
        QVERIFY(set.Controls.ChkLinesIncludeExtension);
        QCOMPARE(values.constLast().second, u"\"01 Intro \\n\\n\"Outro\" \\\\n.flac\\r\\n\u00a0\\n\""_s);
    }
    if (tab == u"Date"_s) {
        QCOMPARE(set.Controls.CmbDtPart3, u"hh"_s);
        QCOMPARE(set.Controls.DtpStartDate, QDate(2003, 3, 5));
    }
}

void TestRuleSets::newestFirstAndReplaced()
{
    TempFolder folder;
    const QString path = folder.PathOf(u"RuleSets.ini"_s);
    QVERIFY(SaveRuleSet(path, u"Photos"_s, tabValues(u"Date"_s), u"*.*"_s, monday));
    QVERIFY(SaveRuleSet(path, u"Scans"_s, tabValues(u"PrefixSuffix"_s), u"*.*"_s, monday.addDays(1)));
    QVERIFY(SaveRuleSet(path, u"Music"_s, tabValues(u"General"_s), u"*.*"_s, monday.addDays(2)));
    RuleSetList list = ReadRuleSets(path);
    QStringList names;
    for (const RuleSet& s : list.Sets)
        names << s.Name;
    QCOMPARE(names, (QStringList {u"Music"_s, u"Scans"_s, u"Photos"_s}));

    // The same name in other letter case replaces the set in place, now newest.
    RuleControls other = tabValues(u"InsertDelete"_s);
    QVERIFY(SaveRuleSet(path, u"photos"_s, other, u"*.*"_s, monday.addDays(3)));
    list = ReadRuleSets(path);
    QCOMPARE(list.Sets.size(), 3);
    QCOMPARE(list.Sets.constFirst().Name, u"photos"_s);
    QCOMPARE(list.Sets.constFirst().Controls.Tab, RuleTabKey::InsertDelete);
    QVERIFY(FindRuleSet(list, u"PHOTOS"_s));
    QCOMPARE(FindRuleSet(list, u"PHOTOS"_s)->Controls.TxtInsText, u" é "_s);
    QCOMPARE(folder.Contents(u"RuleSets.ini"_s).count("[photos]"), 1);
    QCOMPARE(folder.Contents(u"RuleSets.ini"_s).count("[Photos]"), 0);

    // Saved within the same millisecond: the one saved last comes first.
    QVERIFY(SaveRuleSet(path, u"Later"_s, tabValues(u"Date"_s), u"*.*"_s, monday.addDays(3)));
    list = ReadRuleSets(path);
    QCOMPARE(list.Sets.at(0).Name, u"Later"_s);
    QCOMPARE(list.Sets.at(1).Name, u"photos"_s);
}

void TestRuleSets::deleteOne()
{
    TempFolder folder;
    const QString path = folder.PathOf(u"RuleSets.ini"_s);
    QVERIFY(SaveRuleSet(path, u"A"_s, tabValues(u"Date"_s), u"*.*"_s, monday));
    QVERIFY(SaveRuleSet(path, u"B"_s, tabValues(u"General"_s), u"*.*"_s, monday));
    QVERIFY(DeleteRuleSet(path, u"a"_s));
    const RuleSetList list = ReadRuleSets(path);
    QCOMPARE(list.Sets.size(), 1);
    QCOMPARE(list.Sets.constFirst().Name, u"B"_s);
    QVERIFY(!FindRuleSet(list, u"A"_s));
}

void TestRuleSets::damagedFile()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"RuleSets.ini"_s,
        "junk before any section\n"
        "[Good]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"a \"\n"
        "[Unknown key]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtColour=\"red\"\n"
        "[Key of another tab]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtInsText=\"x\"\n"
        "[Bad flag]\nTab=General\nSaved=2026-12-21T09:00:00.000Z\nchkRemoveExtension=yes\n"
        "[Bad choice]\nTab=General\nSaved=2026-12-21T09:00:00.000Z\ncmbExtensionFormat=Shouting\n"
        "[Time without own date]\nTab=Date\nSaved=2026-12-21T09:00:00.000Z\ncmbDtSource=Running Date\n"
        "cmbDtPart1=hh\n"
        "[Bad date]\nTab=Date\nSaved=2026-12-21T09:00:00.000Z\ndtpStartDate=2003-02-30\n"
        "[No tab]\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"a\"\n"
        "[Not saved]\nTab=PrefixSuffix\ntxtPrefix=\"a\"\n"
        "[Bad escape]\nTab=List\nSaved=2026-12-21T09:00:00.000Z\ntxtNewNames=\"a\\tb\"\n"
        "[Cut escape]\nTab=List\nSaved=2026-12-21T09:00:00.000Z\ntxtNewNames=\"a\\\"\n"
        "[Also good]\nTab=Date\nSaved=2026-12-22T09:00:00.000Z\ncmbDtSource=File Modified\ncmbDtPart1=ss\n"
        "half a line without an equals sign\n"));
    const RuleSetList list = ReadRuleSets(folder.PathOf(u"RuleSets.ini"_s));
    QCOMPARE(list.Skipped,
        (QStringList {u"Unknown key"_s, u"Key of another tab"_s, u"Bad flag"_s, u"Bad choice"_s,
            u"Time without own date"_s, u"Bad date"_s, u"No tab"_s, u"Not saved"_s, u"Bad escape"_s, u"Cut escape"_s}));
    QCOMPARE(list.Sets.size(), 2);
    QCOMPARE(list.Sets.at(0).Name, u"Also good"_s);
    QCOMPARE(list.Sets.at(0).Controls.CmbDtPart1, u"ss"_s);
    QCOMPARE(list.Sets.at(1).Name, u"Good"_s);
    QCOMPARE(list.Sets.at(1).Controls.TxtPrefix, u"a "_s);
    // A set without a filter pattern takes every file.
    QCOMPARE(list.Sets.at(1).FilterPattern, u"*.*"_s);
    QCOMPARE(SkippedRuleSetsMessage({u"A"_s, u"B"_s}),
        u"These rule sets could not be read and were skipped: \"A\", \"B\"."_s);
    QVERIFY(ReadRuleSets(folder.PathOf(u"missing.ini"_s)).Sets.isEmpty());
}

// A user who saves a rule set before ever saving a setting has no
// configuration folder of the program yet; the first save makes it, as the
// first setting written does. A portable Settings folder is never made.
void TestRuleSets::firstSaveMakesTheUserFolder()
{
    TempFolder home;
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.PathOf(u"config"_s)));
    const QString path = RuleSetsFilePath(UserSettingsFile());
    const bool saved = SaveRuleSet(path, u"A"_s, tabValues(u"PrefixSuffix"_s), u"*.jpg"_s, monday);
    qputenv("XDG_CONFIG_HOME", oldConfigHome);
    QVERIFY(saved);
    QCOMPARE(path, home.PathOf(u"config/torvane/RuleSets.ini"_s));
    const RuleSetList list = ReadRuleSets(path);
    QCOMPARE(list.Sets.size(), 1);
    QCOMPARE(list.Sets.constFirst().FilterPattern, u"*.jpg"_s);

    TempFolder program;
    QVERIFY(!SaveRuleSet(
        program.PathOf(u"Settings/RuleSets.ini"_s), u"A"_s, tabValues(u"PrefixSuffix"_s), u"*.*"_s, monday));
    QVERIFY(!program.Exists(u"Settings"_s));
}

void TestRuleSets::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << u"Weekly photos"_s << true;
    QTest::newRow("non-ascii") << u"Fotos – wöchentlich"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("spaces") << u"   "_s << false;
    QTest::newRow("bracket") << u"a]b"_s << false;
    QTest::newRow("line-break") << u"a\nb"_s << false;
    QTest::newRow("comment-start") << u"; note"_s << false;
}

void TestRuleSets::names()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(RuleSetNameProblem(name).isEmpty(), usable);
}

void TestRuleSets::overlongTexts_makeTheSetDamaged_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("read");

    QTest::newRow("prefix/255-bytes") << u"PrefixSuffix"_s << u"txtPrefix"_s << QString(255, u'x') << true;
    QTest::newRow("prefix/256-bytes") << u"PrefixSuffix"_s << u"txtPrefix"_s << QString(256, u'x') << false;
    QTest::newRow("prefix/128-two-byte-letters-256-bytes")
        << u"PrefixSuffix"_s << u"txtPrefix"_s << QString(128, u'é') << false;
    QTest::newRow("suffix/85-three-byte-letters") << u"PrefixSuffix"_s << u"txtSuffix"_s << QString(85, u'€') << true;
    QTest::newRow("insert-text/256-bytes") << u"InsertDelete"_s << u"txtInsText"_s << QString(256, u'i') << false;
    QTest::newRow("replace-with/256-bytes") << u"ReplaceRemove"_s << u"txtReplaceWith"_s << QString(256, u'w') << false;
    QTest::newRow("date-separator/256-bytes") << u"Date"_s << u"txtSep1"_s << QString(256, u'-') << false;
    QTest::newRow("start-value/256-bytes") << u"AlphaNumeric"_s << u"txtStartWith"_s << QString(256, u'1') << false;
    // The text searched for is no name: only its box bounds it.
    QTest::newRow("replace-this/box-full") << u"ReplaceRemove"_s << u"txtReplaceThis"_s << QString(32767, u'f') << true;
    QTest::newRow("replace-this/beyond-the-box")
        << u"ReplaceRemove"_s << u"txtReplaceThis"_s << QString(32768, u'f') << false;
    QTest::newRow("filter/beyond-the-box") << u"PrefixSuffix"_s << u"Filter"_s << QString(32768, u'*') << false;
}

void TestRuleSets::overlongTexts_makeTheSetDamaged()
{
    QFETCH(QString, tab);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, read);
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(u"RuleSets.ini"_s,
        u"[Long]\nTab=%1\nSaved=2026-12-21T09:00:00.000Z\n%2=\"%3\"\n"
        "[Short]\nTab=PrefixSuffix\nSaved=2026-12-20T09:00:00.000Z\ntxtPrefix=\"a\"\n"_s.arg(tab, key, value)
            .toUtf8()));
    const RuleSetList list = ReadRuleSets(folder.PathOf(u"RuleSets.ini"_s));
    QCOMPARE(list.Skipped, read ? QStringList() : QStringList {u"Long"_s});
    QCOMPARE(list.Sets.size(), read ? 2 : 1);
    QCOMPARE(list.Sets.constLast().Name, u"Short"_s);
    if (read) {
        const RuleSet* set = FindRuleSet(list, u"Long"_s);
        QVERIFY(set);
        const QList<QPair<QString, QString>> values = RuleSetValues(set->Controls);
        const auto it = std::find_if(values.cbegin(), values.cend(), [&](const auto& v) { return v.first == key; });
        QVERIFY(it != values.cend());
        QCOMPARE(it->second, u'"' + value + u'"');
    }
}

void TestRuleSets::hugeValue_isRefusedInLittleMemory()
{
    // An 8 MB prefix, as a hand-edited or planted file may hold: the set is
    // named as damaged, and a preview of the sets read over 300 files fits
    // in a small part of what keeping that prefix in every name would take.
    TempFolder folder;
    QByteArray file = "[Big]\nTab=PrefixSuffix\nSaved=2026-12-21T09:00:00.000Z\ntxtPrefix=\"";
    file += QByteArray(8 << 20, 'p');
    file += "\"\n[Small]\nTab=PrefixSuffix\nSaved=2026-12-20T09:00:00.000Z\ntxtPrefix=\"s_\"\n";
    QVERIFY(folder.AddFileWithText(u"RuleSets.ini"_s, file));
    file.clear();
    file.squeeze();
    const QString path = folder.PathOf(u"RuleSets.ini"_s);
    const QString report = RunInChild(
        [&path] {
            const RuleSetList list = ReadRuleSets(path);
            QByteArray out = "skipped:" + list.Skipped.join(u',').toUtf8();
            QStringList names;
            for (int row = 1; row <= 300; ++row)
                names << u"f%1.txt"_s.arg(row);
            const FileStore store = StoreOf(names);
            for (const RuleSet& set : list.Sets) {
                PlanMade made;
                RunPreviewGenerator(made, store, AllFiles(store), SequenceLimits(), RuleArgsOf(set.Controls));
                out += " " + set.Name.toUtf8() + ":" + made.Plan.NewFile(1).toUtf8();
            }
            return out;
        },
        ChildOptions {160 << 20});
    QCOMPARE(report, u"skipped:Big Small:s_f1.txt"_s);
}

// A file the program could not read again is not written: the sets saved
// before stay as they are.
void TestRuleSets::listTooLongForTheFile_isNotSaved()
{
    TempFolder folder;
    const QString path = folder.PathOf(u"RuleSets.ini"_s);
    QVERIFY(SaveRuleSet(path, u"Small"_s, tabValues(u"PrefixSuffix"_s), u"*.*"_s, monday));
    const QByteArray before = folder.Contents(u"RuleSets.ini"_s);
    RuleControls list;
    list.Tab = RuleTabKey::List;
    list.TxtNewNames = QString(16 << 20, u'n');
    QVERIFY(!SaveRuleSet(path, u"Long list"_s, list, u"*.*"_s, monday));
    QCOMPARE(folder.Contents(u"RuleSets.ini"_s), before);
    QCOMPARE(ReadRuleSets(path).Sets.size(), 1);
}

QTEST_GUILESS_MAIN(TestRuleSets)
#include "tst_rulesets.moc"
