#pragma once

#include <QCoreApplication>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "game/board/board_play.h"
#include "game/board/status_texts.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"
#include "support/game_fixture.h"

/// Questions of four answers whose correct one is the place (id mod 4) + 1; free-response ones are listed, with none to
/// choose from, or with one, the answer expected, where also listed in `OneChoice`.
class FakeQuestions final : public GameQuestions {
public:
    [[nodiscard]] int AnswerCount(const PlayQuestion& question, int) const override {
        if (IsFreeResponse(question))
            return OneChoice.contains(question.Id.Number()) ? 1 : 0;
        return 4;
    }
    [[nodiscard]] int CorrectAnswer(const PlayQuestion& question) const override {
        if (IsFreeResponse(question))
            return OneChoice.contains(question.Id.Number()) ? 1 : 10;
        return question.Id.Number() % 4 + 1;
    }
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& question) const override {
        return FreeResponse.contains(question.Id.Number());
    }
    [[nodiscard]] bool HasAnswerPictures(const PlayQuestion&) const override { return false; }
    [[nodiscard]] SpokenQuestion Spoken(const PlayQuestion&) const override {
        return {u"Which?"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, false};
    }
    [[nodiscard]] ReadingTimes TimesOf(const PlayQuestion&, const GameOptions&) const override { return Times; }

    std::set<int> FreeResponse;
    std::set<int> OneChoice;
    ReadingTimes Times{5, 5, 2};
};

/// Keeps what the engine last showed, and answers its questions as the test says.
class RecordingView final : public BoardView {
public:
    void ChangeScreen(const ScreenChange& change) override { Changes.push_back(change); }
    void ShowQuestStatus(const QString& text, const QColor& back, const QColor&, bool) override {
        Status = text;
        StatusColour = back;
    }
    void ShowBuzzInStatus(int seconds) override { Status = BuzzInStatusText(seconds, 0, 0).Text; }
    void ShowChooseStatus(int) override { Status = u"(choose)"_qs; }
    void ShowContinue(const QString& caption) override { Continue = caption; }
    void TellServerResponders(ServerStep step) override { ServerSteps.push_back(step); }
    void ShowGameOver() override { ++GameOvers; }
    void ShowPaused(const QString& text) override { Paused = text; }
    void ShowPauseAction(const QString& caption, bool works) override {
        PauseButton = caption;
        PauseButtonWorks = works;
    }
    void ShowPauseButton(bool shown) override { PauseButtonShown = shown; }
    void ShowBonus(bool shown) override { Bonus = shown; }
    void ShowQuestion(PanelStatus status, int answers) override {
        Shown = status;
        ShownAnswers = answers;
    }
    void HighlightAnswer(int answer, const QColor& colour) override { Highlights.push_back({answer, colour}); }
    void ShowTeamLocked(int team, bool locked) override { Locked[team] = locked; }
    void ShowStudentInput(int keypad, int response, int) override { Inputs.push_back({keypad, response}); }
    bool Confirm(const QString& text) override {
        Questions.push_back(text);
        if (WhileAsking)
            WhileAsking();
        return ConfirmAnswer;
    }
    void OpenTeacherMenu() override {
        ++Menus;
        if (MenuChoice)
            MenuChoice();
    }
    void RewordConfirm(const QString& question) override { Reworded.push_back(question); }
    QString RequestClose() override {
        ++CloseRequests;
        return {};
    }
    void WriteAutosave() override { ++Autosaves; }
    void ShowScoreAdjust(bool shown, int team, const QString& text) override {
        Adjusting = shown;
        AdjustTeam = team;
        AdjustText = text;
    }
    void TeacherWindowBeside(bool shown) override {
        if (Beside)
            Beside(shown);
    }
    void Beep() override { ++Beeps; }
    void ShowScoreAdjustNote(int, const QString& note) override { AdjustNote = note; }
    void ShowReadingClockPicture() override { ++ReadingClockPictures; }
    void ShowQuestionClock(bool shown) override { QuestionClock = shown; }
    bool PlayAnimation(BoardAnimation kind, int team, bool) override {
        Animations.push_back({kind, team});
        if (OnAnimation)
            OnAnimation(kind);
        return false;
    }

    struct Highlight {
        int Answer;
        QColor Colour;
    };
    /// What the teacher chooses from the menu.
    std::function<void()> MenuChoice;
    /// What holds the clocks for the adjuster, as the program's screen kit does.
    std::function<void(bool)> Beside;
    /// What an animation does as it starts, such as closing the input gate as the screen's do.
    std::function<void(BoardAnimation)> OnAnimation;
    /// What the class does while a question of Confirm's stands.
    std::function<void()> WhileAsking;
    std::vector<ScreenChange> Changes;
    std::vector<ServerStep> ServerSteps;
    int GameOvers = 0;
    std::vector<Highlight> Highlights;
    std::vector<std::pair<int, int>> Inputs;
    std::vector<std::pair<BoardAnimation, int>> Animations;
    std::map<int, bool> Locked;
    QStringList Questions;
    /// Each new wording of the question that stands, in turn.
    QStringList Reworded;
    QString Status, Continue, Paused, AdjustText, AdjustNote, PauseButton;
    QColor StatusColour;
    std::optional<PanelStatus> Shown;
    int ShownAnswers = 0, Menus = 0, CloseRequests = 0, Autosaves = 0, Beeps = 0, AdjustTeam = 0,
        ReadingClockPictures = 0;
    bool Bonus = false, ConfirmAnswer = false, Adjusting = false, QuestionClock = false, PauseButtonWorks = true,
         PauseButtonShown = false;
};

