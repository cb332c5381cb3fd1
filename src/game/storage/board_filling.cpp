/*
 * Sets up a question board in steps that build on each other: topics are bound to columns, blank
 * places then draw questions from their column's topic, and bonus marks go to places picked at
 * random. Each step changes the caller's Board in place. Topics have to come first, because a
 * column's bound topic decides which questions can fill it.
 */
#include "game/storage/board_filling.h"

#include <set>

#include "game/model/board_columns.h"
#include "platform/system/random_source.h"
#include "trees/tree_nodes.h"

namespace {

// Serves both as the number of usable questions a topic must hold and as the places counted per
// column in the progress total, so it has to match the slots a column has.
constexpr int kPlaces = 5;
constexpr int kMaxDepth = 15;
// The quick-test node and the other special nodes are never offered as topics.
constexpr int kFirstReservedNode = 996;
constexpr int kLastReservedNode = 999;

}  // namespace

void SetCategoryTopic(const CourseDatabase& course, Category& column, StandardKey topic, const QString& courseName,
                      const StringCipher& cipher) {
    column.Topic = topic;
    if (topic.Node < 2) {
        column.Title = courseName;
        return;
    }
    // When the node is not found, the column keeps its former heading although its topic has
    // already changed.
    if (const std::optional<StandardRow> node = FindNode(course, topic))
        column.Title = NormalizeCategoryTitle(node->Text, cipher);
}

bool FillRandomCategories(const CourseDatabase& course, Board& board, int tree, const QuestionTest& usable,
                          const QString& courseName, const StringCipher& cipher, RandomSource& random) {
    // Topics are taken from one depth of the tree, so that no topic lies under another: a topic and one of its
    // subtopics would draw on the same questions, and the second column could then run short.
    std::vector<int> topics;
    std::vector<int> level{1};
    for (int depth = 1; depth <= kMaxDepth && !level.empty(); ++depth) {
        std::vector<int> below;
        std::vector<int> usableHere;
        for (const int parent : level) {
            for (const int node : GetChildNodes(course, {tree, parent})) {
                // A skipped node does not enter `below` either, so its whole subtree stays out of
                // the search.
                if (node == 0 || (node >= kFirstReservedNode && node <= kLastReservedNode))
                    continue;
                below.push_back(node);
                if (CountNodeQuestions(course, {tree, node}, NodeScope::WithDescendants, usable, kPlaces) >= kPlaces)
                    usableHere.push_back(node);
            }
        }
        // Strictly more topics are needed to replace an earlier depth, so a tie keeps the broader
        // ones: with 2, 4 and 4 usable topics at depths 1 to 3, depth 2 wins.
        if (usableHere.size() > topics.size())
            topics = std::move(usableHere);
        if (int(topics.size()) >= int(board.Columns.size()))
            break;
        level = std::move(below);
    }
    if (topics.empty())
        return false;
    random.Shuffle(topics);
    for (size_t c = 0; c < board.Columns.size(); ++c) {
        board.Columns[c] = {};
        if (c < topics.size())
            SetCategoryTopic(course, board.Columns[c], {tree, topics[c]}, courseName, cipher);
    }
    return true;
}

QString FillBlankPlaces(const CourseDatabase& course, Board& board, const QuestionTest& usable, RandomSource& random,
                        const FillProgress& progress) {
    // Covers all columns before anything is drawn, so a question already placed further right is
    // not drawn for a column to its left.
    std::set<QuestionId> used;
    for (const Category& column : board.Columns) {
        for (const BoardSlot& slot : column.Slots) {
            if (!slot.Question.IsBlank())
                used.insert(slot.Question.Id);
        }
    }
    const int total = board.CategoryCount() * kPlaces;
    int done = 0;
    QString shortOf;
    for (int c = 0; c < board.CategoryCount(); ++c) {
        Category& column = board.Columns[c];
        std::vector<QuestionId> candidates =
            GetNodeQuestionIDs(course, column.Topic, NodeScope::WithDescendants, usable);
        std::erase_if(candidates, [&](QuestionId id) { return used.contains(id); });
        random.Shuffle(candidates);
        for (BoardSlot& slot : column.Slots) {
            if (slot.Question.IsBlank()) {
                if (candidates.empty()) {
                    if (shortOf.isEmpty())
                        shortOf = column.Title;
                    // Skips the progress call, so a run that falls short ends below the total: two
                    // columns with three places left blank stop at 7 of 10. Places that were
                    // already filled do count.
                    continue;
                }
                slot.Question = {.Id = candidates.back()};
                used.insert(candidates.back());
                candidates.pop_back();
            }
            if (progress)
                progress(++done, total);
        }
    }
    if (shortOf.isEmpty())
        return {};
    return u"The category "_qs + shortOf +
           u" does not have enough multiple choice questions. Please choose a different category, or choose to "
           "allow free response questions."_qs;
}

void SetRandomBonusPlaces(Board& board, int count, RandomSource& random) {
    std::vector<BoardSlot*> places;
    for (int c = 0; c < board.CategoryCount(); ++c) {
        for (BoardSlot& slot : board.Columns[c].Slots) {
            slot.Bonus = 0;
            places.push_back(&slot);
        }
    }
    random.Shuffle(places);
    // A count above the number of places marks them all; zero or less marks none.
    for (int n = 0; n < count && n < int(places.size()); ++n)
        places[n]->Bonus = 1;
}
