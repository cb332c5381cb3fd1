#pragma once

#include <QColor>
#include <QString>

#include <memory>

#include "platform/animation/scene_player.h"

/// The colours the two sides are drawn in: their teams' own, or blue on the left and red on the right.
struct TugSideColours {
    QColor Left{0x2f, 0x6f, 0xd8};
    QColor Right{0xd8, 0x3f, 0x2f};
};

/// The tug of war's pictures, drawn by our own code and picked by movie path (any case): "ScoreBoard.swf" takes
/// "setTeams", "setScore" (questions won each) and "setPosition" (-1 to 1); "Response.swf" "display" (two names, two
/// percents); "Arena.swf" "showMatch" (two names, from, to) and "pullStep" (0 to 1, how far the pull has gone),
/// answered by "animationComplete" once the step reaches 1; "Winner.swf" "setTeam"; "Standings.swf" "setTeams",
/// "addToLeft" and "addToRight", a line each. Null for any other path.
/// How far the rope in the arena has gone, from 0 to 1, at a share of the pull's time: slow at its start and end.
[[nodiscard]] double PulledShare(double time);

[[nodiscard]] std::unique_ptr<Scene> MakeTugScene(const QString& path, const TugSideColours& colours = {});

/// What a picture of the tug of war shows, in words, for those who cannot see it: "Comets 2, Rockets 1, the rope at
/// -0.5" on the score board (questions won each), "Winner: Comets", "Draw: Comets and Rockets" or "No Winner: No
/// question was asked." at the end, and likewise the percents, the pull and the standings. Empty for a scene that is
/// none of these, or one that has been told nothing to show yet.
[[nodiscard]] QString TugSceneWords(const Scene* scene);
