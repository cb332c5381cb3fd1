/*
 * Keeps the mappings from state standards to nodes of the master tree, one table row for each
 * mapped standard with its master nodes as a comma-separated list. StandardMap holds no copy: each
 * query reads the table again through RowOf, and each change writes a row back. A row with key 0,
 * 0 carries the course's label instead of a mapping, and Rows leaves it out. BuildMappingReport
 * turns the table round and counts, for each master node, the standards mapped to it.
 */
#include "testmaker/standards/standard_map.h"

#include <QSet>

#include <algorithm>

#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "trees/tree_nodes.h"

namespace {

Table<StandardMapRow> MapTable(const CourseDatabase& course) {
    return course.TableOf<StandardMapRow>();
}

QString JoinNodes(const std::vector<int>& nodes) {
    QStringList parts;
    for (const int node : nodes)
        parts.push_back(QString::number(node));
    return parts.join(u',');
}

/// The label that marks a map table as belonging to its course.
QString CourseLabel(const CourseDatabase& course) {
    // The last part of the folder's path: "courses/math" gives "math".
    return course.Folder().section(u'/', -1);
}

}  // namespace

void StandardMapRow::Map(FieldMap& fields) {
    fields.Number("tree_id", State.Tree);
    fields.Number("state_node", State.Node);
    fields.Text("m_nodes", MasterNodes);
    fields.Number("flag", Finished);
}

std::vector<int> MasterNodeNumbers(const QString& list) {
    std::vector<int> nodes;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int node = part.trimmed().toInt(&isNumber);
        // Pieces that are not whole numbers are passed over: "12,x, 7" gives 12 and 7.
        if (isNumber)
            nodes.push_back(node);
    }
    return nodes;
}

std::optional<StandardMapRow> StandardMap::RowOf(StandardKey state) const {
    for (StandardMapRow& row : MapTable(course_).Rows(StandardMapRow::ByState, state.Tree, state.Node)) {
        if (row.State == state)
            return row;
    }
    return std::nullopt;
}

std::vector<int> StandardMap::MasterNodesOf(StandardKey state) const {
    const std::optional<StandardMapRow> row = RowOf(state);
    return row ? MasterNodeNumbers(row->MasterNodes) : std::vector<int>{};
}

bool StandardMap::HasMappings(StandardKey state) const {
    // The row's existence is the test, not its list. This holds because Unmap deletes a row when
    // its last node goes.
    return RowOf(state).has_value();
}

bool StandardMap::IsMappedTo(StandardKey state, int masterNode) const {
    return std::ranges::count(MasterNodesOf(state), masterNode) > 0;
}

bool StandardMap::IsFinished(StandardKey state) const {
    const std::optional<StandardMapRow> row = RowOf(state);
    return row && row->Finished == 1;
}

void StandardMap::AddMarkerRow() const {
    const QString label = CourseLabel(course_);
    // Only the first row is looked at, so the marker is expected at the head of the table.
    const std::optional<StandardMapRow> first = MapTable(course_).Rows().Next();
    if (!first || first->MasterNodes.trimmed() != label)
        std::ignore = MapTable(course_).Append({.State = {0, 0}, .MasterNodes = label});
}

MapResult StandardMap::Map(StandardKey state, int masterNode) const {
    std::optional<StandardMapRow> row = RowOf(state);
    std::vector<int> nodes = row ? MasterNodeNumbers(row->MasterNodes) : std::vector<int>{};
    if (std::ranges::count(nodes, masterNode) > 0)
        return MapResult::AlreadyMapped;
    const NodePath path = GetNodePath(course_, {kMasterTree, masterNode});
    // The new node replaces the nodes on the path to it. If the path to 9 is 1, 4, 9, the list
    // "4,7" becomes "7,9". Nodes below the new one are not on its path and stay.
    std::erase_if(nodes, [&](int node) { return node != masterNode && std::ranges::count(path, node) > 0; });
    nodes.push_back(masterNode);
    const QString list = JoinNodes(nodes);
    // The limit applies to the joined text, commas included. The check comes before any write, so
    // a refusal leaves the table as it was.
    if (list.size() > kLongestMasterNodeList)
        return MapResult::TooLong;
    // Comes before the append, so that a new table starts with the marker and not with a mapping.
    AddMarkerRow();
    if (row) {
        // Only the list changes; the row keeps the finished mark it was read with.
        row->MasterNodes = list;
        MapTable(course_).Update(*row);
    } else {
        std::ignore = MapTable(course_).Append({.State = state, .MasterNodes = list});
    }
    return MapResult::Mapped;
}

