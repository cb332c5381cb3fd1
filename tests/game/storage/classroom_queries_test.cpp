/*
 * Exercises the queries that name sessions, look up students' classes, find a question's node and
 * count results. gtest builds the fixture anew for each test, with a class of four students in its
 * course. Within a test, rows are added step by step and the same query is asked again, so most
 * expectations depend on the statements before them.
 */
#include "game/storage/classroom_queries.h"

#include <gmock/gmock.h>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

namespace {

using testing::ElementsAre;

class ClassroomQueriesTest : public testing::Test {
protected:
    ClassroomQueriesTest() : class_(AddSampleClass(Course(), kDefaultUserId, 4)) {}

    const CourseDatabase& Course() const { return place_.Course(); }
    void AddSession(const QString& name) { Course().TableOf<SessionRow>().AppendWithNewId({.Name = name}); }

    // Must stay declared before class_: members are initialised in order of declaration, and the
    // initialiser of class_ already uses the course held here.
    TestInstallation place_;
    ClassId class_;
};

TEST_F(ClassroomQueriesTest, UniqueSessionNames) {
    EXPECT_EQ(MakeUniqueSessionName(Course(), u"Poll "_qs), u"Poll");
    AddSession(u"Pollster"_qs);
    // Pollster merely begins with the wanted name, yet that is enough to call for a number.
    EXPECT_EQ(MakeUniqueSessionName(Course(), u"Poll "_qs), u"Poll 2");
    AddSession(u"Poll 7"_qs);
    AddSession(u"poll 30"_qs);
    // The next number is one above the highest found, 7 + 1 = 8. The 30 is passed over because its
    // name begins with a small letter.
    EXPECT_EQ(MakeUniqueSessionName(Course(), u"Poll "_qs), u"Poll 8");
    // Names of saved activities count as well as those of sessions, even behind a percent sign: 11
    // leads to 12.
    Course().TableOf<ActivityTemplateRow>().AppendWithNewId({.Name = u"%Poll 11"_qs});
    EXPECT_EQ(MakeUniqueSessionName(Course(), u"Poll"_qs), u"Poll 12");
    EXPECT_EQ(MakeUniqueSessionName(Course(), SessionBaseName(ActivityKind::Tug)), u"Tug Of War Game");
}

// A new session's name is its kind's alone, made unique; the class played by is no part of it.
TEST_F(ClassroomQueriesTest, ANewSessionIsNamedByItsKind) {
    EXPECT_EQ(NewSessionName(Course(), ActivityKind::Poll), u"Poll"_qs);
    // The gap from 3 to 6 is not filled; the number goes on from the highest, 7.
    for (const QString& name : {u"Poll"_qs, u"Poll 2"_qs, u"Poll 7"_qs})
        AddSession(name);
    EXPECT_EQ(NewSessionName(Course(), ActivityKind::Poll), u"Poll 8"_qs);
    EXPECT_EQ(NewSessionName(Course(), ActivityKind::Race), u"Racing Game"_qs);
}

TEST_F(ClassroomQueriesTest, AreaAndCourseOfTheCombinedNumber) {
    // The last three digits are the course and whatever stands before them is the area: 12034 is
    // 12 * 1000 + 34. A number below 1000 has area 0, and a negative one gives -1 for both.
    EXPECT_EQ(SplitAreaCourseId(12034), (AreaAndCourse{12, 34}));
    EXPECT_EQ(SplitAreaCourseId(1234), (AreaAndCourse{1, 234}));
    EXPECT_EQ(SplitAreaCourseId(105), (AreaAndCourse{0, 105}));
    EXPECT_EQ(SplitAreaCourseId(-5), (AreaAndCourse{-1, -1}));
}

TEST_F(ClassroomQueriesTest, StudentsClassesAndTheirSessions) {
    EXPECT_THAT(ClassStudentIds(Course(), class_),
                ElementsAre(StudentId(1001), StudentId(1002), StudentId(1003), StudentId(1004)));
    EXPECT_EQ(StudentClassId(Course(), StudentId(1002)), class_);
    EXPECT_TRUE(StudentClassId(Course(), StudentId(5555)).IsBlank()) << "not another student's class";
    EXPECT_TRUE(StudentIsInClass(Course(), StudentId(1002), class_));
    // This student has no class, and the class asked about is blank too. Comparing the two blanks
    // alone would wrongly say yes.
    EXPECT_FALSE(StudentIsInClass(Course(), StudentId(5555), ClassId()));

    GameState game = SampleGame(ActivityKind::Timeline, 4, 3);
    // No value means that there is no such session. A blank class, as further down, means that the
    // session exists but was not played by the class asked for.
    EXPECT_EQ(SessionClassId(Course(), SessionId(77)), std::nullopt);
    WriteSession(Course(), game, QDateTime::currentDateTime());
    EXPECT_EQ(SessionClassId(Course(), game.Session.Id), class_);
    EXPECT_EQ(SessionClassId(Course(), game.Session.Id, class_), class_);
    EXPECT_EQ(SessionClassId(Course(), game.Session.Id, ClassId(class_.Number() + 1)), ClassId());
    EXPECT_EQ(StudentSessionVersion(Course(), game.Session.Id, StudentId(1002)), 2);
    EXPECT_EQ(StudentSessionVersion(Course(), game.Session.Id, StudentId(1001)), 1);
    EXPECT_EQ(StudentSessionVersion(Course(), game.Session.Id, StudentId(5555)), -1);
}

TEST_F(ClassroomQueriesTest, QuestionNodesPassOverDetachedOnes) {
    const QuestionId question(101);
    // Clears the links that the sample course may hold for this question, so that only the rows
    // added below decide the result.
    Course().Classifications().DeleteAll(ClassificationRow::ByQuestion, question);
    EXPECT_EQ(GetQuestionNode(Course(), 1, question), 0);
    // Parent 9000 is not added here, so following the parents upwards from this node leads
    // nowhere.
    Course().Standards().Append({.Key = {1, 9001}, .Parent = 9000, .Text = u"Cut off"_qs});
    Course().Classifications().Append({.Key = {1, 9001}, .Question = question});
    EXPECT_EQ(GetQuestionNode(Course(), 1, question), 0) << "only detached nodes";
    // The link to the detached node stays in place, so the query has to go past it to reach 9002
    // and may not stop at the first match.
    Course().Standards().Append({.Key = {1, 9002}, .Parent = 1, .Text = u"Attached"_qs});
    Course().Classifications().Append({.Key = {1, 9002}, .Question = question});
    EXPECT_EQ(GetQuestionNode(Course(), 1, question), 9002);
    EXPECT_EQ(GetQuestionNode(Course(), 1, QuestionId()), 0);
}

TEST_F(ClassroomQueriesTest, ResultCounts) {
    const QuestionBank& bank = Course().Bank();
    GameState game(ActivityKind::Timeline);
    PlayQuestion question{.Id = QuestionId(101), .AnswerOrder = bank.Get(QuestionId(101)).DefaultAnswerOrder()};
    const int correct = CorrectPlace(bank, question);
    ASSERT_GE(correct, 1);
    for (int keypad = 1; keypad <= 4; ++keypad)
        game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    game.Slots[2].LastQuestion = 3;
    question.SetResponse(1, correct, 10);
    // Always a wrong place: the formula gives 2 for an odd correct place and 1 for an even one,
    // which never equals the place it started from.
    question.SetResponse(2, correct % 2 + 1, 10);
    EXPECT_EQ(CountQuestionResults(game, question, bank), (ResultCounts{1, 1, 1}))
        << "keypad 3 has moved on and is not counted";
    // A question without an id gives 10 and not 0, so a caller can't recognise it by testing for
    // zero.
    EXPECT_EQ(CorrectPlace(bank, PlayQuestion{}), 10);

    // Per student, from the stored session, in a game to be resumed: only questions somebody answered count.
    Sequence& sequence = *game.AsSequence();
    // Version takes a number counted from 1, while Versions is indexed from 0, so both name the
    // same list here. The counts below need copies without the responses set above; with them, all
    // five entries would count as answered.
    for (int n = 0; n < 5; ++n)
        sequence.Version(1).Entries.push_back(question.Copy());
    for (const int answered : {0, 1, 4})
        sequence.Versions[0].Entries[answered].SetResponse(1, correct, 5);
    sequence.Versions[0].Entries[4].SetResponse(2, correct, 5);
    game.Options.Set(Opt::GameMode, OptionValue::Long(1));
    WriteSession(Course(), game, QDateTime::currentDateTime());
    // Questions 0, 1 and 4 have an answer from somebody. Student 1 has all three right; student 2
    // has only question 4 right, and the two left unanswered go into the second count.
    EXPECT_EQ(CountStudentResults(Course(), game, 1), (ResultCounts{3, 0, 0}));
    EXPECT_EQ(CountStudentResults(Course(), game, 2), (ResultCounts{1, 2, 0}));
    // Changed only after the session was written, so the mode is read from the game in hand. Now
    // all five questions count, which gives student 2 one right and four in the second count.
    game.Options.Set(Opt::GameMode, OptionValue::Long(2));
    EXPECT_EQ(CountStudentResults(Course(), game, 2), (ResultCounts{1, 4, 0}));
}

}  // namespace
