#pragma once

#include "base/cfiles.h"
#include "base/filestore.h"
#include "base/filesystemkind.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Why a planned new name cannot be applied, found before Apply.
struct ConflictMark {
    enum class Kind : quint8 {
        None,
        TargetExists, // an entry that the batch does not rename away has the name
        SameNewName, // another record gets the same name
        InvalidName, // empty, ".", "..", "/" or NUL
        TooLong, // more bytes than a name may have
        TargetStays, // the name belongs to a record that cannot be renamed
        Hidden, // starts with ".": a warning, the rename is still made
        MissingValue, // the rule could not make the name (a template's value the file lacks, no usable list line)
        UnsafeRename, // a warning: the file system cannot rename without the risk of replacing a file
        SourceGone, // the file is no longer in the folder
        NotAllowedHere, // the folder's file system holds only Windows' names, and this is none (ForeignNameFaultOf)
        FollowerBlocked, // a record that moves with this one (its sidecar, its pair's other file) cannot be renamed
        LeaderBlocked, // the record this one moves with cannot be renamed, nor can this one without it
    };
    Kind MarkKind = Kind::None;
    // SameNewName, TargetStays, FollowerBlocked, LeaderBlocked: the plan
    // position (1-based) of the record the reason names; MissingValue: the
    // index of its reason in Reasons;
    // NotAllowedHere: the folder's FileSystemKind, for its reason. The
    // reason's words are made only for marked records (ConflictWordsOf), so
    // a check of a million records keeps eight bytes each.
    qint32 Other = 0;

    // A record marked so is not renamed by Apply.
    bool Blocks() const { return MarkKind != Kind::None && MarkKind != Kind::Hidden && MarkKind != Kind::UnsafeRename; }
};

// Records that move as one: a pair's later files with its first, a file's
// sidecars with their file. By plan position - 1: the position of the record
// each one moves with (0: none), and whether it is a sidecar, no row of its
// own. Empty: every record moves alone.
struct BoundRecords {
    std::vector<qint32> With;
    std::vector<bool> Sidecar;

    bool Empty() const { return With.empty(); }
    qint32 WithOf(qint32 position) const
    {
        return position >= 1 && size_t(position) <= With.size() ? With[size_t(position - 1)] : 0;
    }
    bool IsSidecar(qint32 position) const
    {
        return position >= 1 && size_t(position) <= Sidecar.size() && Sidecar[size_t(position - 1)];
    }
};

struct ConflictReport {
    std::vector<ConflictMark> Marks; // one per plan record, by position - 1
    qint32 Count = 0; // rows that cannot be applied (warnings not counted; a sidecar's row counts for it)
    qint32 Warnings = 0;
    QStringList Reasons; // the MissingValue marks' reasons
    // The records that move as one, as the check was given them: when one of
    // them is blocked, all of them are.
    BoundRecords Bound;
};

// The folder as the check sees it: how it compares names, and its entries.
struct FolderListing {
    // Names are compared without regard to case where this is set or where
    // the kind folds case (FoldsCase).
    bool CaseInsensitive = false;
    // The folder's file system: a kind that holds only Windows' names blocks
    // a new name it cannot hold (NotAllowedHere).
    FileSystemKind Kind = FileSystemKind::Other;
    // The file system offers no rename that never replaces a file: every
    // rename gets a warning.
    bool RenamesUnsafely = false;
    // Calls visit with the raw name of every entry (files, folders and hidden
    // names alike; not "." and ".."). False when the folder cannot be read;
    // then no target counts as taken. Empty: the folder has no entries.
    std::function<bool(const std::function<void(const char* rawName)>& visit)> ForEachEntry;
    // Instead of the entries (names compared exactly): whether the folder
    // holds an entry of that raw name now. Each record's new and old name is
    // looked up once, and a record whose file is gone is marked SourceGone.
    std::function<bool(QByteArrayView rawName)> Holds;
    // With Holds: the raw names that vanished since the grid was listed, so
    // that only those are looked for among the old names; unset, every old
    // name is looked up.
    std::optional<std::vector<QByteArray>> Vanished;
};

// A listing of the given names, for folders known by their names.
FolderListing ListingOf(const QStringList& names, bool caseInsensitive);

// Checks each record of the plan (files of store) against its folder and
// the other records of that folder; listingOf gives each folder of the store
// as the check sees it. A target that another record renames away is free
// (chains and cycles are no conflict); a record whose target stays taken
// because that other record is blocked is blocked too. Names are compared as
// the folder compares them. Linear in the records and the folders' entries;
// the entries are streamed, not kept.
// faults: (plan position, reason) of the records whose new names the rule
// could not make, in plan order; they are marked MissingValue.
// bound: records that move as one (each in the folder of the record it moves
// with); a record blocked blocks every record bound to it, and those keep
// their names too.
ConflictReport CheckConflicts(const FileStore& store, const CFiles& plan,
    const std::function<FolderListing(qint32 folder)>& listingOf,
    const std::vector<std::pair<qint32, QString>>& faults = {}, const BoundRecords* bound = nullptr);
// The same for a plan within one folder.
ConflictReport CheckConflicts(const FileStore& store, const CFiles& plan, const FolderListing& folder,
    const std::vector<std::pair<qint32, QString>>& faults = {}, const BoundRecords* bound = nullptr);

// The words of the mark of the record at plan position (1-based), for the
// cell's tooltip, with the file they name kept apart, so that a grid whose
// rows are sorted or moved can name that file's row where it is now: the text
// reads Before + that row + After. "xa.txt already exists", "same new name
// as row 7", "longer than 255 bytes", "sidecar IMG_1.xmp: Trip.xmp already
// exists"; empty for an unmarked record.
struct ConflictWords {
    QString Before;
    FileId Names = kNoFile; // the file whose row the words name
    QString After;
};
ConflictWords ConflictWordsOf(
    const FileStore& store, const CFiles& plan, const ConflictReport& report, qint32 position);
// The words with the row filled in by rowOf (the grid's row of a file).
QString ConflictText(const FileStore& store, const CFiles& plan, const ConflictReport& report, qint32 position,
    const std::function<int(FileId)>& rowOf);

// "1 conflict(s)"; "" when there is none.
QString ConflictPanelText(qint32 count);
