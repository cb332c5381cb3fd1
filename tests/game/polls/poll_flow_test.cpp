#include "game/polls/poll_flow.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game.h"
#include "game/model/game_state.h"
#include "game/play/impromptu_questions.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_store.h"
#include "responders/answer_press.h"
#include "support/game_fixture.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

namespace {

// Records what the flow shows, with each question's right answer being its place's answer 1 to 4 in turn.
class RecordingView : public PollView {
public:
    void ShowState(PollState, const QString& caption, const QString& button) override {
        Caption = caption;
        Button = button;
    }
    void ShowQuestion(int transition, const QString&) override { Transitions.push_back(transition); }
    void ShowAnswers(int n) override { Revealed = n; }
    bool ScrollQuestion(int step) override {
        Scrolls.push_back(step);
        return CanScrollQuestion(step);
    }
    bool CanScrollQuestion(int step) const override { return step < 0 ? ScrollsUp : ScrollsDown; }
    void ShowLock(bool shown) override { Locked = shown; }
    void ShowJumpText(const QString& text) override { JumpBox = text; }
    void StartPollTimer(int tenths, bool, bool) override { TimerStart = tenths; }
    void CountPollTimerFrom(int elapsed) override { TimerElapsed = elapsed; }
    /// Where the clock started last was set to go on from, in tenths counted; -1 for none.
    int TimerElapsed = -1;
    void HidePollTimer() override {}
    void ResetCells(bool) override {}
    void ShowAnswer(int keypad, int answer, const AnswerTaken& taken) override {
        Answers.push_back({keypad, answer, taken.Taken()});
    }
    void ShowCorrectAnswer(int, const QString& text) override { Popup = text; }
    void ShowNotAnswered() override {}
    QString NotAnsweredUnchangedBecause() const override { return NotAnsweredUnchanged; }
    /// The status bar's faces, 1 (the cells) to 3, and the slide shown of a slide show from 0; -1 while none shows.
    bool StepBottom(int step) override {
        Steps += step;
        const bool steps = CanStepBottom(step);
        Face += steps ? step : 0;
        return steps;
    }
    bool CanStepBottom(int step) const override { return Face + step >= 1 && Face + step <= 3; }
    bool StepSlides(int step) override {
        const bool steps = CanStepSlides(step);
        Slide += steps ? step : 0;
        return steps;
    }
    bool CanStepSlides(int step) const override { return Slide >= 0 && Slide + step >= 0; }
    void SaveSession(bool force) override { (force ? ForcedSaves : Saves)++; }
    void OpenStatistics() override { ++StatisticsOpened; }
    void HideViewer() override { ViewerHidden = true; }
    void OpenQuestionMenu() override {
        ++MenusOpened;
        if (WhileMenuOpen)
            WhileMenuOpen();
    }
    int CorrectAnswerOf(const PlayQuestion&) const override { return Correct; }
    SpokenQuestion SpokenOf(const PlayQuestion& question) const override {
        return {u"question %1"_qs.arg(question.Id.Number()), {u"one"_qs, u"two"_qs, u"three"_qs, u"four"_qs}};
    }
    bool IsMediaOnly(const PlayQuestion&) const override { return MediaOnly; }
    bool IsFreeResponse(const PlayQuestion&) const override { return FreeResponse; }
    int AnswerCountOf(const PlayQuestion&) const override { return FreeResponse ? 1 : 4; }
    ReadingTimes ReadingTimesOf(const PlayQuestion&) const override { return Times; }

