#include "game/flow/screens.h"

#include <QThread>
#include <QTimer>

#include <limits>

#include "common/debug_log.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "responders/responder_hub.h"

ScreenFlow::ScreenFlow(GameWorkspace& workspace, Screens screens, FlowRules rules)
    : workspace_(workspace), screens_(std::move(screens)), rules_(std::move(rules)) {
    if (!rules_.IsLateSignIn) {
        rules_.IsLateSignIn = [](GameWorkspace& work) {
            return work.CurrentGame && work.CurrentGame->State().Options.Mode() == GameMode::LateSignIn;
        };
    }
}

void ScreenFlow::Start(Screen first) {
    previous_ = Screen::MainMenu;
    Show(first);
}

const ShowScreen& ScreenFlow::ScreenOf(Screen screen) const {
    static const ShowScreen none;
    switch (screen) {
        case Screen::Library: return screens_.Library;
        case Screen::MainMenu: return screens_.MainMenu;
        case Screen::Selection: return screens_.Selection;
        case Screen::Editor: return screens_.Editor;
        case Screen::SetUp: return screens_.SetUp;
        case Screen::Play: return screens_.Play;
        case Screen::End: break;
    }
    return none;
}

void ScreenFlow::Show(Screen screen) {
    current_ = screen;
    const int shown = ++shown_;
    WriteDebugLog(u"Screen state %1"_qs.arg(static_cast<int>(screen)));
    // Whatever a game or a side window left locked shows here, when the teacher is back at the menu.
    if (screen == Screen::MainMenu) {
        const QStringList locks = workspace_.Responders.LockOwners();
        WriteDebugLog(u"Main menu: input gate %1, %2 game holds, responders %3, locked by %4"_qs.arg(
            workspace_.Input.IsOpen() ? u"open"_qs : u"closed"_qs, QString::number(workspace_.Locks.Holds()),
            workspace_.Responders.AtRest() ? u"at rest"_qs : u"held"_qs,
            locks.isEmpty() ? u"none"_qs : locks.join(u", "_qs)));
    }
    emit Entered(screen);
    if ((screen == Screen::SetUp || screen == Screen::Play) && workspace_.CurrentGame)
        playLog_.Follow(*workspace_.CurrentGame);
    if (screen == Screen::Play && workspace_.CurrentGame)
        workspace_.Autosave.Watch(*workspace_.CurrentGame,
                                  {.TemplateId = workspace_.Activity.TemplateId, .File = workspace_.Activity.File});
    // Every game's screen plays its music, sounds and speech by the game's own options; the set-up plays its own
    // sounds whatever they are.
    if ((screen == Screen::SetUp || screen == Screen::Play) && workspace_.CurrentGame)
        workspace_.Sound.Bind(*workspace_.CurrentGame, screen == Screen::SetUp);
    if (screen == Screen::Play && workspace_.Switches.Compat.ScreenSaverOff && !noScreenSaver_)
        noScreenSaver_ = std::make_unique<ScreenSaverInhibition>(u"A game is being played"_qs);
    else if (screen != Screen::Play && screen != Screen::SetUp)
        noScreenSaver_.reset();
    if (screen == Screen::End)
        return emit Ended();

    // The next screen is shown from the event loop, never from inside the one that is closing, nor from a loop that
    // the screen runs over its page (a menu, a question). Shown outside any event loop, as a test does that turns the
    // loop itself, any loop goes on.
    const int shownAt = QThread::currentThread()->loopLevel();
    const int level = shownAt == 0 ? std::numeric_limits<int>::max() : shownAt;
    NextScreen next = [this, shown, screen, level](Screen state) {
        if (shown != shown_)
            return;
        ++shown_;
        GoOnOutside(screen, state, level, 0);
    };
    if (const ShowScreen& show = ScreenOf(screen))
        return show(workspace_, std::move(next));
    const Screen back = previous_ == screen ? Screen::MainMenu : previous_;
    screens_.CannotShow(workspace_, screen, screen == Screen::MainMenu ? Screen::End : back, std::move(next));
}

void ScreenFlow::GoOnOutside(Screen from, Screen next, int level, int delay) {
    QTimer::singleShot(delay, this, [this, from, next, level] {
        // A window that the closing page opened, such as a question or a menu, runs a loop of its own over the page:
        // the page is replaced only once that is over, or it would be deleted under it.
        if (QThread::currentThread()->loopLevel() > level)
            return GoOnOutside(from, next, level, 20);
        GoOn(from, next);
    });
}

void ScreenFlow::GoOn(Screen from, Screen next) {
    if (from == Screen::Play || (from == Screen::SetUp && next != Screen::Play))
        Silence();
    if (from == Screen::Play) {
        if (rules_.IsLateSignIn(workspace_))
            next = Screen::SetUp;
        else
            workspace_.Autosave.Discard();
    }
    if (from == Screen::Editor && next == Screen::SetUp && rules_.AfterSelectQuestions)
        rules_.AfterSelectQuestions(workspace_);
    if (from != next)
        previous_ = from;
    Show(next);
}

void ScreenFlow::Silence() {
    // Nothing of the game goes on sounding after its screen, and nothing queued later may reach a game that is gone.
    workspace_.Sound.Interrupt();
    workspace_.Sound.Release();
    workspace_.Sound.Bind(nullptr, false);
}
