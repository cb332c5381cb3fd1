/*
 * Exercises the storage of teacher-made questions, the quick test items, the loading of exams into
 * play and the listing of sessions, all against the course database of a TestInstallation. The
 * exam and session tests append rows straight to the tables and then check what the loading and
 * listing functions make of them. Expected ids are mostly relative to a first id or taken from the
 * appended rows, since the database hands out the new ones.
 */
#include "game/storage/user_questions.h"

#include <gmock/gmock.h>

#include "database/quick_test_set.h"
#include "database/rows/classroom_rows.h"
#include "support/test_installation.h"

namespace {

using testing::ElementsAre;

// Passed in wherever a date is needed, so stored dates and captions such as (3/9/2026) can be
// compared exactly.
const QDate kToday(2026, 3, 9);

class UserQuestionsTest : public testing::Test {
protected:
    const CourseDatabase& Course() const { return place_.Course(); }
    // Keeps the order in which the ByExam index yields the rows, without sorting, so a comparison
    // with ElementsAre checks that order too.
    std::vector<int> NumbersIn(ExamId exam) const {
        std::vector<int> numbers;
        for (const ExamQuestionRow& row : Course().ExamQuestions().Rows(ExamQuestionRow::ByExam, exam))
            numbers.push_back(row.Number);
        return numbers;
    }