    struct Answer {
        int Keypad, Value;
        bool Taken;
    };
    QString Caption, Button, JumpBox, Popup, NotAnsweredUnchanged;
    std::vector<int> Transitions, Scrolls;
    std::vector<Answer> Answers;
    int Face = 1, Slide = -1;
    /// What the teacher does from the question menu while it stands.
    std::function<void()> WhileMenuOpen;
    int MenusOpened = 0, TimerStart = -1, Steps = 0, Saves = 0, ForcedSaves = 0, StatisticsOpened = 0, Correct = 2;
    /// Whether the question shown can move up, or down, a step.
    bool ScrollsUp = true, ScrollsDown = true;
    bool ViewerHidden = false, Locked = false, MediaOnly = false, FreeResponse = false;
    int Revealed = 0;
    /// What the question's texts give a timed poll: seconds to read it, to read its answers, to answer.
    ReadingTimes Times{3, 2, 10};
};

GameState PollOf(int questions) {
    GameState state(ActivityKind::Poll);
    Sequence sequence;
    for (int i = 1; i <= questions; ++i) {
        PlayQuestion question;
        question.Id = QuestionId(i);
        question.Times = {3, 2, 10};
        sequence.Version(1).Entries.push_back(question);
    }
    state.Content = sequence;
    for (int keypad = 1; keypad <= 48; ++keypad)
        state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    return state;
}

struct PollFixture : testing::Test {
    Game game{PollOf(15)};
    RecordingView view;
    PollFlow flow{game, view};
    void Keys(std::initializer_list<ResponderKey> keys) {
        for (const ResponderKey key : keys)
            std::ignore = flow.HandleTeacherKey(key);
    }
    /// The poll in play, answering a question of the teacher's own about the screen, which is kept as question 20001.
    std::unique_ptr<ImpromptuQuestions> AskAboutTheScreen() {
        game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        ImpromptuCalls calls;
        calls.ModeChanged = [this](int mode) { flow.ImpromptuModeChanged(mode); };
        calls.CaptureScreen = [](const QString&) { return std::optional<QuestionId>(QuestionId(20001)); };
        calls.AskInclude = [] { return 1; };
        auto impromptu = std::make_unique<ImpromptuQuestions>(game, calls);
        flow.SetImpromptu(impromptu.get());
        flow.Start(PollFlow::Opening::New);
        Keys({ResponderKey::Slash, ResponderKey::Key1});
        return impromptu;
    }
};

TEST_F(PollFixture, TheTeacherStartsStopsAndMovesOn) {
    flow.Start(PollFlow::Opening::New);
    EXPECT_EQ(view.Caption, u"Get Ready...");
    EXPECT_EQ(view.Button, u"Start");
    Keys({ResponderKey::Key1});
    EXPECT_EQ(view.Caption, u"Answer now!");
    EXPECT_EQ(view.Button, u"Stop");
    EXPECT_FALSE(view.Locked);
    std::ignore = flow.HandleStudentKey(5, ResponderKey::Key2);
    Keys({ResponderKey::Key2});
    EXPECT_EQ(view.Caption, u"Review");
    EXPECT_TRUE(view.Locked);
    EXPECT_EQ(view.Saves, 1);
    std::ignore = flow.HandleStudentKey(6, ResponderKey::Key2);
    EXPECT_EQ(view.Answers.size(), 1u) << "no answers outside answering";
    Keys({ResponderKey::Key1});
    EXPECT_EQ(flow.CurrentIndex(), 2);
    EXPECT_EQ(view.Transitions.back(), Forward);
    EXPECT_EQ(view.Caption, u"Get Ready...");
}

// The teacher's device offered Show Statistics at the status bar's last face and Previous Slide at the first slide,
// which the poll then refused: what it offers is what the poll acts on, in every moment and at every key of its menu.
// While a question's number is typed the digits, arrows and Enter change the number, not what the menu names them for,
// and are not offered.
TEST(PollMenuOffers, TheTeachersDeviceOffersExactlyTheKeysThatThePollActsOn) {
    using K = ResponderKey;
    struct Situation : PollFixture {
        void TestBody() override {}
    };
    struct Case {
        const char* name;
        std::function<void(Situation&)> reach;
        bool impromptu = false;
        std::vector<K> readOtherwise = {};
    };
    const Case cases[] = {
        {"ready at the first question", [](Situation&) {}},
        {"answering", [](Situation& at) { at.Keys({K::Key1}); }},
        {"in review at the cells",
         [](Situation& at) {
             at.Keys({K::Key1, K::Key2});
         }},
        {"in review at the last face",
         [](Situation& at) {
             at.Keys({K::Key1, K::Key2, K::Down, K::Down});
         }},
        {"typing a question's number",
         [](Situation& at) {
             at.Keys({K::LowerRight, K::Key1});
         },
         false,
         {K::Key1, K::Key2, K::Right, K::Up, K::Enter}},
        {"ready at the second question", [](Situation& at) { at.Keys({K::Right}); }},
        {"the poll over",
         [](Situation& at) {
             at.Keys({K::LowerRight, K::Key1, K::Key5, K::Enter, K::Right});
         }},
        {"a question of the teacher's own at the first slide", [](Situation& at) { at.view.Slide = 0; }, true},
        {"a question of the teacher's own at a later slide", [](Situation& at) { at.view.Slide = 2; }, true},
        {"a question of the teacher's own without slides", [](Situation&) {}, true},
        {"gone back to a question answered",
         [](Situation& at) {
             at.Keys({K::Key1, K::Key2, K::Key1, K::Left});
         }},
        {"answering under a window of the teacher's",
         [](Situation& at) {
             at.Keys({K::Key1});
             at.flow.HoldClocks(ClockHold::TeacherWindow, true);
         }},
        {"in review with the responders lost",
         [](Situation& at) {
             at.Keys({K::Key1, K::Key2});
             at.flow.HoldClocks(ClockHold::RespondersLost, true);
         }},
        {"revealing the answers one at a time",
         [](Situation& at) {
             at.game.SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
             at.flow.Start(PollFlow::Opening::New);
         }},
        {"timed, answering",
         [](Situation& at) {
             at.game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
             at.flow.Start(PollFlow::Opening::New);
         }},
        {"timed, in review under a window of the teacher's",
         [](Situation& at) {
             at.game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
             at.flow.Start(PollFlow::Opening::New);
             at.Keys({K::Key2});
             at.flow.HoldClocks(ClockHold::TeacherWindow, true);
         }},
        {"resumed mid-question, waiting for the teacher",
         [](Situation& at) {
             at.Keys({K::Key1});
             std::ignore = at.flow.HandleStudentKey(1, K::Key2);
             at.game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
             at.flow.Start(PollFlow::Opening::Resumed);
         }},
    };
    for (const Case& c : cases) {
        for (const K key : {K::Key1, K::Key2, K::Left, K::Right, K::Up, K::Down, K::Enter, K::Minus, K::Question}) {
            Situation at;
            std::unique_ptr<ImpromptuQuestions> impromptu;
            if (c.impromptu)
                impromptu = at.AskAboutTheScreen();
            else
                at.flow.Start(PollFlow::Opening::New);
            c.reach(at);
            const bool offered = at.flow.TeacherMenuOffers(key);
            const PressResult result = at.flow.HandleTeacherKey(key);
            const bool readOtherwise = std::ranges::find(c.readOtherwise, key) != c.readOtherwise.end();
            EXPECT_EQ(offered, result.IsActed() && !readOtherwise)
                << c.name << ", key " << static_cast<int>(key) << ": " << result.Reason().toStdString();
            if (impromptu)
                at.flow.SetImpromptu(nullptr);
        }
    }
}

TEST_F(PollFixture, WhileTheQuestionIsReadUpAndDownScrollItAndAnsweringShowsItsEnd) {
    flow.Start(PollFlow::Opening::New);
    Keys({ResponderKey::Down, ResponderKey::Down, ResponderKey::Up});
    EXPECT_EQ(view.Scrolls, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(flow.State(), PollState::GetReady);
    Keys({ResponderKey::Key1});
    EXPECT_EQ(view.Scrolls.back(), 2) << "to the answers";
    view.Scrolls.clear();
    Keys({ResponderKey::Key2, ResponderKey::Up});
    EXPECT_TRUE(view.Scrolls.empty()) << "in review the arrows step the status bar";
    EXPECT_EQ(view.Steps, -1);
}

TEST_F(PollFixture, JumpEntryTypesANumberAndJumps) {
    flow.Start(PollFlow::Opening::New);
    Keys({ResponderKey::LowerRight});
    EXPECT_EQ(view.JumpBox, u"Jump to...");
    Keys({ResponderKey::Key1});
    EXPECT_EQ(view.JumpBox, u"Jump to #1");
    Keys({ResponderKey::Key2});
    EXPECT_EQ(view.JumpBox, u"Jump to #12");
    Keys({ResponderKey::Point});
    EXPECT_EQ(flow.JumpText(), u"012") << "a key that is no digit leaves the number";
    Keys({ResponderKey::Enter});
    EXPECT_EQ(flow.CurrentIndex(), 12);
    EXPECT_EQ(view.Transitions.back(), Jump);
    EXPECT_TRUE(view.JumpBox.isEmpty());

    Keys({ResponderKey::LowerRight, ResponderKey::Key1, ResponderKey::Down});
    EXPECT_EQ(flow.JumpText(), u"01") << "never below 1";
    // There the arrows down change nothing, and say so.
    for (const ResponderKey key : {ResponderKey::Down, ResponderKey::Left})
        EXPECT_EQ(flow.HandleTeacherKey(key).Reason(), u"the question to jump to is 1 already");
    EXPECT_EQ(flow.JumpText(), u"01");
    Keys({ResponderKey::Key1, ResponderKey::Key1});
    EXPECT_EQ(view.JumpBox, u"Jump to #11") << "a fourth character is not shown";
    Keys({ResponderKey::Enter});
    EXPECT_EQ(flow.CurrentIndex(), 12) << "111 is past the last question: it moves nowhere";

    Keys({ResponderKey::LowerRight, ResponderKey::Enter});
    EXPECT_EQ(flow.CurrentIndex(), 12);
}

// At a question's Get Ready Up and Down only scroll it: the teacher's device offered them on a question that fits its
// panel, where they are refused.
TEST(PollFlowTest, UpAndDownAreOfferedAtGetReadyOnlyWhereTheQuestionScrollsThatWay) {
    Game game{PollOf(2)};
    RecordingView view;
    PollFlow flow{game, view};
    flow.Start(PollFlow::Opening::New);
    ASSERT_EQ(flow.State(), PollState::GetReady);
    for (const auto& [up, down] : {std::pair(false, true), std::pair(true, false), std::pair(false, false)}) {
        view.ScrollsUp = up;
        view.ScrollsDown = down;
        EXPECT_EQ(flow.TeacherMenuOffers(ResponderKey::Up), up);
        EXPECT_EQ(flow.TeacherMenuOffers(ResponderKey::Down), down);
        EXPECT_EQ(flow.HandleTeacherKey(ResponderKey::Down).IsActed(), down);
    }
}

// A poll of one question whose question was never opened does not end on the teacher's Right, which would record a
// session of a question nobody was asked: the Right is refused with why, and not offered on his device, until the
// question has been put to the class.
TEST(PollFlowTest, APollThatHasAskedNothingDoesNotEndOnTheTeachersRight) {
    Game game{PollOf(1)};
    RecordingView view;
    PollFlow flow{game, view};
    flow.Start(PollFlow::Opening::New);
    ASSERT_EQ(flow.State(), PollState::GetReady);
    EXPECT_FALSE(flow.TeacherMenuOffers(ResponderKey::Right));
    EXPECT_EQ(flow.HandleTeacherKey(ResponderKey::Right).Reason(),
              u"no question of the poll has been asked yet: 1 asks this one, and the poll ends after it");
    EXPECT_NE(flow.Mode(), BarMode::Results);
    EXPECT_EQ(view.ForcedSaves, 0);
    EXPECT_EQ(view.StatisticsOpened, 0);
    std::ignore = flow.HandleTeacherKey(ResponderKey::Key1);
    ASSERT_EQ(flow.State(), PollState::AnswerNow);
    std::ignore = flow.HandleStudentKey(1, ResponderKey::Key2);
    std::ignore = flow.HandleTeacherKey(ResponderKey::Key2);
    ASSERT_EQ(flow.State(), PollState::Review);
    EXPECT_TRUE(flow.TeacherMenuOffers(ResponderKey::Right));
    EXPECT_TRUE(flow.HandleTeacherKey(ResponderKey::Right).IsActed());
    EXPECT_EQ(flow.Mode(), BarMode::Results);
    EXPECT_EQ(view.ForcedSaves, 1);
}

TEST_F(PollFixture, TheLastNextEndsThePollAndClosesAnswering) {
    flow.Start(PollFlow::Opening::New);
    Keys({ResponderKey::LowerRight, ResponderKey::Key1, ResponderKey::Key5, ResponderKey::Enter});
    ASSERT_EQ(flow.CurrentIndex(), 15);
    game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    flow.SetPollState(PollState::AnswerNow);
    EXPECT_EQ(view.Button, u"Next") << "a timed poll at a new question";
    flow.NextQuestion();
    EXPECT_EQ(flow.State(), PollState::Review);
    EXPECT_EQ(flow.Mode(), BarMode::Results);
    EXPECT_EQ(flow.PlacesAsked(), std::vector<int>{15}) << "the places jumped over were never asked";
    EXPECT_EQ(view.ForcedSaves, 1);
    EXPECT_EQ(view.StatisticsOpened, 1);
    EXPECT_TRUE(view.ViewerHidden);
    EXPECT_EQ(game.Option(Opt::GameMode).ToInt(), 2);
    const auto before = view.Answers.size();
    std::ignore = flow.HandleStudentKey(3, ResponderKey::Key1);
    EXPECT_EQ(view.Answers.size(), before);
}

TEST_F(PollFixture, ATimedPollRunsByItself) {
    EXPECT_EQ(flow.TimerTicked(0).Reason(), u"the poll is not timed");
    game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    flow.Start(PollFlow::Opening::New);
    EXPECT_EQ(flow.State(), PollState::AnswerNow) << "no reading wait without answers one at a time";
    EXPECT_EQ(view.TimerStart, 100);
    EXPECT_EQ(flow.TimerTicked(5).Reason(), u"the poll's clock has not run out");
    EXPECT_TRUE(flow.TimerTicked(0).IsActed());
    EXPECT_EQ(flow.State(), PollState::Review);
    EXPECT_TRUE(flow.TimerTicked(0).IsActed());
    EXPECT_EQ(flow.CurrentIndex(), 2);
    EXPECT_EQ(flow.State(), PollState::AnswerNow);
}

// A timed poll whose questions came from the chooser, with no times of their own yet, ran through every question in a
// few tenths of a second, its answering and its reviews ending as they began: the times come from each question's
// texts as it is read, and a question with no answer limit, or no reading time, still gets a time of its own.
TEST_F(PollFixture, ATimedPollGivesEachQuestionItsTimesAsItIsRead) {
    {
        auto edit = game.Edit(GamePart::Play);
        for (PlayQuestion& question : edit->AsSequence()->Version(1).Entries)
            question.Times = {};
    }
    game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    struct Case {
        ReadingTimes Read;
        int Answering, Review;
    };
    for (const Case& c : {Case{{6, 4, 15}, 150, 60}, Case{{6, 4, 0}, 200, 60}, Case{{0, 0, 0}, 200, 10}}) {
        SCOPED_TRACE(c.Read.Answer);
        view.Times = c.Read;
        flow.Start(PollFlow::Opening::New);
        ASSERT_EQ(flow.State(), PollState::AnswerNow);
        EXPECT_EQ(view.TimerStart, c.Answering) << "the class's time to answer";
        EXPECT_EQ(game.Current()->Times, c.Read) << "kept with the question, as the autosave keeps it";
        ASSERT_TRUE(flow.TimerTicked(0).IsActed());
        ASSERT_EQ(flow.State(), PollState::Review);
        EXPECT_EQ(view.TimerStart, c.Review) << "the review's time before the next question";
    }
    // One at a time, each answer has its reading time, at least a second.
    game.SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    flow.ReviewQuestion(5);
    ASSERT_EQ(flow.State(), PollState::GetReady);
    Keys({ResponderKey::Key1});
    EXPECT_EQ(view.TimerStart, 10);
}

// Under a teacher's window, or while the responders are lost, the clock's run-out decides nothing, and the class
// still answers the open question; with the last hold given back the clock decides again.
TEST_F(PollFixture, ATimedPollsClockDecidesNothingWhileItIsHeld) {
    game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    flow.Start(PollFlow::Opening::New);
    ASSERT_EQ(flow.State(), PollState::AnswerNow);
    flow.HoldClocks(ClockHold::TeacherWindow, true);
    flow.HoldClocks(ClockHold::RespondersLost, true);
    EXPECT_TRUE(flow.ClocksHeld());
    EXPECT_EQ(flow.TimerTicked(0).Reason(), u"the poll's clock is held");
    EXPECT_EQ(flow.State(), PollState::AnswerNow);
    EXPECT_TRUE(flow.HandleStudentKey(3, ResponderKey::Key1).IsActed()) << "shown is taken";
    flow.HoldClocks(ClockHold::TeacherWindow, false);
    EXPECT_EQ(flow.TimerTicked(0).Reason(), u"the poll's clock is held") << "the responders are still lost";
    flow.HoldClocks(ClockHold::RespondersLost, false);
    EXPECT_TRUE(flow.TimerTicked(0).IsActed());
    EXPECT_EQ(flow.State(), PollState::Review);
}

TEST_F(PollFixture, ATimedPollRevealsTheAnswersOneAtATimeThenOpensAnswering) {
    game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    game.SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    flow.Start(PollFlow::Opening::New);
    EXPECT_EQ(view.Button, u"Show Answer");
    EXPECT_EQ(view.TimerStart, 20) << "the answers' reading time";
    for (int shown = 1; shown <= 4; ++shown) {
        EXPECT_TRUE(flow.TimerTicked(0).IsActed());
        EXPECT_EQ(game.Current()->AnswersShown, shown);
        if (shown < 4) {
            EXPECT_EQ(view.Revealed, shown);
        }
        EXPECT_EQ(flow.State(), PollState::GetReady);
    }
    EXPECT_EQ(view.Button, u"Start");
    EXPECT_TRUE(flow.TimerTicked(0).IsActed());
    EXPECT_EQ(flow.State(), PollState::AnswerNow) << "the expiry after the last answer opens answering";

    Keys({ResponderKey::Key2, ResponderKey::Key1});
    ASSERT_EQ(flow.CurrentIndex(), 2);
    Keys({ResponderKey::Left});
    EXPECT_EQ(flow.State(), PollState::Review) << "back in a timed poll shows the review, which moves on by itself";
    EXPECT_TRUE(flow.TimerTicked(0).IsActed());
    EXPECT_EQ(flow.CurrentIndex(), 2);
    EXPECT_EQ(flow.State(), PollState::GetReady) << "question 2 was reached before: still new, so its timer runs";
}

// A question of one answer has no choices to reveal one by one: its one answer is what the teacher expects. The
// teacher's first key opens answering, timed or not, with nothing revealed.
TEST_F(PollFixture, AQuestionOfOneAnswerRevealsNothingOneByOne) {
    view.FreeResponse = true;
    game.SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    for (const bool timed : {false, true}) {
        game.SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
        flow.Start(PollFlow::Opening::New);
        EXPECT_EQ(view.Button, u"Start") << timed;
        Keys({ResponderKey::Key1});
        EXPECT_EQ(flow.State(), PollState::AnswerNow) << timed;
        EXPECT_EQ(game.Current()->AnswersShown, 0) << timed;
        EXPECT_EQ(view.Revealed, 0) << timed;
    }
}

// The poll records what a student pressed, with its time signed by whether it was right; what it does not record it
// refuses with why, and the responders' log names that.
TEST(PollFlowTest, StudentAnswersAreRecordedWithTheirSignedTimeOrRefused) {
    Game game{PollOf(3)};
    RecordingView view;
    PollFlow flow{game, view};
    flow.Start(PollFlow::Opening::New);
    std::ignore = flow.HandleTeacherKey(ResponderKey::Key1);
    struct Case {
        int keypad;
        ResponderKey key;
        int tenths;
        QString refusal;
        Response stored;
    };
    const Case cases[] = {
        {1, ResponderKey::Key2, 25, {}, {2, 2}},
        {2, ResponderKey::Key3, 35, {}, {3, -4}},
        {3, ResponderKey::Key1, 10, {}, {1, -1}},
        {3, ResponderKey::Clear, 10, {}, {0, 0}},
        {4, ResponderKey::Key0, 10, u"no answer key"_qs, {}},
        {5, ResponderKey::Key6, 10, u"the question has no choice 6"_qs, {}},
        {6, ResponderKey::Key2, 10, {}, {2, 1}},
        {6, ResponderKey::Key5, 20, u"the question has no choice 5"_qs, {2, 1}},
        {49, ResponderKey::Key1, 0, u"no student holds keypad 49"_qs, {}},
        {0, ResponderKey::Key1, 0, u"no student holds keypad 0"_qs, {}},
        {50, ResponderKey::Key1, 0, u"no student holds keypad 50"_qs, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keypad);
        flow.SetElapsedTenths(c.tenths);
        EXPECT_EQ(flow.HandleStudentKey(c.keypad, c.key).Reason(), c.refusal);
        EXPECT_EQ(game.Current()->ResponseOf(c.keypad), c.stored);
    }
    std::ignore = flow.HandleTeacherKey(ResponderKey::Key2);
    EXPECT_EQ(flow.HandleStudentKey(7, ResponderKey::Key1).Reason(), u"the class is not answering");
    EXPECT_EQ(game.Current()->ResponseOf(7), Response{});
}

// Speech goes through the sound handler's queue, whose silent devices never finish an entry: the queue shows what
// waits to be said.
struct SpokenPollFixture : PollFixture {
    SpokenPollFixture() {
        sound.Bind(game, false);
        flow.SetSound(&sound);
        game.SetOption(Opt::EnableSpeech, OptionValue::Boolean(true));
        game.SetOption(Opt::AnswerPrefix, OptionValue::Integer(2));
    }
    QStringList Said() const { return sound.Queue(); }
    SilentDevices devices;
    SoundHandler sound{devices, {}};
};

TEST_F(SpokenPollFixture, TheQuestionAndItsAnswersAreReadAsTheyShowAndDroppedWhenThePollMovesOn) {
    flow.Start(PollFlow::Opening::New);
    EXPECT_THAT(Said(), testing::ElementsAre(u"#TTSquestion 1", u"#TTSAnswer A: one", u"#TTSAnswer B: two",
                                             u"#TTSAnswer C: three", u"#TTSAnswer D: four"));
    Keys({ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Enter});
    EXPECT_THAT(Said(), testing::ElementsAre(u"#TTSThe correct answer is: Answer B: two"))
        << "what waited is dropped for the correct answer";
    view.Correct = 10;
    Keys({ResponderKey::Enter});
    EXPECT_EQ(view.Popup, u"No Correct Answer Given");
    EXPECT_THAT(Said(), testing::ElementsAre(u"#TTSThe correct answer is: Answer B: two")) << "nothing to say";

    game.Edit(GamePart::Play)->AsSequence()->Version(1).Entries[0].SetResponse(1, 2, 10);
    Keys({ResponderKey::Key1});
    EXPECT_THAT(Said(), testing::ElementsAre(u"#TTSquestion 2", testing::_, testing::_, testing::_, testing::_));
    Keys({ResponderKey::Left});
    EXPECT_EQ(flow.State(), PollState::Review);
    EXPECT_TRUE(Said().isEmpty()) << "going back drops the question left";
    Keys({ResponderKey::LowerRight, ResponderKey::Key1, ResponderKey::Key5, ResponderKey::Enter});
    ASSERT_EQ(flow.CurrentIndex(), 15);
    flow.SetPollState(PollState::GetReady);
    ASSERT_FALSE(Said().isEmpty());
    flow.NextQuestion();
    EXPECT_EQ(flow.Mode(), BarMode::Results);
    EXPECT_TRUE(Said().isEmpty()) << "the end of the poll drops it too";

    game.SetOption(Opt::EnableSpeech, OptionValue::Boolean(false));
    flow.Start(PollFlow::Opening::New);
    EXPECT_TRUE(Said().isEmpty()) << "speech off";
}

TEST_F(SpokenPollFixture, AnswersComingOneAtATimeAreReadOneAtATime) {
    game.SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    game.SetOption(Opt::AnswerPrefix, OptionValue::Integer(1));
    flow.Start(PollFlow::Opening::New);
    EXPECT_THAT(Said(), testing::ElementsAre(u"#TTSquestion 1")) << "the question alone";
    for (const char16_t* answer :
         {u"#TTSAnswer 1: one", u"#TTSAnswer 2: two", u"#TTSAnswer 3: three", u"#TTSAnswer 4: four"}) {
        Keys({ResponderKey::Key1});
        EXPECT_EQ(Said().last(), QString::fromUtf16(answer));
    }
    EXPECT_EQ(view.Button, u"Start");
    const auto said = Said().size();
    Keys({ResponderKey::Key1});
    EXPECT_EQ(flow.State(), PollState::AnswerNow);
    EXPECT_EQ(Said().size(), said) << "opening answering reads nothing";
}

TEST_F(SpokenPollFixture, AQuestionOfMediaAloneTakesFiveAnswersAndHasNoCorrectAnswerToRead) {
    view.MediaOnly = true;
    flow.Start(PollFlow::Opening::New);
    Keys({ResponderKey::Key1});
    EXPECT_EQ(flow.HandleStudentKey(1, ResponderKey::Key5).Reason(), QString());
    EXPECT_EQ(game.Current()->ResponseOf(1).Answer, 5);
    Keys({ResponderKey::Key2, ResponderKey::Enter});
    EXPECT_EQ(view.Popup, u"Correct Answer = B ");
    EXPECT_EQ(Said().first(), u"#TTSquestion 1") << "no correct answer is read";
    EXPECT_EQ(game.Current()->Status, PanelStatus::AllAnswers()) << "nor shown on the question";
}

// A jump from a question's review to one not asked yet must ask it: left in review, the next key 1 went on past it.
TEST_F(PollFixture, AJumpShowsTheQuestionJumpedToAsItStands) {
    flow.Start(PollFlow::Opening::New);
    Keys({ResponderKey::Key1});
    ASSERT_EQ(flow.HandleStudentKey(4, ResponderKey::Key1).Reason(), QString());
    Keys({ResponderKey::Key2});
    ASSERT_EQ(flow.State(), PollState::Review);
    Keys({ResponderKey::LowerRight, ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Enter});
    ASSERT_EQ(flow.CurrentIndex(), 12);
    EXPECT_EQ(flow.State(), PollState::GetReady);
    Keys({ResponderKey::Key1});
    EXPECT_EQ(flow.CurrentIndex(), 12);
    EXPECT_EQ(flow.State(), PollState::AnswerNow) << "question 12 is asked, not passed";

    // Back to the first, answered already: its review.
    Keys({ResponderKey::Key2, ResponderKey::LowerRight, ResponderKey::Key1, ResponderKey::Enter});
    EXPECT_EQ(flow.CurrentIndex(), 1);
    EXPECT_EQ(flow.State(), PollState::Review);
}

// A kept or killed poll, and one back from a late sign-in, comes back to its question and waits there for the teacher:
// nothing opens or runs by itself, and those who had not answered still can.
TEST_F(PollFixture, AResumedPollComesBackToItsQuestionAndWaitsForTheTeacher) {
    struct Case {
        const char* Kept;
        bool Timed;
        int Question;
        bool InReview;
        bool LateSignIn = false;
        /// Ended by a crash: the file holds the game as it stood, with no teacher's window over it.
        bool Killed = false;
    };
    for (const Case& c :
         {Case{"mid-question", false, 3, false}, Case{"mid-question, timed", true, 3, false},
          Case{"at the last review", false, 15, true}, Case{"at the last review, timed", true, 15, true},
          Case{"killed in a late sign-in, timed", true, 3, false, true},
          Case{"killed in a late sign-in from a review", false, 4, true, true},
          Case{"killed mid-question, timed", true, 3, false, false, true},
          Case{"killed in a review", false, 4, true, false, true},
          Case{"killed in a review, timed", true, 4, true, false, true}}) {
        SCOPED_TRACE(c.Kept);
        Game played(PollOf(15));
        played.SetOption(Opt::TimedMode, OptionValue::Boolean(c.Timed));
        played.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        RecordingView before;
        PollFlow first(played, before);
        first.Start(PollFlow::Opening::New);
        first.ReviewQuestion(c.Question);
        if (first.State() != PollState::AnswerNow)
            std::ignore = first.HandleTeacherKey(ResponderKey::Key1);
        ASSERT_EQ(first.State(), PollState::AnswerNow);
        ASSERT_EQ(first.HandleStudentKey(1, ResponderKey::Key2).Reason(), QString());
        if (c.InReview)
            std::ignore = first.HandleTeacherKey(ResponderKey::Key2);

        // Kept as the teacher keeps it, under the question whether to, which holds the clocks.
        first.HoldClocks(ClockHold::TeacherWindow, !c.Killed);
        Game kept(played.State());
        first.HoldClocks(ClockHold::TeacherWindow, false);
        if (c.LateSignIn)
            kept.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
        RecordingView shown;
        PollFlow again(kept, shown);
        again.Start(PollFlow::Opening::Resumed);
        EXPECT_EQ(kept.State().Options.Mode(), GameMode::InPlay);
        EXPECT_EQ(again.CurrentIndex(), c.Question);
        EXPECT_EQ(again.State(), c.InReview ? PollState::Review : PollState::GetReady);
        EXPECT_EQ(shown.TimerStart, -1) << "no clock runs before the teacher goes on";
        EXPECT_EQ(kept.Current()->ResponseOf(1).Answer, 2) << "what was answered stays";
        if (c.InReview) {
            std::ignore = again.HandleTeacherKey(ResponderKey::Key1);
            if (c.Question == 15)
                EXPECT_EQ(kept.State().Options.Mode(), GameMode::Recording)
                    << "Next from the last review ends the poll";
            else
                EXPECT_EQ(again.CurrentIndex(), c.Question + 1) << "Next from a review goes on";
            continue;
        }
        std::ignore = again.HandleTeacherKey(ResponderKey::Key1);
        ASSERT_EQ(again.State(), PollState::AnswerNow);
        EXPECT_EQ(again.HandleStudentKey(2, ResponderKey::Key3).Reason(), QString())
            << "a student who had not answered can";
    }
}

// A poll kept from under the teacher's question menu, for a crash or for a late sign-in chosen there, came back to its
// open question in review, its answering closed, so that those who had not answered lost it: the menu's hold of the
// clocks was kept with the game as the lock of a review.
TEST_F(PollFixture, APollKeptUnderTheQuestionMenuComesBackToItsOpenQuestion) {
    for (const bool lateSignIn : {false, true}) {
        SCOPED_TRACE(lateSignIn ? "left for a late sign-in" : "killed under the menu");
        Game played(PollOf(4));
        played.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        RecordingView before;
        PollFlow first(played, before);
        first.Start(PollFlow::Opening::New);
        std::ignore = first.HandleTeacherKey(ResponderKey::Key1);
        ASSERT_EQ(first.State(), PollState::AnswerNow);
        ASSERT_TRUE(first.HandleStudentKey(1, ResponderKey::Key2).IsActed());
        std::optional<GameState> kept;
        before.WhileMenuOpen = [&] {
            if (lateSignIn)
                first.Leave(GameMode::LateSignIn);
            kept = played.State();
        };
        std::ignore = first.HandleTeacherKey(ResponderKey::Question);
        ASSERT_TRUE(kept);
        // Back from the sign-in, the set-up has put the game in play again.
        if (lateSignIn)
            kept->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));

        const ActivityTextResult read = ReadActivityText(WriteActivityText(*kept));
        ASSERT_TRUE(read.Game);
        Game again(*read.Game);
        RecordingView shown;
        PollFlow back(again, shown);
        back.Start(PollFlow::Opening::Resumed);
        EXPECT_EQ(back.CurrentIndex(), 1);
        EXPECT_EQ(back.State(), PollState::GetReady);
        EXPECT_EQ(again.Current()->ResponseOf(1).Answer, 2) << "what was answered stays";
        std::ignore = back.HandleTeacherKey(ResponderKey::Key1);
        ASSERT_EQ(back.State(), PollState::AnswerNow);
        EXPECT_TRUE(back.HandleStudentKey(2, ResponderKey::Key3).IsActed()) << "a student who had not answered can";
    }
}

