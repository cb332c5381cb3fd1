#pragma once

#include <QHash>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/system/zip_archive.h"

struct PicturePlaces;

/// The number in a file name such as "0020017.gif" or "0020017L.gif"; nothing for any other name.
std::optional<int> PictureNumberOf(const QString& fileName);

/// Whether the member of a backup file is a picture file of a number, which stays packed as the file is unpacked.
bool IsPackedPicture(const QString& member);

/// The bytes of each file of one picture, by what follows the number in its name: ".gif", "L.gif".
using PictureFileSet = QMap<QString, QByteArray>;
/// The size and CRC-32 of each file of one picture, likewise.
using PictureFileSums = QMap<QString, ZipMemberSum>;
PictureFileSums SumsOf(const PictureFileSet& files);

/// The numbered picture files of a course or a backup. Unlike CoursePictures it lists the folders and the archive once,
/// when it is made, which suits taking thousands of pictures.
class PictureStore {
public:
    /// With `packedIn`, an archive whose numbered members count as files of the first place, before any other file of
    /// their numbers: the backup file that a work folder's pictures were left in. Throws a Failure when that archive
    /// does not open.
    explicit PictureStore(const PicturePlaces& places, const QString& packedIn = {});

    /// The first of its places.
    const QString& Folder() const { return folder_; }
    bool Contains(int picture) const {
        return packed_.contains(picture) || loose_.contains(picture) || archived_.contains(picture);
    }

    /// From the first place that has the picture; empty when none has, or its member of the image archive is damaged.
    /// Throws a Failure for a loose file that cannot be read, and for a damaged one of the `packedIn` archive.
    PictureFileSet Read(int picture) const;
    /// The sizes and checksums of the picture's files as the `packedIn` archive's index states them, which costs no
    /// reading of the files; nothing when the picture is not packed there.
    std::optional<PictureFileSums> PackedSums(int picture) const;
    /// The picture's loose files in the first place that has any, by what follows the number in their names. Empty
    /// when it lies only in an archive, or nowhere.
    QMap<QString, QString> LooseFiles(int picture) const;
    /// Whether `found`, which Read answered, lacks a file that the archive holds or, being unreadable, may hold.
    bool IsDamaged(int picture, const PictureFileSet& found) const;

private:
    QString folder_;
    /// The paths of each picture's files in the first place that has any, by suffix.
    QHash<int, QMap<QString, QString>> loose_;
    QHash<int, QStringList> archived_;
    std::unique_ptr<ZipReader> archive_;
    /// The members of each picture in the `packedIn` archive, by suffix.
    QHash<int, QMap<QString, QString>> packed_;
    QString packedPath_;
    std::unique_ptr<ZipReader> packedIn_;
};
