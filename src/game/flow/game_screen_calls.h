#pragma once

#include <functional>
#include <vector>

#include "game/flow/screens.h"
#include "game/model/clock_holds.h"

class Game;
struct GameState;
class OpenCourse;
class GameWorkspace;
struct QMenuItem;

// What every game's screen asks of the program in the same way.

/// The calls that the board, the race and the tug of war make alike; each screen's own calls add the rest. Empty ones
/// are skipped.
struct GameScreenCalls {
    /// The screen has closed: the main menu, or the set-up for a late sign-in.
    NextScreen Next;
    /// Keeps the activity for later, for the save question on closing; true when it saved.
    std::function<bool()> SaveActivity;
    /// Keeps the activity as it was before the class played it, for future use; true when it saved.
    std::function<bool()> KeepActivity;
    /// Whether the activity is among the course's saved activities.
    std::function<bool()> IsSaved;
    /// Writes the session's results.
    std::function<void()> SaveSession;
    /// Takes the session's results back out of the course. Throws DatabaseError.
    std::function<void()> DropSession;
    /// Shows the teacher menu's items; the chosen one's number from 1, 0 for none.
    std::function<int(const std::vector<QMenuItem>&)> ShowMenu;
    /// The guide picture of the responders in use.
    std::function<void()> ShowGuide;
    /// The desktop's volume controls in place of the screen until the teacher closes them; meanwhile the game's clocks
    /// stand as under any window of the teacher's, and his presses are dropped.
    std::function<void()> OpenVolumeControls;
    /// Keeps the teacher's choice that responders stay lit.
    std::function<void(bool)> StoreRespondersStayLit;
    /// The holds on the game's clocks, as ClockHolds counts them: the kit takes one while a teacher's window stands
    /// over the screen and one while the class's responders are lost; the screen's game logic follows them, from
    /// whenever it is made.
    ClockHoldRelay HoldClocks;
    /// A window of the teacher's that the window stack does not run has opened (true) or gone (false): an adjuster on
    /// the game's page, statistics beside it. The kit holds the clocks for it in the one hold it takes for the stack's
    /// windows; each opening is told gone once. Empty without the kit, and then nothing holds for it.
    std::function<void(bool shown)> TeacherWindowBeside;
};

/// Keeps the given state of the workspace's game among the saved activities; true when it saved.
using SaveActivityCall = std::function<bool(const GameState&)>;

/// Fills what every game's page gives its screen alike, for the workspace's game in its open course: going on, the
/// save question (`saveActivity` keeps the game as it stands, or as it was before play for future use), the session
/// and the lit responders. With no game or no course open it goes on to the main menu at once and returns false.
[[nodiscard]] bool FillScreenCalls(GameScreenCalls& calls, GameWorkspace& workspace, SaveActivityCall saveActivity,
                                   NextScreen next);

/// Whether the workspace's activity is one of its course's saved activities, which Open lists, or is kept, unplayed, in
/// the activity file it was opened from or saved to.
[[nodiscard]] bool IsSavedActivity(GameWorkspace& workspace);

/// Records the game's session in its course now, by the workspace's clock, owned by the teacher signed on: the results
/// when `force` or once the game records them, and the game kept under the session. True when it wrote anything.
/// Throws DatabaseError.
bool SaveSessionNow(const GameWorkspace& workspace, OpenCourse& course, Game& game, bool force = false);

/// Takes the game's session back out of the course, unless it is one looked back on. Throws DatabaseError.
void DropSessionNow(OpenCourse& course, Game& game);

/// Keeps the teacher's choice that responders stay lit after answering, in the game's settings file.
void StoreRespondersStayLit(const GameWorkspace& workspace, bool stayLit);