// A late sign-in stands over the poll as the teacher's other windows do. Chosen while the class answered, the poll came
// back to the question's Get Ready, its answering closed until the teacher opened it again with the whole time: it
// comes back answering, the answers given kept and the clock where it stood, and is in play again. Chosen while the
// question is read, it comes back to be read.
TEST_F(PollFixture, BackFromALateSignInThePollGoesOnAtTheQuestionItLeft) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        Game played(PollOf(15));
        played.SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
        played.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        RecordingView before;
        PollFlow first(played, before);
        first.Start(PollFlow::Opening::New);
        first.ReviewQuestion(2);
        if (first.State() != PollState::AnswerNow)
            std::ignore = first.HandleTeacherKey(ResponderKey::Key1);
        ASSERT_EQ(first.State(), PollState::AnswerNow);
        ASSERT_TRUE(first.HandleStudentKey(1, ResponderKey::Key3).IsActed());
        first.SetElapsedTenths(42);
        first.Leave(GameMode::LateSignIn);
        // The set-up puts the game in play again as the late student has signed in.
        played.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));

        RecordingView shown;
        PollFlow back(played, shown);
        back.Start(PollFlow::Opening::Resumed);
        EXPECT_EQ(back.CurrentIndex(), 2);
        ASSERT_EQ(back.State(), PollState::AnswerNow);
        EXPECT_EQ(shown.TimerElapsed, 42) << "the clock where it stood";
        EXPECT_EQ(played.Current()->ResponseOf(1).Answer, 3) << "what was answered stays";
        EXPECT_TRUE(back.HandleStudentKey(2, ResponderKey::Key1).IsActed()) << "the late student answers";
        EXPECT_EQ(played.Current()->ResponseOf(2).Time, PollFlow::AnswerSeconds(42, false))
            << "timed from the first opening";

        RecordingView again;
        PollFlow killed(played, again);
        killed.Start(PollFlow::Opening::Resumed);
        EXPECT_EQ(killed.State(), PollState::GetReady) << "the sign-in is read once";
    }

    flow.Start(PollFlow::Opening::New);
    ASSERT_EQ(flow.State(), PollState::GetReady);
    flow.Leave(GameMode::LateSignIn);
    game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    RecordingView shown;
    PollFlow back(game, shown);
    back.Start(PollFlow::Opening::Resumed);
    EXPECT_EQ(back.State(), PollState::GetReady) << "a question only read is read again";
}

