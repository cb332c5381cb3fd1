#include "trees/tree_preferences.h"

#include "database/open_course.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

TreePreferences ReadTreePreferences(const OpenCourse& course) {
    const IniFile file = IniFile::Load(ResolvePath(course.Folder(), u"UserPref.INI"_qs));
    return {file.GetInteger(u"Trees"_qs, u"LastStateTreeID"_qs), file.GetInteger(u"Trees"_qs, u"LastTreeID"_qs)};
}
