#include <gmock/gmock.h>

#include "database/accounts.h"
#include "database/open_course.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// Two sides of a class pull the rope through the questions on cells with their wands, to the winner: the side that
// answers right pulls the rope its way, and the course keeps every student's answers.

namespace {

using enum ResponderKey;

constexpr int kStudents = 8;
constexpr int kQuestions = int(std::size(kCellQuestions));

void SaveCellsTug(const Installation& home, const QString& name) {
    GameState tug(ActivityKind::Tug);
    for (const int id : kCellQuestions)
        tug.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
    const OpenCourse course(home, *home.FindCourse(0, 0));
    std::ignore = SaveActivityToDatabase(course, tug, kDefaultUserId, {.Name = name});
}

class TugJourney : public testing::TestWithParam<QSize> {
protected:
    void OpenTheSavedTug() {
        room_.TeacherUntil(Enter, u"Activity menu: Select A Game at Question Wall"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Select A Game at QylRace Challenge"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Select A Game at Tug of War"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Tug Of War at Create"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Tug Of War at Random Selection"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Tug Of War at Open"_qs);
        room_.OpenTheSavedActivity();
    }

    /// Odd keypads go to the left side, even ones to the right; each side gets a team at random.
    void ChooseTheSides() {
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class of eight, after the sample class
        room_.Snap(u"tug-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.Snap(u"tug-more-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        std::vector<std::pair<int, ResponderKey>> joining;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            joining.emplace_back(keypad, keypad % 2 == 1 ? Left : Right);
        room_.Students(joining);
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kStudents));
        room_.Snap(u"tug-sides"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // the teams at random
        room_.Snap(u"tug-teams"_qs);
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
    }

    /// The place at which question `n` shows its correct answer, once the game has come to it.
    int CorrectPlace(int n) {
        const GameState tug =
            room_.AwaitKeptGame([n](const GameState& game) { return game.AsSequence()->Current == n; });
        const PlayQuestion& question = *tug.Current();
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        return question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
    }

    /// The left side answers question `n` right and the right side wrong; then the rope is pulled.
    void PullForAQuestion(int n) {
        if (n == 1)
            room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(n);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Snap(u"tug-ready-%1"_qs.arg(n));
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);  // the answers, then answering
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 == 1 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"tug-answered-%1"_qs.arg(n));
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);  // the correct answer, then each side's share
        room_.Snap(u"tug-percent-%1"_qs.arg(n));
        room_.Log().Await(u"Tug of war step = 4"_qs);
        room_.Snap(u"tug-arena-%1"_qs.arg(n));
    }

    Classroom room_{kStudents, GetParam()};
};

TEST_P(TugJourney, TheSideThatAnswersRightPullsTheRopeAndTheCourseKeepsTheAnswers) {
    SaveCellsTug(room_.Home(), u"Cells tug of war"_qs);
    GameState finished(ActivityKind::Tug);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides();
        for (int n = 1; n <= kQuestions; ++n)
            PullForAQuestion(n);
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key1, u"Tug of war step = 5"_qs);  // yes
        room_.Snap(u"tug-standings"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);  // the winner
        room_.Snap(u"tug-winner"_qs);
        finished =
            room_.AwaitKeptGame([](const GameState& game) { return game.Options.Mode() == GameMode::Recording; });
        // The statistics menu, up from its first item round to its last, "Done".
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"tug-statistics"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);  // with the session kept, and no question asked
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"tug-failed"_qs);
        throw;
    }

    ASSERT_EQ(finished.Teams.size(), 2u);
    const auto& play = std::get<TugPlay>(finished.Play);
    EXPECT_EQ(finished.Teams[1].Score, 0) << "the right side never pulled";
    EXPECT_TRUE(finished.Teams[0].Score > 0 || play.RopeMiddle < 0) << "the left side pulled the rope its way";

    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    ASSERT_FALSE(finished.Session.Id.IsBlank());
    GameState stored(ActivityKind::Tug);
    ASSERT_TRUE(ReadSession(course, finished.Session.Id, stored));
    const std::vector<PlayQuestion>& asked = stored.AsSequence()->Versions[0].Entries;
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    for (int n = 1; n <= kQuestions; ++n) {
        const PlayQuestion& question = asked[size_t(n - 1)];
        const int correct = question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            const Response& response = question.ResponseOf(keypad);
            EXPECT_NE(response.Answer, 0) << keypad << " on " << n;
            EXPECT_EQ(response.Answer == correct, keypad % 2 == 1) << keypad << " on " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, TugJourney, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
