#include "game/tug/tug_match.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "game/look/ui/question_menu.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "game/play/student_answers.h"
#include "game/storage/activity_text.h"
#include "platform/system/random_source.h"
#include "support/driven_scheduler.h"
#include "support/kill_at_random.h"
#include "support/test_installation.h"

namespace {

constexpr ResponderKey kAdvance = ResponderKey::Right;
/// Responder keys of the digits 1 to 4.
constexpr ResponderKey kDigit[] = {ResponderKey::Key0, ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                   ResponderKey::Key4};

/// Four answers; the correct one is the place (id mod 4) + 1. The ids in `FreeResponse` have their one expected
/// answer instead.
class Questions final : public GameQuestions {
public:
    [[nodiscard]] int AnswerCount(const PlayQuestion& q, int) const override {
        return NoChoices.contains(q.Id.Number()) ? 0 : IsFreeResponse(q) ? 1 : 4;
    }
    [[nodiscard]] int CorrectAnswer(const PlayQuestion& q) const override { return q.Id.Number() % 4 + 1; }
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& q) const override {
        return FreeResponse.contains(q.Id.Number());
    }
    [[nodiscard]] bool HasAnswerPictures(const PlayQuestion&) const override { return false; }
    [[nodiscard]] SpokenQuestion Spoken(const PlayQuestion&) const override { return {}; }
    [[nodiscard]] ReadingTimes TimesOf(const PlayQuestion&, const GameOptions&) const override { return {3, 2, 5}; }

    std::set<int> FreeResponse;
    /// Ids of questions with no answers to choose from, as one written without a model answer.
    std::set<int> NoChoices;
};

class View final : public TugView {
public:
    void ShowPull(double from, double to) override { Pulls.push_back({from, to}); }
    void ShowScoreBoard(int left, int right, double rope) override {
        Board = {left, right};
        Marker = rope;
    }
    void ShowWinner(int team, TugEnd end) override {
        Winners.push_back(team);
        Ends.push_back(end);
    }
    void Message(const QString& text) override { Messages << text; }
    bool AskTopPlayers() override {
        ++TopPlayersAsked;
        if (const std::function<void()> once = std::exchange(WhileAsking, {}))
            once();
        return TopPlayers;
    }
    void ShowStandings(const QStringList& left, const QStringList& right) override {
        Left = left;
        Right = right;
    }
    void SaveSession() override {
        ++Saves;
        WinnersAtSave.push_back(Winners.size());
    }
    void Unload() override { ++Unloads; }
    void ShowCount(const QString& text) override { Count = text; }
    void ShowStatus(const QString& text) override { Status = text; }
    void ShowNotice(const QString& text) override { Notice = text; }
    void ShowQuestion(PanelStatus status) override { Shown.push_back({Status, status}); }
    void ShowAnswer(int keypad, int answer, const AnswerTaken&) override { Recorded.push_back({keypad, answer}); }
    int ShowMenu(const std::vector<TugMenuItem>& items) override { return Menu ? Menu(items) : 0; }
    bool ShowStatistics() override {
        Opened(u"statistics"_qs);
        return true;
    }
    void ShowGuide() override { Opened(u"guide"_qs); }
    void RequestClose() override { Opened(u"save question"_qs); }
    /// Each window of the teacher's that the match opens, as it opens.
    std::function<void(const QString&)> Opened = [](const QString&) {};
    void ShowAdjuster(TugAdjuster adjuster) override { Adjuster = adjuster; }
    void TeacherWindowBeside(bool shown) override {
        if (Beside)
            Beside(shown);
    }
    /// What holds the clocks for the adjusters, as the program's screen kit does.
    std::function<void(bool)> Beside;
    /// The status bar's three faces, the cells first.
    bool TurnStatusFace(bool down) override {
        const int next = Face + (down ? 1 : -1);
        if (next < 0 || next > 2)
            return false;
        Face = next;
        return true;
    }
    bool StatusShowsCells() override { return Face == 0; }
    bool StatusShowsLastFace() override { return Face == 2; }
    int Face = 0;

    /// Chooses from the teacher's menu: the place of the item chosen, from 1.
    std::function<int(const std::vector<TugMenuItem>&)> Menu;
    TugAdjuster Adjuster = TugAdjuster::None;

    std::vector<std::pair<int, int>> Recorded;

    std::vector<std::pair<double, double>> Pulls;
    std::pair<int, int> Board;
    /// Where the score board's marker was last put.
    std::optional<double> Marker;
    std::vector<int> Winners;
    /// How many winners had been shown at each save.
    std::vector<size_t> WinnersAtSave;
    std::vector<TugEnd> Ends;
    QStringList Messages, Left, Right;
    QString Count, Status, Notice;
    /// Each display of the question, with the status line it was shown under.
    std::vector<std::pair<QString, PanelStatus>> Shown;
    bool TopPlayers = false;
    int TopPlayersAsked = 0;
    /// What happens, once, while the question waits for the teacher, as the event loop goes on under it.
    std::function<void()> WhileAsking;
    int Saves = 0, Unloads = 0;
};

/// Two teams of `perTeam` signed-in keypads (left 1.., right after them) and `questions` questions.
GameState TugState(int questions, int perTeam, int condition, int value, int steps) {
    GameState state(ActivityKind::Tug);
    Sequence sequence;
    for (int q = 1; q <= questions; ++q) {
        PlayQuestion question;
        question.Id = QuestionId(q);
        sequence.Versions[0].Entries.push_back(question);
    }
    state.Content = sequence;
    state.Teams.resize(2);
    for (int k = 1; k <= 2 * perTeam; ++k) {
        state.Teams[k <= perTeam ? 0 : 1].Keypads.push_back(k);
        state.Slots[k - 1].Student = StudentId(1000 + k);
    }
    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    state.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(0));
    state.Options.Set(Opt::VictoryCondition, OptionValue::Integer(condition));
    state.Options.Set(Opt::VictoryValue, OptionValue::Integer(value));
    state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    state.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
    state.Options.Set(Opt::MudBathQuestions, OptionValue::Integer(steps));
    state.Options.Set(Opt::GameMode, OptionValue::Integer(1));
    return state;
}

struct Match {
    explicit Match(GameState state, std::set<int> freeResponse = {}) : game(std::move(state)) {
        questions.FreeResponse = std::move(freeResponse);
        view.Beside = [this](bool shown) { match.HoldClocks(ClockHold::TeacherWindow, shown); };
        match.Start();
    }
    /// Started once `prepare` has given it what the screen gives it before, as the teacher's own questions.
    Match(GameState state, const std::function<void(Match&)>& prepare) : game(std::move(state)) {
        view.Beside = [this](bool shown) { match.HoldClocks(ClockHold::TeacherWindow, shown); };
        prepare(*this);
        match.Start();
    }

    /// A key to the match; what it made of it stays in `last`.
    void Key(int keypad, ResponderKey key) { last = match.HandleKey(keypad, key); }
    void End(bool kept = false) { last = match.EndByTeacher(kept); }

    int Correct() const { return game.Current()->Id.Number() % 4 + 1; }
    int Wrong() const { return Correct() % 4 + 1; }
    /// Plays the current question to the arena: `leftRight` and `rightRight` of each team's keypads answer right.
    void PlayQuestion(int leftRight, int rightRight) {
        Key(0, kAdvance);  // all answers shown
        Key(0, kAdvance);  // answering
        const auto& teams = game.State().Teams;
        for (std::size_t i = 0; i < teams[0].Keypads.size(); ++i)
            Key(teams[0].Keypads[i], kDigit[static_cast<int>(i) < leftRight ? Correct() : Wrong()]);
        for (std::size_t i = 0; i < teams[1].Keypads.size(); ++i)
            Key(teams[1].Keypads[i], kDigit[static_cast<int>(i) < rightRight ? Correct() : Wrong()]);
        Key(0, kAdvance);  // review
        Key(0, kAdvance);  // answer shown
        Key(0, kAdvance);  // percentages
        Key(0, kAdvance);  // arena
    }

    Game game;
    View view;
    Questions questions;
    DrivenScheduler time;
    RandomSource random{5};
    LockKeeper locks;
    TugMatch match{
        {.Played = game, .View = view, .Questions = questions, .Time = time, .Random = random, .Locks = locks}};
    PressResult last = PressResult::Acted();
};

/// A match whose first question the left side won, and impromptu questions of the bank by `ids` asked from its second
/// question's Get Ready.
struct ImpromptuMatch {
    explicit ImpromptuMatch(const std::vector<int>& ids, GameState state = TugState(3, 2, 0, 10, 4),
                            std::function<int()> askInclude = {})
        : m(std::move(state)) {
        m.PlayQuestion(2, 0);
        m.Key(0, kAdvance);
        ImpromptuCalls calls;
        calls.ChooseFromBank = [ids] {
            std::vector<PlayQuestion> questions;
            for (const int id : ids)
                questions.push_back({.Id = QuestionId(id)});
            return questions;
        };
        calls.AskInclude = std::move(askInclude);
        calls.ModeChanged = [this](int) { m.match.ImpromptuModeChanged(); };
        impromptu = std::make_unique<ImpromptuQuestions>(m.game, std::move(calls));
        m.match.SetImpromptu(impromptu.get());
        impromptu->ModeOn(ImpromptuQuestions::FromBank);
    }
    ~ImpromptuMatch() { m.match.SetImpromptu(nullptr); }
    ImpromptuMatch(const ImpromptuMatch&) = delete;
    ImpromptuMatch& operator=(const ImpromptuMatch&) = delete;

    Match m;
    std::unique_ptr<ImpromptuQuestions> impromptu;
};

TEST(TugMatch, QuestionCycleMovesTheRopeOncePerQuestion) {
    Match m(TugState(10, 2, 0, 10, 2));
    EXPECT_EQ(m.match.Step(), TugStep::Ready);
    m.PlayQuestion(2, 1);
    ASSERT_EQ(m.match.Step(), TugStep::Arena);
    ASSERT_EQ(m.view.Pulls.size(), 1u);
    EXPECT_DOUBLE_EQ(m.view.Pulls[0].second, -0.5);
    // Ending the game in the arena replays it without pulling again.
    m.End();
    EXPECT_DOUBLE_EQ(m.match.Rope(), -0.5);
    ASSERT_EQ(m.view.Pulls.size(), 2u);
    EXPECT_DOUBLE_EQ(m.view.Pulls[1].first, -0.5);
    m.Key(0, kAdvance);
    EXPECT_EQ(m.match.Step(), TugStep::Winner);
    EXPECT_EQ(m.view.Winners, std::vector<int>{1});
    EXPECT_EQ(m.game.Option(Opt::GameMode), 2);
    EXPECT_GE(m.view.Saves, 2);
    // Recorded with the winner in view, so that a question about a save that failed stands over the end.
    EXPECT_EQ(m.view.WinnersAtSave.back(), 1u);
}

// Kept to go on with later, the match is not over: after its arena it closes with no winner named, no standings
// offered, and still in play for the resume.
TEST(TugMatch, AGameKeptForLaterClosesAfterItsArenaWithoutAWinner) {
    Match m(TugState(10, 2, 0, 10, 2));
    m.view.TopPlayers = true;
    QStringList opened;
    m.view.Opened = [&opened](const QString& window) { opened << window; };
    m.PlayQuestion(2, 1);
    m.End(true);
    m.Key(0, kAdvance);
    EXPECT_TRUE(m.view.Winners.empty());
    EXPECT_EQ(m.view.TopPlayersAsked, 0);
    EXPECT_NE(m.match.Step(), TugStep::Winner);
    EXPECT_NE(m.match.Step(), TugStep::Standings);
    EXPECT_FALSE(m.match.IsOver());
    EXPECT_TRUE(m.match.IsKept());
    EXPECT_EQ(m.view.Unloads, 1);
    EXPECT_FALSE(opened.contains(u"statistics"_qs)) << "a kept game has recorded no session to count from";
    EXPECT_EQ(m.game.Option(Opt::GameMode), 1);
}

/// A match of five questions whose places 3 to 5 hold answers from an earlier lesson, the left side's all right.
GameState WithAnswersFromAnEarlierLesson(int condition, int value) {
    GameState state = TugState(5, 2, condition, value, 4);
    auto& places = std::get<Sequence>(state.Content).Versions[0].Entries;
    for (int place = 3; place <= 5; ++place)
        for (int keypad = 1; keypad <= 2; ++keypad)
            places[place - 1].Responses[keypad - 1] = {.Answer = place % 4 + 1, .Time = 20};
    return state;
}

// Places further on that hold answers from an earlier lesson have not been asked in this game: neither the score board
// nor the winner counts them, whether the teacher ends the game or it ends by its count of questions, nor the board
// while the teacher asks a question of his own.
TEST(TugMatch, AnswersAtPlacesNotAskedYetCountNeitherOnTheBoardNorForTheWinner) {
    {
        SCOPED_TRACE("an impromptu question");
        ImpromptuMatch played({50}, WithAnswersFromAnEarlierLesson(0, 10));
        ASSERT_EQ(played.m.game.Current()->Id.Number(), 50);
        EXPECT_EQ(played.m.view.Board, (std::pair{1, 0})) << "the first question, which the left side won";
    }
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed by the teacher" : "ended by its count of questions");
        Match m(WithAnswersFromAnEarlierLesson(0, closed ? 10 : 2));
        m.PlayQuestion(0, 2);
        if (closed) {
            m.End();
        } else {
            m.Key(0, kAdvance);
            m.PlayQuestion(0, 2);
        }
        ASSERT_EQ(m.match.Step(), TugStep::Arena);
        EXPECT_EQ(m.view.Board, (std::pair{0, closed ? 1 : 2})) << "the questions won of those asked";
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Winner);
        EXPECT_EQ(m.view.Winners, std::vector<int>{2});
        EXPECT_EQ(m.view.Ends, std::vector<TugEnd>{TugEnd::Won});
    }
}

