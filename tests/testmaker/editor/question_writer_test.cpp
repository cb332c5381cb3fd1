/*
 * Checks that WriteQuestion saves a question draft whole, with its rows, picture files and place
 * in an exam, or else changes nothing. The fixture builds a sample course for each test, which
 * saves drafts as a teacher or an administrator and then loads them again or compares row counts
 * and file digests. New questions there are numbered from 20000, and pictures draw on the same run
 * of numbers, so the numbers expected below follow from the order of the saves. The last two tests
 * need no course: they look at what DraftProblem refuses and which type GuessQuestionType
 * proposes.
 */
#include "exams/question_writer.h"

#include <set>

#include "database/database_error.h"
#include "database/import_undo.h"
#include "database/signed_on_user.h"
#include "editor_course.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "questions/media/course_pictures.h"
#include "support/each_failed_call.h"
#include "support/every_row.h"
#include "support/test_installation.h"

namespace {

class QuestionWriterTest : public testing::Test {
protected:
    // Reads the question from the course again, so a test need not rely on the draft a save
    // returned. value() throws if nothing was loaded, which fails the test.
    QuestionDraft Stored(int id) { return LoadDraft(course, QuestionId(id)).value(); }

    // Complete enough to be saved as it stands. The red picture lets a test tell it by colour from
    // a green or blue one put in later.
    static QuestionDraft NewDraft() {
        QuestionDraft draft{.Standards = {{1, 3}}, .NewDescriptionPicture = PictureOf(Qt::red)};
        draft.Content.Text = u"What is shown?"_qs;
        draft.Content.Type = QuestionType::FillIn;
        return draft;
    }

    // Counts the tables in a fixed order, so that one comparison shows whether a failed save left
    // a row behind in them.
    auto RowCounts() {
        return std::array{course.Questions().Rows().Count(), course.QuestionTypes().Rows().Count(),
                          course.Descriptions().Rows().Count(), course.Classifications().Rows().Count(),
                          course.ExamQuestions().Rows().Count()};
    }

    // A picture's number is padded to seven digits in its file name, 20001 giving 0020001.GIF, so
    // this pattern covers numbers below 100000.
    auto PictureFiles() { return FolderDigest(course.Folder(), {u"00*"_qs}); }

