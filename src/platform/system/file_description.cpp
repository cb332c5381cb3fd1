/*
 * Collects a file's facts from QFileInfo, the MIME database and stat, and formats sizes and dates
 * for display. The constructor and both setters end in Refresh, which replaces all the facts
 * together or, for a missing file, none.
 */
#include "platform/system/file_description.h"

#include <sys/stat.h>

#include <QDir>
#include <QLocale>
#include <QMimeDatabase>

#include "platform/system/paths.h"

namespace {

constexpr qint64 kKilobyte = 1024;

qint64 AllocatedBytes(const QString& path) {
    constexpr qint64 kBlockSize = 512;
    struct stat status {};
    // st_blocks counts units of 512 bytes whatever the file system's own block size; a sparse file
    // can therefore take less than its length.
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_blocks * kBlockSize : 0;
}

}  // namespace

FileDescription::FileDescription(const QString& path) {
    facts_.FullPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Refresh();
}

void FileDescription::Refresh() {
    const QFileInfo file(ResolvePath(facts_.FullPath));
    exists_ = file.exists();
    // The path is kept too, so a later refresh can find the file again.
    if (!exists_)
        return;
    // MatchExtension goes by the name without reading the contents. For an unknown type without an
    // extension, trimming " File" leaves "File".
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    facts_ = {.FullPath = file.filePath(),
              .Name = file.fileName(),
              .Folder = file.filePath().chopped(file.fileName().size()),
              .Extension = file.suffix(),
              .TypeName = type.isDefault() ? (file.suffix().toUpper() + u" File"_qs).trimmed() : type.comment(),
              .Icon = QIcon::fromTheme(type.iconName()),
              .Size = file.size(),
              .SizeOnDisk = AllocatedBytes(file.filePath()),
              .Created = file.birthTime(),
              .Accessed = file.lastRead(),
              .Modified = file.lastModified(),
              .ReadOnly = !file.permission(QFile::WriteOwner),
              .Hidden = file.isHidden()};
}

bool FileDescription::SetTime(QFileDevice::FileTime kind, const QDateTime& time) {
    QFile file(facts_.FullPath);
    // Setting a time needs an open file but no write access to its contents.
    if (!file.open(QIODevice::ReadOnly) || !file.setFileTime(time, kind))
        return false;
    Refresh();
    return true;
}

bool FileDescription::SetReadOnly(bool readOnly) {
    const QFile::Permissions present = QFile::permissions(facts_.FullPath);
    const QFile::Permissions anyWriter = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    // Write access is taken from everybody but given back to the owner alone: 0664 becomes 0444,
    // then 0644.
    if (!QFile::setPermissions(facts_.FullPath, readOnly ? present & ~anyWriter : present | QFile::WriteOwner))
        return false;
    Refresh();
    return true;
}

QString FormatFileSize(qint64 bytes) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString count = english.toString(bytes) + u" bytes"_qs;
    if (bytes < kKilobyte)
        return count;

    // Three digits: the unit changes at a thousand of the one before, though it is 1024 of them.
    qint64 magnitude = bytes / kKilobyte;
    double figure = static_cast<double>(bytes) / kKilobyte;
    QStringList units{u"KB"_qs, u"MB"_qs, u"GB"_qs};
    // Magnitude picks the unit in steps of 1000 while figure keeps the true value in steps of
    // 1024: 1,030,000 bytes give magnitude 1005, then 1, and figure 0.98, shown as "0.98MB".
    for (; magnitude >= 1000 && units.size() > 1; units.removeFirst()) {
        magnitude /= 1000;
        figure /= kKilobyte;
    }
    // GB is the last unit and keeps two places however large the figure grows.
    const int places = magnitude < 10 || units.size() == 1 ? 2 : magnitude < 100 ? 1 : 0;
    return u"%1%2 (%3)"_qs.arg(QString::number(figure, 'f', places), units.front(), count);
}

QString FormatFileDate(const QDateTime& time) {
    return QLocale::system().toString(time, QLocale::LongFormat);
}
