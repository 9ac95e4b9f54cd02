#pragma once

#include "rules/decimal.h"
#include "rules/records/cfiles.h"
#include "rules/rowsource.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

// The folder listing a folder variant renames: the listing's folder as it
// reports it (no trailing "/" guaranteed) and its entries, bare names in
// order.
class ListingSource {
public:
    virtual ~ListingSource() = default;
    virtual QString Path() const = 0;
    // The listing's folder, opened, when it has one: the names are renamed
    // inside it. -1: the folder is opened by Path().
    virtual int FolderFd() const { return -1; }
    virtual int ListCount() const = 0;
    virtual QString List(int i) const = 0;
};

// The digits and letters a sequence value may hold (from the settings).
struct SequenceLimits {
    qint16 MinNumVal = 0;
    qint16 MaxNumVal = 9;
    QString MinAlphVal = QStringLiteral("a");
    QString MaxAlphVal = QStringLiteral("z");
};

// Told about the renames of one folder variant run before the first of them
// and once when they are over, so that they can be journaled as one batch.
class FolderBatchLog {
public:
    virtual ~FolderBatchLog() = default;
    // renames: (old name, new name) in the order they run. False: rename
    // nothing (the run then fails without a text of its own).
    virtual bool BeginFolderBatch(const QString& folderPath, const std::vector<std::pair<QString, QString>>& renames)
        = 0;
    // renamed: per rename, whether it succeeded.
    virtual void EndFolderBatch(const std::vector<bool>& renamed) = 0;
};

// The renaming state of the main window that the generators write: the plan,
// the last failure text and the counters of the folder variants. UndoList is
// what the last Apply renamed (the plan as Apply left it); only Apply writes
// it, so a later failed preview cannot change what Undo renames back.
struct RenameSession {
    CFiles Plan;
    CFiles UndoList;
    // Per record of Plan, by position - 1: true when the check after the
    // preview found that its new name cannot be applied. Empty: none found.
    std::vector<bool> PlanBlocked;
    QString LastErrorText;
    qint32 RenamedCount = 0;
    qint32 FailedCount = 0;
    // The folder variants tell it about their renames; none: they just rename.
    FolderBatchLog* Log = nullptr;

    void ResetRenamedFiles()
    {
        Plan = CFiles();
        PlanBlocked.clear();
    }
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

using RuleArgs = std::variant<NumericArgs, AlphabeticArgs, InsertArgs, DeleteArgs, PrefixSuffixArgs, ReplaceRemoveArgs,
    DateArgs, GeneralArgs>;

// Preview variants build session.Plan for the checked rows; folder variants
// rename every entry of the listing and count in session.RenamedCount and
// session.FailedCount. All return false on a refusal or a failure (then
// session.LastErrorText says why, unless the rule refused).
bool PreviewNumeric(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const NumericArgs& args);
bool PreviewAlphabetic(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const AlphabeticArgs& args);
bool PreviewInsert(RenameSession& session, const RowSource& rows, const InsertArgs& args);
bool PreviewDelete(RenameSession& session, const RowSource& rows, const DeleteArgs& args);
bool PreviewPrefixSuffix(RenameSession& session, const RowSource& rows, const PrefixSuffixArgs& args);
bool PreviewReplaceRemove(RenameSession& session, const RowSource& rows, const ReplaceRemoveArgs& args);
bool PreviewDate(RenameSession& session, const RowSource& rows, const DateArgs& args);
bool PreviewGeneral(RenameSession& session, const RowSource& rows, const GeneralArgs& args);

bool RenameNumericInFolder(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const NumericArgs& args);
bool RenameAlphabeticInFolder(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const AlphabeticArgs& args);
bool RenameInsertInFolder(RenameSession& session, const ListingSource& files, const InsertArgs& args);
bool RenameDeleteInFolder(RenameSession& session, const ListingSource& files, const DeleteArgs& args);
bool RenamePrefixSuffixInFolder(RenameSession& session, const ListingSource& files, const PrefixSuffixArgs& args);
bool RenameByReplaceRemoveInFolder(RenameSession& session, const ListingSource& files, const ReplaceRemoveArgs& args);
bool RenameDateInFolder(RenameSession& session, const ListingSource& files, const DateArgs& args);
bool RenameGeneralInFolder(RenameSession& session, const ListingSource& files, const GeneralArgs& args);

// Run the rule held in args, as the named generator above for it would.
bool RunPreviewGenerator(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const RuleArgs& args);
bool RunFolderGenerator(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const RuleArgs& args);