/// A board of `columns` full categories, question ids 1 upwards column by column, with `teams` teams of `perTeam`
/// keypads each (team t holds keypads from (t - 1) x perTeam + 1), keyboard buzzers "1", "2", ... and students on
/// every keypad, alternately on versions 1 and 2.
inline GameState BoardGameState(ActivityKind kind, int teams, int perTeam = 2, int columns = 5) {
    GameState state(kind);
    Board board;
    for (int c = 0; c < columns; ++c) {
        board.Columns[c].Title = u"Topic %1"_qs.arg(c + 1);
        for (int r = 0; r < 5; ++r)
            board.Columns[c].Slots[r].Question.Id = QuestionId(c * 5 + r + 1);
    }
    state.Content = board;
    for (int t = 1; t <= teams; ++t) {
        Team team;
        team.Token = t;
        team.BuzzerKey = u'0' + t;
        for (int k = 1; k <= perTeam; ++k) {
            const int keypad = (t - 1) * perTeam + k;
            team.Keypads.push_back(keypad);
            state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
            state.Slots[keypad - 1].Version = keypad % 2 + 1;
        }
        state.Teams.push_back(team);
    }
    state.Options.Set(Opt::GameMode, OptionValue::Integer(1));
    state.Options.Set(Opt::WrongAnswerPenalty, OptionValue::Integer(100));
    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    state.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
    state.Options.Set(Opt::HumanTeams, OptionValue::Integer(teams));
    return state;
}

/// An engine over a game, with a driven clock and a view that records.
class BoardTest {
public:
    explicit BoardTest(GameState state, std::uint64_t seed = 7)
        : random(seed), game(std::make_unique<Game>(std::move(state))) {
        Make();
    }

    void Make() {
        engine = std::make_unique<BoardPlay>(BoardPlay::Services{.Played = *game,
                                                                 .View = view,
                                                                 .Questions = questions,
                                                                 .Time = fixture.Scheduler(),
                                                                 .Sound = fixture.Workspace().Sound,
                                                                 .Input = fixture.Workspace().Input,
                                                                 .Random = random,
                                                                 .TeacherKeypad = [this] { return teacher; }});
        view.Beside = [this](bool shown) { engine->HoldClocks(ClockHold::TeacherWindow, shown); };
    }

    /// Lets the screen changes run out, so that keys are taken again.
    void Settle(qint64 milliseconds = 1000) { fixture.Scheduler().Advance(milliseconds); }
    /// A teacher's key, after the screen has settled; false when it was held back.
    bool Teacher(ResponderKey key) {
        Settle();
        return !engine->HandleKey(PressSource::Responder, teacher, key).IsHeld();
    }
    /// A keyboard key (a virtual-key code), after the screen has settled.
    bool Keyboard(int code) {
        Settle();
        return !engine->HandleKey(PressSource::Keyboard, 0, KeyboardKey{code}).IsHeld();
    }
    /// A responder press, after the screen has settled; buzzes are settled on the next pass.
    void Press(int keypad, ResponderKey key, quint32 time = 0) {
        Settle();
        std::ignore = engine->TakePress({.Keypad = keypad, .Key = key, .Time = time});
        fixture.Scheduler().RunDue();
    }
    /// Opens a slot and advances to where buzzing (or answering) is open.
    void OpenToBuzzIn(int column, int row) {
        Settle();
        engine->ChooseSlot(column, row);
        while (engine->Stage() == BoardStage::GetReady || engine->Stage() == BoardStage::GetSet ||
               engine->IsBonusShowing()) {
            if (engine->IsBonusShowing())
                Settle(4000);
            else
                Teacher(ResponderKey::Right);
        }
    }
    [[nodiscard]] int Score(int team) const { return game->State().Teams[team - 1].Score; }
    [[nodiscard]] const BoardSlot& SlotAt(int column, int row) const {
        return game->State().AsBoard()->Columns[column - 1].Slots[row - 1];
    }

    GameFixture fixture;
    RandomSource random;
    std::unique_ptr<Game> game;
    FakeQuestions questions;
    RecordingView view;
    int teacher = 0;
    std::unique_ptr<BoardPlay> engine;
};

inline void PrintTo(BoardStage stage, std::ostream* out) {
    *out << "stage " << static_cast<int>(stage);
}
