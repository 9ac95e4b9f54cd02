#pragma once

#include "rules/generators.h"

#include <QString>
#include <QStringList>

#include <functional>

class FileList;

// How many folder levels below the current folder Apply renames.
inline constexpr qint16 kSubFolderDepth = 2;

// The sub-folders of an opened folder as the folder tree shows them: no
// hidden ones (a leading "."), no links, sorted by name without regard to
// case. False, with the system's description in *error, when the folder
// cannot be listed or the kind of an entry cannot be read; *names then
// holds the folders that could be read.
bool ReadSubFolderNames(int folderFd, QStringList* names, QString* error);

// Renames the files of the sub-folders of the folder open as currentFolderFd
// (its path is currentFolderPath), depth levels deep, pre-order in the tree's
// order. Every sub-folder is opened from the folder it was listed in, without
// following a link, and its sub-folders are read when the walk gets there.
// The current folder, its ancestors and a folder reached a second time (bind
// mounts) are never entered. renameFolder renames the files of one opened
// folder and returns the folder variant's result; the walk stops at its first
// false. A sub-folder that cannot be opened or listed throws WorkflowError
// with the system's description.
bool RenameSubFolderFiles(int currentFolderFd, const QString& currentFolderPath, qint16 depth,
    const std::function<bool(int folderFd, const QString& folderPath)>& renameFolder);

// How many sub-folders RenameSubFolderFiles would enter below the current
// folder, kSubFolderDepth levels deep; folders it could not read are not
// counted (the walk itself fails on them).
qint32 CountSubFolders(const QString& currentFolderPath);
// Whether the current folder has a sub-folder the walk would try to enter
// (one it cannot read counts: the walk fails on it).
bool HasSubFolders(const QString& currentFolderPath);

// Apply's pass over the sub-folders of the current folder: each folder's
// files listed through its descriptor into listing (the pattern stays as it
// is) and renamed with the rule that ruleArgs reads afresh for each folder
// (it may throw WorkflowError). A current folder that cannot be opened throws
// WorkflowError. A runner, when given, carries out each folder's batch (it is
// the session's only for the walk). The walk starts from currentFolderFd,
// the current folder as it was opened when it was listed; with -1 it opens
// currentFolderPath.
// What Apply's pass over the sub-folders would rename, without renaming:
// "FOLDER/OLD" and "FOLDER/NEW" per file, the folder relative to the current
// one, the first limit of them in the walk's order; *total gets how many there
// are in all. A name that stays as it is is not a rename and not counted.
// safeNames: the names are made safe as RenameSession::SafeNames makes them.
std::vector<std::pair<QString, QString>> PreviewSubFolderPass(const QString& currentFolderPath,
    const SequenceLimits& limits, const std::function<RuleArgs()>& ruleArgs, int currentFolderFd, qint64 limit,
    qint64* total, bool safeNames = false);

bool RunSubFolderPass(const QString& currentFolderPath, FileList& listing, RenameSession& session,
    const SequenceLimits& limits, const std::function<RuleArgs()>& ruleArgs, FolderBatchRunner* runner = nullptr,
    int currentFolderFd = -1);
