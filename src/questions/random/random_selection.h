#pragma once

#include <set>
#include <vector>

#include "trees/node_questions.h"

class RandomSource;

/// How many questions are to be drawn from each of the ticked categories.
class RandomSelection {
public:
    struct Category {
        StandardKey Node{};
        int Available = 0;  ///< Usable questions at or below the node.
        int Count = 0;
    };
    /// A category that had fewer unused questions than were asked of it.
    struct Shortfall {
        StandardKey Node{};
        int Unused = 0;
        int Missing = 0;
    };
    struct Drawing {
        std::vector<QuestionId> Questions;
        std::vector<Shortfall> Shortfalls;
    };

    /// The course must outlive the selection.
    RandomSelection(const CourseDatabase& course, QuestionTest usable) : course_(course), usable_(std::move(usable)) {}

    [[nodiscard]] const std::vector<Category>& Categories() const { return categories_; }
    /// Those that were there before keep their counts; the others start at 0.
    void SetCategories(const std::vector<StandardKey>& nodes);
    /// The count is held between 0 and what is available.
    void SetCount(int category, int count);
    [[nodiscard]] int Total() const;

    /// Category by category. No question comes twice, and none of `taken`.
    [[nodiscard]] Drawing Draw(std::set<QuestionId> taken, RandomSource& random) const;

private:
    const CourseDatabase& course_;
    QuestionTest usable_;
    std::vector<Category> categories_;
};
