/*
 * Keeps a classification tree and a state tree in one column and shows one of them at a time, as
 * the selector above them directs. The selector's signals drive everything: a change of kind runs
 * SwitchTrees, a pick from the list runs ShowPickedStateTree, and both load the tree through
 * LoadSelectedTree. Since each kind has its own widget, hiding one does not touch its ticks.
 */
#include "trees/ui/family_tree_group.h"

#include <QScopedValueRollback>

#include "platform/widgets/layout.h"

namespace {

FamilyTreeOptions StateTreeOptions(FamilyTreeOptions options) {
    options.NarrowTree = false;
    return options;
}

}  // namespace

FamilyTreeGroup::FamilyTreeGroup(const OpenCourse& course, TreePreferences& preferences,
                                 const FamilyTreeOptions& options, QWidget* parent)
    : TreeEventSource(parent),
      preferences_(preferences),
      selector_(new FamilyTreeSelector(course)),
      classification_(new FamilyTree(course, options)),
      state_(new FamilyTree(course, StateTreeOptions(options))),
      current_(classification_) {
    setObjectName(u"ftgTrees"_qs);
    classification_->setObjectName(u"ftClassification"_qs);
    state_->setObjectName(u"ftState"_qs);
    Column{selector_, Grow(classification_), Grow(state_)}.AttachTo(this, 0);
    state_->hide();
    setFocusProxy(current_);

    Relay(classification_);
    Relay(state_);
    connect(selector_, &FamilyTreeSelector::StandardTreeOptionButtonClick, this, &FamilyTreeGroup::SwitchTrees);
    connect(selector_, &FamilyTreeSelector::StandardTreeComboClick, this, &FamilyTreeGroup::ShowPickedStateTree);
}

void FamilyTreeGroup::Init() {
    for (FamilyTree* tree : {classification_, state_}) {
        // Both trees are emptied before the selector starts, as its signals lead to the loading of
        // a tree and SetDisplayedTree alone would keep old ticks.
        tree->ClearView();
        tree->LoadStandards({});
    }
    selector_->Init(preferences_.LastStateTreeID, TreeType::Classification);
}

std::vector<StandardKey> FamilyTreeGroup::MergedStandardTags() const {
    std::vector<StandardKey> nodes = classification_->StandardDataTags();
    nodes.insert(nodes.end(), state_->StandardDataTags().begin(), state_->StandardDataTags().end());
    return nodes;
}

void FamilyTreeGroup::SwitchTrees() {
    const bool toState = selector_->CurrentTreeType() == TreeType::State;
    current_ = toState ? state_ : classification_;
    FamilyTree* other = toState ? classification_ : state_;
    other->hide();
    current_->show();
    setFocusProxy(current_);
    {
        // Holds until the end of this block, so it covers the loading and OptionClicked but is
        // back to its old value when FamilyTreeChanged goes out. Meanwhile FamilyTreeNavigator
        // passes clicks on without searching for a question.
        const QScopedValueRollback switching(switching_, true);
        LoadSelectedTree();
        emit OptionClicked();
    }
    emit FamilyTreeChanged(current_, other);
}

void FamilyTreeGroup::ShowPickedStateTree() {
    preferences_.LastStateTreeID = selector_->CurrentTreeID();
    LoadSelectedTree();
    emit TreeIDChanged();
}

void FamilyTreeGroup::LoadSelectedTree() {
    preferences_.LastTreeID = selector_->CurrentTreeID();
    // Drops the chosen row as well, so even reloading the same tree starts with none.
    current_->SetDisplayedTree(preferences_.LastTreeID);
}
