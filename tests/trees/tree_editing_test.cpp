/*
 * Edits the small course's category trees and checks the stored rows afterwards, often through
 * Children, which gives node and order pairs. In the classification tree the label typed in front
 * of a title sets the place among the siblings, while orders from 800 up belong to categories
 * without a label. Other tests cover moving, deleting, reparenting and the choice of new node ids.
 */
#include "trees/tree_editing.h"

#include "small_course.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"

namespace {

using TreeEditing = SmallCourseTest;

TEST_F(TreeEditing, TellsLabelsFromWords) {
    // The level sets the kind of label: Roman numerals at 0, digits at 1, a letter at 2. Without a
    // fitting label the number is 0 and the title stays whole, as with St., which has two letters.
    const std::tuple<QString, int, int, QString> cases[] = {
        {u"IV. Cells"_qs, 0, 4, u"Cells"_qs},     {u"iv) Cells"_qs, 0, 4, u"Cells"_qs},
        {u"12 Cells"_qs, 1, 12, u"Cells"_qs},     {u"C: Cells"_qs, 2, 3, u"Cells"_qs},
        {u"Civil War"_qs, 0, 0, u"Civil War"_qs}, {u"20th Century"_qs, 1, 0, u"20th Century"_qs},
        {u"1914: War"_qs, 1, 0, u"1914: War"_qs}, {u"St. Louis"_qs, 2, 0, u"St. Louis"_qs},
    };
    for (const auto& [title, level, number, name] : cases) {
        const NumberedTitle split = SplitStandardOrdinal(course, title, level);
        EXPECT_EQ(split.Number, number) << title.toStdString();
        EXPECT_EQ(split.Name, name);
    }
}

TEST_F(TreeEditing, TheLabelPlacesANewCategory) {
    EXPECT_EQ(TitleOfNewCategory(course, {1, 1}).Text(), u"IV. "_qs);
    EXPECT_EQ(CreateCategory(course, {1, 1}, u"IV. "_qs), std::nullopt);
    EXPECT_EQ(CreateCategory(course, {1, 1}, u"IV. Human\tbody"_qs), 20000);
    EXPECT_EQ(GetNodeText(course, {1, 20000}), u"Human body"_qs);
    EXPECT_EQ(Children({1, 1}), u"2:1 7:2 8:3 20000:4"_qs);

    // A title without a label makes the whole row of siblings unnumbered: they are renumbered from
    // 800 in their old sequence, with the new one last.
    EXPECT_EQ(CreateCategory(course, {1, 1}, u"Appendix"_qs), 20001);
    EXPECT_EQ(Children({1, 1}), u"2:800 7:801 8:802 20000:803 20001:804"_qs);
}

TEST_F(TreeEditing, RenamingFollowsTheLabel) {
    AddNode({1, 30}, 3, 27);
    EXPECT_TRUE(RenameCategory(course, {1, 30}, u"A. Beyond Z"_qs));
    EXPECT_EQ(Children({1, 3}), u"4:1 5:2 30:27"_qs);

    EXPECT_TRUE(RenameCategory(course, {1, 2}, u"V. Living things"_qs));
    EXPECT_EQ(Children({1, 1}), u"7:2 8:3 2:5"_qs);
    EXPECT_TRUE(RenameCategory(course, {1, 7}, u"Unnumbered"_qs));
    EXPECT_EQ(Children({1, 1}), u"8:800 2:801 7:802"_qs);
}

TEST_F(TreeEditing, ALongStandardKeepsItsFullText) {
    const QString wording = u"1. *Explain* "_qs + QString(287, u'x');
    EXPECT_TRUE(RenameCategory(course, {401, 2}, wording));
    EXPECT_EQ(GetNodeText(course, {401, 2}), wording.left(100) + u". . ."_qs);
    EXPECT_EQ(TitleOfCategory(course, {401, 2}).Text(), wording);
    EXPECT_FALSE(RenameCategory(course, {401, 4}, u"Earth"_qs));
    // A state standard's title has no label: with a new name, whatever it starts with, it keeps its place.
    EXPECT_TRUE(RenameCategory(course, {401, 4}, u"1 Earth: Core skills"_qs));
    EXPECT_EQ(Children({401, 1}), u"2:1 4:2"_qs);
}

TEST_F(TreeEditing, DeletingPromotesChildrenWhichCanThenBeMoved) {
    DeleteClassification(course, {1, 3}, Subcategories::Promote);
    // 4 and 5 take the place of 3 with their own orders, so 5 and 6 now share order 2. The moves
    // below have to work in spite of the tie, and they end with the orders 1, 2 and 3.
    EXPECT_EQ(Children({1, 2}), u"4:1 5:2 6:2"_qs);
    EXPECT_TRUE(IsQuestionClassified(course, QuestionId(13)));

    EXPECT_FALSE(MoveCategory(course, {1, 4}, TreeDirection::Backward));
    EXPECT_TRUE(MoveCategory(course, {1, 6}, TreeDirection::Backward));
    EXPECT_TRUE(MoveCategory(course, {1, 4}, TreeDirection::Forward));
    EXPECT_EQ(Children({1, 2}), u"6:1 4:2 5:3"_qs);

    DeleteClassification(course, {1, 2}, Subcategories::Delete);
    EXPECT_EQ(course.Standards().Rows(StandardRow::ByTree, 1).Count(), 4);
}

TEST_F(TreeEditing, ANewCategoryDoesNotInheritTheQuestionsOfADeletedOne) {
    const int deleted = CreateCategory(course, {1, 7}, u"1. Old"_qs).value();
    SaveClassifications(course, QuestionId(11), {{1, deleted}});
    DeleteClassification(course, {1, deleted}, Subcategories::Promote);
    // The id is not given out again although its category is gone. In the office edition the next
    // id follows the highest node left, 9.
    EXPECT_EQ(GetNewNodeId(course, 1), deleted + 1);

    installation.Home().SetOfficeEdition(true);
    EXPECT_EQ(GetNewNodeId(course, 1), 10);
}

TEST_F(TreeEditing, ACategoryNeverGoesUnderItself) {
    // 4 is a descendant of 2, 77 does not exist and 1 is the root, so these three are refused.
    EXPECT_FALSE(SetNodeParent(course, {1, 2}, 4));
    EXPECT_FALSE(SetNodeParent(course, {1, 2}, 77));
    EXPECT_FALSE(SetNodeParent(course, {1, 1}, 7));
    EXPECT_TRUE(SetNodeParent(course, {1, 6}, 7));
    EXPECT_EQ(Children({1, 7}), u"6:2"_qs);
}

}  // namespace
