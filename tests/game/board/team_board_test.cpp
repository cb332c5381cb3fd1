#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>

#include "game/board/board_fixture.h"
#include "game/board/board_kills.h"
#include "game/flow/input_gate.h"
#include "game/look/color_scheme.h"
#include "game/play/ui/option_row_widget.h"
#include "game/play/ui/options_window.h"
#include "game/storage/activity_text.h"
#include "platform/widgets/window_stack.h"
#include "responders/keyboard_players.h"
#include "support/debug_log_file.h"
#include "support/test_installation.h"

namespace {

using ::testing::ElementsAre;

GameState TeamGame(int teams = 3) {
    return BoardGameState(ActivityKind::TeamBoard, teams);
}

TEST(TeamBoard, AQuestionGoesThroughItsStagesAndTheRightTeamScores) {
    BoardTest t(TeamGame());
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(2, 3);  // Question 8: its right answer is 1.
    EXPECT_EQ(t.engine->Stage(), BoardStage::GetReady);
    EXPECT_EQ(t.view.Status, u"Get ready...");
    EXPECT_EQ(t.view.Continue, u"Show Answers");
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.engine->Stage(), BoardStage::GetSet);
    EXPECT_EQ(t.view.Status, u"...Get set...");
    EXPECT_EQ(t.view.Continue, u"Allow Buzz-In");
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(t.view.Continue, u"End Question");

    t.Keyboard(u'2');  // Team 2's buzzer.
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(t.engine->Turn(), 2);
    t.Keyboard(u'1');
    EXPECT_EQ(t.engine->Stage(), BoardStage::Final);
    EXPECT_EQ(t.engine->SelectedAnswer(), 1);
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done);
    EXPECT_EQ(t.view.Status, u"Correct!");
    EXPECT_EQ(t.Score(2), 300);
    EXPECT_EQ(t.SlotAt(2, 3).Status, 2);
    EXPECT_EQ(t.engine->Turn(), 3) << "the turn passes on after a right answer";

    t.Teacher(ResponderKey::Enter);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Board);
    EXPECT_EQ(t.view.Autosaves, 1);
    EXPECT_EQ(t.view.Changes.back().Flags, kScreenBackToBoard);
}

// The keyboard is keypad 0, which no student holds. With the teacher's remote at 7 its keys that are no team's are
// refused, with why, and change nothing, on the graded board as on the teams'; the teams' buzzer keys and answers at
// the keyboard stay theirs, and the board's Continue button stays the teacher's.
// Each entry of the teacher's menu keeps its key whatever the options, and one that the board would refuse is left
// out: at one keyboard nobody holds a remote to sign in with late, and a board played out has no question left for a
// late student.
TEST(TeamBoard, TheTeachersMenuOffersWhatTheBoardTakesEachEntryOnItsOwnKey) {
    struct Case {
        const char* Name;
        ActivityKind Kind;
        PressSource Device;
        bool Timed, StayLit, Ended;
        QStringList Shown;
        QString LateSignInLeftOut;  ///< Part of why, or empty where it is offered.
    };
    const QStringList team{u"Late Student Sign-in"_qs, u"Open Volume Controls"_qs, u"Manual Mode"_qs, u"Wand Guide"_qs,
                           u"Cancel"_qs};
    const QStringList graded{u"Late Student Sign-in"_qs,
                             u"Flash Responders"_qs,
                             u"Open Volume Controls"_qs,
                             u"Timed Mode"_qs,
                             u"Wand Guide"_qs,
                             u"End Game"_qs,
                             u"Cancel"_qs};
    for (const Case& c : {
             Case{
                 "team, remotes, timed", ActivityKind::TeamBoard, PressSource::Responder, true, false, false, team, {}},
             Case{"team, on-screen remote",
                  ActivityKind::TeamBoard,
                  PressSource::OnScreenRemote,
                  true,
                  false,
                  false,
                  team,
                  {}},
             Case{"team, one keyboard", ActivityKind::TeamBoard, PressSource::Keyboard, true, false, false, team,
                  u"one keyboard"_qs},
             Case{"team, played out", ActivityKind::TeamBoard, PressSource::Responder, true, false, true, team,
                  u"every question has been played"_qs},
             Case{"graded, remotes, lit",
                  ActivityKind::GradedBoard,
                  PressSource::Responder,
                  false,
                  true,
                  false,
                  graded,
                  {}},
             Case{"graded, played out", ActivityKind::GradedBoard, PressSource::Responder, false, true, true, graded,
                  u"every question has been played"_qs},
         }) {
        SCOPED_TRACE(c.Name);
        GameState state = BoardGameState(c.Kind, 2);
        state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(c.Device));
        state.Options.Set(Opt::TimedMode, OptionValue::Boolean(c.Timed));
        if (c.Ended)
            state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        BoardTest t(std::move(state));
        const std::vector<BoardMenuEntry> menu = t.engine->TeacherMenu(c.StayLit);
        QStringList captions;
        for (const BoardMenuEntry& entry : menu)
            captions << entry.Caption;
        EXPECT_EQ(captions, c.Shown);
        for (size_t i = 1; i < menu.size(); ++i)
            EXPECT_TRUE(menu.at(i).LeftOut.isEmpty()) << menu.at(i).Caption.toStdString();
        ASSERT_EQ(menu.front().Action, TeacherMenuAction::LateSignIn);
        EXPECT_EQ(menu.front().LeftOut.isEmpty(), c.LateSignInLeftOut.isEmpty()) << menu.front().LeftOut.toStdString();
        EXPECT_TRUE(menu.front().LeftOut.contains(c.LateSignInLeftOut)) << menu.front().LeftOut.toStdString();
    }
    BoardTest flashing(BoardGameState(ActivityKind::GradedBoard, 2));
    EXPECT_EQ(flashing.engine->TeacherMenu(false).at(1).Caption, u"Responders Stay Lit"_qs);
}

TEST(TeamBoard, WithTheTeachersRemoteAtAnotherNumberTheKeyboardIsNoOnesButTheTeams) {
    const PressResult nobodys = PressResult::Refused(DeskPressRefusal(7));
    for (const ActivityKind kind : {ActivityKind::GradedBoard, ActivityKind::TeamBoard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        BoardTest t(BoardGameState(kind, 3));
        t.teacher = 7;
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        const int column = t.engine->Column();
        EXPECT_EQ(t.engine->HandleKey(PressSource::Keyboard, 0, KeyboardKey{VirtualKeys::RightArrow}), nobodys);
        EXPECT_EQ(t.engine->Column(), column);
        t.engine->ChooseSlot(2, 3);  // Question 8: its right answer is 1.
        ASSERT_EQ(t.engine->Stage(), BoardStage::GetReady);
        t.Settle();
        EXPECT_EQ(t.engine->HandleKey(PressSource::Keyboard, 0, KeyboardKey{VirtualKeys::Enter}), nobodys);
        EXPECT_EQ(t.engine->HandleKey(PressSource::Keyboard, 0, ResponderKey::Question), nobodys);
        EXPECT_EQ(t.engine->Stage(), BoardStage::GetReady);
        EXPECT_EQ(t.engine->Continue(), PressResult::Acted());
        EXPECT_EQ(t.engine->Stage(), BoardStage::GetSet);
        if (kind != ActivityKind::TeamBoard)
            continue;
        t.Settle();
        EXPECT_EQ(t.engine->Continue(), PressResult::Acted());
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
        ASSERT_TRUE(t.Keyboard(t.game->State().Teams[1].BuzzerKey));
        t.fixture.Scheduler().RunDue();
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        EXPECT_EQ(t.engine->Turn(), 2);
        t.Keyboard(u'1');
        EXPECT_EQ(t.engine->Stage(), BoardStage::Final);
    }
}

TEST(TeamBoard, JudgingWaitsForTheQueuedSoundsToPlay) {
    BoardTest t(TeamGame());
    // The final wave is queued as the answer is chosen, and the silent devices never finish it.
    const QString waves = QDir(t.fixture.Installation().Home().ProgramFolder()).filePath(u"waves"_qs);
    QDir().mkpath(waves);
    QFile wave(QDir(waves).filePath(u"final.wav"_qs));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.close();
    t.game->SetOption(Opt::EnableVoice, OptionValue::Boolean(true));
    t.fixture.Workspace().Sound.Bind(*t.game, false);
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(2, 3);
    t.Teacher(ResponderKey::Right);
    t.Teacher(ResponderKey::Right);
    t.Keyboard(u'2');
    t.Keyboard(u'1');
    t.Teacher(ResponderKey::Right);
    t.Settle(5000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Scoring) << "the sound still plays";
    EXPECT_EQ(t.Score(2), 300);
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Scoring) << "no key acts while judging waits";
    t.fixture.Workspace().Sound.Interrupt();
    t.Settle();
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done);
    EXPECT_EQ(t.SlotAt(2, 3).Status, 2);
}

TEST(TeamBoard, EachMomentOfAQuestionIsHeard) {
    BoardTest t(TeamGame(2));
    t.fixture.AddWaves({u"team01"_qs, u"team02"_qs, u"question"_qs, u"getready"_qs, u"getset"_qs, u"buzzin"_qs,
                        u"final"_qs, u"timeup"_qs, u"lastques"_qs});
    for (const Opt option : {Opt::EnableVoice, Opt::EnableMusic, Opt::EnableSpeech})
        t.game->SetOption(option, OptionValue::Boolean(true));
    t.game->SetOption(Opt::AnswerPrefix, OptionValue::Long(2));  // lettered answers, spoken as they are shown
    SoundHandler& sound = t.fixture.Workspace().Sound;
    sound.Bind(*t.game, false);
    // What was queued and which music started since the last look; then all of it is taken as played.
    const auto heard = [&] {
        QStringList all = sound.Queue();
        for (const QString& music : std::exchange(t.fixture.Devices().Music, {}))
            all << u"music "_qs + music;
        sound.Interrupt();
        return all;
    };
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    EXPECT_THAT(heard(), ElementsAre(u"team02", u"question", u"music queswall"));

    t.engine->ChooseSlot(2, 3);  // Question 8: its right answer is 1.
    EXPECT_THAT(heard(), ElementsAre(u"point300", u"getready", u"#TTSWhich?", u"music question"));
    t.Teacher(ResponderKey::Right);
    EXPECT_THAT(heard(), ElementsAre(u"getset", u"#TTSAnswer A: a", u"#TTSAnswer B: b", u"#TTSAnswer C: c",
                                     u"#TTSAnswer D: d", u"music answers"));
    t.Teacher(ResponderKey::Right);
    EXPECT_THAT(heard(), ElementsAre(u"buzzin", u"music buzzin"));
    t.Keyboard(u'2');
    EXPECT_THAT(heard(), ElementsAre(u"music buzzedin"));
    t.Keyboard(u'1');
    EXPECT_THAT(heard(), ElementsAre(u"final", u"music final"));
    t.Teacher(ResponderKey::Right);
    t.Settle();
    EXPECT_EQ(t.view.Status, u"Correct!");
    EXPECT_THAT(heard(), ElementsAre(u"music queswall"));
    t.Teacher(ResponderKey::Enter);
    EXPECT_THAT(heard(), ElementsAre(u"team01", u"question"));

    // A wrong answer reopens buzzing; once every team is wrong, the class hears the right answer.
    t.OpenToBuzzIn(1, 1);  // Question 1: its right answer is 2.
    (void)heard();
    t.Keyboard(u'1');
    t.Keyboard(u'1');
    (void)heard();
    t.Teacher(ResponderKey::Right);
    t.Settle();
    EXPECT_THAT(heard(), ElementsAre(u"buzzin", u"music buzzin"));
    t.Keyboard(u'2');
    t.Keyboard(u'1');
    (void)heard();
    t.Teacher(ResponderKey::Right);
    t.Settle();
    EXPECT_THAT(heard(), ElementsAre(u"#TTSThe correct answer is: Answer B: b"));
}

TEST(TeamBoard, WrongAnswersReopenBuzzingUntilAllAreWrong) {
    BoardTest t(TeamGame(3));
    t.game->SetOption(Opt::WrongAnswerPenalty, OptionValue::Integer(50));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 3);  // Question 3: right answer 4.
    for (int team = 1; team <= 3; ++team) {
        t.Keyboard(u'0' + team);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << team;
        t.Keyboard(u'1');
        t.Teacher(ResponderKey::Right);
        EXPECT_EQ(t.Score(team), -150);
        EXPECT_EQ(t.view.Highlights.back().Answer, 1);
        if (team < 3) {
            EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
            EXPECT_EQ(t.engine->SelectedAnswer(), 0) << "buzzing reopens with no answer chosen";
            t.Keyboard(u'0' + team);
            EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "a team judged wrong cannot buzz again";
        }
    }
    EXPECT_EQ(t.view.Status, u"All Wrong!");
    EXPECT_EQ(t.SlotAt(1, 3).Status, -1);
    ASSERT_FALSE(t.view.ServerSteps.empty());
    EXPECT_EQ(t.view.ServerSteps.back(), ServerStep::EndQuestion) << "the devices take no answer to it any more";
    t.Settle(2000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << "the question moves on by itself";
}

// A verdict that passes the turn stays on the strip while the team's score counts down, and only then does the
// strip call for buzzes; a team that buzzes meanwhile is named at once, and the verdict does not come back over it.
TEST(TeamBoard, AWrongVerdictStaysOnTheStripWhileTheScoreCounts) {
    struct Case {
        const char* Verdict;
        bool Answers;  // The team chose an answer, which the teacher checks; else the teacher ends its turn.
        bool BuzzMeanwhile;
    };
    for (const Case c : {Case{"Wrong!", true, false}, Case{"No answer!", false, false}, Case{"Wrong!", true, true}}) {
        SCOPED_TRACE(c.Verdict);
        BoardTest t(TeamGame(3));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 3);  // Question 3: right answer 4.
        t.Keyboard(u'1');
        if (c.Answers)
            t.Keyboard(u'1');
        t.Teacher(ResponderKey::Right);
        const qint64 judged = t.fixture.Scheduler().Milliseconds();
        EXPECT_EQ(t.view.Status, QString::fromUtf8(c.Verdict));
        EXPECT_EQ(t.view.StatusColour, QColor(255, 0, 0));
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "buzzing opens again at once";
        if (c.BuzzMeanwhile) {
            t.fixture.Scheduler().Advance(300);
            std::ignore = t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter, .Time = 300});
            t.fixture.Scheduler().Advance(kScreenChangeMilliseconds);
            EXPECT_EQ(t.engine->Turn(), 2);
            EXPECT_EQ(t.view.Status, u"(choose)") << "the team that buzzed is asked to answer";
            t.fixture.Scheduler().Advance(kScreenChangeMilliseconds);
            EXPECT_EQ(t.view.Status, u"(choose)") << "and no verdict or call for buzzes comes back over it";
            continue;
        }
        t.fixture.Scheduler().Advance(kScreenChangeMilliseconds - 50);
        EXPECT_EQ(t.view.Status, QString::fromUtf8(c.Verdict)) << "the score is still counting";
        t.fixture.Scheduler().Advance(50);
        EXPECT_GE(t.fixture.Scheduler().Milliseconds() - judged, kScreenChangeMilliseconds);
        EXPECT_EQ(t.view.Status, u"Buzz in!");
    }
}