TEST(TugMatch, FreeResponseAnswerStaysHiddenUntilTheCorrectAnswerIsShown) {
    // Question 1 is free response, question 2 has four choices.
    Match m(TugState(3, 1, 0, 10, 2), {1});
    m.PlayQuestion(1, 0);
    const auto firstReveal =
        std::ranges::find(m.view.Shown, PanelStatus::CorrectMarked(), &std::pair<QString, PanelStatus>::second);
    ASSERT_NE(firstReveal, m.view.Shown.end());
    EXPECT_EQ(firstReveal->first, u"Review"_qs);
    for (auto shown = m.view.Shown.begin(); shown != firstReveal; ++shown)
        EXPECT_EQ(shown->second, PanelStatus::QuestionAlone()) << shown->first.toStdString();
    EXPECT_TRUE(std::ranges::count(m.view.Shown, std::pair(u"Answer now!"_qs, PanelStatus::QuestionAlone())));

    m.view.Shown.clear();
    m.Key(0, kAdvance);
    ASSERT_EQ(m.game.Current()->Id.Number(), 2);
    m.PlayQuestion(1, 0);
    EXPECT_TRUE(std::ranges::count(m.view.Shown, std::pair(u"Answer now!"_qs, PanelStatus::AllAnswers())));
}

// Shown without its one choice, a free-response question tells the class the key that answers it, as its answers are
// labelled; at one keyboard the players' keys are digits, so the answers are numbered there.
TEST(TugMatch, AFreeResponseQuestionTellsTheClassTheOneKeyThatAnswersIt) {
    struct Case {
        PressSource Device;
        DisplayLabelStyle Labels;
        const char* Notice;
    };
    for (const Case& c : {Case{PressSource::Responder, DisplayLabelStyle::Number, "Press 1 to answer."},
                          Case{PressSource::Responder, DisplayLabelStyle::Letter, "Press A to answer."},
                          Case{PressSource::Keyboard, DisplayLabelStyle::Letter, "Press 1 to answer."}}) {
        SCOPED_TRACE(c.Notice);
        GameState state = TugState(2, 1, 0, 10, 2);
        state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(c.Device));
        state.Options.Set(Opt::AnswerPrefix, OptionValue::Integer(static_cast<int>(c.Labels)));
        Match m(std::move(state), {1});
        m.match.EnterPlay();
        m.Key(0, kAdvance);
        EXPECT_EQ(m.view.Notice, QString()) << "nobody answers yet";
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Answering);
        EXPECT_EQ(m.view.Notice, QString::fromLatin1(c.Notice));
        EXPECT_EQ(m.game.State().ShownAnswerLabels(),
                  c.Device == PressSource::Keyboard ? DisplayLabelStyle::Number : c.Labels);
        EXPECT_EQ(m.game.Options().AnswerLabels(), c.Labels) << "the activity keeps its own labels";
        m.Key(1, ResponderKey::Key1);
        EXPECT_TRUE(m.last.IsActed());
        EXPECT_EQ(m.view.Notice, QString::fromLatin1(c.Notice)) << "one player is still to answer";
        m.Key(2, ResponderKey::Key1);
        EXPECT_TRUE(m.last.IsActed());
        EXPECT_EQ(m.view.Notice, QString()) << "every player has answered";
        if (c.Device != PressSource::Keyboard) {
            m.Key(2, ResponderKey::Clear);
            EXPECT_EQ(m.view.Notice, QString::fromLatin1(c.Notice)) << "an answer taken back";
            m.Key(2, ResponderKey::Key1);
        }
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Review);
        EXPECT_EQ(m.view.Notice, QString()) << "in the review";
    }
    // A question of choices tells nothing.
    Match choices(TugState(2, 1, 0, 10, 2));
    choices.Key(0, kAdvance);
    choices.Key(0, kAdvance);
    ASSERT_EQ(choices.match.Step(), TugStep::Answering);
    EXPECT_EQ(choices.view.Notice, QString());
}

TEST(TugMatch, RopeStepsScoreAtTheEndAndReturnToTheMiddle) {
    struct Case {
        int Steps;
        std::vector<std::pair<int, int>> Questions;  // right answers per team
        double Rope;
        int LeftScore, RightScore;
    };
    const Case cases[] = {
        {1, {{2, 0}}, 0, 1, 0},                    // one decisive question scores at once
        {3, {{0, 2}, {0, 1}, {0, 2}}, 0, 0, 1},    // three thirds reach the right end exactly
        {2, {{1, 1}}, 0, 0, 0},                    // equal shares leave the rope
        {2, {{2, 0}, {0, 2}, {0, 2}}, 0.5, 0, 0},  // a net pull
    };
    for (const Case& c : cases) {
        Match m(TugState(10, 2, 0, 10, c.Steps));
        for (auto [left, right] : c.Questions) {
            m.PlayQuestion(left, right);
            m.Key(0, kAdvance);
        }
        EXPECT_EQ(m.match.Step(), TugStep::Ready);
        EXPECT_NEAR(m.match.Rope(), c.Rope, 1e-9) << c.Steps;
        EXPECT_EQ(m.game.State().Teams[0].Score, c.LeftScore) << c.Steps;
        EXPECT_EQ(m.game.State().Teams[1].Score, c.RightScore) << c.Steps;
    }
}

TEST(TugMatch, VictoryRulesEndTheGame) {
    // Points: option 14 = 3 with one step a point; the third point ends it.
    Match points(TugState(10, 1, 2, 3, 1));
    for (int q = 0; q < 3; ++q) {
        points.PlayQuestion(1, 0);
        points.Key(0, kAdvance);
    }
    EXPECT_EQ(points.match.Step(), TugStep::Winner);
    EXPECT_EQ(points.game.State().Teams[0].Score, 3);
    // Questions: after the second of two.
    Match questions(TugState(10, 1, 0, 2, 2));
    questions.PlayQuestion(1, 0);
    questions.Key(0, kAdvance);
    EXPECT_EQ(questions.match.Step(), TugStep::Ready);
    questions.PlayQuestion(0, 1);
    questions.Key(0, kAdvance);
    EXPECT_EQ(questions.match.Step(), TugStep::Winner);
    // A draw names the left team, then the right one five seconds later, and ends five seconds after that.
    EXPECT_EQ(questions.view.Winners, std::vector<int>{1});
    questions.time.Advance(5000);
    EXPECT_EQ(questions.view.Winners, (std::vector<int>{1, 2}));
    questions.time.Advance(5000);
    EXPECT_EQ(questions.view.Unloads, 1);
}

TEST(TugMatch, TheTopPlayersAreAskedForOnceWhenTheTeacherCutsTheLastPullShort) {
    for (const bool top : {false, true}) {
        Match m(TugState(10, 1, 0, 1, 2));
        m.view.TopPlayers = top;
        m.PlayQuestion(1, 0);
        ASSERT_EQ(m.match.Step(), TugStep::Arena);
        // The pull comes to its end while the teacher, who moved on before it, is asked about the top players.
        m.view.WhileAsking = [&m] {
            m.match.PullShown();
            m.time.Advance(1000);
        };
        m.Key(0, kAdvance);
        EXPECT_EQ(m.view.TopPlayersAsked, 1) << top;
        EXPECT_EQ(m.match.Step(), top ? TugStep::Standings : TugStep::Winner);
        EXPECT_EQ(m.view.Winners, top ? std::vector<int>{} : std::vector<int>{1});
    }
}

TEST(TugMatch, TimeLimitGoesToTheArenaAndIsClearedOnTheNextStart) {
    GameState state = TugState(10, 1, 1, 1, 2);
    Match m(state);
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Answering);
    m.time.Advance(60'000);
    EXPECT_TRUE(m.match.TimeIsUp());
    EXPECT_EQ(m.match.Step(), TugStep::Arena);
    m.Key(0, kAdvance);
    EXPECT_EQ(m.match.Step(), TugStep::Winner);
    // The same game started again has its full time.
    m.match.Start();
    EXPECT_FALSE(m.match.TimeIsUp());
    EXPECT_EQ(m.match.TimeLimit().Value(), 60);
    m.match.SetTimeLeft(0);
    EXPECT_EQ(m.match.TimeLimit().Value(), 60);
}

// A match against the clock kept as it runs, and taken up again after a kill or a late sign-in, plays on with the time
// it had left, the time the teacher typed too, where it started again with the whole time.
TEST(TugMatch, ATimeLimitTakenUpAgainHasTheTimeItHadLeft) {
    Match m(TugState(10, 1, 1, 2, 2));  // two minutes
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Answering);
    m.time.Advance(30'000);
    ASSERT_EQ(m.match.TimeLimit().Value(), 90);
    const auto takenUp = [](const Match& kept) {
        return ReadActivityText(WriteActivityText(kept.game.State())).Game.value();
    };
    Match resumed(takenUp(m));
    EXPECT_EQ(resumed.match.TimeLimit().Value(), 90);
    resumed.match.SetTimeLeft(45);
    Match again(takenUp(resumed));
    EXPECT_EQ(again.match.TimeLimit().Value(), 45) << "the time the teacher typed";
}

TEST(TugMatch, ScoreBoardCountsUpToTheHighestAnsweredQuestion) {
    Match m(TugState(10, 1, 0, 10, 3));
    m.PlayQuestion(1, 0);
    m.Key(0, kAdvance);
    // Nobody answers question 2.
    for (int k = 0; k < 6; ++k)
        m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    m.PlayQuestion(0, 1);
    EXPECT_EQ(m.view.Board, (std::pair<int, int>{1, 1}));
    EXPECT_EQ(m.match.DecideWinner(), 0);
}

TEST(TugMatch, KeyboardPlayWaitsForEveryPlayer) {
    GameState state = TugState(10, 2, 0, 10, 2);
    state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    Match m(state);
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    m.Key(1, kDigit[m.Correct()]);
    m.Key(0, kAdvance);
    EXPECT_EQ(m.match.Step(), TugStep::Answering);
    EXPECT_EQ(m.view.Messages, QStringList{u"All students must answer."_qs});
    for (int k = 2; k <= 4; ++k)
        m.Key(k, kDigit[m.Wrong()]);
    m.Key(0, kAdvance);
    EXPECT_EQ(m.match.Step(), TugStep::Review);
}

// A question with no answers to choose from takes no key, yet the class was asked "Answer now!", and at one keyboard
// the teacher could not go on: "All students must answer." The class is told to wait instead, as its devices are, the
// teacher's keys that mark who has not answered are refused, and his Advance goes on to the review.
TEST(TugMatch, AQuestionWithNothingToChooseFromTellsTheClassToWaitAndLetsTheTeacherGoOn) {
    for (const PressSource device : {PressSource::Responder, PressSource::Keyboard}) {
        SCOPED_TRACE(device == PressSource::Keyboard ? "at one keyboard" : "on responders");
        GameState state = TugState(3, 2, 0, 10, 4);
        state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(device));
        Match m(state);
        m.questions.NoChoices = {1};
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Answering);
        EXPECT_EQ(m.view.Status, u"Please wait"_qs);
        EXPECT_EQ(m.view.Notice, NoAnswersToChooseFrom());
        m.Key(1, kDigit[1]);
        EXPECT_TRUE(m.last.IsRefused());
        m.Key(0, ResponderKey::Enter);
        EXPECT_THAT(m.last.Reason().toStdString(), testing::HasSubstr("no answers to choose from"));
        m.Key(0, kAdvance);
        EXPECT_EQ(m.match.Step(), TugStep::Review);
        EXPECT_TRUE(m.view.Messages.isEmpty()) << m.view.Messages.join(u'|').toStdString();
        EXPECT_TRUE(m.view.Notice.isEmpty());
        for (int step = 0; step < 6 && m.match.Step() != TugStep::Ready; ++step)
            m.Key(0, kAdvance);
        ASSERT_EQ(m.game.CurrentIndex(), 2);
        m.Key(0, kAdvance);
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Answering);
        EXPECT_EQ(m.view.Status, u"Answer now!"_qs);
        EXPECT_TRUE(m.view.Notice.isEmpty());
    }
}

TEST(TugMatch, StandingsListTheFiveBestWithEvenRounding) {
    Match m(TugState(10, 8, 0, 10, 3));
    m.view.TopPlayers = true;
    // Eight questions; left keypad k answers the first k right... the first (9 - k) in fact, so keypad 8 has 1 of 8.
    for (int q = 1; q <= 8; ++q) {
        m.Key(0, kAdvance);
        m.Key(0, kAdvance);
        for (int k = 1; k <= 8; ++k)
            m.Key(k, kDigit[q <= 9 - k ? m.Correct() : m.Wrong()]);
        for (int k = 0; k < 4; ++k)
            m.Key(0, kAdvance);
        if (q < 8)
            m.Key(0, kAdvance);
    }
    m.End();
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Standings);
    EXPECT_EQ(m.view.Left.size(), 5);
    EXPECT_EQ(m.view.Left.front(), u" - 100%"_qs);
    EXPECT_EQ(m.view.Left.back(), u" - 50%"_qs);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(66.67), 67);
}

