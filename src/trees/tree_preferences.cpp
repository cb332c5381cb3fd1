/*
 * Reads and clears the trees last chosen in a course, kept in the course folder's UserPref.INI,
 * which each call loads anew.
 */
#include "trees/tree_preferences.h"

#include "common/debug_log.h"
#include "database/open_course.h"
#include "platform/system/failure.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

TreePreferences ReadTreePreferences(const OpenCourse& course) {
    const IniFile file = IniFile::Load(ResolvePath(course.Folder(), u"UserPref.INI"_qs));
    return {file.GetInteger(u"Trees"_qs, u"LastStateTreeID"_qs), file.GetInteger(u"Trees"_qs, u"LastTreeID"_qs)};
}

void ForgetLastTree(const OpenCourse& course) {
    const QString path = ResolvePath(course.Folder(), u"UserPref.INI"_qs);
    IniFile file = IniFile::Load(path);
    file.SetInteger(u"Trees"_qs, u"LastTreeID"_qs, 0);
    file.SetInteger(u"Trees"_qs, u"LastContentTreeID"_qs, 0);
    // A failed save is only logged, so the caller goes on and the old choice is read again next
    // time.
    try {
        file.Save(path);
    } catch (const Failure& failure) {
        WriteDebugLog(MessageOf(failure));
    }
}
