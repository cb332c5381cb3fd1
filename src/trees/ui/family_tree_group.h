#pragma once

#include "trees/tree_preferences.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_selector.h"

/// A selector above the tree that it names: the classification tree or a state tree. Each of the two keeps its ticks
/// while the other is shown, and the events of both are passed on.
class FamilyTreeGroup : public TreeEventSource {
    Q_OBJECT

public:
    /// Empty until Init. The course and the preferences must outlive the group.
    FamilyTreeGroup(const OpenCourse& course, TreePreferences& preferences, const FamilyTreeOptions& options,
                    QWidget* parent = nullptr);

    /// Reads the trees afresh, without ticks, and shows the classification tree, or else a state tree. Raises
    /// OptionClicked and FamilyTreeChanged.
    void Init();

    [[nodiscard]] FamilyTree& CurrentFamilyTree() const { return *current_; }
    [[nodiscard]] int CurrentTreeID() const { return current_->CurrentTreeID(); }
    /// For the titles and availability of the trees, for switching between them, and for StateOnly.
    [[nodiscard]] FamilyTreeSelector& Selector() const { return *selector_; }
    /// True while the other tree is being brought up, which includes OptionClicked.
    [[nodiscard]] bool IsSwitching() const { return switching_; }

    /// The ticks of the classification tree, then those of the state trees.
    [[nodiscard]] std::vector<StandardKey> MergedStandardTags() const;

signals:
    /// The other kind of tree has been loaded; FamilyTreeChanged follows.
    void OptionClicked();
    void FamilyTreeChanged(FamilyTree* newTree, FamilyTree* oldTree);
    /// A state tree picked from the list has been loaded.
    void TreeIDChanged();

private:
    void SwitchTrees();
    void ShowPickedStateTree();
    void LoadSelectedTree();

    TreePreferences& preferences_;
    FamilyTreeSelector* selector_;
    FamilyTree* classification_;
    FamilyTree* state_;
    FamilyTree* current_;
    bool switching_ = false;
};