// A game ended while the next question is only read has not asked it: the players' shares count the four asked.
TEST(TugMatch, StandingsCountOnlyTheQuestionsAsked) {
    Match m(TugState(10, 1, 0, 10, 3));
    m.view.TopPlayers = true;
    for (int q = 1; q <= 4; ++q) {
        m.PlayQuestion(q == 2 ? 0 : 1, 0);
        m.Key(0, kAdvance);
    }
    ASSERT_EQ(m.match.Step(), TugStep::Ready);
    ASSERT_EQ(m.game.CurrentIndex(), 5);
    m.End();
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Standings);
    EXPECT_EQ(m.view.Left, QStringList{u" - 75%"_qs});
    EXPECT_EQ(m.view.Right, QStringList{u" - 0%"_qs});
}

// A keypad handed over at a late sign-in: the newcomer's share counts the questions that asked him, not those his
// predecessor answered there.
TEST(TugMatch, StandingsCountForANewcomerOnlyTheQuestionsThatAskedHim) {
    Match first(TugState(10, 1, 0, 10, 3));
    first.PlayQuestion(1, 0);
    first.Key(0, kAdvance);
    ASSERT_EQ(first.match.Step(), TugStep::Ready);
    GameState signedIn = first.game.State();
    SeatAtKeypad(signedIn, 1, StudentId(1005));
    Match back(std::move(signedIn));
    back.view.TopPlayers = true;
    back.PlayQuestion(0, 0);
    back.End();
    back.Key(0, kAdvance);
    ASSERT_EQ(back.match.Step(), TugStep::Standings);
    EXPECT_EQ(back.view.Left, QStringList{u" - 0%"_qs}) << "the one before him was right at his keypad";
}

// A match left while its second question was answered came back from its file after a crash at that question's Get
// Ready with the answers kept, and its score board already counted the question as won by the side that had answered
// better, though the rope had not moved: the class saw 2-0 over a rope that said 1-0. A question is won once its rope
// is pulled, whatever it holds before.
TEST(TugMatch, TheScoreBoardCountsAQuestionOnlyOnceItsRopeIsPulled) {
    Match first(TugState(10, 1, 0, 10, 4));
    first.PlayQuestion(1, 0);
    first.Key(0, kAdvance);  // question 2
    first.Key(0, kAdvance);  // all answers shown
    first.Key(0, kAdvance);  // answering
    first.Key(1, kDigit[first.Correct()]);
    ASSERT_TRUE(first.last.IsActed());
    EXPECT_EQ(first.view.Board, (std::pair<int, int>{1, 0}));

    Match back(ReadActivityText(WriteActivityText(first.game.State())).Game.value());
    ASSERT_EQ(back.match.Step(), TugStep::Ready);
    ASSERT_EQ(back.game.Current()->ResponseOf(1).Answer, back.Correct()) << "the answer kept";
    EXPECT_EQ(back.view.Board, (std::pair<int, int>{1, 0})) << "the question in play is not won yet";
    back.Key(0, kAdvance);
    back.Key(0, kAdvance);
    ASSERT_EQ(back.match.Step(), TugStep::Answering);
    back.Key(0, kAdvance);  // review
    ASSERT_EQ(back.match.Step(), TugStep::Review);
    EXPECT_EQ(back.view.Board, (std::pair<int, int>{1, 0}));
    back.Key(0, kAdvance);  // answer shown
    back.Key(0, kAdvance);  // percentages
    back.Key(0, kAdvance);  // arena
    ASSERT_EQ(back.match.Step(), TugStep::Arena);
    EXPECT_EQ(back.view.Board, (std::pair<int, int>{2, 0})) << "won once pulled";
    EXPECT_DOUBLE_EQ(back.match.Rope(), -0.5);
}

/// The place of `action` in the menu offered, from 1, as the teacher's digit chooses it.
int Choose(const std::vector<TugMenuItem>& items, TugAction action) {
    const auto found = std::ranges::find(items, action, &TugMenuItem::Action);
    return found == items.end() ? 0 : static_cast<int>(found - items.begin()) + 1;
}

/// Chooses the late sign-in from the teacher's menu, and gives the game back as the set-up does once the late student
/// has signed in: in play again.
GameState BackFromLateSignIn(Match& m) {
    m.view.Menu = [](const std::vector<TugMenuItem>& items) { return Choose(items, TugAction::LateSignIn); };
    m.Key(0, ResponderKey::Question);
    EXPECT_EQ(m.view.Unloads, 1) << "the screen closes for the sign-in";
    EXPECT_EQ(m.game.Option(Opt::GameMode), static_cast<int>(GameMode::LateSignIn));
    return m.game.State();
}

// A late sign-in stands over the game as the teacher's other windows do. Chosen while the class answered, the match
// came back at the question's Get Ready with its answers hidden, and two Rights opened answering again with the whole
// time. It comes back answering, the answer given kept and the clock where it stood, or paused where the teacher had
// paused it; the late student answers with the rest, and the rope counts both.
TEST(TugMatch, ALateSignInChosenWhileTheClassAnswersComesBackToItsAnswering) {
    struct Case {
        const char* Name;
        int AnswerSeconds;
        bool Paused;
        int TenthsPerSecond;  ///< How the clock moves: down, or up with no time limit.
    };
    for (const Case& c : {Case{"a countdown of 20 s", 20, false, -10}, Case{"no time limit, counting up", 0, false, 10},
                          Case{"paused by the teacher", 20, true, -10}}) {
        SCOPED_TRACE(c.Name);
        GameState state = TugState(10, 2, 0, 10, 4);
        state.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(c.AnswerSeconds));
        Match first(std::move(state));
        first.Key(0, kAdvance);
        first.Key(0, kAdvance);
        ASSERT_EQ(first.match.Step(), TugStep::Answering);
        first.Key(1, kDigit[first.Correct()]);
        first.time.Advance(5000);
        if (c.Paused)
            first.Key(0, ResponderKey::Down);
        const int clockLeft = first.match.QuestionClock().Value();
        ASSERT_EQ(clockLeft, c.AnswerSeconds * 10 + 5 * c.TenthsPerSecond);

        Match back(BackFromLateSignIn(first));
        ASSERT_EQ(back.match.Step(), c.Paused ? TugStep::Paused : TugStep::Answering);
        EXPECT_EQ(back.view.Status, c.Paused ? u"Paused"_qs : u"Answer now!"_qs);
        EXPECT_EQ(back.view.Count, u"Question 1 of 10"_qs);
        EXPECT_EQ(back.game.Current()->ResponseOf(1).Answer, back.Correct()) << "the answer given kept";
        EXPECT_EQ(back.match.QuestionClock().Value(), clockLeft);
        back.time.Advance(1000);
        EXPECT_EQ(back.match.QuestionClock().Value(), clockLeft + (c.Paused ? 0 : c.TenthsPerSecond));
        if (c.Paused) {
            back.Key(0, ResponderKey::Up);
            ASSERT_EQ(back.match.Step(), TugStep::Answering);
        }
        back.Key(2, kDigit[back.Correct()]);
        EXPECT_TRUE(back.last.IsActed()) << back.last.Reason().toStdString();
        back.Key(3, kDigit[back.Wrong()]);
        for (int k = 0; k < 4 && back.match.Step() != TugStep::Arena; ++k)
            back.Key(0, kAdvance);
        ASSERT_EQ(back.match.Step(), TugStep::Arena);
        EXPECT_DOUBLE_EQ(back.match.Rope(), -0.25) << "the left side's two right answers, before and after";
    }
}

// Chosen while the question is only read, or once it has closed, the sign-in brings the match back to that step: read
// afresh, or in its review with the answers as they were.
TEST(TugMatch, ALateSignInChosenBeforeOrAfterAnsweringComesBackToThatStep) {
    Match read(TugState(10, 2, 0, 10, 4));
    Match backToRead(BackFromLateSignIn(read));
    EXPECT_EQ(backToRead.match.Step(), TugStep::Ready);
    EXPECT_EQ(backToRead.view.Status, u"Get Ready"_qs);

    Match closed(TugState(10, 2, 0, 10, 4));
    closed.Key(0, kAdvance);
    closed.Key(0, kAdvance);
    closed.Key(1, kDigit[closed.Correct()]);
    closed.Key(0, kAdvance);
    ASSERT_EQ(closed.match.Step(), TugStep::Review);
    Match backToReview(BackFromLateSignIn(closed));
    EXPECT_EQ(backToReview.match.Step(), TugStep::Review);
    backToReview.Key(2, kDigit[backToReview.Correct()]);
    EXPECT_TRUE(backToReview.last.IsRefused()) << "its answering had closed";
}

TEST(TugMatch, ResumedGameKeepsTheRopeUnlessItIsAtAnEnd) {
    for (auto [rope, kept] : {std::pair{-0.5, -0.5}, std::pair{1.0, 0.0}}) {
        GameState state = TugState(10, 1, 0, 10, 2);
        std::get<TugPlay>(state.Play).RopeMiddle = rope;
        std::get<Sequence>(state.Content).Current = 4;
        Match m(state);
        EXPECT_DOUBLE_EQ(m.match.Rope(), kept);
        EXPECT_EQ(std::get<Sequence>(m.game.State().Content).Current, 4);
    }
}

// A student who leaves his side at a late sign-in chosen mid-question had answered it for that side: the pull that
// scores it counts his answer as if he had stayed. Here each side has one of its two right, the one who leaves among
// them, and the rope stays in the middle.
TEST(TugMatch, AStudentSignedOutMidQuestionCountsForHisSideOnIt) {
    constexpr int kLeaving = 2;  // of the left side, with keypad 1
    Match first(TugState(3, 2, 0, 10, 4));
    for (int k = 0; k < 3 && first.match.Step() != TugStep::Answering; ++k)
        first.Key(0, kAdvance);
    ASSERT_EQ(first.match.Step(), TugStep::Answering);
    for (const auto& [keypad, right] : {std::pair{1, false}, {kLeaving, true}, {3, true}, {4, false}})
        first.Key(keypad, kDigit[right ? first.Correct() : first.Wrong()]);
    // As the set-up's Clear leaves him: signed out from his keypad, then off his side; the match comes back.
    GameState signedIn = first.game.State();
    SeatAtKeypad(signedIn, kLeaving, StudentId());
    signedIn.Teams.at(0).RemoveKeypad(kLeaving);
    Match back(std::move(signedIn));
    for (int k = 0; k < 8 && back.match.Step() != TugStep::Arena; ++k)
        back.Key(0, kAdvance);
    ASSERT_EQ(back.match.Step(), TugStep::Arena);
    ASSERT_FALSE(back.view.Pulls.empty());
    EXPECT_DOUBLE_EQ(back.view.Pulls.back().second, 0) << "his right answer was lost to his side";
}

TEST(TugMatch, AGameLeftAfterItsPullResumesInTheArenaWithoutPullingAgain) {
    Match first(TugState(10, 1, 0, 10, 2));
    first.PlayQuestion(1, 0);
    ASSERT_EQ(first.match.Step(), TugStep::Arena);
    Match resumed(first.game.State());
    EXPECT_EQ(resumed.match.Step(), TugStep::Arena);
    EXPECT_DOUBLE_EQ(resumed.match.Rope(), -0.5);
    resumed.Key(0, kAdvance);
    EXPECT_EQ(resumed.match.Step(), TugStep::Ready);
    EXPECT_EQ(std::get<Sequence>(resumed.game.State().Content).Current, 2);
    EXPECT_DOUBLE_EQ(resumed.match.Rope(), -0.5);
}