    TestInstallation place_;
};

TEST_F(UserQuestionsTest, TeachersQuestionsAreFiledInTheHiddenExam) {
    Question question;
    question.Text = u"Which gas do plants take in?"_qs;
    question.Answers[0].Text = u"Carbon dioxide"_qs;
    question.Answers[1].Text = u"Helium"_qs;
    question.CorrectIndex = 0;
    const QuestionId first = CreateUserQuestion(Course(), question, kToday);
    // The same question is stored again on purpose: equal content is not merged, and each call
    // gets its own id and its own place in the exam.
    const QuestionId second = CreateUserQuestion(Course(), question, kToday);
    EXPECT_TRUE(kUserMadeIdRange.Contains(first.Number()));
    EXPECT_NE(first, second);
    EXPECT_EQ(Course().Bank().Get(second).Text, question.Text);

    const ExamRow exam = Course().Exams().Find(ExamRow::ByName, u"User Made Questions"_qs).value();
    EXPECT_EQ(exam.Owner, kSharedOwnerId);
    EXPECT_EQ(exam.Date, kToday);
    EXPECT_EQ(UserMadeQuestionsExam(Course(), kToday), exam.Id) << "one hidden exam";
    EXPECT_THAT(NumbersIn(exam.Id), ElementsAre(1, 2));
}

TEST_F(UserQuestionsTest, QuickTestItemsAreRecreatedWhenOneIsLost) {
    // The items lie in one run of eight ids. Multiple choice 1 is the base and 3 is base + 2,
    // true/false 2 is base + 6, and the short answer, asked for with index 0, is base + 7.
    const QuestionId first = QuickTestQuestionId(Course(), QuickTestKind::MultipleChoice, 1);
    ASSERT_FALSE(first.IsBlank());
    EXPECT_EQ(QuickTestQuestionId(Course(), QuickTestKind::MultipleChoice, 3).Number(), first.Number() + 2);
    EXPECT_EQ(QuickTestQuestionId(Course(), QuickTestKind::TrueFalse, 2).Number(), first.Number() + 6);
    EXPECT_EQ(QuickTestQuestionId(Course(), QuickTestKind::ShortAnswer, 0).Number(), first.Number() + 7);
    EXPECT_EQ(Course().Bank().Get(QuestionId(first.Number() + 7)).Text, u"QuickTest Short Answer Question");

    // The purged item is not the one requested next. Asking for multiple choice 1 must still
    // notice the gap, because the offsets hold only while the whole run exists.
    Course().Bank().Purge(QuestionId(first.Number() + 3));
    const QuestionId again = QuickTestQuestionId(Course(), QuickTestKind::MultipleChoice, 1);
    EXPECT_GT(again.Number(), first.Number() + 7) << "eight new consecutive ids";
    EXPECT_EQ(FindQuickTestSet(Course()), again.Number());
}

TEST_F(UserQuestionsTest, VaultExamsBecomeQuestionsInPlay) {
    const ExamId exam = Course().Exams().AppendWithNewId({.Name = u"Unit 1"_qs, .Date = kToday}, kUserMadeIdRange).Id;
    // Number 4 is left out to make a gap, and question 19500 acts as a page break, which takes a
    // number but is no question.
    const struct {
        int Question;
        int Number;
        const char16_t* Order;
        int Version;
    } rows[] = {{101, 1, u"321", 0}, {19500, 2, u"", 0}, {102, 3, u"", 2}, {103, 5, u"12", 1}};
    for (const auto& row : rows)
        Course().ExamQuestions().AppendWithNewId({.Exam = exam,
                                                  .Question = QuestionId(row.Question),
                                                  .Number = row.Number,
                                                  .AnswerOrder = QString::fromUtf16(row.Order),
                                                  .Version = row.Version});
    const ExamQuestions loaded = LoadExamQuestions(Course(), exam);
    ASSERT_FALSE(loaded.Invalid);
    std::vector<std::pair<int, int>> idsAndOrders;
    for (const PlayQuestion& question : loaded.Questions)
        idsAndOrders.emplace_back(question.Id.Number(), question.QuestionOrder);
    // The break at number 2 drops out, so numbers 3 and 5 become orders 2 and 4. The missing
    // number 4 becomes order 3, filled by a blank with id 0 that comes after the real questions.
    EXPECT_THAT(idsAndOrders, ElementsAre(std::pair(101, 1), std::pair(102, 2), std::pair(103, 4), std::pair(0, 3)))
        << "the page break closes up; order 3 is a blank place";
    // This row stored an empty answer order, so the question's own default is used instead.
    EXPECT_EQ(loaded.Questions[1].AnswerOrder, Course().Bank().Get(QuestionId(102)).DefaultAnswerOrder());
    // Stored versions 0, 2 and 1 load as 1, 3 and 2; the last 1 belongs to the blank.
    EXPECT_THAT(loaded.Versions, ElementsAre(1, 3, 2, 1)) << "the first version is stored as 0";
    EXPECT_EQ(loaded.LargestAnswerCount, std::max(3, int(loaded.Questions[1].AnswerOrder.size())));

    GameState game(ActivityKind::Timeline);
    ASSERT_TRUE(ReadExamIntoGame(Course(), exam, game));
    ASSERT_EQ(game.AsSequence()->Versions.size(), 3u);
    // Both indexes are one less than the loaded values: question 102 has version 3 and order 2, so
    // it sits in Versions[2] at entry 1. In the same way 103, with version 2 and order 4, sits in
    // Versions[1] at entry 3.
    EXPECT_EQ(game.AsSequence()->Versions[2].Entries.at(1).Id, QuestionId(102)) << "version 3, place 2";
    EXPECT_EQ(game.AsSequence()->Versions[1].Entries.at(3).Id, QuestionId(103));
    EXPECT_EQ(game.AsSequence()->Versions[0].Entries.at(0).Id, QuestionId(101)) << "the first version keeps its own";

    EXPECT_TRUE(LoadExamQuestions(Course(), ExamId(29998)).Invalid);
    EXPECT_FALSE(ReadExamIntoGame(Course(), ExamId(29998), game));
    EXPECT_EQ(InvalidExamMessage(u"555-0100"_qs),
              u"Exam data invalid.  Try loading another activity. Please call 555-0100 for more information.");
    const std::vector<ListedItem> listed = ListVaultExams(Course());
    // Looks for the one exam added here, so other exams in the list do not matter.
    EXPECT_TRUE(std::ranges::any_of(listed, [&](const ListedItem& item) {
        return item.Id == exam.Number() && item.Caption == u"(3/9/2026)       Unit 1";
    }));
}

TEST_F(UserQuestionsTest, EachClassListsItsOwnSessions) {
    const CourseDatabase& course = Course();
    // The blank at the end of the section name is intended: the caption is plain "Period 1" once
    // the class has sessions.
    const ClassId first =
        course.TableOf<ClassRow>().AppendWithNewId({.Teacher = UserId(3), .Section = u"Period 1 "_qs}).Id;
    std::vector<ListedClass> listed = ListClassSessions(course, UserId(3));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Caption, u"Period 1  (No Sessions)");
    const ClassId second =
        course.TableOf<ClassRow>().AppendWithNewId({.Teacher = UserId(3), .Section = u"Period 2"_qs}).Id;
    // A session answered by a student of each class, and one that nobody answered in.
    const auto session = [&](const QString& name, const QString& when, std::optional<ClassId> answeredBy) {
        const SessionId id = course.TableOf<SessionRow>().AppendWithNewId({.Name = name, .DateTime = when}).Id;
        const SessionQuestionId place =
            course.TableOf<SessionQuestionRow>().AppendWithNewId({.Session = id, .Question = QuestionId(101)}).Id;
        if (answeredBy) {
            const StudentId student =
                course.TableOf<StudentRow>().AppendWithNewId({.Class = *answeredBy, .LastName = name}).Id;
            // The session row is given no class here. What ties it to one is this result, through
            // the student who answered and that student's class.
            course.TableOf<SessionResultRow>().Append({.SessionQuestion = place, .Student = student, .Answer = 2});
        }
    };
    session(u"Poll 2"_qs, u"202603091045"_qs, first);
    session(u"Poll 3"_qs, u"202603101200"_qs, second);
    // With no results it cannot be tied to a class, so it is expected under both of the teacher's
    // classes below.
    session(u"Poll 4"_qs, u"202603111200"_qs, std::nullopt);
    listed = ListClassSessions(course, UserId(3));
    ASSERT_EQ(listed.size(), 2u);
    const auto captions = [](const ListedClass& group) {
        QStringList shown;
        for (const ListedItem& item : group.Sessions)
            shown << item.Caption;
        return shown;
    };
    EXPECT_EQ(listed[0].Id, first);
    EXPECT_EQ(listed[0].Caption, u"Period 1");
    // Poll 4 was added last but comes first, and Poll 3 is absent because only a student of the
    // other class answered it.
    EXPECT_EQ(captions(listed[0]), QStringList({u"(3/11/2026)       Poll 4"_qs, u"(3/9/2026)       Poll 2"_qs}))
        << "newest first";
    EXPECT_EQ(listed[1].Id, second);
    EXPECT_EQ(captions(listed[1]), QStringList({u"(3/11/2026)       Poll 4"_qs, u"(3/10/2026)       Poll 3"_qs}));
    // Sessions are listed only under a teacher's classes, so a teacher without any gets nothing,
    // not even the unanswered Poll 4.
    EXPECT_TRUE(ListClassSessions(course, UserId(4)).empty());
}

}  // namespace
