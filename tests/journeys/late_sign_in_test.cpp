#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <ranges>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/model/activity_kind.h"
#include "game/model/asked_students.h"
#include "game/model/game_state.h"
#include "game/storage/classroom_queries.h"
#include "game/storage/saved_activities.h"
#include "journeys/classroom.h"
#include "platform/system/numbers.h"

// A student who comes late signs in from the teacher's menu in the middle of a graded wall, and his answers count from
// then on, beside those of the class; one who leaves signs out there, and his answers until then stay his.

namespace {

using enum ResponderKey;

constexpr int kStudents = 10;
constexpr int kLate = kStudents;
constexpr int kTeams = 2;

int AnswerOf(int keypad) {
    return keypad % 2 + 1;
}

class LateStudent : public testing::Test {
protected:
    /// Everyone but the late one joins a team.
    void SetUpTeams() { room_.SetUpTheWallForTeams(RoundTheTeams(kLate - 1, kTeams), kStudents - 1); }

    void SignTheLateOneIn() {
        // Once the board takes keys, the teacher's menu, and its first item.
        room_.TeacherUntil(Down, u"Play: board column 1, row 2, stage 0"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        room_.StudentsUntil({{kLate, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.Snap(u"late-team-remotes"_qs);
        room_.TeacherUntil(Right, u"frmGame activated"_qs);
        room_.TeacherUntil(Up, u"Play: board column 1, row 1, stage 0"_qs);
    }

    Classroom room_{kStudents};
};

TEST_F(LateStudent, ALateStudentSignsInFromTheTeachersMenuAndHisAnswerCounts) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        SetUpTeams();
        SignTheLateOneIn();
        room_.AnswerOnTheWall(1, kStudents, AnswerOf);  // back on the board, where the game is kept
        played = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(kLate).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"late-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    EXPECT_FALSE(played->Slots[size_t(kLate - 1)].Student.IsBlank());
    EXPECT_NE(played->TeamOfKeypad(kLate), 0);
    const PlayQuestion& asked = played->AsBoard()->Columns[0].Slots[0].Question;
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad)) << keypad;
}

// Chosen in the middle of a question, the late sign-in brings the wall back to that question, answering still open
// and the answers given before it kept, and the late student answers it with the others. So too when nobody had
// answered yet: a question that had taken nothing is not passed over.
class LateStudentMidQuestion : public LateStudent, public testing::WithParamInterface<int> {};

TEST_P(LateStudentMidQuestion, ComesBackToTheQuestionWithItsAnswers) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    const int before = GetParam();
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        SetUpTeams();
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = 1; keypad <= before; ++keypad)
            given.emplace_back(keypad, AnswerKey(AnswerOf(keypad)));
        if (!given.empty())
            room_.StudentsUntil(given, u"Play: %1 answered"_qs.arg(before));
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        room_.StudentsUntil({{kLate, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u"frmGame activated"_qs);
        room_.Snap(u"late-back-at-the-question-%1"_qs.arg(before));
        std::vector<std::pair<int, ResponderKey>> rest;
        for (int keypad = before + 1; keypad <= kStudents; ++keypad)
            rest.emplace_back(keypad, AnswerKey(AnswerOf(keypad)));
        room_.StudentsUntil(rest, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"late-answered-after-sign-in-%1"_qs.arg(before));
        room_.TeacherUntil(Right, u", stage 7"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        room_.TeacherUntil(Enter, u", stage 0"_qs);
        played = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[0].Status != 0 && game.AsBoard()->Stage == 0;
        });
    } catch (...) {
        room_.Snap(u"late-mid-question-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    const PlayQuestion& asked = played->AsBoard()->Columns[0].Slots[0].Question;
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad)) << keypad;
}

INSTANTIATE_TEST_SUITE_P(LateStudent, LateStudentMidQuestion, testing::Values(4, 0),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("NobodyHadAnswered")
                                                    : std::to_string(info.param) + "HadAnswered";
                         });

