#include "workflow/subfolderwalk.h"

bool RenameSubFolderFiles(
    FolderItem& folder, qint16 depth, const std::function<bool(const QString& folderPath)>& renameFolder)
{
    // The tree loads a folder's sub-folders when it is expanded; the display
    // stays collapsed.
    if (!folder.Expanded() && folder.SubFolderCount() == 0) {
        folder.SetExpanded(true);
        folder.SetExpanded(false);
    }
    const int count = folder.SubFolderCount();
    if (depth == 0 || count == 0)
        return true;

    FolderItem* child = folder.FirstSubFolder();
    for (int k = 0; k < count && child; ++k) {
        if (!renameFolder(child->FullPath()))
            return false;
        if (!RenameSubFolderFiles(*child, static_cast<qint16>(depth - 1), renameFolder))
            return false;
        child = child->NextSibling();
    }
    return true;
}
