/*
 * Files questions under a node, takes them off again, and collects or filters questions by where
 * they are filed. The changes go through the course's classification table, one row for each pair
 * of node and question, and are reported in a ClassifyOutcome. The question lists keep the order
 * in which ids were given or found.
 */
#include "testmaker/standards/question_classing.h"

#include <QSet>

#include <algorithm>

#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "trees/classifications.h"
#include "trees/tree_nodes.h"

void AddQuestionsUnder(const CourseDatabase& course, StandardKey node, std::vector<QuestionId>& ids) {
    const auto addOwn = [&](int at) {
        for (const ClassificationRow& row :
             course.Classifications().Rows(ClassificationRow::ByKey, StandardKey{node.Tree, at})) {
            // Ids that the caller had in the list before are not added again either.
            if (std::ranges::find(ids, row.Question) == ids.end())
                ids.push_back(row.Question);
        }
    };
    addOwn(node.Node);
    for (const int descendant : GetDescendantNodes(course, node))
        addOwn(descendant);
}

std::vector<QuestionId> UnclassifiedIn(const CourseDatabase& course, const std::vector<QuestionId>& ids, int tree) {
    std::vector<QuestionId> left;
    std::ranges::copy_if(ids, std::back_inserter(left),
                         [&](QuestionId id) { return !IsQuestionClassified(course, id, tree); });
    return left;
}

ClassifyOutcome ClassifyUnder(const CourseDatabase& course, StandardKey node, const std::vector<QuestionId>& ids) {
    ClassifyOutcome outcome;
    const auto table = course.Classifications();
    for (const QuestionId id : ids) {
        // The table is asked afresh for each id, so an id given twice is first Done and then
        // AlreadyThere.
        if (table.Contains(ClassificationRow::ByKeyAndQuestion, node, id)) {
            outcome.AlreadyThere.push_back(id);
            continue;
        }
        std::ignore = table.Append({.Key = node, .Question = id});
        outcome.Done.push_back(id);
    }
    return outcome;
}

ClassifyOutcome DeclassifyFrom(const CourseDatabase& course, StandardKey node, const std::vector<QuestionId>& ids) {
    ClassifyOutcome outcome;
    const auto table = course.Classifications();
    for (const QuestionId id : ids) {
        // Nothing checks that the question was under the node; deleting no row still counts as
        // done.
        table.DeleteAll(ClassificationRow::ByKeyAndQuestion, node, id);
        outcome.Done.push_back(id);
    }
    // Packing waits until all ids are through, and happens even when no row went.
    table.Pack();
    return outcome;
}
