#include "rules/nametemplate.h"

#include "rules/graphemes.h"
#include "rules/ruletext.h"
#include "rules/safenames.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <array>

namespace {

struct TokenKind {
    const char16_t* Name;
    TemplatePart::Kind Kind;
    FileValue Value;
};

constexpr std::array<TokenKind, 17> kTokens {{
    {u"Name", TemplatePart::Kind::Name, FileValue::Folder},
    {u"Ext", TemplatePart::Kind::Ext, FileValue::Folder},
    {u"N", TemplatePart::Kind::Counter, FileValue::Folder},
    {u"Folder", TemplatePart::Kind::File, FileValue::Folder},
    {u"Modified", TemplatePart::Kind::File, FileValue::Modified},
    {u"Taken", TemplatePart::Kind::File, FileValue::Taken},
    {u"Make", TemplatePart::Kind::File, FileValue::Make},
    {u"Camera", TemplatePart::Kind::File, FileValue::Camera},
    {u"Width", TemplatePart::Kind::File, FileValue::Width},
    {u"Height", TemplatePart::Kind::File, FileValue::Height},
    {u"Artist", TemplatePart::Kind::File, FileValue::Artist},
    {u"Album", TemplatePart::Kind::File, FileValue::Album},
    {u"Title", TemplatePart::Kind::File, FileValue::Title},
    {u"Genre", TemplatePart::Kind::File, FileValue::Genre},
    {u"Year", TemplatePart::Kind::File, FileValue::Year},
    {u"Track", TemplatePart::Kind::File, FileValue::Track},
    {u"Disc", TemplatePart::Kind::File, FileValue::Disc},
}};

constexpr std::array<std::pair<const char16_t*, TemplateModifier>, 5> kModifiers {{
    {u"upper", TemplateModifier::Upper},
    {u"lower", TemplateModifier::Lower},
    {u"title", TemplateModifier::Title},
    {u"ascii", TemplateModifier::Ascii},
    {u"safe", TemplateModifier::Safe},
}};

// Wide enough for any counter or track a name needs, small enough that a
// typing slip cannot ask for a name longer than any file system allows.
constexpr qint64 kMaxWidth = 255;
constexpr qint64 kMaxPosition = 32767;

// A whole number in ASCII digits, "-" first where negative ones are allowed;
// at most 15 digits, so that sums of two never overflow.
std::optional<qint64> wholeNumber(QStringView text, bool negative)
{
    qsizetype i = 0;
    const bool minus = negative && text.startsWith(u'-');
    if (minus)
        i = 1;
    if (i == text.size() || text.size() - i > 15)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return minus ? -value : value;
}

bool isDate(FileValue v)
{
    return v == FileValue::Modified || v == FileValue::Taken;
}

// The parameters of one token into part; false when they do not fit it.
bool readParameters(TemplatePart& part, const QStringList& params, QString* bad)
{
    const auto number = [&](qsizetype i, bool negative, qint64 low, qint64 high, qint64* out) {
        const std::optional<qint64> n = wholeNumber(params[i], negative);
        if (!n || *n < low || *n > high) {
            *bad = params[i];
            return false;
        }
        *out = *n;
        return true;
    };
    const auto none = [&] {
        if (params.isEmpty())
            return true;
        *bad = params.join(QLatin1Char(','));
        return false;
    };
    switch (part.PartKind) {
    case TemplatePart::Kind::Literal:
    case TemplatePart::Kind::Ext: return none();
    case TemplatePart::Kind::Name:
        if (params.isEmpty())
            return true;
        if (params.size() > 2) {
            *bad = params.join(QLatin1Char(','));
            return false;
        }
        return number(0, false, 1, kMaxPosition, &part.First)
            && (params.size() < 2 || number(1, false, 0, kMaxPosition, &part.Second));
    case TemplatePart::Kind::Counter: {
        part.First = 1;
        part.Second = 1;
        constexpr qint64 big = 999999999999999;
        // The last parameter may say when the counter starts again.
        qsizetype numbers = params.size();
        if (numbers > 0 && params.back() == QLatin1String("folder")) {
            part.Reset = CounterReset::Folder;
            --numbers;
        } else if (numbers > 0 && params.back() == QLatin1String("name")) {
            part.Reset = CounterReset::Name;
            --numbers;
        }
        if (numbers > 3) {
            *bad = params.join(QLatin1Char(','));
            return false;
        }
        return (numbers < 1 || number(0, true, -big, big, &part.First))
            && (numbers < 2 || number(1, true, -big, big, &part.Second))
            && (numbers < 3 || number(2, false, 0, kMaxWidth, &part.Width));
    }
    case TemplatePart::Kind::File:
        if (part.Value == FileValue::Track) {
            if (params.isEmpty())
                return true;
            if (params.size() > 1) {
                *bad = params.join(QLatin1Char(','));
                return false;
            }
            return number(0, false, 0, kMaxWidth, &part.Width);
        }
        return none();
    }
    return false;
}

QString padded(qint64 value, qint64 width)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

std::optional<NameTemplate> NameTemplate::Parse(const QString& text, QString* error)
{
    NameTemplate result;
    const Graphemes chars(text);
    const auto position = [&](qsizetype offset) { return chars.IndexOfOffset(offset) + 1; };
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    QString literal;
    const auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        TemplatePart part;
        part.Text = literal;
        result.m_parts.push_back(std::move(part));
        literal.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == QLatin1Char(']')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char(']')) {
                literal += c;
                i += 2;
                continue;
            }
            return fail(QCoreApplication::translate("Template", "Single ] at position %1 (write ]] for a bracket).")
                            .arg(position(i)));
        }
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        qsizetype close = i + 1;
        while (close < n && text[close] != QLatin1Char(']') && text[close] != QLatin1Char('['))
            ++close;
        if (close == n || text[close] != QLatin1Char(']'))
            return fail(QCoreApplication::translate("Template", "Unclosed [ at position %1 (write [[ for a bracket).")
                            .arg(position(i)));
        const QString body = text.mid(i + 1, close - i - 1);
        const qsizetype at = position(i);

        QStringList modifiers = body.split(QLatin1Char('|'));
        const QString head = modifiers.takeFirst();
        const qsizetype colon = head.indexOf(QLatin1Char(':'));
        // "[Taken?Modified:YYYY]": values tried in turn, the parameters after them all.
        std::vector<const TokenKind*> chain;
        for (const QString& name : (colon < 0 ? head : head.left(colon)).split(QLatin1Char('?'))) {
            const auto token = std::find_if(
                kTokens.begin(), kTokens.end(), [&](const TokenKind& t) { return name == QStringView(t.Name); });
            if (token == kTokens.end())
                return fail(
                    QCoreApplication::translate("Template", "Unknown token [%1] at position %2.").arg(body).arg(at));
            chain.push_back(&*token);
        }
        if (chain.size() > 1) {
            for (const TokenKind* t : chain) {
                if (t->Kind != TemplatePart::Kind::File)
                    return fail(QCoreApplication::translate(
                        "Template", "Only values can fall back: [%1] in [%2] at position %3.")
                                    .arg(QString::fromUtf16(t->Name), body)
                                    .arg(at));
            }
        }
        TemplatePart part;
        part.PartKind = chain.front()->Kind;
        part.Value = chain.front()->Value;
        for (size_t k = 1; k < chain.size(); ++k)
            part.Fallbacks.push_back(chain[k]->Value);
        const bool anyDate = std::any_of(chain.begin(), chain.end(),
            [](const TokenKind* t) { return t->Kind == TemplatePart::Kind::File && isDate(t->Value); });
        const bool allDates = std::all_of(chain.begin(), chain.end(),
            [](const TokenKind* t) { return t->Kind == TemplatePart::Kind::File && isDate(t->Value); });
        const QString params = colon < 0 ? QString() : head.mid(colon + 1);
        if (allDates) {
            // A date's format is all of the text after ":", commas and colons included.
            part.Text = colon < 0 ? QStringLiteral("YYYY-MM-DD") : params;
            if (part.Text.isEmpty())
                return fail(QCoreApplication::translate("Template", "Bad parameter \"\" in [%1] at position %2.")
                                .arg(body)
                                .arg(at));
        } else if (colon >= 0) {
            // Every value of a chain must take the parameters; a date's
            // format and another value's parameters never mix.
            QString bad = anyDate ? params : QString();
            bool fits = bad.isEmpty();
            for (size_t k = 0; fits && k < chain.size(); ++k) {
                TemplatePart scratch;
                TemplatePart& target = k == 0 ? part : scratch;
                target.PartKind = chain[k]->Kind;
                target.Value = chain[k]->Value;
                fits = readParameters(target, params.split(QLatin1Char(',')), &bad);
            }
            if (!fits)
                return fail(QCoreApplication::translate("Template", "Bad parameter \"%1\" in [%2] at position %3.")
                                .arg(bad, body)
                                .arg(at));
        } else {
            QString unused;
            readParameters(part, {}, &unused); // the defaults
            if (anyDate)
                part.Text = QStringLiteral("YYYY-MM-DD");
        }
        for (const QString& m : modifiers) {
            const auto mod = std::find_if(
                kModifiers.begin(), kModifiers.end(), [&](const auto& k) { return m == QStringView(k.first); });
            if (mod == kModifiers.end())
                return fail(QCoreApplication::translate("Template", "Unknown modifier |%1 in [%2] at position %3.")
                                .arg(m, body)
                                .arg(at));
            part.Modifiers.push_back(mod->second);
        }
        flushLiteral();
        if (part.PartKind == TemplatePart::Kind::File) {
            result.m_used |= FileValueBit(part.Value);
            for (const FileValue v : part.Fallbacks)
                result.m_used |= FileValueBit(v);
        }
        result.m_counter = result.m_counter || part.PartKind == TemplatePart::Kind::Counter;
        result.m_wholeName = result.m_wholeName || part.PartKind == TemplatePart::Kind::Ext;
        result.m_parts.push_back(std::move(part));
        i = close + 1;
    }
    flushLiteral();
    return result;
}

