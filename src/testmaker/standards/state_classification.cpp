/*
 * Carries the questions and activities of master-tree nodes over to the state standards mapped to
 * them, then splits the result into one database folder per state. The contents of the mapped
 * nodes are first read into memory; the course's own tables are then rewritten from that copy;
 * last, the rewritten tables are read again, grouped by tree and handed out to the folders. An
 * early return after the first stage leaves the course's classifications untouched, and one after
 * the second leaves the existing state folders as they were.
 */
#include "testmaker/standards/state_classification.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <set>

#include "database/course_database.h"
#include "database/rows/math_rows.h"
#include "platform/system/files.h"
#include "testmaker/standards/standard_map.h"

namespace {

// What one master node holds, kept in memory so that all standards mapped to the node share a
// single reading.
struct MasterNodeContent {
    std::vector<QuestionId> Questions;
    std::vector<MathActivityId> Activities;
};

std::map<int, MasterNodeContent> CollectMappedMasterNodes(const CourseDatabase& course,
                                                          const std::vector<StandardMapRow>& maps) {
    const auto activities = course.TableOf<ActivityClassificationRow>();
    std::map<int, MasterNodeContent> collected;
    std::set<int> seen;
    for (const StandardMapRow& row : maps) {
        for (const int node : MasterNodeNumbers(row.MasterNodes)) {
            // A node can stand in the lists of several standards. With the lists "12,15" and
            // "15,20", node 15 is read once; a separate set is needed because nodes found empty
            // never enter the result.
            if (!seen.insert(node).second)
                continue;
            MasterNodeContent content;
            for (const ClassificationRow& filed :
                 course.Classifications().Rows(ClassificationRow::ByKey, StandardKey{kMasterTree, node}))
                content.Questions.push_back(filed.Question);
            if (activities.Exists()) {
                for (const ActivityClassificationRow& linked :
                     activities.Rows(ActivityClassificationRow::ByNodeNumber, node)) {
                    // The lookup goes by node number alone, so links of the same number in other
                    // trees must be dropped here.
                    if (linked.Key.Tree == kMasterTree)
                        content.Activities.push_back(linked.Activity);
                }
            }
            // Empty nodes stay out, so an empty result tells the caller that there is nothing to
            // file.
            if (!content.Questions.empty() || !content.Activities.empty())
                collected.emplace(node, std::move(content));
        }
    }
    return collected;
}

void WriteStateClassifications(const CourseDatabase& course, const std::vector<StandardMapRow>& maps,
                               const std::map<int, MasterNodeContent>& collected, const GenerationProgress& progress) {
    const auto questions = course.Classifications();
    const auto activities = course.TableOf<ActivityClassificationRow>();
    // Works on a copy of the rows, because the loop deletes from the table it would otherwise be
    // walking. Only trees numbered above the classification tree are cleared.
    for (const ClassificationRow& row : questions.Rows().ToVector()) {
        if (row.Key.Tree > kClassificationTree)
            questions.Delete(row);
    }
    questions.Pack();
    TableBatch batch = questions.BeginBatch();
    int done = 0;
    for (const StandardMapRow& map : maps) {
        // This stage covers 33 to 66 percent: four rows report 33, 41, 49 and 57. The division
        // cannot be by zero, since the loop runs only when there are rows.
        progress(33 + 33 * done++ / int(maps.size()));
        for (const int node : MasterNodeNumbers(map.MasterNodes)) {
            const auto found = collected.find(node);
            if (found == collected.end())
                continue;
            for (const MathActivityId activity : found->second.Activities) {
                // Activity links are not cleared beforehand as the question rows are, so one from
                // an earlier run may still be there.
                const bool present = std::ranges::any_of(
                    activities.Rows(ActivityClassificationRow::ByNodeNumber, map.State.Node).ToVector(),
                    [&](const ActivityClassificationRow& row) {
                        return row.Activity == activity && row.Key.Tree == map.State.Tree;
                    });
                if (!present)
                    std::ignore = activities.Append({.Activity = activity, .Key = map.State});
            }
            for (const QuestionId question : found->second.Questions) {
                // The question may already be filed under this standard through another of its
                // master nodes.
                if (!questions.Contains(ClassificationRow::ByKeyAndQuestion, map.State, question))
                    std::ignore = questions.Append({.Key = map.State, .Question = question});
            }
        }
    }
    batch.Commit();
}

}  // namespace

