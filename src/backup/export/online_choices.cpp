/*
 * Gathers what can be picked for the online-service package by walking the installed areas and
 * courses and opening each course database read-only. ListOnlineChoices fills in exams and
 * classes; SessionsOfClasses then takes a set of class ids, such as those listed before, and finds
 * the matching sessions through their results. Neither keeps anything between calls.
 */
#include "backup/export/online_choices.h"

#include <algorithm>

#include "common/installation.h"
#include "common/wording.h"
#include "database/course_database.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/exam_rows.h"

namespace {

// The bound itself counts as user-made: outside the office an exam numbered 19999 is hidden and
// 20000 is listed.
constexpr int kFirstUserMadeId = 20000;

/// The class that a session was given to: that of the first student found in its results.
std::optional<ClassId> ClassOfSession(const CourseDatabase& course, SessionId session) {
    // The class is reached from the session's questions through their results to a student. A
    // result whose student row cannot be found is passed over.
    for (const SessionQuestionRow& question :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session)) {
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, question.Id)) {
            if (const std::optional<StudentRow> student = course.TableOf<StudentRow>().Find(result.Student)) {
                if (student->Class.Number() > 0)
                    return student->Class;
                // Leaves only this question's results. When the first student found has no class
                // number above 0, the search goes on with the next question.
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<ListedCourse> ListOnlineChoices(const Installation& installation, int areaFilter, int courseFilter,
                                            UserId user, bool officeMode) {
    std::vector<ListedCourse> listed;
    for (const AreaRecord& area : installation.Areas()) {
        if (areaFilter != -1 && area.AreaId != areaFilter)
            continue;
        for (const CourseRecord& record : area.Courses) {
            if (courseFilter != -1 && record.CourseId != courseFilter)
                continue;
            const CourseDatabase course(record.Folder, DatabaseSettings(installation).ReadOnly());
            ListedCourse entry{.Course = record};
            std::vector<ExamRow> exams = course.Exams().Rows(ExamRow::ByDate).ToVector();
            // The tag yields the oldest exam first, while the list starts with the newest.
            std::ranges::reverse(exams);
            for (const ExamRow& exam : exams) {
                if (officeMode || exam.Id.Number() >= kFirstUserMadeId)
                    entry.Exams.push_back({exam.Id.Number(), exam.Name + u"      "_qs + FormatDbDate(exam.Date)});
            }
            if (!officeMode) {
                for (const ClassRow& row : course.TableOf<ClassRow>().Rows(ClassRow::ByTeacher, user)) {
                    // Compared in lower case, so that "Anonymous" is left out too.
                    if (row.Section.toLower() != u"anonymous"_qs)
                        entry.Classes.push_back({row.Id.Number(), row.Section});
                }
            }
            if (!entry.Exams.empty() || !entry.Classes.empty())
                listed.push_back(std::move(entry));
        }
    }
    return listed;
}

std::vector<ListedRecord> SessionsOfClasses(const Installation& installation, const CourseRecord& record, UserId user,
                                            const std::set<int>& classes, bool officeMode) {
    std::vector<ListedRecord> sessions;
    if (officeMode)
        return sessions;
    const CourseDatabase course(record.Folder, DatabaseSettings(installation).ReadOnly());
    for (const SessionRow& session : course.TableOf<SessionRow>().Rows(SessionRow::ByName)) {
        const std::optional<ClassId> id = ClassOfSession(course, session.Id);
        // A session without results, or whose students have no class, yields no id and is not
        // listed.
        if (!id || !classes.contains(id->Number()))
            continue;
        // Being in the chosen set is not enough: the class row must still exist and name this user
        // as its teacher.
        const std::optional<ClassRow> owner = course.TableOf<ClassRow>().Find(*id);
        if (owner && owner->Teacher == user)
            sessions.push_back({session.Id.Number(), session.Name});
    }
    return sessions;
}
