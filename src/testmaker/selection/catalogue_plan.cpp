/*
 * Turns places in a standards tree into catalogue parts with content, headers and section numbers.
 * Suite walks the tree forward from a start node, picks the nodes that hold usable questions, and
 * strings together what Subtopic and UnitGroups build, numbering units and subtopics as it goes.
 * Subtopic only names its node as content, while UnitGroups and UserMade list the question ids
 * themselves.
 */
#include "testmaker/selection/catalogue_plan.h"

#include <set>

#include "database/open_course.h"
#include "trees/node_labels.h"
#include "trees/question_order.h"
#include "trees/tree_nodes.h"

namespace {

/// The node's ancestor just below the root.
StandardKey UnitOf(const OpenCourse& course, StandardKey node) {
    // path[0] is the root and path[1] the unit. A path of fewer than two nodes, such as the
    // root's, makes the node its own unit.
    const NodePath path = GetNodePath(course, node);
    return path.size() < 2 ? node : StandardKey{node.Tree, path[1]};
}

void SpreadOverHeaders(const QStringList& path, CataloguePart& part) {
    // Up to four labels fill the corners in turn, Header1 before Header2, and value() leaves a
    // corner empty where a label is lacking. Of three labels the last goes to the right of
    // Header2; five or more are joined in one line.
    if (path.size() > 4) {
        part.Header1.Left = path.join(u"  |  ");
        return;
    }
    part.Header1 = {.Left = path.value(0), .Right = path.value(1)};
    if (path.size() == 3)
        part.Header2.Right = path[2];
    else
        part.Header2 = {.Left = path.value(2), .Right = path.value(3)};
}

/// The nodes with usable questions of their own, in tree order.
std::vector<StandardKey> SubtopicsFrom(const OpenCourse& course, StandardKey node, const QuestionTest& usable) {
    std::vector<StandardKey> subtopics;
    std::set<int> seen;
    // The set ends the walk when a node comes up twice, so that links which form a circle cannot
    // keep it going. The body moves node on before the next neighbour is asked for.
    for (std::optional next = node.Node; next && seen.insert(*next).second;
         next = GetAdjacentNode(course, node, TreeDirection::Forward)) {
        node.Node = *next;
        if (CountNodeQuestions(course, node, NodeScope::Own, usable, 1) > 0)
            subtopics.push_back(node);
    }
    return subtopics;
}

}  // namespace

std::optional<CataloguePart> CataloguePlanner::Subtopic(StandardKey node) const {
    const QStringList path = StandardPathLabels(Course, node);
    if (path.isEmpty())
        return std::nullopt;
    CataloguePart part{node};
    if (ShortHeaders)
        part.Header1.Left = StandardsText(Course, {node}, true);
    else
        SpreadOverHeaders(path, part);
    return part;
}

CataloguePart CataloguePlanner::UnitGroups(StandardKey node) const {
    const StandardKey unit = UnitOf(Course, node);
    // An unset Usable lets every group question through, and the check keeps it from being called.
    const auto wanted = [this](QuestionId id) { return Course.Bank().IsGrouped(id) && (!Usable || Usable(id)); };
    return {.Content = GetNodeQuestionIDs(Course, unit, NodeScope::WithDescendants, wanted),
            .Header1 = {.Left = StandardPathLabels(Course, unit).value(0), .Right = u"GROUP QUESTIONS"_qs},
            .Section = {.Name = u"Group Questions"_qs}};
}

CataloguePart CataloguePlanner::UserMade() const {
    // A custom course takes in ids from 0 up, any other only those from the start of the user-made
    // range.
    const int first = Course.Settings().Flag(u"CustomCourse"_qs, false) ? 0 : kUserMadeIdRange.First;
    std::vector<QuestionId> questions;
    for (const QuestionHeadRow& question : Course.QuestionHeads().Rows(QuestionHeadRow::ById)) {
        if (question.Id.Number() >= first && !IsReservedInstructionId(question.Id))
            questions.push_back(question.Id);
    }
    return {.Content = std::move(questions), .Header1 = {.Left = u"User-made Questions"_qs}};
}

std::vector<CataloguePart> CataloguePlanner::Suite(StandardKey start, CatalogueGroups groups,
                                                   std::optional<CatalogueSection> first) const {
    start.Node = GetFirstLeafNode(Course, start);
    // Given a first section, the start's unit counts as already begun, so its numbers carry on and
    // it gets no group part. Without one the key is blank, and the first subtopic found begins a
    // unit.
    StandardKey unit = first ? UnitOf(Course, start) : StandardKey();
    CatalogueSection section = first.value_or(CatalogueSection());

    std::vector<CataloguePart> parts;
    for (const StandardKey node : SubtopicsFrom(Course, start, Usable)) {
        if (const StandardKey itsUnit = UnitOf(Course, node); itsUnit != unit) {
            unit = itsUnit;
            // The subtopic count starts over with each unit: {2, 5} is followed by {3, 1}.
            section = {section.Unit + 1, 1};
            if (groups == CatalogueGroups::LeftOut)
                parts.emplace_back(UnitGroups(node)).Section.Unit = section.Unit;
        }
        if (std::optional<CataloguePart> part = Subtopic(node))
            parts.emplace_back(std::move(*part)).Section = section;
        ++section.Subtopic;
    }
    return parts;
}
