#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "questions/search/search_query.h"
#include "trees/node_questions.h"

class OpenCourse;

/// Told how far a search has come, from 0 to 100.
using SearchProgress = std::function<void(int percent)>;

/// The usable questions that match, in stored order.
[[nodiscard]] std::vector<QuestionId> FindQuestions(const OpenCourse& course, const SearchQuery& query,
                                                    const QuestionTest& usable, const SearchProgress& progress = {});

/// The last search of a course and the place that browsing its results has reached. It outlives the search windows.
class QuestionSearch {
public:
    /// The course must outlive the search.
    QuestionSearch(const OpenCourse& course, QuestionTest usable) : course_(course), usable_(std::move(usable)) {}

    [[nodiscard]] const OpenCourse& Course() const { return course_; }

    /// Replaces the query and the results, and goes before the first. False when nothing was found.
    bool Run(SearchQuery query, const SearchProgress& progress = {});
    /// The last query, whether it found anything or not.
    [[nodiscard]] const SearchQuery& Query() const { return current_.Query; }
    /// Goes back to the last search that found something.
    void RestoreLastFound();
    void ClearSearchResults();

    [[nodiscard]] const std::vector<QuestionId>& Results() const { return current_.Results; }
    [[nodiscard]] int Count() const { return static_cast<int>(Results().size()); }
    /// `number` counts from 1.
    [[nodiscard]] std::optional<QuestionId> GetSearchResult(int number) const;

    /// The number of the result being browsed; 0 before the first.
    [[nodiscard]] int Position() const { return position_; }
    void SetPosition(int number) { position_ = number; }
    /// Each moves the position and gives that result; at the end it gives nothing and stays.
    std::optional<QuestionId> GetNextSearchResult() { return MoveTo(position_ + 1); }
    std::optional<QuestionId> GetPreviousSearchResult() { return MoveTo(position_ - 1); }

    /// One sentence about the results: `Browsing question 2 of 7 containing the term "cell" in the question text.`
    [[nodiscard]] QString GetSearchTermsString() const;

private:
    struct Outcome {
        SearchQuery Query;
        std::vector<QuestionId> Results;
    };

    std::optional<QuestionId> MoveTo(int number);

    const OpenCourse& course_;
    QuestionTest usable_;
    Outcome current_;
    Outcome lastFound_;
    int position_ = 0;
};
