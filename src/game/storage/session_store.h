#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "database/course_database.h"
#include "game/model/game_state.h"

// Sessions are rows of the course database: `sessions` names one, `sesquests` holds its questions per version with
// their answer orders, `sesresults` each student's stored answer and time, and the attribute `VERSIONFORREMOTE<n>`
// of the session each keypad's version. The running activity itself is the saved-activities row named after the
// session, which the list of saved activities does not show.

/// Writes the game's session: creates the `sessions` row when the game has none yet (and sets its id in `game`),
/// then its questions, and every result of a keypad that holds a student. Results are stored under the stored answer,
/// whatever order the answers were shown in. Throws a Failure when the database cannot be written.
void WriteSession(const CourseDatabase& course, GameState& game, const QDateTime& now);

/// Reads a stored session into a sequence game: its id and name, versions with their questions and answer orders,
/// and, for every student with any result, a keypad slot with the student's version and responses. Nothing when the
/// session does not exist.
[[nodiscard]] std::optional<GameState> ReadSession(const CourseDatabase& course, SessionId session);

/// Stores the running activity as the session's saved-activities row, replacing an earlier one.
void StoreSessionActivity(const CourseDatabase& course, const GameState& game);
/// The activity stored with a session; nothing when there is none or it cannot be read.
[[nodiscard]] std::optional<GameState> LoadSessionActivity(const CourseDatabase& course, SessionId session);
