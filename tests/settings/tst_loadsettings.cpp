#include "settings/globalsettings.h"

#include "common/scriptedprompter.h"
#include "common/tempfolder.h"
#include "rules/names.h"

#include <QtTest>

namespace {

// One field of the record as text, so that table rows can name the field.
QString field(const GlobalSettingsRecord& r, const QString& name)
{
    if (name == u"MinNumVal")
        return QString::number(r.MinNumVal);
    if (name == u"MaxNumVal")
        return QString::number(r.MaxNumVal);
    if (name == u"MinAlphVal")
        return r.MinAlphVal;
    if (name == u"MaxAlphVal")
        return r.MaxAlphVal;
    if (name == u"Style")
        return QString::number(r.Style);
    if (name == u"ForeColor")
        return QString::number(r.ForeColor);
    if (name == u"ForeColorSel")
        return QString::number(r.ForeColorSel);
    if (name == u"BackColor")
        return QString::number(r.BackColor);
    if (name == u"BackColorSel")
        return QString::number(r.BackColorSel);
    if (name == u"GridColor")
        return QString::number(r.GridColor);
    if (name == u"BackPicture")
        return r.BackPicture;
    if (name == u"StartupFolder")
        return r.StartupFolder;
    if (name == u"ApplyInSubFolder")
        return r.ApplyInSubFolder ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"PreviewWhileTyping")
        return r.PreviewWhileTyping ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"ExtensionAtLastDot")
        return r.ExtensionAtLastDot ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"SafeNames")
        return r.SafeNames ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"NumberDuplicates")
        return r.NumberDuplicates ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"RenameSidecars")
        return r.RenameSidecars ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"SidecarExtensions")
        return r.SidecarExtensions;
    if (name == u"KeepPairsTogether")
        return r.KeepPairsTogether ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"ShowSplash")
        return r.ShowSplash ? QStringLiteral("on") : QStringLiteral("off");
    if (name == u"RulePanelHeight")
        return QString::number(r.RulePanelHeight);
    return QStringLiteral("<no such field>");
}

} // namespace

class TestLoadSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsWithoutFolder();
    void values_data();
    void values();
    void failures_data();
    void failures();
    void failureStopsLaterKeys();
    void firstFailingKeyInOrderIsReported();
    void parseNumber_data();
    void parseNumber();
};

void TestLoadSettings::defaultsWithoutFolder()
{
    TempFolder folder;
    ScriptedPrompter prompter;
    GlobalSettingsRecord record;
    QVERIFY(LoadSettings(record, prompter, folder.PathOf(QStringLiteral("Settings/Settings.ini"))));
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(record.MinNumVal, qint16(0));
    QCOMPARE(record.MaxNumVal, qint16(9));
    QCOMPARE(record.MinAlphVal, QStringLiteral("a"));
    QCOMPARE(record.MaxAlphVal, QStringLiteral("z"));
    QCOMPARE(record.Style, quint8(1));
    QCOMPARE(record.ForeColor, qint32(-2147483640));
    QCOMPARE(record.ForeColorSel, qint32(-2147483634));
    QCOMPARE(record.BackColor, qint32(-2147483643));
    QCOMPARE(record.BackColorSel, qint32(-2147483635));
    QCOMPARE(record.GridColor, qint32(-2147483633));
    QCOMPARE(record.BackPicture, QString());
    QCOMPARE(record.StartupFolder, QString());
    QCOMPARE(record.ApplyInSubFolder, false);
    QVERIFY(!folder.Exists(QStringLiteral("Settings")));
}

