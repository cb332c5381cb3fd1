#include <gmock/gmock.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <random>

#include "common/installation.h"
#include "game/board/board_fixture.h"
#include "game/board/board_kills.h"
#include "game/flow/autosave.h"
#include "game/storage/activity_text.h"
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
    // A key pressed too early marks no cell: the class would read it, once answering opens, as a wrong key pressed.
    EXPECT_TRUE(t.view.Inputs.empty());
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

// The teacher's button says what the advance does next at each stage of a graded question.
TEST(GradedBoard, TheAdvanceButtonSaysWhatComesNext) {
    BoardTest t(BoardGameState(ActivityKind::GradedBoard, 2));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 1);
    EXPECT_EQ(t.view.Continue, u"Show Answers"_qs);
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.view.Continue, u"Allow Answers"_qs);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(t.view.Continue, u"End Question"_qs) << "answers are allowed already";
    t.Press(1, ResponderKey::Key1);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Judged);
    EXPECT_EQ(t.view.Continue, u"Review"_qs);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Done);
    EXPECT_EQ(t.view.Continue, u"Next Question"_qs);
}

TEST(GradedBoard, TheClockPictureShowsOnlyWhileTheGradedReadingTimeRuns) {
    for (const ActivityKind kind : {ActivityKind::GradedBoard, ActivityKind::TeamBoard}) {
        BoardTest t(BoardGameState(kind, 2));
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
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
        t.game->SetOption(Opt::AnswerSeconds, OptionValue::Integer(seconds));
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
        t.game->SetOption(Opt::WrongAnswerPenalty, OptionValue::Integer(c.Penalty));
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
    t.game->SetOption(Opt::WrongAnswerPenalty, OptionValue::Integer(0));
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

GameState GradedGame() {
    GameState state = BoardGameState(ActivityKind::GradedBoard, 10, 3, 4);
    state.Options.Set(Opt::WrongAnswerPenalty, OptionValue::Integer(0));
    return state;
}

/// The steps of a whole graded game of 20 questions, each a change that a resumed game must come back to: the start,
/// each question opened for answers, each answer, the judging, the results and the return to the board.
std::vector<std::function<void(BoardTest&)>> GradedSteps() {
    std::vector<std::function<void(BoardTest&)>> steps;
    steps.emplace_back([](BoardTest& t) { t.engine->Start(BoardPlay::Opening::New); });
    for (int q = 1; q <= 20; ++q) {
        steps.emplace_back([q](BoardTest& t) { OpenForAnswers(t, (q - 1) / 5 + 1, (q - 1) % 5 + 1); });
        for (int keypad = 1; keypad <= 30; ++keypad)
            steps.emplace_back([q, keypad](BoardTest& t) {
                const int correct = t.questions.CorrectAnswer(*t.game->Current());
                if (const int answer = ScriptedAnswer(keypad, q, correct); answer > 0)
                    t.Press(keypad, *DigitKey(answer));
            });
        for (int i = 0; i < 3; ++i)
            steps.emplace_back([](BoardTest& t) { t.Teacher(ResponderKey::Right); });
    }
    return steps;
}

/// Each team's score agrees with the answers of the places judged and shown.
bool ScoresAgreeWithAnswers(const GameState& game, const FakeQuestions& questions) {
    std::vector<int> expected(game.Teams.size(), 0);
    const Board& board = *game.AsBoard();
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            const BoardSlot& slot = board.Columns[c].Slots[r];
            const bool shown = slot.Status != 0 && !(board.Current() == &slot && board.Stage < 8 && board.Stage > 0);
            if (!shown || slot.Question.IsBlank())
                continue;
            const int correct = questions.CorrectAnswer(slot.Question);
            for (std::size_t team = 0; team < game.Teams.size(); ++team) {
                int points = 0;
                for (int keypad : game.Teams[team].Keypads)
                    points += slot.Question.ResponseOf(keypad).Answer == correct ? SlotPoints(r + 1, false) : 0;
                expected[team] += RoundHalfToEven(points / 3.0);
            }
        }
    }
    for (std::size_t team = 0; team < game.Teams.size(); ++team)
        if (game.Teams[team].Score != expected[team])
            return false;
    return true;
}

/// Plays a resumed graded game to its end with the scripted answers: the question that opened again, then every
/// place still to be played.
void FinishGraded(BoardTest& t) {
    t.view.ConfirmAnswer = true;
    const auto answerAll = [&t] {
        const int q = (t.engine->Column() - 1) * 5 + t.engine->Row();
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        for (int keypad = 1; keypad <= 30; ++keypad)
            if (const int answer = ScriptedAnswer(keypad, q, correct); answer > 0)
                t.Press(keypad, *DigitKey(answer));
        EndAndReturn(t);
    };
    if (t.engine->Stage() != BoardStage::Board) {
        while (t.engine->Stage() == BoardStage::GetReady || t.engine->Stage() == BoardStage::GetSet)
            t.Teacher(ResponderKey::Right);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
        answerAll();
    }
    for (int q = 1; q <= 20; ++q) {
        if (t.SlotAt((q - 1) / 5 + 1, (q - 1) % 5 + 1).Status != 0)
            continue;
        OpenForAnswers(t, (q - 1) / 5 + 1, (q - 1) % 5 + 1);
        answerAll();
    }
}

