/*
 * Lists the course's state trees by name and returns the ID of the one chosen. Row numbers link
 * the two: names is built in the order of trees, so a chosen row indexes trees directly.
 */
#include "testmaker/vault/ui/state_dialog.h"

#include <algorithm>

#include "common/ui/list_choice.h"
#include "database/open_course.h"
#include "trees/tree_nodes.h"

int ChooseGoalsState(QWidget* parent, const OpenCourse& course, int current) {
    const std::vector<int> trees = GetCourseStateTreeIDs(course.Folder());
    QStringList names;
    for (const int tree : trees) {
        const std::optional<StandardRow> root = course.Standards().Find(StandardRow::ByTree, tree);
        // A tree without a root still gets an entry, as a skipped one would shift all later rows.
        names.append(root ? root->Text : u"<Not Found>"_qs);
    }
    const auto found = std::ranges::find(trees, current);
    const QString prompt = u"Please select a state for printing Goals"_qs;
    const std::optional<int> row = ChooseFromList(parent,
                                                  {.Name = u"frmStateSelection"_qs,
                                                   .Title = prompt,
                                                   .Prompt = prompt,
                                                   .ListName = u"lstStates"_qs,
                                                   .OkName = u"btnOk"_qs,
                                                   .Current = found == trees.end() ? 0 : int(found - trees.begin()),
                                                   .CanCancel = false},
                                                  names);
    // With trees 12, 30 and 45 and current 30, row 1 is preselected, and choosing row 2 returns
    // 45.
    return row ? trees[static_cast<size_t>(*row)] : current;
}
