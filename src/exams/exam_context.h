#pragma once

#include <functional>
#include <set>

#include "database/open_course.h"
#include "database/signed_on_user.h"
#include "exams/exam_store.h"
#include "platform/system/clock.h"

/// What the exam commands work with while a course is open. Its owner keeps the four objects alive.
struct ExamContext {
    const OpenCourse& Course;
    const SignedOnUser& User;
    CurrentExam& Exam;
    const Clock& Time;

    /// The present print settings as a scheme's XML, for an exam that is saved without a named scheme. While this is
    /// not set, such an exam gets the default scheme.
    std::function<QString()> PrintSchemeXml{};
    /// Told the id under which that text was stored, so that the scheme's pictures can be kept too.
    std::function<void(PrintSchemeId)> PrintSchemeStored{};
    /// The questions loaded into the exile window. Unlike the stored exiles, they may be added after a warning.
    std::set<QuestionId> ListedExiles{};

    ExamStore Store() const { return ExamStore(Course); }
    const QuestionBank& Bank() const { return Course.Bank(); }
    const Installation& Home() const { return Course.Home(); }
    bool IsExiled(QuestionId id) const { return Course.ExilesOf(User.Id).Contains(id); }
};
