/*
 * Checks what happens to stored exams and to the bank when questions are deleted, renumbered,
 * inserted, filed or grouped. Course calls and an EditList change the stored data, and ExamText
 * reads it back as pairs of printed number and question id, so "4:5 5:6" means that question 5 is
 * printed as number 4. An exam may hold several versions of the same questions, which is why many
 * checks read versions 0 and 1 separately.
 */
#include "editor_course.h"
#include "exams/picture_reference.h"
#include "support/driven_clock.h"
#include "support/test_installation.h"
#include "testmaker/editor/bank_filing.h"
#include "testmaker/editor/edit_list.h"
#include "testmaker/editor/question_removal.h"
#include "testmaker/vault/exam_classification.h"
#include "trees/classifications.h"

using testing::ElementsAre;

namespace {

// The fields are initialised from top to bottom, and context refers to the four declared just
// above it, so it has to stay last.
class ExamLinksTest : public testing::Test {
protected:
    EditList ListOf(ExamId id, int version = 0) {
        return {context, context.Store().Read(id, version).Entries, ExamVersionId{id, version}};
    }

    TestInstallation installation{kEditorCourse};
    const OpenCourse& course = installation.Course();
    const SignedOnUser teacher{.Id = UserId(7)};
    CurrentExam exam;
    DrivenClock clock;
    ExamContext context{course, teacher, exam, clock};
};

TEST_F(ExamLinksTest, EachVersionIsRenumberedOnItsOwn) {
    const ExamId id = StoreExam(course, teacher.Id, {{3, 5, 6}, {6, 3, 5}}, 4);
    // Numbering starts at 4 here. Without question 3 the rest close up from 4 again, in the order
    // of their own version.
    DeleteFromExam(course, QuestionId(3), id);
    EXPECT_EQ(ExamText(course, id, 0), u"4:5 5:6"_qs);
    EXPECT_EQ(ExamText(course, id, 1), u"4:6 5:5"_qs);
}

TEST_F(ExamLinksTest, ATeacherDeletesOnlyWhatNobodyElseNeeds) {
    const ExamId own = StoreExam(course, teacher.Id, {{5, 6, 3}});
    const ExamId colleagues = StoreExam(course, UserId(8), {{6}});
    EXPECT_EQ(DeleteFromBank(course, teacher, QuestionId(3)), Removal::Refused);
    EXPECT_EQ(DeleteFromBank(course, teacher, QuestionId(5)), Removal::Deleted);
    // A colleague's exam still uses question 6, so it is exiled and stays in that exam, while
    // question 5 goes altogether.
    EXPECT_EQ(DeleteFromBank(course, teacher, QuestionId(6)), Removal::Exiled);
    EXPECT_FALSE(course.Bank().Contains(QuestionId(5)));
    EXPECT_TRUE(context.IsExiled(QuestionId(6)));
    EXPECT_EQ(ExamText(course, own), u"1:3"_qs);
    EXPECT_EQ(ExamText(course, colleagues), u"1:6"_qs);

    // An administrator's deletion reaches into the colleague's exam too and leaves it empty.
    EXPECT_EQ(DeleteFromBank(course, {.IsAdministrator = true}, QuestionId(6)), Removal::Deleted);
    EXPECT_EQ(ExamText(course, colleagues), u""_qs);
}

TEST_F(ExamLinksTest, RenumberingGoesByPrintedNumbersAndKeepsToItsVersion) {
    const ExamId id = StoreExam(course, teacher.Id, {{4, 3, 5, 6}, {4, 3, 5, 6}});
    EditList list = ListOf(id, 1);
    list.MoveTo(3);
    list.Renumber(1);
    // Questions 6 and 3 have traded places, and the list's index has followed question 6 from 3 to
    // 1.
    EXPECT_EQ(ExamText(course, id, 1), u"1:4 2:6 3:5 4:3"_qs);
    EXPECT_EQ(ExamText(course, id, 0), u"1:4 2:3 3:5 4:6"_qs);
    EXPECT_EQ(list.Index(), 1);
    list.Renumber(9);
    EXPECT_EQ(list.DisplayNumber(list.Index()), 9);

    exam.AddAll({QuestionId(1), QuestionId(2), QuestionId(3), QuestionId(5)}, course.Bank());
    SwapWithNumber(exam, QuestionId(5), 1);
    SwapWithNumber(exam, QuestionId(1), 4);
    EXPECT_THAT(exam.QuestionIds(), ElementsAre(QuestionId(5), QuestionId(3), QuestionId(2), QuestionId(1)));
}

TEST_F(ExamLinksTest, AQuestionFromTheBankTakesTheNumberOfItsPlace) {
    EditList list = ListOf(StoreExam(course, teacher.Id, {}));
    for (const int id : {3, 5})
        EXPECT_EQ(list.InsertFromBank(QuestionId(id)), AddToListResult::Added);
    list.MoveTo(0);
    EXPECT_EQ(list.InsertFromBank(QuestionId(6)), AddToListResult::Added);
    EXPECT_EQ(list.Current(), QuestionId(6));
    EXPECT_EQ(list.DisplayNumber(1), 2);
    // Question 5 was added second, and the later insertion before it pushes its number to 3.
    EXPECT_EQ(list.DisplayNumber(*list.IndexOf(QuestionId(5))), 3);
}

TEST_F(ExamLinksTest, FilesAnExamsQuestionsOnce) {
    EXPECT_FALSE(ClassifyExamQuestions(course, StoreExam(course, teacher.Id, {}), {1, 2}));
    const ExamId id = StoreExam(course, teacher.Id, {{3, 5}, {5, 3}});
    EXPECT_TRUE(ClassifyExamQuestions(course, id, {1, 2}));
    EXPECT_TRUE(ClassifyExamQuestions(course, id, {1, 3}));
    // Question 5 stands in both versions yet gets one entry per filing, with the later filing
    // first.
    EXPECT_THAT(GetQuestionStandards(course, QuestionId(5)), ElementsAre(StandardKey{1, 3}, StandardKey{1, 2}));
}

TEST_F(ExamLinksTest, GroupsAreListedTogetherInAlternatingShades) {
    using enum GroupingShade;
    const auto line = [](int id, GroupingShade shade) { return testing::FieldsAre(QuestionId(id), testing::_, shade); };
    GroupQuestions(course, {QuestionId(6)}, course.Bank().GroupOf(QuestionId(3)));
    // The repeated id must still give a single archived line.
    ArchiveQuestions(course, {QuestionId(5), QuestionId(5)});
    EXPECT_THAT(ListByGroups(course), ElementsAre(line(1, DarkGroup), line(2, DarkGroup), line(3, LightGroup),
                                                  line(6, LightGroup), line(4, None), line(5, Archived)));
}

TEST(PictureReference, IsDigitsOnly) {
    EXPECT_EQ(PictureReferenceAt(u"<image>0012</image>"_qs, 7), u"0012"_qs);
    // Offset 10 is the digit 1 after "../", so digits at the offset are not enough: the whole
    // content of the tag counts.
    EXPECT_EQ(PictureReferenceAt(u"<image>../12</image>"_qs, 10), u""_qs);
    EXPECT_EQ(PictureReferenceAt(u"<box>0012</box>"_qs, 6), u""_qs);
}

}  // namespace
