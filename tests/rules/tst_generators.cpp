#include "base/fileops.h"
#include "common/childprocess.h"
#include "common/storefixture.h"
#include "rules/generators.h"
#include "rules/names.h"

#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RuleArgs)
Q_DECLARE_METATYPE(SequenceLimits)

namespace {

Decimal dec(const QString& text)
{
    return Decimal::Parse(text, QLocale::c()).value();
}

RuleArgs numeric(const QString& start, const QString& step = u"1"_s, const QString& mask = {}, bool decrement = false,
    bool before = false, bool after = false)
{
    return NumericArgs {dec(start), dec(step), mask, decrement, before, after};
}

RuleArgs alpha(const QString& start, qint16 step = 1, const QString& mask = {}, bool decrement = false)
{
    return AlphabeticArgs {start, step, mask, decrement, false, false};
}

RuleArgs date(QDate start, qint16 step, const QString& period, const QString& sep1 = {},
    const QString& part2 = u"MMM"_s, const QString& sep2 = {}, bool decrement = false, const QString& prefix = {},
    const QString& suffix = {})
{
    return DateArgs {start, step, period, u"DD"_s, sep1, part2, sep2, u"YYYY"_s, prefix, suffix, decrement};
}

RuleArgs general(const QString& nameCase, const QString& extCase, bool removeExt = false, bool reverse = false)
{
    return GeneralArgs {nameCase, extCase, removeExt, reverse};
}

SequenceLimits numLimits(qint16 low, qint16 high)
{
    SequenceLimits l;
    l.MinNumVal = low;
    l.MaxNumVal = high;
    return l;
}

SequenceLimits alphaLimits(const QString& low, const QString& high)
{
    SequenceLimits l;
    l.MinAlphVal = low;
    l.MaxAlphVal = high;
    return l;
}

// The files of a store but those on the given rows (counted from 1, as the
// grid counts them below its heading row).
std::vector<FileId> checkedRows(const FileStore& store, const QList<int>& unchecked)
{
    std::vector<int> left;
    for (const int row : unchecked)
        left.push_back(row - 1);
    return FilesBut(store, left);
}

// The plan as "row:new name" entries, the row the file's place in the store
// counted from 1.
QStringList planOf(const CFiles& plan)
{
    QStringList out;
    for (qint32 i = 1; i <= plan.Count(); ++i)
        out << QString::number(plan.File(i) + 1) + u':' + plan.NewFile(i);
    return out;
}

// The folder loop's moves in the same form.
QStringList movesOf(const FolderPlan& plan)
{
    QStringList out;
    for (const FolderPlan::Move& move : plan.Moves)
        out << QString::number(move.File + 1) + u':' + move.NewName;
    return out;
}

QStringList files(const QString& stem, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << stem + QString::number(i) + u".txt"_s;
    return out;
}

const QString kPreviewFailure = u"Unable to generate new file name.\r\n\r\n"_s;
const QString kFolderFailure = u"Unable to rename sub folder files.\r\n\r\n"_s;

} // namespace

class TestGenerators : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preview_data();
    void preview();
    void failureKeepsEarlierRecords();
    void refusalLeavesNothingAndNoText_data();
    void refusalLeavesNothingAndNoText();
    void successClearsLastError();
    void boundedSearch_data();
    void boundedSearch();
    void planRecordsTheFile();
    void planFollowsTheGivenOrder();
    void previewCanBeStopped();
    void safeNamesInThePreview_data();
    void safeNamesInThePreview();
    void safeNamesInAFolder();
    void folder_data();
    void folder();
    void overlongNewNames_areCutAndNotKept();
};