BoardKillScript GradedKillScript() {
    return {.Fresh = GradedGame, .Steps = GradedSteps(), .Finish = FinishGraded, .Whole = ScoresAgreeWithAnswers};
}

TEST(GradedBoard, PlaysAWholeGameUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayBoardUntilKilled(GradedKillScript());
}

TEST(GradedBoard, AGameKilledAtAnyMomentResumesFromItsLastStepAndEndsAsOneThatWasNot) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    KillBoardAtRandom(GradedKillScript(), u"GradedBoard.PlaysAWholeGameUntilKilled"_qs, "graded board", 16, 3200);
}

// The graded wall's answer clock, kept with answers taken while it had run, runs on from the time it had left once the
// question comes back, timed play or not, its bar at what is left of the whole. Kept as it runs, as a crash finds it,
// it has the time of its last whole second: ten writes of the game a second would cost the class more than the tenths
// are worth.
// In timed play a graded question with no answer limit shows its answers under "Get set"; once answering opens, that
// line goes, as it would tell the teacher that the class may not answer yet.
TEST(GradedBoard, ATimedQuestionWithoutALimitSaysNothingOfGettingSetOnceAnsweringOpens) {
    BoardTest t(GradedGame());
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::AnswerSeconds, OptionValue::Integer(0));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 1);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::GetSet);
    EXPECT_EQ(t.view.Status, u"Get set"_qs);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(t.view.Status, QString());
}

TEST(GradedBoard, AnAnswerClockKeptMidwayRunsOnFromTheTimeItHadLeft) {
    for (const bool timed : {false, true}) {
        for (const bool running : {false, true}) {
            SCOPED_TRACE(timed ? "timed" : "untimed");
            SCOPED_TRACE(running ? "kept as its clock runs" : "kept as its clock stands");
            BoardTest t(GradedGame());
            t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
            t.game->SetOption(Opt::AnswerSeconds, OptionValue::Integer(10));
            t.engine->Start(BoardPlay::Opening::New);
            OpenForAnswers(t, 1, 1);
            t.Press(3, ResponderKey::Key2);
            t.fixture.Scheduler().Advance(4350);
            // In tenths of a second.
            const int shown = t.engine->QuestionClock().Value();
            ASSERT_EQ(shown % 10, 7) << "between two whole seconds";
            if (!running)
                t.engine->PauseGame(PressSource::Keyboard, 0);
            const int left = running ? shown - shown % 10 + 10 : shown;

            BoardTest back(ReadActivityText(WriteActivityText(t.game->State())).Game.value());
            back.engine->Start(BoardPlay::Opening::Resumed);
            ASSERT_EQ(back.engine->Stage(), BoardStage::BuzzIn);
            EXPECT_EQ(back.engine->QuestionClock().Value(), left);
            EXPECT_DOUBLE_EQ(back.engine->QuestionClock().Fraction(), left / 100.0)
                << "its bar shows what is left of the whole";
            if (timed) {
                ASSERT_TRUE(back.engine->IsPaused()) << "it waits for the teacher";
                back.engine->ResumeGame(PressSource::Keyboard, 0);
            } else {
                // Played at the teacher's pace it has no pause: its time stands until his key that goes on.
                back.fixture.Scheduler().Advance(left * 100 + 5000);
                EXPECT_EQ(back.engine->QuestionClock().Value(), left) << "the time stands for the teacher";
                back.Teacher(ResponderKey::Right);
                ASSERT_EQ(back.engine->Stage(), BoardStage::BuzzIn) << "the key only let the time run";
            }
            back.fixture.Scheduler().Advance(left * 100 - 500);
            EXPECT_EQ(back.engine->Stage(), BoardStage::BuzzIn) << "not yet its time";
            back.fixture.Scheduler().Advance(1000);
            EXPECT_NE(back.engine->Stage(), BoardStage::BuzzIn) << "its time ran out where it had stood";
        }
    }
}