TEST(TeamBoard, ScoresStayWithinFourDigits) {
    BoardTest t(TeamGame(2));
    t.game->Edit(GamePart::Teams)->Teams[0].Score = 9900;
    t.game->Edit(GamePart::Teams)->Teams[1].Score = -9800;
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 5);  // Question 5: right answer 2.
    t.Keyboard(u'1');
    t.Keyboard(u'2');
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.Score(1), 9999);
    t.Teacher(ResponderKey::Right);
    t.OpenToBuzzIn(2, 5);  // Question 10: right answer 3.
    t.Keyboard(u'2');
    t.Keyboard(u'1');
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.Score(2), -9999);
}

// A click is no press from the hub, which the board keeps until the screen is free: one that comes while the board
// holds keys back is refused, so that the log does not tell of a click kept that nothing ever takes.
TEST(TeamBoard, AClickWhileTheScreenChangesIsRefusedNotKept) {
    BoardTest t(TeamGame(2));
    t.game->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[1].Bonus = 1;
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 2);
    ASSERT_TRUE(t.view.Bonus);
    for (const PressResult& clicked : {t.engine->Continue(), t.engine->PressStatusStrip(),
                                       t.engine->JudgeByTeacher(true), t.engine->PressQuestionPanel()}) {
        EXPECT_TRUE(clicked.IsRefused()) << clicked.Reason().toStdString();
        EXPECT_EQ(clicked.Reason(), u"the board is not taking clicks while the screen changes"_qs);
    }
    t.Settle(4000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::GetReady) << "nothing clicked under the bonus acts after it";
}

TEST(TeamBoard, KeysWaitForStageChangesScreenChangesAndTheBonus) {
    BoardTest t(TeamGame(2));
    t.game->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[1].Bonus = 1;
    t.engine->Start(BoardPlay::Opening::New);
    EXPECT_TRUE(t.engine->HandleKey(PressSource::Responder, 0, ResponderKey::Enter).IsHeld())
        << "the board is still coming";
    t.Settle();
    t.engine->ChooseSlot(1, 2);
    EXPECT_TRUE(t.view.Bonus);
    EXPECT_TRUE(t.engine->HandleKey(PressSource::Responder, 0, ResponderKey::Right).IsHeld());
    t.Settle(4000);
    EXPECT_FALSE(t.view.Bonus);
    EXPECT_EQ(t.engine->Stage(), BoardStage::GetReady);
    EXPECT_EQ(t.engine->PointValue(), 400);
    {
        const InputGate::Closed modal(t.fixture.Workspace().Input);
        EXPECT_FALSE(t.Teacher(ResponderKey::Right));
    }
    EXPECT_TRUE(t.Teacher(ResponderKey::Right));
    EXPECT_EQ(t.engine->Stage(), BoardStage::GetSet);
}

TEST(TeamBoard, EarlyBuzzLocksATeamForThreeSeconds) {
    BoardTest t(TeamGame(2));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 1);
    t.Press(3, ResponderKey::Key2);  // Team 2's responder, while the question is read.
    EXPECT_TRUE(t.engine->IsTeamLocked(2));
    EXPECT_TRUE(t.view.Locked[2]);
    t.Teacher(ResponderKey::Right);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    std::ignore = t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter});
    t.fixture.Scheduler().RunDue();
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "still locked";
    t.Settle(1000);
    EXPECT_FALSE(t.engine->IsTeamLocked(2));
    t.Press(3, ResponderKey::Enter);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(t.engine->Turn(), 2);
}

// A digit that jumps the gun locks its team out; so the same digit once buzzing opens buzzes in, in every mode but By
// Answer, where it is the answer.
TEST(TeamBoard, AnyKeyBuzzesOnceBuzzingOpens) {
    for (const ResponderKey key : {ResponderKey::Key2, ResponderKey::Enter, ResponderKey::Key0}) {
        SCOPED_TRACE(static_cast<int>(key));
        BoardTest t(TeamGame(2));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 1);
        t.Press(3, key);
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        EXPECT_EQ(t.engine->Turn(), 2);
    }
    BoardTest byAnswer(TeamGame(2));
    byAnswer.game->SetOption(Opt::BuzzInMode, OptionValue::Integer(3));
    byAnswer.engine->Start(BoardPlay::Opening::New);
    byAnswer.OpenToBuzzIn(1, 1);
    byAnswer.Press(3, ResponderKey::Key2);
    EXPECT_EQ(byAnswer.engine->Stage(), BoardStage::Final);
    EXPECT_EQ(byAnswer.engine->SelectedAnswer(), 2);
}

// After a wrong answer the question opens again while the score still counts (and, on the screen, the team's token
// still plays): what the class presses meanwhile waits, told as held, and is taken as soon as the screen is free, the
// earliest buzz first, and a teacher's advance acts too.
TEST(TeamBoard, PressesWhileTheQuestionOpensAgainAreTakenOnceTheScreenIsFree) {
    struct Case {
        bool Animation;  // The token's animation keeps the input gate closed for 1.5 s.
        bool Teacher;    // The teacher ends the question instead.
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        BoardTest t(TeamGame());
        t.teacher = 49;
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(2, 3);  // Question 8: its right answer is 1.
        t.Press(1, ResponderKey::Enter);
        ASSERT_EQ(t.engine->Turn(), 1);
        t.Press(1, ResponderKey::Key3);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Final);
        t.Settle();
        InputGate& gate = t.fixture.Workspace().Input;
        std::ignore = t.engine->HandleKey(PressSource::Responder, t.teacher, ResponderKey::Right);
        if (c.Animation)
            gate.Close();
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "the question is open again at once";
        // Each is told as waiting, with why, neither acted on nor refused.
        const auto expectHeld = [](const PressResult& taken) {
            EXPECT_TRUE(taken.IsHeld());
            EXPECT_FALSE(taken.Reason().isEmpty());
        };
        if (c.Teacher) {
            t.fixture.Scheduler().Advance(1100);
            expectHeld(t.engine->TakePress({.Keypad = t.teacher, .Key = ResponderKey::Right, .Time = 1100}));
        } else {
            t.fixture.Scheduler().Advance(400);
            expectHeld(t.engine->TakePress({.Keypad = 5, .Key = ResponderKey::Enter, .Time = 1400}));
            t.fixture.Scheduler().Advance(200);
            expectHeld(t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter, .Time = 1300}));
        }
        t.fixture.Scheduler().Advance(300);
        EXPECT_EQ(t.engine->HeldPresses(), c.Teacher ? 1 : 2) << "they wait while the screen is busy";
        // A box of the teacher's over the board keeps them waiting: they are the board's.
        t.engine->HoldClocks(ClockHold::TeacherWindow, true);
        t.fixture.Scheduler().Advance(600);
        if (c.Animation)
            gate.Open();
        t.fixture.Scheduler().Advance(500);
        EXPECT_EQ(t.engine->HeldPresses(), c.Teacher ? 1 : 2) << "not taken beneath a box";
        t.engine->HoldClocks(ClockHold::TeacherWindow, false);
        t.fixture.Scheduler().Advance(100);
        EXPECT_EQ(t.engine->HeldPresses(), 0);
        if (c.Teacher) {
            EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << "the teacher's advance ended the question";
            continue;
        }
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        EXPECT_EQ(t.engine->Turn(), 2) << "the earlier press wins, though it was read later";
    }
}

// Beneath a window of the teacher's the strip goes on inviting buzzes, and what the teams press there is kept: nothing
// of it decides who has the question until the window has gone, and then the earliest buzz wins and the kept answer
// counts. Each device of a team whose press is kept says that it is in; the others still offer the buzz.
TEST(TeamBoard, BuzzesAndAnswersBeneathATeachersWindowAreKeptAndCountOnceItHasGone) {
    BoardTest t(TeamGame());
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(2, 3);  // Question 8: its right answer is 1.
    t.Settle(3000);
    const auto prompt = [&t](int keypad) {
        return t.engine->StudentDevicePrompt(keypad).value_or(BoardPlay::DevicePrompt{});
    };
    t.engine->HoldClocks(ClockHold::TeacherWindow, true);
    EXPECT_TRUE(prompt(3).EnterBuzzes) << prompt(3).Text.toStdString();
    EXPECT_TRUE(t.engine->TakePress({.Keypad = 5, .Key = ResponderKey::Enter, .Time = 2400}).IsHeld());
    EXPECT_TRUE(t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter, .Time = 2300}).IsHeld());
    t.Settle(2000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "nothing is decided beneath the window";
    EXPECT_EQ(t.engine->HeldPresses(), 2);
    const int buzzed = t.game->State().TeamOfKeypad(3);
    const int late = t.game->State().TeamOfKeypad(5);
    ASSERT_NE(buzzed, late);
    for (const int keypad : {3, 5}) {
        EXPECT_FALSE(prompt(keypad).EnterBuzzes);
        EXPECT_EQ(prompt(keypad).Text, u"Your team's buzz is in. It counts once your teacher's window has closed."_qs);
    }
    int idle = 0;  // A keypad of a team that has not buzzed.
    for (int keypad = 1; keypad < 49 && idle == 0; ++keypad)
        if (const int team = t.game->State().TeamOfKeypad(keypad); team != 0 && team != buzzed && team != late)
            idle = keypad;
    ASSERT_NE(idle, 0);
    EXPECT_TRUE(prompt(idle).EnterBuzzes) << "a team that has not buzzed may still";

    std::vector<std::pair<int, PressResult>> settled;
    QObject::connect(t.engine.get(), &BoardPlay::HeldPressSettled,
                     [&settled](const AnswerPress& press, const PressResult& result) {
                         settled.emplace_back(press.Keypad, result);
                     });
    t.engine->HoldClocks(ClockHold::TeacherWindow, false);
    t.Settle(100);
    EXPECT_EQ(t.engine->HeldPresses(), 0);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(t.engine->Turn(), buzzed) << "the earlier buzz wins, though it came later";
    EXPECT_THAT(settled, testing::Contains(std::pair{
                             5, PressResult::Refused(u"Team %1 buzzed in and has the question"_qs.arg(buzzed))}))
        << "the later buzz is told who beat it";

    // The team's answer, typed under the next window, counts once that has gone too.
    t.engine->HoldClocks(ClockHold::TeacherWindow, true);
    EXPECT_EQ(prompt(3).Choices, 4);
    EXPECT_EQ(t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Key1, .Time = 5000}),
              PressResult::Held(u"the teams buzz and answer once the teacher's window over the board has closed"_qs))
        << "the press says why it waits";
    t.Settle(2000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(prompt(3).Text, u"Your answer is in. It counts once your teacher's window has closed."_qs);
    EXPECT_EQ(prompt(3).Choices, 0);
    t.engine->HoldClocks(ClockHold::TeacherWindow, false);
    t.Settle(100);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Final);
    EXPECT_EQ(t.engine->SelectedAnswer(), 1);
}

TEST(TeamBoard, BuzzesThatArriveTogetherGoToTheEarliestPress) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 7, 7));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    for (int keypad = 49; keypad >= 1; --keypad)
        std::ignore = t.engine->TakePress(
            {.Keypad = keypad, .Key = ResponderKey::Enter, .Time = quint32(1000 + keypad * 7 % 50)});
    t.fixture.Scheduler().RunDue();
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    int earliest = 1;
    for (int keypad = 1; keypad <= 49; ++keypad)
        if (keypad * 7 % 50 < earliest * 7 % 50)
            earliest = keypad;
    EXPECT_EQ(t.engine->Turn(), t.game->State().TeamOfKeypad(earliest));
}

// Every buzz ends with its outcome in the log: the second of two that come together, and one pressed while the
// question slides in, which locks its team out once the slide has ended.
TEST(TeamBoard, EveryBuzzIsToldActedOrRefused) {
    const DebugLogFile log;
    BoardTest t(TeamGame());
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    std::ignore = t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter, .Time = 10});
    std::ignore = t.engine->TakePress({.Keypad = 5, .Key = ResponderKey::Enter, .Time = 20});
    t.Settle(3000);
    EXPECT_EQ(t.engine->Turn(), 2);
    for (const int keypad : {3, 5}) {
        const QString said = log.LastLineWith(u"on keypad %1 "_qs.arg(keypad));
        EXPECT_TRUE(said.contains(u"acted"_qs) || said.contains(u"refused"_qs)) << keypad << ": " << said.toStdString();
    }

    BoardTest u(TeamGame());
    u.engine->Start(BoardPlay::Opening::New);
    u.Settle();
    u.engine->ChooseSlot(1, 2);
    ASSERT_EQ(u.engine->Stage(), BoardStage::GetReady);
    std::ignore = u.engine->TakePress({.Keypad = 1, .Key = ResponderKey::Enter, .Time = 30});  // during the slide
    u.Settle(3000);
    const QString early = log.LastLineWith(u"on keypad 1 "_qs);
    EXPECT_TRUE(early.contains(u"acted"_qs) || early.contains(u"refused"_qs)) << early.toStdString();

    // A buzz that waits for those that come with it, and a key that waits for the screen, as the board closes.
    BoardTest v(TeamGame());
    v.engine->Start(BoardPlay::Opening::New);
    v.OpenToBuzzIn(1, 1);
    ASSERT_TRUE(v.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter, .Time = 40}).IsHeld());
    v.engine->Stop();
    BoardTest w(TeamGame());
    w.engine->Start(BoardPlay::Opening::New);
    w.Settle();
    w.engine->ChooseSlot(1, 2);
    ASSERT_TRUE(w.engine->TakePress({.Keypad = 0, .Key = ResponderKey::Right, .Time = 50}).IsHeld());
    w.engine->Stop();
    for (const int keypad : {3, 0})
        EXPECT_THAT(log.LastLineWith(u"on keypad %1 "_qs.arg(keypad)).toStdString(),
                    testing::EndsWith("is refused: the board is closing"));
}

