#pragma once

#include "database/ids.h"

class CourseDatabase;
struct SignedOnUser;

// Failures throw DatabaseError.

/// Takes the question out of every version of a stored exam. Each version is then numbered on from its first number.
void DeleteFromExam(const CourseDatabase& course, QuestionId question, ExamId exam);

enum class Removal {
    Deleted,
    Exiled,  ///< Other teachers' exams hold it, so it only left the user's own and is hidden from the user.
    Refused  ///< It is not the user's to delete. Nothing has changed.
};

/// Deletes a stored question from the bank and from the stored exams, as far as the user may.
[[nodiscard]] Removal DeleteFromBank(const CourseDatabase& course, const SignedOnUser& user, QuestionId question);
