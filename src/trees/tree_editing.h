#pragma once

#include <QString>

#include <optional>

#include "trees/question_order.h"

class OpenCourse;

// Changes to a tree, each written at once. A title is what the teacher types: in the classification tree a name with
// an optional number label ("IV. Cells"), elsewhere the name alone. Failures throw with a message for the teacher.

struct CategoryTitle {
    QString Label;  ///< "IV. ", or empty.
    QString Name;

    [[nodiscard]] QString Text() const { return Label + Name; }
};

/// The node's title, with its name in full.
[[nodiscard]] CategoryTitle TitleOfCategory(const OpenCourse& course, StandardKey node);
/// The label that the next child of `parent` would get.
[[nodiscard]] CategoryTitle TitleOfNewCategory(const OpenCourse& course, StandardKey parent);

/// Returns the new node; nothing when the name is blank. Without a label it goes last, and its siblings lose their
/// numbers.
std::optional<int> CreateCategory(const OpenCourse& course, StandardKey parent, const QString& title);

/// In the classification tree the label sets the node's place, as in CreateCategory; elsewhere the node keeps its
/// place. False when the name is blank, the title is the same or the node is missing.
bool RenameCategory(const OpenCourse& course, StandardKey node, const QString& title);

/// Changes places with the neighbouring sibling. False when there is none.
bool MoveCategory(const CourseDatabase& course, StandardKey node, TreeDirection direction);

/// Whether both nodes exist and the move would neither shift the root nor put the node under itself.
[[nodiscard]] bool CanSetNodeParent(const CourseDatabase& course, StandardKey node, int parent);
/// The node keeps its order. False when CanSetNodeParent is.
bool SetNodeParent(const CourseDatabase& course, StandardKey node, int parent);

enum class Subcategories { Promote, Delete };

/// The questions filed under deleted nodes keep those classifications.
void DeleteClassification(const CourseDatabase& course, StandardKey node, Subcategories subcategories);

/// One more than the order of the last numbered child.
[[nodiscard]] int NextChildOrder(const CourseDatabase& course, StandardKey parent);

/// When any child is unnumbered, gives all children the orders from 800 up, in their present sequence.
void RenumberNodeOrder(const CourseDatabase& course, StandardKey parent);

/// Above every id in the tree and, outside the office edition, at least 20000. Never an id that a deleted node has
/// left questions under.
[[nodiscard]] int GetNewNodeId(const OpenCourse& course, int tree);
