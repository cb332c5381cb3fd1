#pragma once

class Game;
class OpenCourse;
class GameWorkspace;

// What every game's screen asks of the program in the same way.

/// Records the game's session in its course now, owned by the teacher signed on. Throws DatabaseError.
void SaveSessionNow(const GameWorkspace& workspace, OpenCourse& course, Game& game, bool force = false);

/// Keeps the teacher's choice that responders stay lit after answering, in the game's settings file.
void StoreRespondersStayLit(const GameWorkspace& workspace, bool stayLit);
