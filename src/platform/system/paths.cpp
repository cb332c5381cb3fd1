#include "platform/system/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString Cleaned(QString path) {
    return QDir::cleanPath(path.replace(u'\\', u'/'));
}

QString SpellingOnDisk(const QString& folder, const QString& name) {
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entries.fileName();
    }
    return name;
}

QString ResolveCleaned(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (slash < 0)
        return SpellingOnDisk(u"."_qs, name);
    const QString folder = ResolveCleaned(path.left(slash)) + u'/';
    return folder + (QFileInfo::exists(folder + name) ? name : SpellingOnDisk(folder, name));
}

/// Follows links as far as the path exists.
QString Canonical(const QFileInfo& file) {
    if (file.exists())
        return file.canonicalFilePath();
    return QDir(Canonical(QFileInfo(file.absolutePath()))).filePath(file.fileName());
}

}  // namespace

QString ResolvePath(const QString& path) {
    return ResolveCleaned(Cleaned(path));
}

QString ResolvePath(const QString& folder, const QString& name) {
    return ResolvePath(folder.isEmpty() ? name : folder + u'/' + name);
}

std::optional<QString> ResolveInside(const QString& folder, const QString& name) {
    const QString cleaned = Cleaned(name);
    const bool absolute = cleaned.startsWith(u'/') || cleaned.indexOf(u':') == 1;
    const bool climbs = cleaned == u".." || cleaned.startsWith(u"../");
    if (cleaned.isEmpty() || cleaned == u"." || absolute || climbs || cleaned.contains(QChar::Null))
        return std::nullopt;
    return ResolvePath(folder, cleaned);
}

bool IsBareFileName(const QString& name) {
    const bool hasFolder = name.contains(u'/') || name.contains(u'\\') || name.indexOf(u':') == 1;
    return !name.isEmpty() && name != u"." && name != u".." && !hasFolder && !name.contains(QChar::Null);
}

bool PathExists(const QString& path) {
    return QFileInfo::exists(ResolvePath(path));
}

QString NormalizePath(const QString& path) {
    if (path.isEmpty())
        return {};
    const QString normal = Canonical(QFileInfo(ResolvePath(path))).toUpper();
    return normal.endsWith(u'/') ? normal : normal + u'/';
}

bool IsSamePath(const QString& first, const QString& second) {
    return NormalizePath(first) == NormalizePath(second);
}

bool IsInsideFolder(const QString& path, const QString& folder) {
    return !folder.isEmpty() && NormalizePath(path).startsWith(NormalizePath(folder));
}
