#pragma once

#include <QPersistentModelIndex>
#include <QWidget>

#include "trees/question_order.h"

class CategoryList;
class CategoryModel;
class QLineEdit;
class QPushButton;

/// The editing half of a FamilyTree: the buttons below the list and the edit box that opens over a row. Every change
/// is written at once, and the changed branch is listed again.
class CategoryEditor : public QWidget {
    Q_OBJECT

public:
    CategoryEditor(CategoryModel& model, CategoryList& list);

    /// Follows the current row; a create row opens the edit box.
    void OnRowChosen();

    // These work on the current row, and do nothing without one.
    void RenameItem();
    void DeleteItem();
    void Move(TreeDirection direction);

    /// Closes the edit box without storing its text.
    void CancelRename();

signals:
    /// A change has led to this row, which is to be chosen; invalid when the row is gone.
    void RowWanted(const QModelIndex& row);
    void EditBoxShown(bool shown);
    /// Its tick, if it had one, has gone with it.
    void CategoryDeleted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenBox(const QModelIndex& row, const QString& text, int selectionStart);
    bool HandleBoxKey(int key);
    bool FinishRename();
    void Store(const QModelIndex& row, const QString& title);
    void Drop(int node, int newParent);
    QModelIndex RefreshParent(const QModelIndex& row, int node);
    [[nodiscard]] bool IsCategory(const QModelIndex& row) const;
    /// Each button is enabled only where it would act: on a category other than the root, Rename also on the root and a
    /// create row, and a move only towards a sibling category.
    void FollowCurrentRow();

    CategoryModel& model_;
    CategoryList& list_;
    QLineEdit* box_;
    QPushButton* renameButton_;
    QPushButton* deleteButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    /// Valid while the box is open.
    QPersistentModelIndex edited_;
};
