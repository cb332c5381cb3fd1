/*
 * Turns the gradebook's profile XML into a list of folders, tables and row ids. ReadBackupProfile
 * loads the text, ParseBackupProfile takes it apart with nested tag readers, and PathBelowBrand
 * decides which folders count.
 */
#include "backup/gradebook/backup_profile.h"

#include <QDir>
#include <QFileInfo>

#include "common/tag_xml.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

// Case and slash style do not matter: "C:\Databases\Zorvane\Area1\Course2\" gives "AREA1/COURSE2".
// The last occurrence of the marker is the one that counts.
std::optional<QString> PathBelowBrand(const QString& path) {
    QString normal = QString(path).replace(u'\\', u'/').toUpper();
    while (normal.contains(u"//"_qs))
        normal.replace(u"//"_qs, u"/"_qs);
    const QString marker = u"DATABASES/ZORVANE"_qs;
    const qsizetype at = normal.lastIndexOf(marker);
    if (at < 0)
        return std::nullopt;
    // The marker must end at a name boundary: a folder called "Zorvane2" leaves "2" here and is
    // refused.
    QString below = normal.mid(at + marker.size());
    if (!below.isEmpty() && !below.startsWith(u'/'))
        return std::nullopt;
    while (below.startsWith(u'/'))
        below.remove(0, 1);
    while (below.endsWith(u'/'))
        below.chop(1);
    return below;
}

std::vector<FolderBackupProfile> ParseBackupProfile(const QString& text) {
    std::vector<FolderBackupProfile> folders;
    TagReader reader(text);
    for (QString folderText = reader.Next(u"CourseBackupProfile"_qs); !folderText.isEmpty();
         folderText = reader.Next(u"CourseBackupProfile"_qs)) {
        FolderBackupProfile folder{.Path = GetXmlValue(folderText, u"Path"_qs).trimmed()};
        folder.Below = PathBelowBrand(folder.Path).value_or(QString());
        TagReader tables(folderText);
        for (QString tableText = tables.Next(u"TableBackupProfile"_qs); !tableText.isEmpty();
             tableText = tables.Next(u"TableBackupProfile"_qs)) {
            TableBackupProfile table{.Name = GetXmlValue(tableText, u"Name"_qs).trimmed(),
                                     .Tag = GetXmlValue(tableText, u"Tag"_qs).trimmed()};
            TagReader ids(tableText);
            // Ends on Exhausted and not on an empty text, so an empty ID does not cut off the ids
            // after it.
            for (QString id = ids.Next(u"ID"_qs); !ids.Exhausted(); id = ids.Next(u"ID"_qs))
                table.Ids.push_back(id.trimmed());
            folder.Tables.push_back(std::move(table));
        }
        // Asked again because Below is empty both for the brand folder, which is kept, and for a
        // path outside it, which is dropped.
        if (PathBelowBrand(folder.Path))
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<FolderBackupProfile> ReadBackupProfile(const QString& backupFolder) {
    const QString path = ResolvePath(QDir(backupFolder).filePath(u"backupprofile.xml"_qs));
    if (!QFileInfo::exists(path))
        return {};
    return ParseBackupProfile(ReadTextFile(path).remove(u'\r').remove(u'\n'));
}
