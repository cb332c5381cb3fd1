/*
 * Keeps the filing of questions under tree nodes as table rows, each pairing a question with a
 * node key, and reads them afresh on every call. A row can outlive its node: GetFamily drops such
 * rows and the path functions build on it, while the first-node and classified checks still count
 * them. Saving replaces all rows of a question at once, and the load and store pair joins those
 * rows with two values from the question's head.
 */
#include "trees/classifications.h"

#include <QSet>

#include <algorithm>

#include "database/course_database.h"

namespace {

RowRange<ClassificationRow> RowsInTree(const CourseDatabase& course, QuestionId question, int tree) {
    return course.Classifications().Rows(ClassificationRow::ByTreeAndQuestion, tree, question);
}

}  // namespace

std::vector<StandardKey> GetQuestionStandards(const CourseDatabase& course, QuestionId question) {
    std::vector<StandardKey> nodes;
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByQuestion, question))
        nodes.push_back(row.Key);
    return nodes;
}

std::vector<StandardKey> GetFamily(const CourseDatabase& course, QuestionId question, int tree) {
    std::vector<StandardKey> nodes;
    for (const ClassificationRow& row : RowsInTree(course, question, tree)) {
        if (course.Standards().Contains(StandardRow::ByKey, row.Key))
            nodes.push_back(row.Key);
    }
    return nodes;
}

// Reads one row at most and does not look the node up, so the result may be a node that GetFamily
// would leave out.
std::optional<int> GetQuestionNodeInTree(const CourseDatabase& course, QuestionId question, int tree) {
    const auto row = RowsInTree(course, question, tree).Next();
    return row ? std::optional(row->Key.Node) : std::nullopt;
}

bool IsQuestionClassified(const CourseDatabase& course, QuestionId question, std::optional<int> tree) {
    if (tree)
        return GetQuestionNodeInTree(course, question, *tree).has_value();
    return course.Classifications().Contains(ClassificationRow::ByQuestion, question);
}

bool IsQuestionUnderNode(const CourseDatabase& course, QuestionId question, StandardKey node) {
    for (const ClassificationRow& row : RowsInTree(course, question, node.Tree)) {
        if (IsNodeUnder(course, row.Key, node))
            return true;
    }
    return false;
}

std::vector<NodePath> GetQuestionNodePaths(const CourseDatabase& course, QuestionId question, int tree) {
    std::vector<NodePath> paths;
    for (const StandardKey node : GetFamily(course, question, tree))
        paths.push_back(GetNodePath(course, node));
    return paths;
}

NodePath FindQuestionNodeUnder(const CourseDatabase& course, QuestionId question, StandardKey near) {
    const NodePath guide = GetNodePath(course, {near.Tree, near.Node == 0 ? kRootNode : near.Node});
    const auto sharedSteps = [&](const NodePath& path) {
        // Counts the leading nodes that both paths have in common, stopping at the end of the
        // shorter one.
        return std::ranges::mismatch(path, guide).in1 - path.begin();
    };

    const std::vector<NodePath> paths = GetQuestionNodePaths(course, question, near.Tree);
    // Among equals max_element returns the first. With a guide of root, 5, 9, the path root, 5, 12
    // scores 2 and beats root, 7, which scores 1.
    const auto best = std::ranges::max_element(paths, {}, sharedSteps);
    // A best score of 0 means that not even the first step agrees, and it counts as no match.
    return best != paths.end() && sharedSteps(*best) > 0 ? *best : NodePath();
}

void SaveClassifications(const CourseDatabase& course, QuestionId question, const std::vector<StandardKey>& nodes) {
    const auto table = course.Classifications();
    TableBatch batch = table.BeginBatch();
    // The old rows must go before the new ones are appended, because this deletes by question
    // alone and would take the new ones too.
    table.DeleteAll(ClassificationRow::ByQuestion, question);

    QSet<StandardKey> saved;
    for (const StandardKey node : nodes) {
        // Of repeated keys the first keeps its place, and the others are skipped.
        if (node.Node == 0 || saved.contains(node))
            continue;
        table.Append({.Key = node, .Question = question});
        saved.insert(node);
    }
    batch.Commit();
}

void DeleteQuestionClassifications(const CourseDatabase& course, QuestionId question) {
    course.Classifications().DeleteAll(ClassificationRow::ByQuestion, question);
}

PendingClassification LoadClassification(const CourseDatabase& course, QuestionId question) {
    const auto head = course.QuestionHeads().Find(question);
    if (!head)
        return {};
    return {GetQuestionStandards(course, question), head->ReferenceTable, head->Difficulty};
}

void StoreClassification(const CourseDatabase& course, QuestionId question, const PendingClassification& pending) {
    auto head = course.QuestionHeads().Find(question);
    if (!head)
        return;
    // Only these two fields change in the row just read, so the rest of the head is written back
    // as it was.
    head->Difficulty = pending.Difficulty;
    head->ReferenceTable = pending.ReferenceTable;
    TableBatch batch = course.QuestionHeads().BeginBatch();
    course.QuestionHeads().Update(*head);
    SaveClassifications(course, question, pending.Standards);
    batch.Commit();
}
