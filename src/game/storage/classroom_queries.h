#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "database/course_database.h"
#include "game/model/activity_kind.h"

// What the game asks of the course's classes, students and sessions.

/// The class of the students who answered in the session: with `onlyClass` given, that class when one of them is in
/// it. Nothing when the session has no questions at all; a blank id when no student (of that class) answered.
[[nodiscard]] std::optional<ClassId> SessionClassId(const CourseDatabase& course, SessionId session,
                                                    ClassId onlyClass = {});

/// The version a student answered in a session: that of the first question place he has a result for, 0 read as 1;
/// -1 when he has none.
[[nodiscard]] int StudentSessionVersion(const CourseDatabase& course, SessionId session, StudentId student);

/// The students of a class in the order of their class.
[[nodiscard]] std::vector<StudentId> ClassStudentIds(const CourseDatabase& course, ClassId group);

/// The student's class; blank for a student the course does not hold.
[[nodiscard]] ClassId StudentClassId(const CourseDatabase& course, StudentId student);

/// The student's name as the class screens show it, as the roll call does: the first initial, ". " and the last name.
/// Empty for a student the course does not hold, or one who stands in the class only as a numbered "Student", so that
/// the caller names the remote instead.
[[nodiscard]] QString StudentShownName(const CourseDatabase& course, StudentId student);

[[nodiscard]] bool StudentIsInClass(const CourseDatabase& course, StudentId student, ClassId group);

struct AreaAndCourse {
    int Area = -1;
    int Course = -1;
    friend bool operator==(AreaAndCourse, AreaAndCourse) = default;
};
/// Splits option 35's number, area times 1000 plus course: the first two of at least five digits are the area.
/// Both are -1 for a negative number.
[[nodiscard]] AreaAndCourse SplitAreaCourseId(int combined);

/// A name for a new session that no session or session activity uses yet: the trimmed base when none begins with
/// it, else the base, a blank and one more than the highest number that ends such a name (1 for none).
[[nodiscard]] QString MakeUniqueSessionName(const CourseDatabase& course, const QString& base);

/// The start of a new session's name for each kind, as "Racing Game ".
[[nodiscard]] QString SessionBaseName(ActivityKind kind);

/// The name the set-up gives a new session of the kind: its base name made unique ("Poll 8" after "Poll", "Poll 2"
/// and "Poll 7"). The class's name is not part of it.
[[nodiscard]] QString NewSessionName(const CourseDatabase& course, ActivityKind kind);

/// The node under which the question is filed in the tree, passing over nodes cut off from the tree's root; 0 when
/// there is none.
[[nodiscard]] int GetQuestionNode(const CourseDatabase& course, int tree, QuestionId question);
