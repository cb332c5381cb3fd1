/*
 * Lets tests read a FamilyTree as text and click it by node number: the node gives a row, the row
 * a point, and the point a mouse click on the list's viewport.
 */
#pragma once

#include <QTest>

#include "trees/ui/category_list.h"
#include "trees/ui/family_tree.h"

/// The rows from the top down, with a ">" for each level.
inline QStringList RowTexts(FamilyTree& tree) {
    QStringList texts;
    for (const QModelIndex& row : tree.Model().Rows()) {
        QString text = row.data().toString();
        for (QModelIndex above = row.parent(); above.isValid(); above = above.parent())
            text.prepend(u'>');
        texts << text;
    }
    return texts;
}

inline QPoint TextPoint(FamilyTree& tree, const QModelIndex& row) {
    return tree.List().TextRect(row).center();
}

inline void ClickAt(FamilyTree& tree, QPoint point) {
    QTest::mouseClick(tree.List().viewport(), Qt::LeftButton, {}, point);
}

inline void ClickRow(FamilyTree& tree, int node, CategoryModel::RowKind kind = CategoryModel::RowKind::Category) {
    ClickAt(tree, TextPoint(tree, tree.Model().RowOf(node, kind)));
}

inline void ClickBook(FamilyTree& tree, int node) {
    ClickAt(tree, tree.List().PictureRect(tree.Model().RowOf(node)).center());
}

// Aims half an indentation left of the row, at its middle height: with a left edge of 40 and an
// indentation of 20, at x 30.
inline void ClickArrow(FamilyTree& tree, int node) {
    const QRect row = tree.List().visualRect(tree.Model().RowOf(node));
    ClickAt(tree, {row.left() - tree.List().indentation() / 2, row.center().y()});
}
