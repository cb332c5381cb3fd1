#pragma once

#include <functional>

#include "common/ui/message_box.h"

class Game;
class QWidget;

/// The end-of-game question, worded by the game's mode: record a finished session, keep a game in play to resume
/// later (with Cancel, which keeps playing), or keep a new activity for future use. On Yes `save` runs, and "Activity
/// saved!" follows only when it says that it saved; a save that kept nothing, as when the teacher went Back out of it,
/// asks the question again. Returns Yes once saved, No or Cancel.
Reply AskSaveActivity(QWidget* parent, const Game& game, const std::function<bool()>& save);

/// "Are you sure you want to quit?" with Yes and No; true for Yes.
[[nodiscard]] bool ConfirmQuit(QWidget* parent);
