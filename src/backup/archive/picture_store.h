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

/// The bytes of each file of one picture, by what follows the number in its name: ".gif", "L.gif".
using PictureFileSet = QMap<QString, QByteArray>;

/// The numbered picture files of a course or a backup. Unlike CoursePictures it lists the folders and the archive once,
/// when it is made, which suits taking thousands of pictures.
class PictureStore {
public:
    explicit PictureStore(const PicturePlaces& places);

    /// The first of its places.
    const QString& Folder() const { return folder_; }
    bool Contains(int picture) const { return loose_.contains(picture) || archived_.contains(picture); }

    /// From the first place that has the picture; empty when none has, or its member of the archive is damaged. Throws
    /// a Failure for a loose file that cannot be read.
    PictureFileSet Read(int picture) const;
    /// The picture's loose files in the first place that has any, by what follows the number in their names. Empty
    /// when it lies only in the archive, or nowhere.
    QMap<QString, QString> LooseFiles(int picture) const;
    /// Whether `found`, which Read answered, lacks a file that the archive holds or, being unreadable, may hold.
    bool IsDamaged(int picture, const PictureFileSet& found) const;

private:
    QString folder_;
    /// The paths of each picture's files in the first place that has any, by suffix.
    QHash<int, QMap<QString, QString>> loose_;
    QHash<int, QStringList> archived_;
    std::unique_ptr<ZipReader> archive_;
};
