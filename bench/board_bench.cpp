// The board game under a full class: 49 buzz-ins arriving in one pass, settled by their press times; the engine's
// share of a change of screen (choosing a slot, returning to the board); and, on the real window offscreen, choosing a
// slot with its question loaded, and each frame of the change that follows, at 1920 by 1080: a frame is the time from
// its tick to the end of its paint, the whole window painted (as `grab` does, into one picture kept for the purpose,
// so that the measure's own memory is not counted). The board is a page of the program's window, as the program
// shows it. Last, a second of a graded question's running answer clock, with the game kept at it for a resume.

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <random>

#include "game/board/board_fixture.h"
#include "game/board/ui/board_screen.h"
#include "game/flow/autosave.h"
#include "game/flow/ui/screen_host.h"
#include "measure.h"

namespace {

using Watch = std::chrono::steady_clock;

double Since(Watch::time_point start) {
    return std::chrono::duration<double, std::milli>(Watch::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    std::mt19937 shuffle(5);
    std::vector<double> buzzes, choices, returns;
    int wrongWinners = 0;
    for (int game = 0; game < Sized(4, 1); ++game) {
        BoardTest t(BoardGameState(ActivityKind::TeamBoard, 7, 7));
        t.engine->Start(BoardPlay::Opening::New);
        for (int slot = 0; slot < Sized(25, 2); ++slot) {
            t.Settle();
            auto start = Watch::now();
            t.engine->ChooseSlot(slot / 5 + 1, slot % 5 + 1);
            choices.push_back(Since(start));
            while (t.engine->Stage() != BoardStage::BuzzIn)
                t.Teacher(ResponderKey::Right);
            t.Settle();
            std::vector<AnswerPress> presses;
            for (int keypad = 1; keypad <= 49; ++keypad)
                presses.push_back({.Keypad = keypad, .Key = ResponderKey::Enter, .Time = quint32(shuffle() % 100000)});
            std::shuffle(presses.begin(), presses.end(), shuffle);
            const AnswerPress first = *std::min_element(presses.begin(), presses.end(),
                                                        [](const auto& a, const auto& b) { return a.Time < b.Time; });
            start = Watch::now();
            for (const AnswerPress& press : presses)
                std::ignore = t.engine->TakePress(press);  // Buzzes; the winner is checked below.
            t.fixture.Scheduler().RunDue();
            buzzes.push_back(Since(start));
            wrongWinners += t.engine->Turn() != t.game->State().TeamOfKeypad(first.Keypad);
            t.Teacher(ResponderKey::Right);  // No answer.
            while (t.engine->Stage() != BoardStage::Done)
                t.Teacher(ResponderKey::Right);
            t.Settle();
            start = Watch::now();
            std::ignore = t.engine->HandleKey(PressSource::Responder, 0, ResponderKey::Right);
            returns.push_back(Since(start));
        }
    }
    // The real window: a slot chosen, and the frames of the second that the change takes.
    std::vector<double> screenChoices, frames;
    {
        GameFixture fixture;
        GameWorkspace& workspace = fixture.Workspace();
        workspace.OpenCourseOf(fixture.Installation().Course().Record());
        GameState state = BoardGameState(ActivityKind::TeamBoard, 4, 2);
        // Timed without clocks, so that ending a question asks nothing.
        state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        for (const Opt option :
             {Opt::ChoosingSeconds, Opt::BuzzInSeconds, Opt::BuzzedInSeconds, Opt::ReviewSeconds, Opt::ReadingSpeed})
            state.Options.Set(option, OptionValue::Integer(0));
        for (Category& column : state.AsBoard()->Columns)
            for (BoardSlot& slot : column.Slots)
                slot.Question.Id = QuestionId(slot.Question.Id.Number() + 100);
        workspace.CurrentGame = std::make_unique<Game>(std::move(state));
        ScreenHost host(workspace.Colors);
        host.resize(1920, 1080);
        host.show();
        QPixmap picture(host.size());
        picture.fill(Qt::black);
        auto* board = new BoardScreen(workspace,
                                      [&workspace](RandomSource& random) {
                                          return std::make_unique<BankGameQuestions>(*workspace.Course(), random);
                                      },
                                      {});
        host.ShowPage(board);
        BoardScreen& screen = *board;
        screen.Start();
        for (int slot = 0; slot < Sized(25, 3); ++slot) {
            fixture.Scheduler().Advance(2000);
            QCoreApplication::processEvents();
            auto start = Watch::now();
            screen.Play().ChooseSlot(slot / 5 + 1, slot % 5 + 1);
            screenChoices.push_back(Since(start));
            for (int step = 0; step < Sized(60, 5); ++step) {
                start = Watch::now();
                fixture.Scheduler().Advance(16);
                QCoreApplication::processEvents();
                screen.render(&picture);
                frames.push_back(Since(start));
            }
            fixture.Scheduler().Advance(2000);
            std::ignore = screen.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
            std::ignore = screen.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
            fixture.Scheduler().Advance(2000);
            std::ignore = screen.Play().HandleKey(PressSource::Responder, 0,
                                                  ResponderKey::Right);  // No buzz-in: closed at once.
            fixture.Scheduler().Advance(2000);
            std::ignore = screen.Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
        }
    }
    // A graded question's answer clock running over a class of 49 that has answered, as the program keeps the game for
    // a resume after a crash: at each whole second the time left is written with the game, which is what a second of
    // the clock costs the class beyond its tick.
    std::vector<double> keptSeconds;
    {
        BoardTest t(BoardGameState(ActivityKind::GradedBoard, 7, 7));
        t.game->SetOption(Opt::AnswerSeconds, OptionValue::Integer(60));
        AutosaveKeeper& keeper = t.fixture.Workspace().Autosave;
        keeper.Watch(*t.game);
        t.engine->Start(BoardPlay::Opening::New);
        t.OpenToBuzzIn(1, 1);
        for (int keypad = 1; keypad <= 49; ++keypad)
            std::ignore = t.engine->TakePress({.Keypad = keypad, .Key = ResponderKey::Key2});  // Answers; not checked.
        QCoreApplication::processEvents();
        for (int second = 0; second < Sized(40, 2); ++second) {
            const auto start = Watch::now();
            t.fixture.Scheduler().Advance(1000);
            QCoreApplication::processEvents();
            keptSeconds.push_back(Since(start));
        }
        if (t.game->State().AsBoard()->ClockLeft <= 0)
            std::abort();
        keeper.Discard();
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const auto worst = [](const std::vector<double>& values) {
        return *std::max_element(values.begin(), values.end());
    };
    Report("board_49_buzzins_median", median(buzzes), "ms");
    Report("board_49_buzzins_worst", worst(buzzes), "ms");
    Report("board_buzzins_not_to_the_earliest_press", wrongWinners, "of 100");
    Report("board_slot_chosen_median", median(choices), "ms");
    Report("board_slot_chosen_worst", worst(choices), "ms");
    Report("board_back_to_board_median", median(returns), "ms");
    Report("board_back_to_board_worst", worst(returns), "ms");
    Report("board_window_first_slot_chosen", screenChoices.front(), "ms");
    screenChoices.erase(screenChoices.begin());
    Report("board_window_slot_chosen_median", median(screenChoices), "ms");
    Report("board_window_slot_chosen_worst", worst(screenChoices), "ms");
    Report("board_window_frame_median", median(frames), "ms");
    Report("board_window_frame_worst", worst(frames), "ms");
    Report("board_answer_clock_second_kept_median", median(keptSeconds), "ms");
    Report("board_answer_clock_second_kept_worst", worst(keptSeconds), "ms");
    return wrongWinners == 0 ? 0 : 1;
}
