#include "settings/settingkeys.h"

#include "settings/globalsettings.h"

const QList<SettingKeyInfo>& SettingKeys()
{
    static const QList<SettingKeyInfo> keys = [] {
        const QString settings = QStringLiteral("Settings");
        const QString grid = QStringLiteral("Grid");
        const QString general = QStringLiteral("General");
        const auto colour = [](qint32 value) { return QString::number(value); };
        return QList<SettingKeyInfo> {
            {SettingKey::MinNumVal, settings, QStringLiteral("MinNumVal"), QStringLiteral("0"), 2},
            {SettingKey::MaxNumVal, settings, QStringLiteral("MaxNumVal"), QStringLiteral("9"), 2},
            {SettingKey::MinAlphVal, settings, QStringLiteral("MinAlphVal"), QStringLiteral("a"), 2},
            {SettingKey::MaxAlphVal, settings, QStringLiteral("MaxAlphVal"), QStringLiteral("z"), 2},
            {SettingKey::Style, grid, QStringLiteral("Style"), QStringLiteral("1"), 3},
            {SettingKey::ForeColor, grid, QStringLiteral("ForeColor"), colour(kDefaultForeColor), 18},
            {SettingKey::ForeColorSel, grid, QStringLiteral("ForeColorSel"), colour(kDefaultForeColorSel), 18},
            {SettingKey::BackColor, grid, QStringLiteral("BackColor"), colour(kDefaultBackColor), 18},
            {SettingKey::BackColorSel, grid, QStringLiteral("BackColorSel"), colour(kDefaultBackColorSel), 18},
            {SettingKey::GridColor, grid, QStringLiteral("GridColor"), colour(kDefaultGridColor), 18},
            {SettingKey::BackPicture, grid, QStringLiteral("BackPicture"), QString(), 500},
            {SettingKey::StartupFolder, general, QStringLiteral("StartupFolder"), QString(), 500},
            {SettingKey::ApplyInSubFolder, general, QStringLiteral("ApplyInSubFolder"), QStringLiteral("N"), 2},
            {SettingKey::PreviewWhileTyping, general, QStringLiteral("PreviewWhileTyping"), QStringLiteral("N"), 2},
            {SettingKey::ExtensionAtLastDot, general, QStringLiteral("ExtensionAtLastDot"), QStringLiteral("N"), 2},
            {SettingKey::SafeNames, general, QStringLiteral("SafeNames"), QStringLiteral("N"), 2},
            {SettingKey::NumberDuplicates, general, QStringLiteral("NumberDuplicates"), QStringLiteral("N"), 2},
            // A photo's sidecar files (IMG_1.xmp, IMG_1.CR2.xmp) renamed with it.
            {SettingKey::RenameSidecars, general, QStringLiteral("RenameSidecars"), QStringLiteral("N"), 2},
            {SettingKey::SidecarExtensions, general, QStringLiteral("SidecarExtensions"),
                QStringLiteral("xmp;pp3;dop;aae;thm"), 256},
            // Files of one base name (IMG_1.CR2, IMG_1.JPG) named as one.
            {SettingKey::KeepPairsTogether, general, QStringLiteral("KeepPairsTogether"), QStringLiteral("N"), 2},
            {SettingKey::ShowSplash, general, QStringLiteral("ShowSplash"), QStringLiteral("Y"), 2},
            // The rule panel's height in twips, as its splitter left it.
            {SettingKey::RulePanelHeight, general, QStringLiteral("RulePanelHeight"), QStringLiteral("3150"), 6},
        };
    }();
    return keys;
}

const SettingKeyInfo& SettingKeyOf(SettingKey key)
{
    const SettingKeyInfo& info = SettingKeys().at(static_cast<qsizetype>(key));
    Q_ASSERT(info.Key == key);
    return info;
}