void TestGenerators::preview_data()
{
    QTest::addColumn<RuleArgs>("args");
    QTest::addColumn<SequenceLimits>("limits");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("unchecked");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("plan");

    const SequenceLimits none;
    const QList<int> all;
    const RuleArgs prefix = PrefixSuffixArgs {u"X"_s, QString()};

    QTest::newRow("split/several-dots") << prefix << none << QStringList {u"a.b.c"_s} << all << true
                                        << QStringList {u"1:Xa.b.c"_s};
    QTest::newRow("split/leading-dot") << prefix << none << QStringList {u".profile"_s} << all << true
                                       << QStringList {u"1:X.profile"_s};
    // A name without "." is all base name and gets no ".": every rule.
    const QStringList noDot {u"README"_s, u"Makefile"_s};
    QTest::newRow("no-dot/prefix") << prefix << none << noDot << all << true
                                   << QStringList {u"1:XREADME"_s, u"2:XMakefile"_s};
    QTest::newRow("no-dot/numeric") << numeric(u"1"_s) << none << noDot << all << true
                                    << QStringList {u"1:1"_s, u"2:2"_s};
    QTest::newRow("no-dot/numeric-insert-after") << numeric(u"1"_s, u"1"_s, u"00"_s, false, false,
        true) << none << noDot << all << true << QStringList {u"1:01README"_s, u"2:02Makefile"_s};
    QTest::newRow("no-dot/alphabetic") << alpha(u"a"_s) << none << noDot << all << true
                                       << QStringList {u"1:a"_s, u"2:b"_s};
    QTest::newRow("no-dot/insert") << RuleArgs(InsertArgs {u"_"_s, 3}) << none << noDot << all << true
                                   << QStringList {u"1:RE_ADME"_s, u"2:Ma_kefile"_s};
    QTest::newRow("no-dot/delete") << RuleArgs(DeleteArgs {1, 2}) << none << noDot << all << true
                                   << QStringList {u"1:ADME"_s, u"2:kefile"_s};
    QTest::newRow("no-dot/replace") << RuleArgs(ReplaceRemoveArgs {u"e"_s, u"E"_s, 1, -1, true}) << none << noDot << all
                                    << true << QStringList {u"1:README"_s, u"2:MakEfilE"_s};
    QTest::newRow("no-dot/date") << date(QDate(2026, 12, 24), 1, u"D"_s, u"-"_s) << none << noDot << all << true
                                 << QStringList {u"1:24-Dec2026"_s, u"2:25-Dec2026"_s};
    QTest::newRow("no-dot/general-upper-keeps-no-extension")
        << general(u"Upper Case"_s, u"Upper Case"_s) << none << QStringList {u"license"_s} << all << true
        << QStringList {u"1:LICENSE"_s};
    QTest::newRow("no-dot/general-remove-extension")
        << general(u"None"_s, u"None"_s, true) << none << QStringList {u"LICENSE"_s} << all << true
        << QStringList {u"1:LICENSE"_s};
    QTest::newRow("no-dot/beside-dotted-names") << prefix << none << QStringList {u"a.txt"_s, u"README"_s} << all
                                                << true << QStringList {u"1:Xa.txt"_s, u"2:XREADME"_s};
    QTest::newRow("split/empty-grid") << prefix << none << QStringList {} << all << true << QStringList {};
    QTest::newRow("unchecked/skipped-no-advance") << numeric(u"1"_s) << none << files(u"f"_s, 4) << QList<int> {2}
                                                  << true << QStringList {u"1:1.txt"_s, u"3:2.txt"_s, u"4:3.txt"_s};
    QTest::newRow("unchecked/none-selected")
        << prefix << none << files(u"f"_s, 2) << QList<int> {1, 2} << true << QStringList {};

    QTest::newRow("numeric/mask-pads") << numeric(u"1"_s, u"1"_s, u"000"_s) << none
                                       << QStringList {u"photo.jpg"_s, u"a.txt"_s, u"b.txt"_s} << all << true
                                       << QStringList {u"1:001.jpg"_s, u"2:002.txt"_s, u"3:003.txt"_s};
    QTest::newRow("numeric/mask-cuts") << numeric(u"1234"_s, u"1"_s, u"00"_s) << none << QStringList {u"a.jpg"_s} << all
                                       << true << QStringList {u"1:12.jpg"_s};
    QTest::newRow("numeric/mask-trimmed") << numeric(u"5"_s, u"1"_s, u"  00 "_s) << none << QStringList {u"a.jpg"_s}
                                          << all << true << QStringList {u"1:05.jpg"_s};
    QTest::newRow("numeric/floor") << numeric(u"0"_s) << numLimits(1, 9) << QStringList {u"a.txt"_s} << all << true
                                   << QStringList {u"1:1.txt"_s};
    QTest::newRow("numeric/limits-skip") << numeric(u"1"_s) << numLimits(1, 3) << files(u"f"_s, 8) << all << true
                                         << QStringList {u"1:1.txt"_s, u"2:2.txt"_s, u"3:3.txt"_s, u"4:11.txt"_s,
                                                u"5:12.txt"_s, u"6:13.txt"_s, u"7:21.txt"_s, u"8:22.txt"_s};
    QTest::newRow("numeric/decrement-stays-at-floor")
        << numeric(u"2"_s, u"1"_s, {}, true) << none << files(u"f"_s, 5) << all << true
        << QStringList {u"1:2.txt"_s, u"2:1.txt"_s, u"3:0.txt"_s, u"4:0.txt"_s, u"5:0.txt"_s};
    QTest::newRow("numeric/step-0-is-1") << numeric(u"5"_s, u"0"_s) << none << files(u"f"_s, 2) << all << true
                                         << QStringList {u"1:5.txt"_s, u"2:6.txt"_s};
    QTest::newRow("numeric/leading-zeros")
        << numeric(u"007"_s) << none << QStringList {u"a.txt"_s} << all << true << QStringList {u"1:7.txt"_s};
    QTest::newRow("numeric/exact-fraction") << numeric(u"0.5"_s, u"0.25"_s) << none << files(u"f"_s, 3) << all << true
                                            << QStringList {u"1:0.5.txt"_s, u"2:0.75.txt"_s, u"3:1.txt"_s};
    QTest::newRow("numeric/insert-after")
        << numeric(u"5"_s, u"1"_s, {}, false, false, true) << none << QStringList {u"photo.jpg"_s} << all << true
        << QStringList {u"1:5photo.jpg"_s};
    QTest::newRow("numeric/insert-before")
        << numeric(u"5"_s, u"1"_s, {}, false, true, false) << none << QStringList {u"photo.jpg"_s} << all << true
        << QStringList {u"1:photo5.jpg"_s};
    QTest::newRow("numeric/insert-both") << numeric(u"5"_s, u"1"_s, {}, false, true, true) << none
                                         << QStringList {u"photo.jpg"_s} << all << true
                                         << QStringList {u"1:photo5photo.jpg"_s};
    QTest::newRow("numeric/range-end-fails")
        << numeric(u"79228162514264337593543950334"_s) << none << files(u"f"_s, 3) << all << false
        << QStringList {u"1:79228162514264337593543950334.txt"_s, u"2:79228162514264337593543950335.txt"_s};

    QTest::newRow("alpha/blank-start") << alpha(u"  "_s) << none << files(u"f"_s, 2) << all << true
                                       << QStringList {u"1:a.txt"_s, u"2:b.txt"_s};
    QTest::newRow("alpha/carry") << alpha(u"y"_s) << none << files(u"f"_s, 4) << all << true
                                 << QStringList {u"1:y.txt"_s, u"2:z.txt"_s, u"3:aa.txt"_s, u"4:ab.txt"_s};
    QTest::newRow("alpha/limits-a-c") << alpha(u"a"_s) << alphaLimits(u"a"_s, u"c"_s) << files(u"f"_s, 7) << all << true
                                      << QStringList {u"1:a.txt"_s, u"2:b.txt"_s, u"3:c.txt"_s, u"4:aa.txt"_s,
                                             u"5:ab.txt"_s, u"6:ac.txt"_s, u"7:ba.txt"_s};
    QTest::newRow("alpha/decrement-floor")
        << alpha(u"c"_s, 1, {}, true) << none << files(u"f"_s, 5) << all << true
        << QStringList {u"1:c.txt"_s, u"2:b.txt"_s, u"3:a.txt"_s, u"4:a.txt"_s, u"5:a.txt"_s};
    QTest::newRow("alpha/decrement-to-min")
        << alpha(u"c"_s, 1, {}, true) << alphaLimits(u"b"_s, u"y"_s) << files(u"f"_s, 3) << all << true
        << QStringList {u"1:c.txt"_s, u"2:b.txt"_s, u"3:b.txt"_s};
    QTest::newRow("alpha/step-2") << alpha(u"y"_s, 2) << none << files(u"f"_s, 2) << all << true
                                  << QStringList {u"1:y.txt"_s, u"2:ab.txt"_s};
    QTest::newRow("alpha/step-0-is-1") << alpha(u"a"_s, 0) << none << files(u"f"_s, 2) << all << true
                                       << QStringList {u"1:a.txt"_s, u"2:b.txt"_s};
    QTest::newRow("alpha/capital-default-limits")
        << alpha(u"Y"_s) << none << files(u"f"_s, 10) << all << true
        << QStringList {u"1:Y.txt"_s, u"2:Z.txt"_s, u"3:[.txt"_s, u"4:\\.txt"_s, u"5:].txt"_s, u"6:^.txt"_s,
               u"7:_.txt"_s, u"8:`.txt"_s, u"9:a.txt"_s, u"10:b.txt"_s};
    QTest::newRow("alpha/capital-limits-a-y") << alpha(u"Y"_s) << alphaLimits(u"a"_s, u"y"_s) << files(u"f"_s, 2) << all
                                              << true << QStringList {u"1:Y.txt"_s, u"2:a.txt"_s};
    QTest::newRow("alpha/mask") << alpha(u"b"_s, 1, u"xyz"_s) << none << QStringList {u"a.txt"_s} << all << true
                                << QStringList {u"1:xyb.txt"_s};
    QTest::newRow("alpha/code-overflow") << alpha(u"a"_s, 32767) << none << files(u"f"_s, 2) << all << false
                                         << QStringList {u"1:a.txt"_s};

    QTest::newRow("insert/first") << RuleArgs(InsertArgs {u"_x"_s, 1}) << none << QStringList {u"photo.jpg"_s} << all
                                  << true << QStringList {u"1:_xphoto.jpg"_s};
    QTest::newRow("insert/middle") << RuleArgs(InsertArgs {u"_x"_s, 3}) << none << QStringList {u"photo.jpg"_s} << all
                                   << true << QStringList {u"1:ph_xoto.jpg"_s};
    QTest::newRow("insert/one-past-end") << RuleArgs(InsertArgs {u"_x"_s, 6}) << none << QStringList {u"photo.jpg"_s}
                                         << all << true << QStringList {u"1:photo_x.jpg"_s};
    QTest::newRow("insert/past-end") << RuleArgs(InsertArgs {u"_x"_s, 50}) << none << QStringList {u"photo.jpg"_s}
                                     << all << true << QStringList {u"1:photo_x.jpg"_s};
    QTest::newRow("insert/after-combining-mark")
        << RuleArgs(InsertArgs {u"_"_s, 2}) << none << QStringList {u"e\u0301t\u00e9.txt"_s} << all << true
        << QStringList {u"1:e\u0301_t\u00e9.txt"_s};
    QTest::newRow("insert/after-emoji") << RuleArgs(InsertArgs {u"_"_s, 3}) << none
                                        << QStringList {u"a\U0001F600b.txt"_s} << all << true
                                        << QStringList {u"1:a\U0001F600_b.txt"_s};

    QTest::newRow("delete/middle") << RuleArgs(DeleteArgs {2, 3}) << none << QStringList {u"photo.jpg"_s} << all << true
                                   << QStringList {u"1:po.jpg"_s};
    QTest::newRow("delete/to-end") << RuleArgs(DeleteArgs {4, 256}) << none << QStringList {u"photo.jpg"_s} << all
                                   << true << QStringList {u"1:pho.jpg"_s};
    QTest::newRow("delete/past-end") << RuleArgs(DeleteArgs {9, 1}) << none << QStringList {u"photo.jpg"_s} << all
                                     << true << QStringList {u"1:photo.jpg"_s};
    QTest::newRow("delete/count-0") << RuleArgs(DeleteArgs {1, 0}) << none << QStringList {u"photo.jpg"_s} << all
                                    << true << QStringList {u"1:photo.jpg"_s};
    QTest::newRow("delete/base-only") << RuleArgs(DeleteArgs {1, 3}) << none << QStringList {u"archive.tar.gz"_s} << all
                                      << true << QStringList {u"1:hive.tar.gz"_s};
    QTest::newRow("delete/whole-base") << RuleArgs(DeleteArgs {1, 256}) << none << QStringList {u"report.txt"_s} << all
                                       << true << QStringList {u"1:.txt"_s};
    QTest::newRow("delete/emoji-whole") << RuleArgs(DeleteArgs {1, 1}) << none << QStringList {u"\U0001F600ab.txt"_s}
                                        << all << true << QStringList {u"1:ab.txt"_s};
    QTest::newRow("delete/from-0-fails") << RuleArgs(DeleteArgs {0, 1}) << none << QStringList {u"photo.jpg"_s} << all
                                         << false << QStringList {};
    QTest::newRow("delete/16-bit-overflow")
        << RuleArgs(DeleteArgs {32767, 1}) << none << QStringList {u"photo.jpg"_s} << all << false << QStringList {};

    QTest::newRow("prefix/trimmed") << RuleArgs(PrefixSuffixArgs {u" new_"_s, QString()}) << none
                                    << QStringList {u"photo.jpg"_s} << all << true
                                    << QStringList {u"1:new_photo.jpg"_s};
    QTest::newRow("suffix/before-first-dot")
        << RuleArgs(PrefixSuffixArgs {QString(), u"_v2"_s}) << none << QStringList {u"photo.jpg"_s, u"archive.tar.gz"_s}
        << all << true << QStringList {u"1:photo_v2.jpg"_s, u"2:archive_v2.tar.gz"_s};

    QTest::newRow("replace/all-case-insensitive")
        << RuleArgs(ReplaceRemoveArgs {u"x"_s, u"-"_s, 1, -1, false}) << none << QStringList {u"aXbxc.txt"_s} << all
        << true << QStringList {u"1:a-b-c.txt"_s};
    QTest::newRow("replace/case-sensitive-remove")
        << RuleArgs(ReplaceRemoveArgs {u"X"_s, QString(), 1, -1, true}) << none << QStringList {u"aXbxc.txt"_s} << all
        << true << QStringList {u"1:abxc.txt"_s};
    QTest::newRow("replace/second-occurrence")
        << RuleArgs(ReplaceRemoveArgs {u"x"_s, QString(), 2, 1, false}) << none << QStringList {u"aXbXcX.txt"_s} << all
        << true << QStringList {u"1:aXbcX.txt"_s};
    QTest::newRow("replace/missing-occurrence")
        << RuleArgs(ReplaceRemoveArgs {u"x"_s, QString(), 3, 1, false}) << none << QStringList {u"axbx.txt"_s} << all
        << true << QStringList {u"1:axbx.txt"_s};
    QTest::newRow("replace/extension-untouched")
        << RuleArgs(ReplaceRemoveArgs {u"ab"_s, u"c"_s, 1, -1, false}) << none << QStringList {u"abab.ab"_s} << all
        << true << QStringList {u"1:cc.ab"_s};

    QTest::newRow("date/default") << date(QDate(2003, 3, 5), 1, u"D"_s) << none
                                  << QStringList {u"photo.jpg"_s, u"scan.png"_s} << all << true
                                  << QStringList {u"1:05Mar2003.jpg"_s, u"2:06Mar2003.png"_s};
    QTest::newRow("date/separators") << date(QDate(2003, 3, 5), 1, u"D"_s, u"-"_s, u"MMM"_s, u"-"_s) << none
                                     << QStringList {u"a.jpg"_s} << all << true << QStringList {u"1:05-Mar-2003.jpg"_s};
    QTest::newRow("date/part2-none") << date(QDate(2003, 3, 5), 1, u"D"_s, u"-"_s, u"None"_s, u"-"_s) << none
                                     << QStringList {u"a.jpg"_s} << all << true << QStringList {u"1:05--2003.jpg"_s};
    QTest::newRow("date/month-clamps") << date(QDate(2003, 1, 31), 1, u"M"_s) << none << files(u"f"_s, 3) << all << true
                                       << QStringList {
                                              u"1:31Jan2003.txt"_s, u"2:28Feb2003.txt"_s, u"3:28Mar2003.txt"_s};
    QTest::newRow("date/year-clamps") << date(QDate(2004, 2, 29), 1, u"Y"_s) << none << files(u"f"_s, 3) << all << true
                                      << QStringList {u"1:29Feb2004.txt"_s, u"2:28Feb2005.txt"_s, u"3:28Feb2006.txt"_s};
    QTest::newRow("date/decrement-days") << date(QDate(2003, 3, 1), 1, u"D"_s, {}, u"MMM"_s, {}, true) << none
                                         << files(u"f"_s, 2) << all << true
                                         << QStringList {u"1:01Mar2003.txt"_s, u"2:28Feb2003.txt"_s};
    QTest::newRow("date/decrement-months")
        << date(QDate(2003, 3, 31), 1, u"M"_s, {}, u"MMM"_s, {}, true) << none << files(u"f"_s, 2) << all << true
        << QStringList {u"1:31Mar2003.txt"_s, u"2:28Feb2003.txt"_s};
    QTest::newRow("date/prefix-suffix-untrimmed")
        << date(QDate(2003, 3, 5), 1, u"D"_s, {}, u"MMM"_s, {}, false, u"IMG_"_s, u"_x"_s) << none
        << QStringList {u"a.jpg"_s} << all << true << QStringList {u"1:IMG_05Mar2003_x.jpg"_s};
    QTest::newRow("date/empty-pattern") << RuleArgs(
        DateArgs {QDate(2003, 3, 5), 1, u"D"_s, u"None"_s, {}, u"None"_s, {}, u"None"_s, {}, {}, false})
                                        << none << QStringList {u"a.jpg"_s} << all << true << QStringList {u"1:.jpg"_s};
    QTest::newRow("date/past-9999-fails") << date(QDate(9999, 12, 31), 1, u"D"_s) << none << files(u"f"_s, 2) << all
                                          << false << QStringList {u"1:31Dec9999.txt"_s};
    QTest::newRow("date/before-100-fails") << date(QDate(100, 1, 1), 1, u"D"_s, {}, u"MMM"_s, {}, true) << none
                                           << files(u"f"_s, 2) << all << false << QStringList {u"1:01Jan0100.txt"_s};
    QTest::newRow("date/step-negation-overflow")
        << date(QDate(2003, 3, 5), -32768, u"D"_s, {}, u"MMM"_s, {}, true) << none << files(u"f"_s, 2) << all << false
        << QStringList {u"1:05Mar2003.txt"_s};

    QTest::newRow("general/upper-lower") << general(u"Upper Case"_s, u"Lower Case"_s) << none
                                         << QStringList {u"My Photo.JPG"_s} << all << true
                                         << QStringList {u"1:MY PHOTO.jpg"_s};
    QTest::newRow("general/proper") << general(u"Proper Case"_s, u"None"_s) << none
                                    << QStringList {u"hELLO wORLD_again.txt"_s} << all << true
                                    << QStringList {u"1:Hello World_again.txt"_s};
    QTest::newRow("general/reverse") << general(u"None"_s, u"None"_s, false, true) << none
                                     << QStringList {u"abc.txt"_s, u"abc.tar.gz"_s} << all << true
                                     << QStringList {u"1:cba.txt"_s, u"2:cba.tar.gz"_s};
    QTest::newRow("general/reverse-then-upper")
        << general(u"Upper Case"_s, u"None"_s, false, true) << none << QStringList {u"abc.txt"_s} << all << true
        << QStringList {u"1:CBA.txt"_s};
    QTest::newRow("general/remove-extension")
        << general(u"None"_s, u"Upper Case"_s, true) << none << QStringList {u"report.final.doc"_s} << all << true
        << QStringList {u"1:report"_s};
    QTest::newRow("general/unchanged") << general(u"None"_s, u"None"_s) << none << QStringList {u"Ab.Cd"_s} << all
                                       << true << QStringList {u"1:Ab.Cd"_s};
    QTest::newRow("general/greek-upper") << general(u"Upper Case"_s, u"Upper Case"_s) << none
                                         << QStringList {u"αβγ.txt"_s} << all << true << QStringList {u"1:ΑΒΓ.TXT"_s};
}

