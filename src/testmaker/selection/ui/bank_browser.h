#pragma once

#include <QWidget>

#include "questions/search/question_search.h"
#include "trees/question_order.h"

class FamilyTreeNavigator;
class FamilyTreeSelector;
class SelectionState;
class Workspace;

/// The category tree, and the ways from it and from a search to the listed questions.
class BankBrowser : public QWidget {
    Q_OBJECT

public:
    BankBrowser(Workspace& work, SelectionState& state);

    /// Reads the trees. With `atFirstLeaf` the first category is listed at once.
    void Start(bool atFirstLeaf);
    [[nodiscard]] const FamilyTreeSelector& Selector() const;
    [[nodiscard]] StandardKey ChosenNode() const;
    /// The node, at or below the chosen one, whose questions are being browsed.
    [[nodiscard]] StandardKey ViewedNode() const;
    [[nodiscard]] const QuestionSearch& Search() const { return search_; }

    /// Back to the category and the question that were browsed last.
    void Resume();
    /// Browses the questions that are filed at this very node of the tree on show.
    void ShowCategory(int node);
    /// Browses the question's category, standing on the question even if the filters hide it.
    void ShowQuestion(QuestionId id);
    /// The Next and Previous buttons, in any view.
    void Step(TreeDirection direction);
    void SetNewestFirst(bool on);
    /// Lists the category, or runs the search, again: other questions are on offer now.
    void ApplyFilters();

    void QuickSearch(const QString& terms);
    void FullSearch();

signals:
    /// Comes before the state is emptied.
    void NothingToList(const QString& reason, const QColor& color);

private:
    [[nodiscard]] std::vector<QuestionId> QuestionsOf(StandardKey node) const;
    void ListViewedNode(QuestionId current);
    void ExplainEmptyNode(StandardKey node);
    void FollowQuestionIntoTree();
    void FollowState();
    void StepThroughTree(TreeDirection direction);
    void OfferToBrowse(TreeDirection direction);
    void ShowSearchResults(bool found);

    Workspace& work_;
    SelectionState& state_;
    QuestionSearch search_;
    FamilyTreeNavigator* navigator_;
    /// Differs from the viewed node while the listed questions are not those of the tree on show.
    StandardKey listedNode_;
    QuestionId browsedQuestion_;
};
