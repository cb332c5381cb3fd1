#pragma once

#include <QTreeView>

#include "trees/category_model.h"

/// The list inside a FamilyTree. It lists a row's children when the row opens and drops them when it closes, and
/// turns mouse and keys into the signals below. Moving the current row in code raises none of them.
class CategoryList : public QTreeView {
    Q_OBJECT

public:
    explicit CategoryList(CategoryModel& model, QWidget* parent = nullptr);

    /// The colours of the rows and of the chosen one. Kept by the rows themselves, so that they hold in a window under
    /// a style sheet, which does not take a widget's palette.
    void SetRowColors(const QColor& ground, const QColor& chosen, const QColor& chosenText);
    [[nodiscard]] const QColor& ChosenColor() const { return chosen_; }

    /// Lists a row's children, or the top rows, afresh.
    void ReExpand(const QModelIndex& parent);
    /// Opens the node's ancestors and returns its row; invalid when it has none.
    QModelIndex Reveal(int node);
    /// Opens the highlighted paths and closes the other branches, but for the one that holds the current row.
    void FollowHighlights();
    /// The arrow keys pass over this row until another has been accepted, so that a row that the host keeps refusing
    /// does not bar the way. The invalid index reports that acceptance.
    void StepOver(const QModelIndex& row);

    [[nodiscard]] QRect PictureRect(const QModelIndex& row) const;
    [[nodiscard]] QRect TextRect(const QModelIndex& row) const;

signals:
    /// The user has made a row current, or clicked the current one.
    void RowChosen();
    void RowPressed(int node, Qt::MouseButton button);
    void RowDoubleClicked();
    void PicturePressed();
    void PictureDoubleClicked();
    void BranchPressed(int node);
    void RenameRequested();
    void DeleteRequested();
    void Dropped(int node, int newParent);
    void KeyPressed(const QKeyEvent& event);
    void MouseUsed(const QMouseEvent& event);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& row) const override;
    bool viewportEvent(QEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    /// A left-button press, which may become a drag or the first half of a double click.
    struct Press {
        QPoint Position;
        QPersistentModelIndex Row;
        bool OnPicture = false;
        bool WasExpanded = false;
        bool MayDrag = false;
    };

    void OnExpanded(const QModelIndex& row);
    void OnCollapsed(const QModelIndex& row);
    void OpenHighlightedChildren(const QModelIndex& parent);
    [[nodiscard]] bool IsShownRoot(const QModelIndex& row) const;
    [[nodiscard]] bool HoldsCurrentRow(const QModelIndex& row) const;
    [[nodiscard]] bool IsOnBranch(const QModelIndex& row, QPoint position) const;
    bool HandleCommandKey(const QKeyEvent& event);
    void PressBranch(const QPersistentModelIndex& row);
    void TrackDrag(const QMouseEvent& event);
    void EndDrag();

    void ApplyRowColors();

    CategoryModel& model_;
    QColor ground_;
    QColor chosen_;
    QColor chosenText_;
    Press press_;
    QList<QPersistentModelIndex> steppedOver_;
    int draggedNode_ = 0;
    int dropParent_ = 0;
};
