#pragma once

#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/ids.h"

class Installation;
class OpenCourse;
class PictureFileCache;

/// Where the pictures of one course are looked for.
struct PicturePlaces {
    QString CourseFolder{};
    QStringList SharedFolders{};  ///< Searched for loose files after the course folder, in order.
    QString ScratchFolder{};      ///< Pictures taken out of an archive are kept below it.
    QString ArchivePassword{};
};

struct PictureFile {
    QString Path{};  ///< Absolute. The file may carry the picture marker; read it with LoadPictureFile.
    bool Large = false;
};

/// The pictures of a course, loose or in its archive. A cheap value that keeps no file open.
///
/// A name is a file name or a base name such as "0001234", to which each picture extension is added in turn, those of
/// the large variants last. A name with a folder is looked for in that folder and its archive.
class CoursePictures {
public:
    CoursePictures() = default;
    /// Shared pictures lie in the area, databases, brand and program folders.
    CoursePictures(const Installation& installation, const QString& courseFolder);
    /// Decodes each picture once while its file stays the same, into the course's cache.
    explicit CoursePictures(const OpenCourse& course);
    explicit CoursePictures(PicturePlaces places) : places_(std::move(places)) {}

    const PicturePlaces& Places() const { return places_; }

    /// The same pictures, but each folder is read once, when it is first searched, for the copy and its copies: for
    /// a command that looks up many pictures at once, such as printing a test. Files added later are not found.
    [[nodiscard]] CoursePictures ReadingFoldersOnce() const;

    /// A loose file, or else a copy taken out of the archive. Never throws.
    std::optional<PictureFile> FindImageFile(const QString& name) const;
    std::optional<PictureFile> FindImageFile(PictureId id) const { return FindImageFile(id.Key()); }
    std::optional<PictureFile> FindLooseFile(const QString& name) const;

    /// The picture in the file found, decoded once into the course's pictures while the file stays as it was, where
    /// these are the course's; null when it cannot be read.
    [[nodiscard]] QImage Decode(const PictureFile& file) const;
    /// The picture, or the not-found picture when it is missing or damaged. Never null.
    QImage Load(const QString& name) const;
    QImage Load(PictureId id) const { return Load(id.Key()); }
    /// Load of the name without a final "L": printing prefers the normal variant.
    QImage LoadForPrint(QString name) const;

private:
    std::optional<PictureFile> FindArchivedFile(const QString& name) const;
    [[nodiscard]] bool HoldsArchive(const QString& folder) const;

    [[nodiscard]] QStringList FileNamesStartingWith(const QString& folder, const QString& start) const;

    PicturePlaces places_;
    std::shared_ptr<PictureFileCache> decoded_;
    /// The names in each folder, by path, once read: in case-folded order, each after its folded form, so that the
    /// names that start alike are found without a walk through them all.
    using FolderNames = std::vector<std::pair<QString, QString>>;
    std::shared_ptr<std::unordered_map<QString, FolderNames>> folders_;
};
