/*
 * Fills a quiz board in two steps, first choosing random topics for the columns and then drawing
 * questions into the places under them. The second step reads the topics that the first has left
 * in the columns, so the order of the calls matters. Every RandomSource gets a fixed seed, which
 * makes a failing run repeatable.
 */
#include "game/storage/board_filling.h"

#include <gmock/gmock.h>

#include <set>

#include "platform/system/random_source.h"
#include "support/test_installation.h"
#include "trees/tree_nodes.h"

namespace {

TEST(BoardFillingTest, RandomTopicsAndQuestionsFillTheBoard) {
    const TestInstallation place;
    const CourseDatabase& course = place.Course();
    const StringCipher& cipher = place.Home().Cipher();
    RandomSource random(11);
    Board board;
    ASSERT_TRUE(FillRandomCategories(course, board, 1, {}, u"Science"_qs, cipher, random));
    std::set<int> topics;
    for (const Category& column : board.Columns) {
        if (column.Topic.Node != 0) {
            topics.insert(column.Topic.Node);
            EXPECT_FALSE(column.Title.isEmpty());
        }
    }
    // The set drops duplicates, so the sizes agree only if no two columns share a topic.
    EXPECT_EQ(int(topics.size()), board.CategoryCount());
    ASSERT_GE(board.CategoryCount(), 1);

    int reported = 0;
    // An empty string means success; otherwise the result is the text to show. The last progress
    // report must reach the total, 15 places for three categories.
    EXPECT_EQ(FillBlankPlaces(course, board, {}, random,
                              [&](int done, int total) {
                                  reported = done;
                                  EXPECT_EQ(total, board.CategoryCount() * 5);
                              }),
              QString());
    EXPECT_EQ(reported, board.CategoryCount() * 5);
    std::set<QuestionId> ids;
    for (int c = 0; c < board.CategoryCount(); ++c) {
        for (const BoardSlot& slot : board.Columns[c].Slots)
            ids.insert(slot.Question.Id);
    }
    EXPECT_EQ(int(ids.size()), board.CategoryCount() * 5) << "no question twice";

    SetRandomBonusPlaces(board, 2, random);
    int bonus = 0;
    for (const Category& column : board.Columns) {
        for (const BoardSlot& slot : column.Slots)
            bonus += slot.Bonus;
    }
    EXPECT_EQ(bonus, 2);

    // A topic that nothing is filed under cannot fill its column.
    Board thin;
    thin.Columns[0] = {.Title = u"Empty topic"_qs, .Topic = {1, 8888}};
    EXPECT_EQ(FillBlankPlaces(course, thin, {}, random),
              u"The category Empty topic does not have enough multiple choice questions. Please choose a different "
              "category, or choose to allow free response questions.");
    // Failure to find topics is told by the false return, not by a message.
    EXPECT_FALSE(FillRandomCategories(course, thin, 77, {}, u"Science"_qs, cipher, random));
}

TEST(BoardFillingTest, NoRandomTopicLiesUnderAnotherSoEveryBoardFills) {
    const TestInstallation place;
    const CourseDatabase& course = place.Course();
    for (quint32 seed = 1; seed <= 40; ++seed) {
        RandomSource random(seed);
        Board board;
        ASSERT_TRUE(FillRandomCategories(course, board, 1, {}, u"Science"_qs, place.Home().Cipher(), random));
        for (int a = 0; a < board.CategoryCount(); ++a) {
            // Both orders of each pair are tried, because being under a topic works in one
            // direction only. With nested topics, two columns could compete for the same questions
            // and one might run short.
            for (int b = 0; b < board.CategoryCount(); ++b) {
                if (a != b) {
                    EXPECT_FALSE(IsNodeUnder(course, board.Columns[a].Topic, board.Columns[b].Topic)) << seed;
                }
            }
        }
        EXPECT_EQ(FillBlankPlaces(course, board, {}, random), QString()) << seed;
    }
}

}  // namespace
