#pragma once

#include "rules/generators.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FileStore;

// The date a photo was taken, from the file's own metadata: EXIF
// DateTimeOriginal, else its CreateDate (DateTimeDigitized), as local time.
// Only the start of a regular file is read (kDateTakenReadLimit bytes, where
// the metadata of JPEG and TIFF files is), never a link, a pipe or a device.
// nullopt when the file cannot be opened, is no image the metadata reader
// knows, or has neither tag with a valid date.
std::optional<QDateTime> ReadDateTaken(const QString& path);

inline constexpr qint64 kDateTakenReadLimit = 256 * 1024;

// Each file's own date in one folder, for the date rule. With "Date Taken" a
// file without a date in its metadata takes its modification time, and
// Note() then says so for its row.
// Files are looked up relative to the folder's descriptor: folderFd when
// given (a copy of it is kept), else folderPath opened once here.
class FolderFileDates : public FileDateSource {
public:
    // folderPath with or without a trailing "/"
    FolderFileDates(const QString& folderPath, DateSource source, int folderFd = -1);
    ~FolderFileDates() override;
    FolderFileDates(const FolderFileDates&) = delete;
    FolderFileDates& operator=(const FolderFileDates&) = delete;

    QDateTime FileDate(const QString& name) const override;
    // Why a file's date is not the one asked for; "" when it is.
    QString Note(const QString& name) const;

private:
    QDateTime modifiedTime(const QByteArray& rawName) const;

    int m_dirFd = -1;
    DateSource m_source;
    mutable QHash<QString, QString> m_notes;
};

// When args hold the date rule with a file's own date, gives it the dates of
// the files in folderPath (open as folderFd, when given) and returns them
// (for the notes); null otherwise.
std::shared_ptr<const FolderFileDates> AttachFileDates(RuleArgs& args, const QString& folderPath, int folderFd = -1);

// The dates of the files of every folder of a store, each read through its
// folder's descriptor (each folder's dates made when first asked for).
class StoreFileDates : public FileDateSource {
public:
    StoreFileDates(const FileStore& store, DateSource source);
    ~StoreFileDates() override;
    QDateTime FileDate(const QString& name) const override; // of the first folder
    QDateTime FileDate(qint32 folder, const QString& name) const override;
    QString Note(qint32 folder, const QString& name) const;

private:
    const FolderFileDates* of(qint32 folder) const;

    const FileStore& m_store;
    DateSource m_source;
    mutable std::vector<std::unique_ptr<FolderFileDates>> m_folders;
};

// The same over the folders of store: the rows of any of its folders.
std::shared_ptr<const StoreFileDates> AttachFileDates(RuleArgs& args, const FileStore& store);
