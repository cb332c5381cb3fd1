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
/// failure to. Returns Yes once saved, No or Cancel.
Reply AskSaveActivity(QWidget* parent, const Game& game, const std::function<bool()>& save,
                      const std::function<void()>& keepOut = {});

/// Whether the game's results go to its course's sessions as it ends: a finished game other than the team board,
/// played on responders, and not an earlier session looked back on.
[[nodiscard]] bool RecordsResults(const Game& game);

/// "Are you sure you want to quit?" with Yes and No; true for Yes.
[[nodiscard]] bool ConfirmQuit(QWidget* parent);