// A match ended by a crash once its question's correct answer was shown came back at that question's Get Ready, where
// answering opened again and took answers from a class that had seen the right one. It comes back to the review with
// the answer shown, takes no answer, and goes on from there when the teacher does; a question left before its answer
// was shown is asked again with what was answered kept.
// A game left in its review, before or after its correct answer was shown, comes back to that review through its file
// and waits for the teacher; asked again, the class would answer again, or answer what it had been shown.
TEST(TugMatch, AGameLeftInItsReviewResumesThereAndTakesNoMoreAnswers) {
    for (const bool answerShown : {false, true}) {
        for (const bool timed : {false, true}) {
            SCOPED_TRACE(std::string(answerShown ? "answer shown" : "answer not shown") + (timed ? ", timed" : ""));
            GameState state = TugState(10, 1, 0, 10, 2);
            state.Options.Set(Opt::TimedMode, OptionValue::Boolean(timed));
            Match first(state);
            for (int k = 0; k < 3 && first.match.Step() != TugStep::Answering; ++k)
                first.Key(0, kAdvance);
            ASSERT_EQ(first.match.Step(), TugStep::Answering);
            first.Key(1, kDigit[first.Correct()]);
            ASSERT_TRUE(first.last.IsActed());
            Match before(ReadActivityText(WriteActivityText(first.game.State())).Game.value());
            EXPECT_EQ(before.match.Step(), TugStep::Ready) << "left while answering: asked again";
            EXPECT_EQ(before.game.Current()->ResponseOf(1).Answer, first.game.Current()->ResponseOf(1).Answer);
            first.Key(0, kAdvance);  // review
            ASSERT_EQ(first.match.Step(), TugStep::Review);
            if (answerShown) {
                first.Key(0, kAdvance);
                ASSERT_EQ(first.game.Current()->Status, PanelStatus::CorrectMarked());
            }

            const QString kept = WriteActivityText(first.game.State());
            if (!answerShown) {
                // A file written before the review was kept tells nothing of it: it reads as it always did.
                QStringList lines = kept.split(u"\r\n"_qs);
                ASSERT_EQ(lines.removeIf([](const QString& line) { return line.contains(u"<closed>"_qs); }), 1);
                Match older(ReadActivityText(lines.join(u"\r\n"_qs)).Game.value());
                EXPECT_EQ(older.match.Step(), TugStep::Ready);
            }
            Match resumed(ReadActivityText(kept).Game.value());
            EXPECT_EQ(resumed.match.Step(), TugStep::Review);
            EXPECT_EQ(resumed.view.Status, u"Review"_qs);
            ASSERT_FALSE(resumed.view.Shown.empty());
            EXPECT_EQ(resumed.view.Shown.back().second,
                      answerShown ? PanelStatus::CorrectMarked() : PanelStatus::AllAnswers());
            EXPECT_EQ(resumed.game.Current()->ResponseOf(1).Answer, first.game.Current()->ResponseOf(1).Answer)
                << "its answers kept";
            resumed.time.Advance(30'000);
            EXPECT_EQ(resumed.match.Step(), TugStep::Review) << "nothing goes on by itself";
            resumed.Key(2, kDigit[resumed.Correct()]);
            EXPECT_FALSE(resumed.last.IsActed()) << "an answer taken after answering closed";
            EXPECT_EQ(resumed.game.Current()->ResponseOf(2).Answer, 0);
            if (!answerShown) {
                resumed.Key(0, kAdvance);
                EXPECT_EQ(resumed.game.Current()->Status, PanelStatus::CorrectMarked()) << "the answer shown first";
                EXPECT_EQ(resumed.match.Step(), TugStep::Review);
            }
            resumed.Key(0, kAdvance);
            EXPECT_EQ(resumed.match.Step(), TugStep::Percent);
            resumed.Key(0, kAdvance);
            EXPECT_EQ(resumed.match.Step(), TugStep::Arena);
            EXPECT_DOUBLE_EQ(resumed.match.Rope(), -0.5) << "the question is pulled once, as it was answered";
        }
    }
}

// The class reads the rope off the score board as much as off the arena: whatever moved the rope, the marker stands
// where it is, the pull just shown included, and back in the middle once a point has been scored.
TEST(TugMatch, TheScoreBoardsMarkerStandsWhereTheRopeIsAtEveryStep) {
    Match m(TugState(10, 2, 0, 10, 2));
    const auto marked = [&m](const char* where) {
        ASSERT_TRUE(m.view.Marker.has_value()) << where;
        EXPECT_DOUBLE_EQ(*m.view.Marker, m.match.Rope()) << where << " at step " << int(m.match.Step());
    };
    marked("start");
    // The left team wins five questions in a row, then the right one; two pulls take the rope to an end.
    const double arenaRope[] = {-0.5, -1, -0.5, -1, -0.5, 0};
    for (int question = 1; question <= 6; ++question) {
        const bool leftWins = question <= 5;
        for (int k = 0; k < 2; ++k) {
            m.Key(0, kAdvance);
            marked("reveal");
        }
        for (int keypad = 1; keypad <= 4; ++keypad) {
            m.Key(keypad, kDigit[(keypad <= 2) == leftWins ? m.Correct() : m.Wrong()]);
            marked("answer");
        }
        for (int k = 0; k < 4; ++k) {
            m.Key(0, kAdvance);
            marked("review to arena");
        }
        ASSERT_EQ(m.match.Step(), TugStep::Arena);
        EXPECT_DOUBLE_EQ(*m.view.Marker, arenaRope[question - 1]) << question;
        EXPECT_EQ(m.view.Board, std::pair(std::min(question, 5), question == 6 ? 1 : 0)) << question;
        m.Key(0, kAdvance);
        marked("next question");
    }
    EXPECT_EQ(m.game.State().Teams[0].Score, 2);

    // Killed in the arena of the pull that scored: back, the rope is still at that end until the next question.
    Match first(TugState(10, 1, 0, 10, 1));
    first.PlayQuestion(1, 0);
    ASSERT_DOUBLE_EQ(first.match.Rope(), -1);
    Match resumed(first.game.State());
    ASSERT_EQ(resumed.match.Step(), TugStep::Arena);
    EXPECT_DOUBLE_EQ(resumed.match.Rope(), -1);
    EXPECT_DOUBLE_EQ(resumed.view.Marker.value_or(9), -1);
    EXPECT_EQ(resumed.view.Pulls.back(), std::pair(-1.0, -1.0)) << "the arena shows the rope where it was pulled";
    resumed.Key(0, kAdvance);
    EXPECT_EQ(resumed.match.Step(), TugStep::Ready);
    EXPECT_DOUBLE_EQ(resumed.match.Rope(), 0);
    EXPECT_DOUBLE_EQ(resumed.view.Marker.value_or(9), 0);
    EXPECT_EQ(resumed.game.State().Teams[0].Score, 1) << "the point is not scored twice";
}

TEST(TugMatch, AutoplayAnswersForEverySignedInKeypadWhileTheClassAnswers) {
    Match m(TugState(10, 3, 0, 10, 2));
    m.match.StartAutoplay();
    m.time.Advance(5000);
    EXPECT_FALSE(m.game.Current()->WasAnswered()) << "nothing is answered while the question is read";
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    m.time.Advance(4900);
    for (int k = 1; k <= 6; ++k)
        EXPECT_GT(m.game.Current()->ResponseOf(k).Answer, 0) << k;
    EXPECT_EQ(m.game.Current()->ResponseOf(7).Answer, 0);
}

// The match records what a player pressed, and refuses with why what it does not record.
TEST(TugMatch, StudentsAnswersAreRecordedOnlyWhileTheClassAnswers) {
    Match m(TugState(10, 2, 0, 10, 2));
    m.Key(1, kDigit[1]);
    EXPECT_EQ(m.last.Reason(), u"the class is not answering");
    EXPECT_TRUE(m.view.Recorded.empty());
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    struct Case {
        int keypad;
        ResponderKey key;
        QString refusal;
        int stored;
    };
    const Case cases[] = {
        {1, kDigit[2], {}, 2},
        {1, ResponderKey::Clear, {}, 0},  // Clear takes the answer back
        {2, ResponderKey::Key0, u"no answer key"_qs, 0},
        {2, kDigit[4], {}, 4},
        {3, ResponderKey::Key5, u"the question has no choice 5"_qs, 0},
        {5, kDigit[1], u"no student holds keypad 5"_qs, 0},
        {50, kDigit[1], u"no player has keypad 50"_qs, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keypad);
        m.Key(c.keypad, c.key);
        EXPECT_EQ(m.last.Reason(), c.refusal);
        EXPECT_EQ(m.game.Current()->ResponseOf(c.keypad).Answer, c.stored);
    }
    m.game.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
    m.Key(3, kDigit[3]);
    EXPECT_EQ(m.last.Reason(), u"answering is locked");
    EXPECT_EQ(m.game.Current()->ResponseOf(3).Answer, 0);
    const std::vector<std::pair<int, int>> shown{{1, 2}, {1, 0}, {2, -1}, {2, 4}, {3, 5}, {5, 1}, {3, -1}};
    EXPECT_EQ(m.view.Recorded, shown);
}

// Once every answer is on screen the class is invited to answer: a student's answer opens answering and counts,
// while one given as the answers come one by one, or as the question is read, is refused.
TEST(TugMatch, AnAnswerPressedOnceEveryAnswerShowsOpensAnswering) {
    for (const bool oneByOne : {false, true}) {
        SCOPED_TRACE(oneByOne);
        GameState state = TugState(10, 2, 0, 10, 2);
        state.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(oneByOne));
        Match m(state);
        m.Key(1, kDigit[2]);
        EXPECT_EQ(m.last.Reason(), u"the class is not answering") << "while the question is read";
        m.Key(0, kAdvance);
        m.Key(1, kDigit[2]);
        if (oneByOne) {
            EXPECT_EQ(m.last.Reason(), u"the class is not answering") << "one answer of four shows";
            EXPECT_EQ(m.match.Step(), TugStep::Ready);
            continue;
        }
        EXPECT_EQ(m.last.Reason(), QString());
        EXPECT_EQ(m.match.Step(), TugStep::Answering);
        EXPECT_EQ(m.game.Current()->ResponseOf(1).Answer, 2);
        m.Key(2, kDigit[3]);
        EXPECT_EQ(m.game.Current()->ResponseOf(2).Answer, 3);
    }
}

// At one keyboard the match keeps the turns: a team's key answers for its player whose turn it is, never for the
// other team's, and what it refuses it says why.
TEST(TugMatch, TeamsAtOneKeyboardAnswerByTheMatchsTurns) {
    GameState state = TugState(10, 2, 0, 10, 2);
    state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    state.Options.Set(Opt::ResponseOrder, OptionValue::Integer(2));  // a team completes, then the other
    Match m(state);
    ASSERT_TRUE(m.match.SharesOneKeyboard());
    EXPECT_EQ(m.match.TeamKey(1, 1, 0).Reason(), u"the class is not answering");
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    const int starting = m.match.Turns().Team;
    ASSERT_TRUE(starting == 1 || starting == 2);
    const int other = 3 - starting;
    const QString otherSide = other == 1 ? u"left"_qs : u"right"_qs;
    EXPECT_EQ(m.match.TeamKey(other, 2, 0).Reason(),
              u"key 2 of the %1 side refused, the other side's turn"_qs.arg(otherSide));
    const int first = starting == 1 ? 1 : 3;
    EXPECT_EQ(m.match.TeamKey(starting, 2, 0).Reason(), QString());
    EXPECT_EQ(m.match.TeamKey(starting, 3, 0).Reason(), QString());
    EXPECT_EQ(m.game.Current()->ResponseOf(first).Answer, 2);
    EXPECT_EQ(m.game.Current()->ResponseOf(first + 1).Answer, 3);
    EXPECT_EQ(m.match.Turns().Team, other) << "the other team once the first has answered";
    EXPECT_EQ(m.match.TeamKey(other, 9, 0).Reason(), u"no answer key");
    EXPECT_EQ(m.match.TeamKey(other, 1, first).Reason(), QString()) << "the teacher corrects the first player's answer";
    EXPECT_EQ(m.game.Current()->ResponseOf(first).Answer, 1);

    m.game.SetOption(Opt::ResponseOrder, OptionValue::Integer(1));
    EXPECT_EQ(m.match.GiveTurn(other).Reason(), u"the teams take turns by themselves");
}

TEST(TugMatch, TimedPlayRunsAQuestionByItself) {
    GameState state = TugState(10, 1, 0, 10, 2);
    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    Match m(state);
    std::vector<TugStep> steps;
    QObject::connect(&m.match, &TugMatch::StepChanged, [&](TugStep step) { steps.push_back(step); });
    // Reading 3 s, answers 2 s, answering 5 s, review 2 s, the answer 2 s, percentages 3 s, then the arena.
    m.time.Advance(3000 + 2000 + 5000 + 2000 + 2000 + 3000);
    EXPECT_EQ(steps, (std::vector<TugStep>{TugStep::Answering, TugStep::Review, TugStep::Percent, TugStep::Arena}));
}

/// The captions of the menu's entries that are on it now.
QStringList Shown(const std::vector<TugMenuItem>& items) {
    QStringList captions;
    for (const TugMenuItem& item : items)
        if (item.LeftOut.isEmpty())
            captions << item.Caption;
    return captions;
}

/// Whether the menu offers `action` now.
bool Offers(const std::vector<TugMenuItem>& items, TugAction action) {
    return std::ranges::any_of(
        items, [action](const TugMenuItem& item) { return item.Action == action && item.LeftOut.isEmpty(); });
}

TEST(TugMatch, MenuFollowsTheOptions) {
    GameState keyboard = TugState(10, 1, 1, 5, 2);
    keyboard.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    keyboard.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    Match k(keyboard);
    EXPECT_EQ(Shown(k.match.BuildMenu(false)),
              (QStringList{u"Adjust Time Limit"_qs, u"Adjust Reading Speed"_qs, u"Responders Stay Lit"_qs,
                           u"Add/Remove Students"_qs, u"Wand Guide"_qs, u"End Game"_qs, u"Close"_qs}));
    Match r(TugState(10, 1, 0, 5, 2));
    EXPECT_EQ(Shown(r.match.BuildMenu(true)),
              (QStringList{u"Flash Responders"_qs, u"Late Student Signin"_qs, u"Show Statistics"_qs, u"Wand Guide"_qs,
                           u"End Game"_qs, u"Close"_qs}));
}

