#include "workflow/filelistloader.h"

#include <QCoreApplication>
#include <QSet>

#include "base/stagetimes.h"
#include "rules/names.h"
#include "workflow/filegridmodel.h"
#include "workflow/filelist.h"
#include "workflow/progress.h"

namespace {

// Beyond this many distinct extensions the rows keep strings of their own.
constexpr qsizetype kSharedExtensions = 256;

} // namespace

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
    // A folder holds few distinct extensions: the rows share one string for
    // each (the last one first, as sorted names come in runs of one kind).
    QSet<QString> extensions;
    QString lastExtension;
    int row = 1;
    for (const FileEntry& e : entries) {
        filling.Step(row - 1);
        QString extension = GetExtension(e.Name);
        if (extension == lastExtension) {
            extension = lastExtension;
        } else if (const auto seen = extensions.constFind(extension); seen != extensions.cend()) {
            extension = *seen;
            lastExtension = extension;
        } else if (extensions.size() < kSharedExtensions) {
            extensions.insert(extension);
            lastExtension = extension;
        }
        grid.SetFileRow(row++, e.Name, e.Size, e.ModifiedMs, extension, e.Inode);
    }
    StageTimes::Lap("listing: grid rows");
    return true;
}