std::vector<TemplateTokenSample> TemplateTokenSamples()
{
    static constexpr std::pair<const char*, const char*> kSamples[] = {
        {"[Name]", QT_TRANSLATE_NOOP("Template", "the old name without its extension")},
        {"[Name:1,3]", QT_TRANSLATE_NOOP("Template", "3 characters of the old name from the 1st on")},
        {"[Ext]", QT_TRANSLATE_NOOP("Template", "the old extension; with it the template makes the whole name")},
        {"[Folder]", QT_TRANSLATE_NOOP("Template", "the name of the file's folder")},
        {"[N:1,1,3]", QT_TRANSLATE_NOOP("Template", "a counter from 1 in steps of 1, 3 digits")},
        {"[N:1,1,3,folder]", QT_TRANSLATE_NOOP("Template", "a counter that starts again in each folder")},
        {"[N:1,1,3,name]",
            QT_TRANSLATE_NOOP("Template", "a counter that starts again when the rest of the name changes")},
        {"[Modified:YYYY-MM-DD]", QT_TRANSLATE_NOOP("Template", "the date the file was last changed")},
        {"[Taken:YYYY-MM-DD]", QT_TRANSLATE_NOOP("Template", "the date a photo was taken")},
        {"[Taken?Modified:YYYY-MM-DD]", QT_TRANSLATE_NOOP("Template", "the date taken, else the date last changed")},
        {"[Make]", QT_TRANSLATE_NOOP("Template", "the camera's maker")},
        {"[Camera]", QT_TRANSLATE_NOOP("Template", "the camera's model")},
        {"[Width]", QT_TRANSLATE_NOOP("Template", "an image's width in pixels")},
        {"[Height]", QT_TRANSLATE_NOOP("Template", "an image's height in pixels")},
        {"[Artist]", QT_TRANSLATE_NOOP("Template", "the artist of a song")},
        {"[Album]", QT_TRANSLATE_NOOP("Template", "the album of a song")},
        {"[Title]", QT_TRANSLATE_NOOP("Template", "the title of a song")},
        {"[Artist?Title]", QT_TRANSLATE_NOOP("Template", "the artist, else the title")},
        {"[Genre]", QT_TRANSLATE_NOOP("Template", "the genre of a song")},
        {"[Year]", QT_TRANSLATE_NOOP("Template", "the year of a song")},
        {"[Track:2]", QT_TRANSLATE_NOOP("Template", "the track number of a song, 2 digits")},
        {"[Disc]", QT_TRANSLATE_NOOP("Template", "the disc number of a song")},
    };
    std::vector<TemplateTokenSample> samples;
    for (const auto& [token, description] : kSamples)
        samples.push_back({QString::fromLatin1(token), QCoreApplication::translate("Template", description)});
    return samples;
}