// A poll opened to play on from where a finished one stood (an activity kept after its end, a left game) played on as
// finished: every review wrote the session's results and "." from the teacher's own questions was refused with "the
// prepared questions are over". It is in play again; a saved session looked back on stays finished.
TEST_F(PollFixture, APollPlayedOnFromAFinishedOneIsInPlayAgain) {
    for (const PollFlow::Opening opening :
         {PollFlow::Opening::New, PollFlow::Opening::Resumed, PollFlow::Opening::Reviewed}) {
        SCOPED_TRACE(static_cast<int>(opening));
        game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        ImpromptuCalls calls;
        calls.ModeChanged = [this](int mode) { flow.ImpromptuModeChanged(mode); };
        ImpromptuQuestions impromptu(game, calls);
        flow.SetImpromptu(&impromptu);
        flow.Start(opening);
        if (opening == PollFlow::Opening::Reviewed) {
            EXPECT_EQ(game.State().Options.Mode(), GameMode::Recording);
            continue;
        }
        EXPECT_EQ(game.State().Options.Mode(), GameMode::InPlay);
        ASSERT_TRUE(flow.HandleTeacherKey(ResponderKey::Slash).IsActed());
        ASSERT_EQ(flow.Mode(), BarMode::Impromptu);
        EXPECT_EQ(flow.HandleTeacherKey(ResponderKey::Point).Reason(), QString());
        EXPECT_EQ(flow.Mode(), BarMode::Prepared) << "back to the prepared questions";
    }
    flow.SetImpromptu(nullptr);
}

