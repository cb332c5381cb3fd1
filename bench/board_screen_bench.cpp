#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include <chrono>

#include "game/board/ui/board_screen.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "measure.h"
#include "support/game_fixture.h"

// How long one frame of the board's screen changes takes at 1920 by 1080, painting included: the set-up of a change
// and each step after it must fit in a frame of 16 ms for the motion to be smooth. A frame is the time from the
// change's start (or its step's tick) to the end of its paint, on the offscreen platform, the whole window painted
// (as `grab` does, into one picture kept for the purpose, so that the measure's own memory is not counted). The board
// comes up as the program shows it, a page of the program's window, which stands on the screen with the page before
// it. It is painted once before the first change, as a class sees it before a slot is chosen; that first paint is
// reported apart, and so is the board's start before it, while the page before the board still stands.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    GameState game(ActivityKind::TeamBoard);
    game.Options.Set(Opt::InputDevice, OptionValue::Integer(1));
    for (int t = 1; t <= 5; ++t)
        game.Teams.push_back({.Token = t});
    for (int c = 0; c < 5; ++c) {
        game.AsBoard()->Columns.at(c).Title = u"Category %1"_qs.arg(c + 1);
        for (int r = 0; r < 5; ++r)
            game.AsBoard()->Columns.at(c).Slots.at(r).Question.Id = QuestionId(101 + c * 5 + r);
    }
    workspace.CurrentGame = std::make_unique<Game>(std::move(game));
    // The program's window, showing the page that comes before the board, as the class has seen it.
    ScreenHost host(workspace.Colors);
    host.resize(1920, 1080);
    host.ShowPage(new QLabel(u"Team Tokens"_qs));
    host.show();
    QCoreApplication::processEvents();
    QPixmap picture(host.size());
    host.render(&picture);
    auto* board = new BoardScreen(workspace,
                                  [&](RandomSource& random) -> std::unique_ptr<GameQuestions> {
                                      return std::make_unique<BankGameQuestions>(*workspace.Course(), random);
                                  },
                                  {});
    // The board starts while the page before it still stands on the screen: what it makes ahead of its first paint
    // is counted here.
    const auto started = std::chrono::steady_clock::now();
    host.ShowPage(board);
    BoardScreen& screen = *board;
    screen.Start();
    Report("board_screen_start_1920x1080",
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), "ms");
    DrivenScheduler& time = fixture.Scheduler();
    time.Advance(3000);
    // The class sees the board before any change starts: its first paint, the page before it giving way to the board,
    // is no change's, and is reported on its own.
    const auto shown = std::chrono::steady_clock::now();
    QCoreApplication::processEvents();
    screen.render(&picture);
    Report("board_screen_first_paint_1920x1080",
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shown).count(), "ms");

    std::vector<double> setUps;
    std::vector<double> steps;
    const auto frame = [&](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        screen.render(&picture);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int run = 0; run < Sized(9, 2); ++run) {
        const bool toQuestion = run % 2 == 0;
        const ScreenChange change = toQuestion ? ScreenChange{.Flags = kScreenSlotChosen,
                                                              .New = BoardPanel::Question,
                                                              .Column = 2,
                                                              .Row = 3,
                                                              .Value = u"300"_qs,
                                                              .Bottom = BottomStrip::Status}
                                               : ScreenChange{.Flags = kScreenBackToBoard | ScreenCountScore,
                                                              .New = BoardPanel::Board,
                                                              .Team = 2,
                                                              .FromScore = 0,
                                                              .ToScore = 300,
                                                              .Bottom = BottomStrip::None};
        setUps.push_back(frame([&] { screen.ChangeScreen(change); }));
        for (int step = 0; step < 64 && screen.IsChanging(); ++step)
            steps.push_back(frame([&] { time.Advance(16); }));
    }
    std::sort(setUps.begin(), setUps.end());
    std::sort(steps.begin(), steps.end());
    Report("board_screen_change_set_up_frame_1920x1080", setUps[setUps.size() / 2], "ms");
    Report("board_screen_change_set_up_frame_worst_1920x1080", setUps.back(), "ms");
    Report("board_screen_change_step_frame_median_1920x1080", steps[steps.size() / 2], "ms");
    Report("board_screen_change_step_frame_p95_1920x1080", steps[steps.size() * 95 / 100], "ms");
    Report("board_screen_change_step_frame_worst_1920x1080", steps.back(), "ms");
    return 0;
}