QString FileValueTokenName(FileValue which)
{
    for (const TokenKind& token : kTokens)
        if (token.Kind == TemplatePart::Kind::File && token.Value == which)
            return QString::fromUtf16(token.Name);
    return QString();
}

QString MissingValueText(FileValue which)
{
    switch (which) {
    case FileValue::Folder: return QCoreApplication::translate("Template", "the folder has no name");
    case FileValue::Modified: return QCoreApplication::translate("Template", "no modification time for this file");
    case FileValue::Taken: return QCoreApplication::translate("Template", "no date taken in this file");
    case FileValue::Make: return QCoreApplication::translate("Template", "no camera make in this file");
    case FileValue::Camera: return QCoreApplication::translate("Template", "no camera model in this file");
    case FileValue::Width:
    case FileValue::Height: return QCoreApplication::translate("Template", "not an image");
    case FileValue::Artist: return QCoreApplication::translate("Template", "no Artist tag in this file");
    case FileValue::Album: return QCoreApplication::translate("Template", "no Album tag in this file");
    case FileValue::Title: return QCoreApplication::translate("Template", "no Title tag in this file");
    case FileValue::Genre: return QCoreApplication::translate("Template", "no Genre tag in this file");
    case FileValue::Year: return QCoreApplication::translate("Template", "no Year tag in this file");
    case FileValue::Track: return QCoreApplication::translate("Template", "no Track tag in this file");
    case FileValue::Disc: return QCoreApplication::translate("Template", "no Disc tag in this file");
    }
    return QString();
}

