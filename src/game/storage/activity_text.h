#pragma once

#include <QString>

#include <optional>

#include "game/model/game_state.h"

// An activity as tag text: one element a line, five blanks of indent a level, CR LF. It is the body of `.qvla`,
// `.qvll` and the autosave (there enciphered line by line), and the `blob` of a saved-activities row (plain).
// Hennsvik renumbers the `question_id` and `node_id` elements of this text, so those keep their names and hold seven
// digits.

/// The whole activity: options, session, teams, content, responders and where play stands.
[[nodiscard]] QString WriteActivityText(const GameState& game);

/// Why a text gave no activity.
enum class ActivityTextError { NotAnActivity, UnknownKind, NestedTooDeep, CutShort, DoesNotFit };

struct ActivityTextResult {
    std::optional<GameState> Game;
    ActivityTextError Error = ActivityTextError::NotAnActivity;
    QString Misfit;  ///< With DoesNotFit, what the text names that its game does not have, in the teacher's words.
};

/// Reads what `WriteActivityText` wrote, also joined into one line, and the older option elements. What is missing
/// keeps its default; a text without `<activity>`, of an unknown kind, nested deeper than any activity or ending before
/// its activity closes gives no game, and so does one that names what its game cannot hold: a number beyond any count,
/// a team beyond the kind's, a keypad outside 1 to 49, a board's place outside its categories and rows, a turn of a
/// team it lacks, a question beyond its sequence, a version or a question number beyond any.
[[nodiscard]] ActivityTextResult ReadActivityText(const QString& text);
