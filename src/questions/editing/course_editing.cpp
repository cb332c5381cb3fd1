/*
 * Gathers an open course's editor settings from its installation folder and its stored flags, with
 * arrow conversion on unless the course says otherwise.
 */
#include "questions/editing/course_editing.h"

#include "common/installation.h"
#include "database/open_course.h"
#include "questions/display/course_display.h"

EditorSettings EditorSettingsOf(const OpenCourse& course) {
    return {.Fonts = LoadFontSlots(course.Home()),
            .ConvertArrows = course.Settings().Flag(u"ConvertArrows"_qs, true),
            .CharacterCodeFile = course.Home().ProgramFile(u"ZORVANE2.DAT"_qs)};
}
