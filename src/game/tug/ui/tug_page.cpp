#include "game/tug/ui/tug_page.h"

#include <QPointer>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/input_box.h"
#include "game/chooser/ui/impromptu_sources.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/game_page_calls.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/session_keeping.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "game/play/game_questions.h"
#include "game/play/token_sets.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/game_statistics_menu.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"

void ShowTugScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                   SaveActivityCall saveActivity, NextScreen next) {
    const GameScreenKit kit(host, windows, workspace, responders);
    TugScreen::Calls calls;
    if (!kit.Fill(calls, std::move(saveActivity), next))
        return;
    OpenCourse* course = workspace.Course();
    Game& game = *workspace.CurrentGame;
    calls.SaveSession = SessionSaveOfferingRetry(host, workspace, *course, game);
    const QStringList names = ReadTugOfWarTeams(workspace.Home.ProgramFolder()).Names;
    calls.TeamName = [names](int token) { return token >= 1 && token <= names.size() ? names[token - 1] : QString(); };
    const auto questions = [course](RandomSource& random) -> std::unique_ptr<GameQuestions> {
        return std::make_unique<BankGameQuestions>(*course, random);
    };
    auto* screen = new TugScreen(workspace, questions, std::move(calls));
    TugScreen::Calls& kept = screen->Hooks();
    // The teacher's press on the guide closes it and goes no further; the students' answers go on to the game. The
    // guide names what his keys do at the match's step once it has closed.
    kit.Wire(kept, *screen, *screen, u"tw"_qs, GameScreenKit::GuidePresses::CloseOnly);
    kept.ShowGuide = kit.Guide(u"tw"_qs, *screen, *screen, GameScreenKit::GuidePresses::CloseOnly,
                               [screen] { return screen->Match().GuideLinesNow(); });
    kept.SaveSession = ShowingSaveFailures(std::move(kept.SaveSession), *screen);
    // A box cancelled asks nothing more: the counts stay as they were.
    kept.AskNumber = [screen](const QString& question, int current) {
        return InputBoxInteger(screen, question, current);
    };
    kit.HiddenKey(*screen, Qt::Key_A, u"answers of the program's own"_qs, [screen] { return screen->StartAutoplay(); });
    QWidget* remote = kit.Remote();
    kept.ShowStatistics = [&windows, &workspace, course, &game, screen, remote] {
        return ShowGameStatisticsMenu(
            windows, screen, workspace, *course, game, remote, [screen] { return screen->Match().QuestionsAsked(); },
            [screen](int question) { screen->ShowSpecificQuestion(question); }, 0,
            [screen] { return screen->Match().PlaceStillOpen(); });
    };
    // The log follows the steps of each question, as it follows the board's stages.
    QObject::connect(&screen->Match(), &TugMatch::StepChanged, screen,
                     [](TugStep step) { WriteDebugLog(u"Tug of war step = %1"_qs.arg(static_cast<int>(step))); });
    // The teacher's device offers what the match takes now; the devices may ask after the match has gone. Under a
    // window of the teacher's, as the guide, the keys are that window's, which the match does not answer for; at its
    // end the devices show the end, and the teacher's its options, as every game's.
    ActivityScreens* devices =
        kit.FollowOnDevices(kept.Next, [match = QPointer<const TugMatch>(&screen->Match()), &windows](
                                           ServerActivity& activity, const CourseDatabase&, const Game&) {
            // A match that has come to its end is over on every device, also where nothing was asked and so no
            // session was recorded: the teacher's device shows the end's menu, not the last question's steps. One
            // kept to go on with later is not over, up to the moment its screen closes.
            activity.Over = activity.Over || (match && match->IsOver());
            // Its winner, and a question looked at again after it, go on by the teacher's advance.
            activity.AdvancesWhileOver =
                match && match->IsOver() && match->TeacherKeyRefusal(ResponderKey::Right).isEmpty();
            // Its close key is taken at its end as at any step, and leaves the match there.
            activity.QuitsWhileOver =
                match && match->IsOver() && match->TeacherKeyRefusal(ResponderKey::UpperLeft).isEmpty();
            activity.RefuseTeacherKeysBy([match, &windows](ResponderKey key) {
                return !match || windows.Top() != nullptr || match->IsOver() ? QString()
                                                                             : match->TeacherKeyRefusal(key);
            });
            // Once every answer is on screen a student's answer opens answering: the devices ask for it.
            activity.AnswersInvited = match && !match->IsOver() && match->InvitesAnswers();
            // An adjuster locks the class's answers out, so an open question's devices ask for none.
            activity.AnswersLocked = match && !match->TakesAnswers();
            // A question with no answers to choose from takes no key, so the devices ask for none and say so, where
            // they would ask for a typed answer that the match refuses.
            activity.OpenQuestionPrompt =
                NoChoicesToAnswer([match] { return match ? std::optional(match->AnswerCount()) : std::nullopt; });
            // The adjuster in front takes the teacher's keys, so his device shows it, not the menu.
            activity.TeacherPanel = [match]() -> std::optional<DevicePanel> {
                if (!match)
                    return std::nullopt;
                switch (match->FrontAdjuster()) {
                    case TugAdjuster::Time: return match->TimeAdjust().OnDevice();
                    case TugAdjuster::Speed: return match->SpeedAdjust().OnDevice();
                    case TugAdjuster::None: break;
                }
                return std::nullopt;
            };
        });
    if (devices) {
        // Answering paused takes no answers, so the devices stop asking for them until it goes on.
        QObject::connect(&screen->Match(), &TugMatch::StepChanged, screen, [devices](TugStep step) {
            if (step == TugStep::Ready)
                devices->OnNewQuestion();
            else if (step == TugStep::Answering)
                devices->OnBeginQuestion();
            else if (step == TugStep::Arena || step == TugStep::Review || step == TugStep::Paused)
                devices->OnEndQuestion();
        });
    }
    // The teacher's own questions here are like the current one, or new ones from the bank.
    kept.Impromptu =
        ImpromptuSources(workspace, windows, *course, screen, responders ? &responders->Remote() : nullptr);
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
    kit.Show(
        *screen, [screen](QWidget* remote) { screen->MakeRoomFor(remote); }, [screen] { screen->CloseClicked(); });
    // The devices begin with the game, before it tells them its step: one that comes back answering asks for answers.
    if (devices)
        devices->OnBeginGame(false);
    screen->Start();
}