TEST(TeamBoard, TheTeachersRulesWhenNobodyBuzzes) {
    struct Case {
        bool Timed, GiveMoreTime;
        BoardStage After;
        int Status;
    };
    for (const Case c : {Case{false, true, BoardStage::BuzzIn, 0}, Case{false, false, BoardStage::Done, -1},
                         Case{true, true, BoardStage::Done, -1}}) {
        BoardTest t(TeamGame(2));
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(c.Timed));
        t.view.ConfirmAnswer = c.GiveMoreTime;
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 1);
        // The press acted whatever the teacher chose, more time among it: the log says so, not that it did nothing.
        EXPECT_EQ(t.engine->TakePress({.Keypad = 0, .Key = ResponderKey::Right}).IsRefused(), false);
        EXPECT_EQ(t.engine->Stage(), c.After) << c.Timed << c.GiveMoreTime;
        EXPECT_EQ(t.SlotAt(1, 1).Status, c.Status) << "the slot is marked only when the question ends";
        EXPECT_EQ(t.view.Questions.size(), c.Timed ? 0 : 1);
    }
}

// Buzzing by answer on a question with no answers to choose from, a key is refused with the key that buzzes, Enter,
// which then buzzes: the refusal names no answer key that the board would refuse too.
TEST(TeamBoard, ByAnswerOnAQuestionWithoutChoicesSaysThatEnterBuzzesIn) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::BuzzInMode, OptionValue::Integer(3));
    t.questions.FreeResponse = {2};
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 2);
    std::vector<PressResult> settled;
    QObject::connect(t.engine.get(), &BoardPlay::HeldPressSettled,
                     [&settled](const AnswerPress&, const PressResult& result) { settled.push_back(result); });
    t.Press(1, ResponderKey::Key1);
    t.Press(3, ResponderKey::Key2);
    EXPECT_THAT(settled, testing::Each(PressResult::Refused(
                             u"the question has no answers to choose from: the teams buzz in with Enter"_qs)));
    EXPECT_EQ(settled.size(), 2u);
    t.Press(1, ResponderKey::Enter);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
}

TEST(TeamBoard, ByAnswerTakesTheAnswerOnlyOfABuzzThatWasAccepted) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::BuzzInMode, OptionValue::Integer(3));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 2);  // Question 2: right answer 3.
    t.Press(1, ResponderKey::Key1);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Final);
    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "team 1 was wrong; team 2 may still answer";
    t.Press(2, ResponderKey::Key3);  // Team 1 again: refused.
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(t.engine->SelectedAnswer(), 0);
    t.Press(40, ResponderKey::Key3);  // No team holds it.
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    t.Press(3, ResponderKey::Key3);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Final);
    EXPECT_EQ(t.engine->Turn(), 2);
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.Score(1), -200);
    EXPECT_EQ(t.Score(2), 200);
}

TEST(TeamBoard, SequentialAndRandomNameTheResponderThatAnswers) {
    for (const int mode : {1, 2}) {
        BoardTest t(TeamGame(3));
        t.game->SetOption(Opt::BuzzInMode, OptionValue::Integer(mode));
        t.engine->Start(BoardPlay::Opening::New);
        const int turn = t.engine->Turn();
        t.OpenToBuzzIn(1, 1);  // Question 1: right answer 2.
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << mode;
        const int team = t.engine->Turn();
        if (mode == 1) {
            EXPECT_EQ(team, turn) << "sequential keeps the team whose turn it is";
        }
        const std::vector<int>& keypads = t.game->State().Teams[team - 1].Keypads;
        const int other = t.game->State().Teams[team % 3].Keypads[0];
        t.Press(other, ResponderKey::Key2);
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << "only the named responder answers";
        const int named = std::get<TeamBoardPlay>(t.game->State().Play).BuzzedKeypad;
        ASSERT_TRUE(std::ranges::find(keypads, named) != keypads.end()) << mode;
        t.Press(named, ResponderKey::Key1);
        t.Teacher(ResponderKey::Right);
        if (mode == 1) {
            EXPECT_EQ(t.engine->Turn(), team % 3 + 1) << "a wrong answer passes the turn first";
        }
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << "and names the next responder";
    }
}

TEST(TeamBoard, FreeResponseIsJudgedByTheTeacher) {
    BoardTest t(TeamGame(2));
    t.questions.FreeResponse = {1, 2};
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    t.Keyboard(u'1');
    t.Keyboard(u'2');
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << "no answer choices to pick";
    t.Settle();
    std::ignore = t.engine->JudgeByTeacher(true);
    EXPECT_EQ(t.Score(1), 100);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Judged);
}

// The teacher's guide names his number keys as the board takes them at its moment: 1 adjusts the scores at the
// board, the adjuster's team numbers and then the score, a free-response answer's judging, and at one keyboard the
// question's choices for the team that buzzed in; nothing while they do nothing (buzzing open, an answer chosen).
TEST(TeamBoard, TheGuideNamesTheNumberKeysAsTheMomentTakesThem) {
    const auto named = [](const BoardTest& t) {
        QStringList lines;
        for (const GuideNumberKeys& keys : t.engine->GuideNumbers())
            lines << u"%1-%2 %3"_qs.arg(keys.First).arg(keys.Last).arg(keys.Does);
        return lines;
    };
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "at one keyboard" : "on responders");
        BoardTest t(BoardGameState(ActivityKind::TeamBoard, 3, keyboard ? 0 : 1));
        if (keyboard)
            t.game->SetOption(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
        t.questions.FreeResponse = {2};
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        EXPECT_EQ(named(t), QStringList{u"1-1 adjusts the scores"_qs});
        ASSERT_TRUE(t.engine->ToggleScoreAdjust().IsActed());
        EXPECT_EQ(named(t), QStringList{u"1-3 picks the team whose score to set"_qs});
        ASSERT_TRUE(t.engine->BeginScoreEdit(2).IsActed());
        EXPECT_EQ(named(t), QStringList{u"0-9 type its new score"_qs});
        t.engine->EndScoreAdjust(false);

        t.OpenToBuzzIn(1, 1);
        EXPECT_EQ(named(t), QStringList{}) << "the teams buzz";
        if (keyboard)
            t.Keyboard(u'1');
        else
            t.Press(1, ResponderKey::Enter);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        EXPECT_EQ(named(t), keyboard ? QStringList{u"1-4 the answer of the team that buzzed in"_qs} : QStringList{});
        if (keyboard)
            t.Keyboard(u'2');
        else
            t.Press(1, ResponderKey::Key2);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Final);
        EXPECT_EQ(named(t), QStringList{}) << "the answer waits to be checked";
        for (int step = 0; step < 10 && t.engine->Stage() != BoardStage::Board; ++step)
            t.Teacher(ResponderKey::Right);

        t.OpenToBuzzIn(1, 2);
        if (keyboard)
            t.Keyboard(u'1');
        else
            t.Press(1, ResponderKey::Enter);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        // At one keyboard the digits stay the teams', and the guide names the arrows that judge instead.
        const std::vector<GuideMove> verdicts{{{ResponderKey::Up}, u"right"_qs},
                                              {{ResponderKey::Down}, u"wrong"_qs},
                                              {{ResponderKey::Left}, u"shows the correct answer"_qs}};
        const std::vector<GuideMove> moves = t.engine->GuideKeyMoves();
        if (keyboard) {
            EXPECT_EQ(named(t), QStringList{});
            EXPECT_TRUE(std::ranges::search(moves, verdicts)) << "the arrows' lines";
        } else {
            EXPECT_EQ(named(t), (QStringList{u"1-1 right"_qs, u"2-2 wrong"_qs, u"3-3 shows the correct answer"_qs}));
            EXPECT_FALSE(std::ranges::search(moves, verdicts)) << "the remote's arrows judge nothing";
        }
    }
}

TEST(TeamBoard, UnlimitedTimeRunsNoCountdown) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(11));
    t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(11));
    t.game->SetOption(Opt::ReviewSeconds, OptionValue::Integer(11));
    t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(61));
    t.engine->Start(BoardPlay::Opening::New);
    EXPECT_TRUE(t.engine->WallClock().Paused()) << "no clock to choose a question";
    t.Settle();
    t.engine->ChooseSlot(1, 1);
    t.Settle(20000);  // Reading times of 5 s each take the question to buzzing by the clock.
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    t.Settle(60000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "no buzz-in clock";
    t.Keyboard(u'1');
    t.Settle(60000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << "no answer clock";
    t.Keyboard(u'2');
    t.Settle(1000);
    std::ignore = t.engine->HandleKey(PressSource::Mouse, 0, ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Done);
    t.Settle(60000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << "no clock on the finished question";
}

TEST(TeamBoard, TimedPlayRunsOnTheClockAlone) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(5));
    t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(5));
    t.game->SetOption(Opt::ReviewSeconds, OptionValue::Integer(3));
    t.teacher = 7;  // A student's remote stands for the teacher's: the clock still advances.
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 4);
    t.Settle(10000);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    t.Keyboard(u'2');
    t.Settle(5000);
    EXPECT_EQ(t.view.Status, u"Time's up!");
    EXPECT_EQ(t.Score(2), -400);
    t.Settle(5000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << "team 1 let the buzz-in clock run out";
    t.Settle(5000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Board);
}

// A team's buzzer key at the keyboard under a teacher's window is kept as a device's buzz is, and the earliest press
// has the question once the window has gone, whichever way it came. The board claims only the buzzer keys, and only
// where the class's presses wait under a window.
TEST(TeamBoard, AKeyboardBuzzUnderATeachersWindowIsKeptAndTheEarliestWins) {
    for (const bool keyboardFirst : {true, false}) {
        SCOPED_TRACE(keyboardFirst ? "the keyboard first" : "the device first");
        BoardTest t(TeamGame());
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        EXPECT_FALSE(t.engine->TakesKeyboardKeyUnderWindow('1')) << "on the board itself a buzzer key is the teacher's";
        t.OpenToBuzzIn(2, 3);
        t.Settle(3000);
        EXPECT_TRUE(t.engine->TakesKeyboardKeyUnderWindow('1'));
        EXPECT_FALSE(t.engine->TakesKeyboardKeyUnderWindow('9')) << "no team's buzzer";
        t.engine->HoldClocks(ClockHold::TeacherWindow, true);
        const AnswerPress keyboard{.Keypad = 0,
                                   .Key = static_cast<ResponderKey>('1'),
                                   .Time = keyboardFirst ? 2300u : 2500u,
                                   .Source = PressSource::Keyboard};
        const AnswerPress device{.Keypad = 5, .Key = ResponderKey::Enter, .Time = 2400};
        EXPECT_TRUE(t.engine->TakePress(keyboardFirst ? device : keyboard).IsHeld());
        EXPECT_TRUE(t.engine->TakePress(keyboardFirst ? keyboard : device).IsHeld());
        t.Settle(2000);
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "nothing is decided beneath the window";
        t.engine->HoldClocks(ClockHold::TeacherWindow, false);
        t.Settle(100);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        EXPECT_EQ(t.engine->Turn(), keyboardFirst ? 1 : t.game->State().TeamOfKeypad(5));
    }
}

// End Question with nobody buzzed asks whether to give more time; a team that buzzes while that box stands was told
// its buzz counts once the box has gone, so the teacher's No leaves it the question rather than closing it unbuzzed.
TEST(TeamBoard, ABuzzKeptWhileEndQuestionAsksHasTheQuestion) {
    for (const bool buzzed : {false, true}) {
        SCOPED_TRACE(buzzed ? "a team buzzed under the box" : "nobody buzzed");
        BoardTest t(TeamGame());
        t.view.ConfirmAnswer = false;
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 3);
        t.view.WhileAsking = [&t, buzzed] {
            t.engine->HoldClocks(ClockHold::TeacherWindow, true);
            if (buzzed) {
                EXPECT_TRUE(t.engine->TakePress({.Keypad = 3, .Key = ResponderKey::Enter, .Time = 100}).IsHeld());
                EXPECT_EQ(t.engine->StudentDevicePrompt(3).value_or(BoardPlay::DevicePrompt{}).Text,
                          u"Your team's buzz is in. It counts once your teacher's window has closed."_qs);
            }
            t.engine->HoldClocks(ClockHold::TeacherWindow, false);
        };
        t.Teacher(ResponderKey::Right);  // End Question
        ASSERT_EQ(t.view.Questions.size(), 1u);
        t.Settle(100);
        EXPECT_EQ(t.view.Reworded,
                  buzzed ? QStringList{u"A team has buzzed in. It has the question once this box has closed, whatever "
                                       u"you answer."_qs}
                         : QStringList{})
            << "the box says what its answer will do";
        if (buzzed) {
            ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
            EXPECT_EQ(t.engine->Turn(), t.game->State().TeamOfKeypad(3));
            EXPECT_NE(t.view.Status, u"No buzz-in!"_qs);
        } else {
            EXPECT_EQ(t.engine->Stage(), BoardStage::Done);
            EXPECT_EQ(t.view.Status, u"No buzz-in!"_qs);
        }
    }
}

// While a question is paused the teams may still buzz, as their devices offer: the pause strip says so beside who
// paused, and says only that once a team has the question.
TEST(TeamBoard, ThePauseStripSaysABuzzIsTakenWhileTheDevicesOfferIt) {
    struct Case {
        const char* Name;
        int BuzzMode;
        int PausedBy;
        QString Strip;
    };
    for (const Case& c : {Case{"the teacher pauses", 0, 0, u"- Paused -  Buzz in!"_qs},
                          Case{"a student pauses", 0, 4, u"Paused by 4  Buzz in!"_qs},
                          Case{"the answer buzzes", 3, 0, u"- Paused -  Answer now!"_qs}}) {
        SCOPED_TRACE(c.Name);
        BoardTest t(TeamGame(2));
        t.game->SetOption(Opt::BuzzInMode, OptionValue::Integer(c.BuzzMode));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 3);  // Question 3: right answer 4.
        t.engine->PauseGame(PressSource::Responder, c.PausedBy);
        EXPECT_EQ(t.view.Paused, c.Strip);
        EXPECT_TRUE(t.engine->StudentDevicePrompt(1).value_or(BoardPlay::DevicePrompt{}).EnterBuzzes);
        t.Press(1, c.BuzzMode == 3 ? ResponderKey::Key2 : ResponderKey::Enter);
        ASSERT_NE(t.engine->Stage(), BoardStage::BuzzIn);
        EXPECT_EQ(t.view.Paused, c.Strip.section(u"  "_qs, 0, 0)) << "no buzz is offered any more";
        t.engine->ResumeGame(PressSource::Responder, c.PausedBy);
        EXPECT_TRUE(t.view.Paused.isEmpty());
    }
}

