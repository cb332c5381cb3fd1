#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "database/course_database.h"
#include "game/model/game_state.h"

// Sessions are rows of the course database: `sessions` names one, `sesquests` holds its questions per version with
// their answer orders, `sesresults` each student's stored answer and time, and the session's attribute
// `VERSIONFORREMOTE<n>` each keypad's version. The running activity itself is the saved-activities row named by
// `SessionTemplateName`. Hennsvik's backup, restore and import carry all of these, renumbered.

/// Writes the game's session: creates the `sessions` row when the game has none yet (and sets its id in `game`),
/// every question of every version with its place and answer order (a board keeps only the places played through to
/// their judging: empty places, unplayed ones and one closed while open are left out; a race or a tug of war keeps
/// the places asked, a poll the places it opened for answers, each under its own number, and none it passed by
/// unasked), each keypad's version, and a result for every question of every keypad that holds a student and for
/// each answer that a student left on a keypad (`PlayQuestion::LeftAnswers`). A tug of war keeps each answer under the
/// version whose place holds it (`VersionAnsweredAt`), and another version's place only where it holds one. Results are
/// kept under the stored answer, whatever order the answers were shown in; an answer already stored the same keeps its
/// time. A board counts its places column by column as one version. All of it stands or none of it, after a failure and
/// after a death alike. Throws DatabaseError when the database cannot be written, and then leaves the game's session id
/// as it was.
void WriteSession(const CourseDatabase& course, GameState& game, const QDateTime& now);

/// Sessions that students played signed on as teachers (types 9 and 10) keep those accounts on keypads 1 and 2.
struct SignedOnKeypads {
    bool Fill = false;
    UserId First{};
    UserId Second{};
};

/// Reads a stored session's questions and results into `game`, replacing its content, slots and session id and name:
/// a sequence takes the versions (at most four), a board its places column by column. Every student with any result
/// of the session takes the keypad of his `remote_num`, with his version; of a test, one whose keypad another took
/// keeps his results there as answers he left on it (`PlayQuestion::LeftAnswers`). A place that names the question
/// under which problems made for a game were kept only until the next one is marked as not kept, with its answers.
/// False when there is no such session.
[[nodiscard]] bool ReadSession(const CourseDatabase& course, SessionId session, GameState& game,
                               SignedOnKeypads users = {});

/// Whether the stored session that `game` names holds what another sitting did: an answer of a student whom the game
/// does not seat, another question in one of its places, or an answer where the game has none. So it is when the id
/// came with a file from another course or computer, when a game kept for later is played on a second time after
/// its session went on without it, and when a game of another kind recorded the session, as a poll's or a tug of war's
/// resumed as a test. A changed answer is the same sitting's. False when the game names no session, or one that this
/// course does not hold.
[[nodiscard]] bool SessionHoldsAnotherSitting(const CourseDatabase& course, const GameState& game);

/// The kind a session's type was played as; a poll for unknown types.
[[nodiscard]] ActivityKind KindOfSessionType(int type);

/// Stores the running activity as the session's saved-activities row, replacing an earlier one. The game must have
/// a session id.
void StoreSessionActivity(const CourseDatabase& course, const GameState& game, UserId owner);
/// Takes the game's session back out of the course, whole: its row, questions, results, keypads' versions and the
/// activity kept with it; the game then names no session. Nothing when it names none. All of it goes or none of it.
/// Throws DatabaseError when the database cannot be written, and then leaves the game's session id as it was.
void DropSession(const CourseDatabase& course, GameState& game);
/// The activity stored with a session; nothing when there is none or it cannot be read.
[[nodiscard]] std::optional<GameState> LoadSessionActivity(const CourseDatabase& course, SessionId session);
/// Gives `game`, read from its stored session to be looked back on, the labels its answers were shown with, from the
/// activity stored with the session; as it is when there is none.
void ShowAsPlayed(const CourseDatabase& course, GameState& game);

/// Whether the game's saves may write to the session tables at all: not while a session is reviewed, not at mouse and
/// keyboard, and never for the team board, which keeps no results.
[[nodiscard]] bool MayRecordSession(const GameState& game);
/// Opens every table that a session is written to and reads each index once, so that a damaged one is repaired now, or
/// found beyond repair before a game records into it rather than at its first answer stored. The teacher's words for
/// the first that cannot be used; empty when all can.
[[nodiscard]] QString CheckSessionTables(const CourseDatabase& course);

/// What the end-of-question and end-of-game save does, and why not.
struct SessionSaveSwitches {
    bool SessionsOff = false;  ///< The program was started with sessions switched off.
    bool Force = false;        ///< Write the results whatever the game mode.
};

/// The end-of-question and end-of-game save: nothing while a session is reviewed, with sessions switched off or at
/// mouse and keyboard with no player given a student; writes the results when forced or once the game is recording
/// (option 17 is 2), except for the team board; then stores the activity with the session for every kind but the team
/// board and the timeline tests, in the same save as the results: all of it stands or none of it. Returns whether it
/// wrote anything.
bool SaveSession(const CourseDatabase& course, GameState& game, UserId owner, const QDateTime& now,
                 SessionSaveSwitches switches = {});
