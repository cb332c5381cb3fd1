/*
 * Answers for one course from a chain of ini files and folders, the nearest to the course first.
 * The constructor fixes both orders. String and Flag go through Find, which remembers its answers,
 * while the taxonomy texts come from a single file of the course.
 */
#include "common/course_settings.h"

#include <QFileInfo>

#include "common/installation.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"

namespace {

QChar GroupLetter(int group) {
    return QChar(u'A' + group);
}

}  // namespace

CourseSettings::CourseSettings(const Installation& installation, const QString& courseFolder)
    : settingsFiles_{courseFolder + u"/course.ini"_qs},
      searchFolders_{courseFolder, installation.DatabasesFolder(), installation.BrandFolder(),
                     installation.ProgramFolder()},
      classificationFile_(courseFolder + u"/classification.ini"_qs) {
    for (const QString& folder : searchFolders_)
        settingsFiles_ << folder + u"/options.ini"_qs;
    // The area folder joins only after the loop above, so it is searched for files but adds no
    // options.ini to the settings.
    searchFolders_.insert(1, QFileInfo(courseFolder).path());
}

QString CourseSettings::String(const QString& key, const QString& fallback) const {
    return Find(u"Strings"_qs, key).value_or(fallback);
}

bool CourseSettings::Flag(const QString& key, bool fallback) const {
    const std::optional<QString> value = Find(u"Flags"_qs, key);
    // The fallback serves only a missing key; a value that is neither a nonzero number nor "True"
    // gives false.
    return value ? LeadingNumber(*value) != 0 || value->compare(u"True", Qt::CaseInsensitive) == 0 : fallback;
}

QString CourseSettings::ResolveCourseFilePath(const QString& path) const {
    // A path such as "/images/a.png" that names no file from the root falls through and is sought
    // as "images/a.png" in each folder.
    if (path.startsWith(u'/') && QFileInfo(ResolvePath(path)).isFile())
        return ResolvePath(path);
    QString relative = path;
    while (relative.startsWith(u'/') || relative.startsWith(u'\\'))
        relative.remove(0, 1);
    for (const QString& folder : searchFolders_) {
        if (const auto found = ResolveInside(folder, relative); found && QFileInfo(*found).isFile())
            return *found;
    }
    return {};
}

QString CourseSettings::TaxonomyTitle(int group) const {
    return Taxonomy(u"Title"_qs + GroupLetter(group)).replace(u'_', u' ');
}

QString CourseSettings::TaxonomyName(int entry, int group) const {
    return Taxonomy(u"Taxonomy"_qs + QString::number(entry) + GroupLetter(group));
}

QString CourseSettings::Taxonomy(const QString& key) const {
    return IniFile::Load(classificationFile_).GetString(u"Taxonomy"_qs, key);
}

std::optional<QString> CourseSettings::Find(const QString& section, const QString& key) const {
    const QString name = section + u'/' + key;
    if (const auto known = found_.constFind(name); known != found_.cend())
        return *known;
    std::optional<QString> value;
    for (auto file = settingsFiles_.begin(); !value && file != settingsFiles_.end(); ++file)
        value = IniFile::Load(*file).Find(section, key);
    // A key found nowhere is stored too, which spares another pass through the files; a later
    // change to them goes unseen by this object.
    return *found_.insert(name, value);
}