// With a time limit "Adjust Time Limit" came first and moved every key after it, and at the end the late sign-in's
// going made "End Game" key 4: a teacher's habit chose the wrong entry. Each entry keeps its key at every moment,
// whatever the options; an entry left out leaves its key unused.
TEST(TugMatch, EachEntryOfTheMenuKeepsItsKeyWhateverTheOptionsAndTheMoment) {
    using enum TugAction;
    const std::map<TugAction, ResponderKey> keys{
        {AdjustTime, ResponderKey::Key1}, {AdjustSpeed, ResponderKey::Key2},    {ToggleLighting, ResponderKey::Key3},
        {LateSignIn, ResponderKey::Key4}, {PlayersPerSide, ResponderKey::Key4}, {Statistics, ResponderKey::Key5},
        {WandGuide, ResponderKey::Key6},  {AddImpromptu, ResponderKey::Key7},   {UseSelected, ResponderKey::Key8},
        {EndGame, ResponderKey::Key9},    {Close, ResponderKey::Question}};
    enum class Moment { Ready, Arena, Ended };
    for (const bool keyboard : {false, true})
        for (const int condition : {0, 1})
            for (const bool timed : {false, true})
                for (const Moment moment : {Moment::Ready, Moment::Arena, Moment::Ended}) {
                    SCOPED_TRACE(testing::Message() << "keyboard " << keyboard << ", condition " << condition
                                                    << ", timed " << timed << ", moment " << int(moment));
                    GameState state = TugState(10, 1, condition, 5, 2);
                    if (keyboard)
                        state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
                    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(timed));
                    Match m(state);
                    if (moment != Moment::Ready)
                        m.PlayQuestion(1, 0);
                    if (moment == Moment::Ended)
                        m.End();
                    const std::vector<TugMenuItem> entries = m.match.BuildMenu(false);
                    const std::vector<QMenuItem> menu = KeyedMenu(entries);
                    ASSERT_EQ(menu.size(), keys.size() - 1);
                    for (std::size_t i = 0; i < menu.size(); ++i)
                        EXPECT_EQ(menu[i].Key, keys.at(entries[i].Action)) << entries[i].Caption.toStdString();
                    EXPECT_EQ(Offers(entries, AdjustTime), condition == 1);
                    EXPECT_EQ(Offers(entries, AdjustSpeed), timed);
                    EXPECT_EQ(Offers(entries, LateSignIn), !keyboard && moment != Moment::Ended);
                    EXPECT_EQ(Offers(entries, Statistics), !keyboard);
                    // Ended by the teacher, the game plays out its end, which End Game would not change.
                    EXPECT_EQ(Offers(entries, EndGame), moment != Moment::Ended);
                }
}

// Once the match is over, the teacher's menu offers no late sign-in, which would set the finished game back to play.
TEST(TugMatch, AFinishedMatchOffersNoLateSignIn) {
    const auto offersLateSignIn = [](const TugMatch& match) {
        return Offers(match.BuildMenu(false), TugAction::LateSignIn);
    };
    // Ended by the teacher, its session stored, the match pulls its last question's rope again: back from a late
    // sign-in it went on to the next question of a game recorded as ended.
    Match ended(TugState(10, 1, 0, 10, 2));
    ended.PlayQuestion(1, 0);
    EXPECT_TRUE(offersLateSignIn(ended.match)) << "a game in play";
    ended.End();
    ASSERT_EQ(ended.match.Step(), TugStep::Arena);
    EXPECT_FALSE(offersLateSignIn(ended.match));
    for (const bool top : {false, true}) {
        Match m(TugState(10, 1, 0, 1, 2));
        m.view.TopPlayers = top;
        m.PlayQuestion(1, 0);
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), top ? TugStep::Standings : TugStep::Winner);
        EXPECT_EQ(Shown(m.match.BuildMenu(false)), (QStringList{u"Responders Stay Lit"_qs, u"Show Statistics"_qs,
                                                                u"Wand Guide"_qs, u"End Game"_qs, u"Close"_qs}))
            << top;
    }
}

// A game that asked only its teacher's own question, only read, and was ended has nothing to record: its end's menu
// offers no way back to the selected questions, which set it at a Get Ready whose next key stored a session of
// nothing.
TEST(TugMatch, TheEndOfAGameInItsTeachersOwnQuestionsOffersNoWayBackToPlay) {
    Match m(TugState(3, 2, 0, 10, 4));
    ImpromptuCalls calls;
    calls.ChooseFromBank = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(50)}}; };
    calls.ModeChanged = [&m](int) { m.match.ImpromptuModeChanged(); };
    ImpromptuQuestions impromptu(m.game, std::move(calls));
    m.match.SetImpromptu(&impromptu);
    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    ASSERT_EQ(m.game.Current()->Id.Number(), 50);
    m.End();
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Winner);
    for (const TugAction action : {TugAction::UseSelected, TugAction::AddImpromptu})
        EXPECT_FALSE(Offers(m.match.BuildMenu(false), action)) << static_cast<int>(action);
    m.view.Menu = [](const std::vector<TugMenuItem>& items) { return Choose(items, TugAction::UseSelected); };
    m.Key(0, ResponderKey::Question);
    EXPECT_EQ(m.match.Step(), TugStep::Winner);
    EXPECT_TRUE(impromptu.InMode()) << "the end stands";
    const int saves = m.view.Saves;
    m.Key(0, kAdvance);
    EXPECT_EQ(m.view.Saves, saves);
    EXPECT_NE(m.game.Option(Opt::GameMode), 2) << "a session of nothing is recorded";
    EXPECT_EQ(m.view.Unloads, 1);
    m.match.SetImpromptu(nullptr);
}

}  // namespace

/// A match that comes back from `state` as the screen brings it back: with the teacher's own questions that its game
/// kept taken up, where it comes back to where it stood.
struct OwnQuestionsTakenUp {
    explicit OwnQuestionsTakenUp(GameState state)
        : m(std::move(state), [this](Match& match) {
              ImpromptuCalls calls;
              calls.ModeChanged = [&match](int) { match.match.ImpromptuModeChanged(); };
              impromptu = std::make_unique<ImpromptuQuestions>(match.game, std::move(calls),
                                                               match.match.TakesUpWhereItStood()
                                                                   ? ImpromptuQuestions::Kept::TakenUp
                                                                   : ImpromptuQuestions::Kept::Dropped);
              match.match.SetImpromptu(impromptu.get());
          }) {}
    ~OwnQuestionsTakenUp() { m.match.SetImpromptu(nullptr); }
    OwnQuestionsTakenUp(const OwnQuestionsTakenUp&) = delete;
    OwnQuestionsTakenUp& operator=(const OwnQuestionsTakenUp&) = delete;

    /// Made before the match, which is given it as it starts.
    std::unique_ptr<ImpromptuQuestions> impromptu;
    Match m;
};

// The teacher's own question is the game's, kept with it. The sign-in was refused while his questions were on, as it
// would close them with their answers, and a match killed during one came back at the game's question without it. A
// late sign-in chosen while the class answers it now comes back to it answering, its answers kept and its clock where
// it stood (paused where he had paused it); a kill comes back to its Get Ready with its answers, for the teacher to ask
// again. Either way the late answers count with the first, the question he collected after it comes next, and it joins
// the game with every answer.
TEST(TugMatch, TheTeachersOwnQuestionComesBackFromALateSignInOrAKillWithItsAnswers) {
    struct Case {
        const char* Name;
        bool Killed;
        bool Paused;
    };
    for (const Case& c : {Case{"a late sign-in while the class answers", false, false},
                          Case{"a late sign-in with answering paused", false, true},
                          Case{"a kill while the class answers", true, false}}) {
        SCOPED_TRACE(c.Name);
        GameState state = TugState(3, 2, 0, 10, 4);
        state.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(20));
        ImpromptuMatch im({50, 51}, std::move(state));
        Match& first = im.m;
        ASSERT_EQ(first.game.Current()->Id.Number(), 50);
        first.Key(0, kAdvance);
        first.Key(0, kAdvance);
        ASSERT_EQ(first.match.Step(), TugStep::Answering);
        first.Key(1, kDigit[first.Correct()]);
        first.time.Advance(5000);
        if (c.Paused)
            first.Key(0, ResponderKey::Down);
        const int clockLeft = first.match.QuestionClock().Value();
        const double rope = first.match.Rope();
        GameState left;
        if (c.Killed) {
            left = ReadActivityText(WriteActivityText(first.game.State())).Game.value();
        } else {
            EXPECT_TRUE(Offers(first.match.BuildMenu(false), TugAction::LateSignIn));
            left = BackFromLateSignIn(first);
        }

        OwnQuestionsTakenUp back(std::move(left));
        Match& m = back.m;
        ASSERT_EQ(m.game.Current()->Id.Number(), 50) << "his question, not the game's";
        EXPECT_EQ(m.view.Count, u"Impromptu Question"_qs);
        EXPECT_EQ(m.game.Current()->ResponseOf(1).Answer, m.Correct()) << "its answer kept";
        if (c.Killed) {
            EXPECT_EQ(m.match.Step(), TugStep::Ready);
            EXPECT_EQ(m.view.Status, u"Get Ready"_qs);
            m.Key(0, kAdvance);
            m.Key(0, kAdvance);
        } else {
            EXPECT_EQ(m.match.Step(), c.Paused ? TugStep::Paused : TugStep::Answering);
            EXPECT_EQ(m.match.QuestionClock().Value(), clockLeft) << "the clock where it stood";
            if (c.Paused)
                m.Key(0, ResponderKey::Up);
        }
        ASSERT_EQ(m.match.Step(), TugStep::Answering);
        m.Key(2, kDigit[m.Correct()]);
        EXPECT_TRUE(m.last.IsActed()) << m.last.Reason().toStdString();
        m.Key(3, kDigit[m.Wrong()]);
        m.Key(4, kDigit[m.Wrong()]);
        for (int k = 0; k < 4 && m.match.Step() != TugStep::Arena; ++k)
            m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Arena);
        EXPECT_DOUBLE_EQ(m.match.Rope(), rope - 0.25) << "the left side's two right answers, before and after";
        m.Key(0, kAdvance);
        EXPECT_EQ(m.game.Current()->Id.Number(), 51) << "the next question he collected";
        const std::vector<PlayQuestion>& entries = m.game.State().AsSequence()->Versions[0].Entries;
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[1].Id.Number(), 50) << "joined where he asked it";
        for (const int keypad : {1, 2})
            EXPECT_EQ(entries[1].ResponseOf(keypad).Answer, 50 % 4 + 1) << keypad;
    }

    // Ended at its Get Ready after the kill, before the teacher asks it again, it was asked all the same: it joins the
    // game with its answers, and the end counts it.
    ImpromptuMatch im({50});
    im.m.Key(0, kAdvance);
    im.m.Key(0, kAdvance);
    im.m.Key(1, kDigit[im.m.Correct()]);
    OwnQuestionsTakenUp back(ReadActivityText(WriteActivityText(im.m.game.State())).Game.value());
    ASSERT_EQ(back.m.match.Step(), TugStep::Ready);
    back.m.End();
    back.m.Key(0, kAdvance);
    ASSERT_EQ(back.m.match.Step(), TugStep::Winner);
    const std::vector<PlayQuestion>& entries = back.m.game.State().AsSequence()->Versions[0].Entries;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].Id.Number(), 50);
    EXPECT_EQ(entries[1].ResponseOf(1).Answer, 50 % 4 + 1);
    EXPECT_EQ(back.m.game.State().Options.Mode(), GameMode::Recording);
}

// The menu and its adjusters are the game's: worked from the teacher's remote alone, the adjusters lock the game while
// they stand, the one opened last takes the keys, and every lock is handed back as it was found. The menu locks
// nothing: its clocks stand by the program's hold of the teacher's windows, and a game kept from under it keeps no
// lock.
TEST(TugMatch, TheTeachersMenuOpensTheAdjustersWhichTakeHisKeysAndLockTheGame) {
    GameState state = TugState(10, 2, 1, 5, 2);
    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    Match m(state);
    std::vector<bool> lockedUnderMenu;
    m.view.Menu = [&m, &lockedUnderMenu](const std::vector<TugMenuItem>& items) {
        lockedUnderMenu.push_back(m.game.Option(Opt::GameLock).IsSet());
        return Choose(items, TugAction::AdjustTime);
    };
    m.Key(0, ResponderKey::Question);
    EXPECT_EQ(lockedUnderMenu, std::vector<bool>{false});
    ASSERT_EQ(m.view.Adjuster, TugAdjuster::Time);
    EXPECT_TRUE(m.game.Option(Opt::GameLock).IsSet());
    EXPECT_TRUE(m.game.Option(Opt::RemoteLock).IsSet()) << "no answer counts while the teacher adjusts";
    m.Key(1, kDigit[1]);
    EXPECT_EQ(m.last.Reason(), u"the class is not answering");

    // The speed's adjuster, opened over the time's, takes the arrows; the menu opens over both.
    m.view.Menu = [](const std::vector<TugMenuItem>& items) { return Choose(items, TugAction::AdjustSpeed); };
    m.Key(0, ResponderKey::Question);
    ASSERT_EQ(m.match.FrontAdjuster(), TugAdjuster::Speed);
    const int speed = m.match.SpeedAdjust().Speed();
    m.Key(0, ResponderKey::Up);
    EXPECT_EQ(m.match.SpeedAdjust().Speed(), speed + 1);
    m.Key(0, ResponderKey::Enter);
    EXPECT_EQ(m.game.Option(Opt::ReadingSpeed).ToInt(), speed + 1);
    EXPECT_EQ(m.view.Adjuster, TugAdjuster::None) << "taking one closes both";
    EXPECT_FALSE(m.game.Option(Opt::GameLock).IsSet());
    EXPECT_FALSE(m.game.Option(Opt::RemoteLock).IsSet());

    m.view.Menu = [](const std::vector<TugMenuItem>& items) { return Choose(items, TugAction::AdjustTime); };
    m.Key(0, ResponderKey::Question);
    for (ResponderKey key : {ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key0, ResponderKey::Enter}) {
        m.Key(0, key);
        EXPECT_EQ(m.last.Reason(), QString());
    }
    EXPECT_EQ(m.match.TimeLimit().Value(), 150);
    EXPECT_EQ(m.match.FrontAdjuster(), TugAdjuster::None);
    EXPECT_FALSE(m.game.Option(Opt::GameLock).IsSet());
    m.Key(0, kAdvance);
    EXPECT_EQ(m.last.Reason(), QString()) << "the teacher's keys are the game's again";
}

