#pragma once

#include <QString>

class FileGridModel;
class FileList;
class ProgressClock;
class ProgressView;

// Fills the grid with the files of a folder that match file1's pattern:
// file1 reads the folder afresh, then the grid gets one row per entry, in
// file1's order (name, size, extension, time; "New File Name" empty, check
// state never set), announced as one model reset.
//
// False, with the system's description in *error, when the folder cannot be
// read; the grid is then left as it was (file1's entries are empty). The
// main window empties the grid itself in that case, so that rows of the
// previous folder are never planned inside the new one.
//
// A long listing shows its progress in progress, when given, timed by clock
// (nullptr: a clock started with the listing). folderFd, when not -1, is the
// folder already open: it is read through that descriptor, and folderPath
// only names it.
bool LoadFileList(FileGridModel& grid, FileList& file1, const QString& folderPath, QString* error = nullptr,
    ProgressView* progress = nullptr, ProgressClock* clock = nullptr, int folderFd = -1);
