/*
 * Runs ClassifyOneByOne over a list of questions with scripted answers and checks what it settles,
 * flags, counts as left and stores.
 */
#include "testmaker/standards/classification_walk.h"

#include <gmock/gmock.h>

#include "support/test_installation.h"

namespace {

using testing::ElementsAre;

TEST(ClassificationWalkTest, EachAnswerTakesEffectAtOnceAlsoForLargeIds) {
    const TestInstallation installed(
        u"tree: 1 All\n# 2 Unit\nquestion: 1 A\nquestion: 2 B\nquestion: 3 C\n"
        "question: 4 D\nquestion: 40000 E\n"_qs);
    // Neither 70000 nor question 40000 fits a signed 16-bit number, so a narrower type on the way
    // would lose them.
    const StandardKey node{401, 70000};
    // There is no answer for 99 or 4, and at() would throw if asked: 99 is not in the course and
    // is passed over, and 4 comes after the cancel.
    const std::map<int, ClassifyAnswer> answers{{40000, ClassifyAnswer::Classify},
                                                {1, ClassifyAnswer::Leave},
                                                {2, ClassifyAnswer::Flag},
                                                {3, ClassifyAnswer::Cancel}};
    const std::vector<int> numbers{40000, 99, 1, 2, 3, 4};
    FlaggedQuestions flagged;

    const ClassificationWalk walk =
        ClassifyOneByOne(installed.Course(), node, std::vector<QuestionId>(numbers.begin(), numbers.end()), flagged,
                         [&](QuestionId id) { return answers.at(id.Number()); });
    EXPECT_THAT(walk.Settled, ElementsAre(QuestionId(40000), QuestionId(2)));
    EXPECT_EQ(walk.LeftCount, 1);
    EXPECT_TRUE(walk.Cancelled);
    EXPECT_THAT(flagged.Ids(), ElementsAre(QuestionId(2)));
    EXPECT_EQ(installed.Course().Classifications().Find(ClassificationRow::ByKey, node)->Question, QuestionId(40000));
}

}  // namespace