TEST(TugMatch, ImpromptuQuestionsArePlayedPulledAndInsertedOnceEach) {
    Match m(TugState(3, 2, 0, 10, 4));
    m.PlayQuestion(2, 0);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Ready);
    ImpromptuCalls calls;
    calls.ChooseFromBank = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(50)}, {.Id = QuestionId(51)}}; };
    calls.ModeChanged = [&m](int) { m.match.ImpromptuModeChanged(); };
    ImpromptuQuestions impromptu(m.game, calls);
    m.match.SetImpromptu(&impromptu);
    const auto offers = [&m](TugAction action) { return Offers(m.match.BuildMenu(false), action); };
    EXPECT_TRUE(offers(TugAction::AddImpromptu));
    EXPECT_FALSE(offers(TugAction::UseSelected));

    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    EXPECT_EQ(m.game.Current()->Id.Number(), 50);
    EXPECT_EQ(m.view.Count, u"Impromptu Question");
    EXPECT_TRUE(offers(TugAction::UseSelected));
    m.PlayQuestion(0, 2);
    ASSERT_EQ(m.view.Pulls.size(), 2u) << "question 1 pulled already; the impromptu one pulls too";
    EXPECT_DOUBLE_EQ(m.match.Rope(), 0);
    m.Key(0, kAdvance);
    EXPECT_EQ(m.game.Current()->Id.Number(), 51);
    m.PlayQuestion(0, 2);
    EXPECT_DOUBLE_EQ(m.match.Rope(), 0.25);
    m.Key(0, kAdvance);

    // Both joined the game where the teacher left it, and play goes on with the selected question 2.
    std::vector<int> ids;
    for (const PlayQuestion& question : m.game.State().AsSequence()->Versions[0].Entries)
        ids.push_back(question.Id.Number());
    EXPECT_EQ(ids, (std::vector<int>{1, 50, 51, 2, 3}));
    EXPECT_FALSE(impromptu.InMode());
    EXPECT_EQ(m.game.Current()->Id.Number(), 2);
    EXPECT_EQ(m.match.Step(), TugStep::Ready);
    EXPECT_EQ(m.view.Count, u"Question 4 of 5") << "the impromptu questions played are counted";
    EXPECT_EQ(m.game.State().AsSequence()->Versions[0].Entries[1].ResponseOf(3).Answer, 50 % 4 + 1)
        << "the answers stay with the impromptu question";
    m.match.SetImpromptu(nullptr);
}

// A game left while impromptu questions were played stood on the question before them, so that the one played came
// back asked again and pulled the rope a second time. It comes back to the impromptu question's own review or arena,
// pulls it once, and goes on with the teacher's next question.
TEST(TugMatch, AGameLeftDuringImpromptuQuestionsResumesAfterThoseIncludedWithoutPullingThemAgain) {
    for (const TugStep leftAt : {TugStep::Review, TugStep::Arena}) {
        SCOPED_TRACE(leftAt == TugStep::Review ? "left in the review" : "left in the arena");
        ImpromptuMatch played({50, 51});
        Match& m = played.m;
        m.PlayQuestion(0, 2);
        m.Key(0, kAdvance);  // the second impromptu question
        ASSERT_EQ(m.game.Current()->Id.Number(), 51);
        m.PlayQuestion(0, 2);
        if (leftAt == TugStep::Review) {
            m.Key(0, kAdvance);  // back to Get Ready of the teacher's question 2, and on to its review
            ASSERT_EQ(m.game.Current()->Id.Number(), 2);
            for (int k = 0; k < 6 && m.match.Step() != TugStep::Answering; ++k)
                m.Key(0, kAdvance);
            m.Key(1, kDigit[m.Correct()]);
            m.Key(0, kAdvance);
            ASSERT_EQ(m.match.Step(), TugStep::Review);
        }
        const double rope = m.match.Rope();
        m.match.SetImpromptu(nullptr);

        Match resumed(ReadActivityText(WriteActivityText(m.game.State())).Game.value());
        EXPECT_EQ(resumed.match.Step(), leftAt);
        const int expected = leftAt == TugStep::Review ? 2 : 51;
        EXPECT_EQ(resumed.game.Current()->Id.Number(), expected) << "back to the question left";
        if (leftAt == TugStep::Arena) {
            resumed.Key(0, kAdvance);
            EXPECT_EQ(resumed.game.Current()->Id.Number(), 2) << "the teacher's next question, not one played";
            EXPECT_EQ(resumed.match.Step(), TugStep::Ready);
        }
        EXPECT_DOUBLE_EQ(resumed.match.Rope(), rope) << "nothing pulled again";
        EXPECT_EQ(resumed.view.Pulls.size(), leftAt == TugStep::Arena ? 1u : 0u) << "the arena shown, not pulled";
    }
}

// The questions of the teacher's own that he includes do not count among those chosen, whose count ends the game; nor
// after a kill, which forgot where they stood and so ended the game a question early.
TEST(TugMatch, ImpromptuQuestionsIncludedDoNotCutTheTeachersQuestionsShort) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "taken up after a kill" : "played through");
        auto first = std::make_unique<Match>(TugState(3, 1, 0, 3, 4));  // it ends after the three questions chosen
        Match* m = first.get();
        ImpromptuCalls calls;
        calls.ChooseFromBank = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(50)}}; };
        calls.ModeChanged = [m](int) { m->match.ImpromptuModeChanged(); };
        ImpromptuQuestions impromptu(m->game, calls);
        m->match.SetImpromptu(&impromptu);
        EXPECT_EQ(m->view.Count, u"Question 1 of 3");
        impromptu.ModeOn(ImpromptuQuestions::FromBank);  // before the first question
        m->PlayQuestion(1, 0);
        m->Key(0, kAdvance);
        ASSERT_FALSE(impromptu.InMode());
        EXPECT_EQ(m->game.State().AsSequence()->Versions[0].Entries.size(), 4u);
        EXPECT_EQ(m->game.Current()->Id.Number(), 1);
        EXPECT_EQ(m->view.Count, u"Question 2 of 4")
            << "play goes on at the first question chosen, after the impromptu one";
        std::unique_ptr<Match> back;
        if (killed) {
            m->match.SetImpromptu(nullptr);
            back = std::make_unique<Match>(ReadActivityText(WriteActivityText(m->game.State())).Game.value());
            m = back.get();
        }
        for (int question = 1; question <= 3; ++question) {
            EXPECT_EQ(m->game.Current()->Id.Number(), question);
            m->PlayQuestion(1, 0);
            m->Key(0, kAdvance);  // after the pull: the next question, or the end
            EXPECT_EQ(m->view.TopPlayersAsked, question == 3 ? 1 : 0) << question;
        }
        EXPECT_TRUE(m->match.IsGameOver()) << "after the third question chosen, not before";
        first->match.SetImpromptu(nullptr);
    }
}

namespace {

/// A match of five questions for two teams of two, the game kept in an installation of its own.
struct KilledTug {
    KilledTug() : match(std::make_unique<Match>(TugState(10, 2, 0, 5, 2))) {}

    /// Keypad k answers question q right unless q + k is a multiple of 3.
    void Answer(int keypad) {
        const int q = match->game.State().AsSequence()->Current;
        match->Key(keypad, kDigit[(q + keypad) % 3 == 0 ? match->Wrong() : match->Correct()]);
    }

    TestInstallation installation;
    std::unique_ptr<Match> match;
};

/// What a resumed match must have kept: the scores, the rope, where it stands and every answer.
struct KeptTug {
    std::vector<int> Scores;
    TugPlay Play;
    int Current = 0;
    std::vector<int> Answers;
    friend bool operator==(const KeptTug&, const KeptTug&) = default;
};

KeptTug KeptTugOf(const GameState& game) {
    KeptTug kept;
    for (const Team& team : game.Teams)
        kept.Scores.push_back(team.Score);
    kept.Play = std::get<TugPlay>(game.Play);
    // The last question asked is held only while the match is open; the file's answers and review tell it.
    kept.Play.Asked = 0;
    kept.Current = game.AsSequence()->Current;
    for (const PlayQuestion& question : game.AsSequence()->Versions[0].Entries)
        for (int keypad = 1; keypad <= 4; ++keypad)
            kept.Answers.push_back(question.ResponseOf(keypad).Answer);
    return kept;
}

/// Plays a resumed match to its end, from whatever step it came back in.
void FinishTug(KilledTug& t) {
    for (int guard = 0; guard < 100 && t.match->game.State().Options.Mode() != GameMode::Recording; ++guard) {
        if (t.match->match.Step() == TugStep::Answering)
            for (int keypad = 1; keypad <= 4; ++keypad)
                if (t.match->game.Current()->ResponseOf(keypad).Answer == 0)
                    t.Answer(keypad);
        t.match->Key(0, kAdvance);
    }
}

/// The rope stands where the teams' points put it: each step of the rope is a point of the team it moved towards,
/// and a pulled question is never beyond the current one.
bool TugAgrees(const GameState& game, KilledTug&) {
    const auto& play = std::get<TugPlay>(game.Play);
    return play.Pulled <= game.AsSequence()->Current && std::abs(play.RopeMiddle) <= 1.0;
}

KillScript<KilledTug, KeptTug> TugKillScript() {
    std::vector<std::function<void(KilledTug&)>> steps;
    for (int q = 1; q <= 5; ++q) {
        steps.emplace_back([](KilledTug& t) { t.match->Key(0, kAdvance); });  // all answers shown
        steps.emplace_back([](KilledTug& t) { t.match->Key(0, kAdvance); });  // answering
        for (int keypad = 1; keypad <= 4; ++keypad)
            steps.emplace_back([keypad](KilledTug& t) { t.Answer(keypad); });
        for (int advance = 0; advance < 5; ++advance)  // review, answer shown, percentages, arena, the next
            steps.emplace_back([](KilledTug& t) { t.match->Key(0, kAdvance); });
    }
    return {.Fresh = [] { return std::make_unique<KilledTug>(); },
            .Steps = std::move(steps),
            .GameOf = [](KilledTug& t) -> Game& { return t.match->game; },
            .HomeOf = [](KilledTug& t) -> const Installation& { return t.installation.Home(); },
            .Resume = [](KilledTug& t, GameState left) { t.match = std::make_unique<Match>(std::move(left)); },
            .Finish = FinishTug,
            .KeptOf = KeptTugOf,
            .Whole = TugAgrees,
            .Ended = [](const GameState& game) { return game.Options.Mode() == GameMode::Recording; }};
}

TEST(TugKill, PlaysAWholeMatchUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayScriptUntilKilled(TugKillScript());
}

TEST(TugKill, AMatchKilledAtAnyMomentResumesFromItsLastStepAndEndsAsOneThatWasNot) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    KillScriptAtRandom(TugKillScript(), u"TugKill.PlaysAWholeMatchUntilKilled"_qs, "tug of war", 16, 80);
}

}  // namespace

namespace {

// The end names what the questions asked gave: a draw shows both teams in turn as a draw, never the second as the
// winner, and a game ended before any question was asked names nobody and records nothing.
TEST(TugMatch, TheEndIsWorkedOutFromTheQuestionsAsked) {
    Match drawn(TugState(2, 1, 0, 2, 3));
    drawn.PlayQuestion(1, 0);
    drawn.PlayQuestion(0, 1);
    drawn.Key(0, kAdvance);  // past the arena, to the end
    ASSERT_EQ(drawn.match.Step(), TugStep::Winner);
    drawn.time.Advance(5000);
    EXPECT_EQ(drawn.view.Winners, (std::vector<int>{1, 2}));
    EXPECT_EQ(drawn.view.Ends, (std::vector<TugEnd>{TugEnd::Draw, TugEnd::Draw}));

    // Closed at the next question's Get Ready, the arena is that of the question before, under its review's status.
    Match closedAtGetReady(TugState(3, 1, 0, 3, 2));
    closedAtGetReady.PlayQuestion(1, 0);
    closedAtGetReady.Key(0, kAdvance);
    ASSERT_EQ(closedAtGetReady.view.Status, u"Get Ready"_qs);
    closedAtGetReady.End();
    ASSERT_EQ(closedAtGetReady.match.Step(), TugStep::Arena);
    EXPECT_EQ(closedAtGetReady.view.Status, u"Review"_qs);

    Match unasked(TugState(3, 2, 0, 3, 2));
    unasked.Key(0, kAdvance);  // every answer on show, and nobody asked yet
    unasked.End();
    EXPECT_TRUE(unasked.last.IsActed());
    EXPECT_EQ(unasked.view.Status, QString()) << "no question was reviewed";
    unasked.Key(0, kAdvance);
    ASSERT_EQ(unasked.match.Step(), TugStep::Winner);
    EXPECT_EQ(unasked.view.TopPlayersAsked, 0);
    EXPECT_EQ(unasked.view.Ends, (std::vector<TugEnd>{TugEnd::NothingAsked}));
    EXPECT_NE(unasked.game.State().Options.Mode(), GameMode::Recording) << "no results of nothing";
    unasked.End();
    EXPECT_TRUE(unasked.last.IsRefused());

    // Ended in its review, a question asked is the one the header shows through the end, not the review's line.
    Match reviewed(TugState(3, 1, 0, 3, 2));
    reviewed.Key(0, kAdvance);
    reviewed.Key(0, kAdvance);
    reviewed.Key(1, kDigit[reviewed.Correct()]);
    reviewed.Key(0, kAdvance);
    ASSERT_EQ(reviewed.view.Count, u"Press the Down Arrow for statistics."_qs);
    reviewed.End();
    EXPECT_EQ(reviewed.view.Count, u"Question 1 of 3"_qs);
    EXPECT_EQ(reviewed.view.Status, u"Review"_qs);

    // Ended while its class answers, or with answering paused, the question had no review: its arena and its end
    // invite no answers and name no review.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "answering");
        Match cutShort(TugState(3, 1, 0, 3, 2));
        cutShort.Key(0, kAdvance);
        cutShort.Key(0, kAdvance);
        cutShort.Key(1, kDigit[cutShort.Correct()]);
        if (paused)
            cutShort.Key(0, ResponderKey::Down);
        ASSERT_EQ(cutShort.view.Status, paused ? u"Paused"_qs : u"Answer now!"_qs);
        cutShort.End();
        ASSERT_EQ(cutShort.match.Step(), TugStep::Arena);
        EXPECT_EQ(cutShort.view.Status, QString());
        EXPECT_EQ(cutShort.view.Count, u"Question 1 of 3"_qs);
        cutShort.Key(0, kAdvance);
        ASSERT_EQ(cutShort.match.Step(), TugStep::Winner);
        EXPECT_EQ(cutShort.view.Status, QString());
    }

