#pragma once

#include "base/cfiles.h"
#include "rules/decimal.h"
#include "rules/nametemplate.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// What the rules read of the settings: the digits and letters a sequence
// value may hold, and whether every new name is made safe for Windows and
// memory cards (MakeSafeName).
struct SequenceLimits {
    qint16 MinNumVal = 0;
    qint16 MaxNumVal = 9;
    QString MinAlphVal = QStringLiteral("a");
    QString MaxAlphVal = QStringLiteral("z");
    bool SafeNames = false;
    // Every name that an earlier file of the loop, or a file of its folder
    // that keeps its name, has already is numbered: "a (2).txt", "a (3).txt".
    bool NumberDuplicates = false;
};

// Told how far a long loop got, every few files; false asks it to stop (the
// loop then throws LoopStopped).
class LoopProgress {
public:
    virtual ~LoopProgress() = default;
    virtual bool Step(qint64 done) = 0;
};
struct LoopStopped { };

// What the preview loop made of the files it was given: the plan (one record
// per file, in their order) and the files whose new names the rule could not
// make (a template's value the file lacks, no usable line of a list), by
// plan position, with why.
// LastErrorText says why the loop failed, when it did.
struct PlanMade {
    CFiles Plan;
    std::vector<std::pair<qint32, QString>> Faults;
    QString LastErrorText;
    qint64 Numbered = 0; // names that NumberDuplicates numbered
};

// One folder's renames as the folder loop planned them: each listed file
// whose name changes, in the listing's order, and how many files the rule
// could not name (they keep their names). LastErrorText says why the loop
// stopped before the last file, "" when it did not.
struct FolderPlan {
    struct Move {
        FileId File;
        QString NewName;
    };
    std::vector<Move> Moves;
    qint64 Faults = 0;
    QString LastErrorText;
};

// The arguments of each rule, in the order of the generators' argument lists.
struct NumericArgs {
    Decimal Start;
    Decimal Step;
    QString PaddingMask;
    bool Decrement = false;
    bool InsertBefore = false;
    bool InsertAfter = false;
};
struct AlphabeticArgs {
    QString Start;
    qint16 Step = 1;
    QString PaddingMask;
    bool Decrement = false;
    bool InsertBefore = false;
    bool InsertAfter = false;
};
struct InsertArgs {
    QString Text;
    qint16 Position = 1;
};
struct DeleteArgs {
    qint16 FromPosition = 1;
    qint16 Count = 256;
};
struct PrefixSuffixArgs {
    QString Prefix;
    QString Suffix;
};
struct ReplaceRemoveArgs {
    QString Find;
    QString Replacement;
    qint16 StartOccurrence = 1;
    qint16 OccurrenceCount = -1; // -1: all
    bool CaseSensitive = false;
    bool RegularExpression = false; // Find is a regular expression, Replacement may refer to its groups
    bool IncludeExtension = false; // search and replace over the whole name, extension and its "." included
};
// Where the date rule takes each file's date from: one running date moved
// from file to file, or each file's own date.
enum class DateSource { RunningDate, FileModified, DateTaken };

// Each file's own date, by its name in the folder being renamed; an invalid
// date when none can be had at all.
class FileDateSource {
public:
    virtual ~FileDateSource() = default;
    virtual QDateTime FileDate(const QString& name) const = 0;
    // The same for a file of folder (FileNameParts::Folder), where the rows
    // lie in several folders; one folder's source takes every name as its own.
    virtual QDateTime FileDate(qint32 folder, const QString& name) const
    {
        (void)folder;
        return FileDate(name);
    }
};

struct DateArgs {
    QDate Start;
    qint16 Step = 1;
    QString Period; // "D", "M" or "Y"
    QString Part1, Sep1, Part2, Sep2, Part3;
    QString Prefix;
    QString Suffix;
    bool Decrement = false;
    // With a file's own date, Start, Step, Period and Decrement are not used
    // and the pattern may show the time too (HH, NN, SS).
    DateSource Source = DateSource::RunningDate;
    std::shared_ptr<const FileDateSource> FileDates {};
};
struct GeneralArgs {
    QString NameCase; // "None", "Upper Case", "Lower Case", "Proper Case"
    QString ExtensionCase; // the same choices
    bool RemoveExtension = false;
    bool ReverseName = false;
};

// The new names as a list: line i names the i-th file planned (the checked
// rows in grid order). Each line is the new base name (the file keeps its
// extension), or with LinesIncludeExtension the whole new name.
struct ListArgs {
    QStringList Lines;
    bool LinesIncludeExtension = false;
};

// The new base name built from a template ("[N:1,1,3] - [Title]"); the file
// keeps its extension. Values holds what the tokens read from the files;
// none is needed when the template reads nothing from them.
struct TemplateArgs {
    QString Template;
    std::shared_ptr<const FileValueSource> Values {};
};

using RuleArgs = std::variant<NumericArgs, AlphabeticArgs, InsertArgs, DeleteArgs, PrefixSuffixArgs, ReplaceRemoveArgs,
    DateArgs, GeneralArgs, TemplateArgs, ListArgs>;

// True when the names the rule makes depend on the files' order: it counts
// them (AlphaNumeric, a Date moved from file to file, a Template with a
// counter) or hands out lines in turn (List).
bool NamesFollowOrder(const RuleArgs& args);

// The preview loop: one record per file of files (the checked rows, in the
// grid's order), named by the rule in args. False when the rule refused or
// failed; made.LastErrorText then says why, unless the rule refused.
bool RunPreviewGenerator(PlanMade& made, const FileStore& store, const std::vector<FileId>& files,
    const SequenceLimits& limits, const RuleArgs& args, LoopProgress* progress = nullptr);

// The folder loop: the files of one folder of the store (files, in the
// listing's order) named by the rule in args, for a batch: only the names
// that change, up to the first file the rule fails on (then plan says why).
// False when the rule refused or could not start. The list rule names the
// checked rows of the grid: the folder loop refuses it (false, with
// plan.LastErrorText saying why).
bool RunFolderGenerator(FolderPlan& plan, const FileStore& store, const std::vector<FileId>& files,
    const SequenceLimits& limits, const RuleArgs& args);
