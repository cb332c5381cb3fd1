/*
 * Finds categories of the sample course by the number of questions they hold, so that tests need
 * not name fixed ones.
 */
#include "game/chooser/chooser_fixture.h"

#include "database/rows/tree_rows.h"
#include "trees/node_questions.h"

std::optional<StandardKey> ChooserFixture::CategoryWith(int low, int high, const QuestionTest& usable) const {
    for (const StandardRow& row : place_.Course().Standards().Rows()) {
        if (row.Key.Tree != 1 || row.Key.Node < 2)
            continue;
        // Both bounds count as a match, and the first fitting row wins, so equal arguments give
        // the same category.
        const int count = CountNodeQuestions(place_.Course(), row.Key, NodeScope::Own, usable);
        if (count >= low && count <= high)
            return row.Key;
    }
    return std::nullopt;
}

std::vector<QuestionId> ChooserFixture::OwnQuestions(StandardKey node, const QuestionTest& usable) const {
    return CollectNodeQuestionIDs(place_.Course(), node, {.Scope = NodeScope::Own, .Usable = usable});
}