    // A question looked back on from the statistics shows its own header until the teacher's key closes the look
    // back, which gives the header, and the place, back to the last question asked.
    Match lookedBack(TugState(5, 1, 0, 5, 2));
    lookedBack.PlayQuestion(1, 0);
    lookedBack.PlayQuestion(1, 0);
    lookedBack.End();
    lookedBack.Key(0, kAdvance);
    ASSERT_TRUE(lookedBack.match.IsOver());
    ASSERT_EQ(lookedBack.view.Count, u"Question 2 of 5"_qs);
    // Timed, no reading time runs out on it either: it waits for the teacher's key.
    lookedBack.game.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    lookedBack.match.ShowSpecificQuestion(1);
    lookedBack.time.Advance(9'000);  // short of the winner's end, which the statistics menu would have stopped
    EXPECT_EQ(lookedBack.view.Count, u"Question 1 of 5"_qs);
    EXPECT_EQ(lookedBack.view.Status, u"Review"_qs) << "a question of the finished game is not to get ready for";
    // The results it was looked back from list what the match asked, whichever question is looked back on.
    EXPECT_EQ(lookedBack.match.QuestionsAsked(), 2);
    lookedBack.Key(0, kAdvance);
    EXPECT_EQ(lookedBack.view.Count, u"Question 2 of 5"_qs);
    EXPECT_EQ(lookedBack.game.CurrentIndex(), 2);
}

// A question is asked once its answering opens, by the teacher or by a student's answer at Get Set, and a match taken
// up again after a kill counts it so, answered or not. Kept while its first question stood at Get Set, the match pulled
// that question in its arena, so that taken up after a kill it came back in the arena counting a question nobody was
// asked, ended naming it and stored a session of it; killed once answering had opened with nobody answering yet, it
// came back having asked nothing, and its end named nothing.
TEST(TugMatch, AMatchTakenUpAgainCountsTheQuestionsItAskedAndNoOther) {
    struct Case {
        const char* Name;
        bool AnsweringOpened;
        TugEnd End;
        QString Header;
    };
    for (const Case& c : {Case{"kept at Get Set and killed in its arena", false, TugEnd::NothingAsked, {}},
                          Case{"killed while nobody had answered yet", true, TugEnd::Draw, u"Question 1 of 3"_qs}}) {
        SCOPED_TRACE(c.Name);
        Match first(TugState(3, 2, 0, 3, 2));
        first.Key(0, kAdvance);  // Get Set
        if (c.AnsweringOpened) {
            first.Key(0, kAdvance);
            ASSERT_EQ(first.match.Step(), TugStep::Answering);
        } else {
            first.End(true);
            ASSERT_EQ(first.match.Step(), TugStep::Arena);
            EXPECT_DOUBLE_EQ(first.match.Rope(), 0);
        }

        Match back(ReadActivityText(WriteActivityText(first.game.State())).Game.value());
        EXPECT_EQ(back.match.Step(), TugStep::Ready) << "back at the question's Get Ready";
        EXPECT_EQ(back.match.QuestionsAsked(), c.AnsweringOpened ? 1 : 0);
        back.End();
        EXPECT_EQ(back.view.Count, c.Header);
        back.Key(0, kAdvance);
        ASSERT_EQ(back.match.Step(), TugStep::Winner);
        EXPECT_EQ(back.view.Ends, std::vector<TugEnd>{c.End});
        EXPECT_EQ(back.game.State().Options.Mode() == GameMode::Recording, c.AnsweringOpened)
            << "a session of what was asked, and of nothing else";
    }
}

// A match whose end was decided, killed on its way to that end or at it, came back in the arena of its last question
// and played on to the next, so that an ended game stored a second session. It comes back to its end, named as before.
TEST(TugMatch, AMatchKilledAtItsEndComesBackToThatEnd) {
    struct Case {
        const char* Name;
        bool Asked;
        TugEnd End;
    };
    for (const Case& c : {Case{"ended after a question, killed in the end's arena", true, TugEnd::Won},
                          Case{"ended with nothing asked, killed at its winner", false, TugEnd::NothingAsked}}) {
        SCOPED_TRACE(c.Name);
        Match first(TugState(3, 2, 0, 3, 2));
        if (c.Asked)
            first.PlayQuestion(2, 0);
        first.End();
        if (!c.Asked)
            first.Key(0, kAdvance);
        ASSERT_EQ(first.match.Step(), c.Asked ? TugStep::Arena : TugStep::Winner);

        Match back(ReadActivityText(WriteActivityText(first.game.State())).Game.value());
        EXPECT_EQ(back.match.Step(), TugStep::Winner);
        EXPECT_TRUE(back.match.IsOver());
        EXPECT_EQ(back.view.Ends, std::vector<TugEnd>{c.End});
        EXPECT_EQ(back.view.Count, c.Asked ? u"Question 1 of 3"_qs : QString());
        EXPECT_EQ(back.view.Board, (std::pair{c.Asked ? 1 : 0, 0})) << "the questions won, as the end names them";
        back.Key(0, kAdvance);
        EXPECT_EQ(back.game.CurrentIndex(), 1) << "no question after it";
        EXPECT_EQ(back.view.Unloads, 1) << "the game closes from its end";
    }
}

// A match played on from a kept lesson whose places came with answers: a place it moves on to takes only this game's
// answers. A student who gave none here kept the old lesson's answer, which pulled the rope and went into the session.
TEST(TugMatch, APlaceMovedOnToTakesOnlyThisGamesAnswers) {
    GameState state = TugState(3, 2, 0, 3, 2);
    for (PlayQuestion& place : state.AsSequence()->Versions[0].Entries)
        for (int keypad = 1; keypad <= 4; ++keypad)
            place.Responses[keypad - 1] = {.Answer = place.Id.Number() % 4 + 1, .Time = 20};  // each one right
    state.AsSequence()->Current = 1;
    Match m(std::move(state));
    EXPECT_EQ(m.match.QuestionsAsked(), 1) << "the place it came back to was answered there";
    m.PlayQuestion(2, 2);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.game.CurrentIndex(), 2);
    ASSERT_EQ(m.match.Step(), TugStep::Ready);
    EXPECT_EQ(m.match.QuestionsAsked(), 1) << "the next place is only read";
    EXPECT_EQ(m.match.PlaceStillOpen(), 0) << "nor is it asked";
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_EQ(m.game.Current()->ResponseOf(keypad).Answer, 0) << "keypad " << keypad << "'s old answer";
    // Only the right side's first player answers, and wrongly: the left side has nothing right to pull with.
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Answering);
    EXPECT_EQ(m.match.PlaceStillOpen(), 2) << "its answers are no result yet";
    m.Key(3, kDigit[m.Wrong()]);
    for (int step = 0; step < 4; ++step)
        m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Arena);
    EXPECT_EQ(m.match.PlaceStillOpen(), 0) << "closed";
    for (const int keypad : {1, 2, 4})
        EXPECT_EQ(m.game.Current()->ResponseOf(keypad).Answer, 0) << "keypad " << keypad;
    EXPECT_DOUBLE_EQ(m.match.Rope(), 0) << "nobody answered right at the second place";
}

/// Three questions in two versions, the second's of other ids (11 to 13), so other right answers; keypads 2 and 4, one
/// a side, answer the second version.
GameState TwoVersionTug() {
    GameState state = TugState(3, 2, 0, 3, 2);
    Sequence& sequence = *state.AsSequence();
    for (int q = 1; q <= 3; ++q)
        sequence.Version(2).Entries.push_back({.Id = QuestionId(10 + q)});
    for (const int keypad : {2, 4})
        state.Slots[keypad - 1].Version = 2;
    return state;
}

/// Keypads answering the place of a version: the left side's first right, the right side's first wrong.
void AnswerAt(GameState& state, int version, int place, int left, int right) {
    PlayQuestion& question = state.AsSequence()->Version(version).Entries[size_t(place - 1)];
    const int correct = question.Id.Number() % 4 + 1;
    question.Responses[size_t(left - 1)] = {.Answer = correct, .Time = 20};
    question.Responses[size_t(right - 1)] = {.Answer = correct % 4 + 1, .Time = -20};
}

// A game kept in an earlier lesson with two versions, each student's answers under his own: where it comes back to a
// place that only the second version answered and showed the answer of, that place was asked. It comes back to its
// review, counts among the questions asked and ends there, and its answers stay where they were given, where the
// shares, the rope and the standings read them. A place it moves on to forgets what any version came with.
TEST(TugMatch, APlaceAskedInAnyVersionCountsAsAskedAndKeepsEachAnswerUnderItsOwnVersion) {
    GameState movedOn = TwoVersionTug();
    AnswerAt(movedOn, 1, 1, 1, 3);
    AnswerAt(movedOn, 2, 2, 2, 4);
    movedOn.AsSequence()->Current = 1;
    Match next(std::move(movedOn));
    next.PlayQuestion(2, 0);
    next.Key(0, kAdvance);
    ASSERT_EQ(next.game.CurrentIndex(), 2);
    EXPECT_EQ(next.match.QuestionsAsked(), 1) << "the next place is only read";
    EXPECT_EQ(next.game.State().AsSequence()->Versions[1].Entries[1].ResponseOf(2).Answer, 0)
        << "the second version's old answer taken back";

    GameState state = TwoVersionTug();
    AnswerAt(state, 1, 1, 1, 3);
    AnswerAt(state, 2, 1, 2, 4);
    AnswerAt(state, 2, 2, 2, 4);
    state.AsSequence()->Version(2).Entries[1].Status = PanelStatus::CorrectMarked();
    state.AsSequence()->Current = 2;
    Match m(ReadActivityText(WriteActivityText(state)).Game.value());
    EXPECT_EQ(m.match.QuestionsAsked(), 2);
    EXPECT_EQ(m.match.Step(), TugStep::Review) << "its answer was shown: it is not asked again";
    m.Key(1, kDigit[m.Correct()]);
    EXPECT_FALSE(m.last.IsActed()) << "answering closed";
    m.Key(0, kAdvance);  // the answer shown
    m.Key(0, kAdvance);  // percentages
    m.Key(0, kAdvance);  // arena
    ASSERT_EQ(m.match.Step(), TugStep::Arena);
    // Each answer counts under the version it was given to: the left side's second player answered both places under
    // the second version alone.
    EXPECT_EQ(m.view.Board, std::make_pair(2, 0)) << "both places won";
    EXPECT_EQ(m.match.Rope(), -0.5);
    EXPECT_EQ(m.match.ResponderPercent(2), 100);
    EXPECT_EQ(m.match.ResponderPercent(4), 0);
    const Sequence& kept = *m.game.State().AsSequence();
    EXPECT_EQ(kept.Versions[1].Entries[1].ResponseOf(2).Answer, kept.Versions[1].Entries[1].Id.Number() % 4 + 1);
    EXPECT_EQ(kept.Versions[0].Entries[1].ResponseOf(2).Answer, 0) << "nor copied to the version on show";
    m.End();
    EXPECT_EQ(m.view.Count, u"Question 2 of 3"_qs) << "the end stays at the place asked";
    m.Key(0, kAdvance);
    EXPECT_EQ(m.view.Winners, std::vector<int>{1});
}
}  // namespace

