#include "workflow/filelistloader.h"

#include <QCoreApplication>

#include "base/stagetimes.h"
#include "rules/names.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"
#include "workflow/progress.h"

bool LoadFileList(FileGridModel& grid, FileList& file1, const QString& folderPath, QString* error,
    ProgressView* progress, ProgressClock* clock, int folderFd)
{
    SteadyProgressClock steady;
    if (!clock)
        clock = &steady;
    ProgressReporter reading(progress, clock, QCoreApplication::translate("Commands", "Reading Folder..."), 0);
    if (folderFd >= 0 ? !file1.SetFolder(folderFd, folderPath, error, &reading)
                      : !file1.SetPath(folderPath, error, &reading))
        return false;
    StageTimes::LapStart();
    const std::vector<FileEntry>& entries = file1.Entries();
    ProgressReporter filling(
        progress, clock, QCoreApplication::translate("Commands", "Listing Files..."), qint64(entries.size()));
    FileGridModel::Refill refill(grid);
    grid.SetRows(1);
    grid.SetRows(int(entries.size()) + 1);
    int row = 1;
    for (const FileEntry& e : entries) {
        filling.Step(row - 1);
        grid.SetFileRow(row++, e.Name, e.Size, e.ModifiedMs, GetExtension(e.Name), e.Inode);
    }
    StageTimes::Lap("listing: grid rows");
    return true;
}
