#include <gmock/gmock.h>

#include <QCoreApplication>

#include <cstdio>

#include "common/installation.h"
#include "game/board/board_fixture.h"
#include "game/flow/autosave.h"
#include "platform/system/numbers.h"
#include "support/killed_game.h"

namespace {

/// Opens a graded slot and leaves it open for answers.
void OpenForAnswers(BoardTest& t, int column, int row) {
    t.OpenToBuzzIn(column, row);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
}

/// Ends the open question and shows its results, then goes back to the board.
void EndAndReturn(BoardTest& t) {
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Judged);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Done);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
}

TEST(GradedBoard, StudentsAnswerWhileAnsweringIsOpen) {
    BoardTest t(BoardGameState(ActivityKind::GradedBoard, 7, 7));  // Keypads 1 to 49.
    t.game->Edit(GamePart::Slots)->Slots[9].Student = {};          // Keypad 10 has nobody.
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 1);
    t.Press(3, ResponderKey::Key2);
    EXPECT_EQ(t.game->Current()->ResponseOf(3).Answer, 0) << "answers wait until answering opens";
    t.Teacher(ResponderKey::Right);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    t.Press(3, ResponderKey::Key2);
    t.Press(49, ResponderKey::Key4);
    t.Press(10, ResponderKey::Key1);
    t.Press(5, ResponderKey::Key0);
    t.Press(6, ResponderKey::Key3);
    t.Press(6, ResponderKey::Clear);
    t.Press(7, ResponderKey::Key6);  // Past the four answers.
    const PlayQuestion& question = *t.game->Current();
    EXPECT_EQ(question.ResponseOf(3).Answer, 2);
    EXPECT_EQ(question.ResponseOf(49).Answer, 4);
    EXPECT_EQ(question.ResponseOf(10).Answer, 0) << "nobody signed in on it";
    EXPECT_EQ(question.ResponseOf(5).Answer, 0) << "0 is no answer";
    EXPECT_EQ(question.ResponseOf(6).Answer, 0) << "taken back";
    EXPECT_EQ(question.ResponseOf(7).Answer, 0);
    EXPECT_EQ(t.view.Inputs.back(), std::make_pair(7, -1));
}

TEST(GradedBoard, TheClockPictureShowsOnlyWhileTheGradedReadingTimeRuns) {
    for (const ActivityKind kind : {ActivityKind::GradedBoard, ActivityKind::TeamBoard}) {
        BoardTest t(BoardGameState(kind, 2));
        t.game->SetOption(2, OptionValue::Boolean(true));
        t.game->SetOption(26, OptionValue::Integer(10));
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        t.engine->ChooseSlot(1, 1);
        t.Settle(1500);
        ASSERT_EQ(t.engine->Stage(), BoardStage::GetReady);
        EXPECT_EQ(t.view.ReadingClockPictures > 0, kind == ActivityKind::GradedBoard);
    }
}

TEST(GradedBoard, TheAnswerClockShowsOnlyWhenItCountsDown) {
    // 0 and anything above a minute are no limit: a clock standing still would tell the class that time is up.
    for (const auto& [seconds, shown] : {std::pair(0, false), std::pair(61, false), std::pair(30, true)}) {
        BoardTest t(BoardGameState(ActivityKind::GradedBoard, 2));
        t.game->SetOption(9, OptionValue::Integer(seconds));
        t.engine->Start(BoardPlay::Opening::New);
        OpenForAnswers(t, 1, 1);
        EXPECT_EQ(t.view.QuestionClock, shown) << seconds;
        t.Press(1, ResponderKey::Key1);
        EndAndReturn(t);
        OpenForAnswers(t, 2, 1);
        EXPECT_EQ(t.view.QuestionClock, shown) << seconds << ", the next question";
    }
}

TEST(GradedBoard, EndingAQuestionNobodyAnsweredAsksFirst) {
    BoardTest t(BoardGameState(ActivityKind::GradedBoard, 2));
    t.engine->Start(BoardPlay::Opening::New);
    OpenForAnswers(t, 1, 1);
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.view.Questions.size(), 1u);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(t.SlotAt(1, 1).Status, 0);
    t.view.ConfirmAnswer = true;
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Judged);
    EXPECT_EQ(t.SlotAt(1, 1).Status, 2);
}

