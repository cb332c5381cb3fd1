/*
 * Ties students to clickers through one student attribute in the course database. SaveClickers
 * puts IDs into plain form before storing them, because ClickerReader compares them as text with
 * the number it received: "00123" would not match 123. ClickerMapOf turns the student list into
 * the table that the reader uses.
 */
#include "responders/serial/clicker_assignments.h"

#include <algorithm>

#include "database/course_database.h"
#include "database/rows/classroom_rows.h"

namespace {

const QString kStudents = u"students"_qs;
const QString kClickerAttribute = u"hittremote"_qs;

}  // namespace

std::vector<TeacherClass> TeacherClasses(const CourseDatabase& course, UserId teacher) {
    std::vector<TeacherClass> classes;
    for (const ClassRow& row : course.TableOf<ClassRow>().Rows(ClassRow::ByTeacher, teacher))
        classes.push_back({row.Id, row.Section.trimmed()});
    // Stable, so classes with equal section names keep the order in which the rows came.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const TeacherClass& a, const TeacherClass& b) { return a.Section < b.Section; });
    return classes;
}

std::vector<ClickerAssignment> ClassClickers(const CourseDatabase& course, ClassId id) {
    std::vector<ClickerAssignment> students;
    for (const StudentRow& row : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, id)) {
        // Both names go in by one arg call, so a "%3" inside a last name is not taken for a
        // placeholder.
        students.push_back({row.Id, row.Responder,
                            u"#%1: %2, %3"_qs.arg(row.Responder).arg(row.LastName.trimmed(), row.FirstName.trimmed()),
                            course.Attributes().Get(kStudents, row.Id.Number(), kClickerAttribute)});
    }
    return students;
}

QString PlainClickerId(const QString& typed) {
    bool numeric = false;
    const qint64 id = typed.trimmed().toLongLong(&numeric);
    return numeric && id > 0 ? QString::number(id) : QString();
}

void SaveClickers(const CourseDatabase& course, const std::vector<ClickerAssignment>& assignments) {
    // An empty ID is written too, not skipped, so that taking a clicker away replaces the earlier
    // one.
    for (const ClickerAssignment& student : assignments)
        course.Attributes().Set(kStudents, student.Student.Number(), kClickerAttribute,
                                PlainClickerId(student.RemoteId));
}

ClickerMap ClickerMapOf(const CourseDatabase& course, ClassId id) {
    ClickerMap map;
    for (const ClickerAssignment& student : ClassClickers(course, id)) {
        // Slot 0 is the teacher's and the map ends at 49; students numbered outside 1 to 49 are
        // left out.
        if (student.RemoteNumber >= 1 && student.RemoteNumber < int(map.size()))
            map[student.RemoteNumber] = student.RemoteId;
    }
    return map;
}
