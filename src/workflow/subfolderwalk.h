#pragma once

#include "workflow/folderitem.h"

#include <QString>

#include <functional>

// Renames the files of the sub-folders of folder, depth levels deep, pre-order
// in the tree's order. renameFolder runs the active rule's folder variant over
// one folder's full path and returns its result (it may throw WorkflowError).
bool RenameSubFolderFiles(
    FolderItem& folder, qint16 depth, const std::function<bool(const QString& folderPath)>& renameFolder);
