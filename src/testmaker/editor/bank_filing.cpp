/*
 * Lists the bank's questions by group with a shade for each, and regroups or archives many at
 * once. ListByGroups takes its groups from ReadGroups and gives out the shades in one pass. Both
 * writing functions hold a single batch around their changes, so Commit must stay behind the loop.
 */
#include "testmaker/editor/bank_filing.h"

#include "database/course_database.h"
#include "trees/classifications.h"
#include "trees/tree_nodes.h"

namespace {

using QuestionGroup = std::vector<GroupingLine>;

std::vector<QuestionGroup> ReadGroups(const CourseDatabase& course) {
    std::vector<QuestionGroup> groups;
    std::unordered_map<DescriptionId, size_t> places;
    for (const QuestionHeadRow& head : course.QuestionHeads().Rows()) {
        // A place equal to groups.size() means a new group. A question without a group gets one to
        // itself; for a known group try_emplace gives back the old place. Heads 1 (A), 2 (blank)
        // and 3 (A) become {1, 3} and {2}.
        const size_t place =
            head.Group.IsBlank() ? groups.size() : places.try_emplace(head.Group, groups.size()).first->second;
        if (place == groups.size())
            groups.emplace_back();
        groups[place].push_back({head.Id, head.Group});
    }
    return groups;
}

}  // namespace

std::vector<GroupingLine> ListByGroups(const CourseDatabase& course) {
    using enum GroupingShade;
    std::unordered_set<QuestionId> archived;
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByNodeNumber, kArchiveNode))
        archived.insert(row.Question);

    std::vector<GroupingLine> lines;
    // The shade of the group before. A lone question or an archived group resets the alternation,
    // so a larger group after it starts with DarkGroup.
    GroupingShade above = None;
    for (const QuestionGroup& group : ReadGroups(course)) {
        GroupingShade shade = None;
        if (archived.contains(group.front().Question))
            shade = Archived;
        else if (group.size() > 1)
            shade = above == DarkGroup ? LightGroup : DarkGroup;
        // An archived question keeps its own shade inside a group whose first question is not
        // archived.
        for (const GroupingLine& line : group)
            lines.push_back({line.Question, line.Group, archived.contains(line.Question) ? Archived : shade});
        above = shade;
    }
    return lines;
}

void GroupQuestions(const CourseDatabase& course, const std::vector<QuestionId>& questions, DescriptionId group) {
    const Table<QuestionHeadRow> table = course.QuestionHeads();
    TableBatch batch = table.BeginBatch();
    for (const QuestionId id : questions) {
        // An id without a row is passed over, and the others are still changed.
        if (std::optional<QuestionHeadRow> head = table.Find(id)) {
            head->Group = group;
            table.Update(*head);
        }
    }
    batch.Commit();
}

void ArchiveQuestions(const CourseDatabase& course, const std::vector<QuestionId>& questions) {
    TableBatch batch = course.Classifications().BeginBatch();
    for (const QuestionId id : questions)
        SaveClassifications(course, id, {{kClassificationTree, kArchiveNode}});
    batch.Commit();
}
