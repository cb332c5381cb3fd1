#include "backup/archive/picture_store.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "questions/media/course_pictures.h"
#include "questions/media/image_archive.h"

namespace {

constexpr int kDigits = 7;

QHash<int, QStringList> ByNumber(const QStringList& paths) {
    QHash<int, QStringList> files;
    for (const QString& path : paths) {
        if (const std::optional<int> number = PictureNumberOf(QFileInfo(path).fileName()))
            files[*number] << path;
    }
    return files;
}

QString SuffixOf(const QString& path) {
    return QFileInfo(path).fileName().mid(kDigits);
}

/// The listed files of each picture by suffix, so that reading one needs neither its name taken apart nor its path
/// resolved again.
QHash<int, QMap<QString, QString>> LooseByNumber(const QStringList& paths) {
    QHash<int, QMap<QString, QString>> files;
    for (const QString& path : paths) {
        const QString name = path.mid(path.lastIndexOf(u'/') + 1);
        if (const std::optional<int> number = PictureNumberOf(name))
            files[*number].insert(name.mid(kDigits), path);
    }
    return files;
}

}  // namespace

std::optional<int> PictureNumberOf(const QString& fileName) {
    static const QRegularExpression pattern(uR"(^[0-9]{7}[Ll]?\.\w+$)"_qs);
    return pattern.match(fileName).hasMatch() ? std::optional(fileName.left(kDigits).toInt()) : std::nullopt;
}

PictureStore::PictureStore(const PicturePlaces& places) : folder_(places.CourseFolder) {
    // Each folder's pictures take the place of those of the folders after it.
    const QStringList folders = QStringList{places.CourseFolder} + places.SharedFolders;
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        loose_.insert(LooseByNumber(ListFiles(*folder)));

    if (!HasImageArchive(places.CourseFolder))
        return;
    archive_ = std::make_unique<ZipReader>(ResolvePath(places.CourseFolder, kImageArchiveName), places.ArchivePassword);
    if (archive_->IsOpen())
        archived_ = ByNumber(archive_->Members());
}

PictureFileSet PictureStore::Read(int picture) const {
    PictureFileSet files;
    if (const auto found = loose_.constFind(picture); found != loose_.cend()) {
        for (const auto& [suffix, path] : found->asKeyValueRange())
            files.insert(suffix, ReadListedFile(path));
        return files;
    }
    for (const QString& member : archived_.value(picture)) {
        if (const std::optional<QByteArray> bytes = archive_->Read(member))
            files[SuffixOf(member)] = *bytes;
    }
    return files;
}

QMap<QString, QString> PictureStore::LooseFiles(int picture) const {
    return loose_.value(picture);
}

bool PictureStore::IsDamaged(int picture, const PictureFileSet& found) const {
    if (!archive_ || loose_.contains(picture))
        return false;
    const auto wasRead = [&](const QString& member) { return found.contains(SuffixOf(member)); };
    return !archive_->IsOpen() || !std::ranges::all_of(archived_.value(picture), wasRead);
}
