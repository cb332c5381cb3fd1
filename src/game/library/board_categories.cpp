/*
 * Works out whether a board column's topic holds enough questions, and words the answer for the
 * teacher. QuestionsNeeded sets the demand; TopicShortage compares the count of questions under
 * the topic with it and picks the message.
 */
#include "game/library/board_categories.h"

#include <algorithm>

#include "trees/node_questions.h"
#include "trees/tree_nodes.h"

namespace {

const Category& ColumnOf(const Board& board, int column) {
    return board.Columns.at(static_cast<size_t>(column - 1));
}

bool HasTopic(const Category& column) {
    return column.Topic.Node != 0;
}

QString CountOf(int count) {
    return count == 1 ? u"1 question"_qs : u"%1 questions"_qs.arg(count);
}

}  // namespace

int QuestionsNeeded(const CourseDatabase& course, const Board& board, int column) {
    const Category& own = ColumnOf(board, column);
    int others = 0;
    for (int i = 1; i <= 5; ++i) {
        const Category& other = ColumnOf(board, i);
        // Only the same topic or one above counts, not one below. With two such columns the need
        // is 5 * (1 + 2) = 15; a column without a topic needs 5.
        if (i != column && HasTopic(other) && HasTopic(own) && IsNodeUnder(course, own.Topic, other.Topic))
            ++others;
    }
    return 5 * (1 + others);
}

std::optional<QString> TopicShortage(const CourseDatabase& course, const Board& board, int column) {
    const Category& own = ColumnOf(board, column);
    const int need = QuestionsNeeded(course, board, column);
    const int have = CountNodeQuestions(course, own.Topic, NodeScope::WithDescendants, {}, need);
    if (have >= 5 && have >= need)
        return std::nullopt;
    const QString start =
        u"Category %1, %2, only has %3 to choose from, "_qs.arg(column).arg(own.Title.trimmed(), CountOf(have));
    // Below 5 the topic fails on its own. Having 7 with a need of 10 passes this test and gets the
    // text about the other categories.
    if (have < 5)
        return start + u"but a game category will require 5 questions.  Please choose a more general topic."_qs;
    return start +
           u"but this game category requires a total of %1 questions due to other categories that are also "
           "drawing questions from this topic.  Please choose a more general topic."_qs.arg(need);
}

int FilledPlaces(const Category& column) {
    return static_cast<int>(
        std::ranges::count_if(column.Slots, [](const BoardSlot& slot) { return !slot.Question.IsBlank(); }));
}

QString PlacesText(const Category& column) {
    // Without a topic the text is empty even if places hold questions.
    return HasTopic(column) ? u"(%1/5)"_qs.arg(FilledPlaces(column)) : QString();
}
