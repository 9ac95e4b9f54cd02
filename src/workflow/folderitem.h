#pragma once

#include <QString>

// A folder of the folder tree as the sub-folder walk sees it.
class FolderItem {
public:
    virtual ~FolderItem() = default;
    virtual QString FullPath() const = 0;
    virtual bool Expanded() const = 0;
    virtual void SetExpanded(bool expanded) = 0; // expanding loads the sub-folders
    virtual int SubFolderCount() const = 0; // sub-folders loaded so far
    virtual FolderItem* FirstSubFolder() = 0; // nullptr when none is loaded
    virtual FolderItem* NextSibling() = 0; // nullptr after the last
};