// The pause button says what a click on it does now: "Resume" while a pause stands, "Pause" once it has ended, however
// it ended. With the teacher's remote at another number than the keyboard's, a pause made from that remote is his to
// end: the button says so and refuses rather than pretend.
TEST(TeamBoard, ThePauseButtonSaysWhatItsClickDoesNow) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 3);
    EXPECT_EQ(t.engine->ClickPause(), PressResult::Acted());
    EXPECT_TRUE(t.engine->IsPaused());
    EXPECT_EQ(t.view.PauseButton, u"Resume"_qs);
    EXPECT_TRUE(t.view.PauseButtonWorks);
    EXPECT_EQ(t.engine->ClickPause(), PressResult::Acted());
    EXPECT_FALSE(t.engine->IsPaused());
    EXPECT_EQ(t.view.PauseButton, u"Pause"_qs);

    t.engine->PauseGame(PressSource::Responder, 0);
    EXPECT_EQ(t.view.PauseButton, u"Resume"_qs);
    t.Press(1, ResponderKey::Enter);
    t.Keyboard(u'1');  // question 3's right answer is 4: team 1 is wrong, and the teacher goes on to the board
    ASSERT_TRUE(t.engine->IsPaused());
    for (int step = 0; step < 4 && t.engine->Stage() != BoardStage::Board; ++step)
        t.Teacher(ResponderKey::Right);
    EXPECT_FALSE(t.engine->IsPaused());
    EXPECT_EQ(t.view.PauseButton, u"Pause"_qs) << "the board ended the pause";

    t.teacher = 7;
    t.Settle();
    t.OpenToBuzzIn(1, 4);
    t.engine->PauseGame(PressSource::Responder, 7);
    EXPECT_EQ(t.view.PauseButton, u"Resume"_qs);
    EXPECT_FALSE(t.view.PauseButtonWorks);
    EXPECT_EQ(t.engine->ClickPause(),
              PressResult::Refused(u"the pause ends from remote 7, which made it, or the teacher's"_qs));
    EXPECT_TRUE(t.engine->IsPaused());
    t.engine->ResumeGame(PressSource::Responder, 7);
    EXPECT_EQ(t.view.PauseButton, u"Pause"_qs);
    EXPECT_TRUE(t.view.PauseButtonWorks);
}

// A timed question the teacher has paused stays paused when a team buzzes in: the team has the question, and its
// answer clock waits for the teacher to go on, rather than run out beneath "- Paused -". So does a buzz kept beneath
// the teacher's menu, which acts as the menu's close pauses the question.
TEST(TeamBoard, ABuzzWhileTheQuestionIsPausedLeavesTheAnswerClockWaiting) {
    for (const bool underTheMenu : {false, true}) {
        SCOPED_TRACE(underTheMenu ? "kept beneath the menu" : "while paused");
        BoardTest t(TeamGame(2));
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
        t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(10));
        t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(5));
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        t.engine->ChooseSlot(1, 4);
        t.Settle(10000);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
        if (underTheMenu) {
            t.engine->HoldClocks(ClockHold::TeacherWindow, true);
            EXPECT_TRUE(t.engine->TakePress({.Keypad = 1, .Key = ResponderKey::Enter, .Time = 100}).IsHeld());
            t.engine->HoldClocks(ClockHold::TeacherWindow, false);
            t.engine->PauseGame(PressSource::Responder, 0);
            t.Settle(100);
        } else {
            t.engine->PauseGame(PressSource::Responder, 0);
            t.Press(1, ResponderKey::Enter);
        }
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        ASSERT_TRUE(t.engine->IsPaused());
        t.Settle(20000);
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << "no time runs out while paused";
        EXPECT_EQ(t.engine->QuestionClock().Value(), 5);
        EXPECT_TRUE(t.engine->QuestionClock().Paused());
        t.engine->ResumeGame(PressSource::Responder, 0);
        t.Settle(3000);
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
        t.Settle(3000);
        EXPECT_NE(t.engine->Stage(), BoardStage::BuzzedIn) << "the answer clock runs once the teacher goes on";
        EXPECT_EQ(t.Score(1), -400) << "and its time ran out";
    }
}

// A team that answers while the teacher's pause stands has its answer highlighted, and the rest of its answer time
// waits for him as well: nothing is judged beneath "- Paused -", and no stale "No Guess" stands over the answer.
TEST(TeamBoard, AnAnswerGivenWhileTheQuestionIsPausedIsJudgedOnlyOnceTheTeacherGoesOn) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(10));
    t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 4);
    t.Settle(10000);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    t.engine->PauseGame(PressSource::Responder, 0);
    t.Press(1, ResponderKey::Enter);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    t.Press(1, ResponderKey::Key2);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Final);
    EXPECT_TRUE(t.view.Continue.isEmpty()) << t.view.Continue.toStdString();
    t.Settle(20000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Final) << "nothing is judged while paused";
    EXPECT_EQ(t.view.Paused, u"- Paused -"_qs);
    t.engine->ResumeGame(PressSource::Responder, 0);
    t.Settle(6000);
    EXPECT_NE(t.engine->Stage(), BoardStage::Final) << "the rest of the answer time runs once the teacher goes on";
}

TEST(TeamBoard, OnlyTheTeacherAdjustsScores) {
    BoardTest t(TeamGame(3));
    t.engine->Start(BoardPlay::Opening::New);
    t.teacher = 9;
    t.Teacher(ResponderKey::Key1);
    ASSERT_TRUE(t.engine->IsAdjusting());
    t.Press(1, ResponderKey::Key2);  // A student's digit picks nobody.
    EXPECT_EQ(t.engine->AdjustTeam(), 0);
    t.Teacher(ResponderKey::Key3);
    EXPECT_EQ(t.engine->AdjustTeam(), 3);
    for (const ResponderKey key : {ResponderKey::Key4, ResponderKey::Key5, ResponderKey::Minus})
        t.Teacher(key);
    t.Press(1, ResponderKey::Enter);
    EXPECT_TRUE(t.engine->IsAdjusting()) << "a student's enter stores nothing";
    t.Teacher(ResponderKey::Enter);
    EXPECT_FALSE(t.engine->IsAdjusting());
    EXPECT_EQ(t.Score(3), -45);
}

// The scores are adjusted on the board between questions. A click on the adjust button while the board turns to a
// question, or once a question is on, is refused and says why, so that the teacher's keys (and his device's menu) stay
// the question's; between questions it opens the adjuster and closes it again.
TEST(TeamBoard, TheAdjustButtonActsOnlyOnTheBoardBetweenQuestions) {
    BoardTest t(TeamGame(3));
    t.game->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[1].Status = 2;  // played: it opens at its results
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.engine->ChooseSlot(1, 1);
    EXPECT_EQ(t.engine->ClickAdjustScores(), PressResult::Refused(u"the board is not taking presses now"_qs))
        << "while the screen turns to the question";
    t.Settle();
    const PressResult onTheQuestion =
        PressResult::Refused(u"the scores are adjusted on the board, between questions"_qs);
    EXPECT_EQ(t.engine->ClickAdjustScores(), onTheQuestion);
    ASSERT_FALSE(t.engine->IsAdjusting()) << "the teacher's keys are the question's";
    t.OpenToBuzzIn(1, 1);
    EXPECT_EQ(t.engine->ClickAdjustScores(), onTheQuestion);
    EXPECT_FALSE(t.engine->IsAdjusting());
    t.Teacher(ResponderKey::Right);  // nobody buzzes: the question ends
    for (int step = 0; step < 4 && t.engine->Stage() != BoardStage::Board; ++step)
        t.Teacher(ResponderKey::Right);
    t.Settle();
    t.engine->ChooseSlot(1, 2);
    t.Settle();
    ASSERT_EQ(t.engine->Stage(), BoardStage::Done);
    EXPECT_EQ(t.engine->ClickAdjustScores(), onTheQuestion) << "nor over a played question's results";
    EXPECT_FALSE(t.engine->IsAdjusting());
    EXPECT_FALSE(t.engine->TeacherMenuOffers(ResponderKey::Down)) << "the menu offers nothing that is refused";

    t.Teacher(ResponderKey::Right);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
    t.Settle();
    EXPECT_EQ(t.engine->ClickAdjustScores(), PressResult::Acted());
    EXPECT_TRUE(t.engine->IsAdjusting());
    EXPECT_EQ(t.engine->ClickAdjustScores(), PressResult::Acted());
    EXPECT_FALSE(t.engine->IsAdjusting());
}

// At the keyboard a digit picks the team whose score is adjusted, as the remote's does; once its editor is open, the
// editor takes the keys.
TEST(TeamBoard, AKeyboardDigitPicksTheTeamWhoseScoreIsAdjusted) {
    BoardTest t(TeamGame(3));
    t.engine->Start(BoardPlay::Opening::New);
    t.Keyboard('1');
    ASSERT_TRUE(t.engine->IsAdjusting());
    t.Keyboard('2');
    EXPECT_EQ(t.engine->AdjustTeam(), 2);
    t.Keyboard('3');
    EXPECT_EQ(t.engine->AdjustTeam(), 2) << "the editor takes the keyboard's keys";
}

TEST(TeamBoard, ScoreEntriesAreTakenOnlyWhenWrittenPlainly) {
    struct Case {
        const char16_t* Text;
        std::optional<int> Score;
    };
    for (const Case c :
         {Case{u"7", 7}, Case{u"9999", 9999}, Case{u"-9999", -9999}, Case{u" 12 ", 12}, Case{u".5", 0},
          Case{u"12.5", 12}, Case{u"13.5", 14}, Case{u"0.5", std::nullopt}, Case{u"12a", std::nullopt},
          Case{u"007", std::nullopt}, Case{u"+3", std::nullopt}, Case{u"", std::nullopt}, Case{u"10000", std::nullopt}})
        EXPECT_EQ(ParseScoreEntry(QString::fromUtf16(c.Text)), c.Score) << QString::fromUtf16(c.Text).toStdString();
    EXPECT_FALSE(ScoreEditTakesKey(u"9999"_qs, u'9', false));
    EXPECT_TRUE(ScoreEditTakesKey(u"9999"_qs, u'9', true));
    EXPECT_TRUE(ScoreEditTakesKey(u"-999"_qs, u'9', false));
}

// From the remote, "-" over the score as it was shown begins a new negative entry, and the digits then type it; an
// entry refused, or a fraction stored as its whole number, is told in words as well as by the beep.
TEST(TeamBoard, AScoreTypedFromTheRemoteIsTheNumberTypedAndEveryEntryIsTold) {
    struct Case {
        int Before;
        std::vector<ResponderKey> Keys;
        int After;
    };
    using enum ResponderKey;
    for (const Case& c :
         {Case{-100, {Key1, Minus, Key5, Key0, Enter}, -50}, Case{100, {Key1, Minus, Key4, Key5, Enter}, -45},
          Case{0, {Key1, Minus, Key7, Enter}, -7}, Case{250, {Key1, Minus, Minus, Key7, Enter}, 7},
          Case{250, {Key1, Key3, Minus, Enter}, -3}, Case{-20, {Key1, Key8, Key0, Minus, Enter}, -80}}) {
        BoardTest t(TeamGame(3));
        t.game->Edit(GamePart::Teams)->Teams[0].Score = c.Before;
        t.engine->Start(BoardPlay::Opening::New);
        t.Teacher(Key1);
        ASSERT_TRUE(t.engine->IsAdjusting());
        for (const ResponderKey key : c.Keys)
            t.Teacher(key);
        EXPECT_FALSE(t.engine->IsAdjusting()) << c.Before;
        EXPECT_EQ(t.Score(1), c.After) << c.Before;
    }

    BoardTest t(TeamGame(3));
    t.engine->Start(BoardPlay::Opening::New);
    t.Teacher(Key1);
    t.Teacher(Key2);
    t.engine->SetAdjustText(u"007"_qs, false);
    EXPECT_FALSE(t.engine->CommitScoreEdit());
    EXPECT_EQ(t.view.Beeps, 1);
    EXPECT_EQ(t.view.AdjustNote, ScoreEntryRefusal(u"007"_qs));
    EXPECT_TRUE(t.view.AdjustNote.startsWith(u"\"007\" is no score."_qs));
    EXPECT_TRUE(t.engine->IsAdjusting()) << "the editor stays open with the text as typed";
    t.view.AdjustNote.clear();
    t.engine->SetAdjustText(u"150"_qs, false);
    EXPECT_TRUE(t.engine->CommitScoreEdit());
    EXPECT_EQ(t.view.AdjustNote, QString()) << "a score stored as typed needs no word";
    t.Teacher(Key1);
    t.Teacher(Key2);
    t.engine->SetAdjustText(u"12.5"_qs, false);
    EXPECT_TRUE(t.engine->CommitScoreEdit());
    EXPECT_EQ(t.Score(2), 12);
    EXPECT_EQ(t.view.AdjustNote, u"Scores are whole numbers: 12.5 was stored as 12."_qs);
}

// A timed board that comes back to its wall while its clocks are held (the receiver lost, or a teacher's box over it)
// starts its time to choose standing: no turn passes until the last hold is given back, and then it passes once.
TEST(TeamBoard, TheTimeToChooseStartedUnderAHoldStandsUntilItIsGivenBack) {
    for (const ClockHold why : {ClockHold::RespondersLost, ClockHold::TeacherWindow}) {
        SCOPED_TRACE(why == ClockHold::RespondersLost ? "responders lost" : "a teacher's window");
        BoardTest t(TeamGame(3));
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(5));
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        t.engine->ChooseSlot(1, 1);
        for (int step = 0; step < 20 && t.engine->Stage() != BoardStage::Done; ++step) {
            std::ignore = t.engine->HandleKey(PressSource::Mouse, 0, ResponderKey::Right);
            t.Settle(1000);
        }
        ASSERT_EQ(t.engine->Stage(), BoardStage::Done);
        t.engine->HoldClocks(why, true);
        std::ignore = t.engine->HandleKey(PressSource::Mouse, 0, ResponderKey::Right);
        t.Settle(100);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
        const int turn = t.engine->Turn();
        t.Settle(20000);
        EXPECT_EQ(t.engine->Turn(), turn) << "the time to choose ran under the hold";
        t.engine->HoldClocks(why, false);
        t.Settle(4000);
        EXPECT_EQ(t.engine->Turn(), turn);
        t.Settle(1500);
        EXPECT_EQ(t.engine->Turn(), turn % 3 + 1) << "and then passes the turn once";
    }
}

// The adjuster is a window of the teacher's: in timed play the clock to choose a question stands beneath it, so that
// no turn passes while a score is typed, and it goes on from where it stood once the score is stored.
TEST(TeamBoard, NoTurnPassesWhileTheTeacherAdjustsAScore) {
    BoardTest t(TeamGame(3));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    const int first = t.engine->Turn();
    t.Teacher(ResponderKey::Key1);
    ASSERT_TRUE(t.engine->IsAdjusting());
    EXPECT_TRUE(t.engine->AreClocksHeld());
    t.Settle(20000);
    t.Teacher(ResponderKey::Key2);
    t.Settle(20000);
    EXPECT_EQ(t.engine->Turn(), first);
    EXPECT_EQ(t.view.AdjustTeam, 2) << "the prompt for team 2's score still stands";
    t.Teacher(ResponderKey::Key7);
    t.Teacher(ResponderKey::Enter);
    EXPECT_EQ(t.Score(2), 7);
    EXPECT_FALSE(t.engine->AreClocksHeld());
    t.Settle(3500);
    EXPECT_EQ(t.engine->Turn(), first) << "the clock goes on from where it stood";
    t.Settle(1000);
    EXPECT_EQ(t.engine->Turn(), first % 3 + 1) << "and passes the turn once";
    t.Settle(3000);
    EXPECT_EQ(t.engine->Turn(), first % 3 + 1);
}

