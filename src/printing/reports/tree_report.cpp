/*
 * Turns paths through a tree into the flat list of lines that a tree report consists of, with
 * captions and counts. TreeOutline merges the paths and hands out the lines, parents first; the
 * two report functions then fill in each line. WholeTreeReport gets its paths from the course and
 * counts the questions filed there, while PathsReport counts the very paths it was given.
 */
#include "printing/reports/tree_report.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "database/open_course.h"
#include "trees/node_labels.h"

namespace {

/// Joins paths into one tree. A path that does not start where the first does is left out.
class TreeOutline {
public:
    explicit TreeOutline(const std::vector<NodePath>& paths) {
        for (const NodePath& path : paths)
            Add(path);
    }

    [[nodiscard]] bool HasChildren(int node) const { return children_.contains(node); }

    [[nodiscard]] std::vector<TreeReportLine> Lines() const {
        std::vector<TreeReportLine> lines;
        if (root_)
            AddLinesBelow(*root_, 1, lines);
        return lines;
    }

private:
    void Add(const NodePath& path) {
        // Until a root is known, the path is compared with its own start and so accepted. The
        // first path that is not empty thereby fixes the root.
        if (path.empty() || path.front() != root_.value_or(path.front()))
            return;
        root_ = path.front();
        for (size_t level = 1; level < path.size(); ++level) {
            // A node is hung below the parent it is first met under, and once only. After 1, 2, 5
            // the path 1, 2, 6 adds just 6, as the second child of 2.
            if (!known_.contains(path[level])) {
                known_.insert(path[level]);
                children_[path[level - 1]].push_back(path[level]);
            }
        }
    }

    void AddLinesBelow(int parent, int level, std::vector<TreeReportLine>& lines) const {
        // A node without children gives an empty list, which ends the recursion.
        for (const int node : children_.value(parent)) {
            lines.push_back({.Node = node, .Level = level});
            AddLinesBelow(node, level + 1, lines);
        }
    }

    std::optional<int> root_;
    QSet<int> known_;
    // Has a key only for nodes with at least one child; HasChildren relies on that.
    QHash<int, std::vector<int>> children_;
};

QString NodeCaption(const OpenCourse& course, StandardKey node) {
    const QString text = GetNodeText(course, node).trimmed().replace(u"\r\n"_qs, u" "_qs);
    // A node without text gets no number either. The empty caption marks it as nameless for the
    // callers.
    return text.isEmpty() ? text : (GetNodeNumberPrefix(course, node, Outline::Own) + u' ' + text).trimmed();
}

void Tell(const TreeReportProgress& progress, const QString& activity, size_t done, size_t total) {
    // Calling an empty std::function throws, hence the check.
    if (progress)
        progress(activity, static_cast<int>(done), static_cast<int>(total));
}

std::vector<NodePath> AllPaths(const OpenCourse& course, int tree, const TreeReportProgress& progress) {
    const std::vector<int> nodes = GetDescendantNodes(course, {tree, kRootNode});
    std::vector<NodePath> paths;
    for (const int node : nodes) {
        Tell(progress, u"Loading Tree..."_qs, paths.size(), nodes.size());
        paths.push_back(GetNodePath(course, {tree, node}));
    }
    return paths;
}

void AddMiscellaneous(std::vector<MiscNodeEntry>& entries, const ClassificationRow& row) {
    // Entries keep the order in which their nodes first turn up among the rows.
    auto entry = std::ranges::find(entries, row.Key.Node, &MiscNodeEntry::Node);
    if (entry == entries.end())
        entry = entries.insert(entry, {row.Key.Node});
    entry->Questions.push_back(row.Question);
}

// Adds the own count of each path's last node to all the nodes above it, but not to that node
// itself. With the paths 1; 1, 2 and 1, 2, 3, and own counts of 4 at node 2 and 5 at node 3, node
// 1 gets 9 and node 2 gets 5. Needs exactly one path for each node, as a repeated one would count
// twice.
QHash<int, int> CountsBelow(const std::vector<NodePath>& paths, const QHash<int, int>& ownCounts) {
    QHash<int, int> counts;
    for (const NodePath& path : paths) {
        for (size_t level = 0; level + 1 < path.size(); ++level)
            counts[path[level]] += ownCounts.value(path.back());
    }
    return counts;
}

}  // namespace

TreeReport WholeTreeReport(const OpenCourse& course, int tree, const QString& title,
                           const TreeReportProgress& progress) {
    const std::vector<NodePath> paths = AllPaths(course, tree, progress);
    const TreeOutline outline(paths);
    TreeReport report{.Title = title, .Lines = outline.Lines()};

    QHash<int, int> ownCounts;
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByTree, tree)) {
        ++ownCounts[row.Key.Node];
        // A question filed at a category is counted in ownCounts as well, so the categories above
        // still include it although the category's own line does not.
        if (outline.HasChildren(row.Key.Node))
            AddMiscellaneous(report.Miscellaneous, row);
    }

    const QHash<int, int> countsBelow = CountsBelow(paths, ownCounts);
    for (size_t done = 0; TreeReportLine & line : report.Lines) {
        Tell(progress, u"Counting Questions..."_qs, done++, report.Lines.size());
        const bool isCategory = outline.HasChildren(line.Node);
        line.Count = (isCategory ? countsBelow : ownCounts).value(line.Node);
        // Counts of deeper lines are already part of those at level 1, so adding them would count
        // questions twice.
        report.Total += line.Level == 1 ? line.Count : 0;
        line.Caption = NodeCaption(course, {tree, line.Node});
        // A nameless node keeps its empty caption, without id or mark.
        if (line.Caption.isEmpty())
            continue;
        line.Caption += u" [ID: %1]"_qs.arg(line.Node);
        if (isCategory && ownCounts.contains(line.Node))
            line.Caption += u" {MISC#: 1}"_qs;
    }
    return report;
}

TreeReport PathsReport(const OpenCourse& course, int tree, const QString& title, const std::vector<NodePath>& paths) {
    // The total is the number of paths, including those that end at the root or that the outline
    // leaves out, so it can exceed the sum of the lines.
    TreeReport report{.Title = title, .Total = static_cast<int>(paths.size()), .Lines = TreeOutline(paths).Lines()};
    for (TreeReportLine& line : report.Lines) {
        line.Caption = NodeCaption(course, {tree, line.Node});
        // Only the end of a path counts. With 1, 2, 5 given twice and 1, 2 once, node 5 shows 2,
        // node 2 shows 1 and the total is 3.
        line.Count = static_cast<int>(std::ranges::count_if(
            paths, [&](const NodePath& path) { return !path.empty() && path.back() == line.Node; }));
    }
    return report;
}
