#include "common/storefixture.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "rules/nametemplate.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every file has the values of "song.mp3" and "photo.jpg" below, by name;
// "bare.mp3" has none; every request is counted.
class FakeValues : public FileValueSource {
public:
    QVariant Value(const QString& name, FileValue which) const override
    {
        ++Asked;
        if (which == FileValue::Folder)
            return u"Ålbum/Mix"_s;
        if (name.startsWith(u"bare"))
            return QVariant();
        switch (which) {
        case FileValue::Artist: return u"Antonín Dvořák"_s;
        case FileValue::Album: return u"AC/DC: Live. ."_s;
        case FileValue::Title: return u"new world"_s;
        case FileValue::Genre: return u"Classical"_s;
        case FileValue::Year: return qint64(1893);
        case FileValue::Track: return qint64(7);
        case FileValue::Disc: return u"2"_s;
        case FileValue::Taken: return QDateTime(QDate(2023, 7, 14), QTime(9, 5, 3));
        case FileValue::Modified: return QDateTime(QDate(2024, 1, 2), QTime(23, 59, 58));
        case FileValue::Make: return u"Kestrel"_s;
        case FileValue::Camera: return u"K-1 Mark II"_s;
        case FileValue::Width: return qint64(4000);
        case FileValue::Height: return qint64(3000);
        case FileValue::Folder: break;
        }
        return QVariant();
    }
    mutable int Asked = 0;
};

QStringList newNames(const PlanMade& made)
{
    QStringList names;
    for (qint32 i = 1; i <= made.Plan.Count(); ++i)
        names << made.Plan.NewFile(i);
    return names;
}

// The template's preview of the files of a store of these names.
bool preview(PlanMade& made, const QStringList& names, const TemplateArgs& args, const QList<int>& left = {})
{
    const FileStore store = StoreOf(names);
    return RunPreviewGenerator(made, store, FilesBut(store, std::vector<int>(left.cbegin(), left.cend())), {}, args);
}

} // namespace

