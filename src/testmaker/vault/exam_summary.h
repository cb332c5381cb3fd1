#pragma once

#include "exams/selected_question.h"

class CourseDatabase;

/// A node of the classification tree, and how many of the exam's questions are filed at or below it.
struct CategoryCount {
    int Node = 0;
    int Count = 0;
    std::vector<CategoryCount> Children{};

    bool operator==(const CategoryCount&) const = default;
};

struct ExamSummary {
    int QuestionCount = 0;
    /// Such as "2.5 - 10 Q's", over the questions that have a level; "None" when none has.
    QString AverageLevel{};
    /// The paths to each question's first category, joined, in the order first met.
    std::vector<CategoryCount> Categories{};
};

/// Instructions and page breaks do not count.
ExamSummary SummarizeExam(const CourseDatabase& course, const ExamEntries& entries);
