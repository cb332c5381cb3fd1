#pragma once

#include "exams/exam_context.h"
#include "support/driven_clock.h"
#include "support/test_installation.h"

/// An open course with a signed-on teacher and an empty current exam. The small course holds:
///
///     1-4     multiple choice with four answers; 5 with five
///     6       free response
///     7       an instruction
///     11-13   a group of multiple-choice questions
///     21-23   a group: a slot question, a linked-passage question and a free-response one
///     31-32   another group
///     20001   a teacher's own multiple-choice question
class ExamFixture {
public:
    ExamFixture();
    explicit ExamFixture(const CourseSource& course) : Installed(course) {}

    void Add(std::initializer_list<int> ids);
    /// The current exam's question ids.
    std::vector<int> Ids() const { return IdsOf(Exam.Entries()); }
    static std::vector<int> IdsOf(const ExamEntries& entries);

    /// Saves an exam of these questions, leaving the current exam empty.
    ExamId Store(const QString& name, std::initializer_list<int> ids, QDate date = {2024, 3, 1});
    /// Makes the current exam look printed in two versions: as it is, and backwards with the answers backwards too.
    void PrintTwoVersions();

    TestInstallation Installed;
    SignedOnUser User{.Id = UserId(1), .Name = u"VIOLIN"_qs, .Password = u"open sesame"_qs};
    CurrentExam Exam;
    DrivenClock Time;
    ExamContext Context{Installed.Course(), User, Exam, Time};
    const QuestionBank& Bank = Installed.Course().Bank();
    ExamStore Vault{Installed.Course()};
};