// Brought back in play at the teacher's pace, a graded question with an answer limit stands with its time, saying so,
// while the class answers; the teacher's key that goes on, from his remote, the keyboard or the advance button, lets
// the time run and does nothing else. His other keys do what they do and leave it standing.
TEST(GradedBoard, AnAnswerTimeBroughtBackStandsUntilTheTeachersKeyThatGoesOn) {
    struct Case {
        const char* Name;
        std::function<PressResult(BoardTest&)> Key;
        bool GoesOn;
    };
    const auto remote = [](ResponderKey key) {
        return [key](BoardTest& t) { return t.engine->HandleKey(PressSource::Responder, 0, key); };
    };
    const auto keyboard = [](int code) {
        return [code](BoardTest& t) { return t.engine->HandleKey(PressSource::Keyboard, 0, KeyboardKey{code}); };
    };
    const std::vector<Case> cases{
        {"the remote's Right", remote(ResponderKey::Right), true},
        {"the remote's Enter", remote(ResponderKey::Enter), true},
        {"the keyboard's Right", keyboard(0x27), true},
        {"the keyboard's Enter", keyboard(0x0D), true},
        {"the advance button", [](BoardTest& t) { return t.engine->Continue(); }, true},
        {"Slash, which picks a student", remote(ResponderKey::Slash), false},
    };
    for (const bool fromSignIn : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(fromSignIn ? "back from a late sign-in" : "resumed");
            BoardTest t(GradedGame());
            t.game->SetOption(Opt::AnswerSeconds, OptionValue::Integer(10));
            t.engine->Start(BoardPlay::Opening::New);
            OpenForAnswers(t, 1, 1);
            t.Press(3, ResponderKey::Key2);
            t.fixture.Scheduler().Advance(4000);
            if (fromSignIn)
                t.engine->LeaveForLateSignIn();
            const int left = t.engine->QuestionClock().Value();

            BoardTest back(ReadActivityText(WriteActivityText(t.game->State())).Game.value());
            back.engine->Start(back.engine->EnterPlay());
            ASSERT_EQ(back.engine->Stage(), BoardStage::BuzzIn);
            EXPECT_TRUE(back.engine->AnswerTimeWaitsForTeacher());
            EXPECT_EQ(back.view.Continue, u"Start the Clock"_qs) << "the screen says how to go on";
            EXPECT_EQ(back.engine->QuestionClock().Text(), ClockText(left, CountdownClock::TickUnit::Tenths))
                << "its clock shows the time that stands";
            ASSERT_FALSE(back.engine->GuideKeyMoves().empty());
            EXPECT_EQ(back.engine->GuideKeyMoves().front(),
                      (GuideMove{{ResponderKey::Enter, ResponderKey::Right}, u"let the answer time run"_qs}))
                << "the guide says how to go on";
            back.Press(4, ResponderKey::Key1);
            EXPECT_EQ(back.game->Current()->ResponseOf(4).Answer, 1) << "the class answers meanwhile";
            back.Settle(20'000);
            EXPECT_EQ(back.engine->QuestionClock().Value(), left);

            back.Settle();
            const PressResult pressed = c.Key(back);
            EXPECT_TRUE(pressed.IsActed()) << pressed.Reason().toStdString();
            EXPECT_EQ(back.engine->Stage(), BoardStage::BuzzIn) << "nothing but the time moved";
            EXPECT_EQ(back.engine->AnswerTimeWaitsForTeacher(), !c.GoesOn);
            back.Settle(3000);
            if (c.GoesOn) {
                EXPECT_EQ(back.engine->QuestionClock().Value(), left - 30) << "the time runs from where it stood";
                EXPECT_TRUE(back.view.Continue.isEmpty());
                back.Settle(left * 100);
                EXPECT_NE(back.engine->Stage(), BoardStage::BuzzIn) << "and runs out";
            } else {
                EXPECT_EQ(back.engine->QuestionClock().Value(), left);
            }
        }
    }
}

TEST(GradedBoard, AResumedQuestionComesBackAsFarAsItWent) {
    // Killed with answers taken, judged but not shown, and on its results screen.
    struct Case {
        int Steps;  // After the start, the steps of the first question.
        BoardStage Stage;
        int Status;
    };
    const std::vector<std::function<void(BoardTest&)>> steps = GradedSteps();
    for (const Case& c : {Case{1 + 1 + 10, BoardStage::BuzzIn, 0}, Case{1 + 1 + 30 + 1, BoardStage::Board, 2},
                          Case{1 + 1 + 30 + 2, BoardStage::Board, 2}}) {
        BoardTest played(GradedGame());
        for (int i = 0; i < c.Steps; ++i)
            steps[i](played);
        const GameState stopped = played.game->State();
        BoardTest resumed{GameState(stopped)};
        resumed.engine->Start(BoardPlay::Opening::Resumed);
        EXPECT_EQ(resumed.engine->Stage(), c.Stage) << c.Steps;
        EXPECT_EQ(resumed.SlotAt(1, 1).Status, c.Status) << c.Steps;
        for (int keypad = 1; keypad <= 30; ++keypad)
            EXPECT_EQ(resumed.SlotAt(1, 1).Question.ResponseOf(keypad),
                      stopped.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(keypad))
                << c.Steps << ", keypad " << keypad;
        if (c.Status != 0) {
            EXPECT_TRUE(ScoresAgreeWithAnswers(resumed.game->State(), resumed.questions)) << c.Steps;
            EXPECT_NE(resumed.Score(1), 0) << "scored once, on its results screen or as it resumes";
        }
        FinishGraded(resumed);
        BoardTest whole(GradedGame());
        for (const auto& step : steps)
            step(whole);
        EXPECT_EQ(KeptBoardOf(resumed.game->State()), KeptBoardOf(whole.game->State())) << c.Steps;
    }
}

}  // namespace