void TestGenerators::preview()
{
    QFETCH(RuleArgs, args);
    QFETCH(SequenceLimits, limits);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, unchecked);
    QFETCH(bool, ok);
    QFETCH(QStringList, plan);

    QLocale::setDefault(QLocale::c());
    const FileStore store = StoreOf(names);
    PlanMade made;
    QCOMPARE(RunPreviewGenerator(made, store, checkedRows(store, unchecked), limits, args), ok);
    QCOMPARE(planOf(made.Plan), plan);
    QCOMPARE(made.LastErrorText.startsWith(kPreviewFailure), !ok);
    QVERIFY(made.Faults.empty());
}

void TestGenerators::failureKeepsEarlierRecords()
{
    // The date after 31 December 9999 is out of range: the run stops after
    // the first record.
    const FileStore store = StoreOf({u"photo.jpg"_s, u"scan.png"_s, u"b.txt"_s});
    PlanMade made;
    QVERIFY(!RunPreviewGenerator(made, store, AllFiles(store), {}, date(QDate(9999, 12, 31), 1, u"D"_s)));
    QCOMPARE(planOf(made.Plan), QStringList {u"1:31Dec9999.jpg"_s});
    QVERIFY(made.LastErrorText.startsWith(kPreviewFailure));
    QVERIFY(made.LastErrorText.contains(u"9999"_s));
}

