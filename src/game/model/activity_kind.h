#pragma once

#include <QString>

#include <optional>

/// The seven kinds of game object. The stored codes of the activity file (game type and sub type), and the session
/// type under which results are kept, follow from the kind.
enum class ActivityKind { TeamBoard, GradedBoard, Poll, Timeline, QuickTest, Race, Tug };

/// 0 a board, 1 a sequence.
[[nodiscard]] int GameTypeOf(ActivityKind kind);
/// Board: 1 team play, 2 graded. Sequence: 0 poll, 1 timeline or quick test, 3 race, 4 tug of war.
[[nodiscard]] int SubTypeOf(ActivityKind kind);
/// The kind of stored codes; a quick test is a timeline test with the quick flag. Nothing for unknown codes.
[[nodiscard]] std::optional<ActivityKind> KindOf(int gameType, int subType, bool quickTest);

[[nodiscard]] constexpr bool IsBoard(ActivityKind kind) {
    return kind == ActivityKind::TeamBoard || kind == ActivityKind::GradedBoard;
}
/// The kinds played by teams: both boards, the race and the tug of war.
[[nodiscard]] constexpr bool HasTeams(ActivityKind kind) {
    return IsBoard(kind) || kind == ActivityKind::Race || kind == ActivityKind::Tug;
}
/// The highest team number of a kind: 2 for the tug of war, else 10.
[[nodiscard]] int MaxTeams(ActivityKind kind);

/// The `sessions.type` of a played kind: 1 graded board, 2 poll, 4 race, 5 timeline or quick test, 11 tug of war;
/// 0 for the team board, whose results are not kept.
[[nodiscard]] int SessionTypeOf(ActivityKind kind);

/// The kind as the teacher reads it in a list of facts about an activity: "Race", "Tug of war".
[[nodiscard]] QString KindName(ActivityKind kind);
/// What the kind's kept results are called where a save of them fails: "The race's results"; the boards' are "The
/// game's results".
[[nodiscard]] QString ResultsName(ActivityKind kind);