namespace {

// The holds on the clocks are counted for each reason: the percentages' timed step stands while any is taken, goes on
// for what was left of it once the last is given back, and a hold given back twice changes nothing.
TEST(TugMatch, TheTimedStepsStandWhileAnyHoldIsTaken) {
    Match m(TugState(3, 1, 0, 3, 2));
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    m.Key(1, kDigit[m.Correct()]);
    m.Key(0, kAdvance);  // review
    m.Key(0, kAdvance);  // the answer
    m.Key(0, kAdvance);  // the percentages, for three seconds
    ASSERT_EQ(m.match.Step(), TugStep::Percent);
    m.time.Advance(1000);
    m.match.HoldClocks(ClockHold::TeacherWindow, true);
    m.match.HoldClocks(ClockHold::RespondersLost, true);
    m.time.Advance(60'000);
    EXPECT_EQ(m.match.Step(), TugStep::Percent);
    m.match.HoldClocks(ClockHold::TeacherWindow, false);
    m.match.HoldClocks(ClockHold::TeacherWindow, false);
    EXPECT_TRUE(m.match.ClocksHeld()) << "the responders are still lost";
    m.time.Advance(60'000);
    EXPECT_EQ(m.match.Step(), TugStep::Percent);
    m.match.HoldClocks(ClockHold::RespondersLost, false);
    m.time.Advance(1900);
    EXPECT_EQ(m.match.Step(), TugStep::Percent) << "two seconds were left of it";
    m.time.Advance(200);
    EXPECT_EQ(m.match.Step(), TugStep::Arena);
}

}  // namespace

namespace {

// The teacher's device offered what the match refused: it now asks the match which of the teacher's keys it takes, and
// what it says must be what the press then does, at every step of a question. Where only the screen knows (whether the
// question scrolls, or the status bar has a face further on) the match takes the key and the screen may refuse it.
TEST(TugMatch, WhatTheMatchSaysItTakesIsWhatItTakes) {
    // How each moment is reached from a question's Get Ready.
    enum class Do { Advance, AnswerAll, Down, Enter, PlayQuestion };
    struct Moment {
        const char* Name;
        std::vector<Do> Reach;
        int Questions = 5;
    };
    using enum Do;
    const std::vector<Moment> moments{
        {"ready", {}},
        {"answers shown", {Advance}},
        {"answering", {Advance, Advance}},
        {"all answered", {Advance, Advance, AnswerAll}},
        {"paused", {Advance, Advance, Down}},
        {"review", {Advance, Advance, AnswerAll, Advance}},
        {"answer shown", {Advance, Advance, AnswerAll, Advance, Enter}},
        {"review at the status bar's last face", {Advance, Advance, AnswerAll, Advance, Down, Down}},
        {"arena", {PlayQuestion}},
        {"standings", {PlayQuestion, Advance}, 1},
        {"standings at the status bar's last face", {PlayQuestion, Advance, Down, Down}, 1},
    };
    const auto reach = [](Match& m, const Moment& moment) {
        for (const Do step : moment.Reach) {
            switch (step) {
                case Advance: m.Key(0, kAdvance); break;
                case AnswerAll:
                    for (int keypad = 1; keypad <= 4; ++keypad)
                        m.Key(keypad, kDigit[m.Correct()]);
                    break;
                case Down: m.Key(0, ResponderKey::Down); break;
                case Enter: m.Key(0, ResponderKey::Enter); break;
                case PlayQuestion: m.PlayQuestion(2, 1); break;
            }
        }
    };
    for (const Moment& moment : moments) {
        for (const ResponderKey key :
             {ResponderKey::Right, ResponderKey::Enter, ResponderKey::Down, ResponderKey::Up, ResponderKey::Minus,
              ResponderKey::Key1, ResponderKey::Clear, ResponderKey::Question, ResponderKey::UpperLeft}) {
            SCOPED_TRACE(std::string(moment.Name) + ", key " + std::to_string(static_cast<int>(key)));
            auto m = std::make_unique<Match>(TugState(moment.Questions, 2, 0, 10, 2));
            m->view.TopPlayers = true;
            reach(*m, moment);
            const QString refusal = m->match.TeacherKeyRefusal(key);
            m->Key(0, key);
            EXPECT_EQ(m->last.IsActed(), refusal.isEmpty()) << m->last.Reason().toStdString();
            if (!refusal.isEmpty()) {
                EXPECT_EQ(m->last.Reason(), refusal);
            }
        }
    }
}

}  // namespace

namespace {

// The teacher's end once the last question's standings show goes on to the winner, as his Advance would: the arena
// of a question pulled already is not shown again, and the top players are not asked for a second time.
TEST(TugMatch, AGameEndedAtItsStandingsGoesOnToItsWinner) {
    Match m(TugState(2, 1, 0, 2, 3));
    m.view.TopPlayers = true;
    m.PlayQuestion(1, 0);
    m.Key(0, kAdvance);
    m.PlayQuestion(1, 0);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Standings);
    ASSERT_EQ(m.view.TopPlayersAsked, 1);
    const std::size_t pulls = m.view.Pulls.size();
    const double rope = m.match.Rope();
    m.End();
    EXPECT_TRUE(m.last.IsActed());
    EXPECT_EQ(m.match.Step(), TugStep::Winner);
    EXPECT_EQ(m.view.Pulls.size(), pulls);
    EXPECT_DOUBLE_EQ(m.match.Rope(), rope);
    m.Key(0, kAdvance);
    EXPECT_EQ(m.view.TopPlayersAsked, 1);
    EXPECT_EQ(m.view.Winners, std::vector<int>{1});
    EXPECT_EQ(m.game.State().Options.Mode(), GameMode::Recording);
    EXPECT_EQ(m.view.Unloads, 1);
}

}  // namespace

namespace {

// Ended at the Get Ready of the first impromptu question, which was only read, the game shows the teacher's question
// asked last through its end; ended at a later one, the impromptu question asked before it.
TEST(TugMatch, AGameEndedAtAnImpromptuQuestionOnlyReadShowsTheLastQuestionAsked) {
    for (const bool oneAsked : {false, true}) {
        SCOPED_TRACE(oneAsked ? "one asked before" : "none asked before");
        ImpromptuMatch played({50, 51});
        Match& m = played.m;
        if (oneAsked) {
            m.PlayQuestion(2, 0);
            m.Key(0, kAdvance);
        }
        m.Key(0, kAdvance);  // every answer on show, and nobody asked yet
        ASSERT_EQ(m.match.Step(), TugStep::Ready);
        m.End();
        const QString last = oneAsked ? u"Impromptu Question"_qs : u"Question 1 of 3"_qs;
        EXPECT_EQ(m.view.Count, last);
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Winner);
        EXPECT_EQ(m.view.Count, last);
    }
}

// An impromptu question that the teacher keeps out of the game is no question of its session: a game that asked
// nothing else records none and opens no statistics, though the class saw the rope pulled, and its end names the side
// whose pull scored.
TEST(TugMatch, AGameThatAskedOnlyAnImpromptuQuestionKeptOutOfItRecordsNoSession) {
    Match m(TugState(3, 2, 0, 10, 1));
    QStringList opened;
    m.view.Opened = [&opened](const QString& window) { opened << window; };
    ImpromptuCalls calls;
    calls.ChooseFromBank = [] { return std::vector<PlayQuestion>{{.Id = QuestionId(50)}}; };
    calls.AskInclude = [] { return 0; };
    calls.ModeChanged = [&m](int) { m.match.ImpromptuModeChanged(); };
    ImpromptuQuestions impromptu(m.game, std::move(calls));
    m.match.SetImpromptu(&impromptu);
    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    ASSERT_EQ(m.game.Current()->Id.Number(), 50);
    m.Key(0, kAdvance);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Answering);
    m.Key(3, kDigit[m.Correct()]);
    m.Key(4, kDigit[m.Correct()]);
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Review);
    m.End();
    m.Key(0, kAdvance);
    ASSERT_EQ(m.match.Step(), TugStep::Winner);
    EXPECT_EQ(m.view.Winners, std::vector<int>{2});
    EXPECT_NE(m.game.Option(Opt::GameMode), 2) << "a session of nothing is recorded";
    m.Key(0, kAdvance);
    EXPECT_FALSE(opened.contains(u"statistics"_qs));
    m.match.SetImpromptu(nullptr);
}

// An impromptu question whose answering the end cuts short, by the teacher or by the game's time limit, pulled the
// rope with the class's answers: it joins the game with those answers, as its review would have had it join, so that
// the session keeps what the end counted.
TEST(TugMatch, AnImpromptuQuestionCutShortByTheEndJoinsTheGameWithItsAnswers) {
    enum class Cut { Answering, Paused, Kept, TimeUp };
    for (const Cut cut : {Cut::Answering, Cut::Paused, Cut::Kept, Cut::TimeUp}) {
        SCOPED_TRACE(static_cast<int>(cut));
        ImpromptuMatch played({50}, TugState(3, 2, cut == Cut::TimeUp ? 1 : 0, cut == Cut::TimeUp ? 1 : 10, 4));
        Match& m = played.m;
        ASSERT_EQ(m.game.Current()->Id.Number(), 50);
        m.Key(0, kAdvance);
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Answering);
        m.Key(1, kDigit[m.Correct()]);
        m.Key(2, kDigit[m.Correct()]);
        if (cut == Cut::Paused)
            m.Key(0, ResponderKey::Down);
        if (cut == Cut::TimeUp)
            m.time.Advance(60'000);
        else
            m.End(cut == Cut::Kept);
        ASSERT_EQ(m.match.Step(), TugStep::Arena);
        EXPECT_DOUBLE_EQ(m.match.Rope(), -0.5) << "the question pulled the rope";
        std::vector<int> ids;
        for (const PlayQuestion& question : m.game.State().AsSequence()->Versions[0].Entries)
            ids.push_back(question.Id.Number());
        EXPECT_EQ(ids, (std::vector<int>{1, 50, 2, 3}));
        const PlayQuestion& joined = m.game.State().AsSequence()->Versions[0].Entries[1];
        EXPECT_EQ(joined.ResponseOf(1).Answer, 50 % 4 + 1);
        EXPECT_EQ(joined.ResponseOf(2).Answer, 50 % 4 + 1);
        EXPECT_EQ(std::get<TugPlay>(m.game.State().Play).Pulled, 2) << "kept as pulled at its place";
        EXPECT_EQ(m.view.Status, QString()) << "its answering had no review";
    }
}

// The box that asks whether the teacher's own question counts stands over a question that has closed, whether its
// review or the end closed it: the class and its devices have been told, no clock of the question runs on beneath the
// box, no answer is taken under it, and what the rope pulls is what the game keeps.
TEST(TugMatch, TheTeachersOwnQuestionClosesBeforeHeIsAskedWhetherItCounts) {
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended by the teacher" : "reviewed");
        GameState state = TugState(3, 2, 0, 10, 4);
        state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        std::function<void()> underTheBox;
        ImpromptuMatch played({50}, std::move(state), [&underTheBox] {
            underTheBox();
            return 1;
        });
        Match& m = played.m;
        std::vector<TugStep> told;
        QObject::connect(&m.match, &TugMatch::StepChanged, [&told](TugStep step) { told.push_back(step); });
        ASSERT_EQ(m.game.Current()->Id.Number(), 50);
        m.Key(0, kAdvance);
        m.Key(0, kAdvance);
        ASSERT_EQ(m.match.Step(), TugStep::Answering);
        const int correct = m.Correct();
        m.Key(1, kDigit[correct]);
        bool asked = false;
        underTheBox = [&] {
            asked = true;
            EXPECT_NE(m.match.Step(), TugStep::Answering);
            EXPECT_EQ(told.back(), TugStep::Review) << "the devices are told that answering closed";
            EXPECT_TRUE(m.match.QuestionClock().Paused());
            m.Key(3, kDigit[correct]);
            EXPECT_TRUE(m.last.IsRefused()) << "an answer under the box";
            // The kit holds the clocks under the box; past them, nothing of the match's own runs on either.
            m.time.Advance(60'000);
            EXPECT_EQ(told.back(), TugStep::Review);
            EXPECT_NE(m.game.Current()->Status, PanelStatus::CorrectMarked());
        };
        if (ended)
            m.End();
        else
            m.Key(0, kAdvance);
        ASSERT_TRUE(asked);
        EXPECT_EQ(m.match.Step(), ended ? TugStep::Arena : TugStep::Review);
        const PlayQuestion& joined = m.game.State().AsSequence()->Versions[0].Entries[1];
        EXPECT_EQ(joined.Id.Number(), 50);
        EXPECT_EQ(joined.ResponseOf(1).Answer, correct);
        EXPECT_EQ(joined.ResponseOf(3).Answer, 0);
        if (ended) {
            EXPECT_DOUBLE_EQ(m.match.Rope(), -0.5) << "the left side won both questions";
        } else {
            // The review's own clock runs from the teacher's answer.
            m.time.Advance(5000);
            EXPECT_EQ(m.game.Current()->Status, PanelStatus::CorrectMarked());
        }
    }
}

}  // namespace

namespace {

// A match taken up again after a kill, or kept and reopened, stands where it came back until the teacher goes on: the
// question's reading clock and the match's own time stand, as the class is not yet looking. One started afresh, or
// back from a late sign-in, runs on as before.
TEST(TugMatch, AMatchTakenUpAgainStandsUntilTheTeacherGoesOn) {
    struct Case {
        const char* Name;
        int Current;
        GameMode Mode;
        bool Stands;
    };
    for (const Case& test : {Case{"taken up at its Get Ready", 2, GameMode::InPlay, true},
                             Case{"started afresh", 0, GameMode::InPlay, false},
                             Case{"back from a late sign-in", 2, GameMode::LateSignIn, false}}) {
        SCOPED_TRACE(test.Name);
        GameState state = TugState(10, 1, 1, 2, 2);  // two minutes
        state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(test.Mode)));
        state.AsSequence()->Current = test.Current;
        Match m(state);
        ASSERT_EQ(m.match.Step(), TugStep::Ready);
        const int reading = m.match.QuestionClock().Value();
        m.time.Advance(2000);
        EXPECT_EQ(m.match.TimeLimit().Value() == 120, test.Stands) << "the match's time";
        EXPECT_EQ(m.match.QuestionClock().Value() == reading, test.Stands) << "the reading clock";
        if (!test.Stands)
            continue;
        m.Key(0, ResponderKey::Question);  // the teacher's menu does not take the class back
        m.time.Advance(2000);
        EXPECT_EQ(m.match.TimeLimit().Value(), 120);
        m.Key(0, ResponderKey::Down);  // anything else to the game does, acted on or not
        m.time.Advance(2000);
        EXPECT_EQ(m.match.TimeLimit().Value(), 118);
    }
}

}  // namespace
