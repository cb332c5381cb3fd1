#pragma once

#include "database/open_course.h"
#include "database/signed_on_user.h"
#include "exams/autosave.h"
#include "exams/current_exam.h"
#include "exams/exam_context.h"
#include "platform/system/random_source.h"
#include "printing/print_settings.h"
#include "questions/editing/course_spelling.h"
#include "testmaker/shell/question_filter.h"
#include "trees/tree_preferences.h"

/// What the suites share while one teacher has one course open. It outlives every suite.
class Workspace {
public:
    /// Throws a DatabaseError when the course cannot be opened.
    Workspace(const Installation& installation, const CourseRecord& course, SignedOnUser user, const Clock& clock,
              QString& imageFolder);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const Installation& Home;
    /// Where Import Image starts. It outlives the course, so that a visit starts where the last one ended.
    QString& ImageFolder;
    SignedOnUser User;
    const OpenCourse Course;
    CurrentExam Exam;
    /// The above, as the exam commands take them.
    ExamContext Exams;
    ExamAutosave Autosave;
    PrintSettings Printing;
    RandomSource Random;
    /// Which questions of the bank are offered.
    QuestionFilter Filter{Exams};
    TreePreferences Trees = ReadTreePreferences(Course);

    /// Catalogues are refused until the Printing Suite has been opened.
    bool PrintingSuiteVisited = false;
    /// The office panel's "Save as New: Usermade Range".
    bool SaveAsNewInUserRange = true;

    /// The course's dictionary, loaded when first asked for.
    [[nodiscard]] CourseSpelling& Spelling();

private:
    void ShowWhatANewExamPrintsWith();

    std::optional<CourseSpelling> spelling_;
};
