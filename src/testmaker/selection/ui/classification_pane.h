#pragma once

#include <QTreeWidget>

class FamilyTreeSelector;
class SelectionState;

/// Where the current question is filed, in the classification tree and in the chosen state tree.
class ClassificationPane : public QTreeWidget {
public:
    ClassificationPane(const SelectionState& state, const FamilyTreeSelector& trees);

private:
    void Fill();
    void AddStandardPaths(const QString& title, int tree);

    const SelectionState& state_;
    const FamilyTreeSelector& trees_;
};
