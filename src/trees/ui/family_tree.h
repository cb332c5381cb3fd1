#pragma once

#include <QColor>

#include "trees/category_model.h"
#include "trees/ui/tree_event_source.h"

class CategoryEditor;
class CategoryList;

/// The ground of a tree's list: pale green for a state tree, pale blue for the others.
[[nodiscard]] QColor TreeBackColor(int tree);

/// One tree of a course as an indented list, in which a teacher chooses, ticks and edits categories. It is empty
/// until SetDisplayedTree. The course must outlive it.
class FamilyTree : public TreeEventSource {
    Q_OBJECT

public:
    FamilyTree(const OpenCourse& course, const FamilyTreeOptions& options, QWidget* parent = nullptr);
    ~FamilyTree() override;

    /// Lists the top rows of a tree afresh, with none chosen. The ticks stay, those of other trees too.
    void SetDisplayedTree(int tree);
    [[nodiscard]] int CurrentTreeID() const { return model_.Tree(); }

    /// 0 when no category is chosen.
    [[nodiscard]] int SelectedNodeID() const { return position_.SelectedNodeID; }
    [[nodiscard]] StandardKey SelectedKey() const { return {CurrentTreeID(), SelectedNodeID()}; }
    [[nodiscard]] bool IsSelectedNodeMisc() const;
    /// The node whose questions are on view, under a FamilyTreeNavigator.
    [[nodiscard]] StandardKey ViewedKey() const { return {CurrentTreeID(), position_.ViewNodeID}; }
    [[nodiscard]] BrowsePosition& Position() { return position_; }
    /// Forgets the position and the special nodes; the rows stay.
    void ClearView();

    /// Opens the tree down to the node and chooses its row, which raises Click. When the node has no row the result
    /// is false, no row is chosen and nothing is raised.
    bool SelectStandard(StandardKey node);
    /// Chooses the leaf that following the first row leads to. False for an empty tree.
    bool SelectFirstLeaf();
    /// Chooses a row of Model() as a click would.
    void SelectRow(const QModelIndex& row);
    /// The same without raising Click.
    void MoveToRow(const QModelIndex& row);
    /// Raises Click for the current row once more.
    void ReselectNode();

    /// Opens the node and its ancestors. False when it has no row.
    bool ExpandToNode(int node);
    /// Opens the tree down to every ticked category.
    void FindStandards();
    void ToggleExpanded();
    /// Whether the current row has rows beneath it, which ToggleExpanded opens or closes.
    [[nodiscard]] bool CanToggleExpanded() const;
    void CollapseAll();
    void ScrollToSelection();

    /// The ticked categories, in the order of ticking.
    [[nodiscard]] const std::vector<StandardKey>& StandardDataTags() const { return model_.Choice().Nodes(); }
    /// Ticks those of the keys that belong to the shown tree, and nothing else, and opens the tree down to them.
    void LoadStandards(std::vector<StandardKey> nodes);
    /// Ticks a category in place of its ancestors and descendants.
    void AddStandardID(StandardKey node);
    void RemoveStandardID(StandardKey node);
    /// What a click on the current row's book does.
    void ToggleSelected();

    /// Colours these nodes, opens the question paths among them and closes the other branches.
    void SetSpecialNodes(QHash<int, SpecialNode> nodes);
    [[nodiscard]] SpecialNode GetSpecialNodeType(int node) const { return model_.GetSpecialNodeType(node); }

    [[nodiscard]] CategoryModel& Model() { return model_; }
    [[nodiscard]] CategoryList& List() const { return *list_; }
    /// Null unless editing is allowed.
    [[nodiscard]] CategoryEditor* Editor() const { return editor_; }

private:
    void ConnectList();
    void RaiseMouseEvent(const QMouseEvent& event);

    CategoryModel model_;
    CategoryList* list_;
    CategoryEditor* editor_ = nullptr;
    BrowsePosition position_;
};
