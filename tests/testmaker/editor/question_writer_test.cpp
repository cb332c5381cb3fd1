#include "exams/question_writer.h"

#include "database/database_error.h"
#include "database/signed_on_user.h"
#include "editor_course.h"
#include "questions/media/course_pictures.h"
#include "support/faulty_file_system.h"
#include "support/test_installation.h"

namespace {

class QuestionWriterTest : public testing::Test {
protected:
    QuestionDraft Stored(int id) { return LoadDraft(course, QuestionId(id)).value(); }

    static QuestionDraft NewDraft() {
        QuestionDraft draft{.Standards = {{1, 3}}, .NewDescriptionPicture = PictureOf(Qt::red)};
        draft.Content.Text = u"What is shown?"_qs;
        draft.Content.Type = QuestionType::FillIn;
        return draft;
    }

    auto RowCounts() {
        return std::array{course.Questions().Rows().Count(), course.QuestionTypes().Rows().Count(),
                          course.Descriptions().Rows().Count(), course.Classifications().Rows().Count(),
                          course.ExamQuestions().Rows().Count()};
    }

    auto PictureFiles() { return FolderDigest(course.Folder(), {u"00*"_qs}); }

    TestInstallation installation{kEditorCourse};
    const OpenCourse& course = installation.Course();
    const SignedOnUser teacher{.Id = UserId(7)};
    const SignedOnUser administrator{.Id = UserId(1), .IsAdministrator = true};
};

TEST_F(QuestionWriterTest, ANewQuestionGetsAllItsRowsAndPictures) {
    const ExamId exam = StoreExam(course, teacher.Id, {{1}, {1}});
    WriteFileBytes(course.Folder() + u"/0020001.GIF"_qs, "a picture inside some text");
    QuestionDraft draft = NewDraft();
    draft.Content.Answers[0].Text = u"A square  \r\n"_qs;
    draft.NewAnswerPictures[1] = PictureOf(Qt::blue);

    const QuestionDraft saved =
        WriteQuestion(course, teacher, draft, {.ExamPlace = ExamQuestionRow{.Exam = exam, .Number = 2, .Version = 1}});
    EXPECT_EQ(saved, Stored(20000));
    EXPECT_EQ(saved.Content.Answers[0].Text, u"A square"_qs);
    EXPECT_EQ(saved.Content.Author, teacher.Id);
    EXPECT_EQ(saved.Content.Description.Picture, PictureId(20002));
    EXPECT_EQ(saved.AnswerImage(1, CoursePictures(course)).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(ExamText(course, exam, 0), u"1:1"_qs);
    EXPECT_EQ(ExamText(course, exam, 1), u"1:1 2:20000"_qs);
}

TEST_F(QuestionWriterTest, PictureFilesGoOnlyWhenNothingShowsThem) {
    QuestionDraft first = NewDraft();
    first.NewDescriptionPicture->Files[u".equ"_qs] = "x^2";
    first = WriteQuestion(course, teacher, first);
    first.NewDescriptionPicture = PictureOf(Qt::green);

    QuestionDraft copy = first;
    copy.BecomeCopy();
    copy.LeaveGroup();
    WriteQuestion(course, teacher, copy);
    EXPECT_EQ(Stored(20000).DescriptionImage(CoursePictures(course)).pixelColor(0, 0), QColor(Qt::red));

    first = WriteQuestion(course, teacher, first);
    EXPECT_EQ(first.DescriptionImage(CoursePictures(course)).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(PictureFiles().size(), 2u) << "the equation went with the old picture";

    first.Content.Description.Picture = {};
    first.DiscardedPictures = {PictureId(20001), PictureId(20002)};
    WriteQuestion(course, teacher, first);
    EXPECT_THAT(PictureFiles(), testing::ElementsAre(testing::Key(u"0020002.GIF"_qs)));
}

TEST_F(QuestionWriterTest, ProvidedQuestionsAndTheirPassageAreProtected) {
    QuestionDraft joining = GroupDraft(Stored(1).Content);
    EXPECT_EQ(WriteQuestion(course, teacher, joining).Content.Group, Stored(1).Content.Group);

    joining.Content.Description.Text = u"another table."_qs;
    EXPECT_THROW(WriteQuestion(course, teacher, joining), Failure);
    EXPECT_THROW(WriteQuestion(course, teacher, Stored(3)), Failure);
    EXPECT_EQ(Stored(2).Content.Description.Text, u"the table of elements."_qs);

    WriteQuestion(course, administrator, joining);
    EXPECT_EQ(Stored(2).Content.Description.Text, u"another table."_qs);
}

TEST_F(QuestionWriterTest, AnAddedAnswerShowsInSavedExams) {
    const ExamStore store(course);
    const ExamId exam = store.Create({.Name = u"Quiz"_qs}, {{.Question = QuestionId(3), .AnswerOrder = u"312"_qs}});
    QuestionDraft draft = Stored(3);
    draft.Content.Answers[3].Text = u"Ice"_qs;
    WriteQuestion(course, administrator, draft);
    EXPECT_EQ(store.Read(exam, 0).Entries.at(0).AnswerOrder, u"3124"_qs);
}

TEST_F(QuestionWriterTest, GroupsWithAQuestionThatHadNoDescription) {
    QuestionHeadRow head = course.QuestionHeads().Find(QuestionId(5)).value();
    head.Group = {};
    course.QuestionHeads().Update(head);
    const QuestionDraft saved = WriteQuestion(course, teacher, GroupDraft(Stored(5).Content));
    EXPECT_THAT(course.Bank().GroupMembers(saved.Content.Group), testing::SizeIs(2));
}

TEST_F(QuestionWriterTest, ALockedTableOrFullRangeChangesNothingAndHoldsNoLock) {
    DatabaseSettings impatient(installation.Home());
    impatient.Engine.LockWait = std::chrono::milliseconds(20);
    const CourseDatabase other(course.Folder(), impatient);
    const auto before = RowCounts();
    {
        const TableBatch lock = course.Classifications().BeginBatch();
        EXPECT_THROW(WriteQuestion(other, teacher, NewDraft()), DatabaseError);
    }
    EXPECT_THROW(WriteQuestion(other, teacher, NewDraft(), {.Range = IdRange{1, 6}}), DatabaseError);
    EXPECT_EQ(RowCounts(), before);
    EXPECT_THAT(PictureFiles(), testing::IsEmpty());
    WriteQuestion(course, teacher, NewDraft());
}

TEST_F(QuestionWriterTest, AFailedWriteAtAnyStepLeavesNoHalfQuestion) {
    const ExamQuestionRow place{.Exam = StoreExam(course, teacher.Id, {{1}}), .Number = 2};
    QuestionDraft changed = WriteQuestion(course, teacher, NewDraft());
    const QuestionDraft original = changed;
    changed.Content.Text = changed.Content.Description.Text = u"Changed"_qs;
    changed.Standards = {{1, 2}};
    changed.NewDescriptionPicture = PictureOf(Qt::green);

    FaultyFileSystem files;
    DatabaseSettings settings(installation.Home());
    settings.Engine.Files = &files;
    for (const QuestionDraft& draft : {NewDraft(), changed}) {
        auto rows = RowCounts();
        auto pictures = PictureFiles();
        QuestionDraft before = original;
        for (int step = 0;; ++step) {
            const CourseDatabase faulty(course.Folder(), settings);
            files.FailAt(step, FaultyFileSystem::Fault::Once);
            try {
                WriteQuestion(faulty, teacher, draft, {.ExamPlace = place});
                if (!files.HasFailed()) {
                    EXPECT_GE(step, 8);
                    break;
                }
                // The step failed after a table's commit, which its journal makes good: the question is whole, and
                // the later steps start from it.
                EXPECT_EQ(Stored(20000).Content.Text,
                          draft.Content.Text == u"Changed"_qs ? u"Changed"_qs : original.Content.Text);
                rows = RowCounts();
                pictures = PictureFiles();
                before = Stored(20000);
            } catch (const Failure&) {
                ASSERT_EQ(RowCounts(), rows) << step;
                ASSERT_EQ(PictureFiles(), pictures) << step;
                ASSERT_EQ(Stored(20000), before) << step;
            }
        }
        files.Heal();
    }
    EXPECT_EQ(Stored(20000).Content.Text, u"Changed"_qs);
}

TEST(QuestionDraft, NeverProposesATypeThatWouldReplaceTheAnswers) {
    using enum QuestionType;
    const std::tuple<QuestionType, QStringList, QuestionType> cases[] = {
        {NotClassified, {}, NotClassified},
        {NotClassified, {u"Trout"_qs}, ShortAnswer},
        {MultipleChoice, {u"true"_qs, u"False "_qs}, TrueFalse},
        {MultipleChoice, {u"4"_qs, u"5"_qs}, MultipleChoice},
        {ExtendedResponse, {u"A model answer"_qs}, ExtendedResponse},
    };
    for (const auto& [type, answers, expected] : cases) {
        Question question;
        question.Type = type;
        for (int index = 0; index < answers.size(); ++index)
            question.Answers[index].Text = answers[index];
        EXPECT_EQ(GuessQuestionType(question), expected) << answers.join(u'|').toStdString();
    }
}

}  // namespace