TEST(GradedBoard, ATeamEarnsTheAverageOfItsMembersPoints) {
    struct Case {
        int Row, Penalty;
        std::vector<int> Right;  // Per member of team 1: 1 right, 0 wrong, -1 no answer.
        int Points, Percent;
    };
    for (const Case& c : {Case{3, 50, {1, 0}, 75, 50}, Case{3, 50, {1, -1}, 75, 50}, Case{5, 0, {1, 1, 0, 0}, 250, 50},
                          Case{1, 100, {0, 0, 0, 0}, -100, 0}, Case{1, 0, {1, 1, 1, 0, 0, 0, 0, 0}, 38, 38}}) {
        const int members = static_cast<int>(c.Right.size());
        BoardTest t(BoardGameState(ActivityKind::GradedBoard, 1, members));
        t.game->SetOption(10, OptionValue::Integer(c.Penalty));
        t.engine->Start(BoardPlay::Opening::New);
        OpenForAnswers(t, 1, c.Row);
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        for (int i = 0; i < members; ++i)
            if (c.Right[i] >= 0)
                t.Press(i + 1, *DigitKey(c.Right[i] == 1 ? correct : correct % 4 + 1));
        t.view.ConfirmAnswer = true;
        EndAndReturn(t);
        EXPECT_EQ(t.Score(1), c.Points) << c.Row << " " << members;
        EXPECT_EQ(t.engine->QuestionPercent(1, c.Row), c.Percent);
    }
    EXPECT_EQ(PercentColour(90), QColor(0, 255, 0));
    EXPECT_EQ(PercentColour(89), QColor(255, 255, 0));
    EXPECT_EQ(PercentColour(75), QColor(255, 255, 0));
    EXPECT_EQ(PercentColour(74), QColor(255, 128, 0));
    EXPECT_EQ(PercentColour(60), QColor(255, 128, 0));
    EXPECT_EQ(PercentColour(59), QColor(255, 0, 0));
}

TEST(GradedBoard, AnimatedTeamWinsWithThreeQuartersRight) {
    for (const int right : {3, 2}) {
        BoardTest t(BoardGameState(ActivityKind::GradedBoard, 1, 4));
        t.engine->Start(BoardPlay::Opening::New);
        OpenForAnswers(t, 1, 1);
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        for (int keypad = 1; keypad <= 4; ++keypad)
            t.Press(keypad, *DigitKey(keypad <= right ? correct : correct % 4 + 1));
        EndAndReturn(t);
        ASSERT_EQ(t.view.Animations.size(), 1u);
        EXPECT_EQ(t.view.Animations[0].first, right == 3 ? BoardAnimation::Win : BoardAnimation::Lose);
    }
}

TEST(GradedBoard, ReviewingAPlayedSlotScoresNothingAgain) {
    BoardTest t(BoardGameState(ActivityKind::GradedBoard, 2));
    t.game->SetOption(10, OptionValue::Integer(0));
    t.engine->Start(BoardPlay::Opening::New);
    OpenForAnswers(t, 1, 2);
    t.Press(1, *DigitKey(t.questions.CorrectAnswer(*t.game->Current())));
    EndAndReturn(t);
    const int scored = t.Score(1);
    EXPECT_EQ(scored, 100);  // Its two members: one right, one silent.
    t.Settle();
    t.engine->ChooseSlot(1, 2);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done);
    EXPECT_EQ(t.view.Status, u"25% Correct!");
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.Score(1), scored);
}

/// The answer that a student gives to a question: right about two times in three, sometimes none.
int ScriptedAnswer(int keypad, int question, int correct) {
    const int roll = (keypad * 31 + question * 17) % 9;
    return roll == 0 ? 0 : roll <= 6 ? correct : correct % 4 + 1;
}

/// Plays questions `from` to `to` (1 to 20, column by column over four columns) with the scripted answers.
void PlayGraded(BoardTest& t, int from, int to) {
    for (int q = from; q <= to; ++q) {
        OpenForAnswers(t, (q - 1) / 5 + 1, (q - 1) % 5 + 1);
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        for (int keypad = 1; keypad <= 30; ++keypad)
            if (const int answer = ScriptedAnswer(keypad, q, correct); answer > 0)
                t.Press(keypad, *DigitKey(answer));
        EndAndReturn(t);
    }
}

GameState GradedGame() {
    GameState state = BoardGameState(ActivityKind::GradedBoard, 10, 3, 4);
    state.Options.Set(10, OptionValue::Integer(0));
    return state;
}

