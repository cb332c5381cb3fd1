#include <QPointer>

#include <memory>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/session_keeping.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/game_screen_kit.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/storage/question_answers.h"
#include "game/storage/session_results.h"
#include "game/timeline/ui/timeline_screen.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"

// The test put on the program's screen: its questions from the course, its session kept, its windows on the window
// stack, and the class's devices following it.

namespace {

/// The course's questions: how many answers a student may choose from and which is right.
class BankTimelineQuestions final : public TimelineQuestions {
public:
    BankTimelineQuestions(const OpenCourse& course, const Game& game) : course_(course), game_(game) {}

    [[nodiscard]] int AnswerCount(const PlayQuestion& shown) const override {
        // As the students' devices and the other games count them: five picture answers are four choices.
        return ShownAnswerCount(course_.Bank(), shown, game_.Options().MaxAnswerChoices());
    }
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& shown) const override {
        const std::optional<Question> question = course_.Bank().Find(shown.Id);
        return question && question->IsFreeResponse();
    }
    [[nodiscard]] int CorrectPlace(const PlayQuestion& shown) const override {
        return ::CorrectPlace(course_.Bank(), shown);
    }

private:
    const OpenCourse& course_;
    const Game& game_;
};

}  // namespace

void ShowTimelineScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                        NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course || !workspace.CurrentGame->State().AsSequence()) {
        next(Screen::MainMenu);
        return;
    }
    Game& game = *workspace.CurrentGame;
    const GameScreenKit kit(host, windows, workspace, responders);
    TimelineScreen::Calls calls;
    calls.Next = std::move(next);
    auto told = std::make_shared<bool>(false);
    calls.SaveSession = [&workspace, &host, course, &game, told](bool force) {
        QString failure;
        try {
            SaveSessionNow(workspace, *course, game, force);
        } catch (const DatabaseError& error) {
            failure = MessageOf(error);
        }
        if (failure.isEmpty())
            return;
        // The answers stay in the game and its autosave, and the next save tries again; the teacher is told once.
        WriteDebugLog(u"Saving the test's results failed: "_qs + failure);
        if (!std::exchange(*told, true)) {
            MessageBox(&host, ResultsNotKeptText(game.Kind(), failure) + u"\n\nSaving is tried again each minute."_qs,
                       Icon::Exclamation);
        }
    };
    calls.ServerRunning = [kit] { return kit.Devices() != nullptr; };
    // The chart stands beside the on-screen remote, as the statistics of the other games do.
    QWidget* remote = kit.Remote();
    calls.MakeDistribution = [course, &game, &workspace, remote](QWidget* parent) {
        auto* window =
            new GradeDistributionWindow(*course, game, workspace.Responders.TeacherKeypad(), nullptr, parent);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->MakeRoomFor(remote);
        return window;
    };
    auto* screen =
        new TimelineScreen(workspace, std::make_unique<BankTimelineQuestions>(*course, game), std::move(calls));
    TimelineScreen::Calls& kept = screen->Hooks();
    // The test's menu gives its items' keys of its own.
    kept.ShowMenu = [menu = kit.MenuOver(*screen)](const std::vector<std::pair<QString, ResponderKey>>& items) {
        std::vector<QMenuItem> shown;
        for (int n = 0; n < int(items.size()); ++n)
            shown.push_back({items[n].first, items[n].second, n + 1});
        return menu(shown, {});
    };
    // The guide names what the teacher's keys do on the board as it opens: the arrows size and space the circles only
    // as far as they go.
    kept.ShowGuide = kit.Guide(u"guide_hc"_qs, *screen, *screen, GameScreenKit::GuidePresses::ToScreen,
                               [screen] { return GuideLines{.Moves = screen->Test().BoardGuideMoves()}; });
    kept.ToggleOnScreenRemote = kit.ToggleRemote();
    // Its flashes stand while a teacher's window stands over the board or the class's responders are lost.
    kit.HoldClocks(screen->ClockCalls(), *screen);
    // The board and the results stand beside the on-screen remote, as the other games' play does.
    kit.Show(
        *screen, [screen](QWidget* remote) { screen->MakeRoomFor(remote); },
        [screen] {
            const PressResult result = screen->Test().CloseRequested();
            WriteDebugLog(u"The test's close button: %1"_qs.arg(result.IsActed() ? u"acted"_qs
                                                                                 : u"refused, "_qs + result.Reason()));
        });
    screen->Start();
    // Under a window of the teacher's each student's device goes on showing his question, which the test takes.
    // His device offers what the test takes now. Once closed, as for a late sign-in, the test takes no key of his,
    // though its page stands until the next screen comes: his device offers none then. Under a window of his, as the
    // guide, the keys are that window's, which close it so that the next screen can come; the devices may ask after
    // the screen has gone, for the next one.
    const auto closedTakesNone = [screen = QPointer<const TimelineScreen>(screen), &windows](
                                     ServerActivity& activity, const CourseDatabase&, const Game&) {
        activity.RefuseTeacherKeysBy([screen, &windows](ResponderKey key) {
            if (!screen || windows.Top() != nullptr)
                return QString();
            return screen->IsClosed() ? u"the test has closed"_qs : screen->Test().TeacherKeyRefusal(key);
        });
    };
    if (ActivityScreens* follow = kit.FollowOnDevices(screen->Hooks().Next, closedTakesNone)) {
        // Each student's device shows the question he is on.
        ActivityScreens& devices = *follow;
        // While the grade distribution shows, the teacher's device offers the statistics.
        screen->Hooks().MakeDistribution = [make = screen->Hooks().MakeDistribution, &devices](QWidget* parent) {
            GradeDistributionWindow* window = make ? make(parent) : nullptr;
            if (window) {
                devices.OnShowStats();
                QObject::connect(window, &QObject::destroyed, parent, [&devices] { devices.OnStatisticsClosed(); });
            }
            return window;
        };
        devices.OnBeginGame(true);
    }
}