void TestLoadSettings::values_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("minnum/12-reads-as-1") << QByteArray("[Settings]\nMinNumVal=12\n") << "MinNumVal"
                                          << "1";
    QTest::newRow("minnum/spaces-stripped") << QByteArray("[Settings]\nMinNumVal= 4 \n") << "MinNumVal"
                                            << "4";
    QTest::newRow("maxnum/3-below-min-5") << QByteArray("[Settings]\nMinNumVal=5\nMaxNumVal=3\n") << "MaxNumVal"
                                          << "3";
    QTest::newRow("minalph/ab-reads-as-a") << QByteArray("[Settings]\nMinAlphVal=ab\n") << "MinAlphVal"
                                           << "a";
    QTest::newRow("minalph/capital-kept") << QByteArray("[Settings]\nMinAlphVal=A\n") << "MinAlphVal"
                                          << "A";
    QTest::newRow("maxalph/any-character") << QByteArray("[Settings]\nMaxAlphVal=#\n") << "MaxAlphVal"
                                           << "#";
    QTest::newRow("style/130-reads-as-13") << QByteArray("[Grid]\nStyle=130\n") << "Style"
                                           << "13";
    QTest::newRow("style/10") << QByteArray("[Grid]\nStyle=10\n") << "Style"
                              << "10";
    QTest::newRow("style/0") << QByteArray("[Grid]\nStyle=0\n") << "Style"
                             << "0";
    QTest::newRow("style/99") << QByteArray("[Grid]\nStyle=99\n") << "Style"
                              << "99";
    QTest::newRow("style/2.7-reads-as-2.") << QByteArray("[Grid]\nStyle=2.7\n") << "Style"
                                           << "2";
    QTest::newRow("colour/red") << QByteArray("[Grid]\nForeColor=255\n") << "ForeColor"
                                << "255";
    QTest::newRow("colour/system-window") << QByteArray("[Grid]\nBackColor=-2147483643\n") << "BackColor"
                                          << "-2147483643";
    QTest::newRow("colour/lowest") << QByteArray("[Grid]\nGridColor=-2147483648\n") << "GridColor"
                                   << "-2147483648";
    QTest::newRow("colour/highest") << QByteArray("[Grid]\nGridColor=2147483647\n") << "GridColor"
                                    << "2147483647";
    QTest::newRow("colour/plus-sign") << QByteArray("[Grid]\nForeColorSel=+16711680\n") << "ForeColorSel"
                                      << "16711680";
    QTest::newRow("colour/half-down-to-even") << QByteArray("[Grid]\nForeColor=2.5\n") << "ForeColor"
                                              << "2";
    QTest::newRow("colour/half-up-to-even") << QByteArray("[Grid]\nForeColor=3.5\n") << "ForeColor"
                                            << "4";
    QTest::newRow("colour/negative-half-to-even") << QByteArray("[Grid]\nForeColor=-2.5\n") << "ForeColor"
                                                  << "-2";
    QTest::newRow("colour/above-half") << QByteArray("[Grid]\nForeColor=2.51\n") << "ForeColor"
                                       << "3";
    QTest::newRow("colour/below-half") << QByteArray("[Grid]\nForeColor=7.49\n") << "ForeColor"
                                       << "7";
    QTest::newRow("colour/fraction-only") << QByteArray("[Grid]\nBackColorSel=.6\n") << "BackColorSel"
                                          << "1";
    QTest::newRow("colour/leading-zeros")
        << QByteArray("[Grid]\nBackColorSel=000000000000000000042\n") << "BackColorSel"
        << "0";
    QTest::newRow("backpicture/empty") << QByteArray("[Grid]\nBackPicture=\n") << "BackPicture"
                                       << "";
    QTest::newRow("backpicture/path") << QByteArray("[Grid]\nBackPicture=/home/me/a b.bmp\n") << "BackPicture"
                                      << "/home/me/a b.bmp";
    QTest::newRow("backpicture/tab-kept") << QByteArray("[Grid]\nBackPicture=\t/a.bmp\n") << "BackPicture"
                                          << "\t/a.bmp";
    QTest::newRow("startup/499-of-600") << QByteArray("[General]\nStartupFolder=/" + QByteArray(599, 'd') + "\n")
                                        << "StartupFolder" << QStringLiteral("/") + QString(498, u'd');
    QTest::newRow("apply/Y") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "ApplyInSubFolder"
                             << "on";
    QTest::newRow("apply/Yes-on") << QByteArray("[General]\nApplyInSubFolder=Yes\n") << "ApplyInSubFolder"
                                  << "on";
    QTest::newRow("apply/y-off") << QByteArray("[General]\nApplyInSubFolder=y\n") << "ApplyInSubFolder"
                                 << "off";
    QTest::newRow("apply/N-off") << QByteArray("[General]\nApplyInSubFolder=N\n") << "ApplyInSubFolder"
                                 << "off";
    QTest::newRow("apply/empty-off") << QByteArray("[General]\nApplyInSubFolder=\n") << "ApplyInSubFolder"
                                     << "off";
    QTest::newRow("apply/true-off") << QByteArray("[General]\nApplyInSubFolder=true\n") << "ApplyInSubFolder"
                                    << "off";
    QTest::newRow("live/missing-off") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "PreviewWhileTyping"
                                      << "off";
    QTest::newRow("live/Y") << QByteArray("[General]\nPreviewWhileTyping=Y\n") << "PreviewWhileTyping"
                            << "on";
    QTest::newRow("live/Yes-on") << QByteArray("[General]\nPreviewWhileTyping=Yes\n") << "PreviewWhileTyping"
                                 << "on";
    QTest::newRow("live/N-off") << QByteArray("[General]\nPreviewWhileTyping=N\n") << "PreviewWhileTyping"
                                << "off";
    QTest::newRow("live/in-Settings-off") << QByteArray("[Settings]\nPreviewWhileTyping=Y\n") << "PreviewWhileTyping"
                                          << "off";
    QTest::newRow("last-dot/missing-off") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "ExtensionAtLastDot"
                                          << "off";
    QTest::newRow("last-dot/Y") << QByteArray("[General]\nExtensionAtLastDot=Y\n") << "ExtensionAtLastDot"
                                << "on";
    QTest::newRow("last-dot/N-off") << QByteArray("[General]\nExtensionAtLastDot=N\n") << "ExtensionAtLastDot"
                                    << "off";
    QTest::newRow("safe-names/missing-off") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "SafeNames"
                                            << "off";
    QTest::newRow("safe-names/Y") << QByteArray("[General]\nSafeNames=Y\n") << "SafeNames"
                                  << "on";
    QTest::newRow("safe-names/N-off") << QByteArray("[General]\nSafeNames=N\n") << "SafeNames"
                                      << "off";
    QTest::newRow("number-duplicates/missing-off")
        << QByteArray("[General]\nApplyInSubFolder=Y\n") << "NumberDuplicates"
        << "off";
    QTest::newRow("number-duplicates/Y") << QByteArray("[General]\nNumberDuplicates=Y\n") << "NumberDuplicates"
                                         << "on";
    QTest::newRow("number-duplicates/in-Settings-off")
        << QByteArray("[Settings]\nNumberDuplicates=Y\n") << "NumberDuplicates"
        << "off";
    QTest::newRow("sidecars/missing-off") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "RenameSidecars"
                                          << "off";
    QTest::newRow("sidecars/Y") << QByteArray("[General]\nRenameSidecars=Y\n") << "RenameSidecars"
                                << "on";
    QTest::newRow("sidecar-extensions/missing-the-five") << QByteArray("[General]\n") << "SidecarExtensions"
                                                         << "xmp;pp3;dop;aae;thm";
    QTest::newRow("sidecar-extensions/stored")
        << QByteArray("[General]\nSidecarExtensions= xmp;cos \n") << "SidecarExtensions"
        << "xmp;cos";
    QTest::newRow("pairs/missing-off") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "KeepPairsTogether"
                                       << "off";
    QTest::newRow("pairs/Y") << QByteArray("[General]\nKeepPairsTogether=Y\n") << "KeepPairsTogether"
                             << "on";
    QTest::newRow("splash/missing-on") << QByteArray("[General]\nApplyInSubFolder=Y\n") << "ShowSplash"
                                       << "on";
    QTest::newRow("splash/N-off") << QByteArray("[General]\nShowSplash=N\n") << "ShowSplash"
                                  << "off";
    QTest::newRow("splash/Y") << QByteArray("[General]\nShowSplash=Y\n") << "ShowSplash"
                              << "on";
    QTest::newRow("panel/missing-designed") << QByteArray("[General]\n") << "RulePanelHeight"
                                            << "3150";
    QTest::newRow("panel/stored") << QByteArray("[General]\nRulePanelHeight=4200\n") << "RulePanelHeight"
                                  << "4200";
}

