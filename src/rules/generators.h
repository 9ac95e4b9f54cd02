#pragma once

#include "base/batchplan.h"
#include "base/cfiles.h"
#include "rules/decimal.h"
#include "rules/nametemplate.h"
#include "rules/rowsource.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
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
    // The inode the listing read for entry i; 0 when it is not known. A
    // batch checks right before each step that the name still holds it, and
    // with every file's inode known reads the folder no more beforehand (the
    // folder variants run as part of the Apply that listed them).
    virtual quint64 ListedInode(int) const { return 0; }
};

// The digits and letters a sequence value may hold (from the settings).
struct SequenceLimits {
    qint16 MinNumVal = 0;
    qint16 MaxNumVal = 9;
    QString MinAlphVal = QStringLiteral("a");
    QString MaxAlphVal = QStringLiteral("z");
};

struct RenameSession;

// Carries out the renames of one folder variant run as one batch: planned,
// journaled and renamed the way every batch is. Without one, the folder
// variants plan and run the batch themselves, without a journal.
class FolderBatchRunner {
public:
    virtual ~FolderBatchRunner() = default;
    // moves: in the order they would run one by one, with the plan's
    // positions as Record; their names need to last only for the call.
    // nullopt: rename nothing (the run then fails without a text of its
    // own). A runner that renames the batch later, on a thread of its own,
    // returns an empty result: the batch is counted by Finish.
    virtual std::optional<BatchResult> RunFolderBatch(
        int folderFd, const QString& folderPath, std::vector<BatchMove> moves)
        = 0;
    // Waits for every batch handed over and adds the counts not given yet to
    // session. Called once the folders are walked, also when the walk failed.
    virtual void Finish(RenameSession& session) { (void)session; }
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
    // Runs the folder variants' batches; none: they plan and run them alone.
    FolderBatchRunner* Runner = nullptr;
    // The plan was made by a preview while typing after the last Apply: the
    // undo list is that Apply's, and the plan was made from names it changed.
    bool LivePlanAfterApply = false;
    // (plan position, why its new name could not be made), in plan order: a
    // template token whose value the file lacks. The check marks these
    // records as blocked; they keep their names.
    std::vector<std::pair<qint32, QString>> PlanFaults;
    // The user agreed, at the last Apply, to renames each made right after a
    // look that the new name is free, on a file system that offers no rename
    // that never replaces a file. Undo renames back the same way.
    bool CheckBeforeEach = false;
    // Every rule's new names are made safe for Windows and memory cards
    // (MakeSafeName): the setting SafeNames.
    bool SafeNames = false;

    void ResetRenamedFiles()
    {
        Plan = CFiles();
        PlanBlocked.clear();
        PlanFaults.clear();
    }
    // A folder variant's batch: an unchanged name counts as renamed, a file
    // not tried as failed.
    void CountBatch(const BatchResult& result)
    {
        RenamedCount += result.RenamedCount + result.UnchangedCount;
        FailedCount += result.FailedCount + result.NotTriedCount;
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

// The new base name built from a template ("[N:1,1,3] - [Title]"); the file
// keeps its extension. Values holds what the tokens read from the files;
// none is needed when the template reads nothing from them.
struct TemplateArgs {
    QString Template;
    std::shared_ptr<const FileValueSource> Values {};
};

using RuleArgs = std::variant<NumericArgs, AlphabeticArgs, InsertArgs, DeleteArgs, PrefixSuffixArgs, ReplaceRemoveArgs,
    DateArgs, GeneralArgs, TemplateArgs>;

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
bool PreviewTemplate(RenameSession& session, const RowSource& rows, const TemplateArgs& args);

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
bool RenameTemplateInFolder(RenameSession& session, const ListingSource& files, const TemplateArgs& args);

// Run the rule held in args, as the named generator above for it would.
bool RunPreviewGenerator(
    RenameSession& session, const RowSource& rows, const SequenceLimits& limits, const RuleArgs& args);
bool RunFolderGenerator(
    RenameSession& session, const ListingSource& files, const SequenceLimits& limits, const RuleArgs& args);
