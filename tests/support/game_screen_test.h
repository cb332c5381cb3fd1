#pragma once

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/ui/message_window.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/storage/activity_text.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_settings.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/message_box_presses.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/teachers_windows.h"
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
        // A screen started before goes first, as it holds the game that this one replaces.
        screen_.reset();
        workspace_.CurrentGame = std::make_unique<Game>(std::move(game));
        // As the flow does for every game's screen.
        workspace_.Sound.Bind(*workspace_.CurrentGame, false);
        screen_ = std::make_unique<GameScreen>(
            workspace_,
            [this](RandomSource& random) -> std::unique_ptr<GameQuestions> {
                return std::make_unique<BankGameQuestions>(*workspace_.Course(), random);
            },
            std::move(calls));
        screen_->resize(1024, 768);
        ShowWindow(*screen_);
        // The screen takes the hub's presses, the keyboard's among them, as the program's window on top.
        fixture_.Hub().SetTop(screen_.get());
        screen_->Start();
        return *screen_;
    }

    /// As in the program, until the guard returned goes: the teacher's message boxes stand on `windows`' stack over the
    /// screen, the hub giving the students' presses made under them to the screen, and the screen kit holds the game's
    /// clocks while any window stands there, or beside the screen as the screen tells it. The screen must be started.
    [[nodiscard]] auto AsInTheProgram(TeachersWindows& windows) {
        kitHost_ = std::make_unique<ScreenHost>(workspace_.Colors);
        GameScreenKit(*kitHost_, windows.Stack, workspace_, nullptr).HoldClocks(screen_->Hooks(), *screen_);
        MessageWindow::SetPresenter([&windows](MessageWindow& box) {
            new MessageBoxPresses(box, [] { return 0; });
            windows.Stack.Run(box, WindowStack::Beneath::Disable);
        });
        return qScopeGuard([this] {
            MessageWindow::SetPresenter({});
            // A hold that goes as the program is back in its loop goes before the stack that took it.
            QCoreApplication::sendPostedEvents();
            if (screen_)
                screen_->Hooks().TeacherWindowBeside = {};
        });
    }

    /// A teacher's menu that stands on `windows`' stack over the screen, as the kit's does, while `choose` picks from
    /// its items: the number of the item chosen, from 1, or 0.
    [[nodiscard]] std::function<int(const std::vector<QMenuItem>&)> MenuOnTheStack(
        TeachersWindows& windows, std::function<int(const std::vector<QMenuItem>&)> choose) {
        return [this, &windows, choose = std::move(choose)](const std::vector<QMenuItem>& items) {
            menus_.push_back(items);
            QWidget menu(screen_.get(), Qt::Dialog);
            menu.setObjectName(u"frmQMenu"_qs);
            int chosen = 0;
            ExpectModal(menu.objectName(), [&](QWidget& standing) {
                chosen = choose(items);
                standing.hide();
            });
            windows.Stack.Run(menu, WindowStack::Beneath::Disable);
            return chosen;
        };
    }

    /// A save that keeps the game as Yes to the save question does, for `Resumed` to read back.
    std::function<bool()> KeepingForResume() {
        return [this] {
            kept_ = WriteActivityText(workspace_.CurrentGame->State());
            return true;
        };
    }

    /// The game last kept, as the saved activities give it back to resume: in play again.
    [[nodiscard]] GameState Resumed() const {
        ActivityTextResult read = ReadActivityText(kept_);
        EXPECT_TRUE(read.Game) << "nothing was kept";
        GameState game = read.Game ? std::move(*read.Game) : GameState(ActivityKind::Race);
        game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        return game;
    }

    /// Every session of the course, each as how many answers every student has in it.
    [[nodiscard]] std::vector<std::map<StudentId, int>> RecordedSessions() const {
        const OpenCourse& course = *workspace_.Course();
        std::vector<std::map<StudentId, int>> sessions;
        for (const SessionRow& session : course.TableOf<SessionRow>().Rows()) {
            std::map<StudentId, int>& answers = sessions.emplace_back();
            for (const SessionQuestionRow& place : course.TableOf<SessionQuestionRow>().Rows()) {
                if (place.Session != session.Id)
                    continue;
                for (const SessionResultRow& result : course.TableOf<SessionResultRow>().Rows())
                    if (result.SessionQuestion == place.Id)
                        ++answers[result.Student];
            }
        }
        return sessions;
    }
    /// How many questions the course's last session recorded; -1 when it has none.
    [[nodiscard]] int QuestionsOfTheLastSession() const {
        const OpenCourse& course = *workspace_.Course();
        const std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
        if (sessions.empty())
            return -1;
        int rows = 0;
        for (const SessionQuestionRow& place : course.TableOf<SessionQuestionRow>().Rows())
            rows += place.Session == sessions.back().Id;
        return rows;
    }

    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    DrivenScheduler& time_ = fixture_.Scheduler();
    KeyboardPresses keyboard_{fixture_.Hub()};
    std::unique_ptr<GameScreen> screen_;
    /// The program's window that the kit of AsInTheProgram stands for.
    std::unique_ptr<ScreenHost> kitHost_;
    std::vector<Screen> next_;
    std::vector<std::vector<QMenuItem>> menus_;
    int menuChoice_ = 0;
    QString kept_;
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

/// The same with the responders' program of large wands, which puts up the on-screen remote where the game asks for
/// it, and the host over the whole screen, as on a projector.
class ProgramPlayWithRemote {
public:
    /// `kind` is the remote's picture: by default the large wand.
    explicit ProgramPlayWithRemote(GameFixture& fixture, ResponderKind kind = ResponderKind::LargeWand)
        : host(fixture.Workspace().Colors),
          responders_(
              fixture.Installation().Home(), fixture.Hub(),
              [this](QWidget& window) { windows_.Run(window, WindowStack::Beneath::Disable); }, &host),
          screens_((responders_.Settings().SetKind(kind), QuovletScreens(host, windows_, &responders_))) {
        ShowWindow(host);
        host.setGeometry(host.screen()->availableGeometry());
        screens_.Play(fixture.Workspace(), [](Screen) {});
    }

    template <typename GameScreen>
    [[nodiscard]] GameScreen* Shown() const {
        return host.findChild<GameScreen*>();
    }
    [[nodiscard]] const OnScreenRemote& Remote() const { return responders_.Remote(); }

    ScreenHost host;

private:
    WindowStack windows_;
    ResponderProgram responders_;
    Screens screens_;
};
