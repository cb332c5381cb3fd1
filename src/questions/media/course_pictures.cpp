/*
 * Finds a picture by name, first among loose files and then in an image archive, and decodes it. A
 * lookup turns the name into variants in order of preference and takes the first that exists. An
 * archived picture is written to a cache folder below the scratch folder, so the caller gets a
 * file path in either case. A lookup that finds nothing returns an empty result, and Load puts the
 * not-found picture in its place.
 */
#include "questions/media/course_pictures.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

#include "common/installation.h"
#include "database/open_course.h"
#include "platform/images/picture_file_cache.h"
#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "questions/media/image_archive.h"
#include "questions/media/lookup_timing.h"

namespace {

// In order of preference: where a picture exists in several formats, the earlier one is taken.
const QStringList kExtensions = {u".gif"_qs, u".png"_qs, u".jpg"_qs, u".bmp"_qs, u".pcx"_qs, u".wmf"_qs};

struct Variant {
    QString FileName;
    bool Large;
};

// For "0001234" this gives 0001234.gif to 0001234.wmf and then 0001234L.gif to 0001234L.wmf. The
// searches take the first match, so the order puts a large variant behind all normal ones.
std::vector<Variant> VariantsOf(const QString& baseName) {
    std::vector<Variant> variants;
    for (const QString& extension : kExtensions)
        variants.push_back({baseName + extension, false});
    for (const QString& extension : kExtensions)
        variants.push_back({baseName + u'L' + extension, true});
    return variants;
}

// The folder is split from the file name at slashes, so backslashes have to be turned first.
QString CleanName(const QString& name) {
    return name.trimmed().replace(u'\\', u'/');
}

QStringList FileNamesIn(const QString& folder) {
    QStringList names;
    std::error_code error;
    // With the error code the iterator does not throw but becomes the end, so a folder that is
    // missing or cannot be read yields no further names.
    for (std::filesystem::directory_iterator entry(QDir(folder).filesystemPath(), error), end; entry != end;
         entry.increment(error))
        names << QString::fromStdString(entry->path().filename());
    return names;
}

/// One folder for each archive, and a new one when the archive is replaced.
QString CacheFolderOf(const QString& archive, const QString& scratchFolder) {
    const QFileInfo file(archive);
    // The canonical path gives an archive one folder even when it is reached through links; size
    // and time change the folder's name when the file is replaced.
    const QString identity =
        u"%1 %2 %3"_qs.arg(file.canonicalFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    const QByteArray digest = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1);
    return scratchFolder + u'/' + QString::fromLatin1(digest.toHex());
}

bool ExtractFromImageArchive(ZipReader& archive, const QString& member, const QString& folder) {
    const std::optional<QByteArray> bytes = archive.Read(member);
    if (!bytes)
        return false;
    // A copy that cannot be written counts as not found, so that the lookup does not throw. The
    // folder is asked for only once there are bytes to write.
    try {
        WriteFileBytes(CreateFolderPath(folder) + u'/' + member, *bytes);
    } catch (const Failure&) {
        return false;
    }
    return true;
}

}  // namespace

CoursePictures::CoursePictures(const Installation& installation, const QString& courseFolder)
    : places_{.CourseFolder = courseFolder,
              .SharedFolders = {QDir::cleanPath(courseFolder + u"/.."_qs), installation.DatabasesFolder(),
                                installation.BrandFolder(), installation.ProgramFolder()},
              .ScratchFolder = installation.TempFile(u"pictures"_qs),
              .ArchivePassword = installation.ArchivePassword()} {}

CoursePictures::CoursePictures(const OpenCourse& course) : CoursePictures(course.Home(), course.Record().Folder) {
    decoded_ = course.DecodedPictures();
}

// The map is new, so names that another copy has read are not taken over. The lookups fill it
// without a lock although they are const, so copies that share it must not be searched from two
// threads at once.
CoursePictures CoursePictures::ReadingFoldersOnce() const {
    CoursePictures pictures = *this;
    pictures.folders_ = std::make_shared<std::unordered_map<QString, FolderNames>>();
    return pictures;
}

QStringList CoursePictures::FileNamesStartingWith(const QString& folder, const QString& start) const {
    QStringList found;
    if (!folders_) {
        for (const QString& name : FileNamesIn(folder)) {
            if (name.startsWith(start, Qt::CaseInsensitive))
                found << name;
        }
        return found;
    }
    auto known = folders_->find(folder);
    if (known == folders_->end()) {
        // A missing folder is remembered too, as an empty list, and is not read again.
        FolderNames names;
        for (const QString& name : FileNamesIn(folder))
            names.emplace_back(name.toCaseFolded(), name);
        std::ranges::sort(names);
        known = folders_->emplace(folder, std::move(names)).first;
    }
    const QString folded = start.toCaseFolded();
    const FolderNames& names = known->second;
    // In sorted order the names with the same start lie side by side, so the walk can stop at the
    // first that differs. "0001234" also finds 00012345.gif, so callers must still compare whole
    // names.
    for (auto name = std::ranges::lower_bound(names, folded, {}, &FolderNames::value_type::first);
         name != names.end() && name->first.startsWith(folded); ++name)
        found << name->second;
    return found;
}

