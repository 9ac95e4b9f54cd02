#include "workflow/filelistloader.h"

#include "rules/names.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"

bool LoadFileList(FileGridModel& grid, FileList& file1, const QString& folderPath, QString* error)
{
    if (!file1.SetPath(folderPath, error))
        return false;
    const std::vector<FileEntry>& entries = file1.Entries();
    FileGridModel::Refill refill(grid);
    grid.SetRows(1);
    grid.SetRows(int(entries.size()) + 1);
    int row = 1;
    for (const FileEntry& e : entries)
        grid.SetFileRow(row++, e.Name, e.Size, e.ModifiedMs, GetExtension(e.Name));
    return true;
}
