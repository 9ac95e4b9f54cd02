#pragma once

#include "rules/generators.h"
#include "rules/nametemplate.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

// What the template's tokens read from one file: its EXIF values (exiv2)
// and its audio tags (TagLib). Each group is read only when asked for.
struct PhotoValues {
    QDateTime Taken;
    QString Make, Camera;
    qint64 Width = 0, Height = 0;
};
struct AudioValues {
    QString Artist, Album, Title, Genre, Disc;
    qint64 Year = 0, Track = 0;
};

// Read from the file name in the folder open as folderFd, opened without
// following a link and only when it is a regular file. The EXIF values come
// from at most the first kPhotoReadLimit bytes, read into memory; the audio
// tags are read by TagLib from the descriptor (tags only, never the audio),
// at most kAudioReadLimit bytes in all. nullopt when the file cannot be read
// or holds no such metadata.
inline constexpr qint64 kPhotoReadLimit = 4 * 1024 * 1024;
inline constexpr qint64 kAudioReadLimit = 16 * 1024 * 1024;
std::optional<PhotoValues> ReadPhotoValues(int folderFd, const QString& name);
std::optional<AudioValues> ReadAudioValues(int folderFd, const QString& name);

// The values of one folder's files for a template, read lazily: only the
// groups the template uses, once per file (the last file asked about is
// kept), from the folder's own descriptor.
class FileStore;

class FolderFileValues : public FileValueSource {
public:
    // folderFd: the folder already open (a copy is kept); -1 opens folderPath.
    FolderFileValues(const QString& folderPath, int folderFd, FileValueSet used);
    ~FolderFileValues() override;

    QVariant Value(const QString& name, FileValue which) const override;

private:
    void load(const QString& name) const;

    QString m_folderName;
    int m_fd = -1;
    FileValueSet m_used;
    mutable QString m_name; // the file the values below belong to
    mutable bool m_loaded = false;
    mutable std::optional<PhotoValues> m_photo;
    mutable std::optional<AudioValues> m_audio;
    mutable QDateTime m_modified;
};

// When args hold the template rule and its tokens read from the files,
// gives it the values of the files of the folder (open as folderFd, or -1:
// by folderPath). A template that reads nothing from the files gets nothing,
// so nothing is read.
void AttachFileValues(RuleArgs& args, const QString& folderPath, int folderFd = -1);

// The values of the files of every folder of a store, each read through its
// folder's descriptor (each folder's values made when first asked for).
class StoreFileValues : public FileValueSource {
public:
    StoreFileValues(const FileStore& store, FileValueSet used);
    ~StoreFileValues() override;
    QVariant Value(const QString& name, FileValue which) const override; // of the first folder
    QVariant Value(qint32 folder, const QString& name, FileValue which) const override;

private:
    const FileStore& m_store;
    FileValueSet m_used;
    mutable std::vector<std::unique_ptr<FolderFileValues>> m_folders;
};

// The same over the folders of store.
void AttachFileValues(RuleArgs& args, const FileStore& store);