void TestLoadSettings::values()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fieldName);
    QFETCH(QString, expected);

    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), content));
    ScriptedPrompter prompter;
    GlobalSettingsRecord record;
    QVERIFY(LoadSettings(record, prompter, folder.PathOf(QStringLiteral("Settings.ini"))));
    QCOMPARE(prompter.messages.size(), 0);
    QCOMPARE(field(record, fieldName), expected);
    // The split of every name follows the loaded record.
    QCOMPARE(BaseName(QStringLiteral("a.b.c")).value(), QLatin1String(record.ExtensionAtLastDot ? "a.b" : "a"));
    SetExtensionAtLastDot(false);
}

void TestLoadSettings::failures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QString head = QStringLiteral("Error occured while reading setting parameters.\r\n\r\n");
    QTest::newRow("forecolor/abc") << QByteArray("[Grid]\nForeColor=abc\n")
                                   << head + QStringLiteral("The value of ForeColor is not a number.");
    QTest::newRow("panel/abc") << QByteArray("[General]\nRulePanelHeight=abc\n")
                               << head + QStringLiteral("The value of RulePanelHeight is not a number.");
    QTest::newRow("panel/negative") << QByteArray("[General]\nRulePanelHeight=-5\n")
                                    << head + QStringLiteral("The value of RulePanelHeight is out of range.");
    QTest::newRow("maxnum/empty") << QByteArray("[Settings]\nMaxNumVal=\n")
                                  << head + QStringLiteral("The value of MaxNumVal is not a number.");
    QTest::newRow("maxnum/spaces-only") << QByteArray("[Settings]\nMaxNumVal=   \n")
                                        << head + QStringLiteral("The value of MaxNumVal is not a number.");
    QTest::newRow("style/minus-1") << QByteArray("[Grid]\nStyle=-1\n")
                                   << head + QStringLiteral("The value of Style is out of range.");
    QTest::newRow("minnum/letter") << QByteArray("[Settings]\nMinNumVal=x\n")
                                   << head + QStringLiteral("The value of MinNumVal is not a number.");
    QTest::newRow("minnum/minus-alone") << QByteArray("[Settings]\nMinNumVal=-5\n")
                                        << head + QStringLiteral("The value of MinNumVal is not a number.");
    QTest::newRow("minnum/tab-not-stripped")
        << QByteArray("[Settings]\nMinNumVal=\t\n") << head + QStringLiteral("The value of MinNumVal is not a number.");
    QTest::newRow("gridcolor/above-32-bit") << QByteArray("[Grid]\nGridColor=2147483648\n")
                                            << head + QStringLiteral("The value of GridColor is out of range.");
    QTest::newRow("backcolor/below-32-bit") << QByteArray("[Grid]\nBackColor=-2147483649\n")
                                            << head + QStringLiteral("The value of BackColor is out of range.");
    QTest::newRow("backcolorsel/huge") << QByteArray("[Grid]\nBackColorSel=99999999999999999\n")
                                       << head + QStringLiteral("The value of BackColorSel is out of range.");
    QTest::newRow("forecolorsel/hex") << QByteArray("[Grid]\nForeColorSel=0xFF\n")
                                      << head + QStringLiteral("The value of ForeColorSel is not a number.");
    QTest::newRow("forecolorsel/two-points") << QByteArray("[Grid]\nForeColorSel=1.2.3\n")
                                             << head + QStringLiteral("The value of ForeColorSel is not a number.");
    QTest::newRow("style/point-alone") << QByteArray("[Grid]\nStyle=.\n")
                                       << head + QStringLiteral("The value of Style is not a number.");
}

