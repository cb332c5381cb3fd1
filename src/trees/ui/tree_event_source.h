#pragma once

#include <QWidget>

class FamilyTree;
class QKeyEvent;
class QMouseEvent;

/// What a family tree tells its host. Controls that hold trees pass these on, so each names the tree it came from.
class TreeEventSource : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    /// A row was chosen, by the user or by code, even if it was the current one already.
    void Click(FamilyTree* tree);
    /// A mouse button went down on a row; comes before Click.
    void ItemClick(FamilyTree* tree, int node, Qt::MouseButton button);
    void DblClick(FamilyTree* tree);
    void Expand(FamilyTree* tree, int node);
    void Collapse(FamilyTree* tree, int node);
    void PlusMinusClick(FamilyTree* tree, int node);
    /// The current row was ticked or unticked.
    void PictureClick(FamilyTree* tree);
    void PictureDblClick(FamilyTree* tree);
    void VScroll(FamilyTree* tree, int position);

    /// After the tree's own handling, and only for keys that it leaves to others: not Left and Right.
    void KeyDown(FamilyTree* tree, const QKeyEvent& event);
    void MouseDown(FamilyTree* tree, const QMouseEvent& event);
    void MouseMove(FamilyTree* tree, const QMouseEvent& event);
    void MouseUp(FamilyTree* tree, const QMouseEvent& event);

    /// The host's OK button may have to change: the ticks did, or the edit box opened or closed. While it is open
    /// `available` is false, and Enter and Esc belong to the box.
    void UpdateOK(FamilyTree* tree, bool available);

protected:
    /// Raises every event of `inner` as its own.
    void Relay(const TreeEventSource* inner);
};