// A question closed with nobody buzzing says so, also once some teams answered wrong and no other buzzed: the board's
// own words for both.
TEST(TeamBoard, AQuestionClosedWithoutABuzzSaysSo) {
    for (const int wrong : {0, 2}) {
        SCOPED_TRACE(wrong);
        BoardTest t(TeamGame(4));
        t.view.ConfirmAnswer = false;
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 3);  // Question 3: right answer 4.
        for (int team = 1; team <= wrong; ++team) {
            t.Keyboard(u'0' + team);
            ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << team;
            t.Keyboard(u'1');
            t.Teacher(ResponderKey::Right);
            ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "buzzing reopens for the others";
        }
        t.Teacher(ResponderKey::Right);
        EXPECT_EQ(t.view.Status, u"No buzz-in!"_qs);
        EXPECT_EQ(t.SlotAt(1, 3).Status, -1);
        ASSERT_FALSE(t.view.ServerSteps.empty());
        EXPECT_EQ(t.view.ServerSteps.back(), ServerStep::EndQuestion) << "the devices take no answer to it any more";
    }
}

TEST(TeamBoard, ReturningToTheBoardFollowsTheSelectionModeAndEndsTheGame) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 2, 2, 1));
    t.game->SetOption(Opt::QuestionSelection, OptionValue::Integer(1));
    t.view.ConfirmAnswer = false;
    t.engine->Start(BoardPlay::Opening::New);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(t.engine->Row(), row);
        t.OpenToBuzzIn(1, row);
        t.Teacher(ResponderKey::Right);  // Nobody buzzed: closed.
        t.Teacher(ResponderKey::Right);
    }
    EXPECT_EQ(t.engine->Row(), 5) << "the highlight stays on the last row";
    EXPECT_EQ(t.game->State().Options.Mode(), GameMode::Recording);
    t.Settle();
    t.engine->ChooseSlot(1, 2);
    EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << "after the game a slot shows its result";
    EXPECT_EQ(t.view.Status, u"All Wrong!");
}

// A board kept after its end and opened again from Resume, which opens every kept game in play, comes back at its
// end: the game is over, nothing asks for a turn, and a slot shows its result. One used up but never ended ends as it
// opens.
TEST(TeamBoard, ABoardKeptAfterItsEndComesBackAtItsEnd) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 2, 2, 1));
    t.view.ConfirmAnswer = false;
    t.engine->Start(BoardPlay::Opening::New);
    for (int row = 1; row <= 5; ++row) {
        t.OpenToBuzzIn(1, row);
        t.Teacher(ResponderKey::Right);
        t.Teacher(ResponderKey::Right);
    }
    ASSERT_EQ(t.game->State().Options.Mode(), GameMode::Recording);
    for (const bool ended : {true, false}) {
        SCOPED_TRACE(ended ? "ended before it was kept" : "used up, never ended");
        GameState kept = t.game->State();
        kept.Options.Set(Opt::GameMode, OptionValue::Integer(1));
        kept.AsBoard()->Ended = ended;
        BoardTest resumed{std::move(kept)};
        resumed.engine->Start(BoardPlay::Opening::Resumed);
        resumed.Settle();
        EXPECT_EQ(resumed.game->State().Options.Mode(), GameMode::Recording);
        EXPECT_TRUE(resumed.game->State().AsBoard()->Ended);
        EXPECT_EQ(resumed.view.GameOvers, 1);
        resumed.engine->ChooseSlot(1, 2);
        EXPECT_EQ(resumed.engine->Stage(), BoardStage::Done) << "a slot shows its result, it is not played again";
    }
}

// A timed board resumed between questions gives the team whose turn it was its time to choose only once the teacher
// is back at it: no turn passes before his first key, and the time then runs from where it stood.
TEST(TeamBoard, AResumedBoardsTimeToChooseWaitsForTheTeachersFirstKey) {
    BoardTest t(TeamGame(3));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle(5500);
    GameState kept = t.game->State();
    const int turn = kept.AsBoard()->Turn;
    BoardTest resumed{std::move(kept)};
    resumed.engine->Start(BoardPlay::Opening::Resumed);
    resumed.Settle(20000);
    EXPECT_EQ(resumed.engine->Turn(), turn) << "the turn passed before the teacher was back";
    // A key that does nothing else at the board has ended the wait: it is told acted.
    EXPECT_TRUE(resumed.engine->TakePress({.Keypad = 0, .Key = ResponderKey::Key7, .Time = 100}).IsActed());
    resumed.Settle(5500);
    EXPECT_NE(resumed.engine->Turn(), turn) << "the time to choose runs once the teacher goes on";
}

// A timed board kept between questions gives the team whose turn it was the time it had left to choose, not the whole
// time again: kept as that time runs (where a crash finds it) or as it stands under the teacher's box. Once the
// teacher goes on it runs out where it would have, and the next team's time starts whole, keeping nothing.
TEST(TeamBoard, ABoardKeptBetweenQuestionsGivesTheTeamTheTimeToChooseItHadLeft) {
    for (const bool underBox : {false, true}) {
        SCOPED_TRACE(underBox ? "kept under the teacher's box" : "kept as the time runs");
        BoardTest t(TeamGame(3));
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(10));
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle(4500);
        ASSERT_EQ(t.engine->WallClock().Value(), 6);
        if (underBox) {
            t.engine->HoldClocks(ClockHold::TeacherWindow, true);
            t.Settle(3000);
            t.engine->KeepOpenClock();
        }
        const int turn = t.engine->Turn();
        const QString kept = WriteActivityText(t.game->State());
        EXPECT_TRUE(kept.contains(u"<time_left>6</time_left>"_qs));

        BoardTest back(ReadActivityText(kept).Game.value());
        back.engine->Start(BoardPlay::Opening::Resumed);
        back.Settle(20000);
        ASSERT_EQ(back.engine->Turn(), turn) << "it waits for the teacher";
        EXPECT_EQ(back.engine->WallClock().Value(), 6);
        EXPECT_TRUE(back.engine->TakePress({.Keypad = 0, .Key = ResponderKey::Key7, .Time = 100}).IsActed());
        back.Settle(5500);
        EXPECT_EQ(back.engine->Turn(), turn) << "not yet its time";
        back.Settle(1000);
        EXPECT_EQ(back.engine->Turn(), turn % 3 + 1) << "its time ran out where it had stood";
        EXPECT_EQ(back.engine->WallClock().Value(), 10) << "the next team's time is whole";
        EXPECT_FALSE(WriteActivityText(back.game->State()).contains(u"time_left"_qs));
        // Spent once a question opens, even one that starts with no clock of its own.
        back.Settle(3000);
        back.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(0));
        back.engine->ChooseSlot(1, 1);
        ASSERT_EQ(back.engine->Stage(), BoardStage::GetReady);
        EXPECT_FALSE(WriteActivityText(back.game->State()).contains(u"time_left"_qs));
    }
}

// The computer plays at the teacher's desk, whichever number the teacher's remote has.
TEST(TeamBoard, TheComputerPlaysAWholeBoard) {
    for (const int teacher : {0, 49}) {
        SCOPED_TRACE(teacher);
        BoardTest t(TeamGame(3), 11);
        t.teacher = teacher;
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
        for (const Opt option : {Opt::ChoosingSeconds, Opt::BuzzedInSeconds, Opt::ReviewSeconds})
            t.game->SetOption(option, OptionValue::Integer(5));
        t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(8));
        t.game->SetOption(Opt::HumanTeams, OptionValue::Integer(0));
        t.engine->Start(BoardPlay::Opening::New);
        t.engine->ToggleComputerPlayer();
        for (int minute = 0; minute < 120 && t.game->State().Options.Mode() == GameMode::InPlay; ++minute)
            t.Settle(60000);
        EXPECT_EQ(t.game->State().Options.Mode(), GameMode::Recording);
        int right = 0;
        int sum = 0;
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r) {
                EXPECT_NE(t.SlotAt(c, r).Status, 0);
                right += t.SlotAt(c, r).Status > 0;
            }
        for (int team = 1; team <= 3; ++team)
            sum += t.Score(team);
        EXPECT_GT(right, 5) << "the computer often knows the answer";
        EXPECT_NE(sum, 0);
    }
}

TEST(TeamBoard, NoComputerTeamMeansNoComputerBuzz) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::HumanTeams, OptionValue::Integer(2));
    t.engine->Start(BoardPlay::Opening::New);
    t.engine->ToggleComputerPlayer();
    t.OpenToBuzzIn(1, 1);
    t.Settle(30000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
}

}  // namespace

namespace {

/// Plays a whole board in one buzz-in mode, by responders or at the keyboard: each question has a first team that is
/// right, or wrong and followed by one that is right, or nobody right. Returns the scores that the judged answers
/// should give.
std::vector<int> PlayWholeBoard(BoardTest& t, int mode, bool keyboard) {
    std::vector<int> expected(3);
    const auto keypadOf = [&](int team) { return t.game->State().Teams[team - 1].Keypads[0]; };
    const auto answerFrom = [&](int keypad, bool right) {
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        const int answer = right ? correct : correct % 4 + 1;
        if (keyboard)
            t.Keyboard(u'0' + answer);
        else
            t.Press(keypad, *DigitKey(answer));
    };
    for (int q = 1; q <= 25; ++q) {
        t.OpenToBuzzIn((q - 1) / 5 + 1, (q - 1) % 5 + 1);
        const int points = t.engine->PointValue();
        const int tries = q % 3 == 0 ? 1 : 2;  // Teams that answer before one is right, or all fail.
        for (int attempt = 1; attempt <= tries && t.engine->Stage() != BoardStage::Done; ++attempt) {
            const bool right = q % 3 != 2 && attempt == tries;
            const int team = (q + attempt) % 3 + 1;
            if (keyboard && (mode == 0 || mode == 3)) {
                t.Keyboard(t.game->State().Teams[team - 1].BuzzerKey);
                answerFrom(0, right);
            } else if (mode == 0) {
                t.Press(keypadOf(team), ResponderKey::Enter);
                answerFrom(keypadOf(team), right);
            } else if (mode == 3) {
                answerFrom(keypadOf(team), right);
            } else if (keyboard) {
                answerFrom(0, right);
            } else {
                answerFrom(std::get<TeamBoardPlay>(t.game->State().Play).BuzzedKeypad, right);
            }
            EXPECT_EQ(t.engine->Stage(), BoardStage::Final) << mode << " " << q;
            expected[t.engine->Turn() - 1] += right ? points : -points;
            t.Teacher(ResponderKey::Right);
        }
        // The teacher ends what is left: nobody buzzed, or (random mode, where a team may be named again) the named
        // responder gives no answer until every team has been wrong.
        for (int i = 0;
             i < 10 && (t.engine->Stage() == BoardStage::BuzzIn || t.engine->Stage() == BoardStage::BuzzedIn); ++i) {
            if (t.engine->Stage() == BoardStage::BuzzedIn)
                expected[t.engine->Turn() - 1] -= points;
            t.Teacher(ResponderKey::Right);
        }
        t.Settle(2000);
        if (t.engine->Stage() == BoardStage::Judged)
            t.Teacher(ResponderKey::Right);
        EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << mode << " " << q;
        t.Teacher(ResponderKey::Right);
    }
    return expected;
}

TEST(TeamBoard, TeamsPlayAWholeBoardInEveryBuzzInModeByRespondersAndAtTheKeyboard) {
    for (const bool keyboard : {false, true}) {
        for (const int mode : {0, 1, 2, 3}) {
            // Keyboard teams hold no responders.
            BoardTest t(BoardGameState(ActivityKind::TeamBoard, 3, keyboard ? 0 : 1));
            t.game->SetOption(Opt::BuzzInMode, OptionValue::Integer(mode));
            t.engine->Start(BoardPlay::Opening::New);
            const std::vector<int> expected = PlayWholeBoard(t, mode, keyboard);
            EXPECT_EQ(t.game->State().Options.Mode(), GameMode::Recording) << mode;
            for (int team = 1; team <= 3; ++team)
                EXPECT_EQ(t.Score(team), expected[team - 1]) << "mode " << mode << " keyboard " << keyboard;
        }
    }
}

}  // namespace

namespace {

// A timed question paused from the menu's key, then switched to manual play from the menu: the switch leaves no pause
// behind, since nothing in play the teacher moves on would end it.
TEST(TeamBoard, SwitchingBackToManualPlayEndsThePause) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 3);  // Question 3: right answer 4.
    t.Teacher(ResponderKey::Question);
    ASSERT_TRUE(t.engine->IsPaused());
    ASSERT_TRUE(t.view.PauseButtonShown);
    t.view.MenuChoice = [&t] { t.engine->ToggleTimedMode(); };
    t.Teacher(ResponderKey::Question);
    EXPECT_TRUE(t.view.Paused.isEmpty());
    EXPECT_FALSE(t.view.PauseButtonShown) << "a question played by hand offers no pause";
    EXPECT_FALSE(t.engine->IsPaused());
    EXPECT_FALSE(t.game->Option(Opt::TimedMode).IsSet());
    // Play goes on with nothing over it: a buzz, a wrong answer, the next team right.
    t.Keyboard(u'1');
    t.Keyboard(u'1');
    t.Teacher(ResponderKey::Right);
    t.Settle();
    t.Keyboard(u'2');
    t.Keyboard(u'4');
    t.Teacher(ResponderKey::Right);
    EXPECT_EQ(t.view.Status, u"Correct!");
    EXPECT_TRUE(t.view.Paused.isEmpty());
    EXPECT_TRUE(t.engine->QuestionClock().Paused());
}

// The mode the teacher switches to at the board is the one the next question shows: a question played by hand offers
// no Pause button, though the timed question before it had one, and a timed one after questions played by hand does.
TEST(TeamBoard, TheNextQuestionOffersThePauseOfTheModeChosenAtTheBoard) {
    for (const bool timedFirst : {true, false}) {
        SCOPED_TRACE(timedFirst ? "timed, then by hand" : "by hand, then timed");
        BoardTest t(TeamGame(2));
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(timedFirst));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 3);
        ASSERT_EQ(t.view.PauseButtonShown, timedFirst);
        t.engine->CloseOpenQuestion();
        t.Settle(5000);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
        t.engine->ToggleTimedMode();
        t.Settle();
        t.engine->ChooseSlot(2, 1);
        ASSERT_EQ(t.engine->Stage(), BoardStage::GetReady);
        EXPECT_EQ(t.view.PauseButtonShown, !timedFirst);
    }
}