    // Must stay declared before course, which is a reference into it: members are initialised in
    // the order of declaration.
    TestInstallation installation{kEditorCourse};
    const OpenCourse& course = installation.Course();
    const SignedOnUser teacher{.Id = UserId(7)};
    const SignedOnUser administrator{.Id = UserId(1), .IsAdministrator = true};
};

TEST_F(QuestionWriterTest, ANewQuestionGetsAllItsRowsAndPictures) {
    // Question 1 stands in both versions. The save below names version 1, so version 0 has to keep
    // its text, 1:1.
    const ExamId exam = StoreExam(course, teacher.Id, {{1}, {1}});
    // Occupies number 20001 with a file that no picture of a question refers to. The question
    // takes 20000, so its description picture has to pass over 20001 and become 20002 instead of
    // overwriting this file.
    WriteFileBytes(course.Folder() + u"/0020001.GIF"_qs, "a picture inside some text");
    QuestionDraft draft = NewDraft();
    draft.Content.Answers[0].Text = u"A square  \r\n"_qs;
    draft.NewAnswerPictures[1] = PictureOf(Qt::blue);

    const QuestionDraft saved =
        WriteQuestion(course, teacher, draft, {.ExamPlace = ExamQuestionRow{.Exam = exam, .Number = 2, .Version = 1}});
    // The returned draft must match a fresh load, trimmed text and new numbers included, because
    // later saves start from it, as the next tests do.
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

    // The draft already carries the green picture but has not been saved with it, so the copy
    // takes it along. LeaveGroup gives the copy a description of its own; if it stayed in the
    // group, the green picture would be meant for the description that question 20000 shows as
    // well.
    QuestionDraft copy = first;
    copy.BecomeCopy();
    copy.LeaveGroup();
    WriteQuestion(course, teacher, copy);
    EXPECT_EQ(Stored(20000).DescriptionImage(CoursePictures(course)).pixelColor(0, 0), QColor(Qt::red));

    first = WriteQuestion(course, teacher, first);
    EXPECT_EQ(first.DescriptionImage(CoursePictures(course)).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(PictureFiles().size(), 2u) << "the equation went with the old picture";

    first.Content.Description.Picture = {};
    // Both numbers are offered for deletion. 20001 was this question's picture and nothing shows
    // it any more, while 20003 is still shown by the copy, so its file has to stay.
    first.DiscardedPictures = {PictureId(20001), PictureId(20003)};
    WriteQuestion(course, teacher, first);
    EXPECT_THAT(PictureFiles(), testing::ElementsAre(testing::Key(u"0020003.GIF"_qs)));
}

// The editors show a new question's number before Save: its pictures are numbered first and must neither take that
// number nor push the question past it. Each overwrite keeps the description's number, whether the editor hands the
// description back under it (Tovrel) or as one of its own (Quovlet), so no number is spent and no row left to nobody.
TEST_F(QuestionWriterTest, ANewQuestionTakesTheNumberShownAndOverwritingSpendsNone) {
    // Several rounds are needed: pictures that moved the count wrongly would show up when the next
    // round asks for the coming number.
    for (int round = 0; round < 3; ++round) {
        const QuestionId shown = course.Bank().NextQuestionId();
        QuestionDraft draft = NewDraft();
        draft.NewAnswerPictures[0] = PictureOf(Qt::blue);
        const QuestionDraft saved = WriteQuestion(course, teacher, draft);
        EXPECT_EQ(saved.Content.Id, shown);
        // A new description takes its question's number, 20000 for question 20000, so the group is
        // left out of the set of distinct numbers below.
        EXPECT_EQ(saved.Content.Group.Number(), shown.Number());
        const std::set<int> numbers{shown.Number(), saved.Content.Description.Picture.Number(),
                                    saved.Content.Answers[0].Picture.Number()};
        EXPECT_EQ(numbers.size(), 3u) << "a picture took a question's number";
    }

    const int descriptions = course.Descriptions().Rows().Count();
    QuestionDraft edited = Stored(20000);
    const DescriptionId own = edited.Content.Group;
    // The last case repeats the second, starting from a draft that has already been through such a
    // save.
    for (const bool handedBackAsItsOwn : {false, true, true}) {
        edited.Content.Description.Text = handedBackAsItsOwn ? u"Its own"_qs : u"Under its number"_qs;
        if (handedBackAsItsOwn)
            edited.LeaveGroup();
        edited = WriteQuestion(course, teacher, edited);
        EXPECT_EQ(edited.Content.Group, own);
    }
    EXPECT_EQ(course.Descriptions().Rows().Count(), descriptions);
    EXPECT_EQ(Stored(20000).Content.Description.Text, u"Its own"_qs);

    // Joining another group leaves its own description to nobody, so that goes.
    edited.Content.Group = Stored(5).Content.Group;
    edited.Content.Description = Stored(5).Content.Description;
    WriteQuestion(course, teacher, edited);
    EXPECT_FALSE(course.Descriptions().Contains(DescriptionRow::ById, own));
    EXPECT_EQ(course.Descriptions().Rows().Count(), descriptions - 1);
}

TEST_F(QuestionWriterTest, ProvidedQuestionsAndTheirPassageAreProtected) {
    // A teacher may add a question to a provided group as long as the shared passage is handed
    // back unchanged.
    QuestionDraft joining = GroupDraft(Stored(1).Content);
    EXPECT_EQ(WriteQuestion(course, teacher, joining).Content.Group, Stored(1).Content.Group);

    joining.Content.Description.Text = u"another table."_qs;
    EXPECT_THROW(WriteQuestion(course, teacher, joining), Failure);
    EXPECT_THROW(WriteQuestion(course, teacher, Stored(3)), Failure);
    // Question 2 shows the same passage, so reading it proves that the refused save had not
    // already written the new text.
    EXPECT_EQ(Stored(2).Content.Description.Text, u"the table of elements."_qs);

    WriteQuestion(course, administrator, joining);
    EXPECT_EQ(Stored(2).Content.Description.Text, u"another table."_qs);
}

TEST_F(QuestionWriterTest, AnAddedAnswerShowsInSavedExams) {
    const ExamStore store(course);
    // The order is kept as digits, one for each answer. Filling in a fourth answer has to turn 312
    // into 3124: the order already chosen stays and the new answer goes last.
    const ExamId exam = store.Create({.Name = u"Quiz"_qs}, {{.Question = QuestionId(3), .AnswerOrder = u"312"_qs}});
    QuestionDraft draft = Stored(3);
    draft.Content.Answers[3].Text = u"Ice"_qs;
    WriteQuestion(course, administrator, draft);
    EXPECT_EQ(store.Read(exam, 0).Entries.at(0).AnswerOrder, u"3124"_qs);
}

TEST_F(QuestionWriterTest, GroupsWithAQuestionThatHadNoDescription) {
    // Writes the head row directly to get a question that points to no description. Grouping with
    // it must also bring question 5 into the group, hence two members below.
    QuestionHeadRow head = course.QuestionHeads().Find(QuestionId(5)).value();
    head.Group = {};
    course.QuestionHeads().Update(head);
    const QuestionDraft saved = WriteQuestion(course, teacher, GroupDraft(Stored(5).Content));
    EXPECT_THAT(course.Bank().GroupMembers(saved.Content.Group), testing::SizeIs(2));
}

TEST_F(QuestionWriterTest, ALockedTableOrFullRangeChangesNothingAndHoldsNoLock) {
    // A second connection to the same folder meets the locks of the first as another user would.
    // It gives up after 20 milliseconds, which keeps the test short.
    DatabaseSettings impatient(installation.Home());
    impatient.Engine.LockWait = std::chrono::milliseconds(20);
    const CourseDatabase other(course.Folder(), impatient);
    const auto before = RowCounts();
    {
        // The lock lasts as long as this object. Its block ends before the range is tried, so that
        // the second save fails for want of a number and not because of the lock.
        const TableBatch lock = course.Classifications().BeginBatch();
        EXPECT_THROW(WriteQuestion(other, teacher, NewDraft()), DatabaseError);
    }
    EXPECT_THROW(WriteQuestion(other, teacher, NewDraft(), {.Range = IdRange{1, 6}}), DatabaseError);
    EXPECT_EQ(RowCounts(), before);
    EXPECT_THAT(PictureFiles(), testing::IsEmpty());
    // Would be held up if either failed save had kept a lock.
    WriteQuestion(course, teacher, NewDraft());
}

// Each call of the file layer fails in turn, for a new question and for one saved over: a save that says it failed
// leaves every row and picture file as it was, and one that says it worked leaves the whole question.
TEST_F(QuestionWriterTest, EveryFailedFileCallLeavesTheQuestionWholeOrAsItWas) {
    const ExamQuestionRow place{.Exam = StoreExam(course, teacher.Id, {{1}}), .Number = 2};
    // Saved over as the editor loads it, filed under the master tree too, which every save must keep.
    const QuestionId id = WriteQuestion(course, teacher, NewDraft()).Content.Id;
    course.Classifications().Append({.Key = {0, 3}, .Question = id});
    QuestionDraft changed = LoadDraft(course, id).value();
    ASSERT_THAT(changed.Standards, testing::Contains(StandardKey{0, 3}));
    changed.Content.Text = changed.Content.Description.Text = u"Changed"_qs;
    changed.Standards.push_back({1, 2});
    changed.NewDescriptionPicture = PictureOf(Qt::green);
    changed.NewAnswerPictures[0] = PictureOf(Qt::blue);

    const QString folder = course.Folder();
    const QString pristine = installation.ScratchPath(u"pristine"_qs);
    // Closed before copying, so that the files on disk hold everything written so far. Each run
    // below starts again from this copy.
    course.CloseTables();
    CopyFolder(folder, pristine);
    // Turns the course into lines of text, so that two states can be compared and their
    // differences printed.
    const auto everything = [&] {
        course.CloseTables();
        QStringList lines = EveryRow(installation.Home(), folder);
        for (const auto& [name, digest] : PictureFiles()) {
            // The old bytes of a replaced picture, kept aside, may be left over once the save stands.
            if (!name.endsWith(u".old"_qs))
                lines << name + u' ' + QString::fromLatin1(digest.toHex());
        }
        return lines;
    };
    const QStringList before = everything();
    for (const auto& [name, draft] :
         {std::pair{"new question", NewDraft()}, std::pair{"question saved over", changed}}) {
        // Filled from the first outcome checked, which therefore has to be a save that worked. If
        // it was not, whole equals before, and the check after the runs fails.
        QStringList whole;
        FailEachCallInTurn(
            name,
            [&] {
                course.CloseTables();
                DeleteFolderTree(folder);
                CopyFolder(pristine, folder);
            },
            [&] {
                WriteQuestion(course, teacher, draft, {.ExamPlace = place});
                // A table's close writes too: it is closed while the failing layer is in place.
                course.CloseTables();
            },
            [&](bool succeeded) {
                // What a failed clean-up leaves kept is settled at the course's next opening.
                course.CloseTables();
                ImportUndo::SettleInterrupted(folder);
                const QStringList now = everything();
                if (whole.isEmpty())
                    whole = now;
                const QStringList& expected = succeeded ? whole : before;
                // A line found on both sides adds an empty string, which is removed again. What
                // remains is marked + if unexpected and - if missing; the order of the lines does
                // not count.
                QStringList differences;
                for (const QString& line : now)
                    differences << (expected.contains(line) ? QString() : u"+ "_qs + line.left(120));
                for (const QString& line : expected)
                    differences << (now.contains(line) ? QString() : u"- "_qs + line.left(120));
                differences.removeAll({});
                EXPECT_THAT(differences, testing::IsEmpty()) << (succeeded ? "claimed saved" : "claimed failed");
            });
        EXPECT_NE(whole, before);
    }
}

TEST(QuestionDraft, AMultipleChoiceQuestionIsNotSavedWithoutAnswers) {
    QuestionDraft draft;
    draft.Content.Text = u"Which picture shows a cell?"_qs;
    draft.Content.Type = QuestionType::MultipleChoice;
    EXPECT_THAT(DraftProblem(draft).toStdString(), testing::HasSubstr("has no answers"));
    // A picture without text is enough to count as an answer.
    draft.NewAnswerPictures[2] = PictureOf(Qt::green);
    EXPECT_EQ(DraftProblem(draft), QString());
    draft.NewAnswerPictures[2].reset();
    draft.Content.Type = QuestionType::ExtendedResponse;
    EXPECT_EQ(DraftProblem(draft), QString());
}

TEST(QuestionDraft, NeverProposesATypeThatWouldReplaceTheAnswers) {
    using enum QuestionType;
    // Each case gives the present type, the answers and the type to propose. "true" and "False "
    // are recognised despite the capital and the trailing blank, while 4 and 5 leave multiple
    // choice as it is.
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
