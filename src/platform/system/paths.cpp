/*
 * Finds the files that stored paths mean, whatever their case and separators, and compares paths.
 * ResolvePath cleans the text; ResolveCleaned then climbs to the nearest part that exists as spelt
 * and, on the way back down, has SpellingOnDisk look up each name that does not. ResolveInside
 * rejects unsuitable names before taking the same route. NormalizePath builds on the resolved
 * path, and IsSamePath and IsInsideFolder compare its results as text.
 */
#include "platform/system/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/dbf/storage/folder_names.h"

namespace {

QString Cleaned(QString path) {
    // Backslashes are replaced before cleaning, so that "a\..\b" also shrinks to "b".
    return QDir::cleanPath(path.replace(u'\\', u'/'));
}

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool SameAsciiLetters(std::string_view first, std::string_view second) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(first, second, [&](char a, char b) { return lower(a) == lower(b); });
}

/// A course folder holds thousands of pictures, and this runs for every name that is not spelt as on disk, a new
/// file's included; the folder's names are kept while it is unchanged.
QString SpellingOnDisk(const QString& folder, const QString& name) {
    const QByteArray encoded = QFile::encodeName(name);
    const std::string_view wanted(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    const bool asciiName = IsAscii(wanted);
    std::error_code failure;
    const auto found = dbf::FindInFolder(
        QFile::encodeName(QDir::cleanPath(folder)).toStdString(),
        [&](std::string_view other) {
            // Two ASCII names are compared byte by byte, which spares decoding each entry of a
            // large folder; other names need Unicode case rules.
            return asciiName && IsAscii(other)
                       ? SameAsciiLetters(other, wanted)
                       : QFile::decodeName(QByteArray(other.data(), static_cast<qsizetype>(other.size())))
                                 .compare(name, Qt::CaseInsensitive) == 0;
        },
        failure);
    // Without a match, or when the folder cannot be read, the name stays as given.
    return found ? QFile::decodeName(QByteArray::fromStdString(*found)) : name;
}

QString ResolveCleaned(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (slash < 0)
        return SpellingOnDisk(u"."_qs, name);
    // The folder is resolved first, because the name can only be looked up in a folder spelt as on
    // disk. For "/X" the left part is empty and comes back unchanged, so the folder is "/" and the
    // recursion ends.
    const QString folder = ResolveCleaned(path.left(slash)) + u'/';
    return folder + (QFileInfo::exists(folder + name) ? name : SpellingOnDisk(folder, name));
}

/// Follows links as far as the path exists.
QString Canonical(const QFileInfo& file) {
    if (file.exists())
        return file.canonicalFilePath();
    // A missing file has no canonical path, so the nearest existing folder is made canonical and
    // the missing names are added back.
    return QDir(Canonical(QFileInfo(file.absolutePath()))).filePath(file.fileName());
}

}  // namespace

QString ResolvePath(const QString& path) {
    return ResolveCleaned(Cleaned(path));
}

QString ResolvePath(const QString& folder, const QString& name) {
    // An empty folder must not add a slash, which would turn a relative name into one at the root.
    return ResolvePath(folder.isEmpty() ? name : folder + u'/' + name);
}

std::optional<QString> ResolveInside(const QString& folder, const QString& name) {
    const QString cleaned = Cleaned(name);
    // A colon in second place marks a drive letter, as in "C:/x".
    const bool absolute = cleaned.startsWith(u'/') || cleaned.indexOf(u':') == 1;
    // Cleaning leaves ".." in a relative path only at its front: "a/../../b" becomes "../b", so
    // looking at the start is enough.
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
    // The closing slash keeps "/A/BC/" from counting as inside "/A/B/".
    return normal.endsWith(u'/') ? normal : normal + u'/';
}

bool IsSamePath(const QString& first, const QString& second) {
    return NormalizePath(first) == NormalizePath(second);
}

bool IsInsideFolder(const QString& path, const QString& folder) {
    // An empty folder normalizes to empty text, with which every path starts, so it is ruled out
    // first.
    return !folder.isEmpty() && NormalizePath(path).startsWith(NormalizePath(folder));
}
