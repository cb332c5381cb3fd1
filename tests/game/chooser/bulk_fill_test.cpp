/*
 * Checks the calls that fill an activity's question list in bulk, run on the sample course that
 * the fixture opens. A category is found by how many questions it holds, and the expected list is
 * then built from a separate query of that category. The draw at random is not given the list: it
 * returns its questions with a message, and another call appends them.
 */
#include "game/chooser/bulk_fill.h"

#include <gmock/gmock.h>

#include "database/open_course.h"
#include "game/chooser/chooser_fixture.h"
#include "game/flow/question_checks.h"
#include "platform/system/random_source.h"
#include "trees/node_labels.h"

namespace {

using testing::ElementsAreArray;

class BulkFillTest : public testing::Test, protected ChooserFixture {
protected:
    std::vector<QuestionId> Listed() const { return TimelineQuestions(state_); }
};

TEST_F(BulkFillTest, AddingACategoryKeepsOrEmptiesTheListAndSkipsWhatTheActivityRefuses) {
    const std::optional<StandardKey> node = CategoryWith(3, 20);
    ASSERT_TRUE(node);
    const std::vector<QuestionId> own = OwnQuestions(*node);
    // The expected list below holds this question once, ahead of the category's own, so it must
    // not be one of them: 150 stands in when the category starts with 101.
    const QuestionId elsewhere(own.front().Number() == 101 ? 150 : 101);
    ASSERT_TRUE(state_.Append(own.front()) == TimelineChange::Done && state_.Append(elsewhere) == TimelineChange::Done);

    AddNodeQuestions(state_, place_.Course(), *node, {}, false);
    // The list began as own[0], elsewhere. With a category of a, b, c it becomes elsewhere, a, b,
    // c, so a is not listed twice.
    std::vector<QuestionId> expected{elsewhere};
    expected.insert(expected.end(), own.begin(), own.end());
    EXPECT_THAT(Listed(), ElementsAreArray(expected)) << "a listed question of the category moves to the end";

    // The last argument empties the list first, which is why the question from elsewhere is gone.
    AddNodeQuestions(state_, place_.Course(), *node, {}, true);
    EXPECT_THAT(Listed(), ElementsAreArray(own));

    AddNodeQuestions(state_, place_.Course(), {1, 0}, {}, true);
    EXPECT_TRUE(Listed().empty()) << "with no category chosen the list is only emptied";

    // A category of both kinds, in an activity of multiple-choice questions only.
    const QuestionKinds choiceOnly{.MultipleChoiceOnly = true};
    const QuestionTest usable = PlayableQuestions(place_.Course().Bank(), choiceOnly);
    std::optional<StandardKey> mixed;
    // Looks for a category with exactly `low` usable questions that holds more once the filter is
    // dropped. Each pass sees only the first category with that count, so a rejected one leads on
    // to the next count, up to 29.
    for (int low = 1; low < 30 && !mixed; ++low) {
        const std::optional<StandardKey> candidate = CategoryWith(low, low, usable);
        if (candidate && std::ssize(OwnQuestions(*candidate)) > low)
            mixed = candidate;
    }
    ASSERT_TRUE(mixed) << "the sample course files free-response and multiple-choice questions together";
    AddNodeQuestions(state_, place_.Course(), *mixed, usable, true);
    EXPECT_THAT(Listed(), ElementsAreArray(OwnQuestions(*mixed, usable)));
    // The comparison above filters both sides alike; this shows that the filter left something
    // out.
    EXPECT_LT(Listed().size(), OwnQuestions(*mixed).size());
}

TEST_F(BulkFillTest, ARandomDrawTakesNothingTwiceAndSaysWhenTooFewAreLeft) {
    const std::optional<StandardKey> node = CategoryWith(6, 40);
    ASSERT_TRUE(node);
    const std::vector<QuestionId> all =
        CollectNodeQuestionIDs(place_.Course(), *node, {.Scope = NodeScope::WithDescendants});
    // All but the last three count as taken, so a draw of 5 finds 3 and falls short by 2, the two
    // numbers in the message.
    const std::vector<QuestionId> taken(all.begin(), all.end() - 3);
    RandomSource random(7);
    const QString name = GetNodeText(place_.Course(), *node);

    const RandomDraw few = DrawNodeQuestions(place_.Course(), *node, 5, taken, {}, name, random);
    // The three left must all come, in whatever order the draw gives them.
    EXPECT_THAT(few.Questions, testing::UnorderedElementsAreArray(all.end() - 3, all.end()));
    EXPECT_EQ(few.Shortfall,
              u"Because of questions you have already added to your test, there are only 3 unused "
              "questions in %1.\r\n\r\n2 less questions will be added to your test."_qs.arg(name));

    const RandomDraw enough = DrawNodeQuestions(place_.Course(), *node, 2, {}, {}, name, random);
    EXPECT_EQ(enough.Questions.size(), 2u);
    EXPECT_NE(enough.Questions[0], enough.Questions[1]);
    EXPECT_TRUE(enough.Shortfall.isEmpty());
    EXPECT_TRUE(DrawNodeQuestions(place_.Course(), *node, 0, {}, {}, name, random).Questions.empty());

    // Drawn questions follow the list, whose own order stays.
    for (QuestionId question : {all[0], all[1]})
        (void)state_.Append(question);
    // The list now holds four questions; the 3 returned matches the zero-based place of the last
    // one.
    EXPECT_EQ(AppendQuestions(state_, {all[4], all[5]}), 3);
    EXPECT_THAT(Listed(), ElementsAreArray({all[0], all[1], all[4], all[5]}));
}

TEST_F(BulkFillTest, ReplacingTheTimelineKeepsTheAnswerOrdersOfWhatStays) {
    const std::optional<StandardKey> node = CategoryWith(3, 40);
    ASSERT_TRUE(node);
    const std::vector<QuestionId> own = OwnQuestions(*node);
    // The entries go into the game directly, so Restart comes before the replacement for the state
    // to take them up.
    game_.Edit(GamePart::Content)->AsSequence()->Version(1).Entries = {{.Id = own[0], .AnswerOrder = u"4321"_qs},
                                                                       {.Id = own[1], .AnswerOrder = u"2143"_qs}};
    state_.Restart();
    // own[0] goes, own[2] is new, and own[1] moves from place 1 to 0 with its "2143": an answer
    // order belongs to the question, not to the place.
    ReplaceTimeline(state_, {own[1], own[2]});
    ASSERT_EQ(state_.TimelineCount(), 2);
    EXPECT_EQ(state_.Timeline()[0].Id, own[1]);
    EXPECT_EQ(state_.Timeline()[0].AnswerOrder, u"2143"_qs);
    EXPECT_EQ(state_.Timeline()[1].Id, own[2]);
}

}  // namespace
