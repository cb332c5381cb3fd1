#pragma once

#include "trees/ui/family_tree_group.h"

/// What the teacher is told about a category that has nothing to offer.
[[nodiscard]] QString NoQuestionsInCategoryText();

/// A tree group for browsing the bank: choosing a category finds its first usable question, and stepping through the
/// questions asks before it leaves that category. The host shows the questions and owns the buttons.
///
///     connect(navigator, &FamilyTreeNavigator::FamilyTreeClick, ...);  // list tree->ViewedKey()'s questions
///     navigator->Group().Init();
///     navigator->DisplayedQuestionChanged(id);                         // whenever a question is shown
class FamilyTreeNavigator : public TreeEventSource {
    Q_OBJECT

public:
    FamilyTreeNavigator(const OpenCourse& course, TreePreferences& preferences, const FamilyTreeOptions& options,
                        QuestionTest usable, QWidget* parent = nullptr);

    /// For Init, the selector and the signals about switching trees.
    [[nodiscard]] FamilyTreeGroup& Group() const { return *group_; }
    [[nodiscard]] FamilyTree& CurrentFamilyTree() const { return group_->CurrentFamilyTree(); }

    /// Whether the questions of each category are taken from the highest id down.
    [[nodiscard]] bool Reverse() const { return walk_.Reverse; }
    void SetReverse(bool reverse) { walk_.Reverse = reverse; }

    /// Highlights the question's categories; stepping goes on from it.
    void DisplayedQuestionChanged(QuestionId question);

    /// The question to show after the host's Next or Previous button. It is the one on view when the tree ends, of
    /// which the teacher is told, or when the teacher would rather stay in the category. It is blank when the browsed
    /// category is no longer listed.
    [[nodiscard]] QuestionId NextPrevQuestion(TreeDirection direction);

    /// Chooses the question's category that lies nearest to the viewed one, as a click would, and returns that node;
    /// 0 when the shown tree has no row for the question.
    int JumpToQuest(QuestionId question);
    /// The same for a category's own questions.
    int JumpToNode(int node);

signals:
    /// A category has been chosen, or the choice has gone back after a refusal. `firstQuestion` is blank when there is
    /// none or the navigator moved the row itself. With `skip`, the host's list of questions is still good.
    void FamilyTreeClick(FamilyTree* tree, QuestionId firstQuestion, bool skip);

    /// The chosen category has no usable question. A host that can loosen its test does so and sets `allow`, and the
    /// category is tried once more.
    void CallbackAllowModeChange(bool& allow);

private:
    void OnClick(FamilyTree* tree);
    [[nodiscard]] std::optional<QuestionPlace> Enter(const FamilyTree& tree);
    void Refuse(FamilyTree& tree);
    /// Where a blank topic of math activities is viewed: the node itself when they are filed there, else the first
    /// node below it that holds some.
    [[nodiscard]] int ActivityNodeAtOrBelow(const FamilyTree& tree, int node) const;
    void BrowseRow(FamilyTree& tree, const QModelIndex& row);
    [[nodiscard]] bool AgreesToLeave(FamilyTree& tree, const BrowseStep& step, TreeDirection direction);
    void ReportEnd(TreeDirection direction);

    const OpenCourse& course_;
    QuestionWalk walk_;
    FamilyTreeGroup* group_;
};
