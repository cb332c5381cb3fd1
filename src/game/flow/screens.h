#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "game/flow/play_log.h"
#include "game/flow/screen_saver.h"

class GameWorkspace;

/// The screen states. Stored nowhere; the numbers are those that screens hand back.
enum class Screen { End = 0, Library = 2, MainMenu = 3, Selection = 4, Editor = 5, SetUp = 6, Play = 7 };

/// Where a screen hands back the state to go on with. Call it once.
using NextScreen = std::function<void(Screen)>;

/// Shows a screen and returns at once, with no blocking call: the screen calls `next` when it is done. The flow goes
/// on from the event loop, so that answer presses keep reaching the screen on top.
using ShowScreen = std::function<void(GameWorkspace&, NextScreen next)>;

/// The screens of the program, filled by its assembly. A state with no screen shows `CannotShow`.
struct Screens {
    ShowScreen Library;
    ShowScreen MainMenu;
    ShowScreen Selection;
    /// The activity's question editor. Going on to the set-up, the flow first lets the game take its questions.
    ShowScreen Editor;
    ShowScreen SetUp;
    ShowScreen Play;
    /// A page that says that `shown` cannot be shown, and why, and calls `next` with `back`.
    std::function<void(GameWorkspace&, Screen shown, Screen back, NextScreen next)> CannotShow;
};

/// The rules of the flow that belong to the game, kept apart so that the flow is tested without one.
struct FlowRules {
    /// After the editor, before the set-up: the game takes its chosen questions.
    std::function<void(GameWorkspace&)> AfterSelectQuestions = {};
    /// After the game's screen: true when it closed for a late sign-in, which goes through the set-up and back. By
    /// default, when the game's mode is the late sign-in.
    std::function<bool(GameWorkspace&)> IsLateSignIn = {};
};

/// The screen state machine. Each screen hands back the next state; state 0 ends it. While the game's screen is up,
/// and through a late sign-in, the game is kept as the autosave; it is deleted when the game's screen closes. The
/// screen saver stays off meanwhile when the compatibility settings allow it.
class ScreenFlow : public QObject {
    Q_OBJECT

public:
    ScreenFlow(GameWorkspace& workspace, Screens screens, FlowRules rules = {});

    /// Shows the first screen.
    void Start(Screen first);
    [[nodiscard]] Screen Current() const { return current_; }

signals:
    /// A screen has been entered.
    void Entered(Screen screen);
    /// A screen returned state 0: the program ends.
    void Ended();

private:
    /// Goes on from the event loop, at `level` or outside it, after `delay` milliseconds.
    void GoOnOutside(Screen from, Screen next, int level, int delay);
    void GoOn(Screen from, Screen next);
    void Show(Screen screen);
    /// Stops the game's sounds and speech and unbinds it from the sound handler.
    void Silence();
    [[nodiscard]] const ShowScreen& ScreenOf(Screen screen) const;

    GameWorkspace& workspace_;
    Screens screens_;
    FlowRules rules_;
    Screen current_ = Screen::End;
    /// Held while the game's screen is up and the settings allow it.
    std::unique_ptr<ScreenSaverInhibition> noScreenSaver_;
    PlayLog playLog_;
    Screen previous_ = Screen::MainMenu;
    /// Grows with every screen shown, so that a screen that hands back twice is heard once.
    int shown_ = 0;
};
