#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <optional>
#include <vector>

#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"

struct GameScreenCalls;
struct MenuLook;
struct QMenuItem;
class ActivityScreens;
class CourseDatabase;
class Game;
class GameWorkspace;
class PressTarget;
class QWidget;
class ResponderProgram;
class ScreenHost;
class WindowStack;
struct ServerActivity;

/// A key of the keyboard with Shift, Ctrl and Alt held, which `page` keeps for trying the program out: while `page`
/// shows with no window of `windows` over it, `take` says what became of it; under one it is refused. Either way the
/// log names the key, `what` it is for, and its outcome, as it names every press's. Without `windows`, nothing stands
/// over the page.
void AddHiddenKey(QWidget& page, const WindowStack* windows, Qt::Key key, const QString& what,
                  std::function<PressResult()> take);

/// The keys of the keyboard by which the teacher works `game`'s screen, where the class plays it at one keyboard and
/// nobody holds a remote: each screen's own reading of the keyboard, in the order a guide names them. None where the
/// class answers on remotes, the teacher's among them, whose guide pictures his remote.
[[nodiscard]] std::optional<TeachersKeyboard> TeachersKeyboardOf(const Game& game);

/// What a game's screen takes from the program around it, from one place, so that a new screen wires none of it by
/// hand: the calls that every game's screen makes alike, the teacher's menu over it on the window stack, the guide
/// picture of its responders, the wireless server's devices following the game, the on-screen remote and the room the
/// screen keeps beside it, and its page on top of the main window, where the hub gives it every press and asks it
/// which keys of the keyboard it wants. How to add a screen with it is told in docs/game-screens.md.
///
/// The host, the window stack, the workspace and `responders` must outlive the kit and the screens it wires;
/// `responders` may be null, and then there is no guide, on-screen remote nor server.
class GameScreenKit {
public:
    GameScreenKit(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders);

    /// What becomes of the presses given while the guide stands over the screen. Either way the teacher's press
    /// closes the guide, and a student's answer reaches a screen beneath that is a StudentPressesBeneath.
    enum class GuidePresses {
        /// The teacher's press that closes the guide is the screen's too.
        ToScreen,
        /// The teacher's press that closes the guide goes no further.
        CloseOnly,
    };

    /// The teacher's menu: shows the items over a window, titled as the look says; the chosen item's number from 1,
    /// 0 for none.
    using MenuCall = std::function<int(const std::vector<QMenuItem>&, const MenuLook&)>;

    /// Before the screen is made: fills the calls that every game's screen makes alike (going on, the save question,
    /// the session, the lit responders) for the workspace's game. With no game or no course open it goes on to the
    /// main menu at once and returns false, and nothing is to be shown.
    [[nodiscard]] bool Fill(GameScreenCalls& calls, SaveActivityCall saveActivity, NextScreen next) const;

    /// Once the screen is made: its teacher's menu stands over `page` on the window stack, its guide is `guide`, as
    /// Guide says, the desktop's volume controls open in place of `page`, and its clocks stand as HoldClocks says.
    void Wire(GameScreenCalls& calls, QWidget& page, PressTarget& target, const QString& guide,
              GuidePresses presses = GuidePresses::ToScreen, GuideNumbers numbers = {}) const;

    /// For as long as `page` lives: while any window of the window stack stands over it (a menu, a box, statistics,
    /// the guide, an adjuster, the save question), or one that `calls.TeacherWindowBeside` tells of stands on the page
    /// or beside it, or a program of the desktop's stands in place of a window of the program's, as the volume
    /// controls do (ResponderHub::StandsAside), `calls.HoldClocks` holds the clocks for a teacher's window; while
    /// the receivers or the server that the class answers on are lost, for the lost responders; each hold is given
    /// back once, when what took it has gone. The windows of one walk of the teacher's, one opened as another closes
    /// (the menu and the window its choice opens), are one hold, given back once the program is back in its loop with
    /// no window standing: nothing of the game moves in between. The game's logic may follow the holds before or after
    /// this: it takes those standing as it begins to. `calls` must live as long as `page`.
    void HoldClocks(GameScreenCalls& calls, QWidget& page) const;

    /// The teacher's menu over `over`, on the window stack, worked from the teacher's remote.
    [[nodiscard]] MenuCall MenuOver(QWidget& over) const;
    /// The call that shows the guide picture named `guide` over `over`, its presses as `presses` says (the teacher's to
    /// `target`), naming what `numbers` says the teacher's number keys do as it opens, and `moves` what his key that
    /// goes on and his arrows do where the game reads them otherwise; empty without responders.
    [[nodiscard]] std::function<void()> Guide(const QString& guide, QWidget& over, PressTarget& target,
                                              GuidePresses presses, GuideNumbers numbers = {},
                                              std::optional<GuideMoves> moves = {}) const;
    /// The same, naming what `moment` says the teacher's keys do at the game's moment as the guide opens; where the
    /// guide passes nothing on, what they do once it has closed.
    [[nodiscard]] std::function<void()> Guide(const QString& guide, QWidget& over, PressTarget& target,
                                              GuidePresses presses, GuideOfMoment moment) const;

    /// A key of the keyboard with Shift, Ctrl and Alt held, which a game's screen keeps for trying it out (the
    /// on-screen remote, answers of the program's own): while `page` shows on top, `take` says what became of it; under
    /// a window of the teacher's it is refused. Either way the log names the key, `what` it is for, and its outcome, as
    /// it names every press's.
    void HiddenKey(QWidget& page, Qt::Key key, const QString& what, std::function<PressResult()> take) const;

    /// The server's devices, while the wireless server is in use; null otherwise.
    [[nodiscard]] ActivityScreens* Devices() const;
    /// While the server is in use: the devices show the workspace's game, with what `adjust` adds that only the screen
    /// knows, and the screen's `next` lets go of the server unless it leaves for a late sign-in. A teacher's panel that
    /// `adjust` gives is his device's only while no window of the stack stands over the game. Returns the devices, for
    /// the screen's own steps to tell them; null, doing nothing, without the server.
    ActivityScreens* FollowOnDevices(
        NextScreen& next, std::function<void(ServerActivity&, const CourseDatabase&, const Game&)> adjust = {}) const;

    /// The on-screen remote, shown or hidden by the teacher's key; empty without responders.
    [[nodiscard]] std::function<void()> ToggleRemote() const;
    /// The on-screen remote, for the side windows to keep clear of; null without responders.
    [[nodiscard]] QWidget* Remote() const;

    /// Shows `page` as the main window's page, on top, where it takes the presses; `close` answers the window's close
    /// button. A class that answers on the on-screen remote has it up, and the screen keeps its play beside the remote
    /// (`makeRoomFor`), as beside one that the teacher keeps up.
    void Show(QWidget& page, const std::function<void(QWidget*)>& makeRoomFor, std::function<void()> close) const;
    /// A screen that plays in a window of its own beside the main window, as the poll's bar does over the page that
    /// stands for the desktop: `window` takes the presses in the main window's place while it shows, wherever the
    /// keyboard is, and the windows of the stack before it.
    void StandInForMainWindow(QWidget& window) const;

private:
    ScreenHost& host_;
    WindowStack& windows_;
    GameWorkspace& workspace_;
    ResponderProgram* responders_;
};
