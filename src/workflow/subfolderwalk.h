#pragma once

#include "base/fileops.h"
#include "base/filestore.h"
#include "rules/generators.h"
#include "workflow/commandreport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// How many folder levels below the current folder Apply renames.
inline constexpr qint16 kSubFolderDepth = 2;

// The sub-folders of an opened folder as the folder tree shows them: no
// hidden ones (a leading "."), no links, sorted by name without regard to
// case. False, with the system's description in *error, when the folder
// cannot be listed or the kind of an entry cannot be read; *names then
// holds the folders that could be read.
bool ReadSubFolderNames(int folderFd, QStringList* names, QString* error);

// How many folders the walk, and an Apply over rows of several folders,
// list and rename at once: up to six, never more than the machine's cores.
// Renames in different folders take different locks in the kernel; six
// walk a tree of 100 x 1,000 files in 0.25 (ext4) and 0.35 (tmpfs) of a
// single-threaded loop as a whole process, four in 0.36 and 0.43.
int SubFolderThreads();

// Apply's pass over the sub-folders of the current folder, read once: every
// sub-folder depth levels deep, pre-order in the tree's order, each opened
// from the folder it was listed in without following a link (the current
// folder, its ancestors and a folder reached a second time through a bind
// mount are never entered), its files listed through that descriptor (every
// file; names and inodes only) and named by the rule. The same walk gives
// the question its count and details and the batches their moves.
struct SubFolderWalk {
    struct Folder {
        std::shared_ptr<UniqueFd> Fd; // the folder as the walk opened it
        QString Path; // ends in "/"
        QString Relative; // below the current folder, ends in "/"
        // The folder it was listed in (an index into Folders; -1: the
        // current folder) and its name there, as that folder holds it.
        qint64 Parent = -1;
        QByteArray Name;
        FileStore Files;
        FolderPlan Plan;
    };
    std::vector<Folder> Folders;
    // The folder whose rule failed (its plan says why), where the walk
    // stopped naming: its batch is the last. -1: none.
    qint64 StoppedAt = -1;
    // Sub-folders listed in their folder that could not be opened as the
    // folder listed there (a link or another folder in its place, or gone),
    // left out with their reason; At: how many of Folders come before each
    // in the walk's order.
    struct Skipped {
        SkippedFolder Folder;
        size_t At = 0;
    };
    std::vector<Skipped> SkippedFolders;
    // The current folder, as the walk was handed it.
    std::shared_ptr<UniqueFd> Top;

    // How many files the walk would rename.
    qint64 Renames() const;
    // "FOLDER/OLD" and "FOLDER/NEW" of the first limit of them, in the
    // walk's order.
    std::vector<std::pair<QString, QString>> Lines(qint64 limit) const;
};

// Walks the sub-folders of the folder open as currentFolderFd (its path is
// currentFolderPath) and names their files by args: each folder's file
// values and dates are read through its own descriptor. The folders are
// opened, listed and named on up to threads threads at once, and come out in
// the walk's order all the same. A sub-folder that cannot be opened as the
// folder listed is skipped (SkippedFolders); one that cannot be opened or
// listed otherwise (no permission, an error of the disk) throws WorkflowError
// with the system's description.
SubFolderWalk WalkSubFolders(int currentFolderFd, const QString& currentFolderPath, const SequenceLimits& limits,
    const RuleArgs& args, qint16 depth = kSubFolderDepth, int threads = SubFolderThreads());

// Whether folder of the walk is still named by its path: each name on the
// way from the current folder leads to the folder the walk opened there.
bool StillTheFolderListed(const SubFolderWalk& walk, size_t folder);
// The reason a folder is skipped: "no longer the folder that was listed".
QString NoLongerListedText();

// The details of the sub-folder question: "FOLDER/OLD -> FOLDER/NEW" per
// line, the first kSubFolderDetailLines of total, then "and N more".
inline constexpr qint64 kSubFolderDetailLines = 1000;
QString SubFolderDetailsText(const std::vector<std::pair<QString, QString>>& lines, qint64 total);