void TestGenerators::refusalLeavesNothingAndNoText_data()
{
    QTest::addColumn<RuleArgs>("args");
    QTest::newRow("insert/empty-text") << RuleArgs(InsertArgs {QString(), 1});
    QTest::newRow("insert/position-0") << RuleArgs(InsertArgs {u"x"_s, 0});
    QTest::newRow("prefix-suffix/only-spaces") << RuleArgs(PrefixSuffixArgs {u"  "_s, u" "_s});
    QTest::newRow("replace/empty-find") << RuleArgs(ReplaceRemoveArgs {QString(), u"y"_s, 1, -1, false});
}

void TestGenerators::refusalLeavesNothingAndNoText()
{
    // A rule that refuses names nothing and says nothing of its own, also
    // where the results of an earlier run were handed in: a refusal is told
    // from a failure by its empty text.
    QFETCH(RuleArgs, args);
    const FileStore store = StoreOf({u"photo.jpg"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, InsertArgs {u"old_"_s, 1}));
    QCOMPARE(planOf(made.Plan), QStringList {u"1:old_photo.jpg"_s});
    made.LastErrorText = u"earlier failure"_s;
    made.Faults.emplace_back(1, u"earlier fault"_s);
    QVERIFY(!RunPreviewGenerator(made, store, AllFiles(store), {}, args));
    QCOMPARE(made.Plan.Count(), 0);
    QVERIFY(made.Faults.empty());
    QCOMPARE(made.LastErrorText, QString());
}

