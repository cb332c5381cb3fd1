#pragma once

class AutosaveKeeper;
class QWidget;

/// Tells the teacher, in a box over `host`, each time the autosave signals that the game in play can no longer be
/// saved where it would be resumed from: once a game. The box comes from the event loop, never from inside the move
/// whose save failed, and play goes on behind it. Both must outlive the program's run.
void TellOfAutosaveFailures(AutosaveKeeper& autosave, QWidget& host);