bool StandardMap::Unmap(StandardKey state, int masterNode) const {
    std::optional<StandardMapRow> row = RowOf(state);
    if (!row)
        return false;
    std::vector<int> nodes = MasterNodeNumbers(row->MasterNodes);
    if (std::erase(nodes, masterNode) == 0)
        return false;
    // An emptied row must go, or HasMappings would still say yes. The finished mark goes with it.
    if (nodes.empty()) {
        MapTable(course_).Delete(*row);
    } else {
        row->MasterNodes = JoinNodes(nodes);
        MapTable(course_).Update(*row);
    }
    return true;
}

bool StandardMap::SetFinished(StandardKey state, bool finished) const {
    std::optional<StandardMapRow> row = RowOf(state);
    // The mark lives in the mapping row, so a standard without mappings cannot be marked as
    // finished.
    if (!row)
        return false;
    row->Finished = finished ? 1 : 0;
    MapTable(course_).Update(*row);
    return true;
}

std::vector<StandardMapRow> StandardMap::Rows() const {
    std::vector<StandardMapRow> rows = MapTable(course_).Rows().ToVector();
    // Drops the marker row, whose label would otherwise be taken for a list of nodes.
    std::erase_if(rows, [](const StandardMapRow& row) { return row.State.Tree == 0 && row.State.Node == 0; });
    return rows;
}

std::vector<StandardKey> StandardMap::StandardsMappedTo(int masterNode) const {
    std::vector<StandardKey> standards;
    for (const StandardMapRow& row : Rows()) {
        if (std::ranges::count(MasterNodeNumbers(row.MasterNodes), masterNode) > 0)
            standards.push_back(row.State);
    }
    return standards;
}

QString BuildMappingReport(const CourseDatabase& course) {
    const std::vector<StandardMapRow> rows = StandardMap(course).Rows();
    QString report;
    const auto addNode = [&](int node) {
        // A set counts each state tree once: standards from trees 3, 3 and 5 make 2 states and 3
        // standards.
        QSet<int> states;
        int standards = 0;
        for (const StandardMapRow& row : rows) {
            if (std::ranges::count(MasterNodeNumbers(row.MasterNodes), node) > 0) {
                states.insert(row.State.Tree);
                ++standards;
            }
        }
        const std::optional<StandardRow> found = FindNode(course, {kMasterTree, node});
        // Line breaks end a line of the report, so those inside the node's text become blanks. A
        // node that is not found gets an empty text.
        const QString text = found ? QString(found->Text).replace(u"\r\n"_qs, u" "_qs) : QString();
        report += u"%1|%2|%3|%4\r\n"_qs.arg(node).arg(text).arg(states.size()).arg(standards);
    };
    // Without a root in the master tree the report is empty.
    if (!FindNode(course, {kMasterTree, kRootNode}))
        return report;
    // Each node before its children; a node met twice through damaged links is reported once.
    QSet<int> seen;
    for (std::vector<int> waiting{kRootNode}; !waiting.empty();) {
        const int node = waiting.back();
        waiting.pop_back();
        if (seen.contains(node))
            continue;
        seen.insert(node);
        addNode(node);
        const std::vector<int> children = GetChildNodes(course, {kMasterTree, node});
        // The list is worked from its end, so children go in backwards: for 2 and 3, 3 is added
        // first and 2 is taken next, with all that lies below it, before 3.
        waiting.insert(waiting.end(), children.rbegin(), children.rend());
    }
    return report;
}
