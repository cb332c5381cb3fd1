#include "game/tug/ui/tug_page.h"

#include "common/installation.h"
#include "common/ui/input_box.h"
#include "game/board/board_questions.h"
#include "game/chooser/ui/impromptu_sources.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "game/play/token_sets.h"
#include "game/play/ui/game_statistics_menu.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"

void ShowTugScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                   std::function<bool()> saveActivity, NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course) {
        next(Screen::MainMenu);
        return;
    }
    Game& game = *workspace.CurrentGame;
    TugScreen::Calls calls;
    calls.Next = next;
    calls.SaveActivity = std::move(saveActivity);
    calls.SaveSession = [&workspace, course, &game] { SaveSessionNow(workspace, *course, game); };
    calls.StoreRespondersStayLit = [&workspace](bool stayLit) { StoreRespondersStayLit(workspace, stayLit); };
    const QStringList names = ReadTugOfWarTeams(workspace.Home.ProgramFolder()).Names;
    calls.TeamName = [names](int token) { return token >= 1 && token <= names.size() ? names[token - 1] : QString(); };
    const auto questions = [course](RandomSource& random) -> std::unique_ptr<BoardQuestions> {
        return std::make_unique<BankBoardQuestions>(*course, random);
    };
    auto* screen = new TugScreen(workspace, questions, std::move(calls));
    TugScreen::Calls& kept = screen->Hooks();
    kept.ShowMenu = [&windows, &workspace, screen](const std::vector<QMenuItem>& items) {
        return ShowQMenu(windows, screen, items, workspace.Responders.TeacherKeypad());
    };
    kept.AskNumber = [screen](const QString& question, int current) {
        return InputBoxInteger(screen, question, current).value_or(0);
    };
    kept.ShowStatistics = [&windows, &workspace, course, &game, screen] {
        return ShowGameStatisticsMenu(windows, screen, workspace, *course, game,
                                      [screen](int question) { screen->ShowSpecificQuestion(question); });
    };
    if (responders)
        kept.ShowGuide = [responders, screen] {
            responders->ShowGuide(u"tw"_qs, [screen](const AnswerPress& press) { screen->TakePress(press); });
        };
    ActivityScreens* devices = responders && responders->ServerInUse() ? &responders->Screens() : nullptr;
    if (devices) {
        devices->Bind(DeviceGameKey(game), FollowWorkspaceOnDevices(workspace));
        kept.Next = LettingGoOfServer(responders->Link(), kept.Next);
        QObject::connect(&screen->Match(), &TugMatch::StepChanged, screen, [devices](TugStep step) {
            if (step == TugStep::Ready)
                devices->OnNewQuestion();
            else if (step == TugStep::Answering)
                devices->OnBeginQuestion();
            else if (step == TugStep::Arena || step == TugStep::Review)
                devices->OnEndQuestion();
        });
    }
    // The teacher's own questions here are like the current one, or new ones from the bank.
    kept.Impromptu = ImpromptuSources(workspace, windows, *course, screen);
    kept.ShowImpromptuMenu = [&windows, &workspace, screen] {
        return ShowImpromptuMenu(windows, screen, false, workspace.Responders.TeacherKeypad());
    };
    // A captured question waits for its correct answer, which the teacher's device then asks for.
    if (devices) {
        kept.Impromptu.ShowCorrectAnswerMessage = [devices, shown = kept.Impromptu.ShowCorrectAnswerMessage](bool on) {
            if (shown)
                shown(on);
            if (on)
                devices->OnSelectImpromptuAnswer();
        };
    }
    workspace.GuidePage = u"tw"_qs;
    host.ShowPage(screen, [screen] { screen->CloseClicked(); });
    screen->Start();
    if (devices)
        devices->OnBeginGame(false);
}
