#pragma once

#include <QTreeWidget>

class FamilyTreeSelector;
class SelectionState;

/// Where the current question is filed, in the classification tree and in the chosen state tree.
class ClassificationPane : public QTreeWidget {
    Q_OBJECT

public:
    ClassificationPane(const SelectionState& state, const FamilyTreeSelector& trees);

signals:
    /// The teacher pulls the pane sideways by so many pixels, to make room for long paths.
    void Dragged(int distance);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Fill();
    void AddStandardPaths(const QString& title, int tree);

    const SelectionState& state_;
    const FamilyTreeSelector& trees_;
    int grabbedAt_ = 0;
};