QString FormatTemplateDate(const QDateTime& moment, const QString& format, const QLocale& locale)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    out.reserve(format.size() + 8);
    for (qsizetype i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        const auto take = [&](QStringView part) { return rest.startsWith(part); };
        if (take(u"YYYY")) {
            out += padded(date.year(), 4);
            i += 4;
        } else if (take(u"MMM")) {
            out += locale.monthName(date.month(), QLocale::ShortFormat);
            i += 3;
        } else if (take(u"YY")) {
            out += padded(date.year() % 100, 2);
            i += 2;
        } else if (take(u"MM")) {
            out += padded(date.month(), 2);
            i += 2;
        } else if (take(u"DD")) {
            out += padded(date.day(), 2);
            i += 2;
        } else if (take(u"hh")) {
            out += padded(time.hour(), 2);
            i += 2;
        } else if (take(u"nn")) {
            out += padded(time.minute(), 2);
            i += 2;
        } else if (take(u"ss")) {
            out += padded(time.second(), 2);
            i += 2;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// ICU's "Any-Latin; Latin-ASCII", made once. It costs microseconds a name,
// more than the rest of a preview: Latin letters and punctuation map one by
// one, so each of them is transliterated once and remembered, and only a
// name with another script goes through ICU whole.
struct TemplateModifiers::Transliterator {
    std::unique_ptr<icu::Transliterator> Any;
    QHash<char16_t, QString> Known;

    Transliterator()
    {
        UErrorCode status = U_ZERO_ERROR;
        Any.reset(
            icu::Transliterator::createInstance(icu::UnicodeString("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            Any.reset();
    }

    static bool mapsAlone(char16_t c)
    {
        return (c >= 0x80 && c < 0x250) || (c >= 0x1e00 && c < 0x1f00) || (c >= 0x2000 && c < 0x2070);
    }

    // What has no ASCII form (symbols, emoji) is replaced whole, one "_" per code point.
    QString whole(const QString& text) const
    {
        icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
        if (Any)
            Any->transliterate(s);
        const QString out(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
        QString ascii;
        ascii.reserve(out.size());
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QChar c = out[i];
            if (c.unicode() < 0x80) {
                ascii += c;
            } else {
                if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
                    ++i;
                ascii += QLatin1Char('_');
            }
        }
        return ascii;
    }

    QString Ascii(const QString& text)
    {
        if (isAscii(text))
            return text; // most names: nothing to do
        const QString composed = text.normalized(QString::NormalizationForm_C);
        QString out;
        out.reserve(composed.size());
        for (const QChar c : composed) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                out += c;
                continue;
            }
            if (!mapsAlone(u))
                return whole(composed);
            auto known = Known.constFind(u);
            if (known == Known.constEnd())
                known = Known.insert(u, whole(QString(c)));
            out += *known;
        }
        return out;
    }
};

TemplateModifiers::TemplateModifiers() = default;
TemplateModifiers::~TemplateModifiers() = default;

QString TemplateModifiers::Apply(const QString& text, TemplateModifier modifier) const
{
    switch (modifier) {
    case TemplateModifier::Upper: return text.toUpper();
    case TemplateModifier::Lower: return text.toLower();
    case TemplateModifier::Title: return ConvertCase(text, QStringLiteral("Proper Case"));
    case TemplateModifier::Safe: return MakeSafeName(text);
    case TemplateModifier::Ascii:
        if (!m_ascii)
            m_ascii = std::make_unique<Transliterator>();
        return m_ascii->Ascii(text);
    }
    return text;
}

bool IsControlInName(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x061c || c == 0x200e || c == 0x200f || c == 0x2028
        || c == 0x2029 || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString FileValueText(QString text)
{
    // Every one of them is a single UTF-16 unit.
    for (QChar& c : text) {
        if (c == QLatin1Char('/') || IsControlInName(c.unicode()))
            c = QLatin1Char('_');
    }
    return text;
}

QString PlainValue(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('/') || c.unicode() == 0)
            c = QLatin1Char('_');
    }
    return text;
}