class TestNameTemplate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void tokens_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        const QStringList three = {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s};
        QTest::newRow("counter/width-3") << u"[N:1,1,3] [Name]"_s << three
                                         << QStringList {u"001 a.jpg"_s, u"002 b.jpg"_s, u"003 c.jpg"_s};
        QTest::newRow("counter/default") << u"[N]"_s << three << QStringList {u"1.jpg"_s, u"2.jpg"_s, u"3.jpg"_s};
        QTest::newRow("counter/start") << u"[N:9]"_s << three << QStringList {u"9.jpg"_s, u"10.jpg"_s, u"11.jpg"_s};
        QTest::newRow("counter/step") << u"[N:10,5]"_s << three << QStringList {u"10.jpg"_s, u"15.jpg"_s, u"20.jpg"_s};
        QTest::newRow("counter/negative-step")
            << u"[N:1,-1,2]"_s << three << QStringList {u"01.jpg"_s, u"00.jpg"_s, u"-01.jpg"_s};
        QTest::newRow("name/part") << u"[Name:2,3]"_s << QStringList {u"abcdef.txt"_s} << QStringList {u"bcd.txt"_s};
        QTest::newRow("name/from-to-end")
            << u"[Name:3]"_s << QStringList {u"abcdef.txt"_s} << QStringList {u"cdef.txt"_s};
        QTest::newRow("name/past-end") << u"x[Name:9,2]"_s << QStringList {u"abc.txt"_s} << QStringList {u"x.txt"_s};
        QTest::newRow("name/graphemes") << u"[Name:2,2]"_s << QStringList {u"e\u0301te\u0301.txt"_s}
                                        << QStringList {u"te\u0301.txt"_s};
        QTest::newRow("name/no-extension")
            << u"[Name]-[Ext]"_s << QStringList {u"README"_s} << QStringList {u"README-"_s};
        QTest::newRow("ext/first-dot") << u"[Ext]_[Name]"_s << QStringList {u"a.tar.gz"_s}
                                       << QStringList {u"tar.gz_a.tar.gz"_s};
        QTest::newRow("brackets") << u"[[[N:1,1,2]]] [[x]]"_s << QStringList {u"a.jpg"_s}
                                  << QStringList {u"[01] [x].jpg"_s};
        QTest::newRow("folder/slash-replaced")
            << u"[Folder] [Name]"_s << QStringList {u"a.mp3"_s} << QStringList {u"Ålbum_Mix a.mp3"_s};
        QTest::newRow("audio/artist-title") << u"[Artist] - [Title|title]"_s << QStringList {u"song.mp3"_s}
                                            << QStringList {u"Antonín Dvořák - New World.mp3"_s};
        QTest::newRow("audio/track-width")
            << u"[Track:2] [Track] [Track:4]"_s << QStringList {u"song.mp3"_s} << QStringList {u"07 7 0007.mp3"_s};
        QTest::newRow("audio/album-slash")
            << u"[Album]"_s << QStringList {u"song.mp3"_s} << QStringList {u"AC_DC: Live. ..mp3"_s};
        QTest::newRow("audio/album-safe")
            << u"[Album|safe]"_s << QStringList {u"song.mp3"_s} << QStringList {u"AC_DC_ Live.mp3"_s};
        QTest::newRow("audio/year-genre-disc") << u"[Year] [Genre|upper] d[Disc]"_s << QStringList {u"song.mp3"_s}
                                               << QStringList {u"1893 CLASSICAL d2.mp3"_s};
        QTest::newRow("photo/taken-default")
            << u"[Taken]_[Name]"_s << QStringList {u"DSC_0001.JPG"_s} << QStringList {u"2023-07-14_DSC_0001.JPG"_s};
        QTest::newRow("photo/taken-format") << u"[Taken:YYYYMMDD hh.nn.ss YY MMM, kept]"_s << QStringList {u"p.jpg"_s}
                                            << QStringList {u"20230714 09.05.03 23 Jul, kept.jpg"_s};
        QTest::newRow("photo/taken-colons")
            << u"[Taken:hh:nn]"_s << QStringList {u"p.jpg"_s} << QStringList {u"09:05.jpg"_s};
        QTest::newRow("photo/modified") << u"[Modified:YYYY-MM-DD_hhnnss]"_s << QStringList {u"p.jpg"_s}
                                        << QStringList {u"2024-01-02_235958.jpg"_s};
        QTest::newRow("photo/make-camera-size")
            << u"[Make] [Camera|ascii] [Width]x[Height]"_s << QStringList {u"p.jpg"_s}
            << QStringList {u"Kestrel K-1 Mark II 4000x3000.jpg"_s};
        QTest::newRow("modifier/ascii") << u"[Name|ascii]"_s << QStringList {u"Dvořák.flac"_s, u"Ærø.flac"_s}
                                        << QStringList {u"Dvorak.flac"_s, u"AEro.flac"_s};
        QTest::newRow("modifier/ascii-script")
            << u"[Name|ascii]"_s << QStringList {u"Москва.txt"_s} << QStringList {u"Moskva.txt"_s};
        QTest::newRow("modifier/ascii-decomposed")
            << u"[Name|ascii]"_s << QStringList {u"Cafe\u0301.txt"_s} << QStringList {u"Cafe.txt"_s};
        QTest::newRow("modifier/ascii-dash-and-eszett")
            << u"[Name|ascii]"_s << QStringList {u"Ærø–Straße.txt"_s} << QStringList {u"AEro-Strasse.txt"_s};
        QTest::newRow("modifier/ascii-mixed-scripts")
            << u"[Name|ascii]"_s << QStringList {u"Dvořák Москва.txt"_s} << QStringList {u"Dvorak Moskva.txt"_s};
        QTest::newRow("modifier/ascii-emoji")
            << u"[Name|ascii]"_s << QStringList {u"a\U0001F600b.txt"_s} << QStringList {u"a_b.txt"_s};
        QTest::newRow("modifier/ascii-makes-no-slash")
            << u"[Name|ascii]"_s << QStringList {u"x¾.txt"_s} << QStringList {u"x 3_4.txt"_s};
        QTest::newRow("modifier/chain") << u"[Artist|ascii|upper]"_s << QStringList {u"song.mp3"_s}
                                        << QStringList {u"ANTONIN DVORAK.mp3"_s};
        QTest::newRow("modifier/lower") << u"[Name|lower]"_s << QStringList {u"ÉCOLE.TXT"_s}
                                        << QStringList {u"école.TXT"_s};
        QTest::newRow("modifier/title") << u"[Name|title]"_s << QStringList {u"the öld song.ogg"_s}
                                        << QStringList {u"The Öld Song.ogg"_s};
        QTest::newRow("modifier/safe") << u"[Name|safe]"_s << QStringList {u"a\\b*c?d\"e<f>g|h:i.x"_s}
                                       << QStringList {u"a_b_c_d_e_f_g_h_i.x"_s};
    }

    void tokens()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        PlanMade made;
        TemplateArgs args {pattern, std::make_shared<FakeValues>()};
        QVERIFY2(preview(made, names, args), qPrintable(made.LastErrorText));
        QCOMPARE(newNames(made), expected);
        QVERIFY(made.Faults.empty());
    }

    void counterSkipsUncheckedRows()
    {
        PlanMade made;
        QVERIFY(preview(made, {u"a.x"_s, u"b.x"_s, u"c.x"_s}, TemplateArgs {u"[N:1,1,2]"_s}, {1}));
        QCOMPARE(newNames(made), (QStringList {u"01.x"_s, u"02.x"_s}));
        QCOMPARE(made.Plan.File(2), FileId(2));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << u"[Title] [Artst]"_s << u"Unknown token [Artst] at position 9."_s;
        QTest::newRow("unknown/case") << u"[name]"_s << u"Unknown token [name] at position 1."_s;
        QTest::newRow("unknown/empty") << u"ab[]"_s << u"Unknown token [] at position 3."_s;
        QTest::newRow("unknown/after-accents") << u"Dvořák – [Artst]"_s << u"Unknown token [Artst] at position 10."_s;
        QTest::newRow("unknown/after-combining") << u"e\u0301e\u0301[X]"_s << u"Unknown token [X] at position 3."_s;
        QTest::newRow("bad/counter-letter") << u"[N:a]"_s << u"Bad parameter \"a\" in [N:a] at position 1."_s;
        QTest::newRow("bad/counter-empty") << u"x[N:1,,3]"_s << u"Bad parameter \"\" in [N:1,,3] at position 2."_s;
        QTest::newRow("bad/counter-width")
            << u"[N:1,1,300]"_s << u"Bad parameter \"300\" in [N:1,1,300] at position 1."_s;
        QTest::newRow("bad/counter-too-many")
            << u"[N:1,1,3,4]"_s << u"Bad parameter \"1,1,3,4\" in [N:1,1,3,4] at position 1."_s;
        QTest::newRow("bad/name-zero") << u"[Name:0,2]"_s << u"Bad parameter \"0\" in [Name:0,2] at position 1."_s;
        QTest::newRow("bad/name-negative")
            << u"[Name:1,-2]"_s << u"Bad parameter \"-2\" in [Name:1,-2] at position 1."_s;
        QTest::newRow("bad/no-parameters") << u"[Artist:3]"_s << u"Bad parameter \"3\" in [Artist:3] at position 1."_s;
        QTest::newRow("bad/date-empty") << u"[Taken:]"_s << u"Bad parameter \"\" in [Taken:] at position 1."_s;
        QTest::newRow("bad/track-width") << u"[Track:x]"_s << u"Bad parameter \"x\" in [Track:x] at position 1."_s;
        QTest::newRow("modifier/unknown")
            << u"[Name|shout]"_s << u"Unknown modifier |shout in [Name|shout] at position 1."_s;
        QTest::newRow("modifier/empty") << u"[Name|]"_s << u"Unknown modifier | in [Name|] at position 1."_s;
        QTest::newRow("unclosed") << u"ab[Name"_s << u"Unclosed [ at position 3 (write [[ for a bracket)."_s;
        QTest::newRow("unclosed/nested") << u"[Na[me]"_s << u"Unclosed [ at position 1 (write [[ for a bracket)."_s;
        QTest::newRow("single-close") << u"a]b"_s << u"Single ] at position 2 (write ]] for a bracket)."_s;
    }

    void errors()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!NameTemplate::Parse(pattern, &error));
        QCOMPARE(error, message);
        // The preview fails with it, and nothing is left planned.
        PlanMade made;
        QVERIFY(!preview(made, {u"a.x"_s}, TemplateArgs {pattern, std::make_shared<FakeValues>()}));
        QCOMPARE(made.LastErrorText, u"Unable to generate new file name.\r\n\r\n"_s + message);
        QCOMPARE(made.Plan.Count(), 0);
        // The folder loop cannot start either.
        const FileStore store = StoreOf({u"a.x"_s});
        FolderPlan plan;
        QVERIFY(!RunFolderGenerator(
            plan, store, AllFiles(store), {}, TemplateArgs {pattern, std::make_shared<FakeValues>()}));
        QCOMPARE(plan.LastErrorText, u"Unable to rename sub folder files.\r\n\r\n"_s + message);
        QVERIFY(plan.Moves.empty());
    }

    void missingValues_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("reason");
        QTest::newRow("artist") << u"[Artist] - [Title]"_s << u"no Artist tag in this file"_s;
        QTest::newRow("title-after-name") << u"[Name] [Title]"_s << u"no Title tag in this file"_s;
        QTest::newRow("track") << u"[Track:2]"_s << u"no Track tag in this file"_s;
        QTest::newRow("taken") << u"[Taken:YYYYMMDD]_[Name]"_s << u"no date taken in this file"_s;
        QTest::newRow("width") << u"[Width]"_s << u"not an image"_s;
        QTest::newRow("camera") << u"[Camera]"_s << u"no camera model in this file"_s;
    }

    void missingValues()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, reason);
        const FileStore store = StoreOf({u"song.mp3"_s, u"bare.mp3"_s, u"song2.mp3"_s});
        const TemplateArgs args {pattern, std::make_shared<FakeValues>()};
        PlanMade made;
        QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, args));
        QCOMPARE(made.Plan.Count(), 3);
        // The file without the value keeps its name; the others are renamed.
        QCOMPARE(made.Plan.Item(2).NewFile, u"bare.mp3"_s);
        QVERIFY(made.Plan.Item(1).NewFile != u"song.mp3"_s);
        QCOMPARE(made.Faults.size(), size_t(1));
        QCOMPARE(made.Faults.front().first, 2);
        QCOMPARE(made.Faults.front().second, reason);

        // The folder loop counts the file as a fault and plans no move for it.
        FolderPlan plan;
        QVERIFY(RunFolderGenerator(plan, store, AllFiles(store), {}, args));
        QCOMPARE(plan.Faults, qint64(1));
        QCOMPARE(plan.Moves.size(), size_t(2));
        QCOMPARE(plan.Moves[0].File, FileId(0));
        QCOMPARE(plan.Moves[0].NewName, made.Plan.NewFile(1));
        QCOMPARE(plan.Moves[1].File, FileId(2));
        QCOMPARE(plan.Moves[1].NewName, made.Plan.NewFile(3));
        QCOMPARE(plan.LastErrorText, QString());
    }

    void readsNothingWithoutFileTokens()
    {
        auto values = std::make_shared<FakeValues>();
        PlanMade made;
        QVERIFY(preview(made, {u"a.x"_s, u"b.x"_s}, TemplateArgs {u"[N:1,1,2]_[Name|ascii]"_s, values}));
        QCOMPARE(values->Asked, 0);
        // Without a source, a template that needs one fails instead of guessing.
        QVERIFY(!preview(made, {u"a.x"_s}, TemplateArgs {u"[Artist]"_s}));
        QCOMPARE(
            made.LastErrorText, u"Unable to generate new file name.\r\n\r\nThe files' own values were not read."_s);
    }

    void usedValues()
    {
        const std::optional<NameTemplate> t = NameTemplate::Parse(u"[Artist] [Taken:YY] [N] [[Title]]"_s, nullptr);
        QVERIFY(t);
        QCOMPARE(t->FileValuesUsed(), FileValueBit(FileValue::Artist) | FileValueBit(FileValue::Taken));
        QVERIFY(t->UsesCounter());
    }

    void emptyTemplateRefuses()
    {
        PlanMade made;
        QVERIFY(!preview(made, {u"a.x"_s}, TemplateArgs {}));
        QVERIFY(made.LastErrorText.isEmpty());
        QCOMPARE(made.Plan.Count(), 0);
    }
};

QTEST_MAIN(TestNameTemplate)
#include "tst_nametemplate.moc"