void TestGenerators::successClearsLastError()
{
    const FileStore store = StoreOf({u"ab.txt"_s});
    PlanMade made;
    made.LastErrorText = u"earlier failure"_s;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, DeleteArgs {1, 1}));
    QCOMPARE(made.LastErrorText, QString());
    QCOMPARE(planOf(made.Plan), QStringList {u"1:b.txt"_s});
}

void TestGenerators::boundedSearch_data()
{
    QTest::addColumn<RuleArgs>("args");
    QTest::addColumn<SequenceLimits>("limits");

    QTest::newRow("numeric/min-above-max") << numeric(u"5"_s) << numLimits(5, 3);
    QTest::newRow("numeric/only-zero-counting-up") << numeric(u"0"_s) << numLimits(0, 0);
    QTest::newRow("numeric/stuck-at-two-digit-floor") << numeric(u"11"_s, u"1"_s, {}, true) << numLimits(10, 12);
    QTest::newRow("numeric/next-too-far") << numeric(u"333333"_s) << numLimits(1, 3);
    QTest::newRow("numeric/point-not-a-digit") << numeric(u"1"_s, u"0.5"_s) << numLimits(1, 5);
    QTest::newRow("alpha/min-after-max") << alpha(u"b"_s) << alphaLimits(u"c"_s, u"a"_s);
    QTest::newRow("alpha/next-too-far") << alpha(u"zzz"_s) << alphaLimits(u"y"_s, u"y"_s);
}