// Surrounding blanks are ignored here, so callers must trim the name themselves before building a
// path from it.
bool IsPlainFolderName(const QString& name) {
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !trimmed.contains(u'/') && !trimmed.contains(u'\\') && !trimmed.contains(u"..");
}

GenerationResult GenerateStateClassifications(const CourseDatabase& course, const StateNumbers& states,
                                              const GenerationProgress& progress) {
    GenerationResult result;
    const std::vector<StandardMapRow> maps = StandardMap(course).Rows();
    progress(0);
    const std::map<int, MasterNodeContent> collected = CollectMappedMasterNodes(course, maps);
    if (collected.empty()) {
        result.NothingMapped = true;
        return result;
    }
    progress(33);
    WriteStateClassifications(course, maps, collected, progress);
    progress(66);

    // Reads the table afresh, so the groups hold the rows just written. Trees that are not in the
    // state list are grouped too but never looked up.
    std::map<int, std::vector<ClassificationRow>> questionGroups;
    for (const ClassificationRow& row : course.Classifications().Rows())
        questionGroups[row.Key.Tree].push_back(row);
    std::map<int, std::vector<ActivityClassificationRow>> activityGroups;
    const auto activities = course.TableOf<ActivityClassificationRow>();
    if (activities.Exists()) {
        for (const ActivityClassificationRow& row : activities.Rows())
            activityGroups[row.Key.Tree].push_back(row);
    }
    if (questionGroups.empty() && activityGroups.empty()) {
        result.NothingToDistribute = true;
        return result;
    }

    const QString stateFolder = QDir(course.Folder()).filePath(u"State StanQues"_qs);
    // Removes the whole folder, so states that no longer have any rows do not keep their old
    // tables.
    DeleteFolderTree(stateFolder);
    int done = 0;
    for (const StateNumberEntry& state : states.Entries()) {
        progress(66 + 34 * done++ / std::max<int>(1, int(states.Entries().size())));
        const auto stateQuestions = questionGroups.find(state.Tree());
        const auto stateActivities = activityGroups.find(state.Tree());
        if (stateQuestions == questionGroups.end() && stateActivities == activityGroups.end())
            continue;
        // Checked after the test for rows, so a bad name is reported only for a state that had
        // something to write.
        if (!IsPlainFolderName(state.StateName)) {
            result.RefusedStateNames.push_back(state.StateName);
            continue;
        }
        const QString folder = CreateFolderPath(QDir(stateFolder).filePath(state.StateName.trimmed()));
        // Set once a state really gets a folder, which keeps it empty when every state was skipped
        // or refused.
        result.StateFolder = stateFolder;
        const CourseDatabase target(folder, course.Options());
        if (stateActivities != activityGroups.end()) {
            const auto table = target.TableOf<ActivityClassificationRow>();
            TableBatch batch = table.BeginBatch();
            for (const ActivityClassificationRow& row : stateActivities->second)
                std::ignore = table.Append({.Activity = row.Activity, .Key = row.Key});
            batch.Commit();
        }
        if (stateQuestions != questionGroups.end()) {
            const auto table = target.Classifications();
            TableBatch batch = table.BeginBatch();
            for (const ClassificationRow& row : stateQuestions->second)
                std::ignore = table.Append({.Key = row.Key, .Question = row.Question});
            batch.Commit();
        }
        target.CloseTables();
    }
    progress(100);
    return result;
}
