/*
 * Finds a picture's files by the number in their names, among the members of a backup file, the
 * loose files of several folders and the course's image archive. The constructor lists these once
 * into three maps by number, and the lookups go by those maps alone, so files added later are not
 * seen. One place answers for the whole picture: packed members first, then the loose files of one
 * folder, then the image archive.
 */
#include "backup/archive/picture_store.h"

#include <QFileInfo>

#include <algorithm>

#include "backup/archive/backup_file.h"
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
        // A path without a slash gives -1 here, so the whole of it is the name.
        const QString name = path.mid(path.lastIndexOf(u'/') + 1);
        if (const std::optional<int> number = PictureNumberOf(name))
            files[*number].insert(name.mid(kDigits), path);
    }
    return files;
}

}  // namespace

std::optional<int> PictureNumberOf(const QString& fileName) {
    // Seven digits, an optional L, a dot and a suffix of ASCII letters, digits and underscores, as a pattern would
    // take them, a final line break included; by hand, since a course's folder holds thousands of such names.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto isWordChar = [&](QChar c) {
        return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    const QStringView name = fileName.endsWith(u'\n') ? QStringView(fileName).chopped(1) : QStringView(fileName);
    // The shortest name is seven digits, a dot and one character, so from here on name[7] and
    // name[8] exist.
    if (name.size() < kDigits + 2 || !std::all_of(name.begin(), name.begin() + kDigits, isDigit))
        return std::nullopt;
    qsizetype at = kDigits;
    if (name[at] == u'L' || name[at] == u'l')
        ++at;
    // The length is tested again since an L takes up one place: "0020017L." has nine characters
    // but no suffix.
    if (at + 1 >= name.size() || name[at] != u'.' || !std::all_of(name.begin() + at + 1, name.end(), isWordChar))
        return std::nullopt;
    // Seven digits make at most 9999999, which fits an int; "0020017" gives 20017.
    int number = 0;
    for (qsizetype digit = 0; digit < kDigits; ++digit)
        number = number * 10 + (name[digit].unicode() - u'0');
    return number;
}

bool IsPackedPicture(const QString& member) {
    // A journal would make the table engine rewrite a table, and is never unpacked.
    return IsBareFileName(member) && PictureNumberOf(member) && !member.endsWith(u".jnl", Qt::CaseInsensitive);
}

PictureFileSums SumsOf(const PictureFileSet& files) {
    PictureFileSums sums;
    for (const auto& [suffix, bytes] : files.asKeyValueRange())
        sums.insert(suffix, {.Size = quint64(bytes.size()), .Crc = ZipChecksumOf(bytes)});
    return sums;
}

PictureStore::PictureStore(const PicturePlaces& places, const QString& packedIn)
    : folder_(places.CourseFolder), packedPath_(packedIn) {
    // Each folder's pictures take the place of those of the folders after it.
    const QStringList folders = QStringList{places.CourseFolder} + places.SharedFolders;
    // Goes from the last folder to the first, since inserting a hash replaces the entries of
    // numbers that are already there. A picture is replaced as a whole: with 0020017.gif in the
    // course's folder and 0020017.gif and 0020017L.gif in a shared one, only the course's file is
    // kept.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        loose_.insert(LooseByNumber(ListFiles(*folder)));

    if (!packedIn.isEmpty()) {
        packedIn_ = std::make_unique<ZipReader>(packedIn);
        if (!packedIn_->IsOpen())
            throw NotABackupFile(packedIn, packedIn_->Error());
        for (const QString& member : packedIn_->Members()) {
            if (IsPackedPicture(member))
                packed_[member.left(kDigits).toInt()].insert(member.mid(kDigits), member);
        }
        for (const int picture : packed_.keys())
            loose_.remove(picture);
    }

    if (!HasImageArchive(places.CourseFolder))
        return;
    // An image archive that does not open is no failure here: archived_ stays empty, and IsDamaged
    // tells of it.
    archive_ = std::make_unique<ZipReader>(ResolvePath(places.CourseFolder, kImageArchiveName), places.ArchivePassword);
    if (archive_->IsOpen())
        archived_ = ByNumber(archive_->Members());
}

PictureFileSet PictureStore::Read(int picture) const {
    PictureFileSet files;
    if (const auto found = packed_.constFind(picture); found != packed_.cend()) {
        for (const auto& [suffix, member] : found->asKeyValueRange()) {
            const std::optional<QByteArray> bytes = packedIn_->Read(member);
            if (!bytes)
                throw NotABackupFile(packedPath_, packedIn_->Error());
            files.insert(suffix, *bytes);
        }
        return files;
    }
    if (const auto found = loose_.constFind(picture); found != loose_.cend()) {
        for (const auto& [suffix, path] : found->asKeyValueRange())
            files.insert(suffix, ReadListedFile(path));
        return files;
    }
    // A member that cannot be read is left out and nothing is thrown; IsDamaged finds the gap by
    // comparing suffixes.
    for (const QString& member : archived_.value(picture)) {
        if (const std::optional<QByteArray> bytes = archive_->Read(member))
            files[SuffixOf(member)] = *bytes;
    }
    return files;
}

std::optional<PictureFileSums> PictureStore::PackedSums(int picture) const {
    const auto found = packed_.constFind(picture);
    if (found == packed_.cend())
        return std::nullopt;
    PictureFileSums sums;
    for (const auto& [suffix, member] : found->asKeyValueRange()) {
        // One missing sum voids the answer for the whole picture, so a partial set is not taken
        // for all its files.
        const std::optional<ZipMemberSum> sum = packedIn_->SumOf(member);
        if (!sum)
            return std::nullopt;
        sums.insert(suffix, *sum);
    }
    return sums;
}

QMap<QString, QString> PictureStore::LooseFiles(int picture) const {
    return loose_.value(picture);
}

bool PictureStore::IsDamaged(int picture, const PictureFileSet& found) const {
    if (!archive_ || loose_.contains(picture) || packed_.contains(picture))
        return false;
    const auto wasRead = [&](const QString& member) { return found.contains(SuffixOf(member)); };
    // With members 0020017.gif and 0020017L.gif and only ".gif" in `found`, this is true. A
    // picture that an open archive does not list gives false, as there is nothing to miss.
    return !archive_->IsOpen() || !std::ranges::all_of(archived_.value(picture), wasRead);
}