void TestGenerators::boundedSearch()
{
    QFETCH(RuleArgs, args);
    QFETCH(SequenceLimits, limits);
    const FileStore store = StoreOf({u"a.txt"_s, u"b.txt"_s});
    PlanMade made;
    QVERIFY(!RunPreviewGenerator(made, store, AllFiles(store), limits, args));
    QCOMPARE(made.Plan.Count(), 1);
    QVERIFY(made.LastErrorText.startsWith(kPreviewFailure));
}

void TestGenerators::planRecordsTheFile()
{
    // The record names the file by its id, whatever rows were left out; its
    // old name is the store's.
    const FileStore store = StoreOf({u"x.txt"_s, u"y.txt"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, FilesBut(store, {0}), {}, numeric(u"1"_s)));
    QCOMPARE(made.Plan.Count(), 1);
    QCOMPARE(made.Plan.File(1), FileId(1));
    QCOMPARE(store.Name(made.Plan.File(1)), u"y.txt"_s);
    QCOMPARE(made.Plan.PositionOf(1), 1);
    QCOMPARE(made.Plan.PositionOf(0), 0);
}

void TestGenerators::planFollowsTheGivenOrder()
{
    // The files as the grid orders them (sorted, rows moved): the counter
    // follows that order, not the store's.
    const FileStore store = StoreOf({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, {2, 0, 1}, {}, numeric(u"1"_s)));
    QCOMPARE(planOf(made.Plan), (QStringList {u"3:1.txt"_s, u"1:2.txt"_s, u"2:3.txt"_s}));
}

