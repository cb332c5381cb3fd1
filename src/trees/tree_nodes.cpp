/*
 * Answers questions about the shape of a tree, which is stored as rows that each name their
 * parent. GetParentNode and GetChildNodes read single links, and the longer walks repeat them
 * upward or downward. Links may form a ring, so each of those walks remembers the nodes it has
 * passed and does not go through one twice. The searches by name and the lists of state trees read
 * the course tables or course.ini directly.
 */
#include "trees/tree_nodes.h"

#include <QSet>

#include <algorithm>

#include "database/course_database.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

/// A node without its text, which the walks would decipher for nothing.
struct NodeLinkRow {
    StandardKey Key{};
    int Parent = 0;
    RowPlace Place{};

    // The table and indexes are those of StandardRow; Map then lists only the fields that a link
    // needs.
    static constexpr const char* TableName = StandardRow::TableName;
    static constexpr TagOf<NodeLinkRow> ByKey{StandardRow::ByKey.Name};
    static constexpr TagOf<NodeLinkRow> ByParent{StandardRow::ByParent.Name};

    void Map(FieldMap& fields) {
        fields.Number("tree_id", Key.Tree);
        fields.Number("node_id", Key.Node);
        fields.Number("parent_id", Parent);
    }
};

bool Holds(const NodePath& path, int node) {
    return std::ranges::find(path, node) != path.end();
}

// One `seen` set serves a whole walk, so a node handed out for one parent is not returned again
// for another.
std::vector<int> UnseenChildren(const CourseDatabase& course, StandardKey parent, QSet<int>& seen) {
    std::vector<int> children = GetChildNodes(course, parent);
    std::erase_if(children, [&](int child) { return seen.contains(child); });
    for (const int child : children)
        seen.insert(child);
    return children;
}

}  // namespace

std::optional<StandardRow> FindNode(const CourseDatabase& course, StandardKey node) {
    return course.Standards().Find(StandardRow::ByKey, node);
}

std::optional<int> GetParentNode(const CourseDatabase& course, StandardKey node) {
    const auto link = course.TableOf<NodeLinkRow>().Find(NodeLinkRow::ByKey, node);
    return link ? std::optional(link->Parent) : std::nullopt;
}

std::vector<int> GetChildNodes(const CourseDatabase& course, StandardKey parent) {
    std::vector<int> children;
    for (const NodeLinkRow& link : course.TableOf<NodeLinkRow>().Rows(NodeLinkRow::ByParent, parent)) {
        // A node that is its own parent is left out, as is id 0, which stands for no node.
        if (link.Key.Node != 0 && link.Key.Node != parent.Node)
            children.push_back(link.Key.Node);
    }
    return children;
}

bool HasChildNodes(const CourseDatabase& course, StandardKey parent) {
    return course.Standards().Contains(StandardRow::ByParent, parent);
}

std::vector<int> GetDescendantNodes(const CourseDatabase& course, StandardKey node) {
    std::vector<int> descendants;
    QSet<int> seen{node.Node};
    for (std::vector<int> waiting{node.Node}; !waiting.empty();) {
        const std::vector<int> children = UnseenChildren(course, {node.Tree, waiting.back()}, seen);
        waiting.pop_back();
        // Pushed in reverse so that the first child is taken next. If 1 has children 2 and 3, and
        // 2 has 4 and 5, the answer is 2, 3, 4, 5: a parent comes before its children.
        waiting.insert(waiting.end(), children.rbegin(), children.rend());
        descendants.insert(descendants.end(), children.begin(), children.end());
    }
    return descendants;
}

NodePath GetNodePath(const CourseDatabase& course, StandardKey node) {
    NodePath path;
    // Climbs until an id has no row, then turns the list round to run from the top down. A missing
    // node gives an empty path.
    while (!Holds(path, node.Node)) {
        const std::optional<int> parent = GetParentNode(course, node);
        if (!parent)
            break;
        path.push_back(node.Node);
        node.Node = *parent;
    }
    std::ranges::reverse(path);
    return path;
}

bool IsNodeUnder(const CourseDatabase& course, StandardKey node, StandardKey ancestor) {
    if (node.Tree != ancestor.Tree)
        return false;
    for (NodePath passed; node.Node != 0 && !Holds(passed, node.Node);) {
        // Compared before the climb, so a node counts as under itself, even one without a row. Id
        // 0 is under nothing.
        if (node == ancestor)
            return true;
        passed.push_back(node.Node);
        node.Node = GetParentNode(course, node).value_or(0);
    }
    return false;
}

int GetFirstLeafNode(const CourseDatabase& course, StandardKey node) {
    QSet<int> seen{node.Node};
    while (true) {
        const std::vector<int> children = UnseenChildren(course, node, seen);
        if (children.empty())
            return node.Node;
        node.Node = children.front();
    }
}

int GetTreeLevelCount(const CourseDatabase& course, int tree) {
    QSet<int> seen;
    std::vector<int> level = UnseenChildren(course, {tree, 0}, seen);
    // Counts the levels below the top one: a root alone gives 0, and a root with children and
    // grandchildren gives 2.
    for (int count = 0;; ++count) {
        std::vector<int> below;
        for (const int node : level)
            std::ranges::copy(UnseenChildren(course, {tree, node}, seen), std::back_inserter(below));
        if (below.empty())
            return count;
        level = std::move(below);
    }
}

std::optional<StandardKey> FindStandardNodeByName(const CourseDatabase& course, const QString& name) {
    const QString wanted = name.trimmed();
    for (const StandardRow& node : course.Standards().Rows()) {
        // The search covers all trees and takes the first match. It compares the text that
        // CreateCategory and RenameCategory store abridged, not the full name.
        if (node.Text.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return node.Key;
    }
    return std::nullopt;
}

std::vector<TreeName> GetStateTrees(const CourseDatabase& course) {
    std::vector<TreeName> trees;
    for (const StandardRow& root : course.Standards().Rows(StandardRow::ByNodeNumber, kRootNode)) {
        // The master tree is staff's, not a state's: it lists no rows for anyone else, and is shown on its own.
        if (root.Key.Tree != kClassificationTree && root.Key.Tree != kMasterTree)
            trees.push_back({root.Key.Tree, root.Text.trimmed()});
    }
    // A stable sort keeps trees whose names differ only in case in the order read.
    std::ranges::stable_sort(trees, {}, [](const TreeName& tree) { return tree.Name.toCaseFolded(); });
    return trees;
}

std::vector<int> GetCourseStateTreeIDs(const QString& courseFolder) {
    const QString prefix = u"STATE"_qs;
    std::vector<int> trees;
    for (const QString& section : IniFile::Load(ResolvePath(courseFolder, u"course.ini"_qs)).Sections()) {
        bool numeric = false;
        // Both tests are needed: "State12" gives 12, "STATE" has no number, and "Other12" has one
        // but the wrong prefix.
        const int tree = section.mid(prefix.size()).toInt(&numeric);
        if (numeric && section.startsWith(prefix, Qt::CaseInsensitive))
            trees.push_back(tree);
    }
    return trees;
}