TEST(GradedBoard, PlaysTwelveQuestionsAndDiesInTheThirteenth) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    const QStringList folders = qEnvironmentVariable("ZORVANE_KILLED_GAME").split(u'|');
    const Installation installation(folders.value(0), folders.value(1));
    AutosaveKeeper keeper(installation);
    BoardTest t(GradedGame());
    keeper.Watch(*t.game);
    t.holdAutosave = [&keeper](bool held) { keeper.Hold(held); };
    t.engine->Start(BoardPlay::Opening::New);
    PlayGraded(t, 1, 12);
    // The thirteenth question is under way when the program is killed.
    OpenForAnswers(t, 3, 3);
    t.Press(1, ResponderKey::Key1);
    QCoreApplication::processEvents();
    std::printf("saved 12\n");
    std::fflush(stdout);
    for (;;)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

TEST(GradedBoard, AGameKilledAfterTwelveQuestionsEndsAsOneThatWasNot) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    BoardTest whole(GradedGame());
    whole.engine->Start(BoardPlay::Opening::New);
    PlayGraded(whole, 1, 20);
    ASSERT_EQ(whole.game->State().Options.Mode(), GameMode::Recording);

    BoardTest killed(GradedGame());
    const Installation& home = killed.fixture.Installation().Home();
    ASSERT_EQ(PlayAndKill(home.ProgramFolder(), home.TempFolder(),
                          u"GradedBoard.PlaysTwelveQuestionsAndDiesInTheThirteenth"_qs, 8000),
              12)
        << "the child did not finish twelve questions in time";
    std::optional<GameState> left = AutosaveKeeper(home).Left();
    ASSERT_TRUE(left);
    left->Options.Set(17, OptionValue::Integer(1));
    killed.engine.reset();
    killed.game = std::make_unique<Game>(std::move(*left));
    EXPECT_EQ(killed.SlotAt(3, 3).Status, 0) << "the open question stays to be played";
    killed.Make();
    killed.engine->Start(BoardPlay::Opening::Resumed);
    EXPECT_EQ(killed.engine->QuestionPercent(1, 1), whole.engine->QuestionPercent(1, 1))
        << "questions given before come back with their percent";
    PlayGraded(killed, 13, 20);

    const GameState& a = whole.game->State();
    const GameState& b = killed.game->State();
    for (int team = 1; team <= 10; ++team)
        EXPECT_EQ(b.Teams[team - 1].Score, a.Teams[team - 1].Score) << team;
    // Each team earns, for each question, the rounded average of its members' points; each student's own points
    // are the sum of the points of the questions he got right.
    for (int keypad = 1; keypad <= 30; ++keypad) {
        int studentPoints = 0;
        int expected = 0;
        for (int q = 1; q <= 20; ++q) {
            const BoardSlot& slot = killed.SlotAt((q - 1) / 5 + 1, (q - 1) % 5 + 1);
            const int correct = killed.questions.CorrectAnswer(slot.Question);
            const int points = SlotPoints((q - 1) % 5 + 1, false);
            studentPoints += slot.Question.ResponseOf(keypad).Answer == correct ? points : 0;
            expected += ScriptedAnswer(keypad, q, correct) == correct ? points : 0;
        }
        EXPECT_EQ(studentPoints, expected) << keypad;
    }
    for (int team = 1; team <= 10; ++team) {
        int expected = 0;
        for (int q = 1; q <= 20; ++q) {
            const BoardSlot& slot = killed.SlotAt((q - 1) / 5 + 1, (q - 1) % 5 + 1);
            const int correct = killed.questions.CorrectAnswer(slot.Question);
            int points = 0;
            for (int keypad : b.Teams[team - 1].Keypads)
                points += slot.Question.ResponseOf(keypad).Answer == correct ? SlotPoints((q - 1) % 5 + 1, false) : 0;
            expected += RoundHalfToEven(points / 3.0);
        }
        EXPECT_EQ(b.Teams[team - 1].Score, expected) << team;
    }
}

}  // namespace

namespace {

TEST(GradedBoard, ABoardThatGoesWithAQuestionOpenLetsTheAutosaveGo) {
    BoardTest t(BoardGameState(ActivityKind::GradedBoard, 2));
    std::vector<bool> holds;
    t.holdAutosave = [&holds](bool held) { holds.push_back(held); };
    t.engine->Start(BoardPlay::Opening::New);
    OpenForAnswers(t, 1, 1);
    t.engine.reset();
    ASSERT_FALSE(holds.empty());
    EXPECT_FALSE(holds.back());
}

}  // namespace