// A student who signs in after a question was asked counts in none of its figures: its place on the board keeps the
// colour of the class that answered it, and the kept game says it never asked him. The next question asks him.
TEST_F(LateStudent, AStudentWhoSignsInAfterAQuestionCountsInNoneOfItsFigures) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        SetUpTeams();
        const auto right = [this](int row) { return [this, row](int) { return room_.CorrectPlaceOnTheWall(row); }; };
        room_.AnswerOnTheWall(1, kStudents - 1, right(1));
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        room_.StudentsUntil({{kLate, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u"frmGame activated"_qs);
        room_.Snap(u"late-board-after-sign-in"_qs);
        room_.AnswerOnTheWall(2, kStudents, right(2), u"late-asked"_qs);
        played = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[1].Status != 0 && game.AsBoard()->Stage == 0;
        });
    } catch (...) {
        room_.Snap(u"late-not-asked-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    const PlayQuestion& before = played->AsBoard()->Columns[0].Slots[0].Question;
    const PlayQuestion& after = played->AsBoard()->Columns[0].Slots[1].Question;
    EXPECT_FALSE(before.Asks(kLate));
    EXPECT_TRUE(before.Asks(1));
    EXPECT_TRUE(after.Asks(kLate));
    EXPECT_NE(after.ResponseOf(kLate).Answer, 0);
    for (const Team& team : played->Teams)
        EXPECT_EQ(team.Score, 300) << "every student asked was right";
}

// A student who leaves signs out at a late sign-in with Clear: the question that asked him keeps his answer, in the
// kept game as in its percent on the board, and the next question asks him no more.
TEST_F(LateStudent, AStudentWhoSignsOutAtALateSignInKeepsHisAnswerToTheQuestionThatAskedHim) {
    constexpr int kLeaving = kStudents - 1;
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        SetUpTeams();
        // He alone is wrong on the first question.
        room_.AnswerOnTheWall(1, kStudents - 1, [this](int keypad) {
            const int right = room_.CorrectPlaceOnTheWall(1);
            return keypad == kLeaving ? right % 4 + 1 : right;
        });
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        room_.StudentsUntil({{kLeaving, Clear}}, u"Play: %1 signed in"_qs.arg(kStudents - 2));
        room_.Snap(u"late-signed-out"_qs);
        room_.TeacherUntil(Right, u"frmGame activated"_qs);
        room_.AnswerOnTheWall(
            2, kStudents - 2, [this](int) { return room_.CorrectPlaceOnTheWall(2); }, u"late-after-sign-out"_qs);
        played = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[1].Status != 0 && game.AsBoard()->Stage == 0;
        });
    } catch (...) {
        room_.Snap(u"late-sign-out-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    EXPECT_TRUE(played->Slots[size_t(kLeaving - 1)].Student.IsBlank());
    EXPECT_FALSE(played->Slots[size_t(kLeaving - 1)].SignedOut.IsBlank());
    const PlayQuestion& before = played->AsBoard()->Columns[0].Slots[0].Question;
    const PlayQuestion& after = played->AsBoard()->Columns[0].Slots[1].Question;
    EXPECT_TRUE(QuestionAsked(*played, before, kLeaving));
    EXPECT_NE(before.ResponseOf(kLeaving).Answer, 0);
    EXPECT_FALSE(QuestionAsked(*played, after, kLeaving));
    for (int keypad = 1; keypad < kLeaving; ++keypad)
        EXPECT_TRUE(QuestionAsked(*played, after, keypad)) << keypad;
}

// A student who signs out at a late sign-in chosen while a graded question is open had answered it for his team: once
// it is scored, his team's average counts his answer as it would have had he stayed. Here he alone of his team is
// right.
TEST_F(LateStudent, AStudentWhoSignsOutMidQuestionCountsInHisTeamsAverageOnIt) {
    constexpr int kLeaving = kStudents - 1;
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> played;
    // The teams are dealt round: keypad k on team k % 2 + 1.
    const auto teamOf = [](int keypad) { return keypad % kTeams + 1; };
    int right = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        SetUpTeams();
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
        right = room_.CorrectPlaceOnTheWall(1);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad < kLate; ++keypad) {
            const bool wrong = keypad != kLeaving && teamOf(keypad) == teamOf(kLeaving);
            answers.emplace_back(keypad, AnswerKey(wrong ? right % 4 + 1 : right));
        }
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kLate - 1));
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        room_.StudentsUntil({{kLeaving, Clear}}, u"Play: %1 signed in"_qs.arg(kStudents - 2));
        room_.TeacherUntil(Right, u"frmGame activated"_qs);
        room_.Log().Await(u"Play: board column 1, row 1, stage 3"_qs);
        room_.TeacherUntil(Right, u", stage 7"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        room_.TeacherUntil(Enter, u", stage 0"_qs);
        room_.Snap(u"late-sign-out-mid-question-scored"_qs);
        played = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[0].Status != 0 && game.AsBoard()->Stage == 0;
        });
    } catch (...) {
        room_.Snap(u"late-sign-out-mid-question-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    const ResponderSlot& left = played->Slots[size_t(kLeaving - 1)];
    ASSERT_EQ(left.SignedOutTeam, teamOf(kLeaving)) << "the team he left";
    const Team& team = played->Teams.at(size_t(left.SignedOutTeam - 1));
    EXPECT_FALSE(team.HasKeypad(kLeaving));
    // His 100 and each other member's penalty, over the members and him.
    const int others = int(team.Keypads.size());
    const double penalty = 100.0 * played->Options.WrongAnswerPenalty() / 100.0;
    EXPECT_EQ(team.Score, RoundHalfToEven((100 - others * penalty) / (others + 1)));
    EXPECT_EQ(played->AsBoard()->Columns[0].Slots[0].Question.ResponseOf(kLeaving).Answer, right);
}

// A student who leaves a timeline test at a late sign-in, after answering its first question, keeps a result at every
// question of the test, each he left unanswered an omission of his, and the student who came instead has one at every
// question too. Ending the test and closing its screen saves twice, and the course holds one session, the second save
// saying that it found every result kept already.
TEST(LateTestStudent, AStudentWhoLeavesATestKeepsAnOmissionAtEveryQuestionHeLeft) {
    constexpr int kClass = 4, kLeaving = 3, kComing = 4;
    Classroom room(kClass, QSize(1024, 768));
    SaveCellsSequence(room.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    try {
        room.StartQuovletAndSignIn();
        room.OpenTheSampleCourse();
        room.OpenThePaperTestsMenu();
        room.DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs});
        room.OpenTheSavedActivityFromTheRemote();
        room.Log().Await(u"Set-up page: Options"_qs);
        room.Teacher(Up);
        room.CheckInAtTheRollCall(kClass - 1);
        room.Log().Await(u"Initialized student: 000100%1"_qs.arg(kClass - 1));
        room.StudentsUntil({{kLeaving, AnswerKey(2)}, {kLeaving, Right}},
                           u"Play: student %1 on question 2"_qs.arg(kLeaving));
        room.Teacher(Question);
        room.TeacherTo(Key1, u"frmQMenu"_qs);  // Late Student Sign-in
        room.Log().Await(u"Screen state 6"_qs);
        room.StudentsUntil({{kLeaving, Clear}}, u"Play: %1 signed in"_qs.arg(kClass - 2));
        room.StudentsUntil({{kComing, Key1}}, u"Play: %1 signed in"_qs.arg(kClass - 1));
        room.Snap(u"late-test-sign-in"_qs);
        room.TeacherUntil(Right, u"Screen state 7"_qs);
        room.Log().Await(u"Initialized student: 000100%1"_qs.arg(kComing));
        room.StudentsUntil({{kComing, AnswerKey(1)}, {kComing, Right}},
                           u"Play: student %1 on question 2"_qs.arg(kComing));
        room.Teacher(Question);
        room.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room.Teacher(Key2);  // No
        room.Log().Await(u"FINISHED SAVING SESSION: its results"_qs);
        room.Log().Await(u"FINISHED SAVING SESSION: nothing new: the session held every result already"_qs);
        room.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room.Quit(), 0);
    } catch (...) {
        room.Snap(u"late-test-failed"_qs);
        throw;
    }
    const OpenCourse course(room.Home(), *room.Home().FindCourse(0, 0));
    const std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
    ASSERT_EQ(sessions.size(), 1u) << "one session of the test";
    std::map<StudentId, std::vector<int>> answers;
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, sessions[0].Id))
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id))
            answers[result.Student].push_back(place.Order * 10 + (result.Answer != 0));
    for (auto& [student, orders] : answers)
        std::ranges::sort(orders);
    const std::vector<int> firstAnswered = {11, 20, 30, 40, 50};
    EXPECT_EQ(answers[StudentId(1000 + kLeaving)], firstAnswered);
    EXPECT_EQ(answers[StudentId(1000 + kComing)], firstAnswered);
    EXPECT_EQ(answers[StudentId(1001)], (std::vector<int>{10, 20, 30, 40, 50}));
}

