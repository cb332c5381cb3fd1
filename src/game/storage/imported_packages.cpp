/*
 * Keeps copies of activity files in one folder, each named by a hash of the course folder and the
 * file's bytes; take the key before the file is renumbered, since changed bytes give another key.
 */
#include "game/storage/imported_packages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "platform/system/files.h"
#include "platform/system/paths.h"

QString ImportedPackages::KeyOf(const QString& courseFolder, const QString& activityFile) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The same course may be reached by paths that differ in letter case or separators.
    hash.addData(NormalizePath(courseFolder).toUtf8());
    // Without the separator, path "ab" with contents "c" would hash like path "a" with contents
    // "bc".
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(ReadFileBytes(activityFile));
    return QString::fromLatin1(hash.result().toHex());
}

QString ImportedPackages::PathOf(const QString& key) const {
    return QDir(folder_).filePath(key + u".qvla"_qs);
}

QString ImportedPackages::Find(const QString& key) const {
    const QString path = PathOf(key);
    return QFileInfo::exists(path) ? path : QString();
}

void ImportedPackages::Keep(const QString& key, const QString& activityFile) const {
    CreateFolderPath(folder_);
    CopyFileReplacing(activityFile, PathOf(key));
}

void ImportedPackages::Forget(const QString& key) const {
    (void)DeleteFile(PathOf(key));
}