/// Looking for the archive by a name that is not spelt as on disk reads the whole folder, so a command that reads each
/// folder once asks its names.
bool CoursePictures::HoldsArchive(const QString& folder) const {
    if (!folders_)
        return HasImageArchive(folder);
    return std::ranges::any_of(FileNamesStartingWith(folder, kImageArchiveName), [](const QString& name) {
        return name.compare(kImageArchiveName, Qt::CaseInsensitive) == 0;
    });
}

std::optional<PictureFile> CoursePictures::FindImageFile(const QString& name) const {
    // A loose file wins even when it lies in a shared folder and the archive is in the course
    // folder.
    const std::optional<PictureFile> loose = FindLooseFile(name);
    return loose ? loose : FindArchivedFile(name);
}

std::optional<PictureFile> CoursePictures::FindLooseFile(const QString& name) const {
    const QFileInfo wanted(CleanName(name));
    if (wanted.fileName().isEmpty())
        return std::nullopt;

    // A search that ignores case reads the whole folder, so each is read once for all variants.
    QStringList bases = QStringList{places_.CourseFolder} + places_.SharedFolders;
    // An empty base would make the search path begin at the root.
    bases.removeAll(QString());
    QStringList candidates;
    // An absolute name gets a single empty base, and cleanPath then reduces the doubled slash to
    // the path itself.
    for (const QString& base : wanted.isAbsolute() ? QStringList{QString()} : bases) {
        const QDir folder(ResolvePath(QDir::cleanPath(base + u'/' + wanted.path())));
        for (const QString& entry : FileNamesStartingWith(folder.path(), wanted.fileName()))
            candidates << folder.absoluteFilePath(entry);
    }

    std::vector<Variant> variants = VariantsOf(wanted.fileName());
    variants.insert(variants.begin(), {wanted.fileName(), false});
    // With the variants in the outer loop, the kind of file counts before the folder: 0001234.gif
    // in a shared folder wins over 0001234.png in the course folder. For one variant, the
    // candidates keep the order of the folders. The name as given comes first, for names that
    // already have an extension.
    for (const Variant& variant : variants) {
        for (const QString& path : candidates) {
            // The slash makes the whole file name count, and isFile leaves out subfolders, which
            // the listing contains too.
            if (path.endsWith(u'/' + variant.FileName, Qt::CaseInsensitive) && QFileInfo(path).isFile())
                return PictureFile{path};
        }
    }
    return std::nullopt;
}

std::optional<PictureFile> CoursePictures::FindArchivedFile(const QString& name) const {
    const QFileInfo wanted(QDir(places_.CourseFolder), CleanName(name));
    // Only the archive in the picture's own folder is asked; the shared folders serve for loose
    // files alone.
    if (places_.ScratchFolder.isEmpty() || !HoldsArchive(wanted.path()))
        return std::nullopt;
    const QString archivePath = ResolvePath(wanted.path(), kImageArchiveName);
    const QDir cache(CacheFolderOf(archivePath, places_.ScratchFolder));

    // Opening a large archive is the slow part, so a picture that was taken out before is looked for first.
    const std::vector<Variant> variants = VariantsOf(wanted.fileName());
    for (const Variant& variant : variants) {
        // A large copy in the cache does not settle it: a lookup of "0001234L" may have left
        // 0001234L.gif there, while the archive also holds the normal 0001234.gif.
        if (!variant.Large && cache.exists(variant.FileName))
            return PictureFile{cache.filePath(variant.FileName)};
    }
    ZipReader archive(archivePath, places_.ArchivePassword);
    for (const Variant& variant : variants) {
        // Large copies in the cache count now, because the normal variants come first in the list
        // and have all been tried by then.
        if (cache.exists(variant.FileName) || ExtractFromImageArchive(archive, variant.FileName, cache.path()))
            return PictureFile{cache.filePath(variant.FileName), variant.Large};
    }
    return std::nullopt;
}

QImage CoursePictures::Decode(const PictureFile& file) const {
    return decoded_ ? decoded_->Load(file.Path) : LoadPictureFile(file.Path);
}

QImage CoursePictures::Load(const QString& name) const {
    QElapsedTimer timer;
    timer.start();
    const std::optional<PictureFile> file = FindImageFile(name);
    // The time is read before decoding, so it covers the search and this check alone.
    if (HoldsArchive(places_.CourseFolder))
        ReportPictureLookup(std::chrono::milliseconds(timer.elapsed()));
    // A file that was found but cannot be decoded gives a null picture as well, and so ends in the
    // same substitute.
    const QImage picture = file ? Decode(*file) : QImage();
    return picture.isNull() ? NotFoundPicture() : picture;
}

QImage CoursePictures::LoadForPrint(QString name) const {
    // "0001234L" becomes "0001234", for which the large variants are still tried last, so a
    // picture that exists only in large is printed all the same.
    if (name.endsWith(u'L'))
        name.chop(1);
    return Load(name);
}
