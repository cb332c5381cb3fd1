#pragma once

#include <QDate>

#include <set>

#include "exams/exam_context.h"
#include "trees/node_questions.h"

enum class TypeFilter { All, MultipleChoice, FreeResponse };

/// The earlier exams whose questions the teacher wants to see.
struct ExamChoice {
    std::vector<ExamId> Exams;
    QString Description;

    [[nodiscard]] static ExamChoice Of(const ExamRow& exam);
    /// Both days are included.
    [[nodiscard]] static ExamChoice Between(const CourseDatabase& course, QDate from, QDate to);
};

/// Decides which questions of the bank are offered: those that are not exiled and pass the teacher's filters.
class QuestionFilter {
public:
    /// The context must outlive the filter, and the filter the tests that it hands out.
    explicit QuestionFilter(const ExamContext& context);

    TypeFilter Types = TypeFilter::All;
    bool ShowGenerated = false;
    /// Kept for the next time while the exam filter is off.
    std::optional<ExamChoice> ChosenExams;

    /// On passes only the questions of the chosen exams, unless those have none.
    void SetFilterByExam(bool on);

    [[nodiscard]] bool Passes(QuestionId id) const;
    [[nodiscard]] QuestionTest Test() const;
    /// Random drawing leaves the type filter aside, and takes any question that has a type.
    [[nodiscard]] QuestionTest TestForRandomDrawing() const;

private:
    /// Nothing when the question is ruled out whatever its type.
    [[nodiscard]] std::optional<QuestionType> TypeIfOffered(QuestionId id) const;

    const ExamContext& context_;
    bool hasTranslations_;
    std::set<QuestionId> examQuestions_;
};
