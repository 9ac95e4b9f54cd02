#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// What a file holds beyond its name, as the template's tokens ask for it.
enum class FileValue : quint8 {
    Folder, // the name of the file's folder
    Modified, // QDateTime
    Taken, // QDateTime: EXIF DateTimeOriginal, else DateTimeDigitized
    Make, // EXIF make
    Camera, // EXIF model
    Width, // an image's pixel size
    Height,
    Artist, // audio tags
    Album,
    Title,
    Genre,
    Year,
    Track,
    Disc,
};
inline constexpr int kFileValueCount = 14;

// A set of FileValue, one bit each.
using FileValueSet = quint32;
inline constexpr FileValueSet FileValueBit(FileValue v)
{
    return FileValueSet(1) << static_cast<int>(v);
}

// The values of the files of one folder, by a file's name there. An invalid
// QVariant: the file lacks the value (or cannot be read). Text values are
// QString, numbers qint64, dates QDateTime.
class FileValueSource {
public:
    virtual ~FileValueSource() = default;
    virtual QVariant Value(const QString& name, FileValue which) const = 0;
    // The same for a file of folder (FileNameParts::Folder), where the rows
    // lie in several folders; one folder's source takes every name as its own.
    virtual QVariant Value(qint32 folder, const QString& name, FileValue which) const
    {
        (void)folder;
        return Value(name, which);
    }
};

enum class TemplateModifier : quint8 { Upper, Lower, Title, Ascii, Safe };

// When a counter starts again from START: never, at the first file of each
// folder, or whenever the rest of the new name differs from the previous
// file's.
enum class CounterReset : quint8 { Never, Folder, Name };

// One piece of a parsed template: literal text or a token with its
// parameters and modifiers.
struct TemplatePart {
    enum class Kind : quint8 { Literal, Name, Ext, Counter, File };
    Kind PartKind = Kind::Literal;
    FileValue Value = FileValue::Folder; // Kind::File
    // Kind::File: the values tried in turn, in this order, when the file
    // lacks Value ("[Taken?Modified]").
    std::vector<FileValue> Fallbacks;
    QString Text; // Literal: the text; a date token: its format
    qint64 First = 0; // Name: FROM (1-based); Counter: START
    qint64 Second = -1; // Name: LENGTH (-1: to the end); Counter: STEP
    qint64 Width = 0; // Counter, Track: zero-padded to this many digits
    CounterReset Reset = CounterReset::Never; // Counter
    std::vector<TemplateModifier> Modifiers;
};

// A template such as "[N:1,1,3] - [Artist|ascii]" parsed once per run.
// Tokens are written as shown (case counts), parameters after ":", modifiers
// after "|", fallbacks after "?" ("[Artist?Title]"); "[[" and "]]" are
// brackets.
class NameTemplate {
public:
    // nullopt with the message in *error ("Unknown token [Artst] at position
    // 8."); positions count user-perceived characters from 1.
    static std::optional<NameTemplate> Parse(const QString& text, QString* error);

    const std::vector<TemplatePart>& Parts() const { return m_parts; }
    // The values the tokens read from the files: nothing else is read.
    FileValueSet FileValuesUsed() const { return m_used; }
    bool UsesCounter() const { return m_counter; }
    // A template with [Ext] makes the whole new name; one without it makes
    // the base name, and the old extension is kept.
    bool MakesWholeName() const { return m_wholeName; }

private:
    std::vector<TemplatePart> m_parts;
    FileValueSet m_used = 0;
    bool m_counter = false;
    bool m_wholeName = false;
};

// The tokens as the "Insert Token" menu offers them, each as it is inserted
// ("[Name]", "[N:1,1,3]", "[Taken:YYYY-MM-DD]", ...), with a line that says
// what it makes, in the language of the moment.
struct TemplateTokenSample {
    QString Token;
    QString Description;
};
std::vector<TemplateTokenSample> TemplateTokenSamples();

// Why a file lacks a value, as its row's mark says it: "no Artist tag in
// this file".
QString MissingValueText(FileValue which);
// The token that reads a value, as a template writes it: "Artist", "Taken".
QString FileValueTokenName(FileValue which);

// Writes a date with the parts YYYY, YY, MMM, MM, DD, hh, nn, ss (as
// written); every other character is copied. Month names from locale.
QString FormatTemplateDate(const QDateTime& moment, const QString& format, const QLocale& locale);

// Applies one modifier. Ascii transliterates with ICU ("Any-Latin;
// Latin-ASCII"); what it cannot write in ASCII becomes "_".
class TemplateModifiers {
public:
    TemplateModifiers();
    ~TemplateModifiers();
    TemplateModifiers(const TemplateModifiers&) = delete;
    TemplateModifiers& operator=(const TemplateModifiers&) = delete;
    QString Apply(const QString& text, TemplateModifier modifier) const;

private:
    struct Transliterator;
    mutable std::unique_ptr<Transliterator> m_ascii; // made on first use: it takes a few milliseconds
};

// "/" and NUL made "_": a value read from a file or a folder name can then
// never lead out of the folder.
QString PlainValue(QString text);

// True for the characters a value read from a file may not bring into a
// name: C0 and C1 controls (line breaks, ESC, BEL, DEL, ...), the line and
// paragraph separators, and the controls of the writing direction (the
// embeddings, overrides and isolates, and the marks LRM, RLM and ALM), by
// which a tag could make "3pm.exe" read as "exe.mp3".
bool IsControlInName(char32_t c);

// PlainValue, and each character IsControlInName made "_".
QString FileValueText(QString text);
