/*
 * Prepares the set-up's state from the workspace's current game, wraps it in a window and hands
 * that window to the host. Data comes in from the workspace, the stored settings and the
 * responders, and goes into the state before the window is made. The window then gets its
 * callbacks, is shown and is started last. Control leaves through `next`, called with the screen
 * to open.
 */
#include "game/setup/ui/set_up_screen.h"

#include <QPushButton>

#include "common/installation.h"
#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/token_sets.h"
#include "game/play/ui/options_window.h"
#include "game/setup/set_up_state.h"
#include "game/setup/ui/set_up_window.h"
#include "game/sound/sound_handler.h"
#include "game/storage/classroom_queries.h"
#include "game/storage/default_options.h"
#include "platform/system/ini_file.h"
#include "platform/system/random_source.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"

namespace {

/// The window with the state it shows and the random source its teams are dealt with.
class SetUpScreen final : public SetUpWindow {
public:
    // The base is built first, from `*state`, while the parameter still owns it. Moving the
    // pointer afterwards leaves the object where it is, so the base's reference holds.
    SetUpScreen(std::unique_ptr<SetUpState> state, std::unique_ptr<RandomSource> random, Scheduler& time,
                std::function<void(bool)> ended)
        : SetUpWindow(*state, time, std::move(ended)), random_(std::move(random)), state_(std::move(state)) {}

private:
public:
    TokenSets Tokens{QString()};

private:
    // Declared before the state, which was built with a reference to it: members are destroyed in
    // reverse order, so the state goes first.
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<SetUpState> state_;
};

}  // namespace

void ShowSetUpScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, NextScreen next,
                     std::optional<SetUpState::ServerCalls> server, SetUpResponders responders) {
    if (!workspace.CurrentGame) {
        next(Screen::MainMenu);
        return;
    }
    Game& game = *workspace.CurrentGame;
    // Read once, before the options are replaced below; the same answer later decides the way back
    // and the welcome sound.
    const bool fresh = game.State().Options.Mode() == GameMode::Preparing;
    if (fresh) {
        // The defaults are laid over a copy, which then replaces the game's options in a single
        // edit.
        GameOptions options = game.State().Options;
        LoadDefaultOptions(options, IniFile::Load(GameSettingsFile(workspace.Home)), DefaultsSource::TeacherDefaults);
        // A quick test's answers keep the labels its key was made with, which its answer sheets are printed with.
        if (game.Kind() == ActivityKind::QuickTest)
            options.Set(Opt::AnswerPrefix, game.State().Options.Get(Opt::AnswerPrefix));
        game.Edit(GamePart::Options)->Options = options;
    }
    auto random = std::make_unique<RandomSource>();
    auto state = std::make_unique<SetUpState>(game, *random, workspace.Responders.TeacherKeypad());
    // The classes need both an open course and a user, the session's name only the course. The
    // lambda keeps the bare course pointer, so the course must outlive the state.
    if (OpenCourse* course = workspace.Course()) {
        if (workspace.User())
            state->SetClasses(TeacherRosters(*course, workspace.User()->Id, course->Name()));
        state->DefaultSessionName = [course, kind = game.Kind()](const Roster&) {
            return NewSessionName(*course, kind);
        };
    }
    if (server)
        state->UseServerResponders(std::move(*server));
    state->SetResponderKind(responders.Kind);
    state->SetMouseChosen(responders.MouseChosen);
    state->CheckRemoteSetUp = std::move(responders.CheckRemoteSetUp);
    state->SetStudentModeOnly(workspace.Switches.Start.StudentMode);
    state->SetTugTeams(ReadTugOfWarTeams(workspace.Home.ProgramFolder()).Names);
    // Taken before the move below empties `state`; it stays valid as long as the window owns the
    // state.
    const SetUpState* shown = state.get();
    auto* window =
        new SetUpScreen(std::move(state), std::move(random), workspace.Time, [next, shown, &workspace](bool play) {
            // Leaving for the main menu keeps the earlier setting. Going on to play with
            // Animations false sets BoardAnimationsOff to true, before the next screen is asked
            // for.
            if (play)
                workspace.BoardAnimationsOff = !shown->Media().Animations;
            next(play ? Screen::Play : Screen::MainMenu);
        });
    // The sets must be in place first: SetTokenSets fills its box with their names at once and
    // keeps the address, which is why they live in the window.
    window->Tokens = TokenSets(workspace.Home.ProgramFolder());
    window->SetTokenSets(&window->Tokens);
    window->SetRemoteCalls(std::move(responders.Remote));
    window->MakeRoomFor(responders.RemoteWindow);
    window->SetMenuPlace(&windows);
    window->SetPressClock([&hub = workspace.Responders] { return hub.PressTime(); });
    // A set-up begun afresh stands after the choice of the game's questions: its first page goes back to them, with
    // what was chosen kept, where Main Menu would put it away.
    if (fresh)
        window->SetBackToChooser([next] { next(Screen::Editor); });
    window->SetAdvancedOptions(
        [&windows, &workspace, beside = std::move(responders.OpenBesideRemote)](Game& played, QWidget* parent) {
            OptionsWindow options(played, false,
                                  {.Colors = workspace.Colors,
                                   .SettingsFile = GameSettingsFile(workspace.Home),
                                   .Sources = {},
                                   .Speech = SpeechOf(workspace.Sound),
                                   .TeacherKeypad = workspace.Responders.TeacherKeypad(),
                                   .Windows = windows},
                                  parent);
            // Called before the options run, and skipped when no function was given.
            if (beside)
                beside(options);
            windows.Run(options, WindowStack::Beneath::Disable);
        });
    // Closing by the host goes through the window's own button, so both take the same path; a
    // disabled button would ignore it.
    host.ShowPage(window, [window] { window->findChild<QPushButton*>(u"btnClose"_qs)->click(); });
    window->Start();
    if (fresh && IsBoard(game.Kind()))
        workspace.Sound.QueueWave(u"welcome"_qs, true);
}
