#include "game/board/ui/board_page.h"

#include <QPointer>

#include "common/installation.h"
#include "game/board/board_questions.h"
#include "game/board/ui/board_screen.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/game_page_calls.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/volume_controls.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"

namespace {

/// What the devices' screens are built from: the board, its class and the students holding the keypads.
ServerActivity BoardActivity(const Game& game, BoardStage stage) {
    const GameState& state = game.State();
    ServerActivity activity;
    activity.Activity = ServerActivity::Kind::Board;
    activity.SessionId = state.Session.Id.IsBlank() ? QString() : QString::number(state.Session.Id.Number());
    activity.ClassId = game.Option(25).Text().toInt();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const StudentId student = state.Slots[keypad - 1].Student;
        if (!student.IsBlank())
            activity.Students.push_back({.StudentId = QString::number(student.Number()),
                                         .IdNumber = QString::number(student.Number()),
                                         .RemoteNumber = keypad,
                                         .Name = {}});
    }
    const Board* board = state.AsBoard();
    activity.QuestionCount = board ? static_cast<int>(state.AllQuestions().size()) : 0;
    activity.QuestionStatus = stage <= BoardStage::GetReady ? 0 : stage >= BoardStage::Judged ? 2 : 1;
    activity.GameMode = static_cast<int>(state.Options.Mode());
    activity.SlotHoldsStudent = [held = state.Slots](int remote) {
        return remote >= 1 && remote <= kResponderCount && !held[remote - 1].Student.IsBlank();
    };
    return activity;
}

}  // namespace

void FollowOnServer(GameWorkspace& workspace, BoardScreen& screen, ServerLink& link, ActivityScreens& devices) {
    Game& game = *workspace.CurrentGame;
    // The devices may ask for their screens after the board has gone, until the next game binds its own.
    const QPointer<BoardScreen> shown = &screen;
    devices.Bind(game.State().Session.Name, [&workspace, shown] {
        const Game* current = workspace.CurrentGame.get();
        return current ? BoardActivity(*current, shown ? shown->Play().Stage() : BoardStage::Board) : ServerActivity{};
    });
    BoardScreen::Calls& calls = screen.Hooks();
    calls.TellServer = [&devices](ServerStep step) {
        switch (step) {
            case ServerStep::NewQuestion: return devices.OnNewQuestion();
            case ServerStep::BeginQuestion: return devices.OnBeginQuestion();
            case ServerStep::EndQuestion: return devices.OnEndQuestion();
            case ServerStep::QuestionWall: return devices.OnQuestionWall();
            case ServerStep::SelectImpromptuAnswer: return devices.OnSelectImpromptuAnswer();
        }
    };
    calls.ServerGameEnded = [&link] {
        if (link.Active())
            link.Uninitialize();
    };
    devices.OnBeginGame(false);
}

void ShowBoardScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                     std::function<bool()> saveActivity, NextScreen next) {
    BoardScreen::Calls calls;
    if (!FillScreenCalls(calls, workspace, std::move(saveActivity), next))
        return;
    OpenCourse* course = workspace.Course();
    const auto questions = [course](RandomSource& random) -> std::unique_ptr<BoardQuestions> {
        return std::make_unique<BankBoardQuestions>(*course, random);
    };
    auto* screen = new BoardScreen(workspace, questions, std::move(calls));
    screen->SetNoAnimations(workspace.BoardAnimationsOff);
    BoardScreen::Calls& kept = screen->Hooks();
    ConnectScreenCalls(kept, windows, workspace, responders, u"qw"_qs, *screen, *screen);
    kept.OpenVolumeControls = [screen] { OpenVolumeControls(*screen); };
    if (responders) {
        kept.ToggleOnScreenRemote = [responders] {
            OnScreenRemote& remote = responders->Remote();
            if (remote.isVisible())
                remote.hide();
            else
                remote.ShowRemote();
        };
    }
    if (responders && responders->ServerInUse())
        FollowOnServer(workspace, *screen, responders->Link(), responders->Screens());
    host.ShowPage(screen, [screen] { screen->CloseClicked(); });
    screen->Start();
}