// In timed play the teacher's "?" pauses the question it was pressed on once its menu has gone. A key that the menu's
// guide passes on may open a question from the board: that question starts unpaused, since the "?" was pressed at the
// board, where it never pauses.
TEST(TeamBoard, TheMenusKeyPausesOnlyTheQuestionItWasPressedOn) {
    BoardTest t(TeamGame(2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    t.view.MenuChoice = [&t] { std::ignore = t.engine->HandleKey(PressSource::Mouse, 0, ResponderKey::Enter); };
    t.Teacher(ResponderKey::Question);
    ASSERT_NE(t.engine->Stage(), BoardStage::Board) << "the passed-on Enter opened the slot under the cursor";
    EXPECT_FALSE(t.engine->IsPaused());
    t.view.MenuChoice = {};
    t.Teacher(ResponderKey::Question);
    EXPECT_TRUE(t.engine->IsPaused()) << "pressed on the question, the key pauses it";
}

// Timed play switched on from the menu over an open question: the question has no clock or pause on screen, so it
// goes on untimed (neither the key that opened the menu nor a later one pauses it, and no clock closes it), and the
// next question is timed.
TEST(TeamBoard, TimedModeChosenOverAnOpenQuestionTimesTheNextOne) {
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::GradedBoard}) {
        SCOPED_TRACE(kind == ActivityKind::TeamBoard ? "team board" : "graded board");
        BoardTest t(BoardGameState(kind, 2));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 1);
        const BoardStage open = t.engine->Stage();
        ASSERT_NE(open, BoardStage::Board);
        t.view.MenuChoice = [&t] { t.engine->ToggleTimedMode(); };
        t.Teacher(ResponderKey::Question);
        ASSERT_TRUE(t.game->Options().Timed());
        EXPECT_FALSE(t.engine->IsPaused()) << "the question was untimed as the key was pressed";
        EXPECT_TRUE(t.view.Paused.isEmpty());
        EXPECT_FALSE(t.view.PauseButtonShown);
        t.view.MenuChoice = {};
        t.Teacher(ResponderKey::Question);
        EXPECT_FALSE(t.engine->IsPaused()) << "a question with no pause on screen is not paused";
        t.Settle(60000);
        EXPECT_EQ(t.engine->Stage(), open) << "no clock runs out on the question begun untimed";
        t.view.ConfirmAnswer = kind == ActivityKind::GradedBoard;  // yes, end the graded question; no more time
        for (int step = 0; step < 10 && t.engine->Stage() != BoardStage::Board; ++step)
            t.Teacher(ResponderKey::Right);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
        t.Settle();
        t.engine->ChooseSlot(1, 2);
        ASSERT_NE(t.engine->Stage(), BoardStage::Board);
        EXPECT_TRUE(t.view.PauseButtonShown);
        t.Teacher(ResponderKey::Question);
        EXPECT_TRUE(t.engine->IsPaused()) << "the next question opens timed, and the key pauses it";
        EXPECT_EQ(t.view.Paused, u"- Paused -"_qs);
    }
}

// The same switch, and then the game kept in its file: killed and resumed with a team choosing, or back from a late
// sign-in with buzzing open, the question comes back as it was played, untimed, with no pause to wait in and no clock
// to close it; the next question is timed.
TEST(TeamBoard, TimedModeChosenOverAnOpenQuestionIsKeptWithTheGame) {
    for (const BoardPlay::Opening opening : {BoardPlay::Opening::Resumed, BoardPlay::Opening::BackFromSignIn}) {
        const bool resumed = opening == BoardPlay::Opening::Resumed;
        SCOPED_TRACE(resumed ? "resumed" : "back from a late sign-in");
        BoardTest t(TeamGame());
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(2, 3);
        if (resumed)
            t.Press(3, ResponderKey::Enter);
        const BoardStage open = t.engine->Stage();
        ASSERT_EQ(open, resumed ? BoardStage::BuzzedIn : BoardStage::BuzzIn);
        t.view.MenuChoice = [&t, resumed] {
            t.engine->ToggleTimedMode();
            if (!resumed)
                t.engine->LeaveForLateSignIn();
        };
        t.Teacher(ResponderKey::Question);
        const QString kept = WriteActivityText(t.game->State());
        ASSERT_TRUE(kept.contains(u"<untimed>True</untimed>"_qs));

        BoardTest back(ReadActivityText(kept).Game.value());
        ASSERT_TRUE(back.game->Options().Timed());
        ASSERT_EQ(back.engine->EnterPlay(), opening);
        back.engine->Start(opening);
        ASSERT_EQ(back.engine->Stage(), open);
        EXPECT_FALSE(back.engine->QuestionTimed());
        EXPECT_FALSE(back.engine->IsPaused()) << "an untimed question does not wait in a pause";
        EXPECT_FALSE(back.view.PauseButtonShown);
        back.Settle(60000);
        EXPECT_EQ(back.engine->Stage(), open) << "no clock runs out on it";
        if (resumed) {
            EXPECT_EQ(back.engine->Turn(), 2) << "the team that buzzed still has it";
        }
        for (int step = 0; step < 10 && back.engine->Stage() != BoardStage::Board; ++step)
            back.Teacher(ResponderKey::Right);
        ASSERT_EQ(back.engine->Stage(), BoardStage::Board);
        EXPECT_FALSE(WriteActivityText(back.game->State()).contains(u"untimed"_qs));
        back.Settle();
        back.engine->ChooseSlot(1, 2);
        EXPECT_TRUE(back.engine->QuestionTimed()) << "the next question is timed";
        EXPECT_TRUE(back.view.PauseButtonShown);
    }
}

// A timed question kept while its clock had run, as a team had buzzed in, comes back with the time it had left: once
// the teacher goes on the clock runs on from there, not from the whole time again, and its bar shows what is left of
// the whole. Kept as the clock stands (a pause, the box that asks whether to keep the game) or as it runs, where a
// crash finds it, which loses no more than the part of a second since it last counted. Left for a late sign-in, it
// comes back the same way. One whose clock had not run keeps nothing in the file.
TEST(TeamBoard, ATimedQuestionKeptMidClockRunsOnFromTheTimeItHadLeft) {
    struct Case {
        const char* Name;
        bool Running;
        bool SignIn;  ///< Left for a late sign-in, as the teacher's menu leaves: the screen stops once the board has.
    };
    for (const Case& c : {Case{"kept as its clock stands", false, false}, Case{"kept as its clock runs", true, false},
                          Case{"left for a late sign-in, paused", false, true},
                          Case{"left for a late sign-in as its clock runs", true, true}}) {
        SCOPED_TRACE(c.Name);
        const bool running = c.Running;
        BoardTest t(TeamGame());
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(10));
        t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(10));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 1);
        t.Press(1, ResponderKey::Enter);
        const BoardStage open = t.engine->Stage();
        ASSERT_EQ(open, BoardStage::BuzzedIn);
        ASSERT_EQ(t.engine->QuestionClock().Value(), 10);
        EXPECT_FALSE(WriteActivityText(t.game->State()).contains(u"time_left"_qs)) << "a whole clock keeps nothing";
        t.fixture.Scheduler().Advance(4600);
        ASSERT_EQ(t.engine->QuestionClock().Value(), 6);
        if (!running)
            t.engine->PauseGame(PressSource::Keyboard, 0);
        if (c.SignIn) {
            t.engine->LeaveForLateSignIn();
            t.engine->Stop();
        }
        const QString kept = WriteActivityText(t.game->State());

        BoardTest back(ReadActivityText(kept).Game.value());
        ASSERT_EQ(back.engine->EnterPlay(),
                  c.SignIn ? BoardPlay::Opening::BackFromSignIn : BoardPlay::Opening::Resumed);
        back.engine->Start(c.SignIn ? BoardPlay::Opening::BackFromSignIn : BoardPlay::Opening::Resumed);
        ASSERT_EQ(back.engine->Stage(), open);
        ASSERT_TRUE(back.engine->IsPaused()) << "it waits for the teacher";
        EXPECT_EQ(back.engine->QuestionClock().Value(), 6);
        EXPECT_DOUBLE_EQ(back.engine->QuestionClock().Fraction(), 0.6) << "its bar shows what is left of the whole";
        EXPECT_TRUE(WriteActivityText(back.game->State()).contains(u"<time_left>6</time_left>"_qs))
            << "kept again as it waits";
        back.engine->ResumeGame(PressSource::Keyboard, 0);
        back.fixture.Scheduler().Advance(5500);
        EXPECT_EQ(back.engine->Stage(), open) << "not yet its time";
        back.fixture.Scheduler().Advance(1000);
        EXPECT_NE(back.engine->Stage(), open) << "its time ran out where it had stood";
    }
}

// A timed board left for a late sign-in while a team had a clock comes back with that clock where it stood, and once
// the teacher goes on the team has the time it had left, not the whole time again nor none: the team whose turn it is
// to choose a question at the board, the teams buzzing in, the team that buzzed choosing its answer, and its chosen
// answer waiting for the rest of that time to be checked. A team that buzzed in where no answer time runs (a question
// without choices) comes back with no clock, and no time runs out on it.
TEST(TeamBoard, BackFromALateSignInEachClockOfATeamRunsOnFromWhereItStood) {
    struct Case {
        const char* Name;
        BoardStage Left;
        bool FreeResponse = false;
    };
    for (const Case& c :
         {Case{"choosing a question", BoardStage::Board}, Case{"buzzing in", BoardStage::BuzzIn},
          Case{"choosing its answer", BoardStage::BuzzedIn}, Case{"its answer chosen", BoardStage::Final},
          Case{"answering a question without choices", BoardStage::BuzzedIn, true}}) {
        SCOPED_TRACE(c.Name);
        const auto make = [&c](GameState state) {
            auto t = std::make_unique<BoardTest>(std::move(state));
            if (c.FreeResponse)
                t->questions.FreeResponse = {1};
            return t;
        };
        GameState fresh = TeamGame();
        fresh.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        fresh.Options.Set(Opt::ChoosingSeconds, OptionValue::Integer(10));
        fresh.Options.Set(Opt::BuzzInSeconds, OptionValue::Integer(10));
        fresh.Options.Set(Opt::BuzzedInSeconds, OptionValue::Integer(10));
        const std::unique_ptr<BoardTest> t = make(std::move(fresh));
        t->engine->Start(BoardPlay::Opening::New);
        if (c.Left != BoardStage::Board) {
            t->OpenToBuzzIn(1, 1);
            if (c.Left >= BoardStage::BuzzedIn)
                t->Press(1, ResponderKey::Enter);
            if (c.Left == BoardStage::Final)
                t->Press(1, ResponderKey::Key2);
        }
        ASSERT_EQ(t->engine->Stage(), c.Left);
        const int turn = t->engine->Turn();
        CountdownClock& clock = c.Left == BoardStage::Board ? t->engine->WallClock() : t->engine->QuestionClock();
        t->fixture.Scheduler().Advance(3100);
        ASSERT_EQ(t->engine->Stage(), c.Left);
        int left = -1;
        t->view.MenuChoice = [&] {
            left = clock.Value();
            t->engine->LeaveForLateSignIn();
            t->engine->Stop();
        };
        ASSERT_TRUE(t->Teacher(ResponderKey::Question));
        if (c.FreeResponse)
            ASSERT_EQ(left, 0) << "no time runs for the team's answer";
        else
            ASSERT_TRUE(left > 0 && left < 10) << left;

        const std::unique_ptr<BoardTest> back =
            make(ReadActivityText(WriteActivityText(t->game->State())).Game.value());
        ASSERT_EQ(back->engine->EnterPlay(), BoardPlay::Opening::BackFromSignIn);
        back->engine->Start(BoardPlay::Opening::BackFromSignIn);
        ASSERT_EQ(back->engine->Stage(), c.Left);
        EXPECT_EQ(back->engine->Turn(), turn);
        CountdownClock& backClock =
            c.Left == BoardStage::Board ? back->engine->WallClock() : back->engine->QuestionClock();
        EXPECT_EQ(backClock.Value(), left);
        if (c.Left != BoardStage::Board) {
            EXPECT_TRUE(back->engine->IsPaused()) << "the question waits for the teacher";
            back->engine->ResumeGame(PressSource::Keyboard, 0);
        }
        if (c.FreeResponse) {
            back->Settle(30000);
            EXPECT_EQ(back->engine->Stage(), BoardStage::BuzzedIn) << "no time ran out on the team";
            EXPECT_EQ(back->engine->Turn(), turn);
            continue;
        }
        back->fixture.Scheduler().Advance(1000 * left - 500);
        EXPECT_EQ(back->engine->Stage(), c.Left) << "not yet its time";
        EXPECT_EQ(back->engine->Turn(), turn);
        back->fixture.Scheduler().Advance(1000);
        if (c.Left == BoardStage::Board)
            EXPECT_NE(back->engine->Turn(), turn) << "the time to choose ran out where it had stood";
        else
            EXPECT_NE(back->engine->Stage(), c.Left) << "its time ran out where it had stood";
    }
}