// A test given in two versions: at a late sign-in the student of version 2, who answered its first question, chooses
// version 1 on the Roll Call and answers there too. Ended, the test keeps both answers, each under the version he held
// as he gave it, an omission at every other place of each, and his keypad under the version he ended on.
TEST(LateTestStudent, AStudentWhoChoosesAnotherVersionKeepsEachAnswerUnderTheVersionHeGaveItOn) {
    constexpr int kClass = 2, kChanging = 2;
    Classroom room(kClass, QSize(1024, 768));
    {
        GameState test(ActivityKind::Timeline);
        for (const int id : kCellQuestions)
            test.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        for (const int id : std::views::reverse(kCellQuestions))
            test.AsSequence()->Version(2).Entries.push_back({.Id = QuestionId(id)});
        const OpenCourse course(room.Home(), *room.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, test, kDefaultUserId, {.Name = u"Cells test in versions"_qs});
    }
    try {
        room.StartQuovletAndSignIn();
        room.OpenTheSampleCourse();
        room.OpenThePaperTestsMenu();
        room.DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs});
        room.OpenTheSavedActivityFromTheRemote();
        room.Log().Await(u"Set-up page: Options"_qs);
        room.Teacher(Up);
        room.CheckInAtTheRollCall(kClass, {}, [](int keypad) { return keypad; });
        room.Log().Await(u"Initialized student: 000100%1"_qs.arg(kChanging));
        room.StudentsUntil({{kChanging, AnswerKey(2)}, {kChanging, Right}},
                           u"Play: student %1 on question 2"_qs.arg(kChanging));
        room.Teacher(Question);
        room.TeacherTo(Key1, u"frmQMenu"_qs);  // Late Student Sign-in
        room.Log().Await(u"Set-up page: Roll Call"_qs);
        room.Snap(u"late-test-versions-roll-call"_qs);
        // On the version he chose he starts at its beginning.
        room.Students({{kChanging, Key1}});
        room.Log().Await(u"Play: student %1 on question 0"_qs.arg(kChanging));
        room.Snap(u"late-test-versions-chosen"_qs);
        room.TeacherUntil(Right, u"Screen state 7"_qs);
        room.StudentsUntil({{kChanging, AnswerKey(3)}, {kChanging, Right}},
                           u"Play: student %1 on question 2"_qs.arg(kChanging));
        room.Teacher(Question);
        room.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room.Teacher(Key2);  // No
        room.Log().Await(u"FINISHED SAVING SESSION: its results"_qs);
        room.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room.Quit(), 0);
    } catch (...) {
        room.Snap(u"late-test-versions-failed"_qs);
        throw;
    }
    const OpenCourse course(room.Home(), *room.Home().FindCourse(0, 0));
    const std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
    ASSERT_EQ(sessions.size(), 1u) << "one session of the test";
    std::map<StudentId, std::vector<int>> answers;  // version, place and whether answered
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, sessions[0].Id))
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id))
            answers[result.Student].push_back(place.Version * 100 + place.Order * 10 + (result.Answer != 0));
    for (auto& [student, orders] : answers)
        std::ranges::sort(orders);
    EXPECT_EQ(answers[StudentId(1000 + kChanging)],
              (std::vector<int>{111, 120, 130, 140, 150, 211, 220, 230, 240, 250}));
    EXPECT_EQ(answers[StudentId(1001)], (std::vector<int>{110, 120, 130, 140, 150}));
    EXPECT_EQ(StudentSessionVersion(course, sessions[0].Id, StudentId(1000 + kChanging)), 1);
}

}  // namespace