void TestLoadSettings::failures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"), content));
    ScriptedPrompter prompter;
    GlobalSettingsRecord record;
    QVERIFY(!LoadSettings(record, prompter, folder.PathOf(QStringLiteral("Settings.ini"))));
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.at(0).text, message);
    QCOMPARE(prompter.messages.at(0).title, QStringLiteral("Torvane"));
    QCOMPARE(prompter.messages.at(0).icon, Prompter::Icon::Information);
    QCOMPARE(prompter.messages.at(0).buttons, Prompter::Buttons::Ok);
}

void TestLoadSettings::failureStopsLaterKeys()
{
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"),
        "[Settings]\nMinNumVal=3\nMaxNumVal=x\nMinAlphVal=c\n"
        "[General]\nStartupFolder=/home/\nApplyInSubFolder=Y\n"));
    ScriptedPrompter prompter;
    GlobalSettingsRecord record;
    record.MaxNumVal = 7;
    record.MinAlphVal = QStringLiteral("q");
    record.StartupFolder = QStringLiteral("/before/");
    QVERIFY(!LoadSettings(record, prompter, folder.PathOf(QStringLiteral("Settings.ini"))));
    QCOMPARE(record.MinNumVal, qint16(3));
    QCOMPARE(record.MaxNumVal, qint16(7));
    QCOMPARE(record.MinAlphVal, QStringLiteral("q"));
    QCOMPARE(record.StartupFolder, QStringLiteral("/before/"));
    QCOMPARE(record.ApplyInSubFolder, false);
}