TEST(PollFlowTest, CorrectAnswerTexts) {
    EXPECT_EQ(PollFlow::CorrectAnswerText(10, 1), u"No Correct Answer Given");
    EXPECT_EQ(PollFlow::CorrectAnswerText(2, 2), u"Correct Answer = B ");
    EXPECT_EQ(PollFlow::CorrectAnswerText(3, 1), u"Correct Answer = 3 ");
}

TEST_F(PollFixture, ResumingStartsAtTheFirstUnansweredQuestion) {
    {
        auto edit = game.Edit(GamePart::Play);
        auto& entries = edit->AsSequence()->Version(1).Entries;
        entries[0].SetResponse(1, 1, 10);
        entries[1].SetResponse(2, 3, 10);
    }
    flow.Start(PollFlow::Opening::Resumed);
    EXPECT_EQ(flow.CurrentIndex(), 3);
    Keys({ResponderKey::Left});
    EXPECT_EQ(flow.CurrentIndex(), 2);
    EXPECT_EQ(view.Caption, u"Review") << "an answered question shows its review";
    EXPECT_EQ(view.Transitions.back(), Back);

    flow.Start(PollFlow::Opening::Reviewed);
    EXPECT_EQ(flow.CurrentIndex(), 1);
    EXPECT_EQ(flow.State(), PollState::Review) << "a saved session opens at its first question's review";
}

