#pragma once

#include <QHash>

#include <optional>
#include <vector>

#include "trees/question_order.h"

// The decisions behind browsing a bank category by category. FamilyTreeNavigator shows them and asks the teacher.

/// Where the teacher is in one tree. 0 stands for no node.
struct BrowsePosition {
    /// The row chosen last.
    int SelectedNodeID = 0;
    /// The category being browsed: the last chosen row that was accepted.
    int ViewListID = 0;
    /// The node, at or below that category, whose questions are on view.
    int ViewNodeID = 0;
    QuestionId ViewQuestID{};
};

/// Why a row stands out.
enum class SpecialNode {
    None = 0,
    ViewedPath = 1,  ///< On the way to the node under which the shown question is being viewed.
    OtherPath = 2,   ///< On the way to another node of that question.
    Marked = 3,
    MathActivity = 4  ///< Math activities are filed at or below it.
};

/// The nodes on the paths to a question's classifications in the tree of `viewed`.
[[nodiscard]] QHash<int, SpecialNode> QuestionHighlights(const CourseDatabase& course, QuestionId question,
                                                         StandardKey viewed);

/// Where browsing a category begins: at its first usable question or, with `ownQuestions`, at the first filed at the
/// category itself. Nothing when the next usable question lies outside the category. When none follows in the whole
/// tree, the place has a blank question.
[[nodiscard]] std::optional<QuestionPlace> EnterCategory(const CourseDatabase& course, StandardKey category,
                                                         bool ownQuestions, const QuestionWalk& walk);

/// The nodes of the rows now listed, from the top down.
struct ListedRows {
    std::vector<int> Nodes;
    int Current = -1;
};

struct BrowseStep {
    enum class Kind {
        Within,    ///< The question is in the browsed category.
        ToParent,  ///< It lies outside, but within `Proposed`, an ancestor of that category.
        ToOther,   ///< It lies in `Proposed`, the nearest row to hold it in that direction.
        End,       ///< No listed category has another question.
        Lost       ///< The browsed category is not listed.
    };

    Kind Outcome = Kind::End;
    QuestionPlace Place{};
    int Proposed = 0;
};

/// What going to the next or previous question would mean.
[[nodiscard]] BrowseStep PlanBrowseStep(const CourseDatabase& course, int tree, const BrowsePosition& position,
                                        const ListedRows& rows, TreeDirection direction, const QuestionWalk& walk);
