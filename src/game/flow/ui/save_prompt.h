#pragma once

#include <functional>

#include "common/ui/message_box.h"

class Game;
class QWidget;

/// The end-of-game question, worded by the game's mode: record a finished session, keep a game in play to resume
/// later (with Cancel, which keeps playing), or keep a new activity for future use. On Yes `save` runs, and "Activity
/// saved!" follows only when it says that it saved; a save that kept nothing, as when the teacher went Back out of it,
/// asks the question again. Where the game records its results (`RecordsResults`), No runs `keepOut`, which takes
/// back out of the course what the game recorded by then, so that No keeps them out as it says; a box tells of a
/// failure to. Once a finished game's session is saved, `keepActivity`, when given, is offered too ("Would you like
/// to save this activity for future use?"): the session alone is looked back on, never opened to play again. Returns
/// the answer to the first question: Yes once saved, No or Cancel.
Reply AskSaveActivity(QWidget* parent, const Game& game, const std::function<bool()>& save,
                      const std::function<void()>& keepOut = {}, const std::function<bool()>& keepActivity = {});

/// What closing a game may do with it. Empty calls are skipped.
struct ClosingCalls {
    /// Keeps the game among the saved activities, as it stands: to resume later, or where no results are recorded.
    /// True when it was kept.
    std::function<bool()> KeepGame;
    /// Writes the session's results; true when they were written.
    std::function<bool()> RecordSession;
    /// Takes the session's results back out of the course. Throws DatabaseError.
    std::function<void()> DropSession;
    /// Keeps the activity for future use, as it was before the class played it; true when it was kept. Offered after
    /// a finished game's session is saved, when `IsSaved` says the activity is not among the saved ones.
    std::function<bool()> KeepActivity;
    std::function<bool()> IsSaved;
    /// Ends what still stands open of the game's play, as its own end would, once the teacher has chosen not to keep a
    /// game closed midway: a question open for answers closes before its results are asked about, so that nothing the
    /// class presses beneath that question changes them.
    std::function<void()> EndPlay;
};

/// The question on closing a game, as `AskSaveActivity` asks it by the game's mode. A game closed midway and not kept
/// to go on with later, whose class has answered and whose results would be recorded at its end, is then asked about
/// them as its end asks, set to recording: Yes records what was answered, No leaves it out. So every game that ends
/// early treats its results as its end does, by the teacher's word. Returns the answer to the first question.
Reply AskOnClosing(QWidget* parent, Game& game, const ClosingCalls& calls);

/// Whether the game's results go to its course's sessions as it ends: a finished game other than the team board,
/// played on responders, and not an earlier session looked back on.
[[nodiscard]] bool RecordsResults(const Game& game);

/// "Are you sure you want to quit?" with Yes and No; true for Yes.
[[nodiscard]] bool ConfirmQuit(QWidget* parent);
