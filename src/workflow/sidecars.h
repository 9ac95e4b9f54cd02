#pragma once

#include "base/filestore.h"
#include "rules/generators.h"
#include "workflow/commandreport.h"
#include "workflow/conflicts.h"
#include "workflow/filegridmodel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct GlobalSettingsRecord;

// Files that move with another one. A sidecar (IMG_1.xmp or IMG_1.CR2.xmp: a
// listed file's base name or whole name, a "." and one of the sidecar
// extensions) is no row of its own: it gets its file's new base name (or new
// whole name) with its own extension kept. Files of one base name (IMG_1.CR2,
// IMG_1.JPG) form a group: the rule names the first checked one in the
// grid's order, the others take its new base name with their own extensions,
// so a counter steps once per group. Both go into the same plan, batch and
// journal as their files, and are undone with them; when one of them cannot
// be renamed, none of them is.

struct TogetherOptions {
    bool RenameSidecars = false;
    QStringList SidecarExtensions; // case-folded, without their dots
    bool KeepPairsTogether = false;

    bool Any() const { return RenameSidecars || KeepPairsTogether; }
};
TogetherOptions TogetherOptionsOf(const GlobalSettingsRecord& settings);
// The extensions a "SidecarExtensions" text lists: separated by ";" (or ","
// or spaces), a leading "." dropped, case-folded, each once.
QStringList SidecarExtensionsOf(const QString& text);

// The rows of a listing: the sidecars (each of a file of its folder that is
// no sidecar itself) are no rows; the files of one base name in one folder
// share a check group. Empty when options ask for neither.
FileGridModel::RowArrangement ArrangeRows(const FileStore& store, const TogetherOptions& options);

// One preview's files that move together, made from the grid as it is: its
// rows' order, the checked ones and the sidecars it does not show.
class TogetherPlan {
public:
    // checked must outlive the plan.
    TogetherPlan(const FileStore& store, const FileGridModel& grid, const std::vector<FileId>& checked,
        const TogetherOptions& options);

    // The files the rule names, in order: the checked rows but each group's
    // later ones.
    const std::vector<FileId>& Named() const { return m_pairs ? m_named : m_checked; }
    // Makes the rule's plan over Named() the plan of every file that moves:
    // one record per checked row in its order (a group's later files named
    // after its first), then each sidecar whose new name differs after its
    // file's records; the faults follow their records.
    void Complete(PlanMade& made);
    // Who moves with whom in the completed plan, for the check; null when
    // every record moves alone.
    const BoundRecords* Bound() const { return m_bound.Empty() ? nullptr : &m_bound; }
    // The rows' notes: "+2 sidecars: IMG_1.xmp, IMG_1.CR2.xmp", which file a
    // sidecar of two files goes with, whose new name a group's file takes.
    // Added after any note a row has.
    void AddNotes(QHash<FileId, QString>& notes) const;
    // Sidecar records of the completed plan.
    qint64 Sidecars() const { return m_sidecarRecords; }

private:
    struct Sidecar {
        FileId File = kNoFile;
        FileId Of = kNoFile; // the row it goes with, the first in the grid's order
        bool WholeName = false; // IMG_1.CR2.xmp: named after the whole name
        std::vector<FileId> AlsoMatches; // later rows it would go with too
        qint32 Next = -1; // the next sidecar of the same stem
        qint32 NextOfRow = -1; // the next sidecar of the same row
    };

    const FileStore& m_store;
    const std::vector<FileId>& m_checked; // the caller's, which outlives the preview
    std::vector<FileId> m_named; // with pairs only: else m_checked is named
    QHash<FileId, FileId> m_leaderOf; // a group's later files: the first
    std::vector<Sidecar> m_sidecars;
    std::vector<qint32> m_firstSidecar; // by file: its first sidecar, into m_sidecars; -1: none
    bool m_pairs = false;
    BoundRecords m_bound;
    qint64 m_sidecarRecords = 0;
};

// " 2 sidecar file(s) move with their files." after the preview's message;
// "" for none.
QString SidecarPreviewText(qint64 sidecars);

// The records that move with a record Apply leaves alone (a file renamed in
// its cell since the preview) are left alone too: known is by record, as
// the check's plan.
void HoldBackTogether(const ConflictReport& check, std::vector<RecordOutcome>& known);
// CommandReport::SidecarOf of the records of a checked plan; empty when no
// record is a sidecar.
std::vector<qint32> SidecarRecordsOf(const ConflictReport& check);
// After a command's outcomes are shown: a sidecar that could not be renamed
// puts its file's row in error, with why.
void ShowSidecarFailures(const CommandReport& report, const FileStore& store, FileGridModel& grid);