void TestLoadSettings::firstFailingKeyInOrderIsReported()
{
    // The file lists the keys in another order than they are read.
    TempFolder folder;
    QVERIFY(folder.AddFileWithText(QStringLiteral("Settings.ini"),
        "[General]\nApplyInSubFolder=Y\n[Grid]\nGridColor=bad\nStyle=-1\nForeColor=bad\n"));
    ScriptedPrompter prompter;
    GlobalSettingsRecord record;
    QVERIFY(!LoadSettings(record, prompter, folder.PathOf(QStringLiteral("Settings.ini"))));
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.LastText(),
        QStringLiteral("Error occured while reading setting parameters.\r\n\r\n"
                       "The value of Style is out of range."));
    QCOMPARE(record.MaxAlphVal, QStringLiteral("z"));
    QCOMPARE(record.Style, quint8(0));
    QCOMPARE(record.ApplyInSubFolder, false);
}

void TestLoadSettings::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<qint64>("value");

    QTest::newRow("plain") << "42" << true << qint64(42);
    QTest::newRow("spaces-and-sign") << "  -17  " << true << qint64(-17);
    QTest::newRow("half-to-even/0.5") << "0.5" << true << qint64(0);
    QTest::newRow("half-to-even/1.5") << "1.5" << true << qint64(2);
    QTest::newRow("half-to-even/-1.5") << "-1.5" << true << qint64(-2);
    QTest::newRow("trailing-point") << "8." << true << qint64(8);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign-alone") << "-" << false << qint64(0);
    QTest::newRow("space-inside") << "1 2" << false << qint64(0);
    QTest::newRow("tab-around") << "\t1" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("comma") << "1,5" << false << qint64(0);
}

void TestLoadSettings::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(qint64, value);
    const std::optional<qint64> result = ParseSettingsNumber(text);
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(*result, value);
}

QTEST_GUILESS_MAIN(TestLoadSettings)
#include "tst_loadsettings.moc"
