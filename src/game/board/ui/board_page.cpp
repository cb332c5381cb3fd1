#include "game/board/ui/board_page.h"

#include <QPointer>
#include <QScopeGuard>

#include <memory>

#include "common/installation.h"
#include "game/board/ui/board_screen.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "game/play/game_questions.h"
#include "game/play/ui/game_screen_kit.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"
#include "responders/ui/wand_guide_window.h"

void FollowOnServer(GameWorkspace& workspace, BoardScreen& screen, WindowStack& windows, ServerLink& link,
                    ActivityScreens& devices) {
    Game& game = *workspace.CurrentGame;
    // The devices may ask for their screens after the board has gone, until the next game binds its own.
    const QPointer<BoardScreen> shown = &screen;
    BoardScreen::Calls& calls = screen.Hooks();
    // The board's guide gives the teacher's key that closes it on to the board, which answers for it as it would
    // without the guide; under any other window of the teacher's, a box over the guide too, the key is that window's.
    // The guides that stand are counted: one opened from the teacher's menu over another leaves the first standing.
    const auto guidesUp = std::make_shared<int>(0);
    if (calls.ShowGuide)
        calls.ShowGuide = [guidesUp, show = std::move(calls.ShowGuide)] {
            ++*guidesUp;
            const auto closed = qScopeGuard([&guidesUp] { --*guidesUp; });
            show();
        };
    // The teacher's device offers what the board takes at its stage, by the board's own rule, and says the board's
    // reason for what it leaves out; Down is offered as statistics only where it shows them.
    const auto refusal = [shown, &windows, guidesUp](ResponderKey key) {
        const QWidget* top = windows.Top();
        if (!shown || (top != nullptr && !(*guidesUp > 0 && qobject_cast<const WandGuideWindow*>(top))))
            return QString();
        const BoardPlay& play = shown->Play();
        if (QString why = play.TeacherKeyRefusal(key); !why.isEmpty())
            return why;
        return play.TeacherMenuOffers(key) ? QString() : u"it shows no statistics "_qs + play.MomentWords();
    };
    devices.Bind(DeviceGameKey(game),
                 FollowWorkspaceOnDevices(workspace, [shown, refusal](ServerActivity& activity, const CourseDatabase&,
                                                                      const Game& played) {
                     const BoardStage stage = shown ? shown->Play().Stage() : BoardStage::Board;
                     activity.QuestionStatus = stage <= BoardStage::GetReady ? PanelStatus::QuestionAlone()
                                               : stage >= BoardStage::Judged ? PanelStatus::CorrectMarked()
                                                                             : PanelStatus::AllAnswers();
                     // A used-up board tells the devices that the game is over, not to get ready for more.
                     activity.Over = played.State().AsBoard() && played.State().AsBoard()->Ended;
                     if (shown)
                         activity.AdvanceCaption = shown->ContinueCaption();
                     if (shown && shown->Play().IsTeamGame())
                         activity.TeamCount = static_cast<int>(played.State().Teams.size());
                     activity.RefuseTeacherKeysBy(refusal);
                     if (shown && shown->Play().IsAdjusting()) {
                         const BoardPlay& play = shown->Play();
                         activity.Adjusting = play.AdjustTeam() == 0 ? ServerActivity::ScoreAdjust::ChoosingTeam
                                                                     : ServerActivity::ScoreAdjust::TypingScore;
                         activity.AdjustTeam = play.AdjustTeam();
                         activity.AdjustText = play.AdjustText();
                         activity.AdjustTextIsScore = ParseScoreEntry(play.AdjustText()).has_value();
                         activity.TeamCount = static_cast<int>(played.State().Teams.size());
                     }
                     // In the team game a student buzzes, answers for his team or waits for the team that does; under
                     // a window of the teacher's as well, where the board keeps his buzz until the window has gone.
                     activity.OpenQuestionPrompt = [shown](int remote) -> std::optional<ServerActivity::StudentPrompt> {
                         if (!shown)
                             return std::nullopt;
                         const auto prompt = shown->Play().StudentDevicePrompt(remote);
                         if (!prompt)
                             return std::nullopt;
                         return ServerActivity::StudentPrompt{
                             .Text = prompt->Text, .EnterOnEmpty = prompt->EnterBuzzes, .Choices = prompt->Choices};
                     };
                 }));
    calls.TellServer = [&devices](ServerStep step) { TellDevices(devices, step); };
    // It lets go of the server as it ends, but not as it leaves for a late sign-in, when the class's devices stay.
    calls.Next = LettingGoOfServer(link, std::move(calls.Next));
    devices.OnBeginGame(false);
}

void ShowBoardScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                     SaveActivityCall saveActivity, NextScreen next) {
    const GameScreenKit kit(host, windows, workspace, responders);
    BoardScreen::Calls calls;
    if (!kit.Fill(calls, std::move(saveActivity), next))
        return;
    OpenCourse* course = workspace.Course();
    const auto questions = [course](RandomSource& random) -> std::unique_ptr<GameQuestions> {
        return std::make_unique<BankGameQuestions>(*course, random);
    };
    auto* screen = new BoardScreen(workspace, questions, std::move(calls));
    screen->SetNoAnimations(workspace.BoardAnimationsOff);
    BoardScreen::Calls& kept = screen->Hooks();
    // The guide names what the teacher's number keys do at the board's moment as it opens.
    const auto numbers = [screen] { return screen->Play().GuideNumbers(); };
    kit.Wire(kept, *screen, *screen, u"qw"_qs, GameScreenKit::GuidePresses::ToScreen, numbers);
    // So does it name what his Enter and arrows do there, which at the board change from moment to moment: Enter that
    // goes on at the board ends a team's turn once it has buzzed in.
    if (kept.ShowGuide) {
        kept.ShowGuide = [kit, screen, numbers] {
            kit.Guide(u"qw"_qs, *screen, *screen, GameScreenKit::GuidePresses::ToScreen, numbers,
                      screen->Play().GuideKeyMoves())();
        };
    }
    kept.ToggleOnScreenRemote = kit.ToggleRemote();
    // The board's devices show its stages and its score adjusting, and it lets go of the server as it ends.
    if (ActivityScreens* devices = kit.Devices())
        FollowOnServer(workspace, *screen, windows, responders->Link(), *devices);
    kit.Show(
        *screen, [screen](QWidget* remote) { screen->MakeRoomFor(remote); }, [screen] { screen->CloseClicked(); });
    screen->Start();
}