// A poll played on from an earlier lesson whose later places still hold that lesson's answers: its results listed every
// place up to the last of them. Kept by a build that did not mark the places asked, it has asked those before the one
// it came back to; from there it asks a place once it opens it, and every place it kept once it is a stored session
// looked back on.
TEST_F(PollFixture, APollPlayedOnHasAskedThePlacesItPutToTheClassAndNotThoseThatCameWithAnswers) {
    GameState state = game.State();
    for (size_t n = 5; n < state.AsSequence()->Version(1).Entries.size(); ++n)
        state.AsSequence()->Version(1).Entries[n].SetResponse(1, 1, 10);
    state.AsSequence()->Current = 3;
    QStringList lines = WriteActivityText(state).split(u"\r\n"_qs);
    lines.removeIf([](const QString& line) { return line.contains(u"<asked>"_qs); });
    const ActivityTextResult older = ReadActivityText(lines.join(u"\r\n"_qs));
    ASSERT_TRUE(older.Game);
    Game kept(*older.Game);
    RecordingView shown;
    PollFlow again(kept, shown);
    again.Start(PollFlow::Opening::Resumed);
    ASSERT_EQ(again.CurrentIndex(), 3);
    EXPECT_EQ(again.PlacesAsked(), (std::vector<int>{1, 2})) << "the question it came back to waits to be asked again";
    std::ignore = again.HandleTeacherKey(ResponderKey::Key1);
    ASSERT_EQ(again.State(), PollState::AnswerNow);
    EXPECT_EQ(again.QuestionsAsked(), 3);
    std::ignore = again.HandleTeacherKey(ResponderKey::Key2);
    std::ignore = again.HandleTeacherKey(ResponderKey::Key1);
    ASSERT_EQ(again.CurrentIndex(), 4);
    ASSERT_EQ(again.State(), PollState::GetReady);
    EXPECT_EQ(again.QuestionsAsked(), 3) << "a question read is not asked yet";
    again.ReviewQuestion(1);
    EXPECT_EQ(again.QuestionsAsked(), 3) << "a look back asks nothing more";
    again.Start(PollFlow::Opening::Reviewed);
    EXPECT_EQ(again.QuestionsAsked(), 15);
}

// A poll whose teacher passes places by in their reading and then passes its last: it counted every place as asked
// once it had ended, so that its session and its statistics named questions the class never saw, each counted against
// every student. Kept and resumed, it still knows which it asked; a file from before the places were marked counts as
// it did.
TEST(PollFlowTest, APollThatPassesPlacesByCountsOnlyThoseItAsked) {
    TestInstallation place;
    AddSampleClass(place.Course(), kDefaultUserId, 3);
    Game game{PollOf(5)};
    RecordingView view;
    PollFlow flow{game, view};
    flow.Start(PollFlow::Opening::New);
    for (int question = 1; question <= 5; ++question) {
        ASSERT_EQ(flow.CurrentIndex(), question);
        ASSERT_EQ(flow.State(), PollState::GetReady);
        if (question % 2 == 0) {
            ASSERT_TRUE(flow.HandleTeacherKey(ResponderKey::Right).IsActed()) << "passed by unasked";
            continue;
        }
        ASSERT_TRUE(flow.HandleTeacherKey(ResponderKey::Key1).IsActed());
        ASSERT_TRUE(flow.HandleStudentKey(1, ResponderKey::Key2).IsActed());
        ASSERT_TRUE(flow.HandleTeacherKey(ResponderKey::Key2).IsActed());
        ASSERT_TRUE(flow.HandleTeacherKey(ResponderKey::Right).IsActed());
    }
    ASSERT_EQ(flow.Mode(), BarMode::Results) << "the last Right ended the poll";
    EXPECT_EQ(flow.PlacesAsked(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(flow.QuestionsAsked(), 3);
    EXPECT_EQ(flow.LastPlaceAsked(), 5);

    GameState ended = game.State();
    WriteSession(place.Course(), ended, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    std::vector<int> stored;
    for (const SessionQuestionRow& row :
         place.Course().TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, ended.Session.Id))
        stored.push_back(row.Order);
    std::ranges::sort(stored);
    EXPECT_EQ(stored, (std::vector<int>{1, 3, 5})) << "the session names the questions asked, each at its place";
    EXPECT_EQ(place.Course().TableOf<SessionResultRow>().Rows().Count(), 3 * 48) << "a result per student and place";

    // Looked back on, the stored session steps from one question asked to the next, past the places it left out.
    GameState session(ActivityKind::Poll);
    ASSERT_TRUE(ReadSession(place.Course(), ended.Session.Id, session));
    Game reviewed(std::move(session));
    RecordingView looked;
    PollFlow back{reviewed, looked};
    back.Start(PollFlow::Opening::Reviewed);
    EXPECT_EQ(back.PlacesAsked(), (std::vector<int>{1, 3, 5}));
    std::vector<int> shown{back.CurrentIndex()};
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(back.HandleTeacherKey(ResponderKey::Right).IsActed());
        shown.push_back(back.CurrentIndex());
    }
    ASSERT_TRUE(back.HandleTeacherKey(ResponderKey::Left).IsActed());
    shown.push_back(back.CurrentIndex());
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 5, 3}));
    EXPECT_EQ(back.State(), PollState::Review);

    const auto resumed = [](const QString& text) {
        const ActivityTextResult read = ReadActivityText(text);
        EXPECT_TRUE(read.Game);
        Game kept(read.Game.value_or(GameState(ActivityKind::Poll)));
        RecordingView shown;
        PollFlow again(kept, shown);
        again.Start(PollFlow::Opening::Resumed);
        return again.PlacesAsked();
    };
    EXPECT_EQ(resumed(WriteActivityText(ended)), (std::vector<int>{1, 3, 5}));
    QStringList older = WriteActivityText(ended).split(u"\r\n"_qs);
    older.removeIf([](const QString& line) { return line.contains(u"<asked>"_qs); });
    EXPECT_EQ(resumed(older.join(u"\r\n"_qs)), (std::vector<int>{1, 2, 3, 4, 5}))
        << "a file from before counts every place up to its last answered one, as it did";
}

// A poll that went back to an earlier question and was then kept: resumed, or back from a late sign-in, it had lost
// the places it had reached, so that its results no longer listed their answers and its next question went to the
// class as new. The kept file says how far the class was shown.
TEST_F(PollFixture, APollKeptAfterGoingBackStillHasAskedThePlacesItHadReached) {
    flow.Start(PollFlow::Opening::New);
    for (int question = 1; question <= 4; ++question) {
        Keys({ResponderKey::Key1});
        ASSERT_TRUE(flow.HandleStudentKey(3, ResponderKey::Key2).IsActed());
        Keys({ResponderKey::Key2, ResponderKey::Key1});
    }
    ASSERT_EQ(flow.CurrentIndex(), 5);
    Keys({ResponderKey::Left, ResponderKey::Left, ResponderKey::Left});
    ASSERT_EQ(flow.CurrentIndex(), 2);
    ASSERT_EQ(flow.QuestionsAsked(), 4);
    for (const GameMode mode : {GameMode::InPlay, GameMode::LateSignIn}) {
        GameState state = game.State();
        state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(mode)));
        const ActivityTextResult read = ReadActivityText(WriteActivityText(state));
        ASSERT_TRUE(read.Game);
        Game kept(*read.Game);
        RecordingView shown;
        PollFlow again(kept, shown);
        again.Start(PollFlow::Opening::Resumed);
        ASSERT_EQ(again.CurrentIndex(), 2);
        EXPECT_EQ(again.QuestionsAsked(), 4) << "resumed in mode " << static_cast<int>(mode);
        std::ignore = again.HandleTeacherKey(ResponderKey::Right);
        ASSERT_EQ(again.CurrentIndex(), 3);
        EXPECT_EQ(again.State(), PollState::Review) << "an answered place is looked back on, not asked again";
        std::ignore = again.HandleTeacherKey(ResponderKey::Right);
        std::ignore = again.HandleTeacherKey(ResponderKey::Right);
        ASSERT_EQ(again.CurrentIndex(), 5);
        EXPECT_EQ(again.State(), PollState::GetReady);
        EXPECT_EQ(again.QuestionsAsked(), 4) << "the next place is only read so far";
    }
    // A place that came with a status alone, as from an older file, was not asked.
    GameState state = game.State();
    state.AsSequence()->Version(1).Entries[9].Status = PanelStatus::AllAnswers();
    Game kept(std::move(state));
    RecordingView shown;
    PollFlow again(kept, shown);
    again.Start(PollFlow::Opening::Resumed);
    EXPECT_EQ(again.QuestionsAsked(), 4);
}

