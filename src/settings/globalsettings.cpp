#include "settings/globalsettings.h"

#include "rules/names.h"
#include "rules/textconv.h"
#include "settings/inifile.h"

#include <QCoreApplication>
#include <limits>
#include <new>

SequenceLimits LimitsOf(const GlobalSettingsRecord& record)
{
    SequenceLimits l;
    l.MinNumVal = record.MinNumVal;
    l.MaxNumVal = record.MaxNumVal;
    l.MinAlphVal = record.MinAlphVal;
    l.MaxAlphVal = record.MaxAlphVal;
    l.SafeNames = record.SafeNames;
    l.NumberDuplicates = record.NumberDuplicates;
    return l;
}

std::optional<qint64> ParseSettingsNumber(const QString& text, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    const QString number = TrimSpaces(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < number.size() && (number.at(i) == u'+' || number.at(i) == u'-')) {
        negative = number.at(i) == u'-';
        ++i;
    }
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype wholeStart = i;
    while (i < number.size() && isDigit(number.at(i)))
        ++i;
    const QString whole = number.mid(wholeStart, i - wholeStart);
    QString fraction;
    if (i < number.size() && number.at(i) == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < number.size() && isDigit(number.at(i)))
            ++i;
        fraction = number.mid(fractionStart, i - fractionStart);
    }
    if (i != number.size() || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;

    // Work on the digits themselves so that no binary fraction gets in the
    // way of the rounding; 18 significant digits fit a qint64 with room left.
    QString significant = whole;
    while (significant.size() > 1 && significant.startsWith(u'0'))
        significant.remove(0, 1);
    if (significant.size() > 18) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    qint64 value = 0;
    for (QChar c : std::as_const(significant))
        value = value * 10 + (c.unicode() - u'0');
    if (!fraction.isEmpty()) {
        const QChar first = fraction.at(0);
        bool restNonZero = false;
        for (qsizetype k = 1; k < fraction.size(); ++k)
            restNonZero = restNonZero || fraction.at(k) != u'0';
        const bool up = first > u'5' || (first == u'5' && (restNonZero || value % 2 == 1));
        if (up)
            ++value;
    }
    return negative ? -value : value;
}

namespace {

// Reads, trims and converts the keys one after the other from the file read
// once; the first failure is remembered and every later key is skipped.
class Loader {
public:
    explicit Loader(const QString& filePath)
        : m_file(filePath)
    {
        if (m_file.Status() == ProfileFile::State::TooLarge)
            Fail(QCoreApplication::translate("GlobalSettings", "The settings file is larger than %1 MB.")
                     .arg(kMaxProfileFileSize / (1024 * 1024)));
        else if (m_file.Status() == ProfileFile::State::OutOfMemory)
            Fail(OutOfMemoryText());
    }

    QString Text(SettingKey key)
    {
        if (Failed())
            return QString();
        const SettingKeyInfo& k = SettingKeyOf(key);
        return TrimSpaces(m_file.Read(k.Section, k.Name, k.DefaultText, k.Capacity));
    }

    qint64 Number(SettingKey key, qint64 low, qint64 high)
    {
        const QString text = Text(key);
        if (Failed())
            return 0;
        const QString& name = SettingKeyOf(key).Name;
        bool outOfRange = false;
        const std::optional<qint64> value = ParseSettingsNumber(text, &outOfRange);
        if (!value) {
            Fail(outOfRange
                    ? OutOfRangeText(name)
                    : QCoreApplication::translate("GlobalSettings", "The value of %1 is not a number.").arg(name));
            return 0;
        }
        if (*value < low || *value > high) {
            Fail(OutOfRangeText(name));
            return 0;
        }
        return *value;
    }

    void Fail(const QString& description)
    {
        if (!Failed())
            m_failure = description;
    }
    bool Failed() const { return !m_failure.isEmpty(); }
    QString Failure() const { return m_failure; }

