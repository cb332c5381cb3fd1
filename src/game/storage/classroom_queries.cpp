/*
 * Answers lookups about classes, students, sessions and filed questions by reading the course's
 * tables, and changes none of them. A session's class and the test for class membership both go
 * through the student's own row. A new session's name starts from a text for the activity kind,
 * which is then numbered past the names already stored.
 */
#include "game/storage/classroom_queries.h"

#include "database/rows/classroom_rows.h"
#include "platform/system/numbers.h"
#include "trees/tree_nodes.h"

namespace {

/// The number a session's name ends in: after its last blank, at least 1.
int NameNumber(const QString& name) {
    const qsizetype blank = name.lastIndexOf(u' ');
    // A bare "Poll" counts as number 1, so the next name becomes "Poll 2".
    if (blank < 0)
        return 1;
    const int number = RoundHalfToEven(LeadingNumber(QStringView(name).sliced(blank)));
    return number == 0 ? 1 : number;
}

}  // namespace

std::optional<ClassId> SessionClassId(const CourseDatabase& course, SessionId session, ClassId onlyClass) {
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    bool hasQuestions = false;
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session)) {
        hasQuestions = true;
        for (const SessionResultRow& result : results.Rows(SessionResultRow::BySessionQuestion, place.Id)) {
            const ClassId group = StudentClassId(course, result.Student);
            // A result whose student has no row or no class decides nothing; the search goes on
            // with the next result.
            if (group.IsBlank())
                continue;
            if (onlyClass.IsBlank() || onlyClass == group)
                return group;
        }
    }
    return hasQuestions ? std::optional(ClassId()) : std::nullopt;
}

int StudentSessionVersion(const CourseDatabase& course, SessionId session, StudentId student) {
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session)) {
        // The result only shows that the student answered here; the version is read from the
        // question place.
        if (results.Contains(SessionResultRow::BySessionQuestionAndStudent, place.Id, student))
            return place.Version == 0 ? 1 : place.Version;
    }
    return -1;
}

std::vector<StudentId> ClassStudentIds(const CourseDatabase& course, ClassId group) {
    std::vector<StudentId> ids;
    for (const StudentRow& student : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, group))
        ids.push_back(student.Id);
    return ids;
}

ClassId StudentClassId(const CourseDatabase& course, StudentId student) {
    const std::optional<StudentRow> row = course.TableOf<StudentRow>().Find(student);
    return row ? row->Class : ClassId();
}

QString StudentShownName(const CourseDatabase& course, StudentId student) {
    if (student.IsBlank())
        return {};
    const std::optional<StudentRow> row = course.TableOf<StudentRow>().Find(student);
    if (!row)
        return {};
    const QString first = row->FirstName.trimmed();
    const QString last = row->LastName.trimmed();
    if (first == u"Student"_qs || last == u"Student"_qs || (first.isEmpty() && last.isEmpty()))
        return {};
    return first.isEmpty() ? last : first.left(1) + u". "_qs + last;
}

// Without the blank check, a student with no row would match a blank class, since both ids are
// blank.
bool StudentIsInClass(const CourseDatabase& course, StudentId student, ClassId group) {
    return !group.IsBlank() && StudentClassId(course, student) == group;
}

AreaAndCourse SplitAreaCourseId(int combined) {
    if (combined < 0)
        return {};
    // Padding keeps the split right for areas below 10: 7012 becomes "07012", giving area 7 and
    // course 12, where the bare digits would give 70 and 12.
    const QString digits = ZeroPadded(combined, 5);
    return {digits.left(2).toInt(), digits.mid(2).toInt()};
}

QString MakeUniqueSessionName(const CourseDatabase& course, const QString& base) {
    // The base names for the kinds end in a blank; untrimmed, "Poll " would not match a stored
    // session called just "Poll".
    const QString trimmed = base.trimmed();
    int highest = 0;
    bool found = false;
    const auto consider = [&](const QString& name) {
        // Only the beginning is compared, so "Pollution 9" also counts for "Poll" and pushes the
        // next name to at least "Poll 10".
        if (!name.startsWith(trimmed, Qt::CaseSensitive))
            return;
        found = true;
        highest = std::max(highest, NameNumber(name));
    };
    for (const SessionRow& session : course.TableOf<SessionRow>().Rows())
        consider(session.Name.trimmed());
    for (const ActivityTemplateHeadRow& activity : course.TableOf<ActivityTemplateHeadRow>().Rows()) {
        // Only activity names with a leading % take part, compared without it: "%Poll 3" pushes a
        // new poll to "Poll 4" or higher.
        const QString name = activity.Name.trimmed();
        if (name.startsWith(u'%'))
            consider(name.mid(1));
    }
    return found ? trimmed + u' ' + QString::number(highest + 1) : trimmed;
}

QString SessionBaseName(ActivityKind kind) {
    switch (kind) {
        // Kinds with the same text share one run of numbers, so a graded board continues the count
        // of the team boards.
        case ActivityKind::TeamBoard:
        case ActivityKind::GradedBoard: return u"Question Wall Game "_qs;
        case ActivityKind::Poll: return u"Poll "_qs;
        case ActivityKind::Timeline:
        case ActivityKind::QuickTest: return u"Test "_qs;
        case ActivityKind::Race: return u"Racing Game "_qs;
        case ActivityKind::Tug: return u"Tug Of War Game "_qs;
    }
    return {};
}

QString NewSessionName(const CourseDatabase& course, ActivityKind kind) {
    return MakeUniqueSessionName(course, SessionBaseName(kind));
}

int GetQuestionNode(const CourseDatabase& course, int tree, QuestionId question) {
    if (question.Number() <= 0)
        return 0;
    // A question may be filed at several nodes of the tree; the first row whose node hangs under
    // node 1, the root, wins.
    for (const ClassificationRow& row :
         course.Classifications().Rows(ClassificationRow::ByTreeAndQuestion, tree, question)) {
        if (IsNodeUnder(course, row.Key, {tree, 1}))
            return row.Key.Node;
    }
    return 0;
}
