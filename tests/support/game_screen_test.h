#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/board/board_questions.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/program/ui/quovlet_screens.h"
#include "platform/widgets/window_stack.h"
#include "support/game_fixture.h"
#include "support/windows.h"

/// What the tests of a game's screen share: a workspace on the sample course, the screen started on a game, and the
/// screen's calls that go on and show the teacher's menu, noted here.
template <typename GameScreen>
class GameScreenTest : public testing::Test {
protected:
    void SetUp() override { workspace_.OpenCourseOf(fixture_.Installation().Course().Record()); }

    /// Calls that note where the screen goes on and each menu it shows, answering each with `menuChoice_`.
    typename GameScreen::Calls NotingCalls() {
        typename GameScreen::Calls calls;
        calls.Next = [this](Screen next) { next_.push_back(next); };
        calls.ShowMenu = [this](const std::vector<QMenuItem>& items) {
            menus_.push_back(items);
            return menuChoice_;
        };
        return calls;
    }

    /// Starts the screen on `game` in a window of 1024 by 768, its questions from the course's bank.
    GameScreen& StartScreen(GameState game, typename GameScreen::Calls calls) {
        workspace_.CurrentGame = std::make_unique<Game>(std::move(game));
        // As the flow does for every game's screen.
        workspace_.Sound.Bind(*workspace_.CurrentGame, false);
        screen_ = std::make_unique<GameScreen>(
            workspace_,
            [this](RandomSource& random) -> std::unique_ptr<BoardQuestions> {
                return std::make_unique<BankBoardQuestions>(*workspace_.Course(), random);
            },
            std::move(calls));
        screen_->resize(1024, 768);
        ShowWindow(*screen_);
        screen_->Start();
        return *screen_;
    }

    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    DrivenScheduler& time_ = fixture_.Scheduler();
    std::unique_ptr<GameScreen> screen_;
    std::vector<Screen> next_;
    std::vector<std::vector<QMenuItem>> menus_;
    int menuChoice_ = 0;
};

/// The program's own way into the workspace's game: its screens over a host window, with where it goes on noted.
class ProgramPlay {
public:
    explicit ProgramPlay(GameWorkspace& workspace) : host(workspace.Colors), screens_(QuovletScreens(host, windows_)) {
        screens_.Play(workspace, [this](Screen next) { chosen.push_back(next); });
        ShowWindow(host);
    }

    /// The game's screen that the host shows, or null.
    template <typename GameScreen>
    [[nodiscard]] GameScreen* Shown() const {
        return host.findChild<GameScreen*>();
    }

    ScreenHost host;
    std::vector<Screen> chosen;

private:
    WindowStack windows_;
    Screens screens_;
};