// A poll kept while its question stood in review was kept with the clocks that review holds: opened again, resumed or
// back from a late sign-in, it stood ready with its clocks held and nothing on the screen to say so.
TEST_F(PollFixture, APollKeptInReviewComesBackWithItsClocksFree) {
    for (const PollFlow::Opening opening : {PollFlow::Opening::New, PollFlow::Opening::Resumed}) {
        flow.Start(PollFlow::Opening::New);
        Keys({ResponderKey::Key1, ResponderKey::Key2});
        ASSERT_EQ(flow.State(), PollState::Review);
        ASSERT_TRUE(game.Option(Opt::GameLock).IsSet()) << "review holds the clocks";
        Game kept(game.State());
        RecordingView shown;
        PollFlow again(kept, shown);
        again.Start(opening);
        EXPECT_EQ(again.State(), PollState::GetReady);
        EXPECT_FALSE(kept.Option(Opt::GameLock).IsSet()) << "opened as " << static_cast<int>(opening);
    }
}

// A question looked back on from the results, while another stood open, left that one's answering open on the
// question looked back on, which the screen did not show, and the class's keys there replaced its answers: the open
// question is closed and kept first, and the one looked back on shows in its review.
TEST_F(PollFixture, AQuestionLookedBackOnFromTheResultsWhileAnotherIsOpenShowsInItsReview) {
    flow.Start(PollFlow::Opening::New);
    Keys({ResponderKey::Key1});
    ASSERT_TRUE(flow.HandleStudentKey(1, ResponderKey::Key2).IsActed());
    Keys({ResponderKey::Key2, ResponderKey::Key1, ResponderKey::Key1});
    ASSERT_EQ(flow.CurrentIndex(), 2);
    ASSERT_EQ(flow.State(), PollState::AnswerNow);
    ASSERT_TRUE(flow.HandleStudentKey(1, ResponderKey::Key3).IsActed());
    const int saves = view.Saves;
    flow.ReviewQuestion(1);
    EXPECT_EQ(flow.CurrentIndex(), 1);
    EXPECT_EQ(flow.State(), PollState::Review);
    EXPECT_EQ(view.Saves, saves + 2) << "the open question is kept as it closes";
    EXPECT_EQ(view.Transitions.back(), Jump) << "the question looked back on is shown";
    EXPECT_FALSE(flow.HandleStudentKey(1, ResponderKey::Key4).IsActed());
    EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries[0].ResponseOf(1).Answer, 2);
    EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries[1].ResponseOf(1).Answer, 3);
}

// The open question itself chosen from the results is shown again as it stands: answering stays open with the
// class's answers, and its clock goes on rather than start again, timed or not.
TEST_F(PollFixture, TheOpenQuestionLookedBackOnFromTheResultsStaysOpenWithItsClockRunning) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        Game played{PollOf(3)};
        RecordingView shown;
        PollFlow poll{played, shown};
        played.SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
        poll.Start(PollFlow::Opening::New);
        if (!timed)
            std::ignore = poll.HandleTeacherKey(ResponderKey::Key1);
        ASSERT_EQ(poll.State(), PollState::AnswerNow);
        poll.SetElapsedTenths(40);
        ASSERT_TRUE(poll.HandleStudentKey(1, ResponderKey::Key2).IsActed());
        shown.TimerStart = -1;
        poll.ReviewQuestion(poll.CurrentIndex());
        EXPECT_EQ(poll.CurrentIndex(), 1);
        EXPECT_EQ(poll.State(), PollState::AnswerNow);
        EXPECT_EQ(shown.TimerStart, -1) << "the question's clock started again";
        EXPECT_TRUE(poll.HandleStudentKey(2, ResponderKey::Key3).IsActed());
        const PlayQuestion& asked = played.State().AsSequence()->Versions[0].Entries[0];
        EXPECT_EQ(asked.ResponseOf(1).Answer, 2);
        EXPECT_EQ(asked.ResponseOf(2).Answer, 3);
        EXPECT_EQ(std::abs(asked.ResponseOf(2).Time), std::abs(asked.ResponseOf(1).Time))
            << "the answer time was counted from 0 again";
    }
}

// Once the teacher stops a question about the screen, the class has answered it: while he says which answer was right,
// a student's key is refused with why, and so is the bar's button, which is no answer; his digit ends the wait.
TEST_F(PollFixture, WhileAScreenQuestionWaitsForItsCorrectAnswerTheClassAnswersNoMore) {
    const auto impromptu = AskAboutTheScreen();
    ASSERT_EQ(flow.Moment(), PollMoment::Answering);
    EXPECT_EQ(flow.TakeCorrectAnswerKey(ResponderKey::Key3), std::nullopt) << "no correct answer is awaited yet";
    ASSERT_TRUE(flow.HandleStudentKey(1, ResponderKey::Key2).IsActed());
    Keys({ResponderKey::Key2});
    ASSERT_EQ(flow.Moment(), PollMoment::AwaitingCorrectAnswer);
    EXPECT_FALSE(flow.TakesStudentKeys());
    const PressResult late = flow.HandleStudentKey(2, ResponderKey::Key3);
    EXPECT_EQ(late.Reason(), u"the question has closed while the teacher gives its correct answer");
    EXPECT_EQ(flow.HandleTeacherKey(ResponderKey::Key2).Reason(),
              u"the question waits for its correct answer: 1 to 5, or 0 for none");
    ASSERT_EQ(flow.Moment(), PollMoment::AwaitingCorrectAnswer);
    ASSERT_EQ(flow.TakeCorrectAnswerKey(ResponderKey::Key3), PressResult::Acted());
    EXPECT_EQ(flow.Moment(), PollMoment::Review);
    EXPECT_EQ(flow.HandleStudentKey(2, ResponderKey::Key3).Reason(), u"the class is not answering");
    const PlayQuestion& asked = *std::ranges::find_if(game.State().AsSequence()->Versions[0].Entries,
                                                      [](const PlayQuestion& q) { return q.Id == QuestionId(20001); });
    EXPECT_EQ(asked.ResponseOf(1).Answer, 2);
    EXPECT_EQ(asked.ResponseOf(2).Answer, 0) << "the key pressed during the wait";
}