void TestGenerators::previewCanBeStopped()
{
    // Told how far it got every 256 files; a false answer stops the loop.
    class StopAt : public LoopProgress {
    public:
        explicit StopAt(qint64 at)
            : m_at(at)
        {
        }
        bool Step(qint64 done) override
        {
            seen << done;
            return done < m_at;
        }
        QList<qint64> seen;

    private:
        qint64 m_at;
    };
    const FileStore store = StoreOf(files(u"f"_s, 600));
    PlanMade made;
    StopAt never(600);
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, numeric(u"1"_s), &never));
    QCOMPARE(never.seen, (QList<qint64> {0, 256, 512}));
    QCOMPARE(made.Plan.Count(), 600);

    StopAt second(256);
    QVERIFY_THROWS_EXCEPTION(
        LoopStopped, RunPreviewGenerator(made, store, AllFiles(store), {}, numeric(u"1"_s), &second));
    QCOMPARE(second.seen, (QList<qint64> {0, 256}));
}

void TestGenerators::safeNamesInThePreview_data()
{
    QTest::addColumn<RuleArgs>("args");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("asMade"); // SafeNames off
    QTest::addColumn<QStringList>("safe"); // SafeNames on
    QTest::newRow("prefix/a colon") << RuleArgs(PrefixSuffixArgs {u"10:30-"_s, QString()})
                                    << QStringList {u"a.jpg"_s, u"b.jpg"_s}
                                    << QStringList {u"1:10:30-a.jpg"_s, u"2:10:30-b.jpg"_s}
                                    << QStringList {u"1:10_30-a.jpg"_s, u"2:10_30-b.jpg"_s};
    QTest::newRow("replace/a reserved name")
        << RuleArgs(ReplaceRemoveArgs {u"b"_s, u"con"_s, 1, -1, false}) << QStringList {u"b.txt"_s}
        << QStringList {u"1:con.txt"_s} << QStringList {u"1:con_.txt"_s};
    QTest::newRow("replace/the extension removed leaves a trailing dot")
        << RuleArgs(ReplaceRemoveArgs {u"txt"_s, QString(), 1, -1, false, false, true}) << QStringList {u"a.txt"_s}
        << QStringList {u"1:a."_s} << QStringList {u"1:a"_s};
    QTest::newRow("unchanged by the rule, made safe all the same")
        << RuleArgs(ReplaceRemoveArgs {u"zzz"_s, u"y"_s, 1, -1, false}) << QStringList {u"what?.txt"_s}
        << QStringList {u"1:what?.txt"_s} << QStringList {u"1:what_.txt"_s};
}

void TestGenerators::safeNamesInThePreview()
{
    QFETCH(RuleArgs, args);
    QFETCH(QStringList, names);
    QFETCH(QStringList, asMade);
    QFETCH(QStringList, safe);
    const FileStore store = StoreOf(names);
    PlanMade made;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), SequenceLimits {}, args));
    QCOMPARE(planOf(made.Plan), asMade);
    SequenceLimits safeLimits;
    safeLimits.SafeNames = true;
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), safeLimits, args));
    QCOMPARE(planOf(made.Plan), safe);
}

void TestGenerators::safeNamesInAFolder()
{
    // A sub-folder's files are named as safely as the grid's.
    const FileStore store = StoreOf({u"a.txt"_s, u"b.txt"_s, u"c_.txt"_s});
    SequenceLimits limits;
    limits.SafeNames = true;
    FolderPlan plan;
    QVERIFY(RunFolderGenerator(plan, store, AllFiles(store), limits, PrefixSuffixArgs {u"x|"_s, u"?"_s}));
    QCOMPARE(movesOf(plan), (QStringList {u"1:x_a_.txt"_s, u"2:x_b_.txt"_s, u"3:x_c__.txt"_s}));
}

