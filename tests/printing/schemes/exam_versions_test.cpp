/*
 * Arranges chosen questions by the category tree and checks their order, the printed headings and
 * the place of an unclassified question.
 */
#include "printing/schemes/exam_versions.h"

#include <gmock/gmock.h>

#include "support/exam_fixture.h"
#include "support/test_print.h"
#include "trees/classifications.h"

TEST(ArrangeByCategoriesTest, FollowsTheTreeAndPutsTheUnclassifiedLast) {
    TestPrint print(
        uR"(tree: 1 Science
# 9 Cells
question: 1 One?
question: 2 Two?
# 3 Rocks
question: 3 Three?
question: 4 Four?
question: 5 Five?
)"_qs);
    DeleteQuestionClassifications(print.Course(), QuestionId(5));
    print.Choose({5, 4, 2, 3, 1});
    ArrangeQuestionsByStandards(print.Course(), print.Request, kClassificationTree, false);

    // Chosen as 5, 4, 2, 3, 1: Cells gets 2, 1 and Rocks gets 4, 3, so the chosen order holds
    // within a category.
    EXPECT_THAT(ExamFixture::IdsOf(print.Request.Entries), testing::ElementsAre(2, 1, 4, 3, 5));
    EXPECT_EQ(FlatText(print.LayOut().Document).count(u"Rocks"_qs), 1);
    EXPECT_TRUE(print.Request.Headings.at(QuestionId(5)).contains(u"Not Classified"));
}
