#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "database/quick_test_set.h"
#include "database/rows/tree_rows.h"

class CourseDatabase;

// The shape of a course's trees; see docs/trees.md. A missing node is never an error, and every walk stops at a node
// that it has met before, so damaged parent links cannot hang anything. Table failures throw DatabaseError.

inline constexpr int kArchiveNode = 4997;

/// Siblings from this order on have no outline number.
inline constexpr int kFirstUnnumberedOrder = 800;
inline constexpr int kLastOrder = 999;

/// Node ids from the top of a tree down to one node.
using NodePath = std::vector<int>;

[[nodiscard]] std::optional<StandardRow> FindNode(const CourseDatabase& course, StandardKey node);

/// Nothing when the node is missing; 0 for a root.
[[nodiscard]] std::optional<int> GetParentNode(const CourseDatabase& course, StandardKey node);

/// In sibling order, the quick-test node included.
[[nodiscard]] std::vector<int> GetChildNodes(const CourseDatabase& course, StandardKey parent);
[[nodiscard]] bool HasChildNodes(const CourseDatabase& course, StandardKey parent);

/// The node's children, then the descendants of each child in turn.
[[nodiscard]] std::vector<int> GetDescendantNodes(const CourseDatabase& course, StandardKey node);

/// Begins at the top-most ancestor that exists. Empty when the node is missing.
[[nodiscard]] NodePath GetNodePath(const CourseDatabase& course, StandardKey node);

/// A node counts as under itself.
[[nodiscard]] bool IsNodeUnder(const CourseDatabase& course, StandardKey node, StandardKey ancestor);

/// Where following first children ends; the node itself when it has none.
[[nodiscard]] int GetFirstLeafNode(const CourseDatabase& course, StandardKey node);

/// The levels below the root: 3 for units, chapters and topics.
[[nodiscard]] int GetTreeLevelCount(const CourseDatabase& course, int tree);

/// The first node of any tree with that name, whatever its case. Reads the whole table.
[[nodiscard]] std::optional<StandardKey> FindStandardNodeByName(const CourseDatabase& course, const QString& name);

struct TreeName {
    int Tree = 0;
    QString Name;
};

/// Every tree but the classification tree and the master tree, sorted by name.
[[nodiscard]] std::vector<TreeName> GetStateTrees(const CourseDatabase& course);

/// The trees that the [STATE…] sections of a course folder's course.ini name, in file order.
[[nodiscard]] std::vector<int> GetCourseStateTreeIDs(const QString& courseFolder);
