#include "testmaker/shell/workspace.h"

#include "common/installation.h"

Workspace::Workspace(const Installation& installation, const CourseRecord& course, SignedOnUser user,
                     const Clock& clock)
    : Home(installation),
      User(std::move(user)),
      Course(installation, course),
      Exams{Course, User, Exam, clock},
      Autosave(Exams),
      Printing(StartingPrintSettings(installation)) {}

CourseSpelling& Workspace::Spelling() {
    if (!spelling_) {
        spelling_ =
            OpenCourseSpelling(Course.Settings().String(u"SpellDictionary"_qs, u"English"_qs), Home.DatabasesFolder());
    }
    return *spelling_;
}