void TestGenerators::folder_data()
{
    QTest::addColumn<RuleArgs>("args");
    QTest::addColumn<SequenceLimits>("limits");
    QTest::addColumn<QStringList>("names"); // the folder's listing, in its order
    QTest::addColumn<QList<int>>("unchecked"); // rows not handed to the loop
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QString>("failure"); // "": none

    const SequenceLimits none;
    const QList<int> all;
    QTest::newRow("numeric/every-file") << numeric(u"1"_s, u"1"_s, u"00"_s) << none
                                        << QStringList {u"a.txt"_s, u"b.txt"_s, u"c.log"_s} << all << true
                                        << QStringList {u"1:01.txt"_s, u"2:02.txt"_s, u"3:03.log"_s} << QString();
    QTest::newRow("numeric/only-the-files-given") << numeric(u"1"_s) << none << files(u"f"_s, 4) << QList<int> {1, 3}
                                                  << true << QStringList {u"2:1.txt"_s, u"4:2.txt"_s} << QString();
    QTest::newRow("prefix-suffix/names-without-a-dot")
        << RuleArgs(PrefixSuffixArgs {u"p"_s, u"_s"_s}) << none << QStringList {u"Makefile"_s, u"a.txt"_s} << all
        << true << QStringList {u"1:pMakefile_s"_s, u"2:pa_s.txt"_s} << QString();
    // b.txt keeps its name and is no move; a.txt -> b.txt is planned, and
    // the batch refuses to replace b.txt.
    QTest::newRow("replace/unchanged-names-left-out")
        << RuleArgs(ReplaceRemoveArgs {u"a"_s, u"b"_s, 1, -1, false}) << none << QStringList {u"a.txt"_s, u"b.txt"_s}
        << all << true << QStringList {u"1:b.txt"_s} << QString();
    QTest::newRow("general/nothing-changes")
        << general(u"None"_s, u"None"_s) << none << QStringList {u"a.txt"_s, u"B.TXT"_s} << all << true
        << QStringList {} << QString();
    // The loop only names: a name that would move the file into a
    // sub-folder is the batch's to refuse.
    QTest::newRow("prefix/slash-is-named-as-made")
        << RuleArgs(PrefixSuffixArgs {u"sub/"_s, QString()}) << none << QStringList {u"a.txt"_s} << all << true
        << QStringList {u"1:sub/a.txt"_s} << QString();
    QTest::newRow("date/failure-keeps-the-moves-before-it")
        << date(QDate(9999, 12, 31), 1, u"D"_s) << none << QStringList {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s} << all
        << true << QStringList {u"1:31Dec9999.txt"_s} << kFolderFailure;
    QTest::newRow("numeric/limits-fail-after-the-first")
        << numeric(u"5"_s) << numLimits(5, 3) << QStringList {u"a.txt"_s, u"b.txt"_s} << all << true
        << QStringList {u"1:5.txt"_s} << kFolderFailure;
    QTest::newRow("template/cannot-start") << RuleArgs(TemplateArgs {u"[Artst]"_s}) << none << QStringList {u"a.txt"_s}
                                           << all << false << QStringList {} << kFolderFailure;
    QTest::newRow("insert/refusal-says-nothing")
        << RuleArgs(InsertArgs {QString(), 1}) << none << QStringList {u"a.txt"_s} << all << false << QStringList {}
        << QString();
}

void TestGenerators::folder()
{
    QFETCH(RuleArgs, args);
    QFETCH(SequenceLimits, limits);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, unchecked);
    QFETCH(bool, ok);
    QFETCH(QStringList, moves);
    QFETCH(QString, failure);

    QLocale::setDefault(QLocale::c());
    const FileStore store = StoreOf(names);
    FolderPlan plan;
    // What an earlier folder left in the plan is gone.
    plan.Moves.push_back({0, u"earlier"_s});
    plan.Faults = 5;
    plan.LastErrorText = u"earlier"_s;
    QCOMPARE(RunFolderGenerator(plan, store, checkedRows(store, unchecked), limits, args), ok);
    QCOMPARE(movesOf(plan), moves);
    QCOMPARE(plan.Faults, qint64(0));
    if (failure.isEmpty())
        QCOMPARE(plan.LastErrorText, QString());
    else
        QVERIFY2(plan.LastErrorText.startsWith(failure) && plan.LastErrorText.size() > failure.size(),
            qPrintable(plan.LastErrorText));
}

void TestGenerators::overlongNewNames_areCutAndNotKept()
{
    // An 8 MB prefix over 300 files: each new name would hold 16 MB of text.
    // The child has far less address space to spare than keeping them takes.
    const QString report = RunInChild(
        [] {
            QStringList names;
            for (int i = 0; i < 300; ++i)
                names.append(u"file%1.txt"_s.arg(i));
            const FileStore store = StoreOf(names);
            PlanMade made;
            const bool done = RunPreviewGenerator(
                made, store, AllFiles(store), {}, PrefixSuffixArgs {QString(8 << 20, u'p'), QString()});
            const QString last = made.Plan.Item(300).NewFile;
            return u"%1 %2 %3 %4"_s.arg(int(done))
                .arg(made.Plan.Count())
                .arg(last.size())
                .arg(int(IsPlainFileName(last)))
                .toUtf8();
        },
        ChildOptions {256 << 20});
    QCOMPARE(report, u"1 300 1024 0"_s);

    // The cut keeps a character of two code units whole, and a name of up to
    // 1024 code units stays as the rule made it.
    const FileStore store = StoreOf({u"a"_s, u"b"_s});
    PlanMade made;
    QVERIFY(RunPreviewGenerator(
        made, store, AllFiles(store), {}, PrefixSuffixArgs {QString(1023, u'p') + u"\U0001F600x"_s, QString()}));
    QCOMPARE(made.Plan.Item(1).NewFile, QString(1023, u'p') + u"\U0001F600"_s);
    QVERIFY(RunPreviewGenerator(made, store, AllFiles(store), {}, PrefixSuffixArgs {QString(1023, u'p'), QString()}));
    QCOMPARE(made.Plan.Item(2).NewFile, QString(1023, u'p') + u"b"_s);
}

QTEST_GUILESS_MAIN(TestGenerators)
#include "tst_generators.moc"