// In timed play a stage that gives nobody a time of its own has no clock: the count of the stage before it (the
// answers' reading, the time to buzz in, the pause before the review) does not run on into it once a pause that stood
// over the change ends, nor when the teacher went on before that count had run out. A team that buzzed in where it has
// all the time it wants is not told "Time's up!"; buzzing with no limit is not closed "No buzz-in!"; a graded question
// with no answer time is not ended beneath the class; a review with no limit does not go back to the board.
TEST(BoardClocks, AStageThatGivesNobodyATimeRunsNoClockOfTheStageBefore) {
    struct Case {
        const char* Name;
        ActivityKind Kind;
        std::optional<Opt> Unlimited;  ///< The limit that the case sets to none.
        BoardStage PausedAt;
        BoardStage Stands;
        bool FreeResponse = false;
        bool Paused = true;
    };
    for (const Case& c : {
             Case{"a team buzzes beneath a pause, with no answer time", ActivityKind::TeamBoard, Opt::BuzzedInSeconds,
                  BoardStage::BuzzIn, BoardStage::BuzzedIn},
             Case{"a team buzzes beneath a pause, at a question without choices", ActivityKind::TeamBoard, std::nullopt,
                  BoardStage::BuzzIn, BoardStage::BuzzedIn, true},
             Case{"buzzing opened from a pause of the answers' reading, with no time to buzz in",
                  ActivityKind::TeamBoard, Opt::BuzzInSeconds, BoardStage::GetSet, BoardStage::BuzzIn},
             Case{"the question closed from a pause of the buzzing, with no review time", ActivityKind::TeamBoard,
                  Opt::ReviewSeconds, BoardStage::BuzzIn, BoardStage::Done},
             Case{"graded answering opened before the answers' reading ran out, with no answer time",
                  ActivityKind::GradedBoard, Opt::AnswerSeconds, BoardStage::GetSet, BoardStage::BuzzIn, false, false},
         }) {
        SCOPED_TRACE(c.Name);
        BoardTest t(BoardGameState(c.Kind, 3));
        t.questions.Times = {8, 8, 2};
        if (c.FreeResponse)
            t.questions.FreeResponse = {1};
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
        for (const Opt limit : {Opt::BuzzInSeconds, Opt::BuzzedInSeconds, Opt::ReviewSeconds})
            t.game->SetOption(limit, OptionValue::Integer(10));
        t.game->SetOption(Opt::AnswerSeconds, OptionValue::Integer(10));
        if (c.Unlimited)
            t.game->SetOption(*c.Unlimited, OptionValue::Integer(c.Unlimited == Opt::AnswerSeconds ? 0 : 11));
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        t.engine->ChooseSlot(1, 1);
        for (int step = 0; step < 200 && t.engine->Stage() != c.PausedAt; ++step)
            t.fixture.Scheduler().Advance(250);
        ASSERT_EQ(t.engine->Stage(), c.PausedAt);
        t.fixture.Scheduler().Advance(1000);
        ASSERT_FALSE(t.engine->QuestionClock().Paused()) << "the stage's own clock runs";
        if (c.Paused)
            t.engine->PauseGame(PressSource::Keyboard, 0);
        if (c.Stands == BoardStage::BuzzedIn)
            t.Press(1, ResponderKey::Enter);
        else
            ASSERT_TRUE(t.engine->HandleKey(PressSource::Responder, 0, ResponderKey::Right).IsActed());
        ASSERT_EQ(t.engine->Stage(), c.Stands);
        EXPECT_EQ(t.engine->QuestionClock().Value(), 0) << "no count stands over it";
        if (c.Paused)
            t.engine->ResumeGame(PressSource::Keyboard, 0);
        t.Settle(30000);
        EXPECT_EQ(t.engine->Stage(), c.Stands) << qPrintable(t.view.Status);
        EXPECT_TRUE(t.view.Questions.isEmpty()) << qPrintable(t.view.Questions.join(u" / "_qs));
        EXPECT_FALSE(WriteActivityText(t.game->State()).contains(u"time_left"_qs)) << "no time left is kept";
    }
}

// In timed play a chosen answer is checked as the rest of the team's answer time runs out, with no button for it;
// where the team has no answer time ("Guess!" unlimited) nothing would check it but the teacher, whose Check Answer
// stands on the screen for it.
TEST(TeamBoard, InTimedPlayAnAnswerChosenWithNoAnswerTimeWaitsForTheTeachersCheck) {
    for (const bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "no answer time" : "an answer time");
        BoardTest t(TeamGame());
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(unlimited ? 11 : 5));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 1);
        t.Press(1, ResponderKey::Enter);
        t.Press(1, ResponderKey::Key2);  // the right answer
        ASSERT_EQ(t.engine->CorrectAnswer(), 2);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Final);
        EXPECT_EQ(t.view.Continue, unlimited ? u"Check Answer"_qs : QString());
        t.Settle(30000);
        if (!unlimited) {
            EXPECT_EQ(t.engine->Stage(), BoardStage::Done) << "checked as its time ran out";
            continue;
        }
        ASSERT_EQ(t.engine->Stage(), BoardStage::Final) << "no time runs out on it";
        EXPECT_TRUE(t.engine->Continue().IsActed());
        t.Settle(30000);
        EXPECT_EQ(t.engine->Stage(), BoardStage::Done);
        EXPECT_EQ(t.Score(1), 100);
    }
}

TEST(TeamBoard, AnAnimationHoldsTheClockAndPauseStopsIt) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 2));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ReadingSpeed, OptionValue::Integer(10));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(9));
    t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    t.Keyboard(u'1');
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    {
        const InputGate::Closed animation(t.fixture.Workspace().Input);
        t.Settle(10000);
        EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << "the team's time waits for the animation";
    }
    t.Teacher(ResponderKey::Question);  // The teacher's menu, then the pause.
    EXPECT_EQ(t.view.Menus, 1);
    EXPECT_EQ(t.view.Paused, u"- Paused -");
    t.Settle(10000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    t.Press(2, ResponderKey::Question);  // A student's key neither opens the menu nor resumes.
    EXPECT_EQ(t.view.Menus, 1);
    t.Teacher(ResponderKey::Question);
    EXPECT_TRUE(t.view.Paused.isEmpty());
    t.Settle(4000);
    EXPECT_EQ(t.view.Status, u"Time's up!");
}

}  // namespace

namespace {

// After "Time's up!" the buzzing opens again only once the wrong team's token has played, and then runs its own limit:
// the class is never shown "Buzz in!" while the clock cannot count.
TEST(TeamBoard, ABuzzInReopenedAfterTimesUpRunsItsLimit) {
    BoardTest t(TeamGame());
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(5));
    t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    t.Press(1, ResponderKey::Enter);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    InputGate& gate = t.fixture.Workspace().Input;
    // The wrong team's token plays, as the screen's does, with the gate closed.
    t.view.OnAnimation = [&gate](BoardAnimation kind) {
        if (kind == BoardAnimation::Lose)
            gate.Close();
    };
    while (t.view.Status != u"Time's up!")
        t.fixture.Scheduler().Advance(100);
    t.Settle(6000);
    EXPECT_NE(t.engine->Stage(), BoardStage::BuzzIn) << "no buzzing while the token plays";
    gate.Open();
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(t.engine->QuestionClock().Value(), 5);
    t.fixture.Scheduler().Advance(4900);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    t.fixture.Scheduler().Advance(200);
    EXPECT_NE(t.engine->Stage(), BoardStage::BuzzIn) << "closed after its five seconds";
}

// The teacher's menu key and his close key, typed while the wrong team's token plays after "Time's up!", mean what they
// mean at any stage: once the buzzing has opened again his menu opens and the board asks whether to close, where his
// advance, which meant the stage it was typed at, is refused as the question has moved on.
TEST(TeamBoard, TheTeachersMenuAndCloseKeysHeldAsTheQuestionMovesOnAreTaken) {
    BoardTest t(TeamGame());
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(5));
    t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    t.Press(1, ResponderKey::Enter);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    InputGate& gate = t.fixture.Workspace().Input;
    t.view.OnAnimation = [&gate](BoardAnimation kind) {
        if (kind == BoardAnimation::Lose)
            gate.Close();
    };
    while (t.view.Status != u"Time's up!")
        t.fixture.Scheduler().Advance(100);
    std::map<ResponderKey, PressResult> settled;
    QObject::connect(t.engine.get(), &BoardPlay::HeldPressSettled,
                     [&settled](const AnswerPress& press, const PressResult& result) {
                         settled.insert_or_assign(press.Key, result);
                     });
    for (const ResponderKey key : {ResponderKey::Right, ResponderKey::Question, ResponderKey::UpperLeft})
        ASSERT_TRUE(t.engine->TakePress({.Keypad = 0, .Key = key, .Source = PressSource::Responder}).IsHeld());
    t.Settle(3000);
    gate.Open();
    t.Settle(1000);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(settled.at(ResponderKey::Right), PressResult::Refused(u"the question moved on while it waited"_qs));
    EXPECT_TRUE(settled.at(ResponderKey::Question).IsActed());
    EXPECT_EQ(t.view.Menus, 1);
    EXPECT_TRUE(settled.at(ResponderKey::UpperLeft).IsActed());
    EXPECT_EQ(t.view.CloseRequests, 1);
}

// The teacher saves the board's Advanced Options having moved only the "Buzz in!" limit: that limit is played, and
// the clock that a team that buzzed answers on still counts down to "Time's up!".
TEST(TeamBoard, AdvancedOptionsWithOnlyTheBuzzInLimitChangedKeepTheAnswerClock) {
    BoardTest t(TeamGame());
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    for (const Opt clock : {Opt::BuzzInSeconds, Opt::BuzzedInSeconds, Opt::ReviewSeconds})
        t.game->SetOption(clock, OptionValue::Integer(5));
    {
        TestInstallation place;
        ColorScheme colors;
        WindowStack windows;
        OptionsWindow window(
            *t.game, false,
            {.Colors = colors, .SettingsFile = place.Home().ProgramFile(u"QUOVLET.INI"_qs), .Windows = windows});
        const auto rows = window.findChildren<OptionRowWidget*>();
        const auto buzzIn = std::ranges::find_if(rows, [](auto* row) { return row->Option() == Opt::BuzzInSeconds; });
        ASSERT_NE(buzzIn, rows.end());
        (*buzzIn)->Range()->setValue(7);
        window.Ok();
    }
    EXPECT_EQ(t.game->Option(Opt::BuzzInSeconds).ToInt(), 7);
    EXPECT_EQ(t.game->Option(Opt::BuzzedInSeconds).ToInt(), 5) << "the window shows no such clock";
    t.engine->Start(BoardPlay::Opening::New);
    t.OpenToBuzzIn(1, 1);
    EXPECT_EQ(t.engine->QuestionClock().Value(), 7) << "the buzz-in clock runs the limit chosen";
    t.Press(1, ResponderKey::Enter);
    ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(t.view.Status, u"(choose)"_qs);
    EXPECT_EQ(t.engine->QuestionClock().Value(), 5);
    t.fixture.Scheduler().Advance(5200);
    EXPECT_NE(t.engine->Stage(), BoardStage::BuzzedIn) << "time ran out for the team that buzzed";
}

// Every clock of the game waits while a box of the teacher's stands, and goes on from where it stood.
TEST(TeamBoard, TheGamesClocksWaitWhileATeachersBoxStands) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 3));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(5));
    t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(8));
    t.engine->Start(BoardPlay::Opening::New);
    const int first = t.engine->Turn();
    t.Settle(3000);
    t.engine->HoldClocks(ClockHold::TeacherWindow, true);
    t.engine->HoldClocks(ClockHold::RespondersLost, true);  // The receiver lost while the box stands.
    t.Settle(20000);
    EXPECT_EQ(t.engine->Turn(), first) << "the clock to choose a question waits";
    t.engine->HoldClocks(ClockHold::TeacherWindow, false);
    t.Settle(20000);
    EXPECT_EQ(t.engine->Turn(), first) << "until the last hold has gone";
    t.engine->HoldClocks(ClockHold::RespondersLost, false);
    t.Settle(1500);
    EXPECT_EQ(t.engine->Turn(), first);
    t.Settle(1000);
    EXPECT_EQ(t.engine->Turn(), first % 3 + 1) << "and then goes on from where it stood";

    t.OpenToBuzzIn(1, 1);
    const int left = t.engine->QuestionClock().Value();
    ASSERT_GT(left, 2);
    t.engine->HoldClocks(ClockHold::TeacherWindow, true);
    t.Settle(30000);
    EXPECT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << "the buzz-in clock waits";
    EXPECT_EQ(t.engine->QuestionClock().Value(), left);
    t.engine->HoldClocks(ClockHold::TeacherWindow, false);
    t.Settle(left * 1000 + 1000);
    EXPECT_NE(t.engine->Stage(), BoardStage::BuzzIn);
}

TEST(TeamBoard, TheQuestionSelectionClockPassesTheTurnWhenItRunsOut) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 3));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    const int first = t.engine->Turn();
    t.Settle(5000);
    EXPECT_EQ(t.engine->Turn(), first % 3 + 1);
    t.Settle(5000);
    EXPECT_EQ(t.engine->Turn(), (first % 3 + 1) % 3 + 1) << "and starts again";
    t.engine->ChooseSlot(1, 1);
    const int playing = t.engine->Turn();
    t.Settle(20000);
    EXPECT_EQ(t.engine->Turn(), playing) << "not while a question is open";
}

// The teacher's menu switches the board to manual play and back while the team chooses: the clock to choose stops
// and hides with the switch, and starts again with the switch back.
TEST(TeamBoard, ManualPlayFromTheMenuStopsTheClockToChooseAQuestion) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 3));
    t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    t.game->SetOption(Opt::ChoosingSeconds, OptionValue::Integer(5));
    t.engine->Start(BoardPlay::Opening::New);
    const int first = t.engine->Turn();
    t.Settle(3000);
    ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
    t.engine->HoldClocks(ClockHold::TeacherWindow, true);  // the menu stands while the teacher chooses
    t.engine->ToggleTimedMode();
    t.engine->HoldClocks(ClockHold::TeacherWindow, false);
    ASSERT_FALSE(t.game->Option(Opt::TimedMode).IsSet());
    t.Settle(30000);
    EXPECT_EQ(t.engine->Turn(), first) << "no turn passed in manual play";
    EXPECT_TRUE(t.engine->WallClock().Paused());

    t.engine->ToggleTimedMode();
    ASSERT_TRUE(t.game->Option(Opt::TimedMode).IsSet());
    EXPECT_FALSE(t.engine->WallClock().Paused());
    t.Settle(5000);
    EXPECT_EQ(t.engine->Turn(), first % 3 + 1) << "timed again: the full time to choose, then the turn passes";
}

}  // namespace

namespace {

/// The server's prompt key for category `n`, from 1; a board of fewer columns takes the last.
ResponderKey Category(int n) {
    return static_cast<ResponderKey>(static_cast<int>(ResponderKey::CategoryA) + n - 1);
}

TEST(TeamBoard, TheArrowsGoRoundTheColumnsAndACategoryKeyNamesOne) {
    BoardTest t(BoardGameState(ActivityKind::TeamBoard, 2, 2, 3));
    t.game->SetOption(Opt::QuestionSelection, OptionValue::Integer(1));  // each column is played from the top
    t.game->Edit(GamePart::Content)->AsBoard()->Columns[1].Slots[0].Status = 1;
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    ASSERT_EQ(t.engine->Stage(), BoardStage::Board);
    struct Step {
        ResponderKey Key;
        int Column, Row;
    };
    for (const Step& step : {Step{ResponderKey::Left, 3, 1}, Step{ResponderKey::Right, 1, 1}, Step{Category(2), 2, 2},
                             Step{Category(5), 3, 1}}) {
        t.Teacher(step.Key);
        EXPECT_EQ(std::pair(t.engine->Column(), t.engine->Row()), std::pair(step.Column, step.Row))
            << static_cast<int>(step.Key);
    }
}

}  // namespace