    static QString OutOfRangeText(const QString& key)
    {
        return QCoreApplication::translate("GlobalSettings", "The value of %1 is out of range.").arg(key);
    }
    static QString OutOfMemoryText()
    {
        return QCoreApplication::translate("GlobalSettings", "There is not enough memory to read the settings file.");
    }

private:
    ProfileFile m_file;
    QString m_failure;
};

constexpr qint64 kInt16Min = std::numeric_limits<qint16>::min();
constexpr qint64 kInt16Max = std::numeric_limits<qint16>::max();
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

// The failure's description, or "" when every key loaded.
QString loadKeys(GlobalSettingsRecord& record, const QString& filePath)
{
    Loader load(filePath);
    using K = SettingKey;
    const auto number16 = [&load](K key) { return static_cast<qint16>(load.Number(key, kInt16Min, kInt16Max)); };
    const auto colour = [&load](K key) { return static_cast<qint32>(load.Number(key, kInt32Min, kInt32Max)); };

    // Each field is stored as soon as its key converted; after the first
    // failure no later key is read and the record keeps its other fields.
    const auto store = [&load](auto& field, auto value) {
        if (!load.Failed())
            field = value;
    };
    store(record.MinNumVal, number16(K::MinNumVal));
    store(record.MaxNumVal, number16(K::MaxNumVal));
    store(record.MinAlphVal, load.Text(K::MinAlphVal));
    store(record.MaxAlphVal, load.Text(K::MaxAlphVal));
    const qint16 style = number16(K::Style);
    if (style < 0 || style > 255)
        load.Fail(Loader::OutOfRangeText(SettingKeyOf(K::Style).Name));
    store(record.Style, static_cast<quint8>(style));
    store(record.ForeColor, colour(K::ForeColor));
    store(record.ForeColorSel, colour(K::ForeColorSel));
    store(record.BackColor, colour(K::BackColor));
    store(record.BackColorSel, colour(K::BackColorSel));
    store(record.GridColor, colour(K::GridColor));
    store(record.BackPicture, load.Text(K::BackPicture));
    store(record.StartupFolder, load.Text(K::StartupFolder));
    store(record.ApplyInSubFolder, load.Text(K::ApplyInSubFolder) == QStringLiteral("Y"));
    store(record.PreviewWhileTyping, load.Text(K::PreviewWhileTyping) == QStringLiteral("Y"));
    store(record.ExtensionAtLastDot, load.Text(K::ExtensionAtLastDot) == QStringLiteral("Y"));
    store(record.SafeNames, load.Text(K::SafeNames) == QStringLiteral("Y"));
    store(record.NumberDuplicates, load.Text(K::NumberDuplicates) == QStringLiteral("Y"));
    store(record.RenameSidecars, load.Text(K::RenameSidecars) == QStringLiteral("Y"));
    store(record.SidecarExtensions, load.Text(K::SidecarExtensions));
    store(record.KeepPairsTogether, load.Text(K::KeepPairsTogether) == QStringLiteral("Y"));
    store(record.ShowSplash, load.Text(K::ShowSplash) == QStringLiteral("Y"));
    const qint16 panel = number16(K::RulePanelHeight);
    if (panel < 0)
        load.Fail(Loader::OutOfRangeText(SettingKeyOf(K::RulePanelHeight).Name));
    store(record.RulePanelHeight, panel);

    return load.Failure();
}

} // namespace

bool LoadSettings(GlobalSettingsRecord& record, Prompter& prompter, const QString& filePath)
{
    QString failure;
    try {
        failure = loadKeys(record, filePath);
    } catch (const std::bad_alloc&) {
        failure = Loader::OutOfMemoryText();
    }
    SetExtensionAtLastDot(record.ExtensionAtLastDot);
    if (failure.isEmpty())
        return true;
    prompter.Message(QCoreApplication::translate("GlobalSettings", "Error occured while reading setting parameters.")
            + kTwoBreaks + failure,
        kAppTitle, Prompter::Icon::Information, Prompter::Buttons::Ok);
    return false;
}

void WriteSetting(const QString& section, const QString& key, const QString& value, const QString& filePath)
{
    PrepareSettingsFolder(filePath);
    WriteProfileString(section, key, value, filePath);
}

void WriteSetting(SettingKey key, const QString& value, const QString& filePath)
{
    const SettingKeyInfo& k = SettingKeyOf(key);
    WriteSetting(k.Section, k.Name, value, filePath);
}
