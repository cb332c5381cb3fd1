/*
 * Finds rows by value and brings them into view, walking the model itself, so closed branches are
 * searched as well.
 */
#include "platform/widgets/tree_list.h"

namespace {

/// The row that would stand below `index` if every row were open.
QModelIndex NextInDisplayOrder(QModelIndex index) {
    // Needs a valid index. Nothing is fetched here, so only loaded rows count.
    if (index.model()->rowCount(index) > 0)
        return index.model()->index(0, 0, index);
    // After a last child the walk climbs until some ancestor has a next sibling.
    for (; index.isValid(); index = index.parent()) {
        if (const QModelIndex sibling = index.siblingAtRow(index.row() + 1); sibling.isValid())
            return sibling;
    }
    return {};
}

}  // namespace

TreeList::TreeList(const QString& name, QWidget* parent) : QTreeView(parent) {
    setObjectName(name);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
}

QModelIndex TreeList::FindItem(const QVariant& value, int role, const QModelIndex& from) const {
    if (!model())
        return {};
    QModelIndex index = from.isValid() ? from : model()->index(0, 0);
    // The starting row itself is tested first.
    while (index.isValid() && index.data(role) != value)
        index = NextInDisplayOrder(index);
    return index;
}

void TreeList::ScrollIntoView(const QModelIndex& index) {
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        expand(ancestor);
    // Measured after the opening: a hidden row's empty rectangle would pass as in view.
    const QRect row = visualRect(index);
    if (row.top() < 0 || row.bottom() >= viewport()->height())
        scrollTo(index, PositionAtTop);
}

bool TreeList::IsDescendantOf(QModelIndex index, const QModelIndex& ancestor) {
    while (index.isValid() && index != ancestor)
        index = index.parent();
    return index.isValid();
}