// A question about the screen is answered before the teacher says which answer is right; the session the course
// keeps holds each answer with the verdict of the answer given afterwards, read back through the tables.
TEST_F(PollFixture, AScreenQuestionsAnswersAreStoredWithTheVerdictOfTheCorrectAnswerGivenAfter) {
    TestInstallation place;
    AddSampleClass(place.Course(), kDefaultUserId, 3);
    view.Correct = 1;  // a new capture is stored with answer 1 right until the teacher says otherwise
    const auto impromptu = AskAboutTheScreen();
    ASSERT_EQ(flow.State(), PollState::AnswerNow);
    for (const auto& [keypad, key] :
         {std::pair{1, ResponderKey::Key2}, {2, ResponderKey::Key1}, {3, ResponderKey::Key3}}) {
        flow.SetElapsedTenths(40);
        ASSERT_TRUE(flow.HandleStudentKey(keypad, key).IsActed()) << keypad;
    }
    Keys({ResponderKey::Key2});  // answering closes, and the correct answer is awaited
    ASSERT_TRUE(impromptu->NeedsCorrectAnswer());
    ASSERT_EQ(flow.TakeCorrectAnswerKey(ResponderKey::Key2), PressResult::Acted());  // B is right

    GameState ended = game.State();
    WriteSession(place.Course(), ended, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    GameState read(ActivityKind::Poll);
    ASSERT_TRUE(ReadSession(place.Course(), ended.Session.Id, read));
    const auto& entries = read.AsSequence()->Versions.at(0).Entries;
    const auto asked = std::ranges::find_if(entries, [](const PlayQuestion& q) { return q.Id == QuestionId(20001); });
    ASSERT_NE(asked, entries.end()) << "the screen question is kept in the session";
    EXPECT_EQ(asked->ResponseOf(1), (Response{2, 4})) << "B, pressed by keypad 1, is right";
    EXPECT_EQ(asked->ResponseOf(2), (Response{1, -4}));
    EXPECT_EQ(asked->ResponseOf(3), (Response{3, -4}));
}

// The teacher's own question, asked in the middle of the poll, went with the bar as late students signed in, and with
// the poll as it was killed: its answers were lost and the poll came back at the prepared question. It comes back as it
// stood, its answers with it: answered on after a sign-in with its clock where it stood, waiting for the teacher after
// a kill, or waiting for its correct answer; it is captured once, and joins the poll with every answer given to it.
TEST(PollFlowTest, APollThatComesBackTakesUpTheTeachersOwnQuestionWithItsAnswers) {
    struct Case {
        const char* Left;
        bool Killed;
        bool Awaiting;
        /// Questions the teacher chose from the bank, the second asked, in place of a question about the screen.
        bool FromBank = false;
    };
    for (const Case& c :
         {Case{"left for a late sign-in while the class answered", false, false},
          Case{"left for a late sign-in awaiting its correct answer", false, true},
          Case{"killed while the class answered", true, false}, Case{"killed awaiting its correct answer", true, true},
          Case{"killed while the class answered one of the bank's", true, false, true},
          Case{"left for a late sign-in while the class answered one of the bank's", false, false, true}}) {
        SCOPED_TRACE(c.Left);
        Game played(PollOf(5));
        played.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        int captures = 0;
        const auto callsFor = [&captures](PollFlow& flow) {
            ImpromptuCalls calls;
            calls.ModeChanged = [&flow](int mode) { flow.ImpromptuModeChanged(mode); };
            calls.CaptureScreen = [&captures](const QString&) {
                ++captures;
                return std::optional(QuestionId(20001));
            };
            calls.ChooseFromBank = [] {
                return std::vector<PlayQuestion>{
                    {.Id = QuestionId(30001)}, {.Id = QuestionId(30002)}, {.Id = QuestionId(30003)}};
            };
            calls.AskInclude = [] { return 1; };
            return calls;
        };
        const QuestionId asked = c.FromBank ? QuestionId(30002) : QuestionId(20001);
        std::optional<Game> killed;
        {
            RecordingView before;
            PollFlow first(played, before);
            ImpromptuQuestions own(played, callsFor(first));
            first.SetImpromptu(&own);
            first.Start(PollFlow::Opening::New);
            if (c.FromBank) {
                own.ModeOn(ImpromptuQuestions::FromBank);
                std::ignore = first.HandleTeacherKey(ResponderKey::Key1);
                std::ignore = first.HandleTeacherKey(ResponderKey::Right);
                ASSERT_EQ(played.Current()->Id, QuestionId(30002));
            } else {
                std::ignore = first.HandleTeacherKey(ResponderKey::Slash);
            }
            ASSERT_EQ(first.HandleTeacherKey(ResponderKey::Key1), PressResult::Acted());
            ASSERT_EQ(first.Moment(), PollMoment::Answering);
            ASSERT_TRUE(first.HandleStudentKey(1, ResponderKey::Key2).IsActed());
            first.SetElapsedTenths(37);
            if (c.Awaiting) {
                ASSERT_EQ(first.HandleTeacherKey(ResponderKey::Key2), PressResult::Acted());
            }
            if (c.Killed) {
                const ActivityTextResult read = ReadActivityText(WriteActivityText(played.State()));
                ASSERT_TRUE(read.Game);
                killed.emplace(*read.Game);
            } else {
                first.Leave(GameMode::LateSignIn);
            }
        }
        Game& game = killed ? *killed : played;
        // The set-up puts the game in play again as the late student has signed in.
        game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));

        RecordingView shown;
        PollFlow flow(game, shown);
        ImpromptuQuestions own(game, callsFor(flow), ImpromptuQuestions::Kept::TakenUp);
        flow.SetImpromptu(&own);
        flow.Start(PollFlow::Opening::Resumed);
        ASSERT_EQ(flow.Mode(), BarMode::Impromptu);
        ASSERT_NE(game.Current(), nullptr);
        EXPECT_EQ(game.Current()->Id, asked);
        EXPECT_EQ(game.Current()->ResponseOf(1).Answer, 2) << "what was answered stays";
        if (c.FromBank) {
            EXPECT_EQ(flow.Header(), u"Impromptu Question # 2 of 3");
        } else {
            EXPECT_TRUE(shown.Transitions.empty()) << "a question about the screen is answered from the screen";
        }
        if (c.Awaiting) {
            EXPECT_EQ(flow.Moment(), PollMoment::AwaitingCorrectAnswer);
            EXPECT_FALSE(flow.HandleStudentKey(2, ResponderKey::Key3).IsActed());
        } else {
            if (c.Killed) {
                EXPECT_EQ(flow.State(), PollState::GetReady) << "it waits for the teacher";
                EXPECT_EQ(shown.TimerStart, -1) << "no clock runs before the teacher goes on";
                ASSERT_EQ(flow.HandleTeacherKey(ResponderKey::Key1), PressResult::Acted());
            } else {
                EXPECT_EQ(shown.TimerElapsed, 37) << "the clock where it stood";
            }
            ASSERT_EQ(flow.Moment(), PollMoment::Answering);
            EXPECT_TRUE(flow.HandleStudentKey(2, ResponderKey::Key3).IsActed()) << "the late student answers";
            ASSERT_EQ(flow.HandleTeacherKey(ResponderKey::Key2), PressResult::Acted());
        }
        if (!c.FromBank) {
            ASSERT_EQ(flow.TakeCorrectAnswerKey(ResponderKey::Key2), PressResult::Acted());
        }
        EXPECT_EQ(flow.State(), PollState::Review);
        EXPECT_EQ(captures, c.FromBank ? 0 : 1) << "the screen is captured once, as the class was first asked";
        const std::vector<PlayQuestion>& entries = game.State().AsSequence()->Versions[0].Entries;
        const auto joined = std::ranges::find(entries, asked, &PlayQuestion::Id);
        ASSERT_NE(joined, entries.end()) << "the question joins the poll";
        EXPECT_EQ(joined->ResponseOf(1).Answer, 2);
        EXPECT_EQ(joined->ResponseOf(2).Answer, c.Awaiting ? 0 : 3);
    }
}

// A question of the teacher's own that has joined the poll may be opened again from its review, as any question may:
// the answers given then went to the bar's copy of it and not to the question that had joined, and were lost to the
// session. They reach the question the poll keeps, and are judged with it.
TEST_F(PollFixture, AnswersToTheTeachersOwnQuestionOpenedAgainReachTheQuestionThatJoinedThePoll) {
    const auto impromptu = AskAboutTheScreen();
    ASSERT_TRUE(flow.HandleStudentKey(1, ResponderKey::Key2).IsActed());
    Keys({ResponderKey::Key2});
    ASSERT_EQ(flow.TakeCorrectAnswerKey(ResponderKey::Key3), PressResult::Acted());
    ASSERT_EQ(flow.State(), PollState::Review);
    Keys({ResponderKey::Key3});
    ASSERT_EQ(flow.Moment(), PollMoment::Answering);
    ASSERT_TRUE(flow.HandleStudentKey(2, ResponderKey::Key3).IsActed());
    Keys({ResponderKey::Key2});
    ASSERT_EQ(flow.TakeCorrectAnswerKey(ResponderKey::Key3), PressResult::Acted());
    const std::vector<PlayQuestion>& entries = game.State().AsSequence()->Versions[0].Entries;
    ASSERT_EQ(std::ranges::count(entries, QuestionId(20001), &PlayQuestion::Id), 1) << "joined once";
    const PlayQuestion& joined = *std::ranges::find(entries, QuestionId(20001), &PlayQuestion::Id);
    EXPECT_EQ(joined.ResponseOf(1).Answer, 2);
    EXPECT_EQ(joined.ResponseOf(2).Answer, 3) << "the answer given once it was opened again";
    EXPECT_GT(joined.ResponseOf(2).Time, 0) << "judged right, by the correct answer given";
}

}  // namespace
