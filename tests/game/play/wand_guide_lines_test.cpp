/*
 * Plays race, tug, poll, timeline and board games to chosen moments and checks that the guide's
 * lines agree with what a press does. A common base gives the lines and takes the teacher's press,
 * so one test can treat the games alike, and each derived class builds its own game and what that
 * game needs around it. Reach joins a maker and some opening steps into a function that plays a
 * new game to its moment. The test calls that function for each pair of case and key, reads the
 * lines, and presses the key last, since the press may change the game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/board/board_fixture.h"
#include "game/flow/lock_keeper.h"
#include "game/polls/poll_flow.h"
#include "game/race/race_cycle.h"
#include "game/timeline/timeline_test.h"
#include "game/tug/tug_match.h"
#include "platform/system/random_source.h"
#include "responders/button_maps.h"
#include "support/driven_scheduler.h"

// The teacher's guide over each game names the keys that the game's moment takes and what each does, and no key that
// the moment refuses. Each case plays a game to a moment afresh for every key of the teacher's remote, reads the
// guide's lines there, and then presses the key: named where, and only where, the game acted on it.

namespace {

using enum ResponderKey;

/// A game played to one moment: the guide's lines there, and the teacher's press.
class AtMoment {
public:
    // The test deletes its games through a pointer to this base, so the destructor has to be
    // virtual for the derived members to be destroyed and for BoardAt to stop its engine.
    virtual ~AtMoment() = default;
    [[nodiscard]] virtual GuideLines Lines() = 0;
    virtual PressResult Teacher(ResponderKey key) = 0;
};

/// A race of three questions for two teams of two, the teacher on keypad 0.
class RaceAt final : public AtMoment {
public:
    // Teams, questions and options are all set in `state` before the Game is made from it, and
    // Start comes last, so a new RaceAt already stands at Get Ready when the steps of a case
    // begin.
    explicit RaceAt(bool oneByOne) {
        GameState state = BoardGameState(ActivityKind::Race, 2, 2);
        Sequence sequence;
        for (int q = 1; q <= 3; ++q)
            sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(q * 4)});
        state.Content = sequence;
        state.Play = RacePlay{};
        state.Options.Set(Opt::VictoryCondition, OptionValue::Integer(int(Victory::AllQuestions)));
        state.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
        state.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(oneByOne));
        game_ = std::make_unique<Game>(state);
        RaceCycle::Calls calls;
        // RunRace never calls the function it is handed, and the menu returns 0 at once, so no
        // press waits for a race to be shown or for someone to choose.
        calls.RunRace = [](const RaceRun&, const std::function<void()>&) {};
        calls.Close = [] {};
        calls.ShowMenu = [](const std::vector<RaceMenuItem>&) { return 0; };
        cycle_ = std::make_unique<RaceCycle>(RaceCycle::Services{*game_, time_, questions_, random_, locks_},
                                             std::move(calls));
        cycle_->Start(false);
    }
    GuideLines Lines() override { return cycle_->GuideLinesNow(); }
    PressResult Teacher(ResponderKey key) override { return cycle_->TakePress({.Keypad = 0, .Key = key}); }
    // The result is dropped, since a student's press here only leads up to the moment under test;
    // the teacher's last press is the one that is checked.
    void Answer(int keypad) { std::ignore = cycle_->TakePress({.Keypad = keypad, .Key = Key1}); }

private:
    DrivenScheduler time_;
    FakeQuestions questions_;
    RandomSource random_{7};
    LockKeeper locks_;
    std::unique_ptr<Game> game_;
    // The cycle is built over the members above it. Members are destroyed from last to first, so
    // it goes while they still exist; keep it last. TugAt and TimelineAt follow the same order.
    std::unique_ptr<RaceCycle> cycle_;
};

/// The status bar's three faces, the cells first, and a question that scrolls `steps` steps from its top, none when it
/// fits its panel.
class TugFaces final : public TugView {
public:
    explicit TugFaces(int steps) : steps_(steps) {}
    // Faces run from 0 to 2 and do not wrap: at face 2 a turn down gives false and leaves the face
    // as it is, and so does a turn up at face 0. The false tells the caller that nothing moved.
    bool TurnStatusFace(bool down) override {
        const int next = face_ + (down ? 1 : -1);
        if (next < 0 || next > 2)
            return false;
        face_ = next;
        return true;
    }
    bool StatusShowsCells() override { return face_ == 0; }
    bool StatusShowsLastFace() override { return face_ == 2; }
    bool ScrollQuestion(bool down) override {
        if (!CanScrollQuestion(down))
            return false;
        scrolled_ += down ? 1 : -1;
        return true;
    }
    // ScrollQuestion asks this first, so the two agree at both ends. With 2 steps, two scrolls
    // down bring `scrolled_` from 0 to 2, where down is refused and up still allowed; with 0 steps
    // both are refused from the start.
    bool CanScrollQuestion(bool down) override { return down ? scrolled_ < steps_ : scrolled_ > 0; }

private:
    int face_ = 0;
    int steps_;
    int scrolled_ = 0;
};

/// A tug of war of `questions` questions, two a side.
class TugAt final : public AtMoment {
public:
    // `questions` serves both as the length of the sequence and as the victory value, so a match
    // made with 1 has a single question and a value of 1 to reach.
    explicit TugAt(int questions, int scrollSteps) : view_(scrollSteps) {
        GameState state(ActivityKind::Tug);
        Sequence sequence;
        for (int q = 1; q <= questions; ++q)
            sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(q)});
        state.Content = sequence;
        state.Teams.resize(2);
        for (int k = 1; k <= 4; ++k) {
            // Keypads 1 and 2 go to the first team, 3 and 4 to the second. Keypads count from 1
            // and slots from 0, hence the `k - 1` below.
            state.Teams[k <= 2 ? 0 : 1].Keypads.push_back(k);
            state.Slots[k - 1].Student = StudentId(1000 + k);
        }
        // The key sequences in the cases count on these options; a change here can shift the
        // moment that a sequence reaches.
        state.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
        state.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
        state.Options.Set(Opt::VictoryValue, OptionValue::Integer(questions));
        state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        state.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
        state.Options.Set(Opt::MudBathQuestions, OptionValue::Integer(1));
        state.Options.Set(Opt::GameMode, OptionValue::Integer(1));
        game_ = std::make_unique<Game>(state);
        match_ = std::make_unique<TugMatch>(TugMatch::Services{.Played = *game_,
                                                               .View = view_,
                                                               .Questions = questions_,
                                                               .Time = time_,
                                                               .Random = random_,
                                                               .Locks = locks_});
        match_->Start();
    }
    GuideLines Lines() override { return match_->GuideLinesNow(); }
    PressResult Teacher(ResponderKey key) override { return match_->HandleKey(0, key); }
    void Answer(int keypad) { std::ignore = match_->HandleKey(keypad, Key1); }
    // Moves the driven scheduler on by 10000, so that work due within that span runs without the
    // test waiting in real time.
    void Settle() { time_.Advance(10000); }

private:
    DrivenScheduler time_;
    FakeQuestions questions_;
    RandomSource random_{5};
    LockKeeper locks_;
    TugFaces view_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<TugMatch> match_;
};

/// A poll's bar as far as the flow sees it: three faces of the status bar, a question that scrolls.
class PollBar final : public PollView {
public:
    void ShowState(PollState, const QString&, const QString&) override {}
    void ShowQuestion(int, const QString&) override {}
    void ShowAnswers(int) override {}
    // Scrolling is accepted in either direction without end, so the poll, unlike the tug, has no
    // case for a question at its foot.
    bool ScrollQuestion(int) override { return true; }
    void ShowLock(bool) override {}
    void ShowJumpText(const QString&) override {}
    void StartPollTimer(int, bool, bool) override {}
    void HidePollTimer() override {}
    void ResetCells(bool) override {}
    void ShowAnswer(int, int, const AnswerTaken&) override {}
    void ShowCorrectAnswer(int, const QString&) override {}
    void ShowNotAnswered() override {}
    // Moves the face only if the step stays within 1 to 3, and the result says whether it did. Two
    // steps of 1 lead from face 1 to face 3; a third is refused, as 3 + 1 lies past the end.
    bool StepBottom(int step) override {
        const bool steps = CanStepBottom(step);
        face_ += steps ? step : 0;
        return steps;
    }
    bool CanStepBottom(int step) const override { return face_ + step >= 1 && face_ + step <= 3; }
    void SaveSession(bool) override {}
    void OpenStatistics() override {}
    void HideViewer() override {}
    void OpenQuestionMenu() override {}
    int CorrectAnswerOf(const PlayQuestion&) const override { return 2; }
    int AnswerCountOf(const PlayQuestion&) const override { return 4; }
    ReadingTimes ReadingTimesOf(const PlayQuestion&) const override { return {3, 2, 10}; }

private:
    int face_ = 1;
};

/// A poll of five questions over a class of ten.
class PollAt final : public AtMoment {
public:
    // Members are initialised in the order of their declaration, and flow_ takes both bar_ and
    // game_, so it has to be declared after them. CloseRequested is set before Start, so that the
    // flow has something to call from its first step on.
    PollAt() : game_(Questions(ActivityKind::Poll)), flow_(game_, bar_) {
        flow_.CloseRequested = [] {};
        flow_.Start(PollFlow::Opening::New);
    }
    GuideLines Lines() override { return flow_.GuideLinesNow(); }
    PressResult Teacher(ResponderKey key) override { return flow_.HandleTeacherKey(key); }

private:
    // Static, because the constructor calls it to make game_ while the object is still incomplete.
    // The ten students on keypads 1 to 10 fill slots 0 to 9.
    static GameState Questions(ActivityKind kind) {
        GameState state(kind);
        Sequence sequence;
        for (int q = 1; q <= 5; ++q)
            sequence.Version(1).Entries.push_back({.Id = QuestionId(q)});
        state.Content = sequence;
        for (int keypad = 1; keypad <= 10; ++keypad)
            state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        return state;
    }
    PollBar bar_;
    Game game_;
    PollFlow flow_;
};

/// Four answers to every question of a timeline test or quick test.
class TimelineAnswers final : public TimelineQuestions {
public:
    // Constant replies let the bare question ids of TimelineAt stand without any content: each
    // question has four answers, none is a free response, and the correct place is 1.
    int AnswerCount(const PlayQuestion&) const override { return 4; }
    bool IsFreeResponse(const PlayQuestion&) const override { return false; }
    int CorrectPlace(const PlayQuestion&) const override { return 1; }
};

// Each prompt answers at once, the menu with 0, the results question with Cancel and the exit with
// false, so a key that asks something comes back without a person to reply.
class TimelineBoard final : public TimelineView {
public:
    void Redraw() override {}
    int ShowMenu(const std::vector<std::pair<QString, ResponderKey>>&) override { return 0; }
    EndChoice AskShowResults() override { return EndChoice::Cancel; }
    bool ConfirmExit() override { return false; }
    void SaveSession(bool) override {}
    void ShowGradeDistribution() override {}
    void CloseGradeDistribution() override {}
    void Close(bool) override {}
};

/// A timeline test, or a quick test, of five questions on the board; on the server's devices or not.
class TimelineAt final : public AtMoment {
public:
    TimelineAt(ActivityKind kind, bool server) {
        GameState state(kind);
        state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        // The reference reaches the sequence inside `state`, so the entries are added in place.
        // The Game is made from `state` further down and must come after the filling.
        Sequence& sequence = *state.AsSequence();
        for (int q = 1; q <= 5; ++q)
            sequence.Version(1).Entries.push_back({.Id = QuestionId(100 + q)});
        for (int keypad = 1; keypad <= 6; ++keypad)
            state.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad), .Version = 1};
        game_ = std::make_unique<Game>(state);
        // `server` is captured by value because ServerRunning can be called after the constructor
        // has returned, when the parameter is gone.
        test_ = std::make_unique<TimelineTest>(TimelineTest::Services{.Played = *game_,
                                                                      .Questions = questions_,
                                                                      .Screen = board_,
                                                                      .TeacherKeypad = [] { return 0; },
                                                                      .ServerRunning = [server] { return server; }});
        test_->Activate();
    }
    // Only the moves are filled in. The number lines stay empty, so a digit key counts as named
    // here only if one of the moves holds it.
    GuideLines Lines() override { return {.Moves = test_->BoardGuideMoves()}; }
    PressResult Teacher(ResponderKey key) override { return test_->Press(0, key); }

private:
    TimelineAnswers questions_;
    TimelineBoard board_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<TimelineTest> test_;
};

/// A team board of three teams, or a graded board of ten students. The boards share one workspace, which is slow to
/// make and which a board leaves as it found it.
class BoardAt final : public AtMoment {
public:
    explicit BoardAt(ActivityKind kind)
        : game_(std::make_unique<Game>(kind == ActivityKind::TeamBoard ? BoardGameState(kind, 3)
                                                                       : BoardGameState(kind, 10, 3, 4))) {
        GameFixture& shared = Shared();
        // Scheduler, sound and input come from the shared fixture, while the game, view, questions
        // and random source are new for each board.
        engine_ = std::make_unique<BoardPlay>(BoardPlay::Services{.Played = *game_,
                                                                  .View = view_,
                                                                  .Questions = questions_,
                                                                  .Time = shared.Scheduler(),
                                                                  .Sound = shared.Workspace().Sound,
                                                                  .Input = shared.Workspace().Input,
                                                                  .Random = random_,
                                                                  .TeacherKeypad = [] { return 0; }});
        // The callback uses engine_, so it is set once the engine is made, and before Start, so
        // that a call from the view during the start already holds or releases the clocks.
        view_.Beside = [this](bool shown) { engine_->HoldClocks(ClockHold::TeacherWindow, shown); };
        engine_->Start(BoardPlay::Opening::New);
        Settle();
    }
    // The scheduler outlives this board, so work that the engine left waiting in it must run while
    // the engine still exists. Hence Stop first, then a last Settle, and only then the members'
    // own destruction.
    ~BoardAt() override {
        engine_->Stop();
        Settle();
    }
    GuideLines Lines() override {
        // Time is moved on before the lines are read, so that they describe the moment which the
        // press will meet; Teacher adds no time before its key.
        Settle();
        return {.Numbers = engine_->GuideNumbers(), .Moves = engine_->GuideKeyMoves()};
    }
    PressResult Teacher(ResponderKey key) override { return engine_->HandleKey(PressSource::Responder, 0, key); }
    /// Opens the first category's first question and goes on to where the class buzzes or answers.
    void OpenToAnswers() {
        engine_->ChooseSlot(1, 1);
        // Each round lets time pass and then presses Right, except while a bonus shows, when only
        // time moves on. The bonus is asked about again after Settle, as it may have come or gone
        // meanwhile. The loop ends once the stage is neither GetReady nor GetSet and no bonus is
        // showing.
        while (engine_->Stage() == BoardStage::GetReady || engine_->Stage() == BoardStage::GetSet ||
               engine_->IsBonusShowing()) {
            Settle();
            if (!engine_->IsBonusShowing())
                std::ignore = Teacher(Right);
        }
    }
    // Opens the same question as OpenToAnswers but presses nothing after it; the time it needs to
    // settle passes in Lines.
    void Choose() { engine_->ChooseSlot(1, 1); }

private:
    static GameFixture& Shared() {
        // Made on first use and kept until the program ends, so its cost is paid once. Boards must
        // follow one another and not overlap, because they share its scheduler and input.
        static GameFixture fixture;
        return fixture;
    }
    static void Settle() { Shared().Scheduler().Advance(4000); }

    RandomSource random_{7};
    std::unique_ptr<Game> game_;
    FakeQuestions questions_;
    RecordingView view_;
    std::unique_ptr<BoardPlay> engine_;
};

/// Whether the guide's lines name `key`: a line of his keys, a number line, or the menu key, which opens the teacher's
/// menu where no line says what it does.
bool Names(const GuideLines& lines, ResponderKey key) {
    const auto inMove = [key](const GuideMove& move) { return std::ranges::find(move.Keys, key) != move.Keys.end(); };
    if (std::ranges::any_of(lines.Moves, inMove))
        return true;
    // No move holds `key` by now, so this gives true for Question. Together with the check above,
    // the menu key counts as named at every moment, and the test expects its press to act in each
    // case.
    if (key == Question)
        return !std::ranges::any_of(lines.Moves, [](const GuideMove& move) {
            return std::ranges::find(move.Keys, Question) != move.Keys.end();
        });
    // A key that is no digit is turned away by the check for 0 or more. Both ends of a range
    // count, so a number line from 1 to 3 names 1, 2 and 3 but not 4.
    const int digit = KeyDigit(key);
    return digit >= 0 && std::ranges::any_of(lines.Numbers, [digit](const GuideNumberKeys& keys) {
               return digit >= keys.First && digit <= keys.Last;
           });
}

// The caller writes out Played, since it cannot be deduced from a lambda passed for a
// std::function. Steps can then use members of that class, such as Answer or Settle, and steps
// written for AtMoment fit as well, because Played derives from it.
template <class Played>
std::function<std::unique_ptr<AtMoment>()> Reach(std::function<std::unique_ptr<Played>()> make,
                                                 std::function<void(Played&)> steps = {}) {
    return [make = std::move(make), steps = std::move(steps)]() -> std::unique_ptr<AtMoment> {
        std::unique_ptr<Played> played = make();
        // Calling an empty std::function throws, so a case without steps skips the call and stays
        // at the moment its constructor reached.
        if (steps)
            steps(*played);
        return played;
    };
}

}  // namespace

TEST(WandGuideLines, EachGameNamesTheKeysThatItsMomentTakesAndNoneThatItRefuses) {
    // Makers come in two layers: race() fixes the options by value, and the function it returns
    // makes a new game on every call. This lets one case be played again for each key.
    const auto race = [](bool oneByOne = false) { return [oneByOne] { return std::make_unique<RaceAt>(oneByOne); }; };
    const auto tug = [](int questions = 3, int scrollSteps = 2) {
        return [questions, scrollSteps] { return std::make_unique<TugAt>(questions, scrollSteps); };
    };
    // The poll has nothing to set, so this lambda is itself the maker and goes to Reach without
    // being called.
    const auto poll = [] { return std::make_unique<PollAt>(); };
    const auto keys = [](std::initializer_list<ResponderKey> pressed) {
        return [pressed](AtMoment& at) {
            for (const ResponderKey key : pressed)
                std::ignore = at.Teacher(key);
        };
    };
    const auto board = [](ActivityKind kind) { return [kind] { return std::make_unique<BoardAt>(kind); }; };
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<AtMoment>()> Reach;
    };
    // No game is made here; each case only holds how to reach its moment. The sequences build on
    // one another: in the tug, one Right shows the answers, a second opens the answering, a third
    // leads to the review, a fourth shows the answer and a fifth the shares. In the poll, Key1 and
    // Key2 bring a question into review, four times Right goes from question 1 to 5, and Key1 and
    // Key2 again review that last one. A change to what a key does in one moment therefore shifts
    // the cases after it.
    const Case cases[] = {
        {"the race's Get Ready", Reach<RaceAt>(race())},
        {"the race's answers shown one by one", Reach<RaceAt>(race(true), keys({Right}))},
        {"the race answering", Reach<RaceAt>(race(), keys({Right}))},
        {"the race answering, the caution flag set", Reach<RaceAt>(race(), keys({Right, UpperLeft}))},
        {"the race's answering closed", Reach<RaceAt>(race(), keys({Right, Down}))},
        {"the race's answer shown", Reach<RaceAt>(race(),
                                                  [](RaceAt& at) {
                                                      // The first Right opens the answering, as in the
                                                      // cases above; all four students then press Key1
                                                      // before the second Right shows the answer.
                                                      std::ignore = at.Teacher(Right);
                                                      for (int keypad = 1; keypad <= 4; ++keypad)
                                                          at.Answer(keypad);
                                                      std::ignore = at.Teacher(Right);
                                                  })},
        {"the tug's Get Ready, its question at its top", Reach<TugAt>(tug())},
        {"the tug's Get Ready, its question scrolled to its foot", Reach<TugAt>(tug(), keys({Down, Down}))},
        {"the tug's Get Ready, a question that fits its panel", Reach<TugAt>(tug(3, 0))},
        {"the tug's answers shown", Reach<TugAt>(tug(), keys({Right}))},
        {"the tug answering", Reach<TugAt>(tug(), keys({Right, Right}))},
        {"the tug's answering paused", Reach<TugAt>(tug(), keys({Right, Right, Down}))},
        {"the tug's answering paused at the last face", Reach<TugAt>(tug(), keys({Right, Right, Down, Down}))},
        {"the tug's review", Reach<TugAt>(tug(), keys({Right, Right, Right}))},
        {"the tug's review, its answer shown", Reach<TugAt>(tug(), keys({Right, Right, Right, Right}))},
        {"the tug's shares", Reach<TugAt>(tug(), keys({Right, Right, Right, Right, Right}))},
        {"the tug's winner", Reach<TugAt>(tug(1),
                                          [](TugAt& at) {
                                              std::ignore = at.Teacher(Right);
                                              std::ignore = at.Teacher(Right);
                                              // Only keypads 1 and 2 answer, both of the first
                                              // team, so the second team gives nothing to the one
                                              // question.
                                              for (const int keypad : {1, 2})
                                                  at.Answer(keypad);
                                              // Settle follows each press, so that work delayed by
                                              // one step has run before the next Right.
                                              for (int step = 0; step < 5; ++step) {
                                                  std::ignore = at.Teacher(Right);
                                                  at.Settle();
                                              }
                                          })},
        {"the poll's Get Ready", Reach<PollAt>(poll)},
        {"the poll answering", Reach<PollAt>(poll, keys({Key1}))},
        {"the poll's review", Reach<PollAt>(poll, keys({Key1, Key2}))},
        {"the poll's review at the last face", Reach<PollAt>(poll, keys({Key1, Key2, Down, Down}))},
        {"the poll's last question in review",
         Reach<PollAt>(poll, keys({Key1, Key2, Right, Right, Right, Right, Key1, Key2}))},
        {"a question's number typed in the poll", Reach<PollAt>(poll, keys({LowerRight, Key3}))},
        {"the timeline test's board",
         Reach<TimelineAt>([] { return std::make_unique<TimelineAt>(ActivityKind::Timeline, false); })},
        {"the timeline test's board with its gaps closed up",
         Reach<TimelineAt>([] { return std::make_unique<TimelineAt>(ActivityKind::Timeline, false); },
                           keys({Left, Left, Left}))},
        {"the quick test's board on the server's devices",
         Reach<TimelineAt>([] { return std::make_unique<TimelineAt>(ActivityKind::QuickTest, true); })},
        {"the team board", Reach<BoardAt>(board(ActivityKind::TeamBoard))},
        {"the team board's question read",
         Reach<BoardAt>(board(ActivityKind::TeamBoard), [](BoardAt& at) { at.Choose(); })},
        {"the team board buzzing",
         Reach<BoardAt>(board(ActivityKind::TeamBoard), [](BoardAt& at) { at.OpenToAnswers(); })},
        {"the graded board answering",
         Reach<BoardAt>(board(ActivityKind::GradedBoard), [](BoardAt& at) { at.OpenToAnswers(); })},
        {"the graded board's question ended", Reach<BoardAt>(board(ActivityKind::GradedBoard),
                                                             [](BoardAt& at) {
                                                                 at.OpenToAnswers();
                                                                 std::ignore = at.Teacher(Right);
                                                             })},
        {"the graded board back at the board", Reach<BoardAt>(board(ActivityKind::GradedBoard),
                                                              [](BoardAt& at) {
                                                                  at.OpenToAnswers();
                                                                  // The first of the three presses ends the question,
                                                                  // as in the case above, and the other two lead back
                                                                  // to the board. No time passes between them; Lines
                                                                  // settles the board afterwards.
                                                                  for (int step = 0; step < 3; ++step)
                                                                      std::ignore = at.Teacher(Right);
                                                              })},
    };
    // The keys come from the large remote's own list of buttons, so a button added there is
    // pressed in every case without a change here.
    std::vector<ResponderKey> remote;
    for (const WandButton& button : LargeWandButtons())
        remote.push_back(button.Key);
    for (const Case& c : cases) {
        for (const ResponderKey key : remote) {
            // A press may move the game on, so no game serves two keys. `at` is destroyed at the
            // end of each round, which also makes a BoardAt stop and settle before the next one
            // uses the shared scheduler.
            const std::unique_ptr<AtMoment> at = c.Reach();
            // The lines are read before the press; afterwards they could describe the next moment.
            const bool named = Names(at->Lines(), key);
            const PressResult result = at->Teacher(key);
            // A mismatch fails either way round: a named key that is refused, or a key that acts
            // though the lines leave it out. EXPECT lets the loops go on, so one run can report
            // several mismatches.
            EXPECT_EQ(named, result.IsActed())
                << c.Name << ", key " << ResponderKeyName(key).toStdString() << (named ? " named" : " left out") << ", "
                << (result.IsActed() ? "acted" : "refused: " + result.Reason().toStdString());
        }
    }
}
