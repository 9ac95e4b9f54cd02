#include "common/storefixture.h"
#include "rules/generators.h"
#include "rules/names.h"
#include "rules/nametemplate.h"
#include "rules/rulesteps.h"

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
        // "half" files lack the artist, the date taken and the camera's make.
        if (name.startsWith(u"half")
            && (which == FileValue::Artist || which == FileValue::Taken || which == FileValue::Make))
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

// Every file holds the one text given, as each of its values.
class OneText : public FileValueSource {
public:
    explicit OneText(const QString& text)
        : m_text(text)
    {
    }
    QVariant Value(const QString&, FileValue which) const override
    {
        if (which == FileValue::Album)
            return QVariant(); // for a fallback
        return m_text;
    }

private:
    QString m_text;
};

// The date taken of "YYYYMMDD-x.jpg" is that day; a file named otherwise
// has none but its artist "Kraftband".
class DayValues : public FileValueSource {
public:
    QVariant Value(const QString& name, FileValue which) const override
    {
        const QDate day = QDate::fromString(name.left(8), u"yyyyMMdd"_s);
        if (which == FileValue::Taken && day.isValid())
            return QDateTime(day, QTime(12, 0));
        if (which == FileValue::Artist && !day.isValid())
            return u"Kraftband"_s;
        return QVariant();
    }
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
                                       << QStringList {u"tar.gz_a"_s};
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
        QTest::newRow("fallback/first-held")
            << u"[Artist?Title]"_s << QStringList {u"song.mp3"_s} << QStringList {u"Antonín Dvořák.mp3"_s};
        QTest::newRow("fallback/second") << u"[Artist?Title]"_s << QStringList {u"half.mp3"_s}
                                         << QStringList {u"new world.mp3"_s};
        QTest::newRow("fallback/date-format-for-both")
            << u"[Taken?Modified:YYYY-MM-DD]"_s << QStringList {u"photo.jpg"_s, u"half.jpg"_s}
            << QStringList {u"2023-07-14.jpg"_s, u"2024-01-02.jpg"_s};
        QTest::newRow("fallback/date-default-format")
            << u"[Taken?Modified]"_s << QStringList {u"half.jpg"_s} << QStringList {u"2024-01-02.jpg"_s};
        QTest::newRow("fallback/three") << u"[Make?Artist?Camera]"_s << QStringList {u"half.jpg"_s}
                                        << QStringList {u"K-1 Mark II.jpg"_s};
        QTest::newRow("fallback/date-or-text")
            << u"[Taken?Title]"_s << QStringList {u"half.mp3"_s} << QStringList {u"new world.mp3"_s};
        QTest::newRow("fallback/modifiers-after-the-chain")
            << u"[Artist?Title|upper]"_s << QStringList {u"half.mp3"_s} << QStringList {u"NEW WORLD.mp3"_s};
        QTest::newRow("fallback/track-width")
            << u"[Track:3]"_s << QStringList {u"half.mp3"_s} << QStringList {u"007.mp3"_s};
        QTest::newRow("fallback/slash-replaced")
            << u"[Make?Album]"_s << QStringList {u"half.mp3"_s} << QStringList {u"AC_DC: Live. ..mp3"_s};
        QTest::newRow("modifier/safe-reserved-name")
            << u"[Name|safe]"_s << QStringList {u"Aux.txt"_s} << QStringList {u"Aux_.txt"_s};
    }

    // A template with [Ext] makes the whole new name; one without it makes
    // the base name and keeps the old extension.
    void wholeName_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ext/lowered") << u"[Name].[Ext|lower]"_s << u"IMG_0001.JPG"_s << u"IMG_0001.jpg"_s;
        QTest::newRow("ext/holiday") << u"[Taken:YYYY-MM-DD]_Urlaub_[N:1,1,3].[Ext|lower]"_s << u"DSC_0001.JPG"_s
                                     << u"2023-07-14_Urlaub_001.jpg"_s;
        QTest::newRow("ext/changed") << u"[Name].bak.[Ext]"_s << u"notes.txt"_s << u"notes.bak.txt"_s;
        QTest::newRow("ext/dropped-by-omission") << u"[Name]"_s << u"notes.txt"_s << u"notes.txt"_s;
        QTest::newRow("ext/double") << u"[Name]-[Ext]"_s << u"src.tar.gz"_s << u"src-tar.gz"_s;
        QTest::newRow("ext/none") << u"[Name].[Ext]"_s << u"README"_s << u"README."_s;
        QTest::newRow("ext/upper") << u"[Name|upper].[Ext|upper]"_s << u"a.b.c"_s << u"A.B.C"_s;
        QTest::newRow("no-ext/keeps-extension") << u"[Name]_x"_s << u"src.tar.gz"_s << u"src_x.tar.gz"_s;
        QTest::newRow("no-ext/literal-brackets") << u"[[Ext]]_[Name]"_s << u"a.jpg"_s << u"[Ext]_a.jpg"_s;
        QTest::newRow("no-ext/no-dot") << u"[Name]_x"_s << u"README"_s << u"README_x"_s;
    }

    void wholeName()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        PlanMade made;
        QVERIFY2(preview(made, {name}, TemplateArgs {pattern, std::make_shared<FakeValues>()}),
            qPrintable(made.LastErrorText));
        QCOMPARE(newNames(made), QStringList {expected});
    }

    // Counters that start again: per folder (by FileNameParts::Folder, which
    // the loops fill) and whenever the rest of the name changes, in the
    // files' order. Files are written "FOLDER/NAME".
    void counterResets_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        const QStringList threeFolders
            = {u"0/a.jpg"_s, u"0/b.jpg"_s, u"1/c.jpg"_s, u"1/d.jpg"_s, u"1/e.jpg"_s, u"2/f.jpg"_s};
        QTest::newRow("folder/each-from-start")
            << u"[N:1,1,2,folder]_[Name]"_s << threeFolders
            << QStringList {u"01_a.jpg"_s, u"02_b.jpg"_s, u"01_c.jpg"_s, u"02_d.jpg"_s, u"03_e.jpg"_s, u"01_f.jpg"_s};
        QTest::newRow("folder/start-and-step")
            << u"[N:10,5,folder]"_s << threeFolders
            << QStringList {u"10.jpg"_s, u"15.jpg"_s, u"10.jpg"_s, u"15.jpg"_s, u"20.jpg"_s, u"10.jpg"_s};
        QTest::newRow("folder/only-the-word")
            << u"[N:folder]"_s << threeFolders
            << QStringList {u"1.jpg"_s, u"2.jpg"_s, u"1.jpg"_s, u"2.jpg"_s, u"3.jpg"_s, u"1.jpg"_s};
        QTest::newRow("folder/back-again")
            << u"[N:1,1,1,folder]"_s << QStringList {u"0/a.jpg"_s, u"1/b.jpg"_s, u"0/c.jpg"_s}
            << QStringList {u"1.jpg"_s, u"1.jpg"_s, u"1.jpg"_s};
        QTest::newRow("plain/across-folders")
            << u"[N:1,1,2]"_s << threeFolders
            << QStringList {u"01.jpg"_s, u"02.jpg"_s, u"03.jpg"_s, u"04.jpg"_s, u"05.jpg"_s, u"06.jpg"_s};
        QTest::newRow("name/per-day") << u"[Taken:YYYY-MM-DD]_[N:1,1,3,name]"_s
                                      << QStringList {u"0/20260714-a.jpg"_s, u"0/20260714-b.jpg"_s,
                                             u"0/20260715-c.jpg"_s, u"0/20260715-d.jpg"_s, u"0/20260715-e.jpg"_s,
                                             u"0/20260716-f.jpg"_s}
                                      << QStringList {u"2026-07-14_001.jpg"_s, u"2026-07-14_002.jpg"_s,
                                             u"2026-07-15_001.jpg"_s, u"2026-07-15_002.jpg"_s, u"2026-07-15_003.jpg"_s,
                                             u"2026-07-16_001.jpg"_s};
        QTest::newRow("name/counter-first")
            << u"[N:1,1,1,name]-[Name:1,1]"_s << QStringList {u"0/a1.x"_s, u"0/a2.x"_s, u"0/b1.x"_s, u"0/a3.x"_s}
            << QStringList {u"1-a.x"_s, u"2-a.x"_s, u"1-b.x"_s, u"1-a.x"_s};
        QTest::newRow("name/extension-not-part-of-it")
            << u"[Name:1,1]_[N:1,1,1,name]"_s << QStringList {u"0/a1.jpg"_s, u"0/a2.png"_s}
            << QStringList {u"a_1.jpg"_s, u"a_2.png"_s};
        QTest::newRow("name/across-folders") << u"[Name:1,1]_[N:1,1,1,name]"_s << QStringList {u"0/a1.x"_s, u"1/a2.x"_s}
                                             << QStringList {u"a_1.x"_s, u"a_2.x"_s};
        QTest::newRow("name/beside-a-plain-counter")
            << u"[N:1,1,2]_[N:1,1,1,name]_[Name:1,1]"_s << QStringList {u"0/a1.x"_s, u"0/a2.x"_s, u"0/b1.x"_s}
            << QStringList {u"01_1_a.x"_s, u"02_2_a.x"_s, u"03_1_b.x"_s};
        // A file that keeps its name for want of a value takes no number from
        // a counter that starts again, and does not start it; a plain
        // counter counts it, as before.
        QTest::newRow("name/missing-value-takes-none")
            << u"[Taken:YYYY]_[N:1,1,2,name]"_s
            << QStringList {u"0/20260714-a.jpg"_s, u"0/none.jpg"_s, u"0/20260715-b.jpg"_s}
            << QStringList {u"2026_01.jpg"_s, u"none.jpg"_s, u"2026_02.jpg"_s};
        QTest::newRow("folder/missing-value-takes-none")
            << u"[Taken:YYYY]_[N:1,1,2,folder]"_s
            << QStringList {u"0/20260714-a.jpg"_s, u"1/none.jpg"_s, u"1/20260715-b.jpg"_s}
            << QStringList {u"2026_01.jpg"_s, u"none.jpg"_s, u"2026_01.jpg"_s};
        QTest::newRow("plain/missing-value-counted")
            << u"[Taken:YYYY]_[N:1,1,2]"_s
            << QStringList {u"0/20260714-a.jpg"_s, u"0/none.jpg"_s, u"0/20260715-b.jpg"_s}
            << QStringList {u"2026_01.jpg"_s, u"none.jpg"_s, u"2026_03.jpg"_s};
        QTest::newRow("name/fallback-value")
            << u"[Artist?Taken]_[N:1,1,1,name]"_s << QStringList {u"0/x.jpg"_s, u"0/y.jpg"_s, u"0/20260714-a.jpg"_s}
            << QStringList {u"Kraftband_1.jpg"_s, u"Kraftband_2.jpg"_s, u"2026-07-14_1.jpg"_s};
    }

    void counterResets()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        TemplateStep step(TemplateArgs {pattern, std::make_shared<DayValues>()});
        QString error;
        QVERIFY2(step.Prepare(&error), qPrintable(error));
        QStringList names;
        for (const QString& file : files) {
            const QString name = file.section(u'/', 1);
            const std::optional<QString> base = BaseName(name);
            FileNameParts parts {name, base.value_or(name), GetExtension(name), base.has_value()};
            parts.Folder = file.section(u'/', 0, 0).toInt();
            QString newName;
            QVERIFY(step.NewName(parts, &newName, &error));
            names << newName;
            QVERIFY2(step.Advance(&error), qPrintable(error));
        }
        QCOMPARE(names, expected);
    }

    // What a file holds never brings a control character into a name: C0
    // and C1 controls, the line and paragraph separators and the controls
    // of the writing direction become "_", before and after the modifiers.
    void controlCharactersInValues_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString artist = u"[Artist]"_s;
        QTest::newRow("line-feed") << artist << u"a\nb"_s << u"a_b.mp3"_s;
        QTest::newRow("cr-lf") << artist << u"a\r\nb"_s << u"a__b.mp3"_s;
        QTest::newRow("tab") << artist << u"a\tb"_s << u"a_b.mp3"_s;
        QTest::newRow("esc-and-bel") << artist << u"\x1b[31mred\x07"_s << u"_[31mred_.mp3"_s;
        QTest::newRow("nul") << artist << QString(u"a"_s + QChar(0) + u"b"_s) << u"a_b.mp3"_s;
        QTest::newRow("del") << artist << u"a\x7f"_s << u"a_.mp3"_s;
        QTest::newRow("c1-next-line") << artist << u"a\u0085b"_s << u"a_b.mp3"_s;
        QTest::newRow("c1-csi") << artist << u"\u009b31m"_s << u"_31m.mp3"_s;
        QTest::newRow("right-to-left-override") << artist << u"song\u202e3pm.exe"_s << u"song_3pm.exe.mp3"_s;
        QTest::newRow("embeddings-and-pop") << artist << u"\u202ax\u202by\u202c\u202d"_s << u"_x_y__.mp3"_s;
        QTest::newRow("isolates") << artist << u"\u2066a\u2067b\u2068c\u2069"_s << u"_a_b_c_.mp3"_s;
        QTest::newRow("direction-marks") << artist << u"\u200ea\u200fb\u061cc"_s << u"_a_b_c.mp3"_s;
        QTest::newRow("line-and-paragraph-separators") << artist << u"a\u2028b\u2029c"_s << u"a_b_c.mp3"_s;
        QTest::newRow("kept/letters-and-emoji") << artist << u"Dvořák \U0001F3BB"_s << u"Dvořák \U0001F3BB.mp3"_s;
        QTest::newRow("kept/joiners") << artist << u"a\u200db"_s << u"a\u200db.mp3"_s;
        QTest::newRow("modifier/upper") << u"[Artist|upper]"_s << u"a\nb"_s << u"A_B.mp3"_s;
        QTest::newRow("modifier/ascii") << u"[Artist|ascii]"_s << u"Dvo\u202eřák"_s << u"Dvo_rak.mp3"_s;
        QTest::newRow("modifier/safe") << u"[Artist|safe]"_s << u"a\n."_s << u"a_.mp3"_s;
        QTest::newRow("fallback") << u"[Album?Artist]"_s << u"x\u202ey"_s << u"x_y.mp3"_s;
        QTest::newRow("folder") << u"[Folder]"_s << u"a\u202eb"_s << u"a_b.mp3"_s;
        QTest::newRow("whole-name") << u"[Artist].[Ext]"_s << u"a\u202e"_s << u"a_.mp3"_s;
    }

    void controlCharactersInValues()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        PlanMade made;
        QVERIFY2(preview(made, {u"a.mp3"_s}, TemplateArgs {pattern, std::make_shared<OneText>(value)}),
            qPrintable(made.LastErrorText));
        QCOMPARE(newNames(made), QStringList {expected});
    }

    // The template's own text and the file's own name are the user's: they
    // are kept as they are.
    void controlCharactersOfTheNameAreKept()
    {
        PlanMade made;
        QVERIFY(preview(made, {u"a\u202eb.mp3"_s}, TemplateArgs {u"[Name]\u200f"_s}));
        QCOMPARE(newNames(made), QStringList {u"a\u202eb\u200f.mp3"_s});
    }

    void isControlInName()
    {
        QString controls;
        for (char32_t c = 0; c < 0x30000; ++c) {
            if (IsControlInName(c))
                controls += QString::number(uint(c), 16) + u' ';
        }
        QString expected;
        for (uint c = 0; c < 0x20; ++c)
            expected += QString::number(c, 16) + u' ';
        for (uint c = 0x7f; c < 0xa0; ++c)
            expected += QString::number(c, 16) + u' ';
        expected += u"61c 200e 200f 2028 2029 202a 202b 202c 202d 202e 2066 2067 2068 2069 "_s;
        QCOMPARE(controls, expected);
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
        QTest::newRow("counter/unknown-reset")
            << u"[N:1,1,3,day]"_s << u"Bad parameter \"1,1,3,day\" in [N:1,1,3,day] at position 1."_s;
        QTest::newRow("counter/reset-case")
            << u"[N:Folder]"_s << u"Bad parameter \"Folder\" in [N:Folder] at position 1."_s;
        QTest::newRow("counter/reset-not-last")
            << u"[N:1,name,3]"_s << u"Bad parameter \"name\" in [N:1,name,3] at position 1."_s;
        QTest::newRow("counter/too-many-with-reset")
            << u"[N:1,1,3,4,name]"_s << u"Bad parameter \"1,1,3,4,name\" in [N:1,1,3,4,name] at position 1."_s;
        QTest::newRow("fallback/unknown") << u"x [Artist?Titel]"_s << u"Unknown token [Artist?Titel] at position 3."_s;
        QTest::newRow("fallback/empty") << u"[Artist?]"_s << u"Unknown token [Artist?] at position 1."_s;
        QTest::newRow("fallback/counter")
            << u"[N?Artist]"_s << u"Only values can fall back: [N] in [N?Artist] at position 1."_s;
        QTest::newRow("fallback/name") << u"[Artist?Name]"_s
                                       << u"Only values can fall back: [Name] in [Artist?Name] at position 1."_s;
        QTest::newRow("fallback/ext") << u"[Ext?Title]"_s
                                      << u"Only values can fall back: [Ext] in [Ext?Title] at position 1."_s;
        QTest::newRow("fallback/date-format-on-text")
            << u"[Taken?Artist:YYYY]"_s << u"Bad parameter \"YYYY\" in [Taken?Artist:YYYY] at position 1."_s;
        QTest::newRow("fallback/width-for-one")
            << u"[Track?Disc:2]"_s << u"Bad parameter \"2\" in [Track?Disc:2] at position 1."_s;
        QTest::newRow("fallback/date-empty-format")
            << u"[Taken?Modified:]"_s << u"Bad parameter \"\" in [Taken?Modified:] at position 1."_s;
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
        QTest::newRow("fallback/none-held") << u"[Artist?Title]"_s << u"no Artist tag in this file"_s;
        QTest::newRow("fallback/dates") << u"[Taken?Taken]"_s << u"no date taken in this file"_s;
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
        QVERIFY(!t->MakesWholeName());
        // Every value of a chain may be read.
        const std::optional<NameTemplate> chain = NameTemplate::Parse(u"[Taken?Modified?Title].[Ext]"_s, nullptr);
        QVERIFY(chain);
        QCOMPARE(chain->FileValuesUsed(),
            FileValueBit(FileValue::Taken) | FileValueBit(FileValue::Modified) | FileValueBit(FileValue::Title));
        QVERIFY(chain->MakesWholeName());
        QCOMPARE(chain->Parts().front().Fallbacks, (std::vector<FileValue> {FileValue::Modified, FileValue::Title}));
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
