#pragma once

#include <QTreeView>

/// A tree of rows with one column and no header, over any item model.
class TreeList : public QTreeView {
public:
    explicit TreeList(const QString& name, QWidget* parent = nullptr);

    /// The first loaded row, in display order from `from` (or the top), whose `role` holds `value`. Invalid when none.
    [[nodiscard]] QModelIndex FindItem(const QVariant& value, int role = Qt::UserRole,
                                       const QModelIndex& from = {}) const;

    /// Opens the row's ancestors and, unless it is in view already, makes it the top row.
    void ScrollIntoView(const QModelIndex& index);

    /// A row counts as its own descendant. Nothing descends from an invalid index.
    [[nodiscard]] static bool IsDescendantOf(QModelIndex index, const QModelIndex& ancestor);
};