namespace {

// A game kept while the judging's sounds still play holds the judgement with its score; resumed, a right answer
// counts as played once, and a team that was wrong stays out of the question that opens again.
TEST(TeamBoard, AResumedGameKeepsEachJudgementWithItsScore) {
    for (const bool right : {true, false}) {
        BoardTest t(TeamGame());
        const QString waves = QDir(t.fixture.Installation().Home().ProgramFolder()).filePath(u"waves"_qs);
        QDir().mkpath(waves);
        QFile wave(QDir(waves).filePath(u"final.wav"_qs));
        ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
        wave.write(QByteArray(64, '\0'));
        wave.close();
        t.game->SetOption(Opt::EnableVoice, OptionValue::Boolean(true));
        t.fixture.Workspace().Sound.Bind(*t.game, false);
        t.engine->Start(BoardPlay::Opening::New);
        t.Settle();
        t.engine->ChooseSlot(2, 3);  // Question 8: its right answer is 1.
        t.Teacher(ResponderKey::Right);
        t.Teacher(ResponderKey::Right);
        t.Keyboard(u'2');
        t.Keyboard(right ? u'1' : u'3');
        t.Teacher(ResponderKey::Right);
        ASSERT_EQ(t.engine->Stage(), BoardStage::Scoring) << "the sound still plays";
        const GameState kept = t.game->State();

        BoardTest resumed{GameState(kept)};
        resumed.engine->Start(BoardPlay::Opening::Resumed);
        EXPECT_EQ(resumed.Score(2), right ? 300 : -300);
        if (right) {
            EXPECT_EQ(resumed.engine->Stage(), BoardStage::Board);
            EXPECT_EQ(resumed.SlotAt(2, 3).Status, 2);
            continue;
        }
        ASSERT_EQ(resumed.engine->Stage(), BoardStage::BuzzIn) << "the question opens again where it stood";
        resumed.Keyboard(u'2');
        EXPECT_EQ(resumed.engine->Stage(), BoardStage::BuzzIn) << "team 2 was wrong already";
        resumed.Keyboard(u'3');
        EXPECT_EQ(resumed.engine->Stage(), BoardStage::BuzzedIn);
        EXPECT_EQ(resumed.engine->Turn(), 3);
    }
}

// A board kept while a team had buzzed in, or left for a late sign-in in the middle of a question, comes back to that
// moment: the team that buzzed chooses without buzzing again, a team that had chosen is not asked again (its answer
// waits to be checked), the question asked before the sign-in is asked still, and in timed play it stands paused until
// the teacher goes on.
TEST(TeamBoard, AKeptOrSignedInBoardComesBackToTheMomentItLeft) {
    struct Case {
        const char* Name;
        bool Timed;
        BoardPlay::Opening Opening;
        bool Buzzed;
        BoardStage Back;  ///< Final: the team that buzzed had chosen the right answer.
    };
    for (const Case& c :
         {Case{"resumed after a buzz", false, BoardPlay::Opening::Resumed, true, BoardStage::BuzzedIn},
          Case{"timed, resumed after a buzz", true, BoardPlay::Opening::Resumed, true, BoardStage::BuzzedIn},
          Case{"back from a sign-in, buzzing open", false, BoardPlay::Opening::BackFromSignIn, false,
               BoardStage::BuzzIn},
          Case{"timed, back from a sign-in, buzzing open", true, BoardPlay::Opening::BackFromSignIn, false,
               BoardStage::BuzzIn},
          Case{"resumed with nothing taken", false, BoardPlay::Opening::Resumed, false, BoardStage::Board},
          Case{"resumed after a team chose", false, BoardPlay::Opening::Resumed, true, BoardStage::Final},
          Case{"back from a sign-in after a team chose", false, BoardPlay::Opening::BackFromSignIn, true,
               BoardStage::Final},
          Case{"timed, back from a sign-in after a team chose", true, BoardPlay::Opening::BackFromSignIn, true,
               BoardStage::Final}}) {
        BoardTest t(TeamGame());
        t.game->SetOption(Opt::TimedMode, OptionValue::Boolean(c.Timed));
        t.game->SetOption(Opt::BuzzInSeconds, OptionValue::Integer(8));
        t.game->SetOption(Opt::BuzzedInSeconds, OptionValue::Integer(6));
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(2, 3);
        ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzIn) << c.Name;
        if (c.Buzzed) {
            t.Press(3, ResponderKey::Enter);
            ASSERT_EQ(t.engine->Stage(), BoardStage::BuzzedIn) << c.Name;
            ASSERT_EQ(t.engine->Turn(), 2) << c.Name;
        }
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        if (c.Back == BoardStage::Final) {
            t.Press(3, *DigitKey(correct));
            ASSERT_EQ(t.engine->Stage(), BoardStage::Final) << c.Name;
        }
        GameState kept = ReadActivityText(WriteActivityText(t.game->State())).Game.value();
        if (c.Opening == BoardPlay::Opening::BackFromSignIn)
            kept.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));

        BoardTest back{std::move(kept)};
        back.teacher = 7;  // the teacher holds a remote of his own
        ASSERT_EQ(back.engine->EnterPlay(), c.Opening) << c.Name;
        back.engine->Start(c.Opening);
        back.Settle(30000);
        EXPECT_EQ(back.engine->Stage(), c.Back) << c.Name;
        if (c.Back == BoardStage::Board) {
            EXPECT_EQ(back.SlotAt(2, 3).Status, 0) << c.Name << ": left to be played";
            continue;
        }
        EXPECT_EQ(back.engine->Column(), 2) << c.Name;
        EXPECT_EQ(back.engine->Row(), 3) << c.Name;
        EXPECT_EQ(back.engine->IsPaused(), c.Timed) << c.Name << ": it waits for the teacher";
        if (c.Back == BoardStage::Final) {
            EXPECT_EQ(back.engine->Turn(), 2) << c.Name;
            EXPECT_EQ(back.engine->SelectedAnswer(), correct) << c.Name;
            back.Press(3, *DigitKey(correct % 4 + 1));
            EXPECT_EQ(back.engine->SelectedAnswer(), correct) << c.Name << ": the chosen answer stands";
            if (c.Timed)
                EXPECT_EQ(back.engine->ClickPause(), PressResult::Acted()) << c.Name;
            else
                back.Teacher(ResponderKey::Right);
            back.Settle(10000);
            EXPECT_EQ(back.Score(2), 300) << c.Name << ": checked as it was chosen";
            continue;
        }
        if (c.Timed) {
            // The pause waits for the teacher, at his remote or at the desk: the pause button ends it too.
            EXPECT_TRUE(back.view.PauseButtonWorks) << c.Name;
            EXPECT_EQ(back.engine->ClickPause(), PressResult::Acted()) << c.Name;
            back.Settle(10000);
            EXPECT_NE(back.engine->Stage(), c.Back) << c.Name << ": once the teacher goes on, the clock runs";
            continue;
        }
        if (c.Buzzed) {
            EXPECT_EQ(back.engine->Turn(), 2) << c.Name;
            back.Press(3, *DigitKey(correct));
            EXPECT_EQ(back.engine->Stage(), BoardStage::Final) << c.Name << ": the keypad that buzzed answers";
            back.Teacher(ResponderKey::Right);
            back.Settle(5000);
            EXPECT_EQ(back.Score(2), 300) << c.Name;
        } else {
            back.Press(5, ResponderKey::Enter);
            EXPECT_EQ(back.engine->Stage(), BoardStage::BuzzedIn) << c.Name << ": buzzing is open";
            EXPECT_EQ(back.engine->Turn(), 3) << c.Name;
        }
    }
}

// A question brought back, after a kill or a late sign-in, is not walked through its entrance again in the class's
// ears either: no "get ready", "get set", point or turn sounds, no question read aloud; only the music of the moment it
// stands at plays.
TEST(TeamBoard, AQuestionBroughtBackIsNotHeardComingInAgain) {
    const std::initializer_list<QString> entrance = {u"point300"_qs, u"getready"_qs, u"getset"_qs,  u"buzzin"_qs,
                                                     u"team01"_qs,   u"team02"_qs,   u"question"_qs};
    for (const BoardPlay::Opening opening : {BoardPlay::Opening::Resumed, BoardPlay::Opening::BackFromSignIn}) {
        const bool resumed = opening == BoardPlay::Opening::Resumed;
        SCOPED_TRACE(resumed ? "resumed" : "back from a late sign-in");
        GameState state = TeamGame();
        state.Options.Set(Opt::EnableVoice, OptionValue::Boolean(true));
        state.Options.Set(Opt::EnableMusic, OptionValue::Boolean(true));
        BoardTest t(std::move(state));
        t.fixture.AddWaves(entrance);
        t.fixture.Workspace().Sound.Bind(*t.game, false);
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(2, 3);
        ASSERT_THAT(t.fixture.Devices().Effects, ::testing::Contains(u"getset"_qs)) << "heard as it is first asked";
        if (resumed)
            t.Press(3, ResponderKey::Enter);
        GameState kept = t.game->State();
        if (!resumed)
            kept.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));

        BoardTest back(std::move(kept));
        back.fixture.AddWaves(entrance);
        back.fixture.Workspace().Sound.Bind(*back.game, false);
        back.engine->Start(back.engine->EnterPlay());
        ASSERT_EQ(back.engine->Stage(), resumed ? BoardStage::BuzzedIn : BoardStage::BuzzIn);
        EXPECT_THAT(back.fixture.Devices().Effects, ::testing::IsEmpty());
        EXPECT_THAT(back.fixture.Workspace().Sound.Queue(), ::testing::IsEmpty());
        EXPECT_THAT(back.fixture.Devices().Music, ElementsAre(resumed ? u"buzzedin"_qs : u"buzzin"_qs));
    }
}

}  // namespace

namespace {

/// A whole team board of 20 questions over four columns, three teams of two: the team of question q buzzes in and
/// answers it right, but for every fourth question, which it answers wrong and the teacher then ends.
GameState KilledTeamGame() {
    return BoardGameState(ActivityKind::TeamBoard, 3, 2, 4);
}

int TeamOfQuestion(int q) {
    return q % 3 + 1;
}

bool AnsweredRight(int q) {
    return q % 4 != 0;
}

/// The steps of one question from where buzzing opens: the buzz, the answer, the judging, and the way back.
void AddTeamSteps(std::vector<std::function<void(BoardTest&)>>& steps, int q) {
    const int keypad = (TeamOfQuestion(q) - 1) * 2 + 1;
    steps.emplace_back([keypad](BoardTest& t) { t.Press(keypad, ResponderKey::Enter); });
    steps.emplace_back([keypad, q](BoardTest& t) {
        const int correct = t.questions.CorrectAnswer(*t.game->Current());
        t.Press(keypad, *DigitKey(AnsweredRight(q) ? correct : correct % 4 + 1));
    });
    steps.emplace_back([](BoardTest& t) { t.Teacher(ResponderKey::Right); });
    if (!AnsweredRight(q))
        steps.emplace_back([](BoardTest& t) { t.Teacher(ResponderKey::Right); });  // ends it
    steps.emplace_back([](BoardTest& t) { t.Teacher(ResponderKey::Right); });
}

std::vector<std::function<void(BoardTest&)>> TeamSteps() {
    std::vector<std::function<void(BoardTest&)>> steps;
    steps.emplace_back([](BoardTest& t) { t.engine->Start(BoardPlay::Opening::New); });
    for (int q = 1; q <= 20; ++q) {
        steps.emplace_back([q](BoardTest& t) { t.OpenToBuzzIn((q - 1) / 5 + 1, (q - 1) % 5 + 1); });
        AddTeamSteps(steps, q);
    }
    return steps;
}

void FinishTeamGame(BoardTest& t) {
    const auto run = [&t](int q) {
        std::vector<std::function<void(BoardTest&)>> rest;
        const BoardSlot& slot = t.SlotAt((q - 1) / 5 + 1, (q - 1) % 5 + 1);
        const int team = TeamOfQuestion(q);
        if (team <= static_cast<int>(slot.TeamResults.size()) && slot.TeamResults[team - 1] == 2) {
            // Its team was wrong already: the teacher ends it.
            rest.emplace_back([](BoardTest& b) { b.Teacher(ResponderKey::Right); });
            rest.emplace_back([](BoardTest& b) { b.Teacher(ResponderKey::Right); });
        } else {
            AddTeamSteps(rest, q);
        }
        for (const auto& step : rest)
            step(t);
    };
    if (t.engine->Stage() != BoardStage::Board) {
        while (t.engine->Stage() == BoardStage::GetReady || t.engine->Stage() == BoardStage::GetSet)
            t.Teacher(ResponderKey::Right);
        const int q = (t.engine->Column() - 1) * 5 + t.engine->Row();
        if (t.engine->Stage() == BoardStage::Final) {
            // The team had chosen: its answer waits to be checked, as it stood, and the question goes on from there.
            std::vector<std::function<void(BoardTest&)>> rest;
            AddTeamSteps(rest, q);
            for (std::size_t step = 2; step < rest.size(); ++step)
                rest[step](t);
        } else {
            // Buzzing open, or the team that had buzzed choosing, as it stood; its buzz again changes nothing.
            ASSERT_TRUE(t.engine->Stage() == BoardStage::BuzzIn || t.engine->Stage() == BoardStage::BuzzedIn);
            run(q);
        }
    }
    for (int q = 1; q <= 20; ++q) {
        if (t.SlotAt((q - 1) / 5 + 1, (q - 1) % 5 + 1).Status != 0)
            continue;
        t.OpenToBuzzIn((q - 1) / 5 + 1, (q - 1) % 5 + 1);
        run(q);
    }
}

/// Each team's score is its right answers' points less its wrong answers' (the penalty is the whole value).
bool TeamScoresAgree(const GameState& game, const FakeQuestions&) {
    std::vector<int> expected(game.Teams.size(), 0);
    for (const auto& column : game.AsBoard()->Columns) {
        for (int row = 1; row <= 5; ++row) {
            const BoardSlot& slot = column.Slots[size_t(row - 1)];
            for (int team = 1; team <= static_cast<int>(game.Teams.size()); ++team) {
                if (slot.Status == team)
                    expected[size_t(team - 1)] += SlotPoints(row, false);
                if (team <= static_cast<int>(slot.TeamResults.size()) && slot.TeamResults[size_t(team - 1)] == 2)
                    expected[size_t(team - 1)] -= SlotPoints(row, false);
            }
        }
    }
    for (std::size_t team = 0; team < game.Teams.size(); ++team)
        if (game.Teams[team].Score != expected[team])
            return false;
    return true;
}

BoardKillScript TeamKillScript() {
    return {.Fresh = KilledTeamGame, .Steps = TeamSteps(), .Finish = FinishTeamGame, .Whole = TeamScoresAgree};
}

TEST(TeamBoard, PlaysAWholeGameUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayBoardUntilKilled(TeamKillScript());
}

TEST(TeamBoard, AGameKilledAtAnyMomentResumesFromItsLastStepAndEndsAsOneThatWasNot) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    KillBoardAtRandom(TeamKillScript(), u"TeamBoard.PlaysAWholeGameUntilKilled"_qs, "team board", 16, 1200);
}

}  // namespace
