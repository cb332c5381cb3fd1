#include "game/board/ui/board_page.h"

#include <QDateTime>

#include "common/installation.h"
#include "game/board/board_questions.h"
#include "game/board/ui/board_screen.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/volume_controls.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/storage/default_options.h"
#include "game/storage/session_store.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"

void ShowBoardScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                     std::function<bool()> saveActivity, NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course) {
        next(Screen::MainMenu);
        return;
    }
    Game& game = *workspace.CurrentGame;
    BoardScreen::Calls calls;
    calls.Next = next;
    calls.SaveActivity = std::move(saveActivity);
    calls.SaveSession = [&workspace, course, &game] {
        const UserId owner = workspace.User() ? workspace.User()->Id : UserId{};
        GameEdit edit = game.Edit(GamePart::Session);
        (void)SaveSession(*course, *edit, owner, QDateTime::currentDateTime());
    };
    calls.StoreRespondersStayLit = [&workspace](bool stayLit) {
        const QString file = GameSettingsFile(workspace.Home);
        IniFile settings = IniFile::Load(file);
        SetRespondersStayLit(settings, stayLit);
        settings.Save(file);
    };
    const auto questions = [course](RandomSource& random) -> std::unique_ptr<BoardQuestions> {
        return std::make_unique<BankBoardQuestions>(*course, random);
    };
    auto* screen = new BoardScreen(workspace, questions, std::move(calls));
    screen->SetNoAnimations(workspace.BoardAnimationsOff);
    BoardScreen::Calls& kept = screen->Hooks();
    kept.ShowMenu = [&windows, &workspace, screen](const std::vector<QMenuItem>& items) {
        return ShowQMenu(windows, screen, items, workspace.Responders.TeacherKeypad());
    };
    kept.OpenVolumeControls = [screen] { OpenVolumeControls(*screen); };
    if (responders) {
        kept.ShowGuide = [responders, screen] {
            responders->ShowGuide(u"qw"_qs, [screen](const AnswerPress& press) { screen->TakePress(press); });
        };
        kept.ToggleOnScreenRemote = [responders] {
            OnScreenRemote& remote = responders->Remote();
            if (remote.isVisible())
                remote.hide();
            else
                remote.ShowRemote();
        };
    }
    workspace.GuidePage = u"qw"_qs;
    host.ShowPage(screen, [screen] { screen->CloseClicked(); });
    screen->Start();
}
